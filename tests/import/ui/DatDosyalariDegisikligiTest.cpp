#include "SihirbazFixture.h"

#include "MsgBoxScript.h"
#include "core/KorvenModule.h"
#include "core/ui/SinavDegisimi.h"

#include <gtest/gtest.h>

// The import window's reader list as the user edits it, and a change of exam over edits not saved.

TEST_F(SihirbazTest, FileRowsArePickedAndAppendedByTheUser)
{
    const QString a = dosya(u"a.dat"_s, {u"1"_s});
    const QString b = dosya(u"b.txt"_s, {u"1"_s});
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    SpreadGrid *dat = grid(u"sprDatlar"_s);
    MsgBoxScript kutular;

    // A cancelled dialog leaves the row; a listed file and a missing one are refused.
    FileDialogs::setNextOpenFile({});
    emit dat->ButtonClicked(2, 3, 0);
    EXPECT_EQ(dat->GetText(2, 2), u""_s);
    FileDialogs::setNextOpenFile(a);
    kutular.expect(u"Bu Optik Dosyası zaten seçilmiş. Lütfen başka bir Optik Dosyası seçiniz!"_s);
    emit dat->ButtonClicked(2, 3, 0);
    FileDialogs::setNextOpenFile(path(u"yok.dat"_s));
    kutular.expect(u"Belirtilen klasörde böyle bir dosya bulunamadı."_s);
    emit dat->ButtonClicked(2, 3, 0);
    EXPECT_EQ(dat->GetText(2, 2), u""_s);
    FileDialogs::setNextOpenFile(b);
    emit dat->ButtonClicked(2, 3, 0);
    EXPECT_EQ(dat->GetText(2, 2), b);

    // Enter on the last row appends an entry row; elsewhere it does not.
    dat->SetActiveCell(2, 2);
    bool handled = false;
    emit dat->KeyDown(Qt::Key_Return, Qt::NoModifier, &handled);
    EXPECT_EQ(dat->MaxRows(), 3);
    dat->SetActiveCell(1, 2);
    emit dat->KeyDown(Qt::Key_Return, Qt::NoModifier, &handled);
    EXPECT_EQ(dat->MaxRows(), 3);

    // "Kaydet" stores the list in one go and leaves one entry row.
    w.cmdDatDosyalariKaydet_Click();
    EXPECT_EQ(dat->MaxRows(), 3);
    EXPECT_EQ(say(u"OptikDosyalar"_s), 2);
    EXPECT_FALSE(w.KaydetAktifMi());
    EXPECT_EQ(kutular.count(), 2);
}

TEST_F(SihirbazTest, AnotherExamTakesTheWizardBackToStepOneWithItsLists)
{
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);

    m_db.reset();
    const int ikinci = addExam(2011, 2, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    EXPECT_EQ(w.adim(), 1);
    SpreadGrid *dat = grid(u"sprDatlar"_s);
    EXPECT_EQ(dat->MaxRows(), 1); // the new exam has no files: the entry row alone
    EXPECT_EQ(dat->GetComboCount(1, 12), 4);
    EXPECT_FALSE(m_pencere->findChild<SpreadGrid *>(u"vaSpread1"_s)->isVisible());
}

// The exam active already, picked again in "Aktif Sınav", is no change: the files picked and
// ticked since the last save stay, and nothing is asked.
TEST_F(SihirbazTest, TheActiveExamPickedAgainKeepsEveryPathAndTickNotSaved)
{
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1));
    const QString b = dosya(u"b.dat"_s, satirlar(2, 3));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    SpreadGrid *dat = grid(u"sprDatlar"_s);
    FileDialogs::setNextOpenFile(b);
    emit dat->ButtonClicked(2, 3, 0);
    dat->SetChecked(1, 13, true);
    MsgBoxScript kutular;

    EXPECT_TRUE(SinavDegisimi::etkinSinaviDegistir(gSinavID));
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_EQ(w.adim(), 1);
    ASSERT_EQ(dat->MaxRows(), 2);
    EXPECT_EQ(dat->GetText(2, 2), b);
    EXPECT_TRUE(dat->IsChecked(1, 13));
    EXPECT_EQ(say(u"OptikDosyalar"_s), 1);
}

// Another exam picked while the lists hold files or ticks not saved asks first, while their own
// exam is still the active one: Yes saves them there and changes, No drops them and changes,
// Cancel keeps the exam and the lists. Lists as the file holds them change without a word.
TEST_F(SihirbazTest, AnotherExamAsksAboutTheFilesAndTicksNotSavedBeforeDroppingThem)
{
    struct Durum
    {
        const char *ad;
        bool yeniDosya, tik; // the edits: a file picked into the entry row, a tick on the first
        int cevap;           // 0: nothing to ask
        bool degisir;
        int kayitliDosya; // files in the first exam's list afterwards
    };
    const Durum durumlar[] = {
        {"a file, Yes", true, false, vb::Yes, true, 2},
        {"a file, No", true, false, vb::No, true, 1},
        {"a file, Cancel", true, false, vb::Cancel, false, 1},
        {"a tick alone, Cancel", false, true, vb::Cancel, false, 1},
        {"no edits", false, false, 0, true, 1},
    };
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1));
    const QString b = dosya(u"b.dat"_s, satirlar(2, 3));
    const int ilk = gSinavID;
    const int ikinci = addExam(2011, 2, 2);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(ilk));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM OptikDosyalar"_s));
        ac({{0, a, {}, 0, false}});
        SpreadGrid *dat = grid(u"sprDatlar"_s);
        if (d.yeniDosya) {
            FileDialogs::setNextOpenFile(b);
            emit dat->ButtonClicked(2, 3, 0);
        }
        if (d.tik) {
            // The user's own tick, as the grid's check cell takes it.
            ASSERT_TRUE(dat->sheet()->setData(dat->sheet()->index(0, 12), Qt::Checked, Qt::CheckStateRole));
        }
        MsgBoxScript kutular;
        if (d.cevap != 0)
            kutular.expect(SinavDegisimi::kayitSorusu(u"Optik Dosya Çevrimi"_s), d.cevap);

        EXPECT_EQ(SinavDegisimi::etkinSinaviDegistir(ikinci), d.degisir);
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(kutular.count(), d.cevap != 0 ? 1 : 0);
        EXPECT_EQ(gSinavID, d.degisir ? ikinci : ilk);
        EXPECT_EQ(say(u"OptikDosyalar"_s), d.kayitliDosya);
        if (d.degisir) {
            EXPECT_EQ(dat->MaxRows(), 1); // the new exam's list: the entry row alone
        } else {
            EXPECT_EQ(dat->GetText(2, 2), d.yeniDosya ? b : QString());
            EXPECT_EQ(dat->IsChecked(1, 13), d.tik);
        }
        m_pencere.reset();
    }
}
