#pragma once

// The institution, its record for the school year with the SMS account, and the active
// exam's record, kept in one window.

#include "core/AyarKaydi.h"
#include "definition/SabitBilgilerKayit.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSabitBilgiler : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSabitBilgiler)

public:
    explicit frmSabitBilgiler(QWidget *owner = nullptr);

private slots:
    void cmbIl_Click();
    void Command1_Click();
    void cmdCloseSMS_Click();
    void cmdZentaMessagingService_Click();
    void cmdKaydet_Click();
    void cmdSinavDegistir_Click();
    void cmdMailAyarlari_Click();

private:
    void IlleriComboyaDoldur();
    void IlceleriComboyaDoldur(int ilID);
    void YillariComboyaDoldur(int yil);
    void SabitleriYukle();
    bool SabitleriKaydet();
    void panelDegerleriniAl(bool trimmed);
    void smsHesabiniUygula() const;
    // The records as the boxes and the SMS panel's account show them; their values as the save
    // compares them (AyarKaydi); one value taken from the file's records; one shown as the window
    // shows it (the password masked).
    SabitBilgilerKayit::Kayit ekrandakiKayit() const;
    AyarKaydi::Hucreler ekranDegerleri() const;
    void dosyadakiniGoster(const AyarKaydi::Anahtar &a, const SabitBilgilerKayit::Kayit &d);
    QString gorunen(const AyarKaydi::Anahtar &a) const;

    // The SMS account as the panel shows it: the stored one, or what was typed into the panel
    // since. The running program (the messages it sends) gets it when the panel closes for a
    // user with the window's write right, and when a save stores it.
    struct SmsHesabi
    {
        QString kullanici;
        QString sifre;
        QString ulkeKodu;
        int onekHane = 0;
        int numaraHane = 0;
        int paket = 0;
    };
    SmsHesabi m_sms;
    AyarKaydi::HucreAnlik m_anlik; // the records as the window was filled (SabitleriYukle)
    bool m_dolu = false;

    QLabel *lblBaslik;
    QGroupBox *fraMain;
    QLineEdit *txtKurumKod;
    QLineEdit *txtKurumAd;
    QLineEdit *txtMudur;
    QLineEdit *txtMudurYardimci;
    QLineEdit *txtAdres;
    QComboBox *cmbIl;
    QComboBox *cmbIlce;
    QComboBox *cmbYil;
    QLineEdit *txtSinavKod;
    QLineEdit *txtSinavAd;
    QLineEdit *mskSinavTarih;
    QComboBox *cmbSinavTuru;
    QLineEdit *txtSinavMDB;
    QPushButton *Command1;
    QPushButton *cmdMailAyarlari;
    QPushButton *cmdSinavDegistir;
    QPushButton *cmdKaydet;
    QPushButton *cmdCikis;

    QGroupBox *frm_SMSSettings;
    QLineEdit *txtSMSUserName;
    QLineEdit *txtSMSPassword;
    QLineEdit *txtGSMCountryCode;
    QLineEdit *txtGSMCodeDigitCount;
    QLineEdit *txtGSMNumberDigitCount;
    QVector<QRadioButton *> optMessageSendCount;
    QPushButton *cmdZentaMessagingService;
    QPushButton *cmdCloseSMS;
};
