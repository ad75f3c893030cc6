/*
 * Tests the copying of optical form layouts from one exam's database into the active exam's, and
 * the list of exams offered as a source. sourceWithLayouts makes a source with known content,
 * target opens the active exam, and layouts turns the tables into lines of text that can be
 * compared before and after a copy. Row 3 of GenelDegerler names the layout in use: a successful
 * copy must point it at a new number, while a refused or failed one must leave both it and the
 * layouts alone. Failures are provoked with triggers, a lock and a deferred foreign key in the
 * target.
 */
#include "BackupFixture.h"

#include "backup/LayoutCopy.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LayoutCopyTest : public ActiveExamTest
{
protected:
    // The source exam's database with layouts 1, 2 and 7; layout 2 has no fields.
    std::unique_ptr<Db> sourceWithLayouts(int yil, int kod)
    {
        // The tests that loop pass a new kod each time, so changes made to one case's source do
        // not reach the next.
        const int id = addExam(yil, kod, 2, QDate(yil, 11, 1), u"Kaynak"_s);
        auto db = KorvenModule::OpenSinavMDB(id, yil);
        EXPECT_TRUE(db);
        if (!db)
            return db;
        // A new exam can come with layouts of its own. Both tables are emptied so that the numbers
        // 1, 2 and 7 are free and nothing else is copied.
        EXPECT_TRUE(db->exec(u"DELETE FROM OptikFormAlanlar"_s));
        EXPECT_TRUE(db->exec(u"DELETE FROM OptikFormlar"_s));
        for (const auto &[formId, ad, turu] :
             {std::tuple{1, u"Bir"_s, 1}, {2, u"İki"_s, 2}, {7, u"Yedi"_s, 1}})
            EXPECT_TRUE(db->exec(u"INSERT INTO OptikFormlar (FormID, FormAd, SinavTuru) VALUES (?, ?, ?)"_s,
                                 {formId, ad, turu}));
        // The fields of layouts 7 and 1 are mixed on purpose: a copy that matched fields to
        // layouts by position instead of by FormID would give different lines in layouts().
        const struct
        {
            int formId;
            const char *alan;
            int bas, bit;
        } fields[] = {{7, "NUMARA", 1, 10}, {1, "AD", 11, 30}, {1, "SINIF", 31, 33}, {7, "TURKCE", 40, 79}};
        for (const auto &f : fields)
            EXPECT_TRUE(
                db->exec(u"INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, AlanSira, "
                         "DersID) VALUES (?, ?, ?, ?, 1, 0)"_s,
                         {f.formId, QString::fromLatin1(f.alan), f.bas, f.bit}));
        return db;
    }
    // One line per layout, as name/type/fields: "Bir/1/AD:11,SINIF:31". Without fields
    // group_concat gives NULL and the line ends at the slash, "İki/2/". FormID only sets the order
    // and is not in the text, so a copy under other numbers still compares equal. The inner query
    // sorts by AlanID to keep the fields in a fixed order.
    QStringList layouts(Db &db)
    {
        QStringList out;
        for (const DbRow &r :
             db.query(u"SELECT F.FormAd, F.SinavTuru, (SELECT group_concat(AlanAd || ':' || "
                      "AlanBaslama, ',') FROM (SELECT * FROM OptikFormAlanlar A WHERE A.FormID = "
                      "F.FormID ORDER BY AlanID)) FROM OptikFormlar F ORDER BY F.FormID"_s))
            out << r.value(0).toString() + u'/' + r.value(1).toString() + u'/' + r.value(2).toString();
        return out;
    }
    // Each call gives a Db object of its own on the same exam, so two of them can stand for two
    // programs.
    std::unique_ptr<Db> target() { return KorvenModule::OpenSinavMDB(gSinavID); }
};

TEST_F(LayoutCopyTest, SourceLayoutsReplaceTheActiveExamsInTheirOrderWithTheirFields)
{
    auto source = sourceWithLayouts(2011, 2);
    ASSERT_TRUE(source);
    auto hedef = target();
    const Backup::LayoutCopyResult r = Backup::copyLayouts(*source, *hedef, gSinavTuru);
    EXPECT_EQ(r.status, Backup::LayoutCopyResult::Status::Copied) << r.error.toStdString();
    EXPECT_EQ(r.layouts, 3);
    // The whole list is compared, so a layout left over from before the copy would show as an
    // extra line.
    EXPECT_EQ(layouts(*hedef),
              (QStringList{u"Bir/1/AD:11,SINIF:31"_s, u"İki/2/"_s, u"Yedi/1/NUMARA:1,TURKCE:40"_s}));
    // The fields follow their own layout's new number.
    EXPECT_EQ(hedef
                  ->scalar(u"SELECT COUNT(*) FROM OptikFormAlanlar A LEFT JOIN OptikFormlar F ON F.FormID = "
                           "A.FormID WHERE F.FormID IS NULL"_s)
                  .toInt(),
              0);
}

// The source's setting counts only when its layout has the target's type. Setting 7 names Yedi of
// type 1: a type 1 target keeps it, while a type 2 target gets İki, the first layout of its own
// type. Setting 2 names a type 2 layout, so a type 1 target falls back to Bir.
TEST_F(LayoutCopyTest, TheLayoutSettingFollowsToTheNewNumberOfTheLayoutTheSourceUses)
{
    const struct
    {
        const char *why;
        QString sourceSetting; // "" when the source has no setting row
        int targetTuru;
        bool withoutLys;  // the source's LYS layout 2 removed
        QString expected; // the layout the setting names afterwards; "" when left as it was
    } cases[] = {
        {"the source exam's own layout", u"7"_s, 1, false, u"Yedi"_s},
        {"the source's layout is of the other type: the first of the target's", u"2"_s, 1, false, u"Bir"_s},
        {"a source without the setting", QString(), 1, false, u"Bir"_s},
        {"an LYS exam takes the LYS copy", u"7"_s, 2, false, u"İki"_s},
    };
    // The cases copy into one target in turn, so from the second on the layouts replaced are those
    // of the copy before.
    auto hedef = target();
    int kod = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        auto source = sourceWithLayouts(2011, ++kod);
        ASSERT_TRUE(source);
        // The row may be there already in a new exam. It is removed so that an empty sourceSetting
        // really means a source without the row.
        ASSERT_TRUE(source->exec(u"DELETE FROM GenelDegerler WHERE AlanID = 3"_s));
        if (!c.sourceSetting.isEmpty()) {
            ASSERT_TRUE(KorvenModule::GenelDegerYaz(3, c.sourceSetting, source.get()));
        }
        if (c.withoutLys) {
            ASSERT_TRUE(source->exec(u"DELETE FROM OptikFormlar WHERE SinavTuru = 2"_s));
        }
        // Set back before each copy, so that a value left by the previous case cannot pass for
        // this one's result.
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(3, 1, hedef.get()));

        const Backup::LayoutCopyResult r = Backup::copyLayouts(*source, *hedef, c.targetTuru);
        ASSERT_EQ(r.status, Backup::LayoutCopyResult::Status::Copied) << r.error.toStdString();
        const QString setting = KorvenModule::GenelDegerOku(3, hedef.get());
        if (c.expected.isEmpty()) {
            EXPECT_EQ(setting, u"1"_s);
            EXPECT_EQ(r.optikFormID, 0);
            continue;
        }
        // The test does not assume which number the copy hands out: the setting must equal the
        // number reported, and that number must lead to the expected name in the target.
        EXPECT_EQ(setting, QString::number(r.optikFormID));
        EXPECT_EQ(
            hedef->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {r.optikFormID}).toString(),
            c.expected);
    }
}

TEST_F(LayoutCopyTest, ASourceWithNoLayoutOfTheTargetsTypeIsRefusedAndNothingIsDeleted)
{
    // YGS from an LYS exam and LYS from a YGS exam: the setting would name a deleted layout.
    const struct
    {
        const char *why;
        int targetTuru;
        int leftInSource; // the source keeps only its layouts of this type
    } cases[] = {
        {"YGS <- LYS", 1, 2},
        {"LYS <- YGS", 2, 1},
    };
    auto hedef = target();
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(3, 2, hedef.get()));
    // One snapshot serves both cases, because a refused copy must leave the target as it was.
    const QStringList once = layouts(*hedef);
    ASSERT_FALSE(once.isEmpty());
    int kod = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        auto source = sourceWithLayouts(2011, ++kod);
        ASSERT_TRUE(source);
        // With 2 only İki stays, with 1 Bir and Yedi stay. The source is never empty, so the
        // answer has to be NoLayoutOfType and not SourceEmpty.
        ASSERT_TRUE(source->exec(u"DELETE FROM OptikFormlar WHERE SinavTuru <> ?"_s, {c.leftInSource}));
        const Backup::LayoutCopyResult r = Backup::copyLayouts(*source, *hedef, c.targetTuru);
        EXPECT_EQ(r.status, Backup::LayoutCopyResult::Status::NoLayoutOfType);
        EXPECT_EQ(layouts(*hedef), once);
        EXPECT_EQ(KorvenModule::GenelDegerOku(3, hedef.get()), u"2"_s);
    }
}

TEST_F(LayoutCopyTest, ASourceWithoutLayoutsOrAFaultChangesNothing)
{
    auto hedef = target();
    const QStringList once = layouts(*hedef);
    ASSERT_FALSE(once.isEmpty());
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(3, 2, hedef.get()));

    auto bos = sourceWithLayouts(2011, 3);
    ASSERT_TRUE(bos->exec(u"DELETE FROM OptikFormAlanlar"_s) && bos->exec(u"DELETE FROM OptikFormlar"_s));
    EXPECT_EQ(Backup::copyLayouts(*bos, *hedef, gSinavTuru).status,
              Backup::LayoutCopyResult::Status::SourceEmpty);
    EXPECT_EQ(layouts(*hedef), once);

    // A fault when the third layout is written, after the second one and its fields.
    auto source = sourceWithLayouts(2011, 4);
    // The trigger counts the rows present before each insert. Once the old layouts are deleted,
    // the three inserts see 0, 1 and 2, and the third is aborted.
    ASSERT_TRUE(hedef->exec(u"CREATE TRIGGER ucuncu BEFORE INSERT ON OptikFormlar WHEN (SELECT COUNT(*) FROM "
                            "OptikFormlar) >= 2 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"_s));
    const Backup::LayoutCopyResult r = Backup::copyLayouts(*source, *hedef, gSinavTuru);
    EXPECT_EQ(r.status, Backup::LayoutCopyResult::Status::Failed);
    // SQLite reports RAISE(ABORT) as a constraint error, so the text is about the database's rules
    // and not the trigger's own message.
    EXPECT_EQ(r.error, u"bilgiler veritabanının kurallarına uymuyor"_s);
    // The old layouts are back, so the deletion and the rows already written were undone together.
    EXPECT_EQ(layouts(*hedef), once);
    EXPECT_EQ(KorvenModule::GenelDegerOku(3, hedef.get()), u"2"_s);
}

// Whatever step the database refuses (the start, a row, the commit), the reason is told in
// Turkish, never in SQLite's English, and the active exam keeps its layouts.
TEST_F(LayoutCopyTest, ARefusedCopyIsToldInTurkishWhateverStepFailed)
{
    auto source = sourceWithLayouts(2011, 4);
    ASSERT_TRUE(source);
    // hazirla prepares the fault just before the copy. hedef is the connection the copy writes
    // through, baska a second one to the same exam. An ASSERT_ inside it leaves only the lambda.
    struct Durum
    {
        const char *adim;
        std::function<void(Db &hedef, Db &baska)> hazirla;
        QString neden;
    };
    const Durum durumlar[] = {
        {"another program writes the exam",
         [](Db &hedef, Db &baska) {
             // Without waiting time the copy meets the lock and fails at once. baska holds the
             // lock until the ROLLBACK after the copy.
             hedef.setBusyTimeout(0);
             ASSERT_TRUE(baska.exec(u"BEGIN IMMEDIATE"_s));
         },
         u"veritabanı başka bir program tarafından kullanılıyor"_s},
        {"a row is refused",
         [](Db &hedef, Db &) {
             // The trigger sits on the fields, so the copy can already have written a layout when
             // it is stopped.
             ASSERT_TRUE(hedef.exec(u"CREATE TRIGGER red BEFORE INSERT ON OptikFormAlanlar BEGIN "
                                    "SELECT RAISE(ABORT, 'refused by rule'); END"_s));
         },
         u"bilgiler veritabanının kurallarına uymuyor"_s},
        {"the commit is refused",
         [](Db &hedef, Db &) {
             // A deferred rule is checked only at the commit, which then fails.
             ASSERT_TRUE(hedef.exec(u"PRAGMA foreign_keys = ON"_s));
             // foreign_keys counts only for this connection and cannot be changed inside a
             // transaction, so it is switched on before the copy starts its own.
             ASSERT_TRUE(hedef.exec(u"CREATE TABLE ana (id INTEGER PRIMARY KEY)"_s));
             ASSERT_TRUE(hedef.exec(u"CREATE TABLE bagli (anaID INTEGER REFERENCES ana (id) DEFERRABLE "
                                    "INITIALLY DEFERRED)"_s));
             // Each layout written adds a reference to 999 while ana stays empty. The insert
             // itself passes, and the broken reference is still there at the commit.
             ASSERT_TRUE(hedef.exec(u"CREATE TRIGGER sonra AFTER INSERT ON OptikFormlar BEGIN INSERT "
                                    "INTO bagli VALUES (999); END"_s));
         },
         u"bilgiler veritabanının kurallarına uymuyor"_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.adim);
        // New connections for each case, so the timeout and the foreign_keys setting end with the
        // case that made them.
        auto hedef = target();
        auto baska = target();
        ASSERT_TRUE(hedef && baska);
        const QStringList once = layouts(*hedef);
        d.hazirla(*hedef, *baska);
        const Backup::LayoutCopyResult r = Backup::copyLayouts(*source, *hedef, gSinavTuru);
        EXPECT_EQ(r.status, Backup::LayoutCopyResult::Status::Failed);
        EXPECT_EQ(r.error, d.neden);
        // Releases the first case's lock. In the other cases no transaction is open here, and the
        // refusal is ignored.
        baska->exec(u"ROLLBACK"_s);
        EXPECT_EQ(layouts(*hedef), once);
        // Triggers are stored in the database and outlive the connection; red would otherwise also
        // stop the copy in the next case.
        hedef->exec(u"DROP TRIGGER IF EXISTS red"_s);
        hedef->exec(u"DROP TRIGGER IF EXISTS sonra"_s);
    }
}

TEST_F(LayoutCopyTest, SourcesLeaveOutTheActiveExamAndKeepEachExamsYear)
{
    const int onceki = addExam(2010, 1, 1, QDate(2010, 10, 2), u"Geçen Yıl"_s);
    const int baska = addExam(2011, 5, 1, QDate(2011, 12, 24), u"Deneme 5"_s);
    const QList<Backup::SourceExam> list = Backup::sourceExams(gSinavID);
    // Three exams exist with the active one, so a size of 2 shows that it was left out.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].sinavID, baska);
    EXPECT_EQ(list[0].listText(), u"5 (24.12.2011) - Deneme 5"_s);
    EXPECT_EQ(list[1].sinavID, onceki);
    // Exam numbers repeat from year to year. Leaving out the active exam by its number alone would
    // drop this one too, so the comparison has to be by SinavID or include the year.
    EXPECT_EQ(list[1].sinavKod, gSinavKod) << "an earlier year's exam with the active exam's number";
    EXPECT_EQ(list[1].yil, 2010);
}

} // namespace
