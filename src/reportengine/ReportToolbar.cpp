/*
 * Fills the toolbar model of a report: the constructor lays down the standard tools in the order
 * of a table, and add() puts further ones behind them. Both take a tool's id from its place in the
 * list, which is what lets tool(id) index the list directly.
 */
#include "reportengine/ReportToolbar.h"

ReportToolbar::ReportToolbar()
{
    struct Std
    {
        const char16_t *caption;
        ToolRole role;
        const char16_t *tooltip = nullptr; // the caption's words when the caption is a sign
    };
    // The engine's own tools, positions 0 to 20.
    static const Std standard[] = {
        {u"İçindekiler", ToolRole::Contents},
        {u"", ToolRole::Separator},
        {u"Yazdır", ToolRole::Print},
        {u"", ToolRole::Separator},
        {u"Kopyala", ToolRole::Copy},
        {u"", ToolRole::Separator},
        {u"Bul", ToolRole::Find},
        {u"", ToolRole::Separator},
        {u"Tek Sayfa", ToolRole::SinglePage},
        {u"Çok Sayfa", ToolRole::MultiPage},
        {u"", ToolRole::Separator},
        {u"-", ToolRole::ZoomOut, u"Uzaklaştır"},
        {u"+", ToolRole::ZoomIn, u"Yakınlaştır"},
        {u"", ToolRole::ZoomBox, u"Yakınlaştırma"},
        {u"", ToolRole::Separator},
        {u"<", ToolRole::PreviousPage, u"Sayfa Geri"},
        {u">", ToolRole::NextPage, u"Sayfa İleri"},
        {u"", ToolRole::PageNumber, u"Sayfa No"},
        {u"", ToolRole::Separator},
        {u"Geri", ToolRole::Back},
        {u"İleri", ToolRole::Forward},
    };
    // The order of the table fixes the ids, so a row put in or moved shifts the ids of the rows
    // behind it.
    int id = 0;
    for (const Std &s : standard) {
        ReportTool t;
        t.id = id++;
        t.caption = QString::fromUtf16(s.caption);
        // A separator has neither text, so its tooltip stays empty.
        t.tooltip = s.tooltip ? QString::fromUtf16(s.tooltip) : t.caption;
        t.role = s.role;
        m_tools.append(t);
    }
}

int ReportToolbar::add(const QString &caption)
{
    ReportTool t;
    // Read before the append, the size is the new tool's position: 21 for the first one added. Its
    // tooltip stays empty.
    t.id = int(m_tools.size());
    t.caption = caption;
    t.role = ToolRole::Custom;
    m_tools.append(t);
    return t.id;
}
