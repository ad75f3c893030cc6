// One fixture card rendered to PDF: its text (pdftotext -layout) and the places of a few
// fields (pdftotext -bbox) against the reference files in reference/. With
// KORVEN_REFERENCE_UPDATE=1 the test writes the files instead.

#include "KarneFixture.h"

#include "reports/cards/arSinavKarneDuzKonulu.h"
#include "reports/engine/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The path is built from the place of this source file, so the references are found whatever the
// working directory is, and an update writes them into the source tree.
QString referansYolu(const QString &ad)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(u"reference/"_s + ad);
}

QString calistir(const QStringList &args)
{
    // Each call ends with "-" as the output file, which makes pdftotext write to standard output,
    // where the text is collected. The wait is limited to 30 seconds.
    QProcess p;
    p.start(u"pdftotext"_s, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool guncelle()
{
    return qEnvironmentVariable("KORVEN_REFERENCE_UPDATE") == u"1";
}

// Compares a text with its reference file (or writes it).
void referansla(const QString &ad, const QString &metin)
{
    QFile f(referansYolu(ad));
    if (guncelle()) {
        QDir().mkpath(QFileInfo(f).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(metin.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_EQ(metin.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << ad.toStdString();
}

// The words of a page with their left and top in points, in reading order.
QList<std::tuple<QString, double, double>> kelimeler(const QString &pdf)
{
    QList<std::tuple<QString, double, double>> list;
    const QString html = calistir({u"-bbox"_s, pdf, u"-"_s});
    // Takes the left edge, the top edge and the text of each word element; the attributes in
    // between are skipped.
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
    // All 40 questions start with one topic and the first ten are then given another, so the
    // subject has two topics on the card: ten questions and thirty.
    QList<int> tr(40, paragraf);
    for (int i = 0; i < 10; ++i)
        tr[i] = sozcuk;
    anahtar(1, 1, u"ABCDE"_s.repeated(8), tr);
    anahtar(3, 1, u"EDCBA"_s.repeated(8), QList<int>(40, sayilar));
    anahtar(2, 1, u"AAAAABBBBB"_s.repeated(4), QList<int>(40, tarih));
    const int o = ogrenci(123, u"Ayşe"_s, u"Yılmaz"_s, u"10"_s, u"A"_s);
    // The counts are given by hand and must agree with the answer string. Against ABCDE repeated,
    // the first 14 letters and the 16th are right and five are wrong, with 20 left blank. The net
    // is 15 - 5 / 4 = 13.75, and 13.75 of 40 is 34.38 percent.
    cevap(o, 1, 1, u"ABCDEABCDEABCDAAAAAA                    "_s, 15, 5, 20, 13.75, 34.38);
    cevap(o, 3, 1, u"EDCBA"_s.repeated(4) + QString(20, u' '), 20, 0, 20, 20.0, 50.0);
    // Five A match and five C stand against B: 5 - 5 / 4 = 3.75, which is 9.38 percent of 40.
    cevap(o, 2, 1, u"AAAAACCCCC"_s + QString(30, u' '), 5, 5, 30, 3.75, 9.38);
    for (int t = 1; t <= 6; ++t)
        puan(o, t, 200 + t * 10.5, t, t + 10);
    m_kaynak.sinifSatiri(u"10"_s, u"A"_s, u"25"_s);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(o));

    arSinavKarneDuzKonulu r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 1);
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"karne.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf, r.tag, &error)) << error.toStdString();

    referansla(u"arSinavKarneDuzKonulu.txt"_s, calistir({u"-layout"_s, pdf, u"-"_s}));

    // The places of a few fields: the first word of each, in points from the page's corner.
    const QStringList alanlar = {u"FldKurumAdi"_s, u"FldNumarasi"_s,   u"FldSinavTarihi"_s,
                                 u"FldUstDers1"_s, u"FldCevapAnah1"_s, u"FldOgrCevap1"_s,
                                 u"FldPuan1"_s,    u"FldKonuAdi1"_s};
    const auto words = kelimeler(pdf);
    QString yerler;
    for (const QString &alan : alanlar) {
        const PageItem *it = r.pages().pages[0].item(alan);
        ASSERT_TRUE(it) << alan.toStdString();
        // Only the first word is looked for, because pdftotext lists words one by one and a field
        // may hold several.
        const QString ilkKelime = it->text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts).value(0);
        // The word must stand inside the field's box of the page model (twips / 20 = points).
        const QRectF kutu(it->rect.left() / 20 - 1, it->rect.top() / 20 - 1, it->rect.width() / 20 + 2,
                          it->rect.height() / 20 + 2);
        // The text alone is not enough, since the same word may stand in several places on the
        // card; its left top corner must also lie in the box.
        const auto w = std::find_if(words.begin(), words.end(), [&](const auto &k) {
            return std::get<0>(k) == ilkKelime && kutu.contains(QPointF(std::get<1>(k), std::get<2>(k)));
        });
        ASSERT_NE(w, words.end()) << alan.toStdString();
        // One decimal keeps tiny differences out of the reference. The lines follow the order of
        // alanlar, so changing that list means writing the file anew.
        yerler += alan + u' ' + ilkKelime + u' ' + QString::number(std::get<1>(*w), 'f', 1) + u' '
                  + QString::number(std::get<2>(*w), 'f', 1) + u'\n';
    }
    referansla(u"arSinavKarneDuzKonulu.places"_s, yerler);
}
