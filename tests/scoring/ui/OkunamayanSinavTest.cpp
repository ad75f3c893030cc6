// The student window and the score screen on an exam file they cannot read: another program holds
// it, or pages in its middle are damaged. Each press or opening names the cause once, with what to
// do, and no window shows an empty list as if the exam had no students.

#include "PuanPencereFixture.h"
#include "PuanlanmisSinav.h"
#include "VeritabaniArizasi.h"

#include "core/ui/Forms.h"

namespace {

class OkunamayanSinavTest : public PencereTest
{
protected:
    void SetUp() override
    {
        PencereTest::SetUp();
        for (int n = 1; n <= 3; ++n)
            cevap(kayitliOgrenci(u"Öğrenci %1"_s.arg(n), n, n % 2 ? u"10"_s : u"11"_s), 1, u"ABCD"_s);
        puanlanmisIsaretle(*m_db);
        Forms::add<frmOgrenciGirisi>();
        Forms::add<frmPuanHesaplama>();
    }
    void TearDown() override
    {
        Forms::closeAll();
        Forms::clearRegistrations();
        PencereTest::TearDown();
    }
    // The file as the officer meets it: pages of the students' and their answers' tables damaged.
    void boz()
    {
        m_db.reset();
        sayfalariBoz(sinavYolu(1), {u"Ogrenciler"_s, u"Cevaplar"_s});
    }
    // Opens each window as the main window's command does: one box, ending with `neden`, and no
    // window left open.
    void acilmaz(const QString &neden)
    {
        for (const QString &ad : {u"frmOgrenciGirisi"_s, u"frmPuanHesaplama"_s}) {
            SCOPED_TRACE(ad.toStdString());
            MsgBoxScript kutular;
            kutular.expect(QString());
            QWidget *w = nullptr;
            basimda([&] { w = Forms::show(ad, nullptr); });
            ASSERT_EQ(kutular.count(), 1) << kutular.texts().join(u"\n---\n"_s).toStdString();
            EXPECT_TRUE(kutular.texts().first().trimmed().endsWith(neden))
                << kutular.texts().first().toStdString();
            EXPECT_EQ(kutular.shown().first().icon(), vb::Critical);
            EXPECT_FALSE(w);
            EXPECT_FALSE(Forms::find(ad));
        }
    }
    // "Hesapla" in a score screen that listed the students before the file could no longer be
    // read: one box, ending with `neden`, and the list as it was.
    void hesaplamaz(frmPuanHesaplama &w, const QString &neden)
    {
        MsgBoxScript kutular;
        kutular.allowAny();
        basimda([&] { w.cmdHesapla->click(); });
        ASSERT_EQ(kutular.count(), 1) << kutular.texts().join(u"\n---\n"_s).toStdString();
        EXPECT_TRUE(kutular.texts().first().trimmed().endsWith(neden))
            << kutular.texts().first().toStdString();
        EXPECT_FALSE(kutular.texts().first().contains(u"Veritabanı işlemi yapılamadı."_s));
        EXPECT_EQ(w.sprBilgiler->MaxRows(), 3);
        EXPECT_TRUE(w.cmdHesapla->isEnabled());
    }
};

TEST_F(OkunamayanSinavTest, ABusyFileIsNamedBusyOncePerOpeningAndPress)
{
    frmPuanHesaplama acik;
    acik.show();
    ASSERT_EQ(acik.sprBilgiler->MaxRows(), 3);
    const BaskaProgramKilidi kilit(sinavYolu(1));
    acilmaz(kMesgulDosya);
    hesaplamaz(acik, kMesgulDosya);
}

TEST_F(OkunamayanSinavTest, ADamagedFileIsNamedDamagedWithWhatToDoOncePerOpeningAndPress)
{
    frmPuanHesaplama acik;
    acik.show();
    ASSERT_EQ(acik.sprBilgiler->MaxRows(), 3);
    boz();
    acilmaz(kBozukDosya);
    hesaplamaz(acik, kBozukDosya);
}

// The student window's institution lists read from a damaged table: the window used to open
// without a word, its lists empty; it names the file damaged and does not open.
TEST_F(OkunamayanSinavTest, AStudentWindowWhoseInstitutionListsCannotBeReadSaysSoAndDoesNotOpen)
{
    m_db.reset();
    sayfalariBoz(sinavYolu(1), {u"Kurumlar"_s});
    MsgBoxScript kutular;
    kutular.expect(QString());
    QWidget *w = nullptr;
    basimda([&] { w = Forms::show<frmOgrenciGirisi>(nullptr); });
    ASSERT_EQ(kutular.count(), 1);
    EXPECT_EQ(kutular.texts().first(), kBozukDosya);
    EXPECT_FALSE(w);
}

} // namespace
