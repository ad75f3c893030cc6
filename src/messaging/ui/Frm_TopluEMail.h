#pragma once

// The bulk e-mail window: one row per student card to send (status picture, mark, name,
// address, file, subject). It sets one mail sender up from "emailsmtp.ini" (opening the
// settings dialog when the server, the sender's name or address is missing), sends every
// marked row on "E-Mail Gönder ", shows each row's outcome and the sender's reports and writes
// the trace "mail.txt". After a run it stays open with the outcome until the user closes it:
// sent rows are unmarked, so a second run (after "E-Mail Ayarları", say) sends only the rest.
// The sender and the server's settings are checked at the press, before the first mail: a
// refusal is one box naming what to set, and nothing goes.
// The cards go only while the results they were made from stand: asked at the press and again
// before each mail, the run stopping at the first that finds them changed. Where that asking
// reads the exam's results (a commit since), it is the check's step of the send, under its
// progress window.
// Each mail's exchange with the server runs on a thread of its own (clsSendMAilTLS) while the
// window is drawn, laid out and read. "Durdur" (the one button that takes a press while the cards
// go) stops the run at once, the exchange under way broken off in whatever phase it waits, and
// the window stays with what went; the close box and Esc stop it the same way and close the
// window; a "Durdur" in the check stops it too. A server that cannot be reached or does not answer
// in time stops the run at its first failure with a box naming it. The rows not sent stay marked;
// a row whose whole mail the server took before the stop, unanswered, is unmarked with a picture
// of its own, so it never goes again unasked.

#include "core/DigerSinavlar.h"
#include "core/ui/RunGuard.h"
#include "messaging/TopluEMail.h"

#include <QDialog>

class QFrame;
class QLabel;
class QTreeWidget;
class QProgressBar;
class QPushButton;
class SpreadGrid;
class clsSendMAilTLS;

class Frm_TopluEMail : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Frm_TopluEMail)

public:
    // The status pictures of column 1 (kept as the cell's tag).
    enum Resim { Resimsiz = 0, Gonderiliyor = 1, Gonderilemedi = 2, Gonderildi = 3, SunucuyaUlasti = 4 };

    explicit Frm_TopluEMail(QWidget *parent = nullptr);
    ~Frm_TopluEMail() override;

    // Takes the rows (every one marked) and sets the sender up from the settings. `sonuclar` read
    // the exams whose results the cards show just before they were made: every send asks whether
    // they still hold them, and sends nothing when one does not.
    void Hazirla(const QList<EMailSatiri> &satirlar, DigerSinavlar::Okuma sonuclar);

    clsSendMAilTLS *poSendMail = nullptr;
    SpreadGrid *vaSpread1 = nullptr;
    QPushButton *Command3_0 = nullptr;
    QPushButton *Command3_1 = nullptr;
    QPushButton *Command2 = nullptr;
    // The run's stop: takes a press while the cards go, grey otherwise.
    QPushButton *Cmd_Durdur = nullptr;
    QPushButton *Cmd_Ayarlar = nullptr;
    QPushButton *Command1 = nullptr;
    QFrame *Frm_Aciklama = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Lbl_Gonderilemeyen = nullptr; // the rows tried that failed
    // The rows tried of those the run sends.
    QProgressBar *ProgressBar1 = nullptr;
    // The sender's reports, a line each (its text in column 0): a view that lays out only the
    // lines it shows, so a line costs the same however many came before it.
    QTreeWidget *Lst_Status = nullptr;
    QLabel *Lbl_Aciklama = nullptr;

    int gonderilen() const { return m_gonderim.gonderilen; }
    int gonderilemeyen() const { return m_gonderim.gonderilemeyen; }
    int toplam() const { return m_gonderim.toplam; }
    int resim(int row) const;

public slots:
    void Command2_Click();
    void Command3_Click(int index);
    // Opens the e-mail settings dialog and sets the sender up again from what it saved.
    void Cmd_Ayarlar_Click();
    void Cmd_Durdur_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Sets the sender up from the settings file; the dialog comes first when asked for or when
    // the server, the sender's name or address is missing.
    void EMail_Ayarla(bool ayarPenceresi);
    void SonucuBildir();
    void EMail_Gonder();
    // Before the mail of row `row` (not the run's first, which the press asked about): whether the
    // cards' results still stand. Otherwise the box says how many went, that the rest from this
    // row on were not sent, and why; the run stops, as it does where the officer stops the check
    // (its rows stay marked).
    bool KartlarGuncel(int row);
    // The rows from `row` on that the run would still send (marked, with a card file).
    int kalanSatir(int row) const;
    void sayaclariGoster();
    // The run is stopped by the close box or Esc: the exchange under way is broken off, the window
    // closes after the run.
    void kapanistaDur();
    // The run's stop, whatever asked it: the exchange under way ends at once, no mail begins after
    // it, and the status says so at once.
    void gonderimiDurdur();
    // A press of "E-Mail Gönder": the last run's counters, lines and pictures go.
    void yeniCalisma();
    void Goruntule(int row);
    void setResim(int row, Resim r);
    // A line of the sender's reports. While a run sends, the lines wait and are laid into the list
    // together (durumlariYaz) at the pace of a progress window, and at a turn taken while a row's
    // exchange waits on the server: the list's layout and repaint, taken at each line, would cost a
    // send to a fast server several times its exchange.
    void durumEkle(const QString &metin);
    void durumlariYaz();

    int m_satir = 0;
    // A run's state, from its press: each press starts from it empty (yeniCalisma).
    struct Gonderim
    {
        int toplam = 0;
        int gonderilen = 0;
        int gonderilemeyen = 0; // rows tried that failed
        int denenen = 0;        // rows tried
        bool dur = false;       // closed while the run was going
        bool durdurma = false;  // the run's stop was asked ("Durdur", the close box, Esc)
        // Rows the server took whole and left unanswered (at the stop, or silent past the time-out),
        // and what became of the answer, as their lines say it.
        int ulasan = 0;
        QString ulasanCevap;
        int gonderilmeyen = 0; // rows a run stopped on results that went old left unsent
        int durdurulan = 0;    // rows left unsent by a stop (in the check or during the send)
        // Rows left unsent once the server could not be reached, and why.
        int ulasilamayan = 0;
        QString ulasilamamaNedeni;
    };
    Gonderim m_gonderim;
    QString m_sonHata;               // the reason of the last failed mail
    bool m_kaydirilacak = false;     // the list's scroll to its last line waits for a whole turn
    bool m_durumBekletilsin = false; // a run sends: its lines wait for durumlariYaz
    bool m_satirDisarida = false;    // a row's exchange with the server is under way
    QStringList m_bekleyenDurum;
    DigerSinavlar::Okuma m_sonuclar;
    RunGuard m_calisma;
};

// Opens the bulk e-mail window modally over `owner` with the rows, made from the results
// `sonuclar` read (Frm_TopluEMail::Hazirla). When it has closed, the rows' files that lie in the
// card folder (TopluEMail::geciciKlasor) are deleted on a thread of their own, so the window
// thread goes on at once; the caller empties its own column of card files.
void TopluEMailGoster(QWidget *owner, const QList<EMailSatiri> &rows, const DigerSinavlar::Okuma &sonuclar);
