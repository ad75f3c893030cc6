#pragma once

// The preview toolbar of a report: 21 standard tools at positions 0 to 20, then the tools a
// designer adds. A tool's id is its position. The preview window draws the toolbar from this
// model and redraws it when the report emits toolbarChanged().

#include <QList>
#include <QString>

enum class ToolRole {
    Contents,
    Separator,
    Print,
    Copy,
    Find,
    SinglePage,
    MultiPage,
    ZoomOut,
    ZoomIn,
    ZoomBox,
    PreviousPage,
    NextPage,
    PageNumber,
    Back,
    Forward,
    Custom
};

struct ReportTool
{
    int id = 0;
    QString caption;
    // The tool in words: shown on hovering, and read by a screen reader where the caption is a
    // sign ("+", "<") or the tool a box.
    QString tooltip;
    QString icon; // resource name of the program's icon ("ICOCLOSE"), empty for none
    bool visible = true;
    ToolRole role = ToolRole::Custom;
};

class ReportToolbar
{
public:
    ReportToolbar();

    int count() const { return int(m_tools.size()); }
    ReportTool &tool(int id) { return m_tools[id]; }
    const ReportTool &tool(int id) const { return m_tools[id]; }
    const QList<ReportTool> &tools() const { return m_tools; }
    // Adds a tool at the next position; returns its id.
    int add(const QString &caption);
    QString fontName = QStringLiteral("MS Sans Serif");
    double fontSize = 8;

private:
    QList<ReportTool> m_tools;
};
