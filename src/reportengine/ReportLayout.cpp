/*
 * Turns a run of records into pages of positioned items. The calls go begin(), record() for each
 * record, then finish(): format() binds a section's controls and makes a Block measured from the
 * section's own top left corner, emitBlock() holds that block back while a group is kept together
 * or hands it to place(), and placeRaw() moves it onto the last page at m_y. Pages open and close
 * on the way, which draws the headers and footers and advances m_y. Page numbers and counts wait
 * as tokens until finish() knows how many pages there are. The report's Fields and the controls'
 * texts are shared working state, so the order in which fields are swapped and sections formatted
 * decides what prints.
 */
#include "reportengine/ReportLayout.h"

#include "core/Format.h"
#include "reportengine/Report.h"
#include "reportengine/ReportFit.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The functions fed record by record through an Accumulator. begin() collects the fields that use
// them, and record() adds to them.
bool isRunningSummary(SummaryFunc f)
{
    return f == SummaryFunc::Sum || f == SummaryFunc::Average || f == SummaryFunc::Count
           || f == SummaryFunc::Min || f == SummaryFunc::Max;
}

// These depend on the finished pages, so format() leaves a token for them and finish() writes the
// text.
bool isPageSummary(SummaryFunc f)
{
    return f == SummaryFunc::PageNumber || f == SummaryFunc::PageCount;
}

// Writes out only when it returns true. Text counts as a number when IsNumeric accepts it; null,
// blank and other text return false, and record() then leaves the value out of the totals.
bool numericValue(const QVariant &v, double &out)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long: out = v.toDouble(); return true;
    default: break;
    }
    const QString t = v.toString();
    if (t.trimmed().isEmpty() || !IsNumeric(t))
        return false;
    out = CDbl(t);
    return true;
}

// A null value gives empty text even where a pattern is set. Otherwise the pattern comes first,
// and the type decides only when there is none.
QString valueText(const QVariant &v, const QString &pattern)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (!pattern.isEmpty())
        return Format(v, pattern);
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return numberText(v.toDouble());
    case QMetaType::QDate: return formatDate(v.toDate());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: break;
    }
    Q_UNUSED(d);
    return v.toString();
}

// Compares by text, so a number 5 and the text "5" are the same group value. The null test comes
// first because a null and an empty string both read as empty text but start different groups.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

} // namespace

// The first value sets both min and max, so the fields' starting values take no part: after 5 and
// 7 the minimum is 5.
void ReportLayout::Accumulator::add(double v)
{
    if (count == 0) {
        min = v;
        max = v;
    } else {
        min = qMin(min, v);
        max = qMax(max, v);
    }
    sum += v;
    ++count;
}

// The values 2, 4 and 9 give sum 15, count 3 and average 5. With nothing added the average is 0
// rather than a division by zero.
double ReportLayout::Accumulator::value(int func) const
{
    switch (SummaryFunc(func)) {
    case SummaryFunc::Sum: return sum;
    case SummaryFunc::Average: return count ? sum / count : 0.0;
    case SummaryFunc::Count: return count;
    case SummaryFunc::Min: return min;
    case SummaryFunc::Max: return max;
    default: break;
    }
    return 0;
}

ReportLayout::ReportLayout(Report &report)
    : m_report(report)
    , m_pages(report.m_pages)
{}

// The index of the group whose header or footer has this name, ignoring case, with 0 for the
// outermost group. -1 means that no group has it.
int ReportLayout::levelOf(const QString &groupName) const
{
    const QList<Section *> &groups = m_report.groups();
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i]->name().compare(groupName, Qt::CaseInsensitive) == 0
            || groups[i]->footer->name().compare(groupName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A named group decides alone: a name that matches nothing gives -1 and does not fall back to the
// control's own section. Only a control without a name takes the group of the header or footer it
// stands in.
int ReportLayout::summaryLevel(const Control *c) const
{
    const int named = levelOf(c->summaryGroup);
    if (named >= 0 || !c->summaryGroup.isEmpty())
        return named;
    const Section *s = c->section();
    // groups() lists the headers, so a footer is looked up through its header.
    if (s->type() == SectionType::GroupFooter)
        s = s->header;
    return s && s->type() == SectionType::GroupHeader
               ? int(m_report.groups().indexOf(const_cast<Section *>(s)))
               : -1;
}

void ReportLayout::begin()
{
    m_pages.clear();
    m_styles.clear();
    m_texts = PageTexts();
    m_pages.paperSize = QSizeF(m_report.pageSettings.paperWidth(), m_report.pageSettings.paperHeight());
    m_left = m_report.pageSettings.leftMargin;
    m_topMargin = m_report.pageSettings.topMargin;
    const int n = int(m_report.groups().size());
    // One slot per group level. An open instance of -1 means that the level has no group running,
    // which openPage() and finish() test for.
    m_groupValues = QList<QVariant>(n);
    m_openInstance = QList<int>(n, -1);
    m_lastHeader = QList<Block>(n);
    for (Section *s : m_report.sections())
        for (Control *c : s->controls())
            if (c->kind() == ControlKind::Field && isRunningSummary(c->summary))
                m_summaries.append(c);
    // Keeping copies of records costs time on long lists: only when a footer can read them.
    const Section *pf = m_report.PageFooter;
    // A handler may read any field, so its presence alone is reason to keep the records.
    m_pageFooterReadsRecord = pf->Format || pf->BeforePrint;
    for (const Control *c : pf->controls())
        if (c->kind() == ControlKind::Field && !c->dataField.isEmpty())
            m_pageFooterReadsRecord = true;
}

// Sets the texts before the section's Format handler runs, so the handler finds the bound values
// and can replace them. A field whose data field is not among the record's fields keeps the text
// it had.
void ReportLayout::bindAndSummarize(Section *section, int /*ownLevel*/)
{
    for (Control *c : section->controls()) {
        if (c->kind() != ControlKind::Field)
            continue;
        if (isRunningSummary(c->summary)) {
            const bool group = c->summaryScope == SummaryScope::Group;
            const auto &acc = group ? m_groupAcc : m_reportAcc;
            // A summary that has received no number yet has no accumulator and prints as 0.
            const auto it = acc.constFind(c);
            const double v = it == acc.constEnd() ? 0.0 : it->value(int(c->summary));
            c->text = c->outputFormat.isEmpty() ? numberText(v) : Format(v, c->outputFormat);
        } else if (isPageSummary(c->summary)) {
            c->text.clear(); // filled when the pages are known
        } else if (!c->dataField.isEmpty() && m_report.Fields.contains(c->dataField)) {
            c->text = valueText(m_report.Fields.value(c->dataField), c->outputFormat);
        }
    }
}

// Runs in a fixed order: bind the texts, call Format, fit, work out the heights, call BeforePrint,
// then copy the controls into items. Positions are relative to the section, so placeRaw() can set
// the same block down on any page, as it does for repeated group headers.
ReportLayout::Block ReportLayout::format(Section *section, int ownLevel)
{
    Block b;
    bindAndSummarize(section, ownLevel);
    if (section->Format)
        section->Format();
    // Tested after Format so that the handler can hide or show the section for this record. A
    // hidden section gives an empty block, which its caller may still mark as starting or ending a
    // group.
    if (!section->visible)
        return b;

    const double width = ReportFit::bandWidth(m_report);
    // Every text whole on its line, for this printing of the section.
    ReportFit::TextFitter::Restore design;
    m_fitter.fit(*section, width, design);
    const QList<Control *> controls = section->controls();
    double height = section->height;
    QHash<const Control *, double> grown;
    // Rows that grew: their bottom and the growth, for the controls at and below that bottom.
    QList<std::pair<int, double>> rowGrowth;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        Control *c = controls[i];
        if (!c->visible || !c->canGrow || !c->isText())
            continue;
        double h = ReportFit::textHeight(*c);
        if (section->levelRows) {
            // Its row's texts move together onto one baseline: the room they need together.
            h = qMax(h, m_fitter.rowInkHeight(*section, i));
            // The rounded height keeps the row's rules on whole twips, as the designers' own.
            const double need = std::ceil(h);
            // Two cells of one row, both 240 high with their bottom at 300, that need 260 and 300
            // ask for 20 and 60 more; the row grows by 60, not by 80.
            if (need <= c->height)
                continue;
            // A row is known by its bottom: a row of several cells grows by its tallest text.
            auto row = std::find_if(rowGrowth.begin(), rowGrowth.end(),
                                    [c](const auto &r) { return r.first == c->top + c->height; });
            if (row == rowGrowth.end())
                rowGrowth.append({c->top + c->height, need - c->height});
            else
                row->second = qMax(row->second, need - c->height);
        } else if (h > c->height) {
            // Outside level rows a text grows alone and the controls below it stay where they are.
            // The section gets taller only if it may grow and the text reaches past its bottom.
            grown.insert(c, h);
            if (section->canGrow)
                height = qMax(height, c->top + h);
        }
    }
    // How far an edge at y moves down: the growth of every row that ends at or above it. With a
    // row ending at 300 that grew by 60, an edge at 300 moves by 60 and an edge at 299 stays.
    const auto shift = [&rowGrowth](int y) {
        double d = 0;
        for (const auto &[bottom, growth] : rowGrowth)
            d += bottom <= y ? growth : 0;
        return d;
    };
    height += shift(section->height);
    b.levelRows = section->levelRows;
    // The heights are settled by now: text that this handler changes is printed, but the room
    // given to it stays as measured before.
    if (section->BeforePrint)
        section->BeforePrint();
    b.height = height;

    // A fully transparent background makes no item. Where there is one it comes first in the list,
    // which is why the lines and tokens below take their index from b.items.size() and not from i.
    if (section->backColor.alpha() > 0) {
        PageItem bg;
        bg.kind = PageItem::Box;
        bg.rect = QRectF(0, 0, width, height);
        PageItemStyle look;
        look.section = section->name();
        look.backColor = section->backColor;
        look.lineStyle = LineStyle::None;
        bg.setStyle(m_styles.shared(section, look));
        b.items.append(bg);
    }
    // Page headers and footers belong to no single group instance, so their group page numbers are
    // matched to a group by page in finish().
    const bool pageBand =
        section->type() == SectionType::PageHeader || section->type() == SectionType::PageFooter;
    const ReportFit::TextFitter::FittedLines asFitted = m_fitter.linesAsFitted(*section);
    b.items.reserve(b.items.size() + controls.size());
    b.lines.reserve(controls.size());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        Control *c = controls[i];
        if (!c->visible)
            continue;
        PageItem it;
        PageItemStyle look;
        look.name = c->name();
        look.section = section->name();
        it.rect = QRectF(c->left, c->top, c->width, grown.value(c, c->height));
        // Top and bottom move separately: a cell of the grown row keeps its top and stretches,
        // while a control below moves whole. The map of single grown texts is empty here, since a
        // section fills either that or the rows.
        if (!rowGrowth.isEmpty()) {
            it.rect.setTop(c->top + shift(c->top));
            it.rect.setBottom(c->top + c->height + shift(c->top + c->height));
        }
        switch (c->kind()) {
        case ControlKind::Label:
        case ControlKind::Field:
            it.kind = PageItem::Text;
            it.text = m_texts.shared(ReportFit::plainLines(c->text));
            look.font = c->font;
            look.foreColor = c->foreColor;
            look.backColor = c->backColor;
            look.alignment = c->alignment;
            look.verticalAlignment = c->verticalAlignment;
            look.wordWrap = c->wordWrap;
            look.border = c->border;
            // The item is appended after the switch, so the current size of the list is the index
            // it will get.
            if (const ReportFit::detail::SetLines *lines = asFitted.of(i, *c))
                b.lines.append({int(b.items.size()), *lines});
            if (isPageSummary(c->summary)) {
                Token t;
                t.item = int(b.items.size());
                t.control = c;
                // The instance open now is noted for body sections, as a later group of the same
                // level may share the page. A level of -1 leaves the token counting the pages of
                // the whole report.
                if (c->summaryScope == SummaryScope::Group) {
                    t.level = summaryLevel(c);
                    if (t.level >= 0 && !pageBand)
                        t.instance = m_openInstance.value(t.level, -1);
                }
                b.tokens.append(t);
            }
            break;
        case ControlKind::Line:
            it.kind = PageItem::Line;
            // Each end is shifted by itself, so an upright rule beside a row that grew stretches
            // with it.
            it.setLine(QLineF(c->left, c->top + shift(c->top), c->left + c->width,
                              c->top + c->height + shift(c->top + c->height)));
            look.lineStyle = c->lineStyle;
            look.lineWeight = c->lineWeight;
            look.lineColor = c->lineColor;
            break;
        case ControlKind::Box:
            it.kind = PageItem::Box;
            look.backColor = c->backColor;
            look.lineStyle = c->lineStyle;
            look.lineWeight = c->lineWeight;
            look.lineColor = c->lineColor;
            break;
        case ControlKind::Picture:
            it.kind = PageItem::Image;
            look.image = c->picture;
            look.sizing = c->sizing;
            break;
        }
        it.setStyle(m_styles.shared(c, look));
        b.items.append(it);
    }
    return b;
}

// The lowest y the body may reach. Paper 16840 high with a bottom margin of 1000 and a visible
// footer of 600 gives 15240. It takes the footer's design height, as the footer itself is
// formatted only when the page closes.
double ReportLayout::bodyBottom() const
{
    const Section *f = m_report.PageFooter;
    return m_pages.paperSize.height() - m_report.pageSettings.bottomMargin - (f->visible ? f->height : 0);
}

// True once something with height stands below the headers. The breaks in place() ask this first,
// so a block too tall for any page is set on an empty one instead of opening page after page.
bool ReportLayout::pageHasBody() const
{
    return m_pageOpen && m_y > m_bodyTop + 0.5;
}

// The report header's break after it: taken before the first block that shows anything, as
// the page header of the title page is placed after the report header.
void ReportLayout::applyPendingBreak(const Block &next)
{
    // A block that shows nothing and starts no group leaves the break waiting for the next one.
    if (!m_breakPending || (next.isEmpty() && next.startsInstance < 0))
        return;
    m_breakPending = false;
    if (m_pageOpen && m_reportHeaderOnPage)
        closePage();
}

// Sets the block down at m_y without asking whether it fits, which is for the callers to decide,
// and moves m_y below it. A page must already be in the list.
void ReportLayout::placeRaw(const Block &block)
{
    const int page = int(m_pages.pages.size()) - 1;
    ReportPage &p = m_pages.pages.last();
    const int base = int(p.items.size());
    // The rules the next block stands under: those of this one on its bottom edge, and those it
    // leaves standing there where it takes no height.
    const double bottom = m_y + block.height;
    const auto near = [bottom](const ReportFit::detail::Rule &r) {
        return std::abs(r.at - bottom) <= r.half + ReportFit::kRuleClearance;
    };
    m_rulesAtBottom.removeIf([&near](const ReportFit::detail::Rule &r) { return !near(r); });
    for (PageItem it : block.items) {
        it.rect.translate(m_left, m_y);
        // A cheap test first: only an item with an edge near the block's bottom is asked for its
        // rules.
        if (std::abs(it.rect.bottom() - bottom) < 100 || std::abs(it.rect.top() - bottom) < 100)
            for (ReportFit::detail::Rule r : ReportFit::detail::levelRulesOf(it))
                if (near(r)) {
                    r.owner = nullptr; // the item moves into the page's list
                    m_rulesAtBottom.append(r);
                }
        p.items.append(std::move(it));
    }
    // Item indices change from the block's to the page's: with 12 items already on the page, the
    // block's item 3 becomes item 15. The lines below are moved the same way.
    for (Token t : block.tokens) {
        t.page = page;
        t.item += base;
        m_tokens.append(t);
    }
    for (const auto &[item, lines] : block.lines)
        m_pageLines.append({base + item, lines});
    // A group starts on the page where its header lands, not where it was formatted, as the header
    // may have waited in the buffer or moved to a new page.
    if (block.startsInstance >= 0) {
        m_instances[block.startsInstance].startPage = page;
        m_instances[block.startsInstance].endPage = page;
    }
    if (block.endsInstance >= 0)
        m_instances[block.endsInstance].endPage = page;
    // closePage() formats the page footer with this record, the last one that reached the page.
    if (block.isRecord) {
        m_placedRecord = block.record;
        m_anyPlacedRecord = true;
    }
    m_y += block.height;
}

// Sets down, in this order, the report header on the first page, the page header and the repeated
// headers of the groups still running, and then marks where the body starts.
void ReportLayout::openPage()
{
    m_pages.pages.append(ReportPage());
    m_pageLines.clear();
    m_rulesAtBottom.clear();
    m_pageOpen = true;
    m_reportHeaderOnPage = false;
    m_y = m_topMargin;
    const int page = int(m_pages.pages.size()) - 1;
    // A group that has already started and is still open runs on to this page, so its last page
    // moves along.
    for (int id : m_openInstance)
        if (id >= 0 && m_instances[id].startPage >= 0)
            m_instances[id].endPage = page;
    if (m_firstPage) {
        m_firstPage = false;
        Section *rh = m_report.ReportHeader;
        const Block header = format(rh, -1);
        placeRaw(header);
        if (!header.isEmpty()) {
            m_reportHeaderOnPage = true;
            // A report header with a break after it is a title page of its own.
            if (rh->newPage == NewPage::After || rh->newPage == NewPage::BeforeAfter)
                m_breakPending = true;
        }
    }
    placeRaw(format(m_report.PageHeader, -1));
    for (int level = 0; level < m_openInstance.size(); ++level) {
        const int id = m_openInstance[level];
        if (id < 0 || m_instances[id].startPage < 0 || !m_report.groups()[level]->repeat)
            continue;
        // A repeated header is a copy of the one first printed. It must not carry the instance, or
        // placeRaw() would set the group's first page to this one and its page numbers would start
        // again.
        Block again = m_lastHeader[level];
        again.startsInstance = -1;
        again.breakBefore = false;
        placeRaw(again);
    }
    // Groups whose empty header found no room start here, with what they print first.
    for (int id : std::as_const(m_pendingStarts)) {
        m_instances[id].startPage = page;
        m_instances[id].endPage = page;
    }
    m_pendingStarts.clear();
    // Taken after all the headers, so they do not count as body in pageHasBody() nor as room in
    // flushBuffer().
    m_bodyTop = m_y;
    emit m_report.pageAdded(int(m_pages.pages.size()));
}

void ReportLayout::closePage()
{
    if (!m_pageOpen)
        return;
    Block footer;
    // By now Fields may hold a record that goes on the next page, so the footer is formatted with
    // the last one placed here and the current fields are put back.
    if (m_anyPlacedRecord) {
        const FieldSet current = m_report.Fields;
        m_report.Fields = m_placedRecord;
        footer = format(m_report.PageFooter, -1);
        m_report.Fields = current;
    } else {
        footer = format(m_report.PageFooter, -1);
    }
    // The footer is measured up from the bottom margin by its formatted height, wherever the body
    // ended.
    m_y = m_pages.paperSize.height() - m_report.pageSettings.bottomMargin - footer.height;
    placeRaw(footer);
    // Each text's letters clear of the rules its page draws above and below it, whichever
    // section drew them (the row above's bottom rule, the captions').
    // A list's rows share their looks: each look is restyled once for the rooms a row finds and
    // handed to the rows after it that find the same.
    struct Restyled
    {
        QExplicitlySharedDataPointer<PageItemStyle> from, to;
        double top, bottom;
    };
    // Looks are compared by address. The from pointer keeps the old look alive while its entry
    // stands, so that address cannot pass to another look in the meantime. At most eight entries
    // are kept, the oldest dropped first.
    QVarLengthArray<Restyled, 8> restyled;
    ReportFit::findRulesAboveBelow(m_pages.pages.last().items, [&](PageItem &it, const Borders &b) {
        const PageItemStyle *was = &it.style();
        for (const Restyled &r : std::as_const(restyled))
            if (r.from.data() == was && r.top == b.besideTop && r.bottom == b.besideBottom) {
                it.setStyle(r.to);
                return;
            }
        PageItemStyle look = *was;
        look.border = b;
        Restyled r{QExplicitlySharedDataPointer<PageItemStyle>(const_cast<PageItemStyle *>(was)),
                   m_styles.shared(was, look), b.besideTop, b.besideBottom};
        it.setStyle(r.to);
        if (restyled.size() == 8)
            restyled.erase(restyled.begin());
        restyled.append(std::move(r));
    });
    // Each row's texts on one baseline, set down or up as its letters' marks ask.
    ReportFit::levelRows(m_pages.pages.last().items, m_pageLines);
    m_pageLines.clear();
    // The list grew item by item and reserved room on the way; a report of thousands of pages
    // keeps each page only as large as its items.
    m_pages.pages.last().items.squeeze();
    m_pageOpen = false;
}

void ReportLayout::ensurePage()
{
    if (!m_pageOpen)
        openPage();
}

// A block that prints nothing is room between what prints: it never opens a page nor moves to
// a new one. After a break it is left out, and where it does not fit the page's end takes its
// place, so a page never holds its headers and empty room alone (a group's empty footers after
// its last line, before the next group starts a new page).
void ReportLayout::placeSpace(const Block &block)
{
    if (m_pageOpen)
        applyPendingBreak(block);
    // The half unit of slack keeps rounding in the added heights from pushing out a block that
    // just fits.
    const bool fits = m_pageOpen && m_y + block.height + block.keepExtra <= bodyBottom() + 0.5;
    if (fits) {
        placeRaw(block);
        if (block.breakAfter)
            closePage();
        return;
    }
    // A group it starts starts on the next page that prints; one it ends ends on this or the
    // last page.
    if (block.startsInstance >= 0)
        m_pendingStarts.append(block.startsInstance);
    // A group that printed nothing has no pages.
    if (block.endsInstance >= 0 && !m_pendingStarts.removeOne(block.endsInstance) && !m_pages.pages.isEmpty())
        m_instances[block.endsInstance].endPage = int(m_pages.pages.size()) - 1;
    if (m_pageOpen && pageHasBody())
        closePage();
}

// Breaks before the block if asked, then moves it to a new page when it does not fit below what is
// already there. With no body on the page it is placed even if it runs past the bottom.
void ReportLayout::place(Block block)
{
    if (block.breakBefore && pageHasBody())
        closePage();
    if (block.showsNothing()) {
        placeSpace(block);
        return;
    }
    ensurePage();
    applyPendingBreak(block);
    // The pending break may just have closed the page, so one is opened again before the block is
    // measured against m_y.
    ensurePage();
    std::optional<Block> grown = settled(block);
    const Block *here = grown ? &*grown : &block;
    if (m_y + here->height + here->keepExtra > bodyBottom() + 0.5 && pageHasBody()) {
        closePage();
        ensurePage();
        // The new page has other rules above the block, so its growth is worked out afresh from
        // the original block, not from the grown copy.
        grown = settled(block);
        here = grown ? &*grown : &block;
    }
    placeRaw(*here);
    if (here->breakAfter)
        closePage();
}

// A block as it stands where it is placed next (m_y), under the rules the page draws there: the
// texts on its top edge that need more room under a wider rule than their fit measured them under
// grow, their rows with them (ReportFit::heightsUnder), what stands below moved down. None where
// it stands there as it is.
std::optional<ReportLayout::Block> ReportLayout::settled(const Block &block) const
{
    if (m_rulesAtBottom.isEmpty() || block.items.isEmpty())
        return std::nullopt;
    QVarLengthArray<ReportFit::detail::Rule, 32> above;
    // The rules are kept in page positions and the block's items in its own: with m_y at 2000 a
    // rule at 1995 becomes -5, just above the block's top.
    for (ReportFit::detail::Rule r : m_rulesAtBottom) {
        r.at -= m_y;
        r.from -= m_left;
        r.to -= m_left;
        above.append(r);
    }
    const QList<std::pair<int, double>> heights = ReportFit::heightsUnder(block.items, block.lines, above);
    if (heights.isEmpty())
        return std::nullopt;
    Block b = block;
    // Without level rows each text grows by itself, and the block only as far as its lowest grown
    // text.
    if (!block.levelRows) {
        for (const auto &[i, h] : heights) {
            b.items[i].rect.setHeight(h);
            b.height = qMax(b.height, b.items[i].rect.bottom());
        }
        return b;
    }
    // A row is known by its bottom, and grows by its tallest text, as the fit grows it.
    QList<std::pair<double, double>> rowGrowth;
    for (const auto &[i, h] : heights) {
        const QRectF r = block.items[i].rect;
        // Bottoms are fractional here, unlike the whole numbers in format(), so those less than
        // half a unit apart count as one row.
        auto row = std::find_if(rowGrowth.begin(), rowGrowth.end(),
                                [&r](const auto &g) { return std::abs(g.first - r.bottom()) < 0.5; });
        if (row == rowGrowth.end())
            rowGrowth.append({r.bottom(), h - r.height()});
        else
            row->second = qMax(row->second, h - r.height());
    }
    const auto shift = [&rowGrowth](double y) {
        double d = 0;
        for (const auto &[bottom, growth] : rowGrowth)
            d += bottom <= y + 0.5 ? growth : 0;
        return d;
    };
    // Every edge is shifted from its old position, as in format(), so the rows, their rules and
    // the background stretch together.
    for (PageItem &it : b.items) {
        if (it.kind == PageItem::Line) {
            const QLineF l = it.line();
            it.setLine(QLineF(l.x1(), l.y1() + shift(l.y1()), l.x2(), l.y2() + shift(l.y2())));
            continue;
        }
        const double top = it.rect.top(), bottom = it.rect.bottom();
        it.rect.setTop(top + shift(top));
        it.rect.setBottom(bottom + shift(bottom));
    }
    b.height += shift(block.height);
    return b;
}

// While a buffer level is set, the blocks wait for flushBuffer(), since the height of the group is
// known only after its footer.
void ReportLayout::emitBlock(Block block)
{
    if (m_bufferLevel >= 0)
        m_buffer.append(std::move(block));
    else
        place(std::move(block));
}

// Places the blocks held back for a kept-together group, on a new page first if that keeps them
// whole. The buffer is emptied and its level reset before anything is placed, so later blocks go
// straight to place().
void ReportLayout::flushBuffer()
{
    QList<Block> buffer = std::move(m_buffer);
    m_buffer.clear();
    m_bufferLevel = -1;
    if (buffer.isEmpty())
        return;
    // A group of empty room alone is placed as room is.
    const bool shows =
        std::any_of(buffer.cbegin(), buffer.cend(), [](const Block &b) { return !b.showsNothing(); });
    if (shows) {
        double total = 0;
        for (const Block &b : buffer)
            total += b.height;
        const bool breakFirst = buffer.first().breakBefore;
        if (breakFirst && pageHasBody())
            closePage();
        ensurePage();
        applyPendingBreak(buffer.first());
        ensurePage();
        // The whole group moves to a new page when it does not fit here but fits on a page.
        const double room = bodyBottom() - m_bodyTop;
        // With the body from 2000 to 15000 and m_y at 12000, a group of 4000 would end at 16000
        // and moves to a new page. One of 14000 is more than the 13000 a page holds, so it starts
        // here and flows on.
        if (m_y + total > bodyBottom() + 0.5 && pageHasBody() && total <= room)
            closePage();
    }
    for (Block &b : buffer)
        place(std::move(b));
}

// Opens the groups from this level inwards, outer headers first, using the fields of the record
// that starts them.
void ReportLayout::openGroups(int fromLevel)
{
    const QList<Section *> &groups = m_report.groups();
    for (int level = fromLevel; level < groups.size(); ++level) {
        Section *h = groups[level];
        m_groupValues[level] = h->dataField.isEmpty() ? QVariant() : m_report.Fields.value(h->dataField);
        // The instance has no pages yet; they are set when its header is placed or, if that found
        // no room, when the next page opens.
        const int id = int(m_instances.size());
        m_instances.append(Instance{level, -1, -1});
        m_openInstance[level] = id;
        // Reset before the header is formatted, and record() adds the new record only afterwards,
        // so a header does not show the total of the group before.
        for (Control *c : std::as_const(m_summaries))
            if (c->summaryScope == SummaryScope::Group && summaryLevel(c) == level)
                m_groupAcc[c] = Accumulator();
        Block b = format(h, level);
        b.startsInstance = id;
        b.breakBefore = h->newPage == NewPage::Before || h->newPage == NewPage::BeforeAfter;
        b.breakAfter = h->newPage == NewPage::After || h->newPage == NewPage::BeforeAfter;
        // Asks for the detail's design height below the header, so the header does not stand alone
        // at the foot of a page.
        if (h->groupKeepTogether == GroupKeepTogether::FirstDetail && m_report.Detail->visible)
            b.keepExtra = m_report.Detail->height;
        m_lastHeader[level] = b;
        // Set before the header is emitted, so the header is the first block in the buffer. An
        // inner group that asks for the same joins the buffer of the outer one.
        if (h->groupKeepTogether == GroupKeepTogether::All && m_bufferLevel < 0)
            m_bufferLevel = level;
        emitBlock(std::move(b));
    }
}

// Closes from the innermost group out to fromLevel. Footers read the report's Fields, so the
// caller must first put back the last record of the group that ends.
void ReportLayout::closeGroups(int fromLevel)
{
    const QList<Section *> &groups = m_report.groups();
    for (int level = int(groups.size()) - 1; level >= fromLevel; --level) {
        Section *h = groups[level];
        Section *f = h->footer;
        Block b = format(f, level);
        b.endsInstance = m_openInstance[level];
        b.breakBefore = f->newPage == NewPage::Before || f->newPage == NewPage::BeforeAfter;
        b.breakAfter = f->newPage == NewPage::After || f->newPage == NewPage::BeforeAfter;
        emitBlock(std::move(b));
        // The footer is in the buffer by now, so the whole group is measured together.
        if (m_bufferLevel == level)
            flushBuffer();
        // Cleared only after the footer is emitted: if the footer opens a page, openPage() still
        // finds the group running, repeats its header and counts the page as its own.
        m_openInstance[level] = -1;
    }
}

// Takes the record now in the report's Fields: closes and opens groups, adds to the summaries,
// then formats the detail. Totals in a detail line therefore include that line's own record.
void ReportLayout::record()
{
    const QList<Section *> &groups = m_report.groups();
    if (!m_anyRecord) {
        m_anyRecord = true;
        openGroups(0);
    } else {
        // The outermost group whose value changed takes all the inner ones with it: with region at
        // level 0 and customer at level 1, a new region closes both and opens both, even if the
        // customer is the same.
        for (int level = 0; level < groups.size(); ++level) {
            if (groups[level]->dataField.isEmpty())
                continue;
            if (!sameValue(m_groupValues[level], m_report.Fields.value(groups[level]->dataField))) {
                const FieldSet next = m_report.Fields;
                // The footers print the record that ended the group, so the new one is set aside
                // until they are done.
                m_report.Fields = m_lastRecord;
                closeGroups(level);
                m_report.Fields = next;
                openGroups(level);
                break;
            }
        }
    }
    for (Control *c : std::as_const(m_summaries)) {
        double v = 0;
        // A value that is not a number is left out of the count too: 10, null and 20 give a count
        // of 2 and an average of 15.
        if (!numericValue(m_report.Fields.value(c->dataField), v))
            continue;
        m_reportAcc[c].add(v);
        if (c->summaryScope == SummaryScope::Group)
            m_groupAcc[c].add(v);
    }
    const NewPage np = m_report.Detail->newPage;
    Block detail = format(m_report.Detail, int(groups.size()));
    detail.breakBefore = np == NewPage::Before || np == NewPage::BeforeAfter;
    detail.breakAfter = np == NewPage::After || np == NewPage::BeforeAfter;
    if (m_pageFooterReadsRecord) {
        detail.isRecord = true;
        detail.record = m_report.Fields;
    }
    emitBlock(std::move(detail));
    // Kept after the detail is formatted, for the footers that the next change of group or
    // finish() prints. Without groups nothing reads it, so the copy is spared.
    if (!groups.isEmpty())
        m_lastRecord = m_report.Fields;
}

// Ends the report and fills in the page numbers. When complete is false no group footers or report
// footer are printed, but the rows still waiting in the buffer are placed.
void ReportLayout::finish(bool complete)
{
    if (!m_anyRecord && !m_report.pageWithoutRecords) {
        m_pages.pages.clear();
        m_pageOpen = false;
        return;
    }
    if (complete) {
        if (m_anyRecord && !m_report.groups().isEmpty()) {
            m_report.Fields = m_lastRecord;
            closeGroups(0);
        }
        const NewPage np = m_report.ReportFooter->newPage;
        Block footer = format(m_report.ReportFooter, -1);
        footer.breakBefore = np == NewPage::Before || np == NewPage::BeforeAfter;
        // Goes to place() directly, as closing the groups has already flushed the buffer. No break
        // after it is set, since the last page is closed below.
        place(std::move(footer));
    } else if (m_bufferLevel >= 0) {
        flushBuffer();
    }
    // Where nothing that printed has opened a page, one is opened for the headers and the page
    // footer.
    if (m_pages.pages.isEmpty())
        openPage();
    closePage();
    m_pages.pages.squeeze();

    const int total = int(m_pages.pages.size());
    for (Instance &in : m_instances) {
        if (in.startPage < 0)
            continue;
        if (in.endPage < in.startPage)
            in.endPage = total - 1;
    }
    // A group on page indexes 3 to 5 with a token on index 4 gives number 2 and count 3. A token
    // without a group, or whose group has no pages, keeps the report's own number and count.
    for (const Token &t : std::as_const(m_tokens)) {
        int number = t.page + 1;
        int count = total;
        if (t.level >= 0) {
            int id = t.instance;
            if (id < 0) {
                // Searched from the last instance back, so where several groups of the level share
                // a page, the one that started last gives the numbers.
                for (int i = int(m_instances.size()) - 1; i >= 0; --i) {
                    const Instance &in = m_instances[i];
                    if (in.level == t.level && in.startPage >= 0 && in.startPage <= t.page
                        && in.endPage >= t.page) {
                        id = i;
                        break;
                    }
                }
            }
            if (id >= 0 && m_instances[id].startPage >= 0) {
                number = t.page - m_instances[id].startPage + 1;
                count = m_instances[id].endPage - m_instances[id].startPage + 1;
            }
        }
        const int v = t.control->summary == SummaryFunc::PageNumber ? number : count;
        // Only the text and number are filled in here; the item keeps the place and style it was
        // given when its page was laid out.
        PageItem &it = m_pages.pages[t.page].items[t.item];
        it.text = t.control->outputFormat.isEmpty() ? QString::number(v)
                                                    : Format(double(v), t.control->outputFormat);
        it.isNumber = true;
        it.number = v;
    }
}
