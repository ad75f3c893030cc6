// The printed lists of the averages: the nets report's columns built at creation, its stop and
// closing line, and the page models of all five lists with their titles and footers.

#include "ExamFixture.h"
#include "KesikMetinler.h"
#include "OrtalamaFixture.h"
#include "ReferenceFile.h"
#include "UzunSiniflar.h"

#include "core/Format.h"
#include "core/SpreadModel.h"
#include "history/OrtalamaRaporlari.h"
#include "reportengine/ReportExport.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace PuanOrtalama;

namespace {

QStringList metinler(const Report &r, const QString &ad)
{
    QStringList out;
    for (const ReportPage &p : r.pages().pages)
        for (const PageItem *i : p.itemsNamed(ad))
            out << i->text;
    return out;
}

QStringList kodlar(int m)
{
    QStringList out;
    for (int k = 1; k <= m; ++k)
        out << u"D"_s + QString::number(k);
    return out;
}

// The program's reports lay out under its frame, whose margins the common database holds.
class OrtalamaNetlerYatay : public CommonDbTest
{
};

TEST_F(OrtalamaNetlerYatay, SubjectBlocksShareTheWidthLeftOfTheFixedColumns)
{
    const struct
    {
        int m, w, t;
        int dogru, yanlis, net, ikinci; // lefts of the first block's D/Y/N and of the second block
        int son;                        // where the last block ends
    } durumlar[] = {
        {4, 3022, 1007, 3315, 4322, 5330, 6337, 15403},
        {2, 6044, 2015, 3315, 5330, 7344, 9359, 15403},
        {12, 1008, 336, 3315, 3651, 3987, 4323, 15411},
    };
    SpreadModel bos;
    NetBasliklariniOlustur(bos, {});
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.m);
        EXPECT_EQ(arOrtalamaNetlerYatay::BlokGenisligi(d.m), d.w);
        arOrtalamaNetlerYatay r(bos, kodlar(d.m), std::nullopt);
        const Control *ders = r.control(u"LblDers1"_s);
        ASSERT_TRUE(ders);
        EXPECT_EQ(ders->left, 3315);
        EXPECT_EQ(ders->width, d.w);
        EXPECT_EQ(r.control(u"LblDogru1"_s)->left, d.dogru);
        EXPECT_EQ(r.control(u"fldYanlis1"_s)->left, d.yanlis);
        EXPECT_EQ(r.control(u"fldNet1"_s)->left, d.net);
        EXPECT_EQ(r.control(u"LblNet1"_s)->width, d.t);
        EXPECT_EQ(r.control(u"LblDers2"_s)->left, d.ikinci);
        const Control *son = r.control(u"fldOrtNet"_s + QString::number(d.m));
        EXPECT_EQ(son->left + son->width, d.son);
        // Only the last block closes the table on the right.
        EXPECT_EQ(r.control(u"fldNet1"_s)->border.right, LineStyle::None);
        EXPECT_EQ(r.control(u"fldNet"_s + QString::number(d.m))->border.right, LineStyle::Solid);
        EXPECT_EQ(r.control(u"LblDers"_s + QString::number(d.m))->border.bottom, LineStyle::None);
    }
}

TEST_F(OrtalamaNetlerYatay, AStopAtTheFourthOfTenLinesDividesTheClosingMeansByFour)
{
    SpreadModel g;
    NetBasliklariniOlustur(g, {u"TÜR"_s});
    g.SetMaxRows(10);
    for (int r = 1; r <= 10; ++r) {
        g.SetText(r, 2, QString::number(r));
        g.SetText(r, 9, r == 2 ? QString() : Format(double(r), u"0.00")); // an empty net counts 0
    }
    auto *kayit = new KayitliIlerleme;
    kayit->durAdimi = 4;
    bool kapandi = false;
    {
        arOrtalamaNetlerYatay r(g, {u"TÜR"_s}, std::nullopt,
                                [kayit] { return std::unique_ptr<RunProgress>(kayit); });
        r.run();
        EXPECT_EQ(metinler(r, u"fldSira"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
        EXPECT_EQ(metinler(r, u"fldOrtNet1"_s), QStringList{u"2.00"_s}); // (1 + 0 + 3 + 4) / 4
        kapandi = !kayit->acik;
        EXPECT_EQ(metinler(r, u"lblBaslik2"_s), QStringList{u"GENEL SIRALI LİSTE"_s});
    }
    EXPECT_TRUE(kapandi);
}

class OrtalamaRaporlariTest : public OrtalamaTest, public OrtalamaListesiKaynak
{
protected:
    void SetUp() override
    {
        OrtalamaTest::SetUp();
        gKurumAd = u"Örnek Dershane"_s;
        PuanTablosuKur(tablo);
    }
    const SpreadModel &puanTablosu() const override { return tablo; }
    bool sinifBazinda() const override { return sinif; }
    SiraSecenegi siraSecenegi() const override { return secenek; }
    QString puanTipiMetni() const override { return puanTipi; }

    void satir(const QString &numara, const QString &ad, const QString &sinifMetni, const QString &sayi,
               const QStringList &a, const QStringList &b = {})
    {
        const int r = tablo.MaxRows() + 1;
        tablo.SetMaxRows(r);
        tablo.SetText(r, 2, numara);
        tablo.SetText(r, 3, ad);
        tablo.SetText(r, 4, QString(u"Soy"_s + ad));
        tablo.SetText(r, 5, sinifMetni);
        tablo.SetText(r, 6, sayi);
        for (int i = 0; i < a.size(); ++i)
            tablo.SetText(r, IlkBlok + i, a[i]);
        for (int i = 0; i < b.size(); ++i)
            tablo.SetText(r, IkinciBlok + i, b[i]);
    }

    SpreadModel tablo;
    bool sinif = false;
    SiraSecenegi secenek = SiraSecenegi::Puan;
    QString puanTipi = u"YGS-1"_s;
};

TEST_F(OrtalamaRaporlariTest, AverageScoreListsPrintTheTableWithTheFooterMeans)
{
    satir(u"12"_s, u"Ali"_s, u"10A"_s, u"3"_s,
          {u"320.333"_s, u"200.500"_s, u"0.000"_s, u"150.000"_s, u"160.000"_s, u"170.000"_s});
    satir(u"7"_s, u"Veli"_s, u"10A"_s, u"3"_s,
          {u"200.000"_s, u"0.000"_s, u"0.000"_s, u"100.000"_s, u"110.000"_s, u"120.000"_s});
    sinif = true;
    puanTipi = u"YGS-2"_s;
    arOrtalamaPuanlarYGS r(*this);
    EXPECT_EQ(r.caption, u"KORVEN - arOrtalamaPuanlarYGS (ActiveReport)"_s);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Yapılan Sınavların Ortalama Puan Listesi"_s);
    EXPECT_EQ(metinler(r, u"FldBaslik"_s),
              QStringList{u"Sınav Ortalamalarına Göre Sıralı Liste (Sınıf + YGS-2 Puanı Sırasında)"_s});
    EXPECT_EQ(metinler(r, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(metinler(r, u"FldYGSOrt1"_s), QStringList{u"260.167"_s});
    EXPECT_EQ(metinler(r, u"LblPuan1"_s), QStringList{u"YGS-1"_s});
    expectMatchesReference(r.pages(), u"arOrtalamaPuanlarYGS"_s);

    // Printed again: numbered from 1; with the nets option the design title stays.
    secenek = SiraSecenegi::Net;
    arOrtalamaPuanlarYGS ikinci(*this);
    ASSERT_TRUE(ikinci.run());
    EXPECT_EQ(metinler(ikinci, u"FldSira"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(metinler(ikinci, u"FldBaslik"_s), QStringList{u"GENEL SIRALI LİSTE (....)"_s});

    secenek = SiraSecenegi::OgrenciNo;
    QStringList lys;
    for (int i = 0; i < 12; ++i)
        lys << Format(300.0 + i, u"0.000");
    tablo.SetMaxRows(0);
    satir(u"5"_s, u"Can"_s, u"12B"_s, u"2"_s, lys);
    arOrtalamaPuanlarLYS l(*this);
    ASSERT_TRUE(l.run());
    EXPECT_EQ(metinler(l, u"FldBaslik"_s),
              QStringList{u"Sınav Ortalamalarına Göre Sıralı Liste (Sınıf + Numara Sırasında)"_s});
    EXPECT_EQ(metinler(l, u"FldDIL3"_s), QStringList{u"311.000"_s});
    EXPECT_EQ(metinler(l, u"FldOrtTM2"_s), QStringList{u"305.000"_s});
    expectMatchesReference(l.pages(), u"arOrtalamaPuanlarLYS"_s);
}

TEST_F(OrtalamaRaporlariTest, FirstVersusRestListsRunByTheFirstExamScoreAndLeaveEmptyCellsOutOfTheMeans)
{
    satir(u"1"_s, u"Ali"_s, u"10A"_s, u"2"_s, {u"300.000"_s, u"200.000"_s}, {u"310.000"_s, u"210.000"_s});
    satir(u"2"_s, u"Veli"_s, u"10A"_s, u"0"_s, {u"350.000"_s, u"0.000"_s});
    satir(u"3"_s, u"Cem"_s, u"10B"_s, u"1"_s, {u"250.000"_s, u"100.000"_s}, {u"260.000"_s});
    PuanListesiniSirala(tablo, Siralama{false, SiraSecenegi::Puan, 0, 0});
    arOrtalamaPuanlarIlkSonYGS r(*this);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Puan Karşılaştırmalı Sıralı Liste"_s);
    EXPECT_EQ(metinler(r, u"FldBaslik"_s),
              QStringList{u"Puan Karşılaştırmalı Sıralı Liste (YGS-1 Puanı Sırasında)"_s});
    EXPECT_EQ(metinler(r, u"FldYGSPuan1"_s), (QStringList{u"350.000"_s, u"300.000"_s, u"250.000"_s}));
    EXPECT_EQ(metinler(r, u"FldOrtaPuan1"_s), (QStringList{QString(), u"310.000"_s, u"260.000"_s}));
    EXPECT_EQ(metinler(r, u"FldYGSOrt1"_s), QStringList{u"300.000"_s});
    EXPECT_EQ(metinler(r, u"FldOrtaOrt1"_s), QStringList{u"285.000"_s}); // (310 + 260) / 2
    EXPECT_EQ(metinler(r, u"FldOrtaOrt2"_s), QStringList{u"210.000"_s});
    EXPECT_EQ(metinler(r, u"LblPuan12"_s), QStringList{u"YGS-1"_s});
    EXPECT_EQ(r.control(u"FldOrtaPuan1"_s)->border.left, LineStyle::Thick);
    EXPECT_EQ(r.control(u"FldOrtaPuan6"_s)->border.right, LineStyle::Thick);
    EXPECT_EQ(r.control(u"FldYGSPuan6"_s)->border.right, LineStyle::None);
    expectMatchesReference(r.pages(), u"arOrtalamaPuanlarIlkSonYGS"_s);

    arOrtalamaPuanlarIlkSonLYS l(*this);
    EXPECT_EQ(l.caption, u"arOrtalamaPuanlarIlkSonLYS (ActiveReport)"_s);
    ASSERT_TRUE(l.run());
    EXPECT_EQ(metinler(l, u"FldLYSSonMF1"_s), (QStringList{QString(), u"310.000"_s, u"260.000"_s}));
    expectMatchesReference(l.pages(), u"arOrtalamaPuanlarIlkSonLYS"_s);
}

TEST_F(OrtalamaRaporlariTest, NetsReportPrintsItsCopyWithTheTitleOfTheLastSort)
{
    SpreadModel g;
    NetBasliklariniOlustur(g, {u"TÜRK"_s, u"MAT"_s});
    g.SetMaxRows(2);
    const char16_t *hucreler[2][12] = {
        {u"111", u"12", u"Ali", u"Kaya", u"10A", u"2", u"11.00", u"6.00", u"9.50", u"2.50", u"1.00", u"2.25"},
        {u"222", u"7", u"Veli", u"Su", u"10B", u"1", u"20.00", u"0.00", u"20.00", u"", u"", u""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 12; ++c)
            g.SetText(r + 1, c + 1, QString::fromUtf16(hucreler[r][c]));
    arOrtalamaNetlerYatay r(g, {u"TÜRK"_s, u"MAT"_s}, NetListesiBasligi(true, SiraSecenegi::Net, u"MAT"_s));
    g.SetMaxRows(0); // the window's table changes after the print: the report keeps its copy
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Yapılan Sınavların Ortalama Puan Listesi"_s);
    EXPECT_EQ(r.pageSettings.orientation, PageOrientation::Landscape);
    EXPECT_EQ(metinler(r, u"lblBaslik2"_s),
              QStringList{u"Sınav Ortalama Netlerine Göre Sıralı Liste (Sınıf + MAT Neti Sırasında)"_s});
    EXPECT_EQ(metinler(r, u"LblDers1"_s), QStringList{u"TÜR"_s});
    EXPECT_EQ(metinler(r, u"fldNumara"_s), (QStringList{u"12"_s, u"7"_s}));
    EXPECT_EQ(metinler(r, u"fldOrtNet1"_s), QStringList{u"14.75"_s});
    EXPECT_EQ(metinler(r, u"fldOrtNet2"_s), QStringList{u"1.13"_s}); // 2.25 / 2
    expectMatchesReference(r.pages(), u"arOrtalamaNetlerYatay"_s);
}

} // namespace

namespace {

// A report's pages written as a PDF, as pdftotext reads them with `secenek` ("-layout", "-bbox");
// empty, the test told, where the file is not written or not read.
QString pdfMetni(const Report &r, const QString &secenek)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"liste.pdf"_s);
    QString hata;
    const bool yazildi = dir.isValid() && ReportExport::writePdf(r.pages(), pdf, r.tag, &hata);
    EXPECT_TRUE(yazildi) << hata.toStdString();
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {secenek, pdf, u"-"_s});
    EXPECT_TRUE(yazildi && pdftotext.waitForFinished(30000));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The words of a PDF from `ust` down (in points), as pdftotext -bbox reads them, that stand off
// the baseline of a word of their size beside them on their line: boxes of one height whose tops
// lie less than 2 pt apart and whose bottoms more than 0.02 pt. Each finding reads "word y
// (beside word y)".
QStringList egriSatirlar(const QString &bbox, double ust)
{
    static const QRegularExpression kelime(
        uR"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<std::tuple<double, double, QString>> kelimeler;
    for (auto m = kelime.globalMatch(bbox); m.hasNext();) {
        const QRegularExpressionMatch k = m.next();
        if (k.captured(1).toDouble() >= ust)
            kelimeler.append({k.captured(1).toDouble(), k.captured(2).toDouble(), k.captured(3)});
    }
    QStringList out;
    for (const auto &[ust, alt, metin] : std::as_const(kelimeler))
        for (const auto &[ust2, alt2, metin2] : std::as_const(kelimeler))
            if (std::abs(ust - ust2) < 2 && std::abs((alt - ust) - (alt2 - ust2)) < 0.01 && alt - alt2 > 0.02)
                out.append(metin + u' ' + QString::number(alt) + u" (beside " + metin2 + u' '
                           + QString::number(alt2) + u')');
    return out;
}

// A report's first page written as a PDF and drawn by pdftoppm at `dpi`, as a reader sees it
// printed; a null image, the test told, where it is not.
QImage pdfSayfasi(const Report &r, int dpi)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"liste.pdf"_s);
    QString hata;
    const bool yazildi = dir.isValid() && ReportExport::writePdf(r.pages(), pdf, r.tag, &hata);
    EXPECT_TRUE(yazildi) << hata.toStdString();
    QProcess pdftoppm;
    pdftoppm.start(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                                   u"-singlefile"_s, pdf, dir.filePath(u"sayfa"_s)});
    EXPECT_TRUE(yazildi && pdftoppm.waitForFinished(60000));
    return QImage(dir.filePath(u"sayfa.png"_s));
}

// The words of a page drawn at `dpi` (pdftotext's places, in points) whose letters touch the rule
// over or under their line: from the word's middle up (and down) to the first rule drawn across
// its whole width and past its ends (a letter's own stroke does not reach past them), no row of
// pixels between the letters and the rule is left white (a pixel darker than half counts as ink).
// Each finding reads the word.
QStringList kuraliTutanSozcukler(const QImage &sayfa, const QString &bbox, int dpi)
{
    static const QRegularExpression kelime(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    const double olcek = dpi / 72.0;
    const auto murekkep = [&sayfa](int x0, int x1, int y) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += qGray(sayfa.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    QStringList out;
    for (auto it = kelime.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int x0 = int(std::ceil(m.captured(1).toDouble() * olcek)) + 1;
        const int x1 = int(std::floor(m.captured(3).toDouble() * olcek)) - 1;
        const double ust = m.captured(2).toDouble() * olcek, alt = m.captured(4).toDouble() * olcek;
        if (x1 - x0 < 4 || x0 < 5 || x1 + 5 >= sayfa.width())
            continue;
        const int orta = int((ust + alt) / 2), uzak = int(alt - ust);
        for (const int yon : {-1, 1}) {
            for (int y = orta; y >= 0 && y < sayfa.height() && std::abs(y - orta) <= uzak; y += yon) {
                if (murekkep(x0 - 5, x1 + 5, y) < (x1 - x0 + 11) * 9 / 10)
                    continue;
                // The rule's row nearest the word: the row before it, towards the word, is white.
                if (murekkep(x0, x1, y - yon) > 0)
                    out.append(m.captured(5)
                               + (yon < 0 ? u" (the rule over it)"_s : u" (the rule under it)"_s));
                break;
            }
        }
    }
    return out;
}

// Every list of the averages with the longest names a school stores: thirteen classes of 12-15
// letters, a student of two given names and a long surname, a number of six digits, scores of
// the most digits. No text is cut, none runs into another, none prints smaller than a report ever
// prints, no name is broken within a word (the class printed "MEZUNAKŞAMG" over "RUBU" at 6 pt
// while the score columns had room: the student's columns did not know their texts; the YGS
// first-versus-rest list printed "MEZUNSABAHG" over "RUBU" while its table stopped 23 mm short of
// the paper's right edge; the nets across broke every class: their thirty-six figures leave the
// names no room on one line), and each line prints at one size (the YGS first-versus-rest list
// printed the class at 6.7 pt beside 7.8 pt figures).
TEST_F(OrtalamaRaporlariTest, EveryAverageListPrintsTheLongestNamesWhole)
{
    QStringList puanlar;
    for (int i = 0; i < 12; ++i)
        puanlar << u"499.999"_s;
    sinif = true;
    puanTipi = u"DIL-3"_s;
    // The nets across: twelve subjects, each D, Y and N of six characters, a net's least
    // ("-49.75": a net is at least -50, two hundred questions each answered wrong). Thirty-six
    // figures leave the student's names no room on the landscape line: a subject's D stands over
    // its Y, and the names read whole beside the rest.
    SpreadModel netler;
    NetBasliklariniOlustur(netler, kodlar(12));
    netler.SetMaxRows(int(UzunSiniflar::adlar().size()));
    for (int r = 1; r <= netler.MaxRows(); ++r) {
        const QStringList ogrenci{
            u"1"_s, u"123456"_s, UzunSiniflar::Ad, UzunSiniflar::Soyad, UzunSiniflar::adlar().at(r - 1),
            u"99"_s};
        for (int c = 1; c <= ogrenci.size(); ++c)
            netler.SetText(r, c, ogrenci[c - 1]);
        for (int c = ogrenci.size() + 1; c <= netler.MaxCols(); ++c)
            netler.SetText(r, c, u"-49.75"_s);
    }
    const struct
    {
        const char *ad;
        std::function<std::unique_ptr<Report>()> yap;
    } listeler[] = {
        {"arOrtalamaPuanlarYGS", [&] { return std::make_unique<arOrtalamaPuanlarYGS>(*this); }},
        {"arOrtalamaPuanlarLYS", [&] { return std::make_unique<arOrtalamaPuanlarLYS>(*this); }},
        {"arOrtalamaPuanlarIlkSonYGS", [&] { return std::make_unique<arOrtalamaPuanlarIlkSonYGS>(*this); }},
        {"arOrtalamaPuanlarIlkSonLYS", [&] { return std::make_unique<arOrtalamaPuanlarIlkSonLYS>(*this); }},
        {"arOrtalamaNetlerYatay",
         [&] { return std::make_unique<arOrtalamaNetlerYatay>(netler, kodlar(12), std::nullopt); }},
    };
    for (const auto &l : listeler) {
        SCOPED_TRACE(l.ad);
        tablo.SetMaxRows(0);
        for (const QString &sinifAdi : UzunSiniflar::adlar()) {
            satir(u"123456"_s, UzunSiniflar::Ad, sinifAdi, u"99"_s, puanlar, puanlar);
            tablo.SetText(tablo.MaxRows(), 4, UzunSiniflar::Soyad);
        }
        const std::unique_ptr<Report> r = l.yap();
        ASSERT_TRUE(r->run());
        ASSERT_GE(r->pages().count(), 1);
        const QStringList hatalar = yazimHatalari(r->pages())
                                    + bolunmusAdlar(r->pages(), UzunSiniflar::bolunmeyenler())
                                    + boyuAyriSatirlar(r->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        // On paper too: the PDF's text holds each class as one word, once (one student each).
        const QStringList sozcukler = pdfMetni(*r, u"-layout"_s).split(QRegularExpression(u"\\s+"_s));
        for (const QString &sinifAdi : UzunSiniflar::adlar())
            EXPECT_EQ(sozcukler.count(sinifAdi), 1) << sinifAdi.toStdString();
    }
}

// "Puan Karşılaştırmalı Sıralı Liste" of two exams with the thirteen long classes, YGS and LYS:
// no figure's last digit and no class's last letter stands under the thick rule that ends its
// column, in the page model and in the PDF (the thick rule between "Son Sınav Puanları" and
// "Sınav Ortalama Puanları" covered half the 6 of "126.716"; "MEZUNAKŞAMGRUBU" ended at 237.6 pt
// under the rule after the class column, whose next figure started at 239.2 pt: the list fitted
// each text to its cell edge to edge, counting no rule's width). Names with the marks of Turkish
// capitals over and under them ("ÖZGÜR", "İLKNUR", "ÇAĞLA", "KARAOSMANOĞLU", "10ANADOLUSÖZEL")
// keep their letters' ink clear of the rules over and under their line likewise, on the page
// drawn at 400 dpi too (the dots of "Ö" and "İ" and the breve of "Ğ" merged into the rule over
// their row: "10ANADOLUSÖZEL" read "10ANADOLUSOZEL").
TEST_F(OrtalamaRaporlariTest, FirstVersusRestListsKeepTheirFiguresAndClassesClearOfTheThickRules)
{
    const QList<std::pair<QString, QString>> adlar{
        {UzunSiniflar::Ad, UzunSiniflar::Soyad},
        {u"ÖZGÜR"_s, u"ÖZTÜRK"_s},
        {u"İLKNUR"_s, u"KARAOSMANOĞLU"_s},
        {u"ÇAĞLA"_s, u"ÇELİK"_s},
        {u"ŞÜKRÜ"_s, u"ÜNAL"_s},
        {u"ÂDEM"_s, u"GÜNEŞ"_s},
    };
    const struct
    {
        const char *ad;
        int puanSayisi;
        std::function<std::unique_ptr<Report>()> yap;
    } listeler[] = {
        {"YGS", 6, [&] { return std::make_unique<arOrtalamaPuanlarIlkSonYGS>(*this); }},
        {"LYS", 12, [&] { return std::make_unique<arOrtalamaPuanlarIlkSonLYS>(*this); }},
    };
    for (const auto &l : listeler) {
        SCOPED_TRACE(l.ad);
        tablo.SetMaxRows(0);
        for (const QString &sinifAdi : UzunSiniflar::adlar()) {
            const auto &[ad, soyad] = adlar[tablo.MaxRows() % adlar.size()];
            satir(u"123456"_s, ad, sinifAdi, u"2"_s, QStringList(l.puanSayisi, u"126.716"_s),
                  QStringList(l.puanSayisi, u"126.282"_s));
            tablo.SetText(tablo.MaxRows(), 4, soyad);
        }
        const std::unique_ptr<Report> r = l.yap();
        ASSERT_TRUE(r->run());
        ASSERT_EQ(r->pages().count(), 1);
        const QStringList altinda = cizgiyeDegenMetinler(r->pages());
        EXPECT_TRUE(altinda.isEmpty()) << altinda.join(u'\n').toStdString();
        // A student's number, name and class, in cells as tall as the scores stacked beside them,
        // on the baseline of the scores' first line ("2 123 CAN ÇELİK 11EŞİTAĞIRLK" stood 0.51 pt
        // below its scores).
        const QStringList kayan = tabandanKayanMetinler(r->pages());
        EXPECT_TRUE(kayan.isEmpty()) << kayan.join(u'\n').toStdString();

        // On paper: every word of the lines and the means clear of each thick rule's ink, as
        // pdftotext reads the words' places (to a tenth of a point: the room between is the page
        // model's to hold).
        const ReportPage &sayfa = r->pages().pages.first();
        QList<double> kalinlar; // the thick rules across, in points
        double ust = 1e9;       // the top of the first line, in points
        for (const PageItem &it : sayfa.items) {
            if (it.kind != PageItem::Text || it.style().section == u"PageHeader"_s)
                continue;
            ust = qMin(ust, it.rect.top() / 20);
            if (it.style().border.left == LineStyle::Thick && !kalinlar.contains(it.rect.left() / 20))
                kalinlar.append(it.rect.left() / 20);
            if (it.style().border.right == LineStyle::Thick && !kalinlar.contains(it.rect.right() / 20))
                kalinlar.append(it.rect.right() / 20);
        }
        ASSERT_GE(kalinlar.size(), 3); // before the first block, between the two, after the second
        const QString html = pdfMetni(*r, u"-bbox"_s);
        static const QRegularExpression kelime(
            uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"_s);
        const double yari = 3 * 15 / 20.0 / 2; // half a thick rule's ink, in points
        int okunan = 0, sinifSayisi = 0;
        for (auto it = kelime.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(2).toDouble() < ust)
                continue;
            ++okunan;
            sinifSayisi += UzunSiniflar::adlar().contains(m.captured(4)) ? 1 : 0;
            const double sol = m.captured(1).toDouble(), sag = m.captured(3).toDouble();
            for (const double x : std::as_const(kalinlar))
                EXPECT_TRUE(sag <= x - yari || sol >= x + yari)
                    << m.captured(4).toStdString() << " from " << sol << " to " << sag << " pt, the rule at "
                    << x << " pt";
        }
        EXPECT_EQ(sinifSayisi, UzunSiniflar::adlar().size());
        EXPECT_GT(okunan, 13 * l.puanSayisi);
        // The words of one size on a line of the list, as pdftotext reads them, share one baseline.
        const QStringList egri = egriSatirlar(html, ust);
        EXPECT_TRUE(egri.isEmpty()) << egri.join(u'\n').toStdString();

        // Drawn at 400 dpi, a white row of pixels stands between every word's letters and the
        // rules over and under its line.
        const QImage resim = pdfSayfasi(*r, 400);
        ASSERT_FALSE(resim.isNull());
        const QStringList degen = kuraliTutanSozcukler(resim, html, 400);
        EXPECT_TRUE(degen.isEmpty()) << degen.join(u'\n').toStdString();
    }
}

} // namespace
