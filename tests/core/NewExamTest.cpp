// What a new exam starts with: the standard layout of its own type, layouts named after their
// type, and subjects whose counts agree with their sub-subjects and with the standard sheets;
// and the offer of its own type's layout when an exam's layout serves the other type.

#include "ExamFixture.h"
#include "MsgBoxScript.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"

#include <gtest/gtest.h>

using namespace KorvenModule;
using namespace Qt::StringLiterals;

namespace {

QString ayar3(Db &db)
{
    return db.scalar(u"SELECT AlanDeger FROM GenelDegerler WHERE AlanID = 3"_s).toString();
}

// "name:type" of every layout, by FormID.
QString formlar(Db &db)
{
    return db
        .scalar(u"SELECT group_concat(FormAd || ':' || SinavTuru, ',') FROM (SELECT * FROM OptikFormlar "
                u"ORDER BY FormID)"_s)
        .toString();
}

// The subject fields of the standard layouts whose width is not the subject's question count,
// and the group subjects whose count is not the sum of their sub-subjects, as "name width/count".
QString uyusmayanlar(Db &db)
{
    QStringList out;
    for (const DbRow &r : db.query(
             u"SELECT f.FormAd, a.AlanAd, a.AlanBitis - a.AlanBaslama + 1, d.SoruSayisi FROM "
             u"OptikFormAlanlar a "
             u"JOIN OptikFormlar f ON f.FormID = a.FormID JOIN Dersler d ON d.DersID = a.DersID "
             u"WHERE a.DersID > 0 AND a.AlanBitis - a.AlanBaslama + 1 <> d.SoruSayisi ORDER BY a.AlanID"_s))
        out << r.value(0).toString() + u' ' + r.value(1).toString() + u' ' + r.value(2).toString() + u'/'
                   + r.value(3).toString();
    for (const DbRow &r :
         db.query(u"SELECT d.DersAd, d.SoruSayisi, SUM(a.SoruSayisi) FROM Dersler d JOIN Dersler a "
                  u"ON a.UstDersID = d.DersID GROUP BY d.DersID HAVING d.SoruSayisi IS NOT "
                  u"SUM(a.SoruSayisi)"_s))
        out << r.value(0).toString() + u' ' + r.value(1).toString() + u'/' + r.value(2).toString();
    return out.join(u", "_s);
}

} // namespace

// A new exam of either type reads its reader files with its own type's standard sheet; every
// layout's name says its type, and every subject field of the standard sheets holds exactly its
// subject's questions, so a new LYS exam neither reads an LYS file with the YGS sheet nor is
// refused by the scoring run's check of the Felsefe Grubu.
TEST_F(CommonDbTest, ANewExamStartsWithItsOwnTypesSheetAndCountsThatAgree)
{
    struct Durum
    {
        int turu;
        const char16_t *form;
    };
    for (const Durum d : {Durum{SINAV_TURU_YGS, u"1"}, Durum{SINAV_TURU_LYS, u"2"}}) {
        const int id = addExam(2011, d.turu + 10, d.turu);
        ASSERT_TRUE(SinavAktifEt(id));
        EXPECT_EQ(gOptikFormID, QString::fromUtf16(d.form).toInt()) << d.turu;
        std::unique_ptr<Db> db = OpenSinavMDB(id);
        ASSERT_TRUE(db);
        EXPECT_EQ(ayar3(*db), QString::fromUtf16(d.form)) << d.turu;
        EXPECT_EQ(formlar(*db), u"KEV 120 YGS CEVAP KAĞIDI:1,KEV 120 LYS CEVAP KAĞIDI:2,"
                                u"KEV 120A YGS CEVAP KAĞIDI:1,KEV 120A LYS CEVAP KAĞIDI:2"_s);
        EXPECT_EQ(uyusmayanlar(*db), QString()) << d.turu;
        EXPECT_EQ(db->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 14"_s).toInt(), 30);
    }
}

// A template written by an earlier version gave the Felsefe Grubu 32 questions against three
// sub-subjects of 10; a new exam made from it counts its sub-subjects. An exam stored before keeps
// its counts (the scoring run's check names it) and its layout settings.
TEST_F(CommonDbTest, ANewExamFromAnEarlierTemplateCountsItsSubSubjectsAndStoredExamsStayAsTheyAre)
{
    const int eski = addExam(2011, 1, SINAV_TURU_LYS);
    {
        std::unique_ptr<Db> db = OpenSinavMDB(eski);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 32 WHERE DersID = 14"_s));
        ASSERT_TRUE(db->exec(u"UPDATE GenelDegerler SET AlanDeger = '4' WHERE AlanID = 3"_s));
    }
    {
        Db t;
        ASSERT_TRUE(t.open(path(u"Sinav.mdx"_s)));
        ASSERT_TRUE(t.exec(u"UPDATE Dersler SET SoruSayisi = 32 WHERE DersID = 14"_s));
    }
    std::unique_ptr<Db> yeni = OpenSinavMDB(addExam(2011, 2, SINAV_TURU_LYS));
    ASSERT_TRUE(yeni);
    EXPECT_EQ(uyusmayanlar(*yeni), QString());

    std::unique_ptr<Db> db = OpenSinavMDB(eski);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 14"_s).toInt(), 32);
    EXPECT_EQ(ayar3(*db), u"4"_s);
}

// An exam stored with the denser LYS layout under the name earlier versions gave it (a YGS name)
// has it renamed by the layouts' reset, whether its fields are kept or written anew.
TEST_F(ActiveExamTest, TheDenseLysLayoutOfAnEarlierVersionIsRenamedByTheReset)
{
    for (const UcuncuOptikForm ucuncu : {UcuncuOptikForm::Koru, UcuncuOptikForm::Yenile}) {
        std::unique_ptr<Db> db = OpenSinavMDB(m_sinavID);
        ASSERT_TRUE(db);
        const int formId =
            db->scalar(u"SELECT FormID FROM OptikFormlar WHERE SinavTuru = 2 AND FormID > 2"_s).toInt();
        ASSERT_GT(formId, 2);
        ASSERT_TRUE(db->exec(
            u"UPDATE OptikFormlar SET FormAd = 'KEV 120A YGS CEVAP KAĞIDI' WHERE FormID = ?"_s, {formId}));
        ASSERT_TRUE(db->exec(
            u"UPDATE OptikFormAlanlar SET AlanBaslama = 7 WHERE FormID = ? AND AlanSira = 11"_s, {formId}));
        ASSERT_TRUE(VarsayilanOptikFormlar(*db, SINAV_TURU_LYS, ucuncu));
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM OptikFormlar WHERE SinavTuru = 2"_s).toInt(), 2);
        const int yeniId =
            db->scalar(u"SELECT FormID FROM OptikFormlar WHERE FormAd = 'KEV 120A LYS CEVAP KAĞIDI'"_s)
                .toInt();
        EXPECT_EQ(yeniId, formId);
        EXPECT_EQ(db->scalar(u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE FormID = ? AND AlanSira = 11"_s,
                             {yeniId})
                      .toInt(),
                  ucuncu == UcuncuOptikForm::Koru ? 7 : 51);
        // The YGS one keeps its own name.
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM OptikFormlar WHERE SinavTuru = 1 AND FormAd = ?"_s,
                             {Schema::denseLayoutName(SINAV_TURU_YGS)})
                      .toInt(),
                  1);
    }
}

// An exam whose stored layout serves the other exam type is offered its own type's standard
// layout when it is activated: Yes stores it with the activation, No keeps the stored one, and
// without a question (no window to ask in) nothing changes. A layout of the exam's own type, a
// missing one, or a standard layout the exam no longer holds is never asked about.
TEST_F(ActiveExamTest, ALayoutOfTheOtherTypeIsOfferedTheStandardOneAtActivation)
{
    const int lys = addExam(2011, 5, SINAV_TURU_LYS);
    const auto ayarla = [&](int sinav, const QString &deger) {
        std::unique_ptr<Db> db = OpenSinavMDB(sinav);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"UPDATE GenelDegerler SET AlanDeger = ? WHERE AlanID = 3"_s, {deger}));
    };
    const auto kayitli = [&](int sinav) {
        std::unique_ptr<Db> db = OpenSinavMDB(sinav);
        return db ? ayar3(*db) : QString();
    };
    struct Durum
    {
        int sinav;
        QString kayitli;
        int cevap; // 0: no question set
        QString soru;
        QString sonra;
    };
    const QString lysSorusu =
        OptikFormSorusu(SINAV_TURU_LYS, u"KEV 120 YGS CEVAP KAĞIDI"_s, u"KEV 120 LYS CEVAP KAĞIDI"_s);
    const Durum durumlar[] = {
        {lys, u"1"_s, vb::Yes, lysSorusu, u"2"_s},
        {lys, u"1"_s, vb::No, lysSorusu, u"1"_s},
        {lys, u"3"_s, 0, {}, u"3"_s}, // the dense YGS layout, nobody to ask
        {lys, u"4"_s, vb::Yes, {}, u"4"_s},
        {lys, u"99"_s, vb::Yes, {}, u"99"_s},
        {m_sinavID, u"2"_s, vb::Yes,
         OptikFormSorusu(SINAV_TURU_YGS, u"KEV 120 LYS CEVAP KAĞIDI"_s, u"KEV 120 YGS CEVAP KAĞIDI"_s),
         u"1"_s},
    };
    for (const Durum &d : durumlar) {
        ayarla(d.sinav, d.kayitli);
        QStringList sorular;
        const OptikFormOnayi onceki =
            setOptikFormOnayi(d.cevap == 0 ? OptikFormOnayi() : OptikFormOnayi([&](const QString &soru) {
                sorular << soru;
                return d.cevap == vb::Yes;
            }));
        ASSERT_TRUE(SinavAktifEt(d.sinav));
        setOptikFormOnayi(onceki);
        const std::string ne = QString(d.kayitli + u'/' + QString::number(d.cevap)).toStdString();
        EXPECT_EQ(sorular, d.soru.isEmpty() ? QStringList() : QStringList{d.soru}) << ne;
        EXPECT_EQ(kayitli(d.sinav), d.sonra) << ne;
        EXPECT_EQ(gOptikFormID, d.sonra.toInt()) << ne;
    }
    EXPECT_TRUE(
        lysSorusu.startsWith(u"Bu LYS sınavının optik formu \"KEV 120 YGS CEVAP KAĞIDI\" bir YGS formudur"_s))
        << lysSorusu.toStdString();
    // A standard layout the exam no longer holds is not offered.
    {
        std::unique_ptr<Db> db = OpenSinavMDB(lys);
        ASSERT_TRUE(db->exec(u"UPDATE OptikFormlar SET SinavTuru = 1 WHERE FormID = 2"_s));
    }
    ayarla(lys, u"1"_s);
    int soruSayisi = 0;
    const OptikFormOnayi onceki = setOptikFormOnayi([&](const QString &) { return ++soruSayisi > 0; });
    ASSERT_TRUE(SinavAktifEt(lys));
    setOptikFormOnayi(onceki);
    EXPECT_EQ(soruSayisi, 0);
    EXPECT_EQ(gOptikFormID, 1);
}
