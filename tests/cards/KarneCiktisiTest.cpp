// Fixture cards against their expected files in tests/cards/reference: the page model of the
// card with topic table and of the coloured card, and the card with topic table rendered to PDF
// (its pdftotext text and the places of a few fields).

#include "KarneFixture.h"
#include "ReferenceFile.h"

#include "cards/arSinavKarneDuzKonulu.h"
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"
#include "reportengine/ReportExport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString calistir(const QStringList &args)
{
    QProcess p;
    p.start(u"pdftotext"_s, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a page with their left and top in points, in reading order.
QList<std::tuple<QString, double, double>> kelimeler(const QString &pdf)
{
    QList<std::tuple<QString, double, double>> list;
    const QString html = calistir({u"-bbox"_s, pdf, u"-"_s});
    static const QRegularExpression re(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"_s);
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString w = m.captured(3);
        w.replace(u"&amp;"_s, u"&"_s).replace(u"&apos;"_s, u"'"_s).replace(u"&quot;"_s, u"\""_s);
        list.append({w, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return list;
}

} // namespace

using KarneCiktisiTest = KarneTest;

TEST_F(KarneCiktisiTest, TopicCardPdfMatchesItsReference)
{
    const int paragraf = konu(1, u"T01"_s, u"Paragraf"_s);
    const int sozcuk = konu(1, u"T02"_s, u"Sözcükte Anlam"_s);
    const int sayilar = konu(3, u"M01"_s, u"Sayılar"_s);
    const int tarih = konu(2, u"S01"_s, u"İnkılap Tarihi"_s);
    QList<int> tr(40, paragraf);
    for (int i = 0; i < 10; ++i)
        tr[i] = sozcuk;
    anahtar(1, 1, u"ABCDE"_s.repeated(8), tr);
    anahtar(3, 1, u"EDCBA"_s.repeated(8), QList<int>(40, sayilar));
    anahtar(2, 1, u"AAAAABBBBB"_s.repeated(4), QList<int>(40, tarih));
    const int o = ogrenci(123, u"Ayşe"_s, u"Yılmaz"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 1, u"ABCDEABCDEABCDAAAAAA                    "_s, 15, 5, 20, 13.75, 34.38);
    cevap(o, 3, 1, u"EDCBA"_s.repeated(4) + QString(20, u' '), 20, 0, 20, 20.0, 50.0);
    cevap(o, 2, 1, u"AAAAACCCCC"_s + QString(30, u' '), 5, 5, 30, 3.75, 9.38);
    for (int t = 1; t <= 6; ++t)
        puan(o, t, 200 + t * 10.5, t, t + 10);
    m_kaynak.sinifSatiri(u"10"_s, u"A"_s, u"25"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));

    arSinavKarneDuzKonulu r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"karne.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf, r.tag, &error)) << error.toStdString();

    expectMatchesReference(r.pages(), u"karne_konulu"_s);
    expectMatchesReference(calistir({u"-layout"_s, pdf, u"-"_s}), u"karne_konulu_pdf"_s);

    // The places of a few fields: the first word of each, in points from the page's corner.
    const QStringList alanlar = {u"FldKurumAdi"_s, u"FldNumarasi"_s,   u"FldSinavTarihi"_s,
                                 u"FldUstDers1"_s, u"FldCevapAnah1"_s, u"FldOgrCevap1"_s,
                                 u"FldPuan1"_s,    u"FldKonuAdi1"_s};
    const auto words = kelimeler(pdf);
    QString yerler;
    for (const QString &alan : alanlar) {
        const PageItem *it = r.pages().pages[0].item(alan);
        ASSERT_TRUE(it) << alan.toStdString();
        const QString ilkKelime = it->text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts).value(0);
        // The word must stand inside the field's box of the page model (twips / 20 = points).
        const QRectF kutu(it->rect.left() / 20 - 1, it->rect.top() / 20 - 1, it->rect.width() / 20 + 2,
                          it->rect.height() / 20 + 2);
        const auto w = std::find_if(words.begin(), words.end(), [&](const auto &k) {
            return std::get<0>(k) == ilkKelime && kutu.contains(QPointF(std::get<1>(k), std::get<2>(k)));
        });
        ASSERT_NE(w, words.end()) << alan.toStdString();
        yerler += alan + u' ' + ilkKelime + u' ' + QString::number(std::get<1>(*w), 'f', 1) + u' '
                  + QString::number(std::get<2>(*w), 'f', 1) + u'\n';
    }
    expectMatchesReference(yerler, u"karne_konulu_pdf_yerler"_s);
}

// The coloured card's page: ten columns with their slices of the parents' keys, colours, and
// topic lines labelled with the topics' codes.
TEST_F(KarneCiktisiTest, ColouredCardPageMatchesItsReference)
{
    const int geo = konu(3, u"G01"_s, u"Üçgenler"_s);
    const int tar = konu(2, u"T01"_s, u"Osmanlı Tarihi"_s);
    anahtar(1, 1, u"ABCDE"_s.repeated(8));
    anahtar(3, 1, u"EDCBA"_s.repeated(8), QList<int>(40, geo));
    anahtar(2, 1, u"ABCDE"_s.repeated(8), QList<int>(17, tar));
    const int o = ogrenci(77, u"Mehmet"_s, u"Öztürk"_s, u"11"_s, u"B"_s);
    cevap(o, 1, 1, u"ABCDE"_s.repeated(8), 40, 0, 0, 40.0, 100.0);
    cevap(o, 301, 1, u"EDCBA"_s.repeated(5) + u"EDD"_s, 27, 1, 0, 26.75, 95.54);
    cevap(o, 302, 1, u"DCBAEDC     "_s, 7, 0, 5, 7.0, 58.33);
    cevap(o, 201, 1, u"ABCDEABCDEABCDE  "_s, 15, 0, 2, 15.0, 88.24);
    for (int t = 1; t <= 6; ++t)
        puan(o, t, 300 + t, t, t);
    m_kaynak.sinifSatiri(u"11"_s, u"B"_s, u"30"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));

    arSinavKarneDuzKonuluDersRenkli r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 1);
    expectMatchesReference(r.pages(), u"karne_renkli"_s);
}
