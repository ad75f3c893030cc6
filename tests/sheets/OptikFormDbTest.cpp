// The layout editor's store, the layouts window's save and link, the standard layouts and the
// two copies, on real exam databases.

#include "SheetsFixture.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "definition/SinavAyarlari.h"
#include "sheets/OptikFormIslemleri.h"
#include "sheets/OptikFormKopyalama.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace OptikFormIslemleri;

namespace {

// Builds a field as the editor would add it, with a name and its first and last column, both
// inclusive. The number, subject and order are not set here.
OptikFormAlanPtr alan(const QString &ad, int bas, int bit)
{
    auto a = std::make_shared<clsOptikFormAlan>();
    a->Ad = ad;
    a->Baslangic = bas;
    a->Bitis = bit;
    return a;
}

// What a stored field should look like: its name, its first and last column and its place in the
// layout's order.
struct Beklenen
{
    QString ad;
    int bas;
    int bit;
    int sira;
};

// Must return void for the ASSERT on the size to compile. That check comes first so that the loop
// cannot run past the shorter list, and it ends this helper, not the calling test.
void alanlarEsit(const QList<AlanKaydi> &gercek, const QList<Beklenen> &beklenen)
{
    ASSERT_EQ(gercek.size(), beklenen.size());
    for (int i = 0; i < gercek.size(); ++i) {
        EXPECT_EQ(gercek[i].ad, beklenen[i].ad) << i;
        EXPECT_EQ(gercek[i].bas, beklenen[i].bas) << gercek[i].ad.toStdString();
        EXPECT_EQ(gercek[i].bit, beklenen[i].bit) << gercek[i].ad.toStdString();
        EXPECT_EQ(gercek[i].sira, beklenen[i].sira) << gercek[i].ad.toStdString();
    }
}

using OptikFormDb = SheetsTest;

// The form gets its standard fields by hand, and the save adds one field per subject. Each is as
// wide as the subject's 40 questions and starts right after the highest end column so far: SINIF
// ends at 12, so Türkçe takes 13 to 52 and the next one starts at 53.
TEST_F(OptikFormDb, EditorAppendsLessonFieldsAfterTheHighestEndColumn)
{
    // Without this the save would add fields for the sub-subjects too, as the next test shows.
    yalnizAnaDersler();
    const QList<Beklenen> beklenen = {{u"TC KİMLİK NO"_s, 1, 11, 1},      {u"SINIF"_s, 12, 12, 2},
                                      {u"Türkçe"_s, 13, 52, 3},           {u"Sosyal Bilgiler"_s, 53, 92, 4},
                                      {u"Temel Matematik"_s, 93, 132, 5}, {u"Fen Bilimleri"_s, 133, 172, 6}};
    // Whichever field was added first.
    for (bool sinifOnce : {false, true}) {
        // With SINIF added first, the field added last ends at 11. Going by the last field instead
        // of the highest end would then start Türkçe at 12, on top of SINIF.
        SCOPED_TRACE(sinifOnce);
        clsOptikForm f;
        if (sinifOnce)
            f.AlanEkle(alan(u"SINIF"_s, 12, 12));
        f.AlanEkle(alan(u"TC KİMLİK NO"_s, 1, 11));
        if (!sinifOnce)
            f.AlanEkle(alan(u"SINIF"_s, 12, 12));
        auto db = sinav();
        // The blanks around the name must be cut off, and the apostrophe must survive the trip
        // through the SQL statement.
        ASSERT_EQ(OptikFormKaydet(*db, f, u"  Ali'nin Formu  "_s, SINAV_TURU_YGS), KayitSonucu::Tamam);
        // Numbers 1 to 3 belong to the layouts the exam already has.
        ASSERT_GT(f.ID, 3);
        EXPECT_EQ(db->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {f.ID}).toString(),
                  u"Ali'nin Formu"_s);
        QList<Beklenen> sirali = beklenen;
        if (sinifOnce) // the standard fields keep the order they were added in
            sirali[0] = {u"SINIF"_s, 12, 12, 1}, sirali[1] = {u"TC KİMLİK NO"_s, 1, 11, 2};
        alanlarEsit(alanlar(f.ID), sirali);
        // The field is tied to its subject by number as well as by name: 3 is Temel Matematik.
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE FormID = ? AND DersID = 3"_s, {f.ID}),
                  1);

        // Storing again adds nothing, even with other columns for a subject.
        f.AlanByAd(u"Türkçe"_s)->Bitis = 60;
        const int id = f.ID;
        ASSERT_EQ(OptikFormKaydet(*db, f, u"Ali'nin Formu"_s, SINAV_TURU_YGS), KayitSonucu::Tamam);
        // A form that has a number is updated in place and gets no second row.
        EXPECT_EQ(f.ID, id);
        EXPECT_EQ(alanlar(id).size(), 6);
        EXPECT_EQ(alanlar(id)[2].bit, 60);
    }
}

// The exam keeps its sub-subjects here: one field added by hand, four main subjects and eight
// sub-subjects make 13 names, with the main subjects first.
TEST_F(OptikFormDb, EditorGivesSubSubjectsFieldsAfterTheMainSubjects)
{
    clsOptikForm f;
    f.AlanEkle(alan(u"ÖĞRENCİ NO"_s, 1, 5));
    auto db = sinav();
    ASSERT_EQ(OptikFormKaydet(*db, f, u"Alt Dersler"_s, SINAV_TURU_YGS), KayitSonucu::Tamam);
    QStringList adlar;
    for (const AlanKaydi &a : alanlar(f.ID))
        adlar.append(a.ad);
    EXPECT_EQ(adlar, (QStringList{u"ÖĞRENCİ NO"_s, u"Türkçe"_s, u"Sosyal Bilgiler"_s, u"Temel Matematik"_s,
                                  u"Fen Bilimleri"_s, u"Tarih"_s, u"Coğrafya"_s, u"Felsefe"_s, u"Matematik"_s,
                                  u"Geometri"_s, u"Fizik"_s, u"Kimya"_s, u"Biyoloji"_s}));
}

TEST_F(OptikFormDb, EditorDeletesTheRemovedFieldsAndRefusesWithoutNameOrFields)
{
    yalnizAnaDersler();
    auto db = sinav();
    // Counted before the refused saves; both tables must be the same size after them.
    const int formlar = sayi(u"SELECT COUNT(*) FROM OptikFormlar"_s);
    const int alanSayisi = sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar"_s);
    clsOptikForm yeni;
    EXPECT_EQ(OptikFormKaydet(*db, yeni, u"Boş"_s, SINAV_TURU_YGS), KayitSonucu::AlanYok);
    yeni.AlanEkle(alan(u"Türkçe"_s, 1, 40)); // a lesson field alone is no field of the sheet
    EXPECT_EQ(OptikFormKaydet(*db, yeni, u"Boş"_s, SINAV_TURU_YGS), KayitSonucu::AlanYok);
    yeni.AlanEkle(alan(u"SINIF"_s, 41, 41));
    // The fields are in order now, so the blank name is what stops this one.
    EXPECT_EQ(OptikFormKaydet(*db, yeni, u"   "_s, SINAV_TURU_YGS), KayitSonucu::AdBos);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormlar"_s), formlar);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar"_s), alanSayisi);
    EXPECT_EQ(Mesaj(KayitSonucu::AdBos), u"Lütfen yaratılacak olan formun adını girizin!"_s);
    EXPECT_EQ(Mesaj(KayitSonucu::AlanYok), u"Lütfen yaratılacak olan formun alanlarını tanımlayınız!"_s);

    // The stored layout 1 read back, one field removed, stored: its row goes.
    std::optional<clsOptikForm> f = OptikFormOku(*db, 1);
    // The result is optional: a layout number that does not exist gives an empty one, as the last
    // line of this test checks with 999.
    ASSERT_TRUE(f);
    ASSERT_EQ(f->AlanAdet(), 14);
    EXPECT_EQ(f->Ad, u"KEV 120 YGS CEVAP KAĞIDI"_s);
    // Read before the field is removed, since it can no longer be looked up by name afterwards.
    const int subeID = f->AlanByAd(u"ŞUBE"_s)->ID;
    f->AlanSil(f->AlanByAd(u"ŞUBE"_s));
    ASSERT_EQ(OptikFormKaydet(*db, *f, f->Ad, SINAV_TURU_YGS), KayitSonucu::Tamam);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanID = ?"_s, {subeID}), 0);
    // 14 fields less one. The layout already has its subject fields, so the save does not append a
    // second set.
    EXPECT_EQ(alanlar(1).size(), 13);
    EXPECT_FALSE(OptikFormOku(*db, 999));
}

// The window's save takes three things: the changed columns by AlanID, the name of an open-ended
// form, and the layout to link it to. The link is stored by the form's number, which is looked up
// from the name.
TEST_F(OptikFormDb, WindowSaveSkipsGoneFieldsAndLinksTheExamsLayout)
{
    auto db = sinav();
    // Number 5 is left free between 4 and 6, so that a lookup of a missing form can be checked
    // below.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (4, 'Ali''nin AU'), (6, 'Diğer')"_s));
    const int alanSayisi = sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar"_s);
    // The exam's layout is 1 whichever layout the grid shows.
    ASSERT_TRUE(AlanlariKaydet(*db, {{11, 61, 100}, {9999, 5, 6}}, u"Ali'nin AU"_s, 1));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar"_s), alanSayisi) << "no row made for a gone field";
    // Field 11 is the first entry of the list, so it must be stored although the entry after it
    // names a field that does not exist.
    EXPECT_EQ(sayi(u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = 11"_s), 61);
    EXPECT_EQ(sayi(u"SELECT AlanBitis FROM OptikFormAlanlar WHERE AlanID = 11"_s), 100);
    EXPECT_EQ(SeciliAUID(*db, 1), 4);
    // The blank entry (or an unknown name) keeps the stored link.
    ASSERT_TRUE(AlanlariKaydet(*db, {}, u" "_s, 1));
    EXPECT_EQ(SeciliAUID(*db, 1), 4);
    EXPECT_EQ(AUFormID(*db, u"Ali'nin AU"_s), 4);
    EXPECT_EQ(AUFormAdi(*db, 6), u"Diğer"_s);
    EXPECT_FALSE(AUFormAdi(*db, 5));
    // A layout that does not exist has no link, and the result is empty rather than 0.
    EXPECT_FALSE(SeciliAUID(*db, 999));

    // Deletes the layout's own row and leaves its field rows in place, so a count over
    // OptikFormAlanlar still includes them.
    ASSERT_TRUE(OptikFormSil(*db, 3));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormlar WHERE FormID = 3"_s), 0);
    EXPECT_GT(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE FormID = 3"_s), 0) << "its fields stay";
    EXPECT_TRUE(StandartForm(1));
    EXPECT_TRUE(StandartForm(2));
    EXPECT_FALSE(StandartForm(3));
}

// ---- Standard layouts -------------------------------------------------------------------------

struct StandartDurum
{
    // The exam type, which decides which of the two standard layouts is restored.
    int turu;
    int standart;      // layout 1 or 2
    int digerStandart; // the other one, untouched
    int ilkAlan;       // AlanID of its first field
    int alanAdet;      // fields under it
    int ucuncuTablo;   // Schema's table of the third layout
};

// Joins the exam database of SheetsTest with a parameter, so that the one test below runs for both
// exam types.
class StandartFormlar : public SheetsTest, public ::testing::WithParamInterface<StandartDurum>
{
};

// Spoils the layouts in several ways, restores them, and compares them with the tables in Schema.
// The restore must mend the exam type's own standard layout and rewrite its third one, yet leave
// alone the user's extra field and the other type's layout.
TEST_P(StandartFormlar, OriginalSettingsRestoreTheTablesAndRewriteTheThirdLayout)
{
    const StandartDurum d = GetParam();
    auto db = sinav();
    // A user's changes: columns, a field moved to another layout, the third layout's fields, a
    // field of his own on the standard layout, and the other standard layout.
    ASSERT_TRUE(db->exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = 1, AlanBitis = 2 WHERE AlanID = ?"_s,
                         {d.ilkAlan + 10}));
    // Moved to layout 99, the field can no longer be found through its layout; the restore has to
    // go by its AlanID.
    ASSERT_TRUE(db->exec(u"UPDATE OptikFormAlanlar SET FormID = 99 WHERE AlanID = ?"_s, {d.ilkAlan + 1}));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, AlanSira, DersID)"
                 u" VALUES (?, 'DERS', 300, 301, 30, 0)"_s,
                 {d.standart}));
    // Must directly follow the insert, as another insert on this connection would change the
    // value.
    const int kendi = int(db->lastInsertId());
    // The standard fields use up the numbers 1 to 35: 14 for YGS from 1, and 21 for LYS from 15.
    ASSERT_GT(kendi, 35);
    // 999 is a mark: any field of the other layout that was restored by mistake would lose it.
    ASSERT_TRUE(
        db->exec(u"UPDATE OptikFormAlanlar SET AlanBitis = 999 WHERE FormID = ?"_s, {d.digerStandart}));
    // The third layout has no fixed number, so it is found by its name and exam type.
    const int ucuncu = sayi(u"SELECT FormID FROM OptikFormlar WHERE FormAd = ? AND SinavTuru = ?"_s,
                            {Schema::denseLayoutName(d.turu), d.turu});
    ASSERT_GT(ucuncu, 2);
    ASSERT_TRUE(db->exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = 5 WHERE FormID = ?"_s, {ucuncu}));

    // The template reset keeps an existing third layout as it is.
    ASSERT_TRUE(KorvenModule::VarsayilanOptikFormlar(*db, d.turu));
    EXPECT_EQ(alanlar(ucuncu).first().bas, 5);

    // Run twice, because a restore that added fields without removing the old ones would look
    // right after one run if it were checked by name alone.
    for (int kez = 0; kez < 2; ++kez)
        ASSERT_TRUE(KorvenModule::VarsayilanOptikFormlar(*db, d.turu, KorvenModule::UcuncuOptikForm::Yenile));

    const QList<Schema::LayoutField> standart = Schema::standardLayoutFields(d.standart);
    QList<AlanKaydi> simdi = alanlar(d.standart);
    // The standard fields plus the one the user added.
    ASSERT_EQ(simdi.size(), d.alanAdet + 1);
    for (int i = 0; i < d.alanAdet; ++i) {
        EXPECT_EQ(simdi[i].alanID, standart[i].AlanID);
        EXPECT_EQ(simdi[i].ad, standart[i].AlanAd);
        EXPECT_EQ(simdi[i].bas, standart[i].AlanBaslama);
        EXPECT_EQ(simdi[i].bit, standart[i].AlanBitis);
        EXPECT_EQ(simdi[i].dersID, standart[i].DersID);
    }
    EXPECT_EQ(simdi.last().alanID, kendi) << "a field of the user's own stays";
    EXPECT_EQ(simdi.last().bas, 300);
    for (const AlanKaydi &a : alanlar(d.digerStandart))
        EXPECT_EQ(a.bit, 999) << "the other type's layout is not touched";

    const QList<Schema::LayoutField> tablo = Schema::standardLayoutFields(d.ucuncuTablo);
    const QList<AlanKaydi> yeni = alanlar(ucuncu);
    // 14 for YGS and 21 for LYS. Doubled fields would give 28 or 42.
    ASSERT_EQ(yeni.size(), d.alanAdet) << "exactly one set of fields after two runs";
    for (int i = 0; i < yeni.size(); ++i) {
        // Unlike for the standard layout, the AlanID is not compared: the third layout's rows are
        // rewritten and need not keep fixed numbers.
        EXPECT_EQ(yeni[i].ad, tablo[i].AlanAd);
        EXPECT_EQ(yeni[i].bas, tablo[i].AlanBaslama);
        EXPECT_EQ(yeni[i].bit, tablo[i].AlanBitis);
        EXPECT_EQ(yeni[i].dersID, tablo[i].DersID);
    }
}

// YGS restores layout 1, whose 14 fields start at AlanID 1; LYS restores layout 2, whose 21 fields
// start at 15. Each uses the other's layout as the one that must stay untouched.
INSTANTIATE_TEST_SUITE_P(Turler, StandartFormlar,
                         ::testing::Values(StandartDurum{SINAV_TURU_YGS, 1, 2, 1, 14, 3},
                                           StandartDurum{SINAV_TURU_LYS, 2, 1, 15, 21, 4}));

// Writes the expected columns out as numbers, where the test above compares with Schema's own
// table and would not notice a change made there.
TEST_F(OptikFormDb, YgsStandardColumnsAreTheTemplates)
{
    // One table for the template and "Orjinal Ayarlar": the subject regions a new exam starts with.
    auto db = sinav();
    ASSERT_TRUE(
        KorvenModule::VarsayilanOptikFormlar(*db, SINAV_TURU_YGS, KorvenModule::UcuncuOptikForm::Yenile));
    const QList<AlanKaydi> l = alanlar(1);
    ASSERT_EQ(l.size(), 14);
    const QList<Beklenen> dersler = {{u"Türkçe"_s, 51, 90, 11},
                                     {u"Temel Matematik"_s, 111, 150, 12},
                                     {u"Sosyal Bilgiler"_s, 171, 210, 13},
                                     {u"Fen Bilimleri"_s, 231, 270, 14}};
    // The first ten fields are not subjects, so mid(10) leaves the four subject blocks, each 40
    // columns wide. They follow the order on the sheet, where Temel Matematik stands before Sosyal
    // Bilgiler.
    alanlarEsit(l.mid(10), dersler);
    const int ucuncu = sayi(u"SELECT FormID FROM OptikFormlar WHERE FormAd = ? AND SinavTuru = 1"_s,
                            {Schema::denseLayoutName(SINAV_TURU_YGS)});
    // The third layout packs the blocks closer: 16 columns lie between two of them, for example 91
    // to 106, where layout 1 leaves 20.
    alanlarEsit(alanlar(ucuncu).mid(10), {{u"Türkçe"_s, 51, 90, 11},
                                          {u"Temel Matematik"_s, 107, 146, 12},
                                          {u"Sosyal Bilgiler"_s, 163, 202, 13},
                                          {u"Fen Bilimleri"_s, 219, 258, 14}});
}

// ---- Copies ------------------------------------------------------------------------------------

TEST_F(OptikFormDb, ExamListHoldsTheYearAndTypeOldestFirst)
{
    // Added after the active exam and yet expected first, so the list goes by date and not by the
    // order of creation. The two exams added next differ in type or in year and must not appear.
    const int eski = sinavEkle(7, SINAV_TURU_YGS, QDate(2011, 9, 20), u"Eylül"_s);
    sinavEkle(8, SINAV_TURU_LYS, QDate(2011, 9, 1), u"LYS"_s);
    addExam(2012, 9, SINAV_TURU_YGS, QDate(2012, 10, 1), u"Sonraki yıl"_s);
    const QList<OptikFormKopyalama::KaynakSinav> l =
        OptikFormKopyalama::KaynakSinavlar(*gAnaVeritabani, 2011, SINAV_TURU_YGS);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].sinavID, eski);
    // The text is made of the date, the exam number 7 that was passed in, and the name.
    EXPECT_EQ(l[0].metin, u"20.09.2011 7 - Eylül"_s);
    EXPECT_EQ(l[1].sinavID, m_sinavID) << "the active exam is listed";
}

TEST_F(OptikFormDb, LayoutCopyMakesNewKeysAndReadsTheSourceFirst)
{
    const int kaynakID = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1));
    // Changes the source alone, so that a copy made from the target's own layout 1 would end at 90
    // and be noticed.
    ASSERT_TRUE(sinav(kaynakID)->exec(u"UPDATE OptikFormAlanlar SET AlanBitis = 95 WHERE AlanID = 11"_s));
    auto hedef = sinav();
    const int formlar = sayi(u"SELECT COUNT(*) FROM OptikFormlar"_s);
    // Kept to show that copying a layout does not also make it the exam's chosen one.
    const QString ayar = KorvenModule::GenelDegerOku(GD_OPTIK_FORM, hedef.get());
    {
        // The inner block closes the source again at its end; its file is deleted further down,
        // and on Windows an open file cannot be deleted.
        auto kaynak = KorvenModule::SinavMDBOku(kaynakID, 2011);
        ASSERT_TRUE(kaynak);
        int yeni = 0;
        // A blank name means that the copy takes the name of its source.
        ASSERT_EQ(OptikFormKopyalama::OptikFormKopyala(*hedef, *kaynak, 1, u"  "_s, &yeni),
                  OptikFormKopyalama::Sonuc::Tamam);
        EXPECT_EQ(sayi(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {yeni}), 0);
        EXPECT_EQ(hedef->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {yeni}).toString(),
                  u"KEV 120 YGS CEVAP KAĞIDI"_s);
        const QList<AlanKaydi> l = alanlar(yeni);
        ASSERT_EQ(l.size(), 14);
        for (const AlanKaydi &a : l)
            EXPECT_GT(a.alanID, 35) << "new field ids";
        EXPECT_EQ(l[10].bit, 95) << "the source's columns";

        // A number that is not in the source and no number at all are told apart: 999 gives
        // FormYok and 0 gives SecimYok.
        EXPECT_EQ(OptikFormKopyalama::OptikFormKopyala(*hedef, *kaynak, 999, QString()),
                  OptikFormKopyalama::Sonuc::FormYok);
        EXPECT_EQ(OptikFormKopyalama::OptikFormKopyala(*hedef, *kaynak, 0, QString()),
                  OptikFormKopyalama::Sonuc::SecimYok);
    }
    // One more layout in all: the two refused calls left nothing behind.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormlar"_s), formlar + 1);
    EXPECT_EQ(KorvenModule::GenelDegerOku(GD_OPTIK_FORM, hedef.get()), ayar) << "setting 3 unchanged";

    // The active exam is its own source.
    auto kendi = KorvenModule::SinavMDBOku(m_sinavID, 2011);
    ASSERT_TRUE(kendi);
    int ikinci = 0;
    ASSERT_EQ(OptikFormKopyalama::OptikFormKopyala(*hedef, *kendi, 3, u"Kopya'sı"_s, &ikinci),
              OptikFormKopyalama::Sonuc::Tamam);
    EXPECT_EQ(alanlar(ikinci).size(), alanlar(3).size());
    EXPECT_EQ(hedef->scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {ikinci}).toString(),
              u"Kopya'sı"_s);

    // A source whose file is gone is not opened, and not made.
    const QString dosya = KorvenModule::SinavMDBYolu(kaynakID, 2011);
    ASSERT_TRUE(QFile::remove(dosya));
    // Opening a missing SQLite file can create an empty one, so it is checked both that the open
    // fails and that no file has appeared.
    EXPECT_FALSE(KorvenModule::SinavMDBOku(kaynakID, 2011));
    EXPECT_FALSE(QFile::exists(dosya));
}

// Copies open-ended forms from one exam to another. Each entry pairs the number of a source form
// with the name its copy shall have.
TEST_F(OptikFormDb, OpenEndedCopyTakesConsecutiveKeysAndRefusesTakenNames)
{
    const int kaynakID = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1));
    {
        // The block closes this connection once the source is filled; the copy then reads through
        // one of its own.
        auto k = sinav(kaynakID);
        ASSERT_TRUE(KorvenModule::TabloOlustur(*k, u"FormlarAU"_s));
        ASSERT_TRUE(KorvenModule::TabloOlustur(*k, u"AcikUcluSorular"_s));
        ASSERT_TRUE(
            k->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (5, 'Form A'), (9, 'Ali''nin')"_s));
        // Two rows for form 5 and one for form 9, so that the rows of the copies can be told apart
        // by their number.
        ASSERT_TRUE(
            k->exec(u"INSERT INTO AcikUcluSorular (DersID, TestID, FormID, DersAd, AlanBaslama, AlanBitis) "
                    u"VALUES (1, 1, 5, 'Türkçe', 10, 20), (3, 1, 5, 'Temel Matematik', 21, 40), "
                    u"(2, 1, 9, 'Sosyal Bilgiler', 1, 8)"_s));
    }
    auto hedef = sinav();
    auto kaynak = KorvenModule::SinavMDBOku(kaynakID, 2011);
    ASSERT_TRUE(kaynak);
    const QList<OptikFormIslemleri::AUForm> kaynakFormlar = AUFormlari(*kaynak);
    ASSERT_EQ(kaynakFormlar.size(), 2);

    OptikFormKopyalama::AUKopyaSonucu s =
        OptikFormKopyalama::AUFormlariKopyala(*hedef, *kaynak, {{5, u"Form A"_s}, {9, u"Ali'nin"_s}});
    ASSERT_EQ(s.sonuc, OptikFormKopyalama::Sonuc::Tamam);
    // The copies do not keep 5 and 9 but take the next free numbers of the target, which has no
    // such forms yet.
    EXPECT_EQ(s.yeniFormIDler, (QList<int>{1, 2}));
    EXPECT_TRUE(s.varOlanlar.isEmpty());
    // The rows moved with their form: both rows of source form 5 now stand under 1, with their
    // columns unchanged.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluSorular WHERE FormID = 1"_s), 2);
    EXPECT_EQ(sayi(u"SELECT AlanBitis FROM AcikUcluSorular WHERE FormID = 1 AND DersID = 3"_s), 40);
    EXPECT_EQ(sayi(u"SELECT AlanBaslama FROM AcikUcluSorular WHERE FormID = 2"_s), 1);

    // "Form A" exists now: refused; the next ticked row takes the next key; a gone form is passed.
    s = OptikFormKopyalama::AUFormlariKopyala(*hedef, *kaynak,
                                              {{5, u"Form A"_s}, {77, u"Yok"_s}, {5, u"Form B"_s}});
    // A refused name is no failure of the call as a whole: it is reported in varOlanlar and the
    // other entries are still copied.
    ASSERT_EQ(s.sonuc, OptikFormKopyalama::Sonuc::Tamam);
    EXPECT_EQ(s.varOlanlar, QStringList{u"Form A"_s});
    // Neither the refused entry nor form 77, which the source lacks, uses up a number, so Form B
    // gets 3. It also shows that one source form can be copied again under another name.
    EXPECT_EQ(s.yeniFormIDler, QList<int>{3});
    EXPECT_EQ(OptikFormKopyalama::VarOlanFormMesaji(u"Form A"_s),
              u"Form A isimli açık uçlu optik form zaten var."_s);
    EXPECT_EQ(OptikFormKopyalama::AUFormlariKopyala(*hedef, *kaynak, {}).sonuc,
              OptikFormKopyalama::Sonuc::SecimYok);

    // A name too long for the table rolls the whole copy back.
    s = OptikFormKopyalama::AUFormlariKopyala(*hedef, *kaynak, {{9, u"Yeni"_s}, {5, QString(51, u'x')}});
    EXPECT_EQ(s.sonuc, OptikFormKopyalama::Sonuc::Hata);
    // Yeni comes first in the list and its name would fit, but it must be gone as well: the table
    // still holds the three copies made before.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM FormlarAU"_s), 3);
}

} // namespace
