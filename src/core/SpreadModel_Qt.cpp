// The grid as a Qt table model: what a view shows and what an editor writes back.

#include "core/SpreadModel.h"

#include "core/INFRA.h"

#include <QFont>

// ---- Qt model ------------------------------------------------------------------------------

int SpreadModel::rowCount(const QModelIndex &parent) const
{
    // While notices are held, views know only the rows they were told of.
    return parent.isValid() ? 0 : (NoticesHeld() ? m_toldRows : MaxRows());
}

// Grid column 0 holds the row captions and is not counted here, so view column 0 is grid column 1.
int SpreadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    // Views count from 0 and the grid from 1: index (0, 0) reads cell(1, 1).
    const std::optional<Cell> c = index.isValid() ? cell(index.row() + 1, index.column() + 1) : std::nullopt;
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (c->type == CellType::Check)
            return {};
        // A password never reaches the screen, only its length.
        if (c->password)
            return QString(c->text.size(), u'*');
        // Headings break their lines with CR LF; a view breaks on LF alone.
        return displayText(*c, c->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An editor starts from the stored text, not the display form, since setData stores what comes
    // back.
    case Qt::EditRole: return c->text;
    case Qt::CheckStateRole:
        if (c->type != CellType::Check)
            return {};
        // Any text but exactly "1" reads as unticked, an empty one too.
        return c->text == u"1" ? Qt::Checked : Qt::Unchecked;
    // An invalid colour means the cell has none of its own; the empty QVariant leaves the view its
    // palette's colour.
    case Qt::BackgroundRole: return c->back.isValid() ? QVariant(c->back) : QVariant();
    case Qt::ForegroundRole: return c->fore.isValid() ? QVariant(c->fore) : QVariant();
    case Qt::FontRole: {
        if (!c->bold && c->font.isEmpty())
            return {};
        // A default QFont is the application's, so a cell that is just bold keeps the usual family
        // and size.
        QFont f;
        if (!c->font.isEmpty())
            f.setFamily(c->font);
        f.setBold(c->bold);
        return f;
    }
    case Qt::TextAlignmentRole: {
        Qt::Alignment a;
        switch (c->hAlign) {
        case HAlign::Left: a = Qt::AlignLeft; break;
        case HAlign::Center: a = Qt::AlignHCenter; break;
        case HAlign::Right: a = Qt::AlignRight; break;
        case HAlign::Default:
            a = c->type == CellType::Number                                   ? Qt::AlignRight
                : (c->type == CellType::Check || c->type == CellType::Button) ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
        }
        switch (c->vAlign) {
        case VAlign::Top: a |= Qt::AlignTop; break;
        case VAlign::Bottom: a |= Qt::AlignBottom; break;
        default: a |= Qt::AlignVCenter;
        }
        // Both directions go out in one int: a number cell with neither alignment set gives
        // AlignRight | AlignVCenter, 2 + 128 = 130.
        return int(a);
    }
    case CellTypeRole: return int(c->type);
    default: return {};
    }
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_cols)
            return {};
        return m_header[0][section + 1].text;
    }
    // Held against the rows there are, not m_toldRows: while notices are held a view may ask for a
    // row already gone, and m_rows must not be read past its end.
    if (section < 0 || section >= MaxRows())
        return {};
    // The caption comes from grid column 0; without one, section 4 reads "5".
    const QString t = textAt(m_rows[section], 0);
    return t.isEmpty() ? QString::number(section + 1) : t;
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const
{
    const std::optional<Cell> c = index.isValid() ? cell(index.row() + 1, index.column() + 1) : std::nullopt;
    if (!c)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A locked cell can still be selected; setData refuses it too, because it asks these flags.
    if (c->locked)
        return f;
    switch (c->type) {
    case CellType::Check: return f | Qt::ItemIsUserCheckable;
    case CellType::Button:
    case CellType::Static: return f;
    default: return f | Qt::ItemIsEditable;
    }
}

bool SpreadModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index gives 0 for both, which is never used: c is then empty and the next check
    // returns.
    const int row = index.row() + 1, col = index.column() + 1;
    const std::optional<Cell> c = index.isValid() ? cell(row, col) : std::nullopt;
    if (!c || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QString text;
    if (role == Qt::CheckStateRole) {
        if (c->type != CellType::Check)
            return false;
        // A partly ticked state is stored as "0" as well.
        text = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else if (role == Qt::EditRole) {
        text = value.toString();
        // Upper case comes first, then the cut, so that AcceptsInput judges the text already
        // shortened: with maxLength 3, "12345" is judged as "123".
        if (c->upperCase)
            text = INFRA::TurkceBuyukHarfBosluklu(text);
        if (c->maxLength > 0 && text.size() > c->maxLength)
            text.truncate(c->maxLength);
        if (!AcceptsInput(row, col, text))
            return false;
        text = normalise(*c, text);
    } else {
        return false;
    }
    // Compared after normalise, so another spelling that comes to the same text counts as
    // accepted, with no notice sent.
    if (text == c->text)
        return true;
    // The row goes back to the 0-based place in m_rows; the column keeps its number, as place 0 is
    // the caption.
    setTextAt(m_rows[row - 1], col, text);
    changed(row, col, row, col);
    emit UserChanged(row, col);
    return true;
}
