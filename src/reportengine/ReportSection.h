#pragma once

// A band of a report: its height in twips, its options and its controls.

#include "reportengine/ReportControl.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Report;

enum class SectionType {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};
enum class NewPage { None, Before, After, BeforeAfter };
enum class GroupKeepTogether { None, FirstDetail, All };

class Section
{
public:
    Section(Report *report, SectionType type, const QString &name);
    ~Section();
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    Report *report() const { return m_report; }
    SectionType type() const { return m_type; }
    QString name() const { return m_name; }

    int height = 0; // twips
    bool visible = true;
    bool canGrow = true; // grows with can-grow controls
    // The section's controls stand in rows (those of the same top and height: a list's line, a
    // heading's cells): a row is as tall as the tallest text of its can-grow controls needs, every
    // control of it takes that height so the rules between and under the cells meet, and what
    // stands below a row moves down by what the row grew (a control over several rows spans
    // their growth). Off: each can-grow control grows alone over what lies below it.
    bool levelRows = false;
    NewPage newPage = NewPage::None;
    bool keepTogether = true; // a section is never split; kept for designers that set it
    QColor backColor = Qt::transparent;

    // Group headers only.
    QString dataField; // the grouping value; empty: one group over the report
    GroupKeepTogether groupKeepTogether = GroupKeepTogether::None;
    bool repeat = false; // print again at the top of each page of the group
    Section *footer = nullptr;
    Section *header = nullptr; // group footers: their header

    // Events: Format before the section is measured, BeforePrint after it was measured,
    // before it goes on the page. Each fires once per printing of the section.
    std::function<void()> Format;
    std::function<void()> BeforePrint;

    // Adding controls; nullptr when the report already has a control of that name.
    Control *addLabel(const QString &name, int left, int top, int width, int height,
                      const QString &text = {});
    Control *addField(const QString &name, int left, int top, int width, int height,
                      const QString &dataField = {});
    Control *addLine(const QString &name, int x1, int y1, int x2, int y2);
    Control *addBox(const QString &name, int left, int top, int width, int height);
    Control *addPicture(const QString &name, int left, int top, int width, int height,
                        const QImage &picture = {});
    Control *add(ControlKind kind, const QString &name);

    Control *control(const QString &name) const;
    QList<Control *> controls() const;
    int controlCount() const { return int(m_controls.size()); }
    bool remove(const QString &name);

private:
    Control *addAt(ControlKind kind, const QString &name, int left, int top, int width, int height);

    Report *m_report;
    SectionType m_type;
    QString m_name;
    std::vector<std::unique_ptr<Control>> m_controls;
};
