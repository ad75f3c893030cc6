#pragma once

// The sending of one queue (the send window drives it): the unsent rows go out in batches,
// one request each; an accepted batch marks its rows "1" and is logged in SMSLog and SMSDetay
// of the common database; a refused or failed batch stops the run.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SpreadModel;

namespace SmsGonderim {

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

// The batches of the rows not yet sent. Method 3: chunks of PaketBoyu(). Method 5: rows grouped
// by text in the order of the text's first appearance, each group in chunks of 2 × PaketBoyu().
// Method 1: one row per request.
QList<Paket> Paketler(const SpreadModel &kuyruk, int method);

// The status text of a result ("Mesaj Gönderildi.", the texts of "ERROR 2" to "ERROR 6",
// otherwise "Mesaj Gönderilemedi.").
QString DurumMetni(const QString &sonuc);

// The session id when the result accepts the batch: "OK" alone, or "OK", one separator and
// the id. Anything else: std::nullopt.
std::optional<QString> KabulOturumu(const QString &sonuc);

class Gonderici
{
public:
    // How the run shows itself; every member may be empty.
    struct Gozlemci
    {
        std::function<void()> istekBasladi;                          // a request is under way
        std::function<void(bool kabul, const QString &durum)> cevap; // its answer, as a status text
        std::function<void()> kaydedildi;                            // the counters changed
    };

    Gonderici(SpreadModel &kuyruk, int method, QString mesajTuru, QString kayitID);

    // The method after the first look at the queue: a one-row queue goes as "SEND".
    int method() const { return m_method; }
    int toplam() const;
    int gonderilen() const { return m_gonderilen; }
    int kalan() const { return toplam() - m_gonderilen; }

    // Sends every unsent row. True when every batch was accepted (an empty queue sends
    // nothing and answers true); false at the first batch that was not.
    bool Gonder(const Gozlemci &gozlemci = {});

    // Runs the request; the standard one waits on a thread of its own and keeps the events of
    // this thread going, so windows keep painting. Tests may call straight through.
    using Bekleyici = std::function<QString(const std::function<QString()> &)>;
    static void setBekleyici(Bekleyici bekleyici);

private:
    bool PaketGonder(const Paket &paket, const Gozlemci &gozlemci);
    void SMSSession_Kayit(const QString &oturum, const Paket &paket);

    SpreadModel &m_kuyruk;
    int m_method;
    QString m_mesajTuru;
    QString m_kayitID;
    int m_gonderilen = 0;
};

} // namespace SmsGonderim
