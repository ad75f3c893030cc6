#pragma once

// The banded report engine.
//
// A report designer is a class deriving from Report. Its constructor declares the sections and
// controls in twips (1/1440 inch; 567 twips = 1 cm); its event overrides fill them while the
// report runs. The engine lays the sections out into pages (PageModel), which the preview, the
// printer and the exports all draw from, so what is exported is what the preview shows.
//
//   class arOgrenciListesi : public Report
//   {
//   public:
//       arOgrenciListesi() : Report(u"arOgrenciListesi"_s)
//       {
//           PageHeader->height = 600;
//           PageHeader->addLabel(u"lblBaslik"_s, 0, 0, 9000, 300, u"Öğrenci Listesi"_s)
//               ->setFont(u"Arial"_s, 12, true).setAlignment(TextAlign::Center);
//           PageHeader->addField(u"fldSayfa"_s, 8000, 300, 1000, 250)
//               ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"ghSinif"_s);
//           ghSinif = addGroup(u"ghSinif"_s, u"Sinif"_s);      // header + footer pair
//           ghSinif->newPage = NewPage::Before;
//           ghSinif->height = 250;
//           ghSinif->addField(u"fldSinif"_s, 0, 0, 2000, 250, u"Sinif"_s);
//           Detail->height = 250;
//           fldAd = Detail->addField(u"fldAd"_s, 0, 0, 3000, 250, u"Ad"_s);
//           Detail->addField(u"fldPuan"_s, 3000, 0, 1000, 250, u"Puan"_s)->setFormat(u"0.000"_s);
//           ghSinif->footer->height = 250;
//           ghSinif->footer->addField(u"fldOrt"_s, 3000, 0, 1000, 250, u"Puan"_s)
//               ->summarize(SummaryFunc::Average, SummaryScope::Group, u"ghSinif"_s)
//               .setFormat(u"0.000"_s);
//           Detail->Format = [this] { fldAd->font.bold = Fields.value(u"Puan"_s).toDouble() > 400; };
//       }
//
//   protected:
//       void DataInitialize() override { Fields.add(u"Sinif"_s); Fields.add(u"Ad"_s); }
//       void ReportStart() override { m_row = 0; tag = u"Öğrenci Listesi"_s; }
//       void FetchData(bool &eof) override
//       {
//           if (m_row >= m_rows.size()) { eof = true; return; }
//           Fields[u"Ad"_s] = m_rows[m_row].ad; ...; ++m_row;
//       }
//
//   private:
//       Section *ghSinif;
//       Control *fldAd;
//       ...
//   };
//
//   ReportViewer::showModal<arOgrenciListesi>(this);   // from a window: a new object each time
//
// Sections: ReportHeader, PageHeader, Detail, PageFooter, ReportFooter always exist (height 0
// until the designer gives one); addGroup() adds a group header/footer pair, outermost first.
// A group breaks whenever its dataField's value changes (an empty dataField: one group over the
// whole report, whose footer prints once after the last record). Every section's newPage puts
// a page break before it, after it or both (a report header with After is a title page; Detail
// with After prints one record per page); a break after the last section leaves no empty page.
// Group options: groupKeepTogether (header with its first detail, or the whole group on one
// page when it fits), repeat (header printed again at the top of every page of the group).
//
// Controls: Label (text), Field (text, or the value of the data field it is bound to, formatted
// with outputFormat through Format()), Line, Box and Picture (also chart images). Each has
// position and size in twips, a font (family mapped to an installed metric twin, fractional
// point size, bold, italic, underline), fore and back colour, alignment, a border per side,
// multi-line text (CR LF or LF) with word wrap, and canGrow (height measured before printing;
// the section grows with it). Controls are found by name, case-insensitively; a second control
// with a name the report already has is refused (add* returns nullptr).
//
// Summaries (fields only): summarize(func, scope, group) gives the sum, average, count, minimum
// or maximum of the field's data field over the group (the named group header; unnamed: the
// group whose header or footer holds the field) or the whole report, or the page number / page count of the
// report or within a group (a group with newPage = Before numbers its pages from 1). Running summaries print
// where they are placed: a group average in that group's footer, a report average in the report footer.
//
// Data: either rows from code (setRows) or a pull source: FetchData(eof) is called before each
// record until it sets eof. Without either, a report prints its detail once. The record's
// values live in Fields (added at DataInitialize, or implicitly by assigning them).
//
// Events, in the order they fire on each run: Initialize (first run of the object only),
// DataInitialize, ReportStart, then per record FetchData and the sections' Format and
// BeforePrint (std::function members of Section), then ReportEnd. KeyDown and ToolbarClick
// come from the preview. The frame every designer of the system shares is built in and on by
// default (standardFrame): before ReportStart the toolbar set-up and the margin loader run,
// after ReportEnd tool 21 becomes the close tool, Esc closes the preview and every toolbar
// click goes to the shared dispatcher. A designer overrides an event only for its own work.
//
// run() lays the whole report out, yielding to the window system between records so that
// stop() can take effect; a stopped run keeps its pages and still raises ReportEnd, so that a
// designer closes what its start opened (a progress window), while the stop tool keeps the
// state the stop gave it. restart() runs it again from DataInitialize; close() asks the preview
// to close. A designer object serves one showing: the preview owns it and every showing makes
// a new one.

#include "reportengine/PageModel.h"
#include "reportengine/ReportControl.h"
#include "reportengine/ReportSection.h"
#include "reportengine/ReportToolbar.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// Paper A4 (code 9) is the only paper the system prints on.
struct PageSettings
{
    int paperSize = 9;
    PageOrientation orientation = PageOrientation::Portrait;
    int leftMargin = 1440;
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;

    // Paper size in twips for the orientation.
    double paperWidth() const;
    double paperHeight() const;
};

// What the system asks of the printer; kept with the report and used when printing.
struct PrinterSettings
{
    int printQuality = 0;
    int renderMode = 0;
};

// The values of the current record, by field name (case-insensitive).
class FieldSet
{
public:
    // Adds a field (no-op when present).
    void add(const QString &name);
    bool contains(const QString &name) const;
    int count() const { return int(m_names.size()); }
    QStringList names() const { return m_names; }
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    // Assigning adds the field when missing.
    QVariant &operator[](const QString &name);
    void clearValues();
    void clear();

private:
    QStringList m_names;
    QHash<QString, QVariant> m_values; // key: upper-cased name
};

class Report : public QObject
{
    Q_OBJECT

public:
    explicit Report(const QString &name, QObject *parent = nullptr);
    ~Report() override;
    Q_DISABLE_COPY_MOVE(Report)

    // The designer's name: the key of its margins and the proposed name of its exports.
    QString name() const { return m_name; }

    QString caption; // preview window title; "<name> (ActiveReport)" unless set
    QString tag;     // a designer's free text (its title as a rule)
    PageSettings pageSettings;
    PrinterSettings printer;
    int printWidth = 0; // width of the sections in twips; 0 = paper width less the margins
    double zoom = -1;   // preview zoom: -1 fits the page width, else percent
    bool standardFrame = true;
    // A run without any record still makes one page (its headers and footers); off, it makes none.
    bool pageWithoutRecords = true;
    ReportToolbar Toolbar;
    FieldSet Fields;

    Section *ReportHeader;
    Section *PageHeader;
    Section *Detail;
    Section *PageFooter;
    Section *ReportFooter;

    // Adds a group header/footer pair inside the groups added before it; returns the header
    // (its footer is header->footer, named footerName or "GroupFooter<n>").
    Section *addGroup(const QString &headerName, const QString &dataField = {},
                      const QString &footerName = {});
    const QList<Section *> &groups() const { return m_groups; }
    // Every section in print order of its kind: report header, page header, group headers,
    // detail, group footers (innermost first), page footer, report footer.
    QList<Section *> sections() const;
    Section *section(const QString &name) const;

    // Any control of the report by name (case-insensitive); nullptr when none.
    Control *control(const QString &name) const;

    // Rows from code: each record's fields come from one map (keys are field names).
    void setRows(QList<QVariantMap> rows);
    void clearRows();

    // Runs the report: lays out every page. Returns false when it was stopped.
    bool run();
    // Runs again from ReportStart (after the current run when one is going on).
    void restart();
    // Stops the run before the next record; the pages made so far stay.
    void stop();
    // Asks the preview to close (Esc, "&Kapat"); stops a run first.
    void close();
    bool isRunning() const { return m_running; }
    bool wasStopped() const { return m_stopped; }
    // The last run laid out every record and no run is going on: the pages are the whole report.
    bool isComplete() const { return m_runCount > 0 && !m_running && !m_stopped; }

    enum class RunEnd { Complete, Stopped };
    // Runs `work` with the whole report: at once when the report is complete or stopped, after
    // the run when one is going on (a report that never ran is run first). `what` says, for the
    // preview's status line, what waits; the same text waiting twice is asked once.
    void afterRun(const QString &what, std::function<void(RunEnd)> work);
    // What waits for the run, in the order asked.
    QStringList waitingWork() const;
    int runCount() const { return m_runCount; }

    const PageModel &pages() const { return m_pages; }
    // Lets the pages go a batch at a time, serving a screen reader's calls between batches and
    // handing their memory back to the system as it goes: a whole school's cards are millions of
    // items and a gigabyte, whose freeing or handing back at once would keep the window thread
    // for a second.
    void releasePages();

    // Entry points for the preview window.
    void keyDown(int keyCode, int shift);
    void toolbarClick(int toolId);

    // The texts a field will print over the run, where the designer knows them before the run
    // starts (a grid-walk report reads them from its grid's column): a list's line shares its
    // width among its cells by them and by their captions (ReportFit::shareColumns). The longest
    // of them are enough. None by default.
    virtual QStringList knownTexts(const Control &field) const;

    // Two neighbouring cells of the detail's line, `lower` right of `upper`, that may stand one
    // over the other: where the line cannot hold its figures, names and captions whole side by
    // side even at the smallest size (ReportFit::lineHoldsWhole), the run lays the line over two
    // lines, `lower` under `upper` (ReportFit::overTwoLines).
    void mayStack(Control &upper, Control &lower) { m_stackable.append(std::pair(&upper, &lower)); }
    const QList<std::pair<Control *, Control *>> &stackable() const { return m_stackable; }

    // The report-wide check behind Section::add*: the name is free.
    bool nameIsFree(const QString &name) const;

    // Installed by the window layer: what the standard frame does with a toolbar click.
    using ToolbarDispatcher = std::function<void(Report &, ReportTool &, const QString &tag)>;
    static void setToolbarDispatcher(ToolbarDispatcher dispatcher);
    // Installed by the window layer: what the standard frame does before each ReportStart.
    using FrameStart = std::function<void(Report &)>;
    static void setFrameStart(FrameStart start);
    static FrameStart frameStart();

signals:
    void pageAdded(int pageCount);
    void runStarted();
    void runFinished();
    void closeRequested();
    void toolbarChanged();
    void waitingChanged();

protected:
    virtual void Initialize() {}
    virtual void DataInitialize() {}
    virtual void ReportStart() {}
    // Sets eof when no record is left. Without rows and without an override the report
    // has exactly one record.
    virtual void FetchData(bool &eof);
    virtual void ReportEnd() {}
    // Standard frame: Esc (27) closes the preview.
    virtual void KeyDown(int keyCode, int shift);
    // Standard frame: hands the click to the shared dispatcher with the tag.
    virtual void ToolbarClick(ReportTool &tool);

private:
    friend class ReportLayout;
    bool runOnce();
    void runWaitingWork();

    QString m_name;
    std::vector<std::unique_ptr<Section>> m_ownedSections;
    QList<Section *> m_groups; // headers, outermost first
    QList<QVariantMap> m_rows;
    bool m_hasRows = false;
    int m_rowIndex = 0;
    int m_fetchCount = 0;
    PageModel m_pages;
    bool m_initialized = false;
    bool m_running = false;
    bool m_stopped = false;
    bool m_stopRequested = false;
    bool m_restartPending = false;
    bool m_closeRequested = false;
    int m_runCount = 0;
    QList<QPair<QString, std::function<void(RunEnd)>>> m_waiting;
    QList<std::pair<Control *, Control *>> m_stackable;
};
