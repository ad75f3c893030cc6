#pragma once

// "Puanlara Göre Sınıf Karşılaştırmaları" (command L4): per ticked class the number of students
// whose score reaches the threshold MskPuan in each score type of the exam type. A click on a
// score column's header orders the classes by it. The threshold is stored (setting 1001, as the
// box shows it) before "&Hesapla", "Yazdır" and "Çıkış". On a change of the active exam the
// class list, score types and threshold reload and the results empty.

#include "core/DigerSinavlar.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SinifCercevesi;
class SpreadGrid;

class frmSinifKarsilastirma : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinifKarsilastirma)

public:
    explicit frmSinifKarsilastirma(QWidget *parent = nullptr);

    SinifCercevesi *fraSinif = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QLabel *lblPuanBasari = nullptr;
    QLineEdit *MskPuan = nullptr;
    QLabel *LblSinavTuru = nullptr;
    SpreadGrid *SpSonuc = nullptr;
    QLabel *lblAciklama = nullptr;
    QPushButton *cmdHesapla = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmdCikis = nullptr;

    void SayilariHesapla();

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void cmdHesapla_Click();
    void cmdYazdir_Click();
    void cmdCikis_Click();

private:
    // Stores the box text as setting 1001; false when it could not be stored (said).
    bool esigiKaydet();

    QList<int> m_ids;
    DigerSinavlar::Okuma m_okuma; // the exam's results the counts were computed from
};
