#pragma once

// What the bulk e-mail window rests on: the rows it is given, the reading of the settings
// into the sender, the Turkish texts of the sender's reports and the trace file "mail.txt".

#include "messaging/EMailAyarlari.h"

#include <QFile>
#include <QList>
#include <QString>

#include <memory>

class clsSendMAilTLS;

// One student's card to send: display name, the parent's address, the card file and the
// subject.
struct EMailSatiri
{
    QString adSoyad;
    QString adres;
    QString dosya;
    QString konu;
};

namespace TopluEMail {

// The settings as the window uses them: "Port" not a number gives "587".
struct GonderimAyarlari
{
    QString smtp, port, adSoyad, eMail, kullanici, sifre;
    bool ssl = false;
    // Server, sender name and address all given (blanks alone count as missing).
    bool tamam() const;
};
GonderimAyarlari ayarlariOku();

// Sets the sender up from the settings, in the order the window always has.
void gondericiyiAyarla(clsSendMAilTLS &gonderici, const GonderimAyarlari &a);

// The Turkish text of a status report, or the text itself when no row of the table fits.
QString DurumCevir(const QString &durum);
// The same for the explanation of a failure, line by line; the sender's own texts get what to
// check added.
QString HataCevir(const QString &aciklama);
// Before a run's first mail: what of the connection's settings keeps every mail back (the sender
// missing or refused, named; the server's name or port refused), each with what to set in "E-Mail
// Ayarları", as the run's one box says it; "" when the mails may go.
QString ayarHatasi(const clsSendMAilTLS &gonderici);
// The counts of a run that stopped: "<n> e-mail gönderildi, [<n> e-mail gönderilemedi, ][<n> e-mail
// sunucuya ulaştı ama cevabı gelmedi (…), ]kalan <n> e-mail gönderilmedi", the failed and those the
// server took unanswered named where there are any, so they add up to the rows ticked.
QString sayilar(int gonderilen, int gonderilemeyen, int ulasan, int kalan);
inline const QString kHataBasligi = QStringLiteral("E-mail Aşağıdaki Sebeplerden Dolayı Gönderilememiştir:");

// "mail.txt" of the program folder, emptied at the start of a run; one CR LF line per row.
class IzDosyasi
{
public:
    static QString yol();
    // False when the file cannot be created (nothing may then be sent).
    bool ac();
    void yaz(const QString &ek, const QString &hucre);
    void kapat();

private:
    std::unique_ptr<QFile> m_dosya;
};

} // namespace TopluEMail

namespace TopluEMail {
// The folder the card files for e-mail are made in (the program's, core/KarneDosyalari).
QString geciciKlasor();
// Deletes the files of the rows that lie inside that folder, on a thread of their own
// (KarneDosyalari::sil): this returns at once. Files elsewhere stay.
void kartDosyalariniSil(const QList<EMailSatiri> &rows);
} // namespace TopluEMail
