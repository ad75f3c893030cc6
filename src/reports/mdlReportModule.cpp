/*
 * Keeps the page margins of a report per computer and turns an export kind into a file name, a
 * dialog filter and a written file. When a run starts, the installed frame prepares the toolbar
 * and calls RaporAyarYukle, which sets the report's pageSettings from the table and may store them
 * through AyarKaydet. Both margin routines work on gAnaVeritabani and report a failure through
 * HataBildir instead of returning it.
 */
#include "reports/mdlReportModule.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "reportengine/Report.h"
#include "reportengine/ReportExport.h"

#include <QFileInfo>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace mdlReportModule {

namespace {

// The error number the margin routines report for a database failure.
constexpr long kDbError = 3146;

// Shows the wait cursor while the object lives, early returns included. Qt stacks override
// cursors, so the one AyarKaydet sets inside RaporAyarYukle comes off without ending the outer
// one. Without a QGuiApplication nothing is touched.
struct WaitCursor
{
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

// Column 0 is the rowid, by which AyarKaydet updates the row it found. Of duplicate rows for one
// report and computer, LIMIT 1 gives a single one.
const QString kSelect =
    QStringLiteral("SELECT rowid, SolBosluk, SagBosluk, UstBosluk, AltBosluk FROM RaporDegerler "
                   "WHERE RaporAd = ? AND BilgisayarAd = ? LIMIT 1");

int wholeMm(const QVariant &v)
{
    return CInt(INFRA::N_TVAL(v).toDouble());
}

} // namespace

void RaporAyarYukle(Report &report, int &left, int &top, int &right, int &bottom)
{
    WaitCursor wait;
    Db *db = gAnaVeritabani;
    const DbRows rows = db ? db->query(kSelect, {report.name(), KorvenModule::BilgisayarAdi()}) : DbRows();
    // A failed query must not pass for a missing row, which would set 5 mm: the four references
    // and the report's margins stay as they were.
    if (!db || !db->ok()) {
        Genel_Ayarlar::HataBildir(kDbError, QString::number(kDbError),
                                  QStringLiteral("mdlReportModule.RaporAyarYukle"), false);
        return;
    }
    if (rows.isEmpty()) {
        left = top = right = bottom = 5;
    } else {
        const DbRow &r = rows.first();
        left = wholeMm(r.value(u"SolBosluk"));
        top = wholeMm(r.value(u"UstBosluk"));
        right = wholeMm(r.value(u"SagBosluk"));
        bottom = wholeMm(r.value(u"AltBosluk"));
    }
    PageSettings &ps = report.pageSettings;
    // Left and top alone decide. A row with 0, 0 and 7 on the right counts as unset and loses the
    // 7 too, while left 0 with top 5 is applied as it stands.
    if (left != 0 || top != 0) {
        ps.leftMargin = int(KorvenModule::MmToTwip(left));
        ps.topMargin = int(KorvenModule::MmToTwip(top));
        ps.rightMargin = int(KorvenModule::MmToTwip(right));
        ps.bottomMargin = int(KorvenModule::MmToTwip(bottom));
    } else {
        // Fractions of a millimetre are cut off before storing, so a later load works from whole
        // numbers.
        left = int(KorvenModule::TwipToMm(ps.leftMargin));
        top = int(KorvenModule::TwipToMm(ps.topMargin));
        right = int(KorvenModule::TwipToMm(ps.rightMargin));
        bottom = int(KorvenModule::TwipToMm(ps.bottomMargin));
        AyarKaydet(report, left, top, right, bottom);
    }
}

void AyarKaydet(Report &report, int left, int top, int right, int bottom)
{
    WaitCursor wait;
    Db *db = gAnaVeritabani;
    bool ok = db != nullptr;
    if (ok) {
        const QString computer = KorvenModule::BilgisayarAdi();
        const DbRows rows = db->query(kSelect, {report.name(), computer});
        ok = db->ok();
        // The SQL lists left, right, top, bottom, while this function's parameters run left, top,
        // right, bottom; the bound values must follow the SQL.
        if (ok && rows.isEmpty())
            ok = db->exec(
                QStringLiteral("INSERT INTO RaporDegerler (RaporAd, BilgisayarAd, SolBosluk, SagBosluk, "
                               "UstBosluk, AltBosluk) VALUES (?, ?, ?, ?, ?, ?)"),
                {report.name(), computer, left, right, top, bottom});
        else if (ok)
            ok = db->exec(
                QStringLiteral("UPDATE RaporDegerler SET RaporAd = ?, BilgisayarAd = ?, SolBosluk = ?, "
                               "SagBosluk = ?, UstBosluk = ?, AltBosluk = ? WHERE rowid = ?"),
                {report.name(), computer, left, right, top, bottom, rows.first().value(0)});
    }
    if (!ok)
        Genel_Ayarlar::HataBildir(kDbError, QString::number(kDbError),
                                  QStringLiteral("frmRaporSayfaAyar.AyarKaydet"), false);
}

// In "/Raporlar_1/sınıf_listesi" the folder keeps its "_" and the name becomes "siniflistesi".
// With no separator, slash is -1, the folder is empty and the whole path is cleaned as a name.
QString PdfDosyaAdiDuzelt(const QString &path)
{
    const int slash = int(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
    const QString folder = path.left(slash + 1);
    QString name = path.mid(slash + 1);
    name.remove(u'_');
    static const char16_t pairs[][2] = {{u'ı', u'i'}, {u'ç', u'c'}, {u'ö', u'o'},
                                        {u'ğ', u'g'}, {u'ü', u'u'}, {u'ş', u's'}};
    for (const auto &p : pairs)
        name.replace(QChar(p[0]), QChar(p[1]));
    return folder + name;
}

// An unknown kind gets "pdf" here and the PDF filter in DosyaFiltresi; RaporDosyaYaz is where it
// is refused.
QString DosyaUzantisi(int kind)
{
    switch (kind) {
    case ExportWord: return QStringLiteral("rtf");
    case ExportExcel: return QStringLiteral("xlsx");
    default: break;
    }
    return QStringLiteral("pdf");
}

QString OnerilenDosyaAdi(int kind, const Report &report)
{
    // The PDF's proposed name has no extension; the written name gets it (YazilacakDosyaAdi).
    if (kind == ExportPdf)
        return report.name();
    return report.name() + u'.' + DosyaUzantisi(kind);
}

QString DosyaFiltresi(int kind)
{
    switch (kind) {
    case ExportWord: return QStringLiteral("Word (*.rtf)");
    case ExportExcel: return QStringLiteral("Excel (*.xlsx)");
    default: break;
    }
    return QStringLiteral("Pdf (*.pdf)");
}

QString YazilacakDosyaAdi(int kind, const QString &path)
{
    const QString uzanti = DosyaUzantisi(kind);
    const int slash = int(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
    const int nokta = int(path.lastIndexOf(u'.'));
    // A dot starts an extension only after at least one character of the file name. In
    // "/a.b/karne" the slash is at 4 and the dot at 2, so the name has none.
    const QString mevcut = nokta > slash + 1 ? path.mid(nokta + 1).toLower() : QString();
    // The comparison is in lower case, so "karne.PDF" is returned with its capitals.
    if (mevcut == uzanti)
        return path;
    // The extensions of the formats an officer may take a report for.
    static const QStringList belgeUzantilari = {u"doc"_s, u"docx"_s, u"rtf"_s,  u"odt"_s, u"txt"_s,
                                                u"xls"_s, u"xlsx"_s, u"xlsm"_s, u"ods"_s, u"csv"_s,
                                                u"pdf"_s, u"htm"_s,  u"html"_s};
    // As a Word export "karne.docx" becomes "karne.rtf", but "5.sinif" becomes "5.sinif.rtf",
    // since "sinif" is not in the list and belongs to the name.
    if (belgeUzantilari.contains(mevcut))
        return path.left(nokta + 1) + uzanti;
    return path + u'.' + uzanti;
}

bool RaporDosyaYaz(int kind, const Report &report, const QString &path, QString *error,
                   PageProgress *progress)
{
    switch (kind) {
    case ExportWord: return ReportExport::writeRtf(report.pages(), path, error, progress);
    case ExportExcel: return ReportExport::writeXlsx(report.pages(), path, error, progress);
    case ExportPdf: return ReportExport::writePdf(report.pages(), path, report.name(), error, progress);
    default: break;
    }
    if (error)
        *error = QStringLiteral("Bilinmeyen dosya türü");
    return false;
}

} // namespace mdlReportModule

#include "reports/RaporParametreModule.h"

namespace mdlReportModule {

void installStandardFrame()
{
    // The four numbers are dropped afterwards; the call is made for the margins it sets in
    // report.pageSettings.
    Report::setFrameStart([](Report &report) {
        RaporParametreModule::RaporAracCubuguHazirla(report);
        int left = 0, top = 0, right = 0, bottom = 0;
        RaporAyarYukle(report, left, top, right, bottom);
    });
}

} // namespace mdlReportModule
