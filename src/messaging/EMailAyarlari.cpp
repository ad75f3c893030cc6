/*
 * Reads and writes one section of emailsmtp.ini. oku fetches its values one by one through
 * GenelModule::IniOkuYaz and turns the scrambled password back into plain text. yaz checks the
 * values first, then rebuilds the text around the lines of other sections and replaces the file in
 * one step. sifreSaklanabilir plays the write and the read through in memory, so a password that
 * would come back changed is refused before the disk is touched.
 */
#include "messaging/EMailAyarlari.h"

#include "core/Cp1254.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace EMailAyarlari {

namespace {

QString al(const QString &anahtar)
{
    return GenelModule::IniOkuYaz(u"GET"_s, dosyaYolu(), kBolum, anahtar);
}

// What the reader gives back for a stored value: blanks around it removed, one pair of
// quotes around it removed, at most 254 characters.
QString okunanHali(const QString &yazilan)
{
    QString v = yazilan.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(254);
}

// A line break inside a value would end its line in the file, and the rest would be read as a line
// of its own.
bool satirSonuVar(const QString &t)
{
    return t.contains(u'\r') || t.contains(u'\n');
}

} // namespace

QString dosyaYolu()
{
    return QDir(gProgramYolu).filePath(u"emailsmtp.ini"_s);
}

Ayarlar oku()
{
    Ayarlar a;
    a.smtp = al(u"SMTP"_s);
    a.port = al(u"Port"_s);
    a.adSoyad = al(u"AdSoyad"_s);
    a.eMail = al(u"E-Mail"_s);
    a.kullanici = al(u"UserName"_s);
    const QString sifre = al(u"UserPass"_s);
    a.sifre = sifre.isEmpty() ? QString() : KorvenModule::SifreCoz(sifre);
    a.smtpAuth = al(u"SMTPAuth"_s) == u"1"_s;
    a.ssl = al(u"SslKullan"_s) == u"1"_s;
    return a;
}

bool sifreSaklanabilir(const QString &sifre)
{
    if (sifre.isEmpty())
        return true;
    const QString kod = KorvenModule::SifreKodla(sifre);
    if (kod.isEmpty() || satirSonuVar(kod))
        return false;
    // The blank is the one yaz puts after the password. The trip through code page 1254 shows up
    // scrambled characters that the page cannot hold.
    const QString dosyada = Cp1254::decode(Cp1254::encode(QString(kod + u' ')));
    return KorvenModule::SifreCoz(okunanHali(dosyada)) == sifre;
}

QString yaz(const Ayarlar &a)
{
    const QString kod = a.sifre.isEmpty() ? QString() : KorvenModule::SifreKodla(a.sifre);
    if (!sifreSaklanabilir(a.sifre))
        return u"E-Mail şifresi kaydedilemeyen bir karakter içeriyor!"_s;
    const QList<std::pair<QString, QString>> degerler = {
        {u"SMTP"_s, a.smtp},
        {u"Port"_s, a.port},
        {u"AdSoyad"_s, a.adSoyad},
        {u"E-Mail"_s, a.eMail},
        {u"UserName"_s, a.kullanici + u' '},
        {u"UserPass"_s, kod + u' '},
        {u"SMTPAuth"_s, (a.smtpAuth ? u"1"_s : u"0"_s) + u' '},
        {u"SslKullan"_s, (a.ssl ? u"1"_s : u"0"_s) + u' '},
    };
    for (const auto &[anahtar, deger] : degerler) {
        if (satirSonuVar(deger))
            return u"E-Mail bilgileri satır sonu içeremez."_s;
    }

    // Other sections of the file stay; this one is written anew with its keys in order.
    const QString yol = dosyaYolu();
    QStringList satirlar;
    // An existing file that cannot be read stops the save, because writing on would lose its other
    // sections; a missing file just starts empty.
    if (QFile::exists(yol) && !Cp1254::readLines(yol, satirlar))
        return u"\""_s + QDir::toNativeSeparators(yol) + u"\" dosyası okunamadı."_s;
    QStringList yeni;
    // Lines before the first heading are kept. With [A], [e-mail properties] and [B], the lines of
    // A and B stay and the section is put after B; anything in it besides the eight keys is lost.
    bool bizimBolum = false;
    for (const QString &satir : std::as_const(satirlar)) {
        const QString t = satir.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            bizimBolum = t.mid(1, t.size() - 2).trimmed().compare(kBolum, Qt::CaseInsensitive) == 0;
            if (bizimBolum)
                continue;
        }
        if (!bizimBolum)
            yeni << satir;
    }
    while (!yeni.isEmpty() && yeni.last().trimmed().isEmpty())
        yeni.removeLast();
    yeni << u'[' + kBolum + u']';
    for (const auto &[anahtar, deger] : degerler)
        yeni << anahtar + u'=' + deger;

    QByteArray icerik;
    for (const QString &s : std::as_const(yeni))
        icerik += Cp1254::encode(s) + "\r\n";
    // QSaveFile writes to a temporary file and replaces the real one only at commit. The rights
    // are narrowed before the first byte goes in, so the password is not written into a file that
    // others can read.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(icerik) != icerik.size() || !f.commit()) {
        return u"\""_s + QDir::toNativeSeparators(yol) + u"\" dosyasına yazılamadı."_s;
    }
    if (!QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return u"\""_s + QDir::toNativeSeparators(yol) + u"\" dosyasının izinleri ayarlanamadı."_s;
    return QString();
}

} // namespace EMailAyarlari
