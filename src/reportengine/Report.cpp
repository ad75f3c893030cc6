/*
 * Drives a report from its design to finished pages: a Report owns its sections, gathers records
 * one at a time in Fields and has a ReportLayout lay each one out. run() repeats runOnce() while a
 * restart is pending, then hands over to the work queued by afterRun(). Stop, restart and close
 * only set flags while a run is going on, and the record loop reads the stop flag before each
 * record. The toolbar dispatcher and the frame hook are static, so one setting serves all reports.
 */
#include "reportengine/Report.h"

#include "reportengine/ReportFit.h"

#include "reportengine/ReportLayout.h"

#include "core/HeapSettings.h"
#include "core/RunPacing.h"

#include <QCoreApplication>

#include <utility>

namespace {

Report::ToolbarDispatcher &dispatcher()
{
    // Being local to the function, the static is built on the first call, so it can be set or read
    // during static initialisation whatever the order of the source files.
    static Report::ToolbarDispatcher d;
    return d;
}

Report::FrameStart &frameStartHook()
{
    static Report::FrameStart f;
    return f;
}

} // namespace

double PageSettings::paperWidth() const
{
    // A4: 210 x 297 mm.
    const double w = 210.0 / 25.4 * 1440.0;
    // Millimetres to inches to twips: 210 mm gives about 11905.5 and 297 mm about 16837.8;
    // landscape swaps the two.
    const double h = 297.0 / 25.4 * 1440.0;
    return orientation == PageOrientation::Landscape ? h : w;
}

double PageSettings::paperHeight() const
{
    const double w = 210.0 / 25.4 * 1440.0;
    const double h = 297.0 / 25.4 * 1440.0;
    return orientation == PageOrientation::Landscape ? w : h;
}

// ---- FieldSet ------------------------------------------------------------------------------

void FieldSet::add(const QString &name)
{
    const QString k = name.toUpper();
    // The first spelling is the one names() reports: after add("Ad"), add("AD") changes nothing
    // and both reach the same value.
    if (!m_values.contains(k)) {
        m_names.append(name);
        m_values.insert(k, QVariant());
    }
}

bool FieldSet::contains(const QString &name) const
{
    return m_values.contains(name.toUpper());
}

QVariant FieldSet::value(const QString &name) const
{
    return m_values.value(name.toUpper());
}

void FieldSet::setValue(const QString &name, const QVariant &value)
{
    // Without this the hash would gain a value whose name is missing from m_names, and names() and
    // count() would not show it.
    add(name);
    m_values[name.toUpper()] = value;
}

QVariant &FieldSet::operator[](const QString &name)
{
    // Use the returned reference before adding another field: an insertion can rehash the QHash
    // and move its values.
    add(name);
    return m_values[name.toUpper()];
}

void FieldSet::clearValues()
{
    // Sets the values to null but keeps the fields themselves, unlike clear().
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        it.value() = QVariant();
}

void FieldSet::clear()
{
    m_names.clear();
    m_values.clear();
}

// ---- Report --------------------------------------------------------------------------------

Report::Report(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
    caption = name + u" (ActiveReport)";
    // The vector holds pointers, so its growth never moves a Section, and the raw pointers kept in
    // the members and in m_groups stay valid.
    auto make = [this](SectionType type, const QString &n) {
        m_ownedSections.push_back(std::make_unique<Section>(this, type, n));
        return m_ownedSections.back().get();
    };
    ReportHeader = make(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    PageHeader = make(SectionType::PageHeader, QStringLiteral("PageHeader"));
    Detail = make(SectionType::Detail, QStringLiteral("Detail"));
    PageFooter = make(SectionType::PageFooter, QStringLiteral("PageFooter"));
    ReportFooter = make(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
}

Report::~Report() = default;

Section *Report::addGroup(const QString &headerName, const QString &dataField, const QString &footerName)
{
    // Counted before the new header joins m_groups, so the first group's unnamed footer becomes
    // GroupFooter1.
    const int n = int(m_groups.size()) + 1;
    m_ownedSections.push_back(std::make_unique<Section>(this, SectionType::GroupHeader, headerName));
    Section *h = m_ownedSections.back().get();
    m_ownedSections.push_back(
        std::make_unique<Section>(this, SectionType::GroupFooter,
                                  footerName.isEmpty() ? u"GroupFooter" + QString::number(n) : footerName));
    Section *f = m_ownedSections.back().get();
    h->dataField = dataField;
    h->footer = f;
    f->header = h;
    m_groups.append(h);
    return h;
}

QList<Section *> Report::sections() const
{
    // With groups A and then B the order is report header, page header, A, B, detail, B's footer,
    // A's footer, page footer, report footer.
    QList<Section *> list{ReportHeader, PageHeader};
    list += m_groups;
    list.append(Detail);
    for (auto it = m_groups.crbegin(); it != m_groups.crend(); ++it)
        list.append((*it)->footer);
    list << PageFooter << ReportFooter;
    return list;
}

Section *Report::section(const QString &name) const
{
    for (Section *s : sections())
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

Control *Report::control(const QString &name) const
{
    for (const auto &s : m_ownedSections)
        if (Control *c = s->control(name))
            return c;
    return nullptr;
}

bool Report::nameIsFree(const QString &name) const
{
    return control(name) == nullptr;
}

void Report::setRows(QList<QVariantMap> rows)
{
    m_rows = std::move(rows);
    // Kept apart from the list's size: an empty list set here means no records at all, while a
    // report without rows gets one.
    m_hasRows = true;
}

void Report::clearRows()
{
    m_rows.clear();
    m_hasRows = false;
}

// runOnce() raises m_fetchCount before it calls this, so the first call sees 1 and lets the record
// print, and the second sees 2 and ends the run.
void Report::FetchData(bool &eof)
{
    // Without rows a report made of code alone prints its detail once.
    if (!m_hasRows && m_fetchCount > 1)
        eof = true;
}

QStringList Report::knownTexts(const Control & /*field*/) const
{
    return {};
}

void Report::KeyDown(int keyCode, int /*shift*/)
{
    if (standardFrame && keyCode == 27)
        close();
}

void Report::ToolbarClick(ReportTool &tool)
{
    if (standardFrame && dispatcher())
        dispatcher()(*this, tool, tag);
}

void Report::keyDown(int keyCode, int shift)
{
    KeyDown(keyCode, shift);
}

void Report::toolbarClick(int toolId)
{
    // A tool id is its index in the toolbar, valid from 0 to count() - 1; others are ignored.
    if (toolId < 0 || toolId >= Toolbar.count())
        return;
    ReportTool &t = Toolbar.tool(toolId);
    ToolbarClick(t);
}

void Report::setToolbarDispatcher(ToolbarDispatcher d)
{
    dispatcher() = std::move(d);
}

void Report::setFrameStart(FrameStart start)
{
    frameStartHook() = std::move(start);
}

Report::FrameStart Report::frameStart()
{
    return frameStartHook();
}

bool Report::run()
{
    // A call from inside a run, for instance from an event handler, must not nest a second layout.
    // It ends the current pass and leaves the new one to the outer loop, so this caller gets false
    // at once.
    if (m_running) {
        m_restartPending = true;
        m_stopRequested = true;
        return false;
    }
    bool finished = false;
    do {
        m_restartPending = false;
        finished = runOnce();
    } while (m_restartPending && !m_closeRequested);
    runWaitingWork();
    return finished;
}

void Report::afterRun(const QString &what, std::function<void(RunEnd)> work)
{
    if (m_closeRequested)
        return;
    // The first request keeps its place and its function; the later one with the same text is
    // dropped.
    for (const auto &w : std::as_const(m_waiting))
        if (w.first == what)
            return;
    m_waiting.append({what, std::move(work)});
    emit waitingChanged();
    if (m_running)
        return;
    // m_runCount rises as a run starts, so zero here means that none was ever begun.
    if (m_runCount == 0)
        run(); // ends with the waiting work
    else
        runWaitingWork();
}

QStringList Report::waitingWork() const
{
    QStringList l;
    for (const auto &w : m_waiting)
        l.append(w.first);
    return l;
}

void Report::runWaitingWork()
{
    if (m_waiting.isEmpty())
        return;
    // The work may ask for more (a second export from a box it shows): that waits for nothing.
    const auto waiting = std::exchange(m_waiting, {});
    emit waitingChanged();
    // Checked after the list is emptied and announced, so a closed report drops its waiting work
    // without calling it.
    if (m_closeRequested)
        return;
    for (const auto &w : waiting)
        w.second(isComplete() ? RunEnd::Complete : RunEnd::Stopped);
}

bool Report::runOnce()
{
    // Set before runStarted is emitted, so a slot that calls run() or restart() asks for another
    // pass instead of nesting one.
    m_running = true;
    m_stopped = false;
    m_stopRequested = false;
    ++m_runCount;
    emit runStarted();

    if (!m_initialized) {
        m_initialized = true;
        Initialize();
    }
    // Both counters go back to zero so that a repeated run reads the rows from the first one
    // again.
    m_rowIndex = 0;
    m_fetchCount = 0;
    DataInitialize();
    if (standardFrame && frameStartHook())
        frameStartHook()(*this);
    ReportStart();
    // A line that cannot hold its texts whole is laid over two lines, then the list's columns
    // share its line by their texts; the design comes back after the run.
    const ReportFit::DesignedPlaces stacked = ReportFit::overTwoLines(*this);
    const ReportFit::DesignedPlaces designed = ReportFit::shareColumns(*this);

    ReportLayout layout(*this);
    layout.begin();
    qint64 lastTurn = RunPacing::nowMs();
    RunPacing::CallPacer calls;
    for (;;) {
        if (m_stopRequested)
            break;
        bool eof = false;
        ++m_fetchCount;
        if (m_hasRows) {
            // FetchData() is still called after the last row, with eof already true.
            if (m_rowIndex >= m_rows.size()) {
                eof = true;
            } else {
                const QVariantMap &row = m_rows.at(m_rowIndex++);
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    Fields.setValue(it.key(), it.value());
            }
        }
        FetchData(eof);
        if (eof)
            break;
        layout.record();
        // Looks at the clock after each record but gives a full turn only when more than 100 ms
        // have passed since the last, so short records do not each pay for one. A stop() made in
        // that turn is seen at the top of the loop.
        if (const qint64 now = RunPacing::nowMs(); now - lastTurn > 100) {
            // Keep the preview alive so that its stop and close tools take effect.
            RunPacing::wholeTurn();
            lastTurn = now;
            calls.served(now);
        } else {
            // A screen reader reading the preview while its pages are laid out.
            calls.atItem(now);
        }
    }
    m_stopped = m_stopRequested;
    layout.finish(!m_stopped);
    // Cleared before ReportEnd() and runFinished, so that isComplete() already answers true there
    // after a full run.
    m_running = false;
    ReportEnd();
    if (m_stopped) {
        // The pages made so far stay; tool 21 keeps what the stop made of it.
        emit runFinished();
        return false;
    }
    // Index 21 needs at least 22 tools; a smaller toolbar is left as it is.
    if (standardFrame && Toolbar.count() > 21) {
        Toolbar.tool(21).caption = QStringLiteral("&Kapat");
        Toolbar.tool(21).tooltip = QStringLiteral("Çıkış");
        emit toolbarChanged();
    }
    emit runFinished();
    return !m_stopped;
}

void Report::restart()
{
    if (m_running) {
        m_restartPending = true;
        m_stopRequested = true;
        return;
    }
    run();
}

void Report::stop()
{
    if (m_running)
        m_stopRequested = true;
}

void Report::close()
{
    m_closeRequested = true;
    // Cancels a restart asked for earlier, so the stop that follows ends run() and not just the
    // current pass.
    m_restartPending = false;
    stop();
    emit closeRequested();
}

void Report::releasePages()
{
    RunPacing::CallPacer pacer;
    constexpr qsizetype kBatch = 64;
    HeapSettings::GradualGiveBack heap(8); // 512 pages: some 8 MB of cards
    while (!m_pages.pages.isEmpty()) {
        // Takes pages off the end, so no remaining page has to shift. With 150 pages the batches
        // are 86 to 149, 22 to 85, then the last 22 from index 0.
        m_pages.pages.remove(std::max<qsizetype>(0, m_pages.pages.size() - kBatch),
                             std::min(kBatch, m_pages.pages.size()));
        heap.partFreed();
        pacer.atItem();
    }
}
