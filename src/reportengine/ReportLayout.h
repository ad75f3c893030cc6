#pragma once

// Lays the sections of one run out into the report's page model.

#include "reportengine/PageModel.h"
#include "reportengine/Report.h"
#include "reportengine/ReportFit.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <optional>

class Report;
class Section;
class Control;

class ReportLayout
{
public:
    explicit ReportLayout(Report &report);

    void begin();
    // One fetched record: group breaks, then the detail.
    void record();
    // After the last record (complete = false: the run was stopped).
    void finish(bool complete);

private:
    struct Token
    {
        int page = -1;
        int item = -1;
        const Control *control = nullptr;
        int level = -1;    // group level for group scope
        int instance = -1; // group instance, -1: the one on the page
    };
    struct Block
    {
        double height = 0;
        QList<PageItem> items; // y relative to the section's top
        QList<Token> tokens;   // item index into items
        // The lines of its texts as the fit measured them, by item index (ReportFit::levelRows).
        QList<std::pair<int, ReportFit::detail::SetLines>> lines;
        int startsInstance = -1;
        int endsInstance = -1;
        bool breakBefore = false;
        bool breakAfter = false; // the page ends after it
        double keepExtra = 0;    // room the next block needs on the same page
        bool isRecord = false;   // a detail: record holds its values
        bool levelRows = false;  // its rows grow as one (Section::levelRows, as it was fitted)
        FieldSet record;

        bool isEmpty() const { return height < 0.5 && items.isEmpty() && tokens.isEmpty(); }
        // Only room: a section with nothing placed (no visible control, no background).
        bool showsNothing() const { return items.isEmpty() && tokens.isEmpty(); }
    };
    struct Instance
    {
        int level = 0;
        int startPage = -1;
        int endPage = -1;
    };
    struct Accumulator
    {
        double sum = 0;
        int count = 0;
        double min = 0;
        double max = 0;
        void add(double v);
        double value(int func) const;
    };

    Block format(Section *section, int ownLevel);
    void bindAndSummarize(Section *section, int ownLevel);
    void place(Block block);
    void placeSpace(const Block &block);
    void placeRaw(const Block &block);
    std::optional<Block> settled(const Block &block) const;
    void ensurePage();
    void openPage();
    void closePage();
    bool pageHasBody() const;
    double bodyBottom() const;
    void openGroups(int fromLevel);
    void closeGroups(int fromLevel);
    void emitBlock(Block block);
    void flushBuffer();
    int levelOf(const QString &groupName) const;
    // The group level a group-scoped summary belongs to: the group it names, else the group of
    // the header or footer it sits in; -1 when neither.
    int summaryLevel(const Control *control) const;
    void applyPendingBreak(const Block &next);

    Report &m_report;
    PageModel &m_pages;
    PageStyles m_styles; // the looks the run's controls placed
    PageTexts m_texts;   // the short texts it placed
    // The open page's texts' lines as their sections' fit measured them (Block::lines), by item.
    QList<std::pair<int, ReportFit::detail::SetLines>> m_pageLines;
    ReportFit::TextFitter m_fitter;
    double m_left = 0;
    double m_topMargin = 0;
    double m_y = 0;
    // The level rules the open page draws about m_y, where the next block stands under them
    // (page twips).
    QList<ReportFit::detail::Rule> m_rulesAtBottom;
    double m_bodyTop = 0;
    bool m_pageOpen = false;
    bool m_firstPage = true;
    bool m_anyRecord = false;
    // The values of the record before the one being laid out: a group's footer belongs to the
    // group's last record, while the record that broke the group is already fetched.
    FieldSet m_lastRecord;
    // The last record placed on the pages, for the page footer: a page ends with its own last
    // record, not with the one that no longer fitted or began the next group.
    FieldSet m_placedRecord;
    bool m_anyPlacedRecord = false;
    bool m_pageFooterReadsRecord = false;
    bool m_breakPending = false;       // the report header ends its page
    bool m_reportHeaderOnPage = false; // the open page holds the report header

    QList<QVariant> m_groupValues;
    QList<int> m_openInstance; // per level, -1 when closed
    QList<Block> m_lastHeader; // per level, for repeating
    QList<Instance> m_instances;
    QList<int> m_pendingStarts;   // groups started by empty room left out, not yet on a page
    QList<Token> m_tokens;        // placed tokens
    QList<Control *> m_summaries; // running summaries (not page ones)
    QHash<const Control *, Accumulator> m_reportAcc;
    QHash<const Control *, Accumulator> m_groupAcc; // current open group instance per control
    QHash<const Control *, Accumulator> m_closedGroupAcc;

    // Keep-together buffering of a whole group.
    int m_bufferLevel = -1;
    QList<Block> m_buffer;
};
