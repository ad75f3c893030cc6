/*
 * Builds and looks up the controls of one report section, which owns them. The typed helpers all
 * pass through add(), which checks the name and creates the control, and then fill in geometry and
 * content. A refused name comes back as a null pointer through every helper, so callers must test
 * the result before using it.
 */
#include "reportengine/ReportSection.h"

#include "reportengine/Report.h"

Section::Section(Report *report, SectionType type, const QString &name)
    : m_report(report)
    , m_type(type)
    , m_name(name)
{}

Section::~Section() = default;

Control *Section::add(ControlKind kind, const QString &name)
{
    // The report is asked, not just this section, so a name can be refused even when no control
    // here has it.
    if (name.isEmpty() || !m_report->nameIsFree(name))
        return nullptr;
    // Each control is its own heap object, so pointers already handed out stay valid when the
    // container grows.
    m_controls.push_back(std::make_unique<Control>(this, kind, name));
    return m_controls.back().get();
}

Control *Section::addAt(ControlKind kind, const QString &name, int left, int top, int width, int height)
{
    Control *c = add(kind, name);
    if (c) {
        c->left = left;
        c->top = top;
        c->width = width;
        c->height = height;
    }
    return c;
}

Control *Section::addLabel(const QString &name, int left, int top, int width, int height, const QString &text)
{
    Control *c = addAt(ControlKind::Label, name, left, top, width, height);
    if (c)
        c->text = text;
    return c;
}

Control *Section::addField(const QString &name, int left, int top, int width, int height,
                           const QString &dataField)
{
    Control *c = addAt(ControlKind::Field, name, left, top, width, height);
    if (c)
        c->dataField = dataField;
    return c;
}

Control *Section::addLine(const QString &name, int x1, int y1, int x2, int y2)
{
    Control *c = add(ControlKind::Line, name);
    if (c)
        c->setLine(x1, y1, x2, y2);
    return c;
}

Control *Section::addBox(const QString &name, int left, int top, int width, int height)
{
    return addAt(ControlKind::Box, name, left, top, width, height);
}

Control *Section::addPicture(const QString &name, int left, int top, int width, int height,
                             const QImage &picture)
{
    Control *c = addAt(ControlKind::Picture, name, left, top, width, height);
    if (c)
        c->picture = picture;
    return c;
}

Control *Section::control(const QString &name) const
{
    // Case is ignored, so "total" finds "Total"; the first match in insertion order wins.
    for (const auto &c : m_controls)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

QList<Control *> Section::controls() const
{
    // A snapshot of borrowed pointers: later additions do not appear in it.
    QList<Control *> list;
    list.reserve(qsizetype(m_controls.size()));
    for (const auto &c : m_controls)
        list.append(c.get());
    return list;
}

bool Section::remove(const QString &name)
{
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it) {
        if ((*it)->name().compare(name, Qt::CaseInsensitive) == 0) {
            // Erasing destroys the control, so pointers to it from add() or controls() dangle; the
            // iterator is invalid too, hence the immediate return.
            m_controls.erase(it);
            return true;
        }
    }
    return false;
}
