#pragma once

// The exam-settings window (command S1): settings 1 to 16 of the active exam.

#include "core/AyarKaydi.h"
#include "core/KorvenModule.h"
#include "core/ui/SinavDegisimi.h"
#include "definition/ui/DefinitionUi.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSinavAyarlar : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavAyarlar)

public:
    explicit frmSinavAyarlar(QWidget *parent = nullptr);

    // The exam whose settings the window shows (0 before the first load).
    int yukluSinavID() const { return m_sinavID; }

    QLabel *lblBaslik = nullptr;
    QFrame *fraMain = nullptr;
    QComboBox *cmbSeviye = nullptr;
    QComboBox *cmbKitapcikAdet = nullptr;
    QComboBox *cmbOptikForm = nullptr;
    QComboBox *cmbCevapSecenek = nullptr;
    QComboBox *cmbKacYanlis = nullptr;
    QComboBox *cmbHesapSekli = nullptr;
    QComboBox *cmbAOrtSSapHesapla = nullptr;
    QComboBox *cmbEnBuyukEnKucukHesapla = nullptr;
    QComboBox *cmbPuanGorunumu = nullptr;
    QComboBox *cmbYDilSinavi = nullptr;
    QComboBox *cmbOgrencilerGetirmeSekli = nullptr;
    QFrame *fraOgrenciGetirmeSekli = nullptr;
    QLineEdit *txtKurumDataYol = nullptr;
    QPushButton *cmdVoskelDataYol = nullptr;
    QComboBox *cmbSonuclariKurumaAktar = nullptr;
    QComboBox *cmbAktarilacakSinavNo = nullptr;
    QGroupBox *fraOgrenciAktar = nullptr;
    DefinitionUi::EslestirmeSecimi eslestirme; // opTCKimlikNo, OpNumara, opNumaraAdSoyad
    QPushButton *cmdYgsBaglantisi = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdCikis = nullptr;

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void cmbOgrencilerGetirmeSekli_Click();
    void cmdVoskelDataYol_Click();
    void cmdYgsBaglantisi_Click();
    // True when the officer's changes are stored (nothing is left to save).
    bool cmdKaydet_Click();
    void cmdCikis_Click();

private:
    // The controls show the settings the active exam's file holds (memory may hold another copy's
    // older values; without a file, memory's).
    void AyarlariGoster();
    void Goster(const KorvenModule::ExamSettings &a);
    void OptikFormlariComboyaDoldur(int optikFormID);
    // The settings as the screen holds them; a list without a choice holds what it was shown with.
    KorvenModule::ExamSettings ekranAyarlari() const;
    // A setting's caption and the value its control shows, as the officer reads them.
    static QString ayarAdi(int alanID);
    QString gorunen(int alanID) const;
    // The exam the window shows: its number and its year, whose folder holds its database.
    bool baskaSinavAktif() const;
    int m_sinavID = 0;
    int m_yil = 0;
    // What the controls were last shown with, and the save's starting point.
    KorvenModule::ExamSettings m_gosterilen;
    AyarKaydi::Anlik m_anlik;
    // The officer changed a setting since the window was filled or saved.
    bool degisti() const;
    // Another exam becoming active asks first about changes not saved, and then shows that exam's
    // settings, so that these are never saved into it.
    SinavDegisimi m_sinav{this,
                          {[this] { return degisti(); }, [this] { Form_Load(); },
                           [this] {
                               AyarlariGoster();
                               QDialog::reject();
                           },
                           [this] { return cmdKaydet_Click(); }}};
};
