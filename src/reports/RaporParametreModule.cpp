/*
 * Turns captions into control names, adds bound text fields at run time and prepares the preview
 * toolbar of a report. Field creation runs each name through the caption conversion, so control
 * name and data field stay in step. The toolbar set-up ends with the printer settings, which
 * depend on an installable question about whether a printer exists. That question, and the nesting
 * depth and shown flag that limit the warning box, are state shared by all reports of the process.
 */
#include "reports/RaporParametreModule.h"

#include "core/INFRA.h"
#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "reportengine/Report.h"

#include <algorithm>

namespace RaporParametreModule {

namespace {

std::function<bool()> &probe()
{
    // A static inside the function is built on first use, so a probe can be installed even while
    // other static objects are still being initialised.
    static std::function<bool()> p;
    return p;
}

int birKezDerinligi = 0;       // live YaziciUyarisiBirKez objects
bool birKezGosterildi = false; // the box was shown while one lives

// Shows the no-printer box for a printer step that fails; true when the step may go on.
bool printerStep()
{
    if (printerAvailable())
        return true;
    // The flag matters only while a YaziciUyarisiBirKez lives. With the depth at 0 every failing
    // printer step shows the box.
    if (birKezDerinligi > 0) {
        if (birKezGosterildi)
            return false;
        birKezGosterildi = true;
    }
    Genel_Ayarlar::UyariBildir({QStringLiteral("Bilgisayarınızda tanımlı bir yazıcı bulunamadı."),
                                vb::Information, QStringLiteral("DİKKAT")});
    return false;
}

} // namespace

QString KontrolAdiYap(QStringView caption)
{
    // Printable ASCII (nearly every class and branch field of a reader line): upper case without
    // the removed marks in one pass, into a string made once. The Turkish rules give the same
    // there: a small i becomes İ and then I, and no other letter of ASCII is Turkish.
    if (std::all_of(caption.begin(), caption.end(), [](QChar c) { return c >= u' ' && c <= u'~'; })) {
        // Characters are only dropped, never added, so the caption's length is enough room;
        // truncate then cuts the unused tail. "9-a b" takes five places and ends as "9AB".
        QString s(caption.size(), Qt::Uninitialized);
        QChar *o = s.data();
        for (const QChar c : caption) {
            const char16_t u = c.unicode();
            if (u == u' ' || u == u'-' || u == u',' || u == u'.' || u == u':' || u == u'*')
                continue;
            *o++ = QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u);
        }
        s.truncate(o - s.constData());
        return s;
    }
    // Upper case has to come before the folding: the small i first becomes İ, which the folding
    // then turns into I.
    QString s = INFRA::TurkceBuyukHarf(caption.toString());
    for (QChar c : {u' ', u'-', u',', u'.', u':', u'*'})
        s.remove(c);
    return INFRA::TurkceHarfCevir(s);
}

QString KontrolAdiYap(const QString &caption)
{
    return KontrolAdiYap(QStringView(caption));
}

Control *RaporAlanEkle(Section &section, const QString &name, int left, int top, int width, int height,
                       const QString &text, bool rightLine, bool bottomLine, int styleCode, int alignment,
                       int layoutNumber, bool layoutA, const QString &tagText, bool layoutB, bool leftLine,
                       bool topLine)
{
    Q_UNUSED(layoutNumber); // every caller passes 1: the engine's one layout
    const QString fieldName = KontrolAdiYap(name);
    Control *f = section.add(ControlKind::Field, fieldName);
    if (!f)
        return nullptr;
    f->left = left;
    f->top = top;
    f->width = width;
    f->height = height;
    // Codes other than 1 and 2 fall back to left.
    f->alignment = alignment == 1 ? TextAlign::Right : alignment == 2 ? TextAlign::Center : TextAlign::Left;
    f->text = text;
    f->visible = true;
    f->font.charset = 162;
    f->border.left = leftLine ? LineStyle::Solid : LineStyle::None;
    f->border.top = topLine ? LineStyle::Solid : LineStyle::None;
    f->border.right = rightLine ? LineStyle::Solid : LineStyle::None;
    f->border.bottom = bottomLine ? LineStyle::Solid : LineStyle::None;
    f->tag = tagText;
    f->dataField = u"df" + fieldName;

    struct Style
    {
        const char16_t *family;
        double size;
        bool bold;
    };
    static const Style styles[] = {
        {u"Arial", 5, false},       {u"Arial", 5, true},        {u"Arial", 6, false},
        {u"Arial", 6, true},        {u"Arial", 7, false},       {u"Arial", 7, true},
        {u"Arial", 8, false},       {u"Arial", 8, true},        {u"Arial", 12, false},
        {u"Arial", 12, true},       {u"Courier New", 6, false}, {u"Courier New", 6, true},
        {u"Courier New", 7, false}, {u"Courier New", 7, true},
    };
    // The table is indexed from code 1: code 8 reads entry 7, Arial 8 bold. A code outside 1-14
    // leaves family, size and bold untouched; the charset above is set either way.
    if (styleCode >= 1 && styleCode <= 14) {
        const Style &s = styles[styleCode - 1];
        f->font.family = QString::fromUtf16(s.family);
        f->font.size = s.size;
        f->font.bold = s.bold;
    }
    f->wordWrap = layoutA;
    f->canGrow = layoutB;
    return f;
}

bool DurdurAraci(const ReportTool &tool)
{
    // Compares the whole caption, ampersand included, so it must stay equal to the text
    // RaporAracCubuguHazirla adds. Once the tool is renamed the answer is false.
    return tool.caption == u"&Durdur";
}

void RaporAracCubuguHazirla(Report &report)
{
    ReportToolbar &tb = report.Toolbar;
    // The standard tools have ids 0-20, so a count above 21 means the extra tools are already
    // there. A second call then changes nothing, neither zoom nor printer settings.
    if (tb.count() > 21)
        return;
    report.zoom = -1;
    tb.fontName = QStringLiteral("Tahoma");
    tb.fontSize = 8;
    for (int id : {0, 1, 5, 7, 8, 9, 10, 19, 20})
        tb.tool(id).visible = false;
    tb.tool(2).caption = QStringLiteral("&Yazdır");

    // The order of these five adds fixes their ids, 21 to 25, which the tooltip table below uses
    // as plain numbers. A tool inserted in between would shift the tips.
    tb.tool(tb.add(QStringLiteral("&Durdur"))).icon = QStringLiteral("ICOCLOSE");
    tb.tool(tb.add(QStringLiteral("&Word"))).icon = QStringLiteral("ICOWORD");
    tb.tool(tb.add(QStringLiteral("&Excel"))).icon = QStringLiteral("ICOEXCEL");
    tb.add(QStringLiteral("&Pdf"));
    tb.tool(tb.add(QStringLiteral("&Sayfa Ayarı"))).icon = QStringLiteral("ICOPAGESETTINGS");

    const std::pair<int, const char16_t *> tips[] = {
        {2, u"Yazıcı'ya Gönder"},
        {4, u"Kopyala"},
        {6, u"Bul"},
        {11, u"Uzaklaştır"},
        {12, u"Yakınlaştır"},
        {13, u"Yakınlaştırma"},
        {15, u"Sayfa Geri"},
        {16, u"Sayfa İleri"},
        {17, u"Sayfa No"},
        {21, u"İşlemi Durdur"},
        {22, u"Word'e aktar"},
        {23, u"Excel'e aktar"},
        {24, u"PDF'e Aktar"},
        {25, u"Listenin boşluk ayarları"},
    };
    for (const auto &[id, tip] : tips)
        tb.tool(id).tooltip = QString::fromUtf16(tip);

    // The printer settings are one step: without a printer the user is told once.
    if (printerStep()) {
        report.printer.printQuality = -4;
        report.printer.renderMode = 1;
    }
    // Emitted after all changes, and also when no printer was found, so listeners read the
    // finished toolbar.
    emit report.toolbarChanged();
}

void setPrinterProbe(std::function<bool()> p)
{
    // Replaces whatever was installed; an empty function brings back the answer "yes".
    probe() = std::move(p);
}

void installDefaultPrinterProbe(std::function<bool()> p)
{
    if (!probe())
        probe() = std::move(p);
}

bool printerAvailable()
{
    // The probe is asked afresh on each call and nothing is cached, so a printer added or removed
    // meanwhile counts at the next report.
    return !probe() || probe()();
}

YaziciUyarisiBirKez::YaziciUyarisiBirKez()
{
    // Only the outermost object resets the flag. If an outer one has already led to the box, an
    // inner one raises the depth from 1 to 2 and leaves the flag set, so the box stays away.
    if (birKezDerinligi++ == 0)
        birKezGosterildi = false;
}

YaziciUyarisiBirKez::~YaziciUyarisiBirKez()
{
    // The flag is left as it is: at depth 0 nobody reads it, and the next outermost object clears
    // it.
    --birKezDerinligi;
}

} // namespace RaporParametreModule
