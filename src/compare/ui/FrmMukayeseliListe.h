#pragma once

// "Ortalama Ders Netlerine Göre Sınıf Başarı Listesi" (command L3): per ticked class the average
// net of every subject of the list ("Testler": top-level subjects, "Dersler": leaf subjects)
// with the class's rank, ordered by the subject chosen in SpDers (choosing another re-orders at
// once, "Genel" last). Subjects are matched to the fixed items by DersID. "Yazdır" computes
// first when there are no results. On a change of the active exam the lists reload and the
// results empty.

#include "compare/SinifOrtalamalari.h"
#include "core/DigerSinavlar.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SinifCercevesi;
class SpreadGrid;

class FrmMukayeseliListe : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMukayeseliListe)

public:
    explicit FrmMukayeseliListe(QWidget *parent = nullptr);

    SinifCercevesi *fraSinif = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QGroupBox *fraSecim = nullptr;
    QRadioButton *OpTest = nullptr;
    QRadioButton *OpDers = nullptr;
    QGroupBox *fraDers = nullptr;
    SpreadGrid *SpDers = nullptr;
    QLabel *lblDers = nullptr;
    SpreadGrid *SpMukayese = nullptr;
    QLabel *LblSinavTuru = nullptr;
    QPushButton *cmdHesapla = nullptr;
    QPushButton *CmdPrint = nullptr;
    QPushButton *cmdCikis = nullptr;

    const QList<int> &DersIDleri() const { return m_ids; }

    // False when the computation was refused or failed (the box has been shown).
    bool OrtalamalariHesapla();

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void DersleriYukle();
    void CmdPrint_Click();

private:
    void dersSecildi(int satir);
    // The item of SpDers row `satir` (0 when its subject is no item).
    int kalem(int satir) const;

    QList<int> m_ids;
    DigerSinavlar::Okuma m_okuma; // the exam's results the list was computed from
    QStringList m_adlar;
};
