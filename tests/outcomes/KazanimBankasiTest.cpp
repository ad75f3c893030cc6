/*
 * Exercises the outcome bank on real database files: the counted shared connection, the numbering
 * and saving of rows at six levels, and deletions that reach through a tree into exam files. The
 * tests work on the fixture's open bank through db(), add rows with ekle, and the deletion tests
 * start from the tree that agacKur builds. SinavAnahtari writes and reads back an exam's key,
 * while guidler turns short outcome names into the GUIDs of the current tree. Numbering starts at
 * 1 in an empty table, and fixed parent lists such as {1, 1, 1, 1, 0} depend on that.
 */
#include "KazanimTestBankasi.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinavKapisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <tuple>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;
using KazanimBankasi::Ebeveynler;

namespace {
// Braces around upper-case hex digits in groups of 8-4-4-4-12. Both ends are anchored, so
// lower-case digits, missing braces or extra text around the GUID fail the match.
const QRegularExpression kGuid(u"^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"_s);
}

// ---- The shared connection ---------------------------------------------------------------

TEST_F(KazanimBankasiTest, TheConnectionIsOneLeaseHeldUntilTheLastHolderCloses)
{
    // The fixture has already opened the bank, so the test starts with one holder. The pointer is
    // kept to prove that later opens and closes work on the same Db object.
    Db *ilk = gKazanimBaglanti;
    ASSERT_NE(ilk, nullptr);
    {
        // A scoped second holder: the count goes from 1 to 2, and leaving the block gives back
        // only this share. The connection must stay open because the fixture's own share remains.
        KorvenModule::KazanimBaglantisi ikinci;
        ASSERT_TRUE(ikinci.acik());
        EXPECT_EQ(gKazanimBaglanti, ilk); // never replaced
        EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 2);
    }
    EXPECT_EQ(gKazanimBaglanti, ilk);
    EXPECT_TRUE(gKazanimBaglanti->isOpen());
    // Gives back the last share, which closes the connection and sets the global pointer to null.
    // Code that keeps a copy of the pointer must not use it after this.
    KorvenModule::CloseKazanimMdb();
    EXPECT_EQ(gKazanimBaglanti, nullptr);
    KorvenModule::CloseKazanimMdb(); // a close without an open does nothing
    // The extra close must not push the count to -1; otherwise the open that follows would bring
    // it to 0 and the new connection would count as held by nobody.
    EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 0);
    ASSERT_TRUE(KorvenModule::OpenKazanimMdb());
    EXPECT_TRUE(gKazanimBaglanti->isOpen());
}

TEST_F(KazanimBankasiTest, AMissingTemplateIsWrittenWithTheSixTablesAndNoRows)
{
    ASSERT_TRUE(QFileInfo::exists(path(u"KAZANIM.MDX"_s)));
    ASSERT_TRUE(QFileInfo::exists(path(u"KAZANIM.MDB"_s)));
    // The template is read through its own read-only Db, apart from the shared connection, so the
    // checks look at the file as written and cannot alter it.
    Db sablon;
    ASSERT_TRUE(sablon.open(path(u"KAZANIM.MDX"_s), Db::OpenMode::ReadOnly));
    // The cast needs the Duzey values to run from 0 to kDuzeySayisi - 1 without gaps. A level
    // added to the enum is covered here once the constant grows with it.
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
        const QString t = KazanimBankasi::Tablo(Duzey(i));
        ASSERT_TRUE(sablon.tableExists(t)) << t.toStdString();
        EXPECT_EQ(sablon.scalar(u"SELECT COUNT(*) FROM "_s + t).toInt(), 0);
        // Stays false when the column is missing as well as when its width is wrong. The width is
        // exact: 32 hex digits, 4 hyphens and 2 braces make 38.
        bool guid = false;
        for (const DbColumnInfo &c : sablon.columns(t))
            if (c.name == u"GUID"_s)
                guid = c.width == 38;
        EXPECT_TRUE(guid) << t.toStdString();
        // The index must be unique and cover GUID alone. A unique index over GUID and a second
        // column does not count, since it would still let the same GUID appear twice.
        bool tekil = false;
        for (const DbIndexInfo &ix : sablon.indexes(t))
            tekil = tekil || (ix.unique && ix.columns == QStringList{u"GUID"_s});
        EXPECT_TRUE(tekil) << t.toStdString();
    }
}

// ---- Numbering and saves -------------------------------------------------------------------

TEST_F(KazanimBankasiTest, EachLevelAddsItsRowWithNumbersParentsVersionAndGuid)
{
    // One save per level. Parents are given from the top down: level, bank, unit, topic,
    // sub-topic; positions left out or set to 0 name no parent.
    struct Durum
    {
        Duzey duzey;
        Ebeveynler e;
        QString ad;
        QString sorgu; // the columns the row must hold, in order
        QVariantList beklenen;
    };
    // The order matters: each entry names the number 1 that the entries before it received. The
    // level's name is given with blanks at both ends and expected without them, and the apostrophe
    // in the bank's name must reach the table unchanged. The sub-topic passes only its topic, the
    // fourth position, because its row stores no other parent; the outcome's final 0 puts it
    // directly under the topic.
    const QList<Durum> durumlar = {
        {Duzey::Seviye,
         {},
         u" 9. Sınıf "_s,
         u"SELECT [No], Kodu, Adi FROM OD_Seviyeler"_s,
         {1, QVariant(), u"9. Sınıf"_s}},
        {Duzey::Banka,
         {1},
         u"Türkçe'nin Dili"_s,
         u"SELECT ID, Sira, SeviyeNo, BankaNo, Adi FROM OD_Bankalar"_s,
         {1, 0, 1, 1, u"Türkçe'nin Dili"_s}},
        {Duzey::Unite,
         {1, 1},
         u"Ses"_s,
         u"SELECT Unite_No, BankaNo, Unite_Kodu, Sira, Adi FROM OD_Uniteler"_s,
         {1, 1, 1, 0, u"Ses"_s}},
        {Duzey::Konu,
         {1, 1, 1},
         u"Ünlüler"_s,
         u"SELECT ID, BankaID, Sira, UniteNo, SeviyeNo, Adi FROM OD_Konular"_s,
         {1, 1, 0, 1, 1, u"Ünlüler"_s}},
        {Duzey::AltKonu,
         {0, 0, 0, 1},
         u"Kalın ünlüler"_s,
         u"SELECT AltKonuNo, KonuNo, Sira, Adi FROM OD_AltKonu"_s,
         {1, 1, 0, u"Kalın ünlüler"_s}},
        {Duzey::Kazanim,
         {1, 1, 1, 1, 0},
         u"Ünlüleri sayar."_s,
         u"SELECT KazanimID, Konu, Seviye, Banka, Unite, AltKonu, Kazanim FROM OD_Kazanimlar"_s,
         {1, 1, 1, 1, 1, 0, u"Ünlüleri sayar."_s}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(KazanimBankasi::Tablo(d.duzey).toStdString());
        const QString guid = ekle(d.duzey, d.e, d.ad);
        EXPECT_TRUE(kGuid.match(guid).hasMatch()) << guid.toStdString();
        // Looking the row up by the returned GUID proves that ekle hands back the value that was
        // stored, not merely one of the right form.
        const DbRows r = db().query(d.sorgu + u" WHERE GUID = ?"_s, {guid});
        ASSERT_EQ(r.size(), 1);
        // Compares the whole row by position, so the columns in sorgu and the values in beklenen
        // must be changed together.
        EXPECT_EQ(r.first().values(), d.beklenen);
        // No WHERE is needed: each table holds a single row at this point. A second save at the
        // same level would make this read ambiguous.
        EXPECT_EQ(db().scalar(u"SELECT DB_VER FROM "_s + KazanimBankasi::Tablo(d.duzey)).toString(),
                  u"1.6.3"_s);
    }
}

TEST_F(KazanimBankasiTest, NumbersAreTheTableMaximumPlusOneAndARenameChangesOnlyTheName)
{
    // Numbers run 1 for A and 2 for B. After B is deleted the maximum is 1 again, so C receives 2:
    // a number can be reused, and only the GUID tells the old entry from the new one.
    const QString g1 = ekle(Duzey::Seviye, {}, u"A"_s);
    const QString g2 = ekle(Duzey::Seviye, {}, u"B"_s);
    EXPECT_EQ(db().scalar(u"SELECT [No] FROM OD_Seviyeler WHERE GUID = ?"_s, {g2}).toInt(), 2);
    ASSERT_EQ(KazanimBankasi::SeviyeSil(db(), 2).durum, KazanimBankasi::SilmeDurumu::Silindi);
    const QString g3 = ekle(Duzey::Seviye, {}, u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT [No] FROM OD_Seviyeler WHERE GUID = ?"_s, {g3}).toInt(), 2);

    // Banks of two levels never share a BankaNo, and ID and BankaNo are counted apart.
    ASSERT_TRUE(db().exec(
        u"INSERT INTO OD_Bankalar (ID, SeviyeNo, BankaNo, GUID, Adi) VALUES (7, 1, 3, '{X}', 'X')"_s));
    // The row inserted by hand sits in level 1 with ID 7 and BankaNo 3. The new bank belongs to
    // level 2 and still gets 7 + 1 = 8 and 3 + 1 = 4, so the maximum is taken over the whole table
    // and not within a level.
    const QString b = ekle(Duzey::Banka, {2}, u"Fizik"_s);
    const DbRows r = db().query(u"SELECT ID, BankaNo FROM OD_Bankalar WHERE GUID = ?"_s, {b});
    EXPECT_EQ(r.first().values(), (QVariantList{8, 4}));

    // Changes the version before the rename so that a renewed stamp would show up as 2.0.0. The
    // row must keep 1.6.3, the version under which it was added.
    QCoreApplication::setApplicationVersion(u"2.0.0"_s);
    // Passing an existing GUID makes this a rename, and the empty parent list must not disturb the
    // stored number. The result carries the trimmed name, which a caller can show without reading
    // the row again.
    const KazanimBankasi::KayitSonucu s =
        KazanimBankasi::Kaydet(db(), Duzey::Seviye, {}, g1, u"  Yeni Ad'ı "_s);
    ASSERT_EQ(s.durum, KazanimBankasi::KayitDurumu::Kaydedildi);
    EXPECT_EQ(s.ad, u"Yeni Ad'ı"_s);
    const DbRows l = db().query(u"SELECT [No], DB_VER, Adi FROM OD_Seviyeler WHERE GUID = ?"_s, {g1});
    EXPECT_EQ(l.first().values(), (QVariantList{1, u"1.6.3"_s, u"Yeni Ad'ı"_s}));
    // The two rows are the renamed A and C; a rename that inserted a row would make it three.
    EXPECT_EQ(say(u"OD_Seviyeler"_s), 2);
}

TEST_F(KazanimBankasiTest, ABlankNameIsRefusedAndNothingIsWritten)
{
    // Covers a null string and one of blanks only: the name is judged after trimming. The parents
    // are filled in, so the name is the only reason left for the refusal.
    for (const QString &ad : {QString(), u"   "_s}) {
        const auto s = KazanimBankasi::Kaydet(db(), Duzey::Kazanim, {1, 1, 1, 1, 0}, {}, ad);
        EXPECT_EQ(s.durum, KazanimBankasi::KayitDurumu::BosAd);
        EXPECT_TRUE(s.guid.isEmpty());
    }
    EXPECT_EQ(say(u"OD_Kazanimlar"_s), 0);
}

// ---- Deletions -------------------------------------------------------------------------------

TEST_F(KazanimBankasiTest, ALevelDeletionRemovesItsWholeTreeAndLeavesASiblingLevel)
{
    // Builds level 1 with one bank, one unit, two topics, two sub-topics and six outcomes. These
    // counts decide the numbers used for the second tree.
    agacKur();
    // A second level with a tree of its own.
    ekle(Duzey::Seviye, {}, u"10. Sınıf"_s);
    ekle(Duzey::Banka, {2}, u"Fizik"_s);
    ekle(Duzey::Unite, {2, 2}, u"Kuvvet"_s);
    // Two topics exist already, so this one becomes number 3, and so does the sub-topic below it.
    // That is why the outcome's parents are {2, 2, 2, 3, 3}.
    ekle(Duzey::Konu, {2, 2, 2}, u"Newton"_s);
    ekle(Duzey::AltKonu, {0, 0, 0, 3}, u"Yasa"_s);
    const QString kalan = ekle(Duzey::Kazanim, {2, 2, 2, 3, 3}, u"F = m a"_s);

    EXPECT_EQ(KazanimBankasi::SeviyeSil(db(), 1).durum, KazanimBankasi::SilmeDurumu::Silindi);
    // One row left in each table shows two things at once: the first tree is gone at every depth,
    // and the second lost nothing. The GUID check below confirms that the outcome left is the
    // right one.
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i)
        EXPECT_EQ(say(KazanimBankasi::Tablo(Duzey(i))), 1) << KazanimBankasi::Tablo(Duzey(i)).toStdString();
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), kalan).has_value());
}

TEST_F(KazanimBankasiTest, ADeletionThatFindsNoEntryOrFailsHalfWayKeepsEverything)
{
    const Agac t = agacKur();
    // The sub-topic was removed behind the grid: its outcomes stay in the bank.
    ASSERT_TRUE(db().exec(u"DELETE FROM OD_AltKonu WHERE GUID = ?"_s, {t.alt1}));
    // The numbers still match outcomes a and b, but the GUID no longer has a row. The missing
    // entry must stop the deletion before its outcomes are touched.
    const auto s = KazanimBankasi::AltKonuSil(db(), {1, 1, 1, 1, 1}, t.alt1);
    EXPECT_EQ(s.durum, KazanimBankasi::SilmeDurumu::Bulunamadi);
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.b).has_value());

    // A statement failing after the outcomes were deleted rolls them back.
    ASSERT_TRUE(db().exec(
        u"CREATE TRIGGER engel BEFORE DELETE ON OD_Konular BEGIN SELECT RAISE(ABORT, 'kilitli'); END"_s));
    // The trigger blocks the topic's own row, which goes after the rows below it. Without a
    // transaction around all the statements, the bank would be left with a topic stripped of its
    // outcomes.
    const auto k = KazanimBankasi::KonuSil(db(), 1, 1, 1, 1);
    EXPECT_EQ(k.durum, KazanimBankasi::SilmeDurumu::Hata);
    EXPECT_FALSE(k.hata.contains(u"kilitli"_s)); // engine words go to the log only
    // All six outcomes of the tree are back. The single sub-topic is the second one, since the
    // first was removed by hand earlier in this test.
    EXPECT_EQ(say(u"OD_Kazanimlar"_s), 6);
    EXPECT_EQ(say(u"OD_AltKonu"_s), 1);
}

TEST_F(KazanimBankasiTest, ATopicDeletionKeepsOutcomesThatNameNoSubTopicOfIt)
{
    const Agac t = agacKur();
    // Has the right topic number but names sub-topic 99, which does not exist. A deletion that
    // matched on the topic number alone would take it too.
    const QString yabanci = ekle(Duzey::Kazanim, {1, 1, 1, 1, 99}, u"yetim"_s);
    // Outcomes a, b and c go through their sub-topics, and z goes because its sub-topic number is
    // 0, directly under the topic. p belongs to the other topic and stays.
    EXPECT_EQ(KazanimBankasi::KonuSil(db(), 1, 1, 1, 1).durum, KazanimBankasi::SilmeDurumu::Silindi);
    for (const QString &g : {t.a, t.b, t.c, t.z})
        EXPECT_FALSE(KazanimBankasi::KazanimBul(db(), g).has_value());
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), yabanci).has_value());
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.p).has_value());
    EXPECT_EQ(say(u"OD_AltKonu"_s), 0);
    EXPECT_EQ(say(u"OD_Konular"_s), 1);
}

// ---- Outcomes in use by an exam's answer key ------------------------------------------------

namespace {

// A small exam file with the key's questions: (SoruID, booklet, outcome list).
struct SinavAnahtari
{
    // Set by kur and reused by satirlar, so kur has to run first.
    QString yol;
    bool kur(const QString &dosya, const QList<std::tuple<int, int, QString>> &sorular)
    {
        yol = dosya;
        Db s;
        if (!s.open(yol, Db::OpenMode::ReadWriteCreate))
            return false;
        // CevapID grows with each insert, so ordering by it gives back the rows in the order they
        // were passed to kur. Comparisons by position rely on this.
        if (!s.exec(u"CREATE TABLE Sorular (SoruID INTEGER, Kitapcik INTEGER, KazanimlarIDs TEXT(255), "
                    u"CevapID INTEGER PRIMARY KEY AUTOINCREMENT)"_s))
            return false;
        for (const auto &[soru, kitapcik, liste] : sorular)
            if (!s.exec(u"INSERT INTO Sorular (SoruID, Kitapcik, KazanimlarIDs) VALUES (?, ?, ?)"_s,
                        {soru, kitapcik, liste}))
                return false;
        return true;
    }
    // "SoruID/booklet:list" of every row, in row order.
    QStringList satirlar() const
    {
        // Opens the file anew on each call, so it sees what was really written to disk. If the
        // file cannot be opened the list is empty, which fails any comparison with expected rows.
        Db s;
        QStringList l;
        if (!s.open(yol, Db::OpenMode::ReadOnly))
            return l;
        for (const DbRow &r :
             s.query(u"SELECT SoruID, Kitapcik, KazanimlarIDs FROM Sorular ORDER BY CevapID"_s))
            l << r.value(0).toString() + u"/"_s + r.value(1).toString() + u":"_s + r.value(2).toString();
        return l;
    }
};

} // namespace

// The tree's outcomes by their names: "a,c" is the GUID list of a and c.
template <class Agac> QString guidler(const Agac &t, const QString &adlar)
{
    // The GUIDs differ for each tree built, so the test tables use names and translate them late.
    // A name outside this map yields an empty entry rather than an error; a new outcome in the
    // tree must be added here as well.
    const QHash<QString, QString> g{{u"a"_s, t.a}, {u"b"_s, t.b}, {u"c"_s, t.c},
                                    {u"z"_s, t.z}, {u"p"_s, t.p}, {u"q"_s, t.q}};
    // An empty text gives an empty list and so an empty string, the form a question without
    // outcomes has in the key.
    QStringList l;
    for (const QString &ad : adlar.split(u',', Qt::SkipEmptyParts))
        l << g.value(ad);
    return l.join(u',');
}

TEST_F(KazanimBankasiTest, ADeletionTakesItsOutcomesOutOfTheKeyOfEveryExam)
{
    using KazanimBankasi::Silme;
    struct Durum
    {
        // Shown in the trace when a case fails; it has no part in the deletion.
        const char *ad;
        Duzey duzey;
        Ebeveynler e;
        const char16_t *kazanim; // the outcome deleted (by name), or for a sub-topic "alt1"
        // Counted by question, not by row: outcome a stands in both booklets of question 1 and
        // counts once. Deleting a and b gives 2, for questions 1 and 2.
        int soruSayisi;          // the questions (by SoruID) that carry a removed outcome
        // Needs one entry for each row of anahtar, in the same order, since the expected rows are
        // built by index.
        QStringList sonra;       // the key's lists afterwards, row by row
        const char16_t *kalan;   // the tree's outcomes still in the bank
    };
    // Question 1 (two booklets) carries a and c, question 2 b, question 3 p, question 4 nothing.
    const QList<std::tuple<int, int, QString>> anahtar{
        {1, 1, u"a,c"_s}, {1, 2, u"a,c"_s}, {2, 1, u"b"_s}, {3, 1, u"p"_s}, {4, 1, u""_s}};
    // Parents name the entry for a topic or level, whereas an outcome is found by its GUID alone.
    // For the sub-topic, {1, 1, 1, 1, 1} and its GUID are both given. Removing a from "a,c" must
    // leave "c" without a stray comma, and a row whose list becomes empty must remain in the key.
    const QList<Durum> durumlar = {
        {"outcome a", Duzey::Kazanim, {}, u"a", 1, {u"c"_s, u"c"_s, u"b"_s, u"p"_s, u""_s}, u"b,c,z,p,q"},
        {"sub-topic 1 (a, b)",
         Duzey::AltKonu,
         {1, 1, 1, 1, 1},
         u"alt1",
         2,
         {u"c"_s, u"c"_s, u""_s, u"p"_s, u""_s},
         u"c,z,p,q"},
        {"topic Kümeler (a, b, c, z)",
         Duzey::Konu,
         {1, 1, 1, 1, 0},
         u"",
         2,
         {u""_s, u""_s, u""_s, u"p"_s, u""_s},
         u"p,q"},
        {"level (every outcome)",
         Duzey::Seviye,
         {1, 0, 0, 0, 0},
         u"",
         3,
         {u""_s, u""_s, u""_s, u""_s, u""_s},
         u""},
        {"outcome q, used nowhere",
         Duzey::Kazanim,
         {},
         u"q",
         0,
         {u"a,c"_s, u"a,c"_s, u"b"_s, u"p"_s, u""_s},
         u"a,b,c,z,p"},
    };
    // Declared outside the loop so that each exam gets a file name not used by an earlier case. It
    // is raised before use, so the names begin at SINAV1 and SINAV0 remains free for the exam
    // without a file.
    int n = 0;
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case on a fresh tree and a fresh key.
        for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i)
            ASSERT_TRUE(db().exec(u"DELETE FROM "_s + KazanimBankasi::Tablo(Duzey(i))));
        // The emptied tables start numbering at 1 again, which keeps the parent numbers in the
        // cases valid for each new tree. The GUIDs are new, so the keys must be written after this
        // call.
        const Agac t = agacKur();
        // Two exams of the folder with that key, and a third whose file is not there.
        SinavAnahtari sinav1, sinav2;
        QList<std::tuple<int, int, QString>> satirlar;
        for (const auto &[soru, kitapcik, liste] : anahtar)
            satirlar.append({soru, kitapcik, guidler(t, liste)});
        ASSERT_TRUE(sinav1.kur(path(u"SINAV"_s + QString::number(++n) + u".MDB"_s), satirlar));
        ASSERT_TRUE(sinav2.kur(path(u"SINAV"_s + QString::number(++n) + u".MDB"_s), satirlar));
        // The absent exam stands between the other two on purpose of order: it must be passed over
        // without ending the loop, so the exam after it is still counted and changed.
        const QList<KazanimBankasi::SinavDosyasi> sinavlar{
            {u"Birinci"_s, sinav1.yol}, {u"Yok"_s, path(u"SINAV0.MDB"_s)}, {u"İkinci"_s, sinav2.yol}};
        const QString ad = QString::fromUtf16(d.kazanim);
        // "alt1" is tested first because guidler knows outcomes only and would turn it into an
        // empty string.
        const Silme silme{d.duzey, d.e, ad == u"alt1" ? t.alt1 : guidler(t, ad)};

        // The confirmation's count, exam by exam, changes nothing.
        const auto kullanan = KazanimBankasi::KullananSorular(db(), silme, sinavlar);
        ASSERT_TRUE(kullanan.ok()) << kullanan.error().toStdString();
        QStringList sayilar;
        // An exam that uses none of the outcomes is left out of the result instead of being listed
        // with 0, and so is the exam whose file is missing.
        for (const KazanimBankasi::Kullanim &k : *kullanan)
            sayilar << k.sinav + u"="_s + QString::number(k.soruSayisi);
        const QString sayi = QString::number(d.soruSayisi);
        const QStringList beklenenSayilar =
            d.soruSayisi == 0 ? QStringList() : QStringList{u"Birinci="_s + sayi, u"İkinci="_s + sayi};
        EXPECT_EQ(sayilar, beklenenSayilar);
        EXPECT_EQ(say(u"OD_Kazanimlar"_s), 6);
        // Stops the test if the key cannot be read, because first() on the next line needs a list
        // that is not empty.
        ASSERT_EQ(sinav1.satirlar().size(), 5);
        EXPECT_EQ(sinav1.satirlar().first(), u"1/1:"_s + guidler(t, u"a,c"_s));

        EXPECT_EQ(KazanimBankasi::Sil(db(), silme, sinavlar).durum, KazanimBankasi::SilmeDurumu::Silindi);
        QStringList beklenen;
        // Question and booklet numbers come from the original key and only the list from sonra, so
        // a deletion that drops or renumbers a row is caught too.
        for (int i = 0; i < anahtar.size(); ++i)
            beklenen << QString::number(std::get<0>(anahtar[i])) + u"/"_s
                            + QString::number(std::get<1>(anahtar[i])) + u":"_s + guidler(t, d.sonra[i]);
        EXPECT_EQ(sinav1.satirlar(), beklenen);
        EXPECT_EQ(sinav2.satirlar(), beklenen);
        // SQLite creates a missing file when it is opened for writing, so the deletion has to
        // check for the file first; otherwise an empty exam would appear in the folder.
        EXPECT_FALSE(QFileInfo::exists(path(u"SINAV0.MDB"_s)));
        const QStringList kalan = QString::fromUtf16(d.kalan).split(u',', Qt::SkipEmptyParts);
        for (const QString &g : {u"a"_s, u"b"_s, u"c"_s, u"z"_s, u"p"_s, u"q"_s})
            EXPECT_EQ(KazanimBankasi::KazanimBul(db(), guidler(t, g)).has_value(), kalan.contains(g))
                << g.toStdString();
        // No exam file stays attached to the bank.
        EXPECT_EQ(db().query(u"PRAGMA database_list"_s).size(), 1);
    }
}

// All or none across exams: an exam whose key cannot be written, an exam file that cannot be
// read, or the exams closed to writing by a pending restore refuse the whole deletion, and the
// refusal names the exam (or gives the gate's reason). The bank and every key stay as they were.
TEST_F(KazanimBankasiTest, ADeletionChangesEveryKeyOrNoneAndNamesTheExamThatRefused)
{
    const Agac t = agacKur();
    ASSERT_TRUE(QDir().mkpath(path(u"Data/2026"_s)));
    SinavAnahtari birinci, ikinci;
    // Both exams use the outcome to be deleted, so a refusal by one has a change in the other to
    // undo.
    ASSERT_TRUE(birinci.kur(path(u"Data/2026/SINAV001.MDB"_s), {{1, 1, t.a}, {2, 1, t.b}}));
    ASSERT_TRUE(ikinci.kur(path(u"Data/2026/SINAV002.MDB"_s), {{1, 1, t.a + u","_s + t.b}}));
    const QStringList birinciOnce{u"1/1:"_s + t.a, u"2/1:"_s + t.b};
    const QStringList ikinciOnce{u"1/1:"_s + t.a + u","_s + t.b};
    // Runs SQL on the second exam through a connection of its own. A failed ASSERT in here leaves
    // only the lambda, not the test.
    const auto tetik = [&](const QString &sql) {
        Db s;
        ASSERT_TRUE(s.open(ikinci.yol));
        ASSERT_TRUE(s.exec(sql));
    };
    const KazanimBankasi::Silme silme{Duzey::Kazanim, {}, t.a};
    // The state that must hold after each refusal: the outcome is still in the bank and both keys
    // read exactly as before.
    const auto degismedi = [&] {
        EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
        EXPECT_EQ(birinci.satirlar(), birinciOnce);
        EXPECT_EQ(ikinci.satirlar(), ikinciOnce);
    };
    const QString ikinciAd = u"YGS  2 - (01.10.2026) İkinci"_s;
    QList<KazanimBankasi::SinavDosyasi> sinavlar{{u"YGS  1 - (01.09.2026) Birinci"_s, birinci.yol},
                                                 {ikinciAd, ikinci.yol}};

    // The second exam's key refuses the write: the first, written before it, is rolled back.
    tetik(u"CREATE TRIGGER engel BEFORE UPDATE ON Sorular BEGIN SELECT RAISE(ABORT, 'kilitli'); END"_s);
    {
        const auto sonuc = KazanimBankasi::Sil(db(), silme, sinavlar);
        EXPECT_EQ(sonuc.durum, KazanimBankasi::SilmeDurumu::Reddedildi);
        // Only the start of the message is fixed: nothing was deleted, then the exam's name and
        // its path with native separators on lines of their own.
        EXPECT_TRUE(sonuc.hata.startsWith(u"Kazanım bankasından hiçbir şey silinmedi; şu sınavın cevap "
                                          u"anahtarına yazılamadı:\r\n"_s
                                          + ikinciAd + u"\r\n"_s + QDir::toNativeSeparators(ikinci.yol)))
            << sonuc.hata.toStdString();
        degismedi();
    }
    // Has to go before the later steps, or the final deletion would be refused by it as well.
    tetik(u"DROP TRIGGER engel"_s);

    // An exam file that is no database: named, both by the count and by the deletion.
    const QString bozukAd = u"LYS  3 - (01.11.2026) Bozuk"_s;
    // The file exists but has no database header. Unlike a missing file, which is passed over, it
    // must refuse the deletion, because its key may still list the outcome.
    writeFile(u"Data/2026/SINAV003.MDB"_s, QByteArray(4096, 'x'));
    sinavlar.append({bozukAd, path(u"Data/2026/SINAV003.MDB"_s)});
    {
        const auto sayi = KazanimBankasi::KullananSorular(db(), silme, sinavlar);
        ASSERT_FALSE(sayi.ok());
        EXPECT_TRUE(sayi.error().contains(u"şu sınavın veritabanı dosyası açılamadı:\r\n"_s + bozukAd))
            << sayi.error().toStdString();
        const auto sonuc = KazanimBankasi::Sil(db(), silme, sinavlar);
        EXPECT_EQ(sonuc.durum, KazanimBankasi::SilmeDurumu::Reddedildi);
        EXPECT_TRUE(sonuc.hata.contains(u"açılamadı:\r\n"_s + bozukAd)) << sonuc.hata.toStdString();
        degismedi();
    }
    // Takes the unreadable exam out again so that the next refusal can come from the gate alone.
    sinavlar.removeLast();

    // A restore still to be undone shuts the exams: refused with the gate's reason, before the
    // question is put.
    struct KapiyiAc
    {
        // The gate's check is global. Clearing it in a destructor also covers an ASSERT that
        // leaves the test early, so later tests do not find the exams closed.
        ~KapiyiAc() { SinavKapisi::denetimKoy({}); }
    } kapiyiAc;
    // The check returns a reason, and a text that is not empty closes the exams. That text is
    // placed after the fixed sentence in the error below.
    SinavKapisi::denetimKoy([] { return u"Yarıda kalan bir geri yükleme var."_s; });
    {
        const auto sayi = KazanimBankasi::KullananSorular(db(), silme, sinavlar);
        ASSERT_FALSE(sayi.ok());
        EXPECT_EQ(sayi.error(),
                  u"Kazanım bankasından hiçbir şey silinmedi.\r\n\r\nYarıda kalan bir geri yükleme var."_s);
        const auto sonuc = KazanimBankasi::Sil(db(), silme, sinavlar);
        EXPECT_EQ(sonuc.durum, KazanimBankasi::SilmeDurumu::Reddedildi);
        // Count and deletion must give the same wording, so the user reads one reason whichever of
        // them meets the closed gate.
        EXPECT_EQ(sonuc.hata, sayi.error());
        degismedi();
    }
    SinavKapisi::denetimKoy({});

    // Open again: both keys lose the outcome with the bank.
    EXPECT_EQ(KazanimBankasi::Sil(db(), silme, sinavlar).durum, KazanimBankasi::SilmeDurumu::Silindi);
    EXPECT_FALSE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
    // The row of question 1 stays with an empty list; only the GUID is taken out, not the
    // question.
    EXPECT_EQ(birinci.satirlar(), (QStringList{u"1/1:"_s, u"2/1:"_s + t.b}));
    EXPECT_EQ(ikinci.satirlar(), QStringList{u"1/1:"_s + t.b});
    // An outcome already gone is not found, and the keys keep what they list.
    EXPECT_EQ(KazanimBankasi::Sil(db(), silme, sinavlar).durum, KazanimBankasi::SilmeDurumu::Bulunamadi);
    EXPECT_EQ(ikinci.satirlar(), QStringList{u"1/1:"_s + t.b});
}
