/*
 * Creates the first user of a database, checks logins and changes passwords, keeping only salted
 * PBKDF2 hashes in the table Kullanici. A user is spread over several rows, one per command, which
 * repeat the same name and hash. Creating and changing both store the text built by SifreOzeti,
 * and a login hands the stored text to SifreOzetiDogrula, which derives the hash again from the
 * salt and count inside it. Passwords are trimmed on each of these paths, and they must stay alike
 * or a correct password would stop matching.
 */
#include "core/Kullanicilar.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace Kullanicilar {

namespace {

// Used for new hashes only. Stored ones carry their own count, so this can change without breaking
// them, as long as it stays within the range SifreOzetiDogrula accepts.
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
// Changing this makes the stored hashes fail, since derive would return another length and
// sameBytes refuses unequal sizes.
constexpr int kHashBytes = 32;

QByteArray derive(const QString &sifre, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, sifre.toUtf8(), salt, iterations,
                                              kHashBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Returns false whatever happens, so a caller can report and leave in one statement; hata may be
// null.
bool fail(QString *hata, const QString &text)
{
    if (hata)
        *hata = text;
    return false;
}

} // namespace

// A fresh salt makes two calls with one password return different texts, so compare through
// SifreOzetiDogrula and not by equality. The four parts are joined by '$', which Base64 does not
// use, so splitting is unambiguous.
QString SifreOzeti(const QString &sifre)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringLiteral("pbkdf2-sha256$") + QString::number(kIterations) + u'$'
           + QString::fromLatin1(salt.toBase64()) + u'$'
           + QString::fromLatin1(derive(sifre, salt, kIterations).toBase64());
}

bool SifreOzetiDogrula(const QString &sifre, const QString &ozet)
{
    const QStringList parts = ozet.split(u'$');
    if (parts.size() != 4 || parts[0] != u"pbkdf2-sha256")
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count comes from the stored text: PBKDF2 needs at least 1, and the upper limit keeps a
    // damaged value from stalling a login.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    // fromBase64 skips characters it does not know, so a damaged part can decode to nothing and is
    // refused here.
    if (salt.isEmpty() || hash.isEmpty())
        return false;
    return sameBytes(derive(sifre, salt, iterations), hash);
}

bool KullaniciVarmi(Db &db)
{
    return db
        .scalar(QStringLiteral("SELECT 1 FROM Kullanici WHERE KullaniciAdi IS NOT NULL "
                               "AND trim(KullaniciAdi) <> '' LIMIT 1"))
        .isValid();
}

bool IlkKullaniciOlustur(Db &db, const QString &ad, const QString &sifre, const QList<KomutSatiri> &komutlar,
                         QString *hata)
{
    const QString name = ad.trimmed();
    const QString password = sifre.trimmed();
    if (name.isEmpty())
        return fail(hata, QStringLiteral("Kullanıcı adı boş olamaz."));
    if (password.isEmpty())
        return fail(hata, QStringLiteral("Şifre boş olamaz."));
    if (KullaniciVarmi(db))
        return fail(hata, QStringLiteral("Kullanıcı zaten tanımlı."));
    // Hashed once, before the transaction, because the derivation is slow on purpose and the rows
    // share the result.
    const QString hash = SifreOzeti(password);
    Transaction tx(db);
    if (!tx.isActive())
        return fail(hata, db.lastError());
    // Writes one row per command. A failed insert returns before the commit.
    for (const KomutSatiri &k : komutlar)
        if (!db.exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, "
                                    "KullaniciProgramKodu, KullaniciOkuma, KullaniciYazma, KullaniciGizli) "
                                    "VALUES (?, ?, ?, ?, -1, -1, 0)"),
                     {name, hash, k.baslik, k.anahtar}))
            return fail(hata, Genel_Ayarlar::VeritabaniHatasi(
                                  db.lastError(), QStringLiteral("Kullanicilar.IlkKullaniciOlustur")));
    if (!tx.commit())
        return fail(hata, Genel_Ayarlar::VeritabaniHatasi(
                              db.lastError(), QStringLiteral("Kullanicilar.IlkKullaniciOlustur")));
    return true;
}

// kayitliAd is set only on a match and receives the name as stored, which may differ from the
// typed one because the comparison uses the TURKISH collation.
bool KullaniciDogrula(Db &db, const QString &ad, const QString &sifre, QString *kayitliAd)
{
    const QString name = ad.trimmed();
    const QString password = sifre.trimmed();
    if (name.isEmpty())
        return false;
    // Each distinct stored hash is checked once: the rows of a user normally share one.
    const DbRows rows = db.query(QStringLiteral("SELECT DISTINCT KullaniciAdi, KullaniciSifre FROM Kullanici "
                                                "WHERE KullaniciAdi = ? COLLATE TURKISH"),
                                 {name});
    for (const DbRow &r : rows) {
        if (SifreOzetiDogrula(password, r.value(1).toString())) {
            if (kayitliAd)
                *kayitliAd = r.value(0).toString().trimmed();
            return true;
        }
    }
    return false;
}

bool SifreDegistir(Db &db, const QString &ad, const QString &sifre)
{
    if (sifre.trimmed().isEmpty())
        return false;
    // Sets the same new hash in each row of the user. An UPDATE that matches no row still
    // succeeds, so changes() is what turns an unknown name into false.
    return db.exec(QStringLiteral(
                       "UPDATE Kullanici SET KullaniciSifre = ? WHERE KullaniciAdi = ? COLLATE TURKISH"),
                   {SifreOzeti(sifre.trimmed()), ad.trimmed()})
           && db.changes() > 0;
}

} // namespace Kullanicilar
