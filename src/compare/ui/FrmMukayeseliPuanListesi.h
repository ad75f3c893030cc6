#pragma once

// "Ortalama Puanlara Göre Sınıf Başarı Listesi" (command L6): per ticked class the average of
// every score type of the exam type with the class's rank, one block per ticked score type
// (each in that type's rank order) with its "Genel" row. "Yazdır" prints the result grid as it
// stands. On a change of the active exam the lists reload and the results empty.

#include "core/DigerSinavlar.h"
#include "compare/SinifOrtalamalari.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SinifCercevesi;
class SpreadGrid;

class FrmMukayeseliPuanListesi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMukayeseliPuanListesi)

public:
    explicit FrmMukayeseliPuanListesi(QWidget *parent = nullptr);

    SinifCercevesi *fraSinif = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QGroupBox *fraPuan = nullptr;
    SpreadGrid *SpPuan = nullptr;
    QCheckBox *ChkSayfaBasi = nullptr;
    QGroupBox *fraSonuc = nullptr;
    SpreadGrid *SpSonuc = nullptr;
    QLabel *LblSinavTuru = nullptr;
    QPushButton *cmdHesapla = nullptr;
    QPushButton *CmdPrint = nullptr;
    QPushButton *cmdCikis = nullptr;

    // The items: score-type ids and names, by item.
    const QList<int> &PuanTipIDleri() const { return m_ids; }
    const QStringList &PuanTipAdlari() const { return m_adlar; }

    void OrtalamalariHesapla();

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void CmdPrint_Click();

private:
    QList<int> m_ids;
    DigerSinavlar::Okuma m_okuma; // the exam's results the list was computed from
    QStringList m_adlar;
};
