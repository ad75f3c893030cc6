#pragma once

// The SMTP settings file "emailsmtp.ini" of the program folder, section "E-Mail Properties":
// one file for the whole installation. Keys match without regard to case and values are read
// without the blanks around them. The login password is kept in the core's reversible
// scrambled form (KorvenModule::SifreKodla), and the file is readable by its owner only.

#include <QString>

namespace EMailAyarlari {

inline const QString kBolum = QStringLiteral("E-Mail Properties");

struct Ayarlar
{
    QString smtp;
    QString port;
    QString adSoyad;
    QString eMail;
    QString kullanici;
    QString sifre; // plain, in memory only
    bool smtpAuth = false;
    bool ssl = false;
};

QString dosyaYolu();

// The eight values as stored ("" for what is missing); the password unscrambled.
Ayarlar oku();

// Writes the eight keys in their order (the last four followed by one blank) and makes the
// file owner-only. "" on success, else the reason, and then the file is as it was.
QString yaz(const Ayarlar &a);

// Whether the password survives the scrambled form and a reading back unchanged.
bool sifreSaklanabilir(const QString &sifre);

} // namespace EMailAyarlari
