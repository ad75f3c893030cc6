#pragma once

// The LYS exam's link to YGS results (modal; opened by the exam settings and the score window).

#include "core/AyarKaydi.h"
#include "definition/YGSBaglantisi.h"
#include "definition/ui/DefinitionUi.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmYGSSinavBaglantisi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmYGSSinavBaglantisi)

public:
    explicit frmYGSSinavBaglantisi(QWidget *parent = nullptr);

    // Rebuilds LYSSabitPuan from the six boxes.
    void elleGirilenPuanlariKaydet();

    QLabel *lblBaslik = nullptr;
    QComboBox *cmbBaglantiSekli = nullptr;
    QGroupBox *frameSabitDegerler = nullptr;
    QLineEdit *mskTurkceNet = nullptr;
    QLineEdit *mskMatematikNet = nullptr;
    QLineEdit *mskSosyalNet = nullptr;
    QLineEdit *mskFenNet = nullptr;
    QGroupBox *frameSinavDegerleri = nullptr;
    QListWidget *lstYGSSinavlari = nullptr;
    QGroupBox *fraOgrenciAktar = nullptr;
    DefinitionUi::EslestirmeSecimi eslestirme; // opTCKimlikNo, OpNumara, opNumaraAdSoyad
    QGroupBox *frameOSYMSonuclari = nullptr;
    QGroupBox *frameSabitPuan = nullptr;
    QVector<QLineEdit *> SabitPuan;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdCikis = nullptr;

private slots:
    void cmbBaglantiSekli_Click();
    void cmdKaydet_Click();

private:
    void Form_Load();
    void BaglantiSekilleriniDoldur(int baglanti);
    void SinavlariYukle();
    // What the screen would save.
    YGSBaglantisi::Kayit ekranKaydi() const;
    // The screen takes a value as YGSBaglantisi::DosyaDegerleri keys it (none when `d` lacks it).
    void DegeriGoster(int alan, const AyarKaydi::Degerler &d);
    // A value's caption and its text as the officer reads them.
    static QString ayarAdi(int alan);
    QString gorunen(int alan, const AyarKaydi::Degerler &d) const;
    // The save's starting point: what the window was filled with.
    AyarKaydi::Anlik m_anlik;
};
