// The rules a printed text keeps clear of: beside it, above and below it, and its row's one
// baseline where its letters' marks move it.

#include "EngineFrame.h"
#include "KesikMetinler.h"
#include "ProgramOutput.h"

#include "reportengine/Report.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportFonts.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <numeric>
#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A line of three cells, a class and a figure each exactly as wide as its text at 7 pt with its
// own left side's room, with a rule of one kind at the end of each: the next cell's drawn side,
// a line, a box's side or its own side.
class CizgiliSatir : public Report
{
public:
    enum Cizgi { KomsuKenari, KalinKomsuKenari, Dogru, KalinDogru, Kutu, KalinKendiKenari };
    static inline const QString kSinif = u"MEZUNAKŞAMGRUBU"_s;
    static inline const QString kPuan = u"126.716"_s;

    explicit CizgiliSatir(Cizgi cizgi)
        : Report(u"arCizgiliSatir"_s)
    {
        printWidth = 9000;
        Detail->height = 300;
        ReportFont yazi;
        yazi.size = 7;
        const QFontMetricsF &fm = ReportFonts::metrics(yazi);
        const int sinif = int(std::ceil(fm.horizontalAdvance(kSinif) + 30));
        const int puan = int(std::ceil(fm.horizontalAdvance(kPuan) + 30));
        Control *a = Detail->addLabel(u"FldSinif"_s, 0, 0, sinif, 300, kSinif);
        Control *b = Detail->addLabel(u"FldPuan"_s, sinif, 0, puan, 300, kPuan);
        Control *c = Detail->addLabel(u"FldSonra"_s, sinif + puan, 0, 1000, 300, u"Sonra"_s);
        for (Control *f : {a, b, c}) {
            f->setFont(u"Arial"_s, 7).setBorders(true, true, false, true);
            f->wordWrap = false;
        }
        b->setAlignment(TextAlign::Right);
        for (Control *sag : {b, c}) {
            const int x = sag->left;
            switch (cizgi) {
            case KomsuKenari: break;
            case KalinKomsuKenari: sag->border.left = LineStyle::Thick; break;
            case Dogru:
            case KalinDogru:
                sag->border.left = LineStyle::None;
                Detail->addLine(u"Lin"_s + sag->name(), x, 0, x, 300)->lineWeight = cizgi == Dogru ? 15 : 45;
                break;
            case Kutu:
                sag->border.left = LineStyle::None;
                Detail->addBox(u"Box"_s + sag->name(), x, 0, sag->width, 300);
                break;
            case KalinKendiKenari: (sag == b ? a : b)->border.right = LineStyle::Thick; break;
            }
        }
    }
};

// A text keeps clear of every rule drawn on its sides, whoever draws it, a thick rule counted with
// its whole width: its room ends the rule's ink and kRuleClearance before the rule, and a text
// that filled its cell edge to edge prints smaller, whole, on its line (the figure "126.716" read
// "126.71" and half a 6 under the thick rule after its column; "MEZUNAKŞAMGRUBU" ended under the
// next cell's side: the room counted only the text's own sides).
TEST_F(ReportFitTest, ATextKeepsClearOfEveryRuleDrawnOnItsSides)
{
    const struct
    {
        const char *ad;
        CizgiliSatir::Cizgi cizgi;
        double murekkep; // half the rule's ink across
    } cases[] = {
        {"the next cell's side", CizgiliSatir::KomsuKenari, 7.5},
        {"the next cell's thick side", CizgiliSatir::KalinKomsuKenari, 22.5},
        {"a line", CizgiliSatir::Dogru, 7.5},
        {"a thick line", CizgiliSatir::KalinDogru, 22.5},
        {"a box's side", CizgiliSatir::Kutu, 7.5},
        {"its own thick side", CizgiliSatir::KalinKendiKenari, 22.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        CizgiliSatir r(c.cizgi);
        ASSERT_TRUE(r.run());
        const ReportPage &sayfa = r.pages().pages.first();
        for (const QString &ad : {u"FldSinif"_s, u"FldPuan"_s}) {
            const PageItem *it = sayfa.item(ad);
            ASSERT_NE(it, nullptr);
            EXPECT_FALSE(it->text.contains(u'\n')) << it->text.toStdString();
            EXPECT_GE(it->style().font.size, ReportFit::kReadableSize);
            EXPECT_NEAR(ReportFit::textRoom(*it).right(),
                        it->rect.right() - c.murekkep - ReportFit::kRuleClearance, 0.01)
                << ad.toStdString();
        }
        EXPECT_EQ(sayfa.item(u"FldPuan"_s)->text, CizgiliSatir::kPuan);
        const QStringList altinda = cizgiyeDegenMetinler(r.pages());
        EXPECT_TRUE(altinda.isEmpty()) << altinda.join(u'\n').toStdString();
    }
}

// Three rows of one cell at 8.5 pt: "AHMET" over a name, "SONRA" under it; the name's row
// `yukseklik` tall, its text set by `dikey`, between rules of one kind over and under it.
class IsaretliSatir : public Report
{
public:
    enum Cizgi { KendiKenari, KalinKendiKenari, KomsuKenarlari, KalinDogrular, Kutu };

    IsaretliSatir(Cizgi cizgi, const QString &ad, int yukseklik, VerticalAlign dikey)
        : Report(u"arIsaretliSatir"_s)
    {
        printWidth = 9000;
        Detail->height = 600 + yukseklik;
        Control *ust = Detail->addLabel(u"LblUst"_s, 0, 0, 3000, 300, u"AHMET"_s);
        Control *orta = Detail->addLabel(u"LblAd"_s, 0, 300, 3000, yukseklik, ad);
        Control *alt = Detail->addLabel(u"LblAlt"_s, 0, 300 + yukseklik, 3000, 300, u"SONRA"_s);
        for (Control *c : {ust, orta, alt}) {
            c->setFont(u"Arial"_s, 8.5);
            c->wordWrap = false;
        }
        orta->verticalAlignment = dikey;
        switch (cizgi) {
        case KendiKenari: orta->setBorders(false, true, false, true); break;
        case KalinKendiKenari: orta->border.top = orta->border.bottom = LineStyle::Thick; break;
        case KomsuKenarlari:
            ust->setBorders(false, false, false, true);
            alt->setBorders(false, true, false, false);
            break;
        case KalinDogrular:
            for (const int y : {300, 300 + yukseklik})
                Detail->addLine(u"Lin"_s + QString::number(y), 0, y, 3000, y)->lineWeight = 45;
            break;
        case Kutu: Detail->addBox(u"BoxAd"_s, 0, 300, 3000, yukseklik); break;
        }
    }
};

// A text's ink, with the marks over its capitals (the dots of "İ", "Ö", "Ü", the breve of "Ğ",
// the circumflex of "Â") and under them (the cedillas of "Ç", "Ş"), keeps clear of the rules
// above and below it, whoever draws them, a thick rule at its whole width: the rule's ink and
// kRuleClearance stand between them. Where its box has room the text moves within it; where it
// has not, its row grows and the row after it moves down; no text prints smaller, and one without
// such a mark stays where it stood (the dots of "ÖZGÜR" stood a twip from the rule over its row:
// the text was set from its box's top at the font's ascent, the rule's inner half in the box).
TEST_F(ReportFitTest, ATextsMarksKeepClearOfTheRulesAboveAndBelowIt)
{
    const struct
    {
        const char *ad;
        IsaretliSatir::Cizgi cizgi;
        double murekkep; // half the rules' ink across
        int yukseklik;
        VerticalAlign dikey;
        bool buyur; // the row grows for a text with marks
    } cases[] = {
        {"its own rules", IsaretliSatir::KendiKenari, 7.5, 300, VerticalAlign::Top, false},
        {"its own thick rules", IsaretliSatir::KalinKendiKenari, 22.5, 300, VerticalAlign::Top, false},
        {"the rows' rules beside it", IsaretliSatir::KomsuKenarlari, 7.5, 300, VerticalAlign::Bottom, false},
        {"thick lines", IsaretliSatir::KalinDogrular, 22.5, 300, VerticalAlign::Middle, false},
        {"a box", IsaretliSatir::Kutu, 7.5, 300, VerticalAlign::Bottom, false},
        {"a row a line high", IsaretliSatir::KendiKenari, 7.5, 170, VerticalAlign::Top, true},
        {"a row a line high between thick lines", IsaretliSatir::KalinDogrular, 22.5, 190,
         VerticalAlign::Middle, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        for (const QString &ad :
             {u"ÖZGÜR"_s, u"İLKNUR"_s, u"ÇAĞLA"_s, u"KARAOSMANOĞLU"_s, u"ŞÂHİN"_s, u"AHMET"_s}) {
            SCOPED_TRACE(ad.toStdString());
            IsaretliSatir r(c.cizgi, ad, c.yukseklik, c.dikey);
            ASSERT_TRUE(r.run());
            ASSERT_EQ(r.pages().count(), 1);
            const ReportPage &sayfa = r.pages().pages.first();
            const PageItem *it = sayfa.item(u"LblAd"_s);
            ASSERT_NE(it, nullptr);
            EXPECT_EQ(it->text, ad);
            EXPECT_EQ(it->style().font.size, 8.5);
            const QStringList degen = cizgiyeDegenMetinler(r.pages());
            EXPECT_TRUE(degen.isEmpty()) << degen.join(u'\n').toStdString();
            // The ink as the page sets it, from the font's outlines.
            const QFontMetricsF &fm = ReportFonts::metrics(it->style().font);
            const QRectF oda = ReportFit::textRoom(*it);
            double taban = oda.top() + fm.ascent();
            if (c.dikey == VerticalAlign::Middle)
                taban += (oda.height() - fm.height()) / 2;
            else if (c.dikey == VerticalAlign::Bottom)
                taban = oda.bottom() - fm.descent();
            const QRectF murekkep = fm.tightBoundingRect(ad).translated(0, taban);
            EXPECT_GE(murekkep.top() - (it->rect.top() + c.murekkep), ReportFit::kRuleClearance - 0.01);
            EXPECT_GE(it->rect.bottom() - c.murekkep - murekkep.bottom(), ReportFit::kRuleClearance - 0.01);
            const bool isaretli = ad != u"AHMET"_s;
            if (!isaretli) {
                EXPECT_EQ(oda.top(), it->rect.top());
                EXPECT_EQ(oda.bottom(), it->rect.bottom());
            }
            if (c.buyur && isaretli)
                EXPECT_GT(it->rect.height(), c.yukseklik);
            else
                EXPECT_EQ(it->rect.height(), c.yukseklik);
            EXPECT_EQ(sayfa.item(u"LblAlt"_s)->rect.top(), it->rect.bottom());
        }
    }
}

// A printed row of ruled cells at 8 pt: a list's line under its captions, a card's topic table
// (each cell a table of lines), a header's row of captions, or a list's line whose student's
// number, name and class stand in cells two lines tall beside two lines of subject figures, its
// cells `yukseklik` tall (a line of figures, there) and set by `dikey`; names with the marks of
// Turkish capitals over and under them beside plain ones and figures. Or a form's name line with
// no rules, the exam's number and date designed 20 twips lower than the name.
class IsaretliSatirlar : public Report
{
public:
    enum Bicim { Liste, KonuTablosu, BaslikSatiri, UzunHucreler, FormSatiri };
    // A case of the tests: its name, its row and, for a list, whether a long name in one of its
    // lines makes that line print smaller.
    struct Durum
    {
        const char *ad;
        Bicim bicim;
        int yukseklik;
        VerticalAlign dikey;
        bool uzunAd = false;
    };

    IsaretliSatirlar(Bicim bicim, int yukseklik, VerticalAlign dikey)
        : Report(u"arIsaretliSatirlar"_s)
    {
        printWidth = 9000;
        const auto hucre = [&](Section *s, const QString &ad, int x, int w, int y, int h,
                               const QString &metin, bool alan) {
            Control *c = alan ? s->addField(ad, x, y, w, h, metin) : s->addLabel(ad, x, y, w, h, metin);
            c->setFont(u"Arial"_s, 8).setBorders(true, !alan, true, true);
            c->verticalAlignment = dikey;
            c->wordWrap = false;
            return c;
        };
        if (bicim == Liste) {
            PageHeader->height = 300;
            Detail->height = yukseklik;
            const struct
            {
                const char16_t *ad, *baslik;
                int genislik;
            } kolonlar[] = {{u"Sira", u"Sıra", 500},
                            {u"Ad", u"Adı", 1500},
                            {u"Soyad", u"Soyadı", 2000},
                            {u"Sinif", u"Sınıf", 1400},
                            {u"Puan", u"Puan", 1000}};
            int x = 0;
            for (const auto &k : kolonlar) {
                hucre(PageHeader, u"Lbl"_s + QString::fromUtf16(k.ad), x, k.genislik, 0, 300,
                      QString::fromUtf16(k.baslik), false);
                hucre(Detail, u"Fld"_s + QString::fromUtf16(k.ad), x, k.genislik, 0, yukseklik,
                      QString::fromUtf16(k.ad), true);
                x += k.genislik;
            }
            QList<QVariantMap> satirlar;
            const std::pair<QString, QString> adlar[] = {{u"ŞÂHİN"_s, u"ÇAĞLA"_s},
                                                         {u"AHMET"_s, u"KARAOSMANOĞLU"_s},
                                                         {u"ÖZGÜR"_s, u"AHMET"_s},
                                                         {u"AHMET"_s, u"ÇAKIR"_s},
                                                         {u"İLKNUR"_s, u"ŞEN"_s}};
            int sira = 5;
            for (const auto &[ad, soyad] : adlar)
                satirlar.append({{u"Sira"_s, sira++},
                                 {u"Ad"_s, ad},
                                 {u"Soyad"_s, soyad},
                                 {u"Sinif"_s, u"11SAYISALALF"_s},
                                 {u"Puan"_s, u"110.428"_s}});
            setRows(satirlar);
        } else if (bicim == UzunHucreler) {
            PageHeader->height = 300;
            Detail->height = 2 * yukseklik;
            const std::pair<const char16_t *, int> uzunlar[] = {
                {u"Sira", 500}, {u"Ad", 1500}, {u"Soyad", 2000}, {u"Sinif", 1400}};
            int x = 0;
            for (const auto &[ad, genislik] : uzunlar) {
                hucre(PageHeader, u"Lbl"_s + QString::fromUtf16(ad), x, genislik, 0, 300,
                      QString::fromUtf16(ad), false);
                hucre(Detail, u"Fld"_s + QString::fromUtf16(ad), x, genislik, 0, 2 * yukseklik,
                      QString::fromUtf16(ad), true);
                x += genislik;
            }
            hucre(PageHeader, u"LblDersler"_s, x, 1800, 0, 300, u"Dersler"_s, false);
            for (int satir = 0; satir < 2; ++satir)
                for (int d = 0; d < 3; ++d) {
                    const QString alan = u"Ders%1_%2"_s.arg(satir).arg(d);
                    hucre(Detail, u"Fld"_s + alan, x + d * 600, 600, satir * yukseklik, yukseklik, alan,
                          true);
                }
            QList<QVariantMap> satirlar;
            const std::pair<QString, QString> adlar[] = {
                {u"ŞÂHİN"_s, u"ÇAĞLA"_s}, {u"AHMET"_s, u"KARAOSMANOĞLU"_s}, {u"İLKNUR"_s, u"ŞEN"_s}};
            int sira = 5;
            for (const auto &[ad, soyad] : adlar) {
                QVariantMap satir{
                    {u"Sira"_s, sira++}, {u"Ad"_s, ad}, {u"Soyad"_s, soyad}, {u"Sinif"_s, u"11SAYISALALF"_s}};
                const char16_t *figurler[] = {u"29", u"13", u"25.75", u"11", u"2", u"10.50"};
                for (int k = 0; k < 6; ++k)
                    satir.insert(u"Ders%1_%2"_s.arg(k / 3).arg(k % 3), QString::fromUtf16(figurler[k]));
                satirlar.append(satir);
            }
            setRows(satirlar);
        } else if (bicim == FormSatiri) {
            Detail->height = 600;
            const auto serbest = [&](const QString &ad, int x, int w, int y, const QString &metin) {
                Control *c = Detail->addLabel(ad, x, y, w, 240, metin);
                c->setFont(u"Arial"_s, 8);
                c->verticalAlignment = dikey;
                c->wordWrap = false;
            };
            serbest(u"LblAdi"_s, 0, 1000, 0, u"Adı Soyadı"_s);
            serbest(u"LblIki"_s, 1000, 150, 0, u":"_s);
            serbest(u"LblAd"_s, 1150, 2500, 0, u"ŞÂHİN ÇAĞLA"_s);
            serbest(u"LblSinavNo"_s, 4000, 600, 20, u"12"_s);
            serbest(u"LblTarih"_s, 4700, 1300, 20, u"18.12.2026"_s);
            setRows({QVariantMap()});
        } else if (bicim == KonuTablosu) {
            Detail->height = yukseklik;
            hucre(Detail, u"LblKonu"_s, 0, 2500, 0, yukseklik,
                  u"Konu İngilizce 1\nKonu İngilizce 2\nKonu İngilizce 3\nKonu İngilizce 4"_s, false);
            hucre(Detail, u"LblSoru"_s, 2500, 600, 0, yukseklik, u"3\n4\n5\n6"_s, false);
            hucre(Detail, u"LblDogru"_s, 3100, 600, 0, yukseklik, u"2\n4\n1\n6"_s, false);
            hucre(Detail, u"LblBasari"_s, 3700, 800, 0, yukseklik, u"%67\n%100\n%20\n%100"_s, false);
            setRows({QVariantMap()});
        } else {
            PageHeader->height = yukseklik;
            const char16_t *basliklar[] = {
                u"Sıra", u"Türk Dili ve Edebiyatı", u"İngilizce", u"Coğrafya-1", u"Matematik", u"Puan"};
            int x = 0;
            for (const char16_t *b : basliklar) {
                hucre(PageHeader, u"Lbl"_s + QString::number(x), x, 1400, 0, yukseklik, QString::fromUtf16(b),
                      false);
                x += 1400;
            }
            setRows({QVariantMap()});
        }
    }
};

// The texts of a printed row share one baseline: where a text's marks need room under the rule
// over its row, the whole row moves down with it, or the row grows, and every letter's ink keeps
// clear of the rules as before, no text smaller. On a list's line, a card's topic table and a
// header's row of captions, as the page model places them and as pdftotext reads the PDF ("ŞÂHİN"
// stood 0.51 pt and "ÇAĞLA" 0.46 pt below "5", "11SAYISALALF" and "110.428" of their row, each
// text moved down alone within its box; "Konu İngilizce 1" 0.57 pt below its figures). Whatever
// boxes hold them: a student's number, name and class in cells two lines tall stood 0.57 pt below
// the subject figures of their first line (only texts of one top and bottom moved together), and a
// form's exam number and date, designed 20 twips lower, 1.0 pt below its name line.
TEST_F(ReportFitTest, ARowsTextsShareOneBaselineWhereTheirMarksMoveThem)
{
    const IsaretliSatirlar::Durum cases[] = {
        {"a list's line", IsaretliSatirlar::Liste, 300, VerticalAlign::Top},
        {"a list's line, middle", IsaretliSatirlar::Liste, 300, VerticalAlign::Middle},
        {"a list's line a line high", IsaretliSatirlar::Liste, 200, VerticalAlign::Middle},
        {"a card's topic table", IsaretliSatirlar::KonuTablosu, 900, VerticalAlign::Top},
        {"a header's row of captions", IsaretliSatirlar::BaslikSatiri, 260, VerticalAlign::Middle},
        {"a header's row of captions a line high", IsaretliSatirlar::BaslikSatiri, 200,
         VerticalAlign::Middle},
        {"a list's line of tall cells beside one-line ones", IsaretliSatirlar::UzunHucreler, 300,
         VerticalAlign::Top},
        {"a list's line of tall cells a line high", IsaretliSatirlar::UzunHucreler, 200, VerticalAlign::Top},
        {"a form's line with fields set off it", IsaretliSatirlar::FormSatiri, 240, VerticalAlign::Top},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        IsaretliSatirlar r(c.bicim, c.yukseklik, c.dikey);
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.pages().count(), 1);
        const QStringList kayan = tabandanKayanMetinler(r.pages());
        EXPECT_TRUE(kayan.isEmpty()) << kayan.join(u'\n').toStdString();
        const QStringList hatalar = yazimHatalari(r.pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        int isaretli = 0;
        for (const PageItem &it : r.pages().pages.first().items) {
            if (it.kind != PageItem::Text)
                continue;
            EXPECT_EQ(it.style().font.size, 8) << it.text.toStdString();
            isaretli += it.text.contains(QRegularExpression(u"[İÖÜĞÇŞÂ]"_s)) ? 1 : 0;
        }
        EXPECT_GE(isaretli, 1);

        // On paper: the words of one line stand on one baseline, as pdftotext reads their places
        // (each word's box from the font's ascent to its descent about its baseline).
        const QString pdf = dir.filePath(u"satirlar.pdf"_s);
        ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf));
        const QString html = run(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
        static const QRegularExpression kelime(
            uR"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"_s);
        QList<std::tuple<double, double, QString>> kelimeler;
        for (auto m = kelime.globalMatch(html); m.hasNext();) {
            const QRegularExpressionMatch k = m.next();
            kelimeler.append({k.captured(1).toDouble(), k.captured(2).toDouble(), k.captured(3)});
        }
        ASSERT_GE(kelimeler.size(), 6);
        for (const auto &[ust, alt, metin] : std::as_const(kelimeler))
            for (const auto &[ust2, alt2, metin2] : std::as_const(kelimeler))
                if (std::abs(ust - ust2) < 2) {
                    EXPECT_NEAR(alt, alt2, 0.02) << metin.toStdString() << " beside " << metin2.toStdString();
                }
    }
}

// The page sets its rows by the lines each section's fit measured for the rules over and under
// them, not measuring a text twice; where the fit printed a text at another size than it measured
// it at (a row gone smaller for a long name in it, its other texts as the row before printed
// them), the page measures it again: every row stands where a page measuring each text afresh
// sets it.
TEST_F(ReportFitTest, ARowStandsWhereItsTextsMeasuredAfreshSetIt)
{
    const IsaretliSatirlar::Durum cases[] = {
        {"a list's line", IsaretliSatirlar::Liste, 300, VerticalAlign::Top, false},
        {"a list's line a line high", IsaretliSatirlar::Liste, 200, VerticalAlign::Middle, false},
        {"a list's line gone smaller for a long name", IsaretliSatirlar::Liste, 300, VerticalAlign::Top,
         true},
        {"a card's topic table", IsaretliSatirlar::KonuTablosu, 900, VerticalAlign::Top, false},
        {"a header's row of captions a line high", IsaretliSatirlar::BaslikSatiri, 200, VerticalAlign::Middle,
         false},
        {"a list's line of tall cells beside one-line ones", IsaretliSatirlar::UzunHucreler, 300,
         VerticalAlign::Top, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        IsaretliSatirlar r(c.bicim, c.yukseklik, c.dikey);
        if (c.uzunAd) {
            const auto satir = [](int sira, const QString &ad, const QString &soyad) {
                return QVariantMap{{u"Sira"_s, sira},
                                   {u"Ad"_s, ad},
                                   {u"Soyad"_s, soyad},
                                   {u"Sinif"_s, u"11SAYISALALF"_s},
                                   {u"Puan"_s, u"110.428"_s}};
            };
            r.setRows({satir(5, u"ŞÂHİN"_s, u"ÇAĞLA"_s), satir(6, u"ŞÂHİN"_s, u"KARAOSMANOĞULLARINDAN"_s),
                       satir(7, u"ŞÂHİN"_s, u"ÇAĞLA"_s)});
        }
        ASSERT_TRUE(r.run());
        bool kucuk = false, inen = false;
        for (const ReportPage &page : r.pages().pages) {
            QList<PageItem> yeniden = page.items;
            for (PageItem &it : yeniden)
                it.linesDown = 0;
            ReportFit::levelRows(yeniden);
            for (qsizetype i = 0; i < page.items.size(); ++i) {
                const PageItem &it = page.items[i];
                if (it.kind != PageItem::Text)
                    continue;
                EXPECT_EQ(it.linesDown, yeniden[i].linesDown)
                    << it.style().name.toStdString() << ": " << it.text.toStdString();
                kucuk = kucuk || (it.style().name == u"FldAd" && it.style().font.size < 8);
                inen = inen || it.linesDown != 0;
            }
        }
        EXPECT_TRUE(inen);
        EXPECT_EQ(kucuk, c.uzunAd);
    }
}

// The page finds its lines among the texts of one font's measures in order of their baselines,
// whatever order it holds them in: a page of texts of two sizes (its rows again a size larger
// under them, as a header of another size stands over a list), handed over as laid out, backwards
// or the larger first, sets every text alike, the texts of a line moved together.
TEST_F(ReportFitTest, APagesRowsStandAlikeWhateverOrderItHoldsItsTextsIn)
{
    const IsaretliSatirlar::Durum cases[] = {
        {"a list's line", IsaretliSatirlar::Liste, 300, VerticalAlign::Top},
        {"a list's line a line high", IsaretliSatirlar::Liste, 200, VerticalAlign::Middle},
        {"a list's line of tall cells beside one-line ones", IsaretliSatirlar::UzunHucreler, 300,
         VerticalAlign::Top},
        {"a form's line with fields set off it", IsaretliSatirlar::FormSatiri, 240, VerticalAlign::Top},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        IsaretliSatirlar r(c.bicim, c.yukseklik, c.dikey);
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.pages().count(), 1);
        QList<PageItem> page = r.pages().pages.first().items;
        double bottom = 0;
        for (const PageItem &it : std::as_const(page))
            bottom = qMax(bottom, it.rect.bottom());
        const qsizetype laid = page.size();
        for (qsizetype i = 0; i < laid; ++i) {
            PageItem it = page[i];
            it.rect.translate(0, bottom + 600);
            if (it.kind == PageItem::Text) {
                PageItemStyle look = it.style();
                look.font.size = 9;
                it.setStyle(look);
            }
            page.append(it);
        }
        for (PageItem &it : page)
            it.linesDown = 0;
        QList<PageItem> asLaid = page;
        ReportFit::levelRows(asLaid);
        bool inen = false, buyukInen = false;
        for (qsizetype i = 0; i < asLaid.size(); ++i) {
            inen = inen || (i < laid && asLaid[i].linesDown != 0);
            buyukInen = buyukInen || (i >= laid && asLaid[i].linesDown != 0);
        }
        EXPECT_TRUE(inen);
        EXPECT_TRUE(buyukInen);

        QList<qsizetype> geriye(page.size()), buyukOnce;
        std::iota(geriye.rbegin(), geriye.rend(), 0);
        for (qsizetype i = 0; i < page.size(); ++i)
            buyukOnce.append((i + laid) % page.size());
        for (const auto &[sira, siralama] :
             {std::pair("backwards", geriye), std::pair("the larger first", buyukOnce)}) {
            SCOPED_TRACE(sira);
            QList<PageItem> tutulan;
            for (const qsizetype i : siralama)
                tutulan.append(page[i]);
            ReportFit::levelRows(tutulan);
            for (qsizetype k = 0; k < tutulan.size(); ++k)
                EXPECT_EQ(tutulan[k].linesDown, asLaid[siralama[k]].linesDown)
                    << tutulan[k].style().name.toStdString() << " " << tutulan[k].style().font.size << ": "
                    << tutulan[k].text.toStdString();
        }
    }
}
