// The saves that delete rows and write them again: when their transaction cannot begin, or a
// later write fails after the delete, they answer failure and the table is exactly as before.

#include "DefinitionFixtures.h"
#include "DefinitionTestDb.h"

#include "definition/KonuIslemleri.h"
#include "definition/KullaniciYetkileri.h"
#include "definition/SinavKatsayilari.h"
#include "definition/YGSBaglantisi.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct KayitDurumu
{
    const char *ad;
    QString tablo;                                      // the table the save deletes from and writes
    std::function<void(Db &, const QString &)> hazirla; // rows before the save (and other files)
    std::function<bool(Db &, const QString &)> kaydet;  // the save, true when it reports success
};

enum class Ariza { Yok, SonrakiYazmaBasarisiz, IslemBaslayamadi };

// Every right; `gizliKod` is hidden in the main window.
QHash<QString, KullaniciYetkileri::Yetki> yetkiler(const QString &gizliKod = {})
{
    QHash<QString, KullaniciYetkileri::Yetki> y;
    for (const QString &key : KullaniciYetkileri::KomutKodlari())
        y.insert(key, KullaniciYetkileri::Yetki{true, true, key == gizliKod});
    return y;
}

const QList<KayitDurumu> &durumlar()
{
    static const QList<KayitDurumu> list = {
        {"topic copy", u"Konular"_s,
         [](Db &db, const QString &klasor) {
             ASSERT_TRUE(db.execScript(u"INSERT INTO Konular VALUES (1, 1, 'TRK1', 'Sözcük');"
                                       "INSERT INTO Konular VALUES (2, 1, 'TRK2', 'Cümle');"
                                       "INSERT INTO Konular VALUES (3, 3, 'MAT1', 'Olasılık')"_s));
             Db kaynak;
             ASSERT_TRUE(kaynak.open(klasor + u"/kaynak.db"_s, Db::OpenMode::ReadWriteCreate));
             ASSERT_TRUE(kaynak.exec(u"PRAGMA synchronous = OFF"_s));
             olusturSinavTablolari(kaynak);
             ASSERT_TRUE(kaynak.execScript(u"INSERT INTO Konular VALUES (40, 1, 'TRK1', 'Ses');"
                                           "INSERT INTO Konular VALUES (41, 3, 'MAT1', 'Sayılar')"_s));
         },
         [](Db &db, const QString &klasor) {
             Db kaynak;
             return kaynak.open(klasor + u"/kaynak.db"_s) && KonuIslemleri::KonuAktar(db, kaynak);
         }},
        {"user rights", u"Kullanici"_s,
         [](Db &db, const QString &) {
             ASSERT_EQ(KullaniciYetkileri::Kaydet(db, {{}, u"ayse"_s, u"H1"_s, yetkiler()}),
                       KullaniciYetkileri::KayitSonucu::Kaydedildi);
         },
         [](Db &db, const QString &) {
             return KullaniciYetkileri::Kaydet(db, {u"ayse"_s, u"ayse"_s, {}, yetkiler(u"S2"_s)})
                    == KullaniciYetkileri::KayitSonucu::Kaydedildi;
         }},
        {"manual scores", u"LYSSabitPuan"_s,
         [](Db &db, const QString &) {
             ASSERT_TRUE(db.execScript(
                 u"INSERT INTO Ogrenciler VALUES (1, '11111111111');"
                 "INSERT INTO Ogrenciler VALUES (2, '22222222222');"
                 "INSERT INTO LYSSabitPuan VALUES (1, '11111111111', '250', '251', '252', '253', '254', "
                 "'255');"
                 "INSERT INTO LYSSabitPuan VALUES (2, '22222222222', '260', '261', '262', '263', '264', '265')"_s));
         },
         [](Db &db, const QString &) {
             return YGSBaglantisi::ElleGirilenPuanlariKaydet(
                 db, {u"300"_s, u"301"_s, u"302"_s, u"303"_s, u"304"_s, u"305"_s});
         }},
        {"weights", u"Katsayilar"_s,
         [](Db &db, const QString &) {
             ASSERT_TRUE(
                 db.execScript(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (1, 1, 20);"
                               "INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (1, 201, 5);"
                               "INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (2, 2, 30)"_s));
         },
         [](Db &db, const QString &) {
             // The sub-subject's weight is deleted, (1, 1) updated, (7, 5) added.
             return SinavKatsayilari::KatsayilariKaydet(db, {{1, 1, u"40"_s}, {7, 5, u"12"_s}});
         }},
    };
    return list;
}

QStringList satirlar(Db &db, const QString &tablo)
{
    QStringList out;
    // The table name comes from the cases above, never from data.
    for (const DbRow &r : db.query(u"SELECT * FROM "_s + tablo + u" ORDER BY rowid"_s)) {
        QStringList values;
        for (const QVariant &v : r.values())
            values << (v.isNull() ? u"NULL"_s : v.toString());
        out << values.join(u'|');
    }
    return out;
}

TEST(FailClosedSave, AFailedSaveLeavesEveryEarlierRow)
{
    for (const Ariza ariza : {Ariza::Yok, Ariza::SonrakiYazmaBasarisiz, Ariza::IslemBaslayamadi}) {
        for (const KayitDurumu &d : durumlar()) {
            SCOPED_TRACE(std::string(d.ad)
                         + (ariza == Ariza::SonrakiYazmaBasarisiz ? ", a later write fails"
                                                                  : ", the transaction cannot begin"));
            QTemporaryDir klasor;
            ASSERT_TRUE(klasor.isValid());
            Db db;
            ASSERT_TRUE(db.open(klasor.filePath(u"veri.db"_s), Db::OpenMode::ReadWriteCreate));
            ASSERT_TRUE(db.exec(u"PRAGMA synchronous = OFF"_s)); // the set-up writes row by row
            createCommonDb(db);
            olusturSinavTablolari(db);
            d.hazirla(db, klasor.path());
            if (HasFatalFailure())
                return;
            const QStringList once = satirlar(db, d.tablo);
            ASSERT_FALSE(once.isEmpty());

            Db diger;
            if (ariza == Ariza::Yok) {
                // Without a fault the save goes through and changes the table.
                EXPECT_TRUE(d.kaydet(db, klasor.path())) << db.lastError().toStdString();
                EXPECT_NE(satirlar(db, d.tablo), once);
                continue;
            }
            if (ariza == Ariza::SonrakiYazmaBasarisiz) {
                ASSERT_TRUE(db.exec(u"CREATE TEMP TRIGGER ekleme BEFORE INSERT ON "_s + d.tablo
                                    + u" BEGIN SELECT RAISE(ABORT, 'ekleme reddedildi'); END"_s));
            } else {
                // The other connection lets go just as the wait for it gives up: the transaction
                // could not begin, though a write right after it would go through.
                ASSERT_TRUE(diger.open(db.path()));
                ASSERT_TRUE(diger.exec(u"BEGIN IMMEDIATE"_s));
                sqlite3_busy_handler(
                    db.handle(),
                    [](void *kilitli, int) {
                        static_cast<Db *>(kilitli)->exec(u"ROLLBACK"_s);
                        return 0;
                    },
                    &diger);
            }
            EXPECT_FALSE(d.kaydet(db, klasor.path()));
            EXPECT_FALSE(db.writesRefused()); // the failed save left its guard behind
            EXPECT_EQ(satirlar(db, d.tablo), once);
        }
    }
}

} // namespace
