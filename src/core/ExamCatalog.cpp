/*
 * Lists the exams held in the Sinavlar table, checks the details of a new one, and adds or removes
 * exams together with their database files. An exam row reaches its year through SabitID and the
 * SabitBilgiler table; years are held as text there and are trimmed before they are compared or
 * converted. Saving and deleting both pair a row change with a file rename, and the order of the
 * two decides what a failure leaves behind. sinavKaydet does not test the exam's details itself,
 * so yeniSinavKontrol has to be asked before it.
 */
#include "core/ExamCatalog.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/KorvenModule.h"
#include "core/SinavKapisi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ExamCatalog {

namespace {

// Accepts a real date or text. Text is tried as ISO on its first ten characters, which cuts off a
// time written after the date, and then handed whole to parseDate. NULL gives an invalid date.
QDate tarihOku(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = parseDate(s);
    return d;
}

// Does not set `yil`, which is not among the columns read here; tumSinavlar selects it and fills
// it in itself.
Exam sinavOku(const DbRow &r)
{
    Exam e;
    e.sinavID = r.value(u"SinavID").toInt();
    e.kod = r.value(u"SinavKod").isNull() ? QString() : r.value(u"SinavKod").toString().trimmed();
    e.ad = r.value(u"SinavAd").isNull() ? QString() : r.value(u"SinavAd").toString().trimmed();
    e.tarih = tarihOku(r.value(u"SinavTarih"));
    // Whatever is not 1 reads as 2, NULL included.
    e.turu = r.value(u"SinavTuru").toInt() == 1 ? 1 : 2;
    return e;
}

// `sira` is pasted into the SQL as it stands, so it must stay fixed text from this code, never
// user input. The year is bound as text because TRIM yields text, which SQLite does not find equal
// to an integer here.
QList<Exam> sinavlar(Db &db, int yil, const QString &sira)
{
    QList<Exam> out;
    db.forEach(QStringLiteral("SELECT S.SinavID, S.SinavKod, S.SinavAd, S.SinavTarih, S.SinavTuru "
                              "FROM SabitBilgiler SB INNER JOIN Sinavlar S ON SB.SabitID = S.SabitID "
                              "WHERE TRIM(SB.Yil) = ? AND S.SinavID > 0 ORDER BY ")
                   + sira,
               {QString::number(yil)}, [&out](const DbRow &r) {
                   out.append(sinavOku(r));
                   return true;
               });
    return out;
}

} // namespace

QString turAdi(int turu)
{
    return turu == 1 ? QStringLiteral("YGS") : QStringLiteral("LYS");
}

// The number is the year the period starts in: 2012 gives "2012-2013".
QString yilMetni(int yil)
{
    return QString::number(yil) + u'-' + QString::number(yil + 1);
}

QString baslikMetni(int turu, const QString &kod, const QDate &tarih, const QString &ad)
{
    return turAdi(turu) + u"  " + kod + u" - (" + formatDate(tarih) + u") " + ad;
}

QList<int> yillar(Db &db, int kurumID)
{
    QList<int> out;
    db.forEach(QStringLiteral("SELECT DISTINCT Yil FROM SabitBilgiler WHERE KurumID = ?"), {kurumID},
               [&out](const DbRow &r) {
                   const QString s = r.value(0).isNull() ? QString() : r.value(0).toString().trimmed();
                   bool ok = false;
                   const int y = s.toInt(&ok);
                   // NULL and text that is no number both count as year 0.
                   const int yil = ok ? y : 0;
                   // DISTINCT compares the stored values, so "2012" and "2012 " arrive as two
                   // rows; after trimming they are one year and are listed once.
                   if (!out.contains(yil))
                       out.append(yil);
                   return true;
               });
    return out;
}

// Newest first; among exams of one date the higher SinavID leads.
QList<Exam> yilinSinavlari(Db &db, int yil)
{
    return sinavlar(db, yil, QStringLiteral("S.SinavTarih DESC, S.SinavID DESC"));
}

QList<Exam> yilinSinavlariTarihSirali(Db &db, int yil)
{
    return sinavlar(db, yil, QStringLiteral("S.SinavTarih, S.SinavID"));
}

// nullopt is a failed query, so an empty list does mean that there are no exams. The cast sorts
// the years as numbers.
std::optional<QList<Exam>> tumSinavlar(Db &db)
{
    QList<Exam> out;
    const bool okundu = db.forEach(
        QStringLiteral("SELECT S.SinavID, S.SinavKod, S.SinavAd, S.SinavTarih, S.SinavTuru, SB.Yil "
                       "FROM SabitBilgiler SB INNER JOIN Sinavlar S ON SB.SabitID = S.SabitID "
                       "WHERE S.SinavID > 0 ORDER BY CAST(TRIM(SB.Yil) AS INTEGER), S.SinavTarih, "
                       "S.SinavID"),
        {}, [&out](const DbRow &r) {
            Exam e = sinavOku(r);
            e.yil = r.value(u"Yil").isNull() ? 0 : r.value(u"Yil").toString().trimmed().toInt();
            out.append(e);
            return true;
        });
    if (!okundu)
        return std::nullopt;
    return out;
}

// Both must match: the same SinavID under another year is not found.
bool sinavVar(Db &db, int sinavID, int yil)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Sinavlar INNER JOIN SabitBilgiler "
                                    "ON Sinavlar.SabitID = SabitBilgiler.SabitID "
                                    "WHERE Sinavlar.SinavID = ? AND TRIM(SabitBilgiler.Yil) = ?"),
                     {sinavID, QString::number(yil)})
               .toInt()
           > 0;
}

// Looks over all years, not one. The cast makes MAX compare numbers: of "9" and "10" text order
// would pick "9" and offer 10 again, while this gives 11. With no exams MAX is NULL and the first
// code is 1.
int yeniSinavKodu(Db &db)
{
    const QVariant enBuyuk =
        db.scalar(QStringLiteral("SELECT MAX(CAST(TRIM(SinavKod) AS INTEGER)) FROM Sinavlar"));
    return (enBuyuk.isNull() ? 0 : enBuyuk.toInt()) + 1;
}

// Compares codes as numbers within one year, so "007" and "7" collide; another year may use the
// same code.
bool sinavKodVarmi(Db &db, int yil, int kod)
{
    return db
        .scalar(
            QStringLiteral("SELECT 1 FROM Sinavlar S INNER JOIN SabitBilgiler SB ON S.SabitID = SB.SabitID "
                           "WHERE TRIM(SB.Yil) = ? AND CAST(TRIM(S.SinavKod) AS INTEGER) = ? LIMIT 1"),
            {QString::number(yil), kod})
        .isValid();
}

// Reports the first test that fails, in the order code range, code in use, name, date.
YeniSinavHatasi yeniSinavKontrol(Db &db, int yil, const QString &kodMetni, const QString &ad,
                                 const QString &tarihMetni)
{
    const double kod = Val(kodMetni);
    if (kod > 999 || kod < 1)
        return YeniSinavHatasi::KodAraligi;
    // A fraction is dropped: 12.7 passes the range test and is looked up as 12.
    if (sinavKodVarmi(db, yil, int(kod)))
        return YeniSinavHatasi::KodCakisiyor;
    if (ad.trimmed().isEmpty())
        return YeniSinavHatasi::AdBos;
    if (!parseDate(tarihMetni).isValid())
        return YeniSinavHatasi::TarihGecersiz;
    return YeniSinavHatasi::Yok;
}

QString hataMetni(YeniSinavHatasi hata)
{
    switch (hata) {
    case YeniSinavHatasi::Yok: return {};
    case YeniSinavHatasi::KodAraligi:
        return QStringLiteral("Lütfen Sınav Kodunu 999 a kadar bir sayı veriniz!");
    case YeniSinavHatasi::KodCakisiyor:
        return QStringLiteral("Verdiğiniz sınav kod başka bir sınavın kod ile çakışıyor!");
    case YeniSinavHatasi::AdBos:
        return QStringLiteral("Sınav adını boş bırakamazsınız. Lütfen bir sınav adı giriniz!");
    case YeniSinavHatasi::TarihGecersiz:
        return QStringLiteral(
            "Girmiş olduğunuz sınav tarihi geçerli değil. Lütfen geçerli 0bir sınav tarihi giriniz!");
    }
    return {};
}

// Returns the new SinavID, or 0 when the exam was not saved. `kenaraAlinan` is filled when the old
// file has been moved, before the commit, so it can be set even when 0 comes back.
int sinavKaydet(Db &db, int yil, int kurumID, int kod, const QString &ad, const QDate &tarih, int turu,
                QString *kenaraAlinan)
{
    // No new exam file while a restore still has exam files to put back: its place may be one.
    const QString kapali = SinavKapisi::kapaliNedeni();
    if (!kapali.isEmpty()) {
        db.setLastError(kapali);
        return 0;
    }
    // One transaction, so a failing exam row leaves no year row behind.
    Transaction tr(db);
    if (!tr.isActive())
        return 0;
    QVariant sabitID = db.scalar(
        QStringLiteral("SELECT SabitID FROM SabitBilgiler WHERE TRIM(Yil) = ? ORDER BY SabitID LIMIT 1"),
        {QString::number(yil)});
    // Must come before the isValid test: a failed lookup also yields no SabitID, and would be
    // taken for a missing year and given a second row.
    if (!db.ok())
        return 0;
    // The year's first exam creates its row; an existing row is used whatever its KurumID.
    if (!sabitID.isValid()) {
        if (!db.exec(QStringLiteral("INSERT INTO SabitBilgiler (Yil, KurumID) VALUES (?, ?)"),
                     {QString::number(yil), kurumID}))
            return 0;
        sabitID = db.lastInsertId();
    }
    if (!db.exec(QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {sabitID, QString::number(kod), ad.trimmed(), tarih, turu}))
        return 0;
    // The file's path is built from this id, so the row has to be inserted before the place can be
    // checked.
    const int yeniID = int(db.lastInsertId());
    // The new exam starts from its own empty database, never from a file left at its place.
    const QString dosya = KorvenModule::SinavMDBYolu(yeniID, yil);
    // exists() follows links and is false for one whose target is gone; isSymLink() catches that
    // one too.
    if (QFileInfo::exists(dosya) || QFileInfo(dosya).isSymLink()) {
        const QString kenar = kenaraAl(dosya);
        if (kenar.isEmpty()) {
            db.setLastError(QStringLiteral("Sınavın dosya yerindeki eski dosya kenara alınamadı: ") + dosya);
            return 0;
        }
        if (kenaraAlinan)
            *kenaraAlinan = kenar;
    }
    return tr.commit() ? yeniID : 0;
}

// Gives a free name in the same folder: x.db becomes x_ with the time stamp and .db, and if that
// is taken, the same with _2 before the suffix, then _3. Broken links count as taken.
QString kenarAdi(const QString &dosyaYolu)
{
    const QFileInfo fi(dosyaYolu);
    const QString damga = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString uzanti = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    const QString kok = fi.absolutePath() + u'/' + fi.completeBaseName() + u'_' + damga;
    QString hedef = kok + uzanti;
    for (int n = 2; QFileInfo::exists(hedef) || QFileInfo(hedef).isSymLink(); ++n)
        hedef = kok + u'_' + QString::number(n) + uzanti;
    return hedef;
}

// Returns the new path, or an empty string when the rename failed and the file is still at its
// place.
QString kenaraAl(const QString &dosyaYolu)
{
    const QString hedef = kenarAdi(dosyaYolu);
    if (!QFile::rename(dosyaYolu, hedef))
        return {};
    // A journal belongs to its database: it moves along, under the name SQLite looks for.
    for (const char *ek : {"-journal", "-wal", "-shm"}) {
        // Left at the old name, a journal would be matched by SQLite to the next database created
        // there.
        const QString eslik = dosyaYolu + QLatin1String(ek);
        if (QFileInfo::exists(eslik))
            QFile::rename(eslik, hedef + QLatin1String(ek));
    }
    return hedef;
}

// The file moves first because a rename can be undone if the row's deletion then fails. A missing
// file is no error: the row alone is deleted. The moved file stays beside its old place as
// ".deleted" until a later deletion at the same path replaces it.
SilmeSonucu sinavSil(Db &db, int sinavID, int aktifSinavID, const QString &dosyaYolu)
{
    if (sinavID == aktifSinavID)
        return SilmeSonucu::AktifSinav;
    const QString kenar = dosyaYolu + QStringLiteral(".deleted");
    const bool dosyaVar = !dosyaYolu.isEmpty() && QFile::exists(dosyaYolu);
    if (dosyaVar) {
        // QFile::rename does not overwrite, so an earlier ".deleted" file has to go first.
        if (QFile::exists(kenar))
            GenelModule::DosyaSil(kenar);
        // One rename: the file is either at its place or aside, never lost halfway. Something
        // at the ".deleted" name that could not be removed (it holds another exam) stops it.
        if (!QFile::rename(dosyaYolu, kenar))
            return SilmeSonucu::DosyaTasinamadi;
    }
    if (!db.exec(QStringLiteral("DELETE FROM Sinavlar WHERE SinavID = ?"), {sinavID})) {
        // Puts the file back, so that the exam still listed keeps its database.
        if (dosyaVar)
            QFile::rename(kenar, dosyaYolu);
        return SilmeSonucu::Hata;
    }
    return SilmeSonucu::Silindi;
}

QString dosyaTasinamadiMetni(const QString &dosyaYolu)
{
    return QStringLiteral("Sınavın veritabanı dosyası yedeklenemediği için sınav silinemedi.\r\n")
           + dosyaYolu;
}

} // namespace ExamCatalog
