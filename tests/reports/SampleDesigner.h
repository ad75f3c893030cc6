/*
 * Builds a small student report in code and supplies rows for it, so that a report can be run on
 * known data. The constructor of arOrnekListe lays out the sections once; on a run DataInitialize
 * names the columns and FetchData copies one SampleStudent per call into Fields, where the bound
 * controls find their values. The section callbacks share m_subeOrtalamalari: the class header
 * empties it, a branch footer adds its average, and the class footer draws the list with
 * sampleChart. The chart is right only if the callbacks run in that order.
 */
#pragma once

// A sample designer built the way the system's designers are: a two-level grouped student list
// (class, then branch) with group and report averages, page numbers per class, a can-grow
// name column, lines, boxes, colours and a chart image of the class averages.

#include "core/Format.h"
#include "reportengine/Report.h"

#include <QImage>
#include <QPainter>

struct SampleStudent
{
    QString sinif;
    QString sube;
    QString ad;
    double puan;
};

// Bars of the given values, the way a chart image reaches a report.
inline QImage sampleChart(const QList<double> &values)
{
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The bars share the width equally, with 5 pixels left free on both sides: two values give w =
    // 200 and bars 190 wide. A value is drawn at a fifth of its size, so 250 is 50 pixels high and
    // 1000 fills the height. qMax keeps the divisor at 1 for an empty list, which leaves a plain
    // white image.
    const double w = 400.0 / qMax<qsizetype>(1, values.size());
    for (int i = 0; i < values.size(); ++i)
        p.fillRect(QRectF(i * w + 5, 200 - values[i] / 5, w - 10, values[i] / 5), QColor(40, 90, 200));
    return img;
}

class arOrnekListe : public Report
{
public:
    explicit arOrnekListe(QList<SampleStudent> data)
        : Report(QStringLiteral("arOrnekListe"))
        , m_data(std::move(data))
    {
        PageHeader->height = 700;
        lblBaslik = PageHeader->addLabel(QStringLiteral("lblBaslik"), 0, 0, 10000, 360,
                                         QStringLiteral("Öğrenci Listesi"));
        lblBaslik->setFont(QStringLiteral("Arial"), 12.75, true).setAlignment(TextAlign::Center);
        PageHeader->addLabel(QStringLiteral("lblSayfa"), 7000, 400, 1000, 250, QStringLiteral("Sayfa :"));
        fldSayfa = PageHeader->addField(QStringLiteral("fldSayfa"), 8000, 400, 600, 250);
        // The group is given by name and is added only further down, so this text must stay equal
        // to the first argument of that addGroup call.
        fldSayfa->summarize(SummaryFunc::PageNumber, SummaryScope::Group, QStringLiteral("ghSinif"));
        fldSayfaSayisi = PageHeader->addField(QStringLiteral("fldSayfaSayisi"), 8600, 400, 600, 250);
        fldSayfaSayisi->summarize(SummaryFunc::PageCount, SummaryScope::Group, QStringLiteral("ghSinif"));
        fldRaporSayfa = PageHeader->addField(QStringLiteral("fldRaporSayfa"), 0, 400, 600, 250);
        fldRaporSayfa->summarize(SummaryFunc::PageNumber);
        PageHeader->addLine(QStringLiteral("linBaslik"), 0, 690, 10000, 690);

        // The second argument must be one of the field names that DataInitialize adds. The third
        // names the footer section, which is fetched below through ghSinif->footer.
        ghSinif = addGroup(QStringLiteral("ghSinif"), QStringLiteral("Sinif"), QStringLiteral("gfSinif"));
        ghSinif->newPage = NewPage::Before;
        ghSinif->repeat = true;
        ghSinif->height = 300;
        ghSinif->backColor = QColor(230, 230, 230);
        ghSinif->addField(QStringLiteral("fldSinif"), 0, 0, 3000, 300, QStringLiteral("Sinif"))
            ->setFont(QStringLiteral("Tahoma"), 9, true);

        ghSube = addGroup(QStringLiteral("ghSube"), QStringLiteral("Sube"), QStringLiteral("gfSube"));
        ghSube->groupKeepTogether = GroupKeepTogether::FirstDetail;
        ghSube->height = 260;
        ghSube->addField(QStringLiteral("fldSube"), 300, 0, 3000, 260, QStringLiteral("Sube"));

        Detail->height = 260;
        fldAd = Detail->addField(QStringLiteral("fldAd"), 300, 0, 4000, 260, QStringLiteral("Ad"));
        fldAd->setFont(QStringLiteral("Times New Roman"), 8.25).setCanGrow();
        fldAd->setBorders(true, false, true, true);
        fldPuan = Detail->addField(QStringLiteral("fldPuan"), 4300, 0, 1500, 260, QStringLiteral("Puan"));
        fldPuan->setFont(QStringLiteral("Courier New"), 8)
            .setAlignment(TextAlign::Right)
            .setFormat(QStringLiteral("0.000"));
        fldPuan->setBorders(false, false, true, true);
        // The colour is set for black as well as red, because one control serves all the rows and
        // would otherwise keep the red of an earlier one. The bound is strict: 199.0 is red, 200.0
        // is black.
        Detail->Format = [this] {
            // Scores under 200 print in red.
            fldPuan->foreColor = Fields.value(QStringLiteral("Puan")).toDouble() < 200 ? Qt::red : Qt::black;
        };

        gfSube = ghSube->footer;
        gfSube->height = 280;
        gfSube->addLabel(QStringLiteral("lblSubeOrt"), 300, 0, 4000, 280, QStringLiteral("Şube Ortalaması"));
        fldSubeOrt =
            gfSube->addField(QStringLiteral("fldSubeOrt"), 4300, 0, 1500, 280, QStringLiteral("Puan"));
        fldSubeOrt->summarize(SummaryFunc::Average, SummaryScope::Group, QStringLiteral("ghSube"))
            .setFormat(QStringLiteral("0.000"))
            .setAlignment(TextAlign::Right);

        gfSinif = ghSinif->footer;
        gfSinif->height = 1900;
        gfSinif->addLabel(QStringLiteral("lblSinifOrt"), 0, 0, 4300, 280, QStringLiteral("Sınıf Ortalaması"))
            ->font.bold = true;
        fldSinifOrt =
            gfSinif->addField(QStringLiteral("fldSinifOrt"), 4300, 0, 1500, 280, QStringLiteral("Puan"));
        fldSinifOrt->summarize(SummaryFunc::Average, SummaryScope::Group, QStringLiteral("ghSinif"))
            .setFormat(QStringLiteral("0.000"))
            .setAlignment(TextAlign::Right);
        picGrafik = gfSinif->addPicture(QStringLiteral("picGrafik"), 300, 300, 3000, 1500);
        // The frame stands 20 units outside the picture on each side: it runs from 280 to 3320
        // across and from 280 to 1820 down, around a picture from 300 to 3300 and 300 to 1800. The
        // section height of 1900 leaves room for both.
        gfSinif->addBox(QStringLiteral("shpGrafik"), 280, 280, 3040, 1540);
        // The image is made here and not in the constructor, since the averages are known only
        // after the branches of the class have gone through.
        gfSinif->Format = [this] { picGrafik->picture = sampleChart(m_subeOrtalamalari); };
        // The average is read back from the formatted text, so the chart gets it with three
        // decimals: branch A of class 9 has (300.5 + 250.25 + 199) / 3 = 249.9166..., added as
        // 249.917.
        gfSube->BeforePrint = [this] { m_subeOrtalamalari.append(CDbl(fldSubeOrt->text)); };
        // Without this the chart of class 10 would also show the bars of class 9.
        ghSinif->Format = [this] { m_subeOrtalamalari.clear(); };

        ReportFooter->height = 600;
        // The label has two lines and a height of 560, to stand beside two fields of 280 each: the
        // average at the top and the sum below it.
        ReportFooter->addLabel(QStringLiteral("lblGenel"), 0, 0, 4300, 560,
                               QStringLiteral("Genel\r\nOrtalama"));
        fldGenelOrt =
            ReportFooter->addField(QStringLiteral("fldGenelOrt"), 4300, 0, 1500, 280, QStringLiteral("Puan"));
        fldGenelOrt->summarize(SummaryFunc::Average)
            .setFormat(QStringLiteral("0.000"))
            .setAlignment(TextAlign::Right);
        fldToplam =
            ReportFooter->addField(QStringLiteral("fldToplam"), 4300, 280, 1500, 280, QStringLiteral("Puan"));
        fldToplam->summarize(SummaryFunc::Sum).setFormat(QStringLiteral("0.00"));

        PageFooter->height = 300;
        PageFooter->addLabel(QStringLiteral("lblAltBilgi"), 0, 0, 10000, 300, QStringLiteral("KORVEN"))
            ->setAlignment(TextAlign::Center);
    }

    // Left for a test to read after a run. ReportStart does not reset them, so two runs of one
    // object add up.
    int reportStarts = 0;
    int reportEnds = 0;
    QStringList events;

    // Set in the constructor from what the add calls and the footer members return; this class
    // never deletes them.
    Control *lblBaslik, *fldSayfa, *fldSayfaSayisi, *fldRaporSayfa, *fldAd, *fldPuan, *fldSubeOrt,
        *fldSinifOrt, *fldGenelOrt, *fldToplam, *picGrafik;
    Section *ghSinif, *ghSube, *gfSube, *gfSinif;

protected:
    void Initialize() override { events << QStringLiteral("Initialize"); }
    void DataInitialize() override
    {
        events << QStringLiteral("DataInitialize");
        // These names are the link between the data and the layout: the controls, the groups and
        // FetchData use the same spellings, so a rename has to be made in all of them.
        for (const char16_t *f : {u"Sinif", u"Sube", u"Ad", u"Puan"})
            Fields.add(QString::fromUtf16(f));
    }
    void ReportStart() override
    {
        events << QStringLiteral("ReportStart");
        ++reportStarts;
        // Starting again at the first row lets the same object run more than once; m_data itself
        // is not changed by a run.
        m_row = 0;
        tag = QStringLiteral("Öğrenci Listesi");
    }
    void FetchData(bool &eof) override
    {
        // An empty list ends at the first call. At the end Fields is left alone and keeps the
        // values of the last student; before the end eof is not touched.
        if (m_row >= m_data.size()) {
            eof = true;
            return;
        }
        const SampleStudent &s = m_data.at(m_row++);
        Fields[QStringLiteral("Sinif")] = s.sinif;
        Fields[QStringLiteral("Sube")] = s.sube;
        Fields[QStringLiteral("Ad")] = s.ad;
        Fields[QStringLiteral("Puan")] = s.puan;
    }
    void ReportEnd() override
    {
        events << QStringLiteral("ReportEnd");
        ++reportEnds;
    }

private:
    QList<SampleStudent> m_data;
    QList<double> m_subeOrtalamalari;
    int m_row = 0;
};

// Class 9 with branches A (3 students) and B (2), class 10 with branch A (enough to need two pages).
inline QList<SampleStudent> sampleStudents(int class10Count = 70)
{
    // Rows of one class, and of one branch within it, stand together, as FetchData hands them on
    // in this order without sorting.
    QList<SampleStudent> list{
        {QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("Ali Yılmaz"), 300.5},
        {QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("Ayşe Kaya"), 250.25},
        {QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("Mehmet Öz"), 199.0},
        {QStringLiteral("9"), QStringLiteral("B"), QStringLiteral("Zeynep Şahin"), 410.0},
        {QStringLiteral("9"), QStringLiteral("B"), QStringLiteral("Çağrı Güneş"), 333.3333},
    };
    // Scores rise by one from 200, so 70 students get 200 to 269 with an average of 234.5, and
    // none of them falls under the red limit. A count of 0 leaves class 10 out.
    for (int i = 0; i < class10Count; ++i)
        list.append(
            {QStringLiteral("10"), QStringLiteral("A"), u"Öğrenci " + QString::number(i + 1), 200.0 + i});
    return list;
}
