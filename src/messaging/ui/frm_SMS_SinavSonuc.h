#pragma once

// The exam-result SMS window (command I3): each ticked student of the active exam gets his or
// her own results (scores, nets, or right/wrong/blank counts), sent with method "MULTIPLE" and
// type "DV".

#include "core/ui/SonucDenetimi.h"
#include "messaging/SmsListeleri.h"

#include <QByteArray>
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SmsMetinKutusu;
class SpreadGrid;

class frm_SMS_SinavSonuc : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frm_SMS_SinavSonuc)

public:
    explicit frm_SMS_SinavSonuc(QWidget *parent = nullptr);

    SpreadGrid *spr1 = nullptr;
    SpreadGrid *SprOgrenci = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command4 = nullptr;
    QRadioButton *OptPuan = nullptr;
    QRadioButton *OptNet = nullptr;
    QRadioButton *OptionDY = nullptr;
    std::array<QCheckBox *, SmsListeleri::kPuanTuruSayisi> chkPuan{};
    QCheckBox *chkKurumSira = nullptr;
    QCheckBox *SinavBilgisiGoster = nullptr;
    QPlainTextEdit *basliktxt = nullptr;
    QPlainTextEdit *mesajtxt = nullptr;
    QPlainTextEdit *txtSON = nullptr;
    QLineEdit *say = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    SmsMetinKutusu *sinir = nullptr;

    int AliciSekli() const;
    SmsListeleri::SonucSecenekleri Secenekler() const;

public slots:
    void SinifGetir();
    void SecmeliOgrenciGetir();
    void MesajOlustur(int row);
    void Command4_Click();
    void Command2_Click();

private:
    // Degismedi while the results are as the list read them; Degisti: the box has been shown (led
    // by `basi`, what a stopped send did) and the list and the message shown are emptied;
    // Durduruldu: the check was stopped, the list stays and nothing is shown or sent.
    Denetim ListeGuncel(const QString &yer, const QString &basi = QString());
    void AktifSatiriOlustur();
    void spr1_Click(int row, int col);
    void spr1_Isaret(int row, int col, int state);
    void SprOgrenci_DblClick(int row, int col);
    void SprOgrenci_Change(int row, int col);
    void OgrenciIsaretKilidi(int row);
    void Command4Adi();
    bool m_yukleniyor = false;
    bool m_isaretlenecek = true; // what the next press of Command4 does
    QByteArray m_damga;          // the exam's results when the students were got (DigerSinavlar::Damga)
};
