// The two designers for pre-printed forms: their runs over the student grid, their layout in
// twips, their page model and PDF against the expected files, the register and the per-student
// PDF run.

#include "KarneFixture.h"
#include "KesikMetinler.h"
#include "MsgBoxScript.h"
#include "ReferenceFile.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "cards/KarneTasarimlari.h"
#include "cards/arSinavKarneMatbuKonulu.h"
#include "cards/arSinavKarneMatbuKonuluLYS.h"
#include "reportengine/ReportExport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The arguments have to end in "-", otherwise pdftotext writes its text to a file and nothing
// comes back here. If the program cannot start, the result is an empty string, so the failure
// shows up in the caller's comparison and not at this point.
QString pdfMetni(const QStringList &args)
{
    QProcess p;
    p.start(u"pdftotext"_s, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF with their left and top in points.
QList<std::tuple<QString, double, double>> kelimeler(const QString &pdf)
{
    QList<std::tuple<QString, double, double>> list;
    // With -bbox pdftotext gives markup with one element per word, its edges in points measured
    // from the top left of the page.
    const QString html = pdfMetni({u"-bbox"_s, pdf, u"-"_s});
    // Captures 1 and 2 are the left and top, capture 3 the word. The raw string needs its own
    // delimiter "re" because the pattern itself contains a parenthesis followed by a quote, which
    // would end a plain raw string early.
    static const QRegularExpression re(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"_s);
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString w = m.captured(3);
        // The words arrive escaped as markup text. Without this step a word with an apostrophe
        // would not equal the text of the page item it is compared with.
        w.replace(u"&amp;"_s, u"&"_s).replace(u"&apos;"_s, u"'"_s).replace(u"&quot;"_s, u"\""_s);
        list.append({w, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return list;
}

// Builds a designer by its registered name, the way the program's register hands it out. The
// result is null for a name the register does not give a maker for, so callers assert on it before
// running it.
std::unique_ptr<KarneRaporu> tasarimci(const QString &ad, const SonucBelgesiKaynak &kaynak)
{
    // Registering on each call lets a test run alone, without relying on an earlier one to have
    // filled the register.
    Karne::kartTasarimlariniKaydet();
    const Karne::TasarimUretici yap = Karne::tasarim(ad);
    return yap ? yap(kaynak) : nullptr;
}

} // namespace

// GoogleTest makes a new fixture object for each test, so a test has to enter its own exam data
// and grid rows through these helpers before it runs a designer.
class KarneMatbuRaporuTest : public KarneTest
{
protected:
    // A YGS student with a topic table and scores.
    int ygsOgrencisi(int numara, const QString &ad, const QString &soyad)
    {
        const int o = ogrenci(numara, ad, soyad, u"11"_s, u"A"_s);
        // The figures follow from the key ABCDE repeated: in each ten letters the last is A where
        // the key has E, so 40 questions give 36 right, 4 wrong and 0 blank. The net is 36 - 4/4 =
        // 35, and 35 of 40 is 87.5 percent.
        cevap(o, 1, 1, u"ABCDEABCDA"_s.repeated(4), 36, 4, 0, 35.0, 87.5);
        // Twenty letters that agree with the key and twenty blanks: 20 right, 0 wrong, 20 blank,
        // net 20, which is 50 percent.
        cevap(o, 3, 1, u"EDCBA"_s.repeated(4) + QString(20, u' '), 20, 0, 20, 20.0, 50.0);
        // The six scores run from 260.125 to 310.75 and each comes with its own pair of whole
        // numbers, so a value printed in a neighbouring field changes the expected text.
        for (int t = 1; t <= 6; ++t)
            puan(o, t, 250 + t * 10.125, t, t + 1);
        return o;
    }
    void ygsSinavi()
    {
        // The topics come first because the key below needs the ids that konu returns.
        const int paragraf = konu(1, u"T01"_s, u"Paragraf"_s);
        const int sayilar = konu(3, u"M01"_s, u"Sayılar"_s);
        // Eight times five letters and forty topic ids: letters and ids must stay equal in number,
        // one id for each question.
        anahtar(1, 1, u"ABCDE"_s.repeated(8), QList<int>(40, paragraf));
        anahtar(3, 1, u"EDCBA"_s.repeated(8), QList<int>(40, sayilar));
        m_kaynak.sinifSatiri(u"11"_s, u"A"_s, u"28"_s);
    }
    // Checks the written file in two ways: its text as a whole, then the place of the first word
    // of each named field. The ASSERT lines leave only this helper and not the calling test, which
    // is why the callers use it as their last step.
    void pdfDenetle(const Report &r, const QString &ad, const QStringList &alanlar)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"karne.pdf"_s);
        QString error;
        ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf, r.tag, &error)) << error.toStdString();
        expectMatchesReference(pdfMetni({u"-layout"_s, pdf, u"-"_s}), ad + u"_pdf"_s);
        const auto words = kelimeler(pdf);
        QString yerler;
        for (const QString &alan : alanlar) {
            // Just the first page is searched; both callers have already asserted that there is
            // exactly one.
            const PageItem *it = r.pages().pages[0].item(alan);
            ASSERT_TRUE(it) << alan.toStdString();
            // A field may hold several words, while pdftotext reports them singly, so the first
            // one stands for the field. A blank field gives an empty word that finds no match, so
            // name fields that print something.
            const QString ilk = it->text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts).value(0);
            // Twenty twips make a point. The box gets one point of slack on each side, hence -1 on
            // the corner and +2 on the size: a left edge of 1000 twips becomes 50 points and then
            // 49.
            const QRectF kutu(it->rect.left() / 20 - 1, it->rect.top() / 20 - 1, it->rect.width() / 20 + 2,
                              it->rect.height() / 20 + 2);
            // Text and place must both agree, so the same word printed elsewhere on the card does
            // not count.
            const auto w = std::find_if(words.begin(), words.end(), [&](const auto &k) {
                return std::get<0>(k) == ilk && kutu.contains(QPointF(std::get<1>(k), std::get<2>(k)));
            });
            ASSERT_NE(w, words.end()) << alan.toStdString();
            // The box test above leaves some room; this line pins the word to a tenth of a point
            // in the expected file, so a small shift inside the box is still noticed.
            yerler += alan + u' ' + ilk + u' ' + QString::number(std::get<1>(*w), 'f', 1) + u' '
                      + QString::number(std::get<2>(*w), 'f', 1) + u'\n';
        }
        expectMatchesReference(yerler, ad + u"_pdf_yerler"_s);
    }
};

// Ticked rows 2 and 5 of 6 give two cards in that order; a second run of the same designer
// starts again at row 1; no tick gives no page.
TEST_F(KarneMatbuRaporuTest, OneCardPerTickedRowInGridOrder)
{
    ygsSinavi();
    // Students 101 to 106 stand in rows 1 to 6, so the ticks in rows 2 and 5 must bring out
    // numbers 102 and 105.
    for (int n = 1; n <= 6; ++n)
        m_kaynak.ogrenciSatiri(n == 2 || n == 5 ? u"1"_s : u"0"_s,
                               QString::number(ygsOgrencisi(100 + n, u"Ad"_s, u"Soyad"_s)));
    for (const QString &ad : {u"arSinavKarneMatbuKonulu"_s, u"arSinavKarneMatbuKonuluLYS"_s}) {
        SCOPED_TRACE(ad.toStdString());
        const auto r = tasarimci(ad, m_kaynak);
        ASSERT_TRUE(r);
        // Both passes expect the same two pages, so cards of the first run must not linger in the
        // second.
        for (int kosu = 0; kosu < 2; ++kosu) {
            ASSERT_TRUE(r->run());
            EXPECT_EQ(kartSayfalari(*r), (QList<int>{1, 2}));
            EXPECT_EQ(metinler(*r, u"FldNumarasi"_s), (QStringList{u"102"_s, u"105"_s}));
        }
        EXPECT_EQ(r->tag, u"Sınav Sonuç Belgesi - Konu Analizli"_s);
        EXPECT_EQ(r->pageSettings.paperSize, 9);
        EXPECT_EQ(r->pageSettings.orientation, PageOrientation::Portrait);
    }
    // A separate source is needed here because m_kaynak already holds two ticked rows.
    SahteKaynak bos;
    bos.ogrenciSatiri(u"0"_s, u"1"_s);
    arSinavKarneMatbuKonulu r(bos);
    r.run();
    EXPECT_EQ(r.pages().count(), 0);
}

// Controls of both cards at their places in twips, in their type.
TEST_F(KarneMatbuRaporuTest, FieldsStandAtTheirPlaces)
{
    // Neither designer is run in this test: the controls are read as the constructors leave them,
    // so no exam data is needed.
    arSinavKarneMatbuKonulu ygs(m_kaynak);
    arSinavKarneMatbuKonuluLYS lys(m_kaynak);
    // One expected control, with its box in twips and its type size in points. The pointer refers
    // to one of the two local designers above, so the table must not outlive them.
    struct Yer
    {
        const Report *r;
        QString alan;
        int left, top, width, height;
        QString yazi;
        double pt;
        bool kalin;
    };
    // The two cards share control names but not places: Label20 and FldOrtaT both stand 350 twips
    // lower on the second card. Each row therefore names its designer.
    const Yer yerler[] = {
        {&ygs, u"FldKurumAdi"_s, 950, 0, 4762, 240, u"Arial"_s, 7, false},
        {&ygs, u"Label5"_s, 1700, 300, 800, 240, u"Arial"_s, 7, true},
        {&ygs, u"FldSinavTarihi"_s, 9750, 320, 800, 240, u"Arial"_s, 7, false},
        {&ygs, u"FldSoru1"_s, 1075, 370, 2220, 150, u"Arial"_s, 6, false},
        {&ygs, u"FldOrtaT"_s, 10060, 1375, 800, 150, u"Arial"_s, 6, false},
        {&ygs, u"Label20"_s, 1650, 1870, 9050, 150, u"Courier New"_s, 6, false},
        {&ygs, u"FldKitap2"_s, 1100, 2275, 200, 300, u"Arial"_s, 6, false},
        {&ygs, u"FldCevapAnah1"_s, 1650, 2010, 9050, 150, u"Courier New"_s, 6, false},
        {&ygs, u"FldOgrCevap4"_s, 1650, 3015, 9050, 150, u"Courier New"_s, 6, false},
        {&ygs, u"FldPuan1"_s, 1105, 3545, 1600, 250, u"Arial"_s, 8.5, true},
        {&ygs, u"FldSnfSira5"_s, 7600, 3825, 1600, 150, u"Arial"_s, 7, false},
        {&ygs, u"FldOnce4"_s, 5950, 4155, 1605, 600, u"Arial"_s, 7, false},
        {&ygs, u"FldKonuAdi2"_s, 3690, 5320, 1850, 8250, u"Arial"_s, 6, false},
        {&ygs, u"FldKonuYuzde3"_s, 10575, 5325, 405, 8250, u"Arial"_s, 6, false},
        {&lys, u"FldNumarasi"_s, 950, 300, 750, 240, u"Arial"_s, 7, false},
        {&lys, u"FldSoru11"_s, 9235, 705, 815, 150, u"Arial"_s, 6, false},
        {&lys, u"FldOrtaT"_s, 10060, 1725, 800, 150, u"Arial"_s, 6, false},
        {&lys, u"Label20"_s, 1650, 2220, 9050, 150, u"Courier New"_s, 6, false},
        {&lys, u"FldKitap11"_s, 1110, 5190, 210, 300, u"Arial"_s, 7, false},
        {&lys, u"FldCevapAnah9"_s, 1650, 4635, 9050, 150, u"Courier New"_s, 6, false},
        {&lys, u"FldPuan11"_s, 9965, 6165, 885, 250, u"Arial"_s, 8.5, true},
        {&lys, u"FldOnce1"_s, 1110, 6740, 885, 600, u"Arial"_s, 6, false},
        {&lys, u"FldKonuNet3"_s, 10190, 7845, 400, 7000, u"Arial"_s, 6, false},
    };
    for (const Yer &y : yerler) {
        const Control *c = y.r->control(y.alan);
        ASSERT_TRUE(c) << y.alan.toStdString();
        // Comparing the four numbers as one list makes a mismatch print the whole box, not just
        // the side that is off.
        EXPECT_EQ(QList<int>({c->left, c->top, c->width, c->height}),
                  QList<int>({y.left, y.top, y.width, y.height}))
            << y.r->name().toStdString() << " " << y.alan.toStdString();
        EXPECT_EQ(c->font.family, y.yazi) << y.alan.toStdString();
        EXPECT_EQ(c->font.size, y.pt) << y.alan.toStdString();
        EXPECT_EQ(c->font.bold, y.kalin) << y.alan.toStdString();
        // A control that grew with its text would leave the place printed for it on the form.
        EXPECT_FALSE(c->canGrow) << y.alan.toStdString();
    }
    // The casts give both pointers one type; without them the braced list has no common element
    // type to loop over.
    for (const Report *r : {static_cast<const Report *>(&ygs), static_cast<const Report *>(&lys)}) {
        // Nine groups of ten digits and a blank make a ruler of 90 numbered positions. It has the
        // left edge, width and type of the answer rows in the table above.
        EXPECT_EQ(r->control(u"Label20"_s)->text, u"1234567890 "_s.repeated(9));
        EXPECT_EQ(r->PageHeader->height, 100);
        EXPECT_EQ(r->PageFooter->height, 300);
        EXPECT_EQ(r->section(u"GHOgrenci"_s)->height, 600);
        EXPECT_EQ(r->section(u"GFOgrenci"_s)->height, 0);
    }
    EXPECT_EQ(ygs.Detail->height, 14600);
    EXPECT_EQ(ygs.printWidth, 11010);
    EXPECT_EQ(lys.Detail->height, 15000);
    EXPECT_EQ(lys.printWidth, 11025);
    // The score fields end at 11 on this card and at 6 on the other, matching the score types 7 to
    // 17 and 1 to 6 that the reference tests enter. A lookup of the next name must find nothing.
    EXPECT_FALSE(lys.control(u"FldPuan12"_s));
    EXPECT_FALSE(ygs.control(u"FldPuan7"_s));
}

// An exam database that does not open: the opener's box, no page, for both cards.
TEST_F(KarneMatbuRaporuTest, ExamDatabaseThatDoesNotOpenGivesNoPage)
{
    // The student exists and is ticked, so an empty result has to come from the database and not
    // from the grid.
    const int o = ogrenci(7, u"Ali"_s, u"Veli"_s, u"10"_s, u"A"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
    // The fixture lets go of its database before the file beneath it is overwritten.
    m_db.reset();
    {
        // The inner block matters: the file object closes at its end, so the 4096 bytes are on
        // disk before a designer tries to open the database.
        QFile f(KorvenModule::SinavMDBYolu(m_sinavID, gYil));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    for (const QString &ad : {u"arSinavKarneMatbuKonulu"_s, u"arSinavKarneMatbuKonuluLYS"_s}) {
        // The script lives inside the loop, so the boxes are counted afresh for each designer and
        // the second must show its own.
        MsgBoxScript boxes;
        boxes.expect({});
        const auto r = tasarimci(ad, m_kaynak);
        ASSERT_TRUE(r);
        r->run();
        EXPECT_EQ(boxes.count(), 1) << ad.toStdString();
        EXPECT_EQ(r->pages().count(), 0) << ad.toStdString();
    }
}

// The e-mail road of the result-documents window: per ticked student with a parent address a
// fresh designer from the register, that student alone ticked, one PDF of its one card.
TEST_F(KarneMatbuRaporuTest, OnePdfPerStudentFromAFreshDesigner)
{
    ygsSinavi();
    const int a = ygsOgrencisi(201, u"Ali"_s, u"Kaya"_s);
    const int b = ygsOgrencisi(202, u"Can"_s, u"Ak"_s);
    const int c = ygsOgrencisi(203, u"Ece"_s, u"Su"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(a));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(b));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(c));
    // Column 8 holds the address. Row 2 gets none, so three ticked students lead to two PDFs.
    m_kaynak.ogrenciler.SetText(1, 8, u"veli1@example.com"_s);
    m_kaynak.ogrenciler.SetText(3, 8, u"veli3@example.com"_s);

    QTemporaryDir dir;
    QStringList dosyalar;
    for (int satir = 1; satir <= m_kaynak.ogrenciler.MaxRows(); ++satir) {
        if (m_kaynak.ogrenciler.GetText(satir, 8).isEmpty())
            continue;
        // Column 1 is the tick. The loop rewrites it in the whole grid, so the ticks of the other
        // students, set at the start or in the previous pass, are cleared and the run gives one
        // card instead of three.
        for (int r = 1; r <= m_kaynak.ogrenciler.MaxRows(); ++r)
            m_kaynak.ogrenciler.SetText(r, 1, r == satir ? u"1"_s : u"0"_s);
        const auto r = tasarimci(u"arSinavKarneMatbuKonulu"_s, m_kaynak);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->runCount(), 0); // a designer that has not run yet
        ASSERT_TRUE(r->run());
        ASSERT_EQ(r->pages().count(), 1);
        const QString pdf = dir.filePath(QString::number(satir) + u".pdf"_s);
        ASSERT_TRUE(ReportExport::writePdf(r->pages(), pdf, r->tag));
        // The text is kept rather than the path, since the temporary folder and its files go away
        // at the end of the test.
        dosyalar.append(pdfMetni({pdf, u"-"_s}));
    }
    // The size is asserted before the entries are indexed. Entry 1 belongs to grid row 3, because
    // row 2 was skipped.
    ASSERT_EQ(dosyalar.size(), 2);
    EXPECT_TRUE(dosyalar[0].contains(u"Ali Kaya"_s));
    EXPECT_FALSE(dosyalar[0].contains(u"Ece Su"_s));
    EXPECT_TRUE(dosyalar[1].contains(u"Ece Su"_s));
}

TEST_F(KarneMatbuRaporuTest, YgsCardMatchesItsReference)
{
    ygsSinavi();
    const int o = ygsOgrencisi(123, u"Ayşe"_s, u"Yılmaz"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
    arSinavKarneMatbuKonulu r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 1);
    // The page model is compared before the PDF, so a difference in the layout can be told from
    // one that arises in the export.
    expectMatchesReference(r.pages(), u"karne_matbu_ygs"_s);
    pdfDenetle(r, u"karne_matbu_ygs"_s,
               {u"FldAdiSoyadi"_s, u"FldSoru1"_s, u"FldCevapAnah1"_s, u"FldOgrCevap1"_s, u"FldPuan1"_s,
                u"FldKrmSira6"_s, u"FldKonuAdi1"_s});
}

TEST_F(KarneMatbuRaporuTest, LysCardMatchesItsReference)
{
    const int mat = konu(5, u"L01"_s, u"Türev"_s);
    const int ing = konu(15, u"E01"_s, u"Vocabulary"_s);
    // These subjects have 50 and 80 questions, and the keys and answers below are as long as the
    // counts set here.
    soruSayisi(5, 50);
    soruSayisi(15, 80);
    anahtar(5, 1, u"ABCDE"_s.repeated(10), QList<int>(50, mat));
    anahtar(15, 1, u"EDCBA"_s.repeated(16), QList<int>(80, ing));
    const int o = ogrenci(321, u"Mehmet"_s, u"Öztürk"_s, u"12"_s, u"C"_s);
    // One letter in five differs from the key: 40 right, 10 wrong, net 40 - 10/4 = 37.5, which is
    // 75 percent of 50.
    cevap(o, 5, 1, u"ABCDA"_s.repeated(10), 40, 10, 0, 37.5, 75.0);
    // Sixty matching letters and twenty blanks: net 60, which is 75 percent of 80.
    cevap(o, 15, 1, u"EDCBA"_s.repeated(12) + QString(20, u' '), 60, 0, 20, 60.0, 75.0);
    // Types 7 to 17 give eleven scores, from 210.5 to 225.5, one for each score field of this
    // card.
    for (int t = 7; t <= 17; ++t)
        puan(o, t, 200 + t * 1.5, 1, t);
    m_kaynak.sinifSatiri(u"12"_s, u"C"_s, u"19"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
    arSinavKarneMatbuKonuluLYS r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 1);
    expectMatchesReference(r.pages(), u"karne_matbu_lys"_s);
    pdfDenetle(r, u"karne_matbu_lys"_s,
               {u"FldAdiSoyadi"_s, u"FldSoru11"_s, u"FldCevapAnah11"_s, u"FldOgrCevap1"_s, u"FldPuan11"_s,
                u"FldKonuAdi1"_s});
}

// The pre-printed form's topic rows are fixed: a topic of sixty letters stays on its own row (at
// the readable size, ended with "…" where even that does not hold it), so every topic after it
// prints beside its own figures. It wrapped onto three lines while the figures stayed one per
// row, and every later topic stood two rows below its own counts ("TRK / Konu Türkçe 2" beside
// topic 4's).
class MatbuKonuSatirlariTest : public KarneMatbuRaporuTest
{
protected:
    // A subject whose first topic is the long one, each topic with its own number of questions.
    void denetle(const QString &tasarim, int ders, int soru, const QStringList &konular,
                 const QList<int> &sorular)
    {
        // Spreads the questions over the topics in list order: counts of 5, 10, 8 give the first
        // topic questions 1 to 5, the second 6 to 15, the third 16 to 23. The counts must add up
        // to soru, so that each letter of the key has its topic.
        QList<int> konuOf;
        for (qsizetype k = 0; k < konular.size(); ++k) {
            const int id = konu(ders, u"K"_s + QString::number(k), konular[k]);
            konuOf += QList<int>(sorular[k], id);
        }
        soruSayisi(ders, soru);
        // The five-letter pattern is repeated soru / 5 times, so soru has to be a multiple of
        // five.
        anahtar(ders, 1, u"ABCDE"_s.repeated(soru / 5), konuOf);
        const int o = ogrenci(16, u"MUHAMMED ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s, u"12"_s, u"A"_s);
        // The last letter of each five is wrong, so 40 questions give 32 right and 8 wrong, and 50
        // give 40 and 10.
        cevap(o, ders, 1, u"ABCDA"_s.repeated(soru / 5), soru * 4 / 5, soru / 5, 0, 10.0, 25.0);
        m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));
        const auto r = tasarimci(tasarim, m_kaynak);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->run());
        ASSERT_EQ(r->pages().count(), 1);
        const ReportPage &p = r->pages().pages.first();
        // The rows as the page draws them, in the form's three blocks of topics: each topic's
        // question count on its name's row.
        QStringList bulunan;
        for (const QString &blok : {u"1"_s, u"2"_s, u"3"_s}) {
            // Names and counts are separate items with one line per topic. Nothing but the equal
            // row number ties a count to its name, which is why both are compared as drawn rows.
            const PageItem *adlar = p.item(u"FldKonuAdi"_s + blok);
            const PageItem *sayilar = p.item(u"FldKonuSoru"_s + blok);
            ASSERT_TRUE(adlar && sayilar);
            const QList<CizilenSatir> adSatirlari = cizilenSatirlar(*adlar);
            const QList<CizilenSatir> soruSatirlari = cizilenSatirlar(*sayilar);
            // A name that wrapped would give more drawn rows than the text has lines.
            EXPECT_EQ(adSatirlari.size(), adlar->text.split(u'\n').size()) << adlar->text.toStdString();
            for (qsizetype k = 0; k < konular.size(); ++k) {
                // The long topic is printed shortened, so its first twenty characters identify it;
                // the other names are shorter than that and are looked for whole.
                const QString bas = konular[k].left(20);
                for (qsizetype satir = 0; satir < adSatirlari.size(); ++satir) {
                    if (!adSatirlari[satir].metin.contains(bas))
                        continue;
                    bulunan += konular[k];
                    // If the counts have fewer rows than the names, value() gives an empty row and
                    // the comparison fails instead of reading past the end. Neighbouring topics
                    // have different counts, so a slip of one row is seen.
                    EXPECT_EQ(soruSatirlari.value(satir).metin, QString::number(sorular[k]))
                        << konular[k].toStdString() << " | " << adlar->text.toStdString();
                }
            }
            // The long topic keeps one row, at the readable size, its end marked.
            if (adlar->text.contains(uzun.left(20))) {
                EXPECT_EQ(adlar->style().font.size, ReportFit::kReadableSize);
                // The long topic is the first in the list, so in the block that holds it, it must
                // be the first line.
                EXPECT_TRUE(adlar->text.split(u'\n').first().endsWith(u'…')) << adlar->text.toStdString();
            }
        }
        // Without this check a topic that was never drawn would pass unnoticed, since the loops
        // above compare just the rows they find.
        EXPECT_EQ(bulunan.size(), konular.size()) << bulunan.join(u'|').toStdString();
        const QStringList hatalar = yazimHatalari(r->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    }
    // denetle looks for this very text, so both tests must pass it as their first topic.
    const QString uzun = u"Paragrafta Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s;
};

TEST_F(MatbuKonuSatirlariTest, Ygs)
{
    // The five counts add up to the 40 questions.
    denetle(u"arSinavKarneMatbuKonulu"_s, 1, 40,
            {uzun, u"Konu Türkçe 2"_s, u"Konu Türkçe 3"_s, u"Konu Türkçe 4"_s, u"Konu Türkçe 5"_s},
            {5, 10, 8, 7, 10});
}

TEST_F(MatbuKonuSatirlariTest, Lys)
{
    // The four counts add up to the 50 questions, and no two are alike.
    denetle(u"arSinavKarneMatbuKonuluLYS"_s, 5, 50,
            {uzun, u"Konu Matematik 2"_s, u"Konu Matematik 3"_s, u"Konu Matematik 4"_s}, {12, 8, 20, 10});
}
