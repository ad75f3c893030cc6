#pragma once

// The sending of one queue (the send window drives it): the unsent rows go out in batches,
// one request each; an accepted batch marks its rows "1" and is logged in SMSLog and SMSDetay
// of the common database; a refused or failed batch stops the run.
//
// A batch whose request left but whose answer never came (time-out, dropped connection) or came
// unreadable (a cut envelope, bytes that are no XML) may or may not have been sent: its rows are
// marked "Bilinmiyor" in the queue and logged with that result, and they go out again only when
// the caller asks for it.
//
// The send book says what became of a message (number and text) before: SMSDetay holds every
// accepted ("0") and unknown ("Bilinmiyor") message, so the book outlives the program's run; what
// this run sent is also kept in memory, for a log that could not be written. A new queue leaves
// out what was accepted (unless the user asks to send it again) and marks what is unknown.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SpreadModel;

namespace SmsGonderim {

// The queue's "Durum" of a row whose batch got no answer, and the log's result for it.
inline const QString kBilinmiyor = QStringLiteral("Bilinmiyor");
// The log's result of an accepted message.
inline const QString kKabulSonucu = QStringLiteral("0");

// How a batch ended.
enum class PaketSonucu {
    Kabul,      // the service accepted it
    Red,        // the service answered and did not accept it
    Ulasmadi,   // the request never reached the service
    Bilinmiyor, // the request left, no answer came or none that could be read
};

// One batch: its queue rows, and the text each row carries on the wire (one text for
// "SEND" and "DISTRIBUTED", one per number for "MULTIPLE").
struct Paket
{
    QList<int> satirlar;
    QStringList metinler;
};

// gSmsPaket within 1..16383.
int PaketBoyu();

// The method name of a method number ("SEND", "MULTIPLE", "DISTRIBUTED").
QString MethodAdi(int method);

// The batches of the rows not yet sent (rows marked unknown only when `bilinmeyenlerDahil`).
// Method 3: chunks of PaketBoyu(). Method 5: rows grouped by text in the order of the text's
// first appearance, each group in chunks of 2 × PaketBoyu(). Method 1: one row per request.
QList<Paket> Paketler(const SpreadModel &kuyruk, int method, bool bilinmeyenlerDahil = false);

// The status text of a service's answer ("Mesaj Gönderildi.", the texts of "ERROR 2" to
// "ERROR 6", otherwise "Mesaj Gönderilemedi.").
QString DurumMetni(const QString &sonuc);
// The status texts of a request that did not reach the service, of one whose answer did not
// come, and of one whose answer was not the service's (both of these unknown).
QString UlasmadiMetni();
QString BilinmiyorMetni();
QString OkunamadiMetni();

// Rows of the queue marked unknown.
int BilinmeyenSayisi(const SpreadModel &kuyruk);

// The messages of a queue, each as its rows: the parts one text was cut into for one number
// (" 1/n" to " n/n", one after the other), or a row alone.
QList<QList<int>> Mesajlar(const SpreadModel &kuyruk);

// What the send book knows of a queue's rows, message by message (a message's parts are left
// out or sent together): the messages whose every part was accepted before, and those of which
// a part's earlier send is unknown (an acceptance outweighs an unknown send of the same part).
struct Gecmis
{
    QList<int> kabul;
    QList<int> bilinmiyor;
};
Gecmis GecmisiOku(const SpreadModel &kuyruk);
// Marks the unknown rows "Bilinmiyor" and takes the accepted ones out, unless
// `kabulEdilenlerDahil` (the user chose to send them again); answers how many were taken out.
int GecmisiUygula(SpreadModel &kuyruk, const Gecmis &gecmis, bool kabulEdilenlerDahil = false);
// Both steps, leaving out what was accepted.
int GecmisiUygula(SpreadModel &kuyruk);
// Forgets what this run of the program noted in memory (the log stays), as a new start does.
void GecmisiTemizle();

// The session id when the result accepts the batch: "OK" alone, or "OK", one separator and
// the id. Anything else: std::nullopt.
std::optional<QString> KabulOturumu(const QString &sonuc);

// The SMS account the messages go out under (the institution's, from "Sabit Bilgiler"): why no
// message can be sent with it (no user name, or no password), empty when it is complete. The
// windows refuse a send with it before anything is queued, and the sender sends nothing.
QString HesapEksigi();

class Gonderici
{
public:
    // How the run shows itself; every member may be empty.
    struct Gozlemci
    {
        std::function<void()> istekBasladi;                          // a request is under way
        std::function<void(bool kabul, const QString &durum)> cevap; // its answer, as a status text
        std::function<void()> kaydedildi;                            // the counters changed
        // Asked before each request: false stops the run there, nothing more sent (the messages
        // carry results that no longer stand).
        std::function<bool()> devam;
    };

    Gonderici(SpreadModel &kuyruk, int method, QString mesajTuru, QString kayitID);

    // The method after the first look at the queue: a one-row queue goes as "SEND".
    int method() const { return m_method; }
    int toplam() const;
    int gonderilen() const { return m_gonderilen; }
    int kalan() const { return toplam() - m_gonderilen; }

    int bilinmeyen() const { return BilinmeyenSayisi(m_kuyruk); }

    // Sends every unsent row; rows marked unknown only with `bilinmeyenlerDahil`. True when
    // every batch was accepted (nothing to send answers true); false at the first batch that
    // was not, before a batch the observer's `devam` stops, and, before any request, when the
    // account is incomplete (HesapEksigi).
    bool Gonder(const Gozlemci &gozlemci = {}, bool bilinmeyenlerDahil = false);
    // How the last batch ended.
    PaketSonucu sonPaket() const { return m_sonPaket; }

    // Runs the request; the standard one runs it on a thread of its own and keeps the events of
    // this thread going, so windows keep painting. Tests may call straight through.
    using Bekleyici = std::function<void(const std::function<void()> &)>;
    static void setBekleyici(Bekleyici bekleyici);

private:
    bool PaketGonder(const Paket &paket, const Gozlemci &gozlemci);
    void SMSSession_Kayit(const QString &oturum, const Paket &paket, const QString &sonuc);

    SpreadModel &m_kuyruk;
    int m_method;
    QString m_mesajTuru;
    QString m_kayitID;
    int m_gonderilen = 0;
    PaketSonucu m_sonPaket = PaketSonucu::Kabul;
};

} // namespace SmsGonderim
