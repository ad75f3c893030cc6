#pragma once

// Report parameters: the names of controls made from captions, fields added at run time and
// the preview toolbar set-up that every report runs at its start.

#include <QString>

#include <functional>

class Control;
class Report;
class Section;
struct ReportTool;

namespace RaporParametreModule {

// A caption turned into a control name: Turkish upper case, blanks and " - , . : *" removed,
// Turkish letters folded ("9-A Şubesi" -> "9ASUBESI").
QString KontrolAdiYap(QStringView caption);
QString KontrolAdiYap(const QString &caption);

// Adds a text field to a section at run time. The name is normalised with KontrolAdiYap and the
// field is bound to "df" + that name. Style codes 1-14 set the font (1-10 Arial 5/6/7/8/12 pt,
// plain and bold in turn; 11-14 Courier New 6/7 pt, plain and bold); other codes keep the
// engine's default font. Alignment 0 left, 1 right, 2 centre. The two layout switches let the
// text wrap and grow. Returns nullptr when the report already has a control of that name.
Control *RaporAlanEkle(Section &section, const QString &name, int left, int top, int width, int height,
                       const QString &text, bool rightLine, bool bottomLine, int styleCode, int alignment,
                       int layoutNumber, bool layoutA, const QString &tagText, bool layoutB, bool leftLine,
                       bool topLine);

// The preview toolbar set-up, once per report object (the toolbar then holds 26 tools):
// standard tools hidden or renamed, the tools "&Durdur", "&Word", "&Excel", "&Pdf" and
// "&Sayfa Ayarı" added, zoom, toolbar font and print quality set.
void RaporAracCubuguHazirla(Report &report);
// The toolbar's "Durdur", which stops the report's run while it makes its pages (and reads
// "Kapat" once it has stopped or ended).
bool DurdurAraci(const ReportTool &tool);

// Whether the computer has a printer. The window layer installs the real question; tests
// install their answer. Without one the answer is yes.
void setPrinterProbe(std::function<bool()> probe);
void installDefaultPrinterProbe(std::function<bool()> probe); // only when none is installed
bool printerAvailable();

// While one lives, the toolbar set-up's no-printer box shows at most once, however many reports
// start (a run that makes one report per student without a preview).
class YaziciUyarisiBirKez
{
public:
    YaziciUyarisiBirKez();
    ~YaziciUyarisiBirKez();
    YaziciUyarisiBirKez(const YaziciUyarisiBirKez &) = delete;
    YaziciUyarisiBirKez &operator=(const YaziciUyarisiBirKez &) = delete;
};

} // namespace RaporParametreModule
