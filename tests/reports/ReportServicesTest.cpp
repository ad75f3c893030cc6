/*
 * Checks the services the program's reports share: margins stored in the common database, unit
 * conversion, PDF file names, fields added at run time and the preview toolbar. In the margin
 * tests AyarKaydet writes a row in millimetres, and RaporAyarYukle brings it back into four
 * variables and, converted to twips, into the report's page settings. The computer name, the
 * printer probe and the frame start hook are set through static calls and outlive the report under
 * test, so they are set before the call that needs them and put back afterwards.
 */
#include "ExamFixture.h"
#include "core/KorvenModule.h"
#include "MsgBoxScript.h"
#include "ReportDbFixture.h"
#include "SampleDesigner.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "reports/RaporParametreModule.h"
#include "reports/mdlReportModule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MarginsTest : public ReportDbTest
{
protected:
    // Sorting by report and then by computer gives each row a fixed index for the checks, whatever
    // order the rows were stored in.
    DbRows rows()
    {
        return m_db.query(u"SELECT RaporAd, BilgisayarAd, SolBosluk, UstBosluk, SagBosluk, AltBosluk "
                          "FROM RaporDegerler ORDER BY RaporAd, BilgisayarAd"_s);
    }
};

TEST_F(MarginsTest, NoRowGivesFiveMillimetresAndWritesNothing)
{
    Report r(u"arListe"_s);
    // The variables start at 0, so the 5 seen afterwards can only come from the load. The fallback
    // of 5 mm is 283 twips a side and is not stored: the table stays empty.
    int l = 0, t = 0, ri = 0, b = 0;
    mdlReportModule::RaporAyarYukle(r, l, t, ri, b);
    EXPECT_EQ((QList<int>{l, t, ri, b}), (QList<int>{5, 5, 5, 5}));
    EXPECT_EQ(r.pageSettings.leftMargin, 283);
    EXPECT_EQ(r.pageSettings.topMargin, 283);
    EXPECT_EQ(r.pageSettings.rightMargin, 283);
    EXPECT_EQ(r.pageSettings.bottomMargin, 283);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(MarginsTest, StoredRowIsAppliedAndEachComputerAndReportKeepsItsOwn)
{
    Report r(u"arListe"_s);
    // A row is keyed by report name and computer name. The second save finds the key of the first
    // and replaces its values, so the left margin ends as 12 and the four saves leave three rows.
    mdlReportModule::AyarKaydet(r, 10, 20, 7, 0);
    mdlReportModule::AyarKaydet(r, 12, 20, 7, 1); // the same row again
    ComputerName::setOverride(u"IKINCIPC"_s);
    mdlReportModule::AyarKaydet(r, 3, 3, 3, 3);
    Report other(u"ar'Diger"_s); // a quote in a name is only data
    mdlReportModule::AyarKaydet(other, 4, 4, 4, 4);
    const DbRows all = rows();
    ASSERT_EQ(all.size(), 3);
    // The quote sorts before the L of arListe, which puts the other report first; the two arListe
    // rows follow in the order of their computer names.
    EXPECT_EQ(all[0].value(0).toString(), u"ar'Diger"_s);
    EXPECT_EQ(all[1].value(1).toString(), u"IKINCIPC"_s);
    EXPECT_EQ(all[2].value(1).toString(), u"TESTPC"_s);
    EXPECT_EQ(all[2].value(u"SolBosluk").toInt(), 12);

    // Back under the first computer name, the load must find 12, 20, 7, 1 and not the 3, 3, 3, 3
    // saved last for this report under the other name.
    ComputerName::setOverride(u"TESTPC"_s);
    int l = 0, t = 0, ri = 0, b = 0;
    mdlReportModule::RaporAyarYukle(r, l, t, ri, b);
    EXPECT_EQ((QList<int>{l, t, ri, b}), (QList<int>{12, 20, 7, 1}));
    EXPECT_EQ(r.pageSettings.leftMargin, 680);
    EXPECT_EQ(r.pageSettings.topMargin, 1134);
    EXPECT_EQ(r.pageSettings.rightMargin, 396);
    EXPECT_EQ(r.pageSettings.bottomMargin, 56);
}

TEST_F(MarginsTest, RowWithLeftAndTopZeroTakesTheReportsMarginsAndStoresThem)
{
    Report r(u"arListe"_s);
    // Left and top both 0 mark the row as not yet filled in, so its right and bottom values of 9
    // are ignored as well. The report's own margins are set after the save and are what the load
    // has to pick up.
    mdlReportModule::AyarKaydet(r, 0, 0, 9, 9);
    r.pageSettings.leftMargin = 567;
    r.pageSettings.topMargin = 1134;
    r.pageSettings.rightMargin = 56;
    r.pageSettings.bottomMargin = 20;
    int l = 0, t = 0, ri = 0, b = 0;
    mdlReportModule::RaporAyarYukle(r, l, t, ri, b);
    // The report's twips come back as whole millimetres: 567 gives 10, 1134 gives 20, 56 gives 1,
    // and 20 twips, about a third of a millimetre, give 0. The same four values replace the stored
    // row.
    EXPECT_EQ((QList<int>{l, t, ri, b}), (QList<int>{10, 20, 1, 0}));
    EXPECT_EQ(r.pageSettings.leftMargin, 567); // unchanged
    const DbRows all = rows();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].value(u"SolBosluk").toInt(), 10);
    EXPECT_EQ(all[0].value(u"AltBosluk").toInt(), 0);

    // Only the pair of zeros triggers the takeover. Here top is 3, so the left margin of 0 is a
    // real setting and replaces the 567 twips from before; 3 mm become 170 twips.
    mdlReportModule::AyarKaydet(r, 0, 3, 2, 2); // left 0 with top 3 is applied as it is
    mdlReportModule::RaporAyarYukle(r, l, t, ri, b);
    EXPECT_EQ(r.pageSettings.leftMargin, 0);
    EXPECT_EQ(r.pageSettings.topMargin, 170);
}

TEST_F(MarginsTest, DatabaseFailureShowsTheErrorBoxAndEndsTheProgram)
{
    // Without its table the query of the load fails, which is a different case from a table that
    // merely holds no row for the report.
    ASSERT_TRUE(m_db.exec(u"DROP TABLE RaporDegerler"_s));
    MsgBoxScript boxes;
    boxes.expect(u"mdlReportModule.RaporAyarYukle"_s, vb::OK);
    // Counts the requests to end the program in place of ending it, so the test can go on to the
    // second failure. It must exist before the first failing call.
    ProgramEndCatcher ends;
    Report r(u"arListe"_s);
    int l = 0, t = 0, ri = 0, b = 0;
    mdlReportModule::RaporAyarYukle(r, l, t, ri, b);
    EXPECT_EQ(ends.count(), 1);

    // The store fails the same way, under its own routine name, whichever button is pressed.
    boxes.expect(u"frmRaporSayfaAyar.AyarKaydet"_s, vb::Cancel);
    mdlReportModule::AyarKaydet(r, 7, 7, 7, 7);
    // Both counters run on from the load above: one box and one program end for each of the two
    // failures.
    EXPECT_EQ(ends.count(), 2);
    EXPECT_EQ(boxes.count(), 2);
}

// The program's reports lay out under its frame, whose margins the common database holds.
class ReportServices : public CommonDbTest
{
};

TEST_F(ReportServices, MillimetresAndTwips)
{
    // The expected values fit 56.7 twips to the millimetre with the fraction dropped: 5 mm are
    // 283.5 and give 283, 1 mm gives 56.
    EXPECT_EQ(KorvenModule::MmToTwip(5), 283);
    EXPECT_EQ(KorvenModule::MmToTwip(10), 567);
    EXPECT_EQ(KorvenModule::MmToTwip(1), 56);
    EXPECT_EQ(KorvenModule::TwipToMm(567), 10);
    EXPECT_EQ(KorvenModule::TwipToMm(56), 1);
    EXPECT_EQ(KorvenModule::TwipToMm(20), 0);
    EXPECT_EQ(KorvenModule::TwipToMm(0), 0);
    // Dropping the fraction loses less than one twip, and the way back rounds to the nearest
    // millimetre, so a margin survives being stored and loaded without drifting.
    for (int mm = 1; mm <= 100; ++mm)
        EXPECT_EQ(KorvenModule::TwipToMm(KorvenModule::MmToTwip(mm)), mm);
}

TEST_F(ReportServices, PdfFileNameIsCleanedButNotItsFolder)
{
    // In the file name underscores go and lower-case Turkish letters become plain ones, while
    // capitals such as Ö and Ş stay. The folder, up to the last slash or backslash, must stay as
    // it is or the path would point elsewhere. A name without a folder is cleaned whole.
    const std::pair<QString, QString> cases[] = {
        {u"/tmp/Öğrenci_Listesi_ş.pdf"_s, u"/tmp/ÖgrenciListesis.pdf"_s},
        {u"/home/u/Sınav_Sonuçları/Liste_ı.pdf"_s, u"/home/u/Sınav_Sonuçları/Listei.pdf"_s},
        {u"İŞÇÖĞÜ_çöğüşı"_s, u"İŞÇÖĞÜcogusi"_s},
        {u"C:\\Sınav_1\\a_b.pdf"_s, u"C:\\Sınav_1\\ab.pdf"_s},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(mdlReportModule::PdfDosyaAdiDuzelt(in), out) << in.toStdString();
}

TEST_F(ReportServices, RunTimeFieldsTakeTheirStyleCodeLinesAndNormalisedName)
{
    Report r(u"arAlan"_s);
    struct Case
    {
        int code;
        const char16_t *family;
        double size;
        bool bold;
    };
    // Codes 1 to 10 are Arial and 11 to 14 Courier New, the even ones bold. Codes outside 1 to 14,
    // here 0, 15 and -1, fall back to plain Arial 10.
    const Case cases[] = {
        {1, u"Arial", 5, false},        {2, u"Arial", 5, true},         {3, u"Arial", 6, false},
        {4, u"Arial", 6, true},         {5, u"Arial", 7, false},        {6, u"Arial", 7, true},
        {7, u"Arial", 8, false},        {8, u"Arial", 8, true},         {9, u"Arial", 12, false},
        {10, u"Arial", 12, true},       {11, u"Courier New", 6, false}, {12, u"Courier New", 6, true},
        {13, u"Courier New", 7, false}, {14, u"Courier New", 7, true},  {0, u"Arial", 10, false},
        {15, u"Arial", 10, false},      {-1, u"Arial", 10, false}};
    int i = 0;
    for (const Case &c : cases) {
        // The counter gives each field its own name, fld0 to fld16, because a name already present
        // in the report is refused with a null pointer.
        Control *f = RaporParametreModule::RaporAlanEkle(*r.Detail, u"fld" + QString::number(i++), 100, 50,
                                                         900, 240, u"Metin"_s, false, false, c.code, 1, 1,
                                                         false, {}, false, false, false);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->font.family, QString::fromUtf16(c.family)) << c.code;
        EXPECT_DOUBLE_EQ(f->font.size, c.size) << c.code;
        EXPECT_EQ(f->font.bold, c.bold) << c.code;
        EXPECT_EQ(f->font.charset, 162);
        EXPECT_EQ(f->alignment, TextAlign::Right);
        EXPECT_FALSE(f->border.any());
    }
    Control *boxed = RaporParametreModule::RaporAlanEkle(*r.Detail, u"fldSınıf"_s, 1, 2, 3, 4, u"9-A"_s, true,
                                                         true, 8, 2, 1, true, u"etiket"_s, true, true, true);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->name(), u"FLDSINIF"_s);
    EXPECT_EQ(boxed->dataField, u"dfFLDSINIF"_s);
    EXPECT_EQ(boxed->tag, u"etiket"_s);
    EXPECT_EQ(boxed->alignment, TextAlign::Center);
    EXPECT_EQ((QList<int>{boxed->left, boxed->top, boxed->width, boxed->height}), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(boxed->border.left == LineStyle::Solid && boxed->border.top == LineStyle::Solid
                && boxed->border.right == LineStyle::Solid && boxed->border.bottom == LineStyle::Solid);
    EXPECT_EQ(r.control(u"fldSinif"_s), boxed); // found by the name as written, whatever the case
    // A field added at run time prints its text: nothing feeds its data field.
    r.run();
    ASSERT_NE(r.pages().pages[0].item(u"FLD0"_s), nullptr);
    EXPECT_EQ(r.pages().pages[0].item(u"FLD0"_s)->text, u"Metin"_s);
    // Its box is far too small: the text wraps within it, whole.
    EXPECT_EQ(QString(r.pages().pages[0].item(u"FLDSINIF"_s)->text).remove(u'\n'), u"9-A"_s);
    // lbl-Ad and lblAd normalise to the same name: the second is refused.
    EXPECT_NE(RaporParametreModule::RaporAlanEkle(*r.PageHeader, u"lbl-Ad"_s, 0, 0, 1, 1, {}, false, false, 1,
                                                  0, 1, false, {}, false, false, false),
              nullptr);
    // The first of the two fields sits in the page header and this one in the detail, so a name
    // must be unique in the whole report and not just in its section.
    EXPECT_EQ(RaporParametreModule::RaporAlanEkle(*r.Detail, u"lblAd"_s, 0, 0, 1, 1, {}, false, false, 1, 0,
                                                  1, false, {}, false, false, false),
              nullptr);
}

class ToolbarTest : public ::testing::Test
{
protected:
    // The probe is static and would otherwise carry a test's fixed answer over into the tests that
    // run after it.
    void TearDown() override { RaporParametreModule::setPrinterProbe({}); }
};

TEST_F(ToolbarTest, SetUpBuildsTheSystemsToolbarOnce)
{
    // A fixed answer keeps the test independent of the printers installed on the machine; without
    // one the setup would show a message box.
    RaporParametreModule::setPrinterProbe([] { return true; });
    Report r(u"arListe"_s);
    r.zoom = 150;
    RaporParametreModule::RaporAracCubuguHazirla(r);
    const ReportToolbar &tb = r.Toolbar;
    ASSERT_EQ(tb.count(), 26);
    // A tool's id equals its position. Nine of the 26 are hidden but keep their place, so ids such
    // as 21 for the stop tool hold throughout.
    for (int id = 0; id < 26; ++id) {
        const bool hidden = QList<int>{0, 1, 5, 7, 8, 9, 10, 19, 20}.contains(id);
        EXPECT_EQ(tb.tool(id).visible, !hidden) << id;
        EXPECT_EQ(tb.tool(id).id, id);
    }
    const std::tuple<int, QString, QString, QString> added[] = {
        {21, u"&Durdur"_s, u"İşlemi Durdur"_s, u"ICOCLOSE"_s},
        {22, u"&Word"_s, u"Word'e aktar"_s, u"ICOWORD"_s},
        {23, u"&Excel"_s, u"Excel'e aktar"_s, u"ICOEXCEL"_s},
        {24, u"&Pdf"_s, u"PDF'e Aktar"_s, QString()},
        {25, u"&Sayfa Ayarı"_s, u"Listenin boşluk ayarları"_s, u"ICOPAGESETTINGS"_s},
    };
    for (const auto &[id, caption, tip, icon] : added) {
        EXPECT_EQ(tb.tool(id).caption, caption);
        EXPECT_EQ(tb.tool(id).tooltip, tip);
        EXPECT_EQ(tb.tool(id).icon, icon);
    }
    EXPECT_EQ(tb.tool(2).caption, u"&Yazdır"_s);
    EXPECT_EQ(tb.tool(2).tooltip, u"Yazıcı'ya Gönder"_s);
    EXPECT_EQ(tb.tool(17).tooltip, u"Sayfa No"_s);
    EXPECT_EQ(r.zoom, -1);
    EXPECT_EQ(tb.fontName, u"Tahoma"_s);
    EXPECT_EQ(r.printer.printQuality, -4);
    EXPECT_EQ(r.printer.renderMode, 1);

    // Caption and zoom are changed as a run or the user may leave them. If the setup ran in full
    // again, the tool would read "&Durdur" and the zoom would be -1; adding its tools again would
    // push the count past 26.
    r.Toolbar.tool(21).caption = u"&Kapat"_s;
    r.zoom = 75;
    RaporParametreModule::RaporAracCubuguHazirla(r); // a restarted run: nothing changes
    EXPECT_EQ(r.Toolbar.count(), 26);
    EXPECT_EQ(r.Toolbar.tool(21).caption, u"&Kapat"_s);
    EXPECT_EQ(r.zoom, 75);
}

TEST_F(ToolbarTest, WithoutAPrinterThePrinterStepTellsTheUserOnceAndTheToolbarIsComplete)
{
    RaporParametreModule::setPrinterProbe([] { return false; });
    MsgBoxScript boxes;
    boxes.expect(u"Bilgisayarınızda tanımlı bir yazıcı bulunamadı."_s);
    Report r(u"arListe"_s);
    RaporParametreModule::RaporAracCubuguHazirla(r);
    EXPECT_EQ(boxes.titles(), (QStringList{u"DİKKAT"_s}));
    EXPECT_EQ(boxes.shown()[0].icon(), vb::Information);
    EXPECT_EQ(r.Toolbar.count(), 26);
    // The last tools and the zoom show that the setup carries on after the message and does not
    // stop at the printer step.
    EXPECT_EQ(r.Toolbar.tool(25).caption, u"&Sayfa Ayarı"_s);
    EXPECT_EQ(r.Toolbar.tool(24).tooltip, u"PDF'e Aktar"_s);
    EXPECT_EQ(r.zoom, -1);
}

TEST_F(ToolbarTest, StandardFrameClosesTheStopToolAtTheEndAndEscClosesTheReport)
{
    RaporParametreModule::setPrinterProbe([] { return true; });
    // The hook must be in place before run(), which calls it with the report; that is how the
    // toolbar exists by the time the run ends and tool 21 turns from stop into close.
    Report::setFrameStart([](Report &r) { RaporParametreModule::RaporAracCubuguHazirla(r); });
    arOrnekListe r(sampleStudents(2));
    int closes = 0;
    QObject::connect(&r, &Report::closeRequested, [&] { ++closes; });
    r.run();
    // Cleared straight after the run, before the checks, since the hook is shared by all reports
    // and not tied to this one.
    Report::setFrameStart({});
    EXPECT_EQ(r.Toolbar.tool(21).caption, u"&Kapat"_s);
    EXPECT_EQ(r.Toolbar.tool(21).tooltip, u"Çıkış"_s);
    // 65 is the A key and must leave the report open; 27 is Esc and asks for the close exactly
    // once.
    r.keyDown(65, 0);
    EXPECT_EQ(closes, 0);
    r.keyDown(27, 0);
    EXPECT_EQ(closes, 1);
}

} // namespace
