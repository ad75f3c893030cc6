#include "core/ui/SpreadGrid.h"

#include "core/RunPacing.h"

#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGridAccessible.h"
#include "core/ui/WindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

int cellType(const QModelIndex &index)
{
    return index.data(SpreadModel::CellTypeRole).toInt();
}

bool isType(const QModelIndex &index, SpreadModel::CellType type)
{
    return cellType(index) == int(type);
}

QString upperTurkish(const QString &text)
{
    QString s = text;
    s.replace(u'i', u'İ');
    s.replace(u'ı', u'I');
    return s.toUpper();
}

// The editor of a combo cell. Its list closing counts as a close-up of the cell even when the
// user picked nothing (Escape, a click outside): the grid is told once the close is known not
// to be followed by a pick, which QComboBox reports only after the list has gone.
class SpreadCombo : public QComboBox
{
public:
    SpreadCombo(QWidget *parent, std::function<void()> closedWithoutPick)
        : QComboBox(parent)
        , m_closedWithoutPick(std::move(closedWithoutPick))
    {
        connect(this, &QComboBox::activated, this, [this] { m_picked = true; });
    }

    void showPopup() override
    {
        m_picked = false;
        m_open = true;
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (!m_open)
            return;
        m_open = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_picked)
                    m_closedWithoutPick();
            },
            Qt::QueuedConnection);
    }

private:
    std::function<void()> m_closedWithoutPick;
    bool m_picked = false;
    bool m_open = false;
};

// Cell editors by kind; tick boxes and buttons react to clicks and the space bar directly.
class SpreadDelegate : public QStyledItemDelegate
{
public:
    SpreadDelegate(SpreadGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const int row = index.row() + 1, col = index.column() + 1;
        SpreadModel *m = m_grid->sheet();
        QWidget *editor = nullptr;
        if (isType(index, SpreadModel::CellType::Combo)) {
            auto *combo = new SpreadCombo(parent, [this, row, col] { m_grid->emitComboCloseUp(row, col); });
            combo->addItems(m->GetComboList(row, col));
            combo->setEditable(m->GetComboEditable(row, col));
            if (combo->lineEdit()) {
                // A list that takes typed text does not complete it by itself: the windows
                // that want completion do their own (on KeyUp, through the edit selection).
                // A fixed list searches as several characters are typed (the combo's own).
                combo->setCompleter(nullptr);
                combo->setInsertPolicy(QComboBox::NoInsert);
                if (m->GetMaxLength(row, col) > 0)
                    combo->lineEdit()->setMaxLength(m->GetMaxLength(row, col));
                combo->lineEdit()->installEventFilter(m_grid);
            }
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo, row, col] {
                // A pick from the list is taken at once, as the user expects from a drop-down.
                m_grid->setComboPicking(true);
                const_cast<SpreadDelegate *>(this)->commitData(combo);
                m_grid->setComboPicking(false);
                // Raised from the event loop, not from inside the editor: a handler may show
                // a modal box, and the editor may be closed and deleted meanwhile.
                SpreadGrid *grid = m_grid;
                QMetaObject::invokeMethod(
                    grid,
                    [grid, row, col] {
                        RunPacing::outsideStatement(grid,
                                                    [grid, row, col] { grid->emitComboCloseUp(row, col); });
                    },
                    Qt::QueuedConnection);
            });
            editor = combo;
        } else {
            auto *line = new QLineEdit(parent);
            line->setFrame(false);
            if (m->GetMaxLength(row, col) > 0)
                line->setMaxLength(m->GetMaxLength(row, col));
            if (m->GetPassword(row, col))
                line->setEchoMode(QLineEdit::Password);
            if (isType(index, SpreadModel::CellType::Date)) {
                line->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]{0,2}[.]?[0-9]{0,2}[.]?[0-9]{0,4}")), line));
                line->setMaxLength(10);
            }
            if (isType(index, SpreadModel::CellType::Number)) {
                line->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[-+]?[0-9]*[.,]?[0-9]*")), line));
                line->setAlignment(Qt::AlignRight);
            }
            if (m->GetUpperCase(row, col)) {
                QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                    const int pos = line->cursorPosition();
                    line->setText(upperTurkish(text));
                    line->setCursorPosition(pos);
                });
            }
            editor = line;
        }
        editor->installEventFilter(m_grid);
        m_grid->setOpenEditor(editor, row, col);
        Q_UNUSED(option);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (m_grid->flushingChanges())
            return;
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int i = combo->findText(text);
            combo->setCurrentIndex(i);
            if (combo->isEditable())
                combo->setEditText(text);
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setText(text);
            line->selectAll();
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString before = index.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            model->setData(index, combo->currentText(), Qt::EditRole);
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            model->setData(index, line->text(), Qt::EditRole);
        m_grid->editCommitted(index.row() + 1, index.column() + 1, before);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool check = isType(index, SpreadModel::CellType::Check);
        const bool button = isType(index, SpreadModel::CellType::Button);
        if (isType(index, SpreadModel::CellType::Combo) && (index.flags() & Qt::ItemIsEditable)) {
            // A drop-down cell shows its arrow, so the user sees there is a list to pick from.
            const QRect arrowRect = SpreadGrid::comboArrowRect(option.rect);
            QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            QStyleOptionViewItem back = option;
            initStyleOption(&back, index);
            back.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &back, painter, option.widget);
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            opt.rect.setRight(arrowRect.left() - 1);
            opt.backgroundBrush = QBrush();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
            QStyleOption arrow;
            arrow.initFrom(option.widget);
            arrow.rect = arrowRect.adjusted(3, 0, -3, 0);
            if (option.state & QStyle::State_Selected)
                arrow.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::HighlightedText));
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
            return;
        }
        if (!check && !button) {
            // A joined cell with room for more than one line (a caption over two header rows)
            // takes them before its text ends in "…".
            if (m_grid->GetColWrap(index.column() + 1)
                || option.rect.height() >= 2 * option.fontMetrics.height()) {
                QStyleOptionViewItem wrapped = option;
                wrapped.features |= QStyleOptionViewItem::WrapText;
                QStyledItemDelegate::paint(painter, wrapped, index);
                return;
            }
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        if (check) {
            QStyleOptionButton box;
            box.rect = checkRect(option);
            box.state = QStyle::State_Enabled
                        | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                                 : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, opt.widget);
        } else {
            QStyleOptionButton push;
            push.rect = option.rect.adjusted(1, 1, -1, -1);
            push.text = index.data(Qt::DisplayRole).toString();
            push.state = QStyle::State_Enabled | QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &push, painter, opt.widget);
        }
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const bool check = isType(index, SpreadModel::CellType::Check);
        const bool button = isType(index, SpreadModel::CellType::Button);
        if (!check && !button)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool activate = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            activate = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick
                   || event->type() == QEvent::MouseButtonPress) {
            return check || button; // keep the double click from opening an editor
        } else if (event->type() == QEvent::KeyPress) {
            activate = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        }
        if (!activate)
            return false;
        if (check) {
            if (!(index.flags() & Qt::ItemIsUserCheckable))
                return true;
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        } else if (!m_grid->sheet()->GetLock(index.row() + 1, index.column() + 1)) {
            m_grid->emitButtonClicked(index.row() + 1, index.column() + 1, 0);
        }
        return true;
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // A cell whose text the grid had to cut short ("…") shows it whole as a tip.
        if (event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
            const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
            const bool cut =
                m_grid->GetColWrap(index.column() + 1)
                    ? opt.fontMetrics
                              .boundingRect(QRect(0, 0, room.width() - 2 * margin, QWIDGETSIZE_MAX),
                                            Qt::TextWordWrap, opt.text)
                              .height()
                          > room.height()
                    : opt.fontMetrics.horizontalAdvance(opt.text) > room.width() - 2 * margin;
            if (!opt.text.isEmpty() && cut) {
                QToolTip::showText(event->globalPos(), opt.text, view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    static QRect checkRect(const QStyleOptionViewItem &option)
    {
        const int side = std::min({option.rect.height() - 4, option.rect.width() - 4, 14});
        QRect r(0, 0, std::max(side, 8), std::max(side, 8));
        r.moveCenter(option.rect.center());
        return r;
    }

    SpreadGrid *m_grid;
};

} // namespace

// Column headers of one or more rows, with header cells joined across columns.
class SpreadHeaderView : public QHeaderView
{
public:
    SpreadHeaderView(SpreadModel *model, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_model(model)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    // Every header row is as high as the caption with the most lines needs; a caption joined
    // over several header rows shares their lines.
    int rowHeight() const
    {
        const QFontMetrics fm(font());
        const int rows = m_model->ColHeaderRows();
        int lines = 1;
        for (int hr = 1; hr <= rows; ++hr) {
            for (int col = 1; col <= m_model->MaxCols(); ++col) {
                int rowSpan = 1;
                for (const SpreadModel::Span &s : m_model->HeaderSpans()) {
                    if (s.row == hr && s.col == col)
                        rowSpan = std::clamp(s.rowCount, 1, rows - hr + 1);
                }
                const int need = int(shownCaption(hr, col).count(u'\n')) + 1;
                lines = std::max(lines, (need + rowSpan - 1) / rowSpan);
            }
        }
        return fm.height() * lines + 8;
    }

    // Captions break their lines with CR LF, as the cells do.
    QString caption(int headerRow, int col) const
    {
        return m_model->GetHeaderText(headerRow, col).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    // The caption as its cell shows it: one joined over several columns that is wider than they
    // are breaks at word boundaries onto further lines, so a long name over narrow columns (a
    // subject over its average and rank) makes the header taller rather than them wider. A
    // column's own caption wider than the column breaks so too where each of its lines takes two
    // at most ("Kurum" over "Kodu"); narrower still, it is cut instead of making every caption
    // of the grid as tall.
    QString shownCaption(int headerRow, int col) const
    {
        const QString text = caption(headerRow, col);
        int colSpan = 1;
        for (const SpreadModel::Span &s : m_model->HeaderSpans()) {
            if (s.row == headerRow && s.col == col)
                colSpan = s.colCount;
        }
        if (colSpan < 2) {
            if (col > m_model->MaxCols() || isSectionHidden(col - 1))
                return text;
            const QString wrapped =
                ColumnFit::wrapCaption(fontMetrics(), text, sectionSize(col - 1) - captionMargin());
            return wrapped.count(u'\n') <= 2 * text.count(u'\n') + 1 ? wrapped : text;
        }
        int width = 0;
        for (int c = col; c < col + colSpan && c <= m_model->MaxCols(); ++c) {
            if (!isSectionHidden(c - 1))
                width += sectionSize(c - 1);
        }
        return ColumnFit::wrapCaption(fontMetrics(), text, width - captionMargin());
    }

    int captionMargin() const { return 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2; }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(rowHeight() * m_model->ColHeaderRows());
        return s;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        const int h = rowHeight();
        const int rows = m_model->ColHeaderRows();
        const int cols = m_model->MaxCols();
        QList<QList<bool>> covered(rows, QList<bool>(cols + 1, false));
        for (int hr = 1; hr <= rows; ++hr) {
            for (int col = 1; col <= cols; ++col) {
                if (covered[hr - 1][col])
                    continue;
                int rowSpan = 1, colSpan = 1;
                for (const SpreadModel::Span &s : m_model->HeaderSpans()) {
                    if (s.row == hr && s.col == col) {
                        rowSpan = std::min(s.rowCount, rows - hr + 1);
                        colSpan = std::min(s.colCount, cols - col + 1);
                    }
                }
                for (int r = hr; r < hr + rowSpan; ++r)
                    for (int c = col; c < col + colSpan; ++c)
                        covered[r - 1][c] = true;
                // A joined cell whose first columns are hidden starts at its first visible one.
                int first = 0, width = 0;
                for (int c = col; c < col + colSpan; ++c) {
                    if (isSectionHidden(c - 1))
                        continue;
                    if (first == 0)
                        first = c;
                    width += sectionSize(c - 1);
                }
                if (first == 0)
                    continue;
                const QRect rect(sectionViewportPosition(first - 1), (hr - 1) * h, width, rowSpan * h);
                if (!rect.intersects(viewport()->rect()))
                    continue;
                QStyleOptionHeader opt;
                initStyleOption(&opt);
                opt.rect = rect;
                opt.section = first - 1;
                opt.text = sigdir(shownCaption(hr, col), rect.width());
                opt.textAlignment = Qt::AlignCenter;
                opt.position = QStyleOptionHeader::Middle;
                if (m_model->ShadowColor().isValid())
                    opt.palette.setColor(QPalette::Button, m_model->ShadowColor());
                style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
            }
        }
    }

    bool viewportEvent(QEvent *event) override
    {
        // A caption cut short shows whole as a tip.
        if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            const auto [shown, width, written] = captionAt(help->pos());
            if (!shown.isEmpty() && sigdir(shown, width) != shown) {
                QToolTip::showText(help->globalPos(), written, this);
                return true;
            }
        }
        return QHeaderView::viewportEvent(event);
    }

private:
    // A caption that does not fit its cell is cut at a word's end with "…", line by line, never
    // clipped in the middle of a word on both sides.
    QString sigdir(const QString &text, int width) const
    {
        const QFontMetrics fm(font());
        const int room = width - captionMargin();
        QStringList lines = text.split(u'\n');
        for (QString &line : lines)
            if (fm.horizontalAdvance(line) > room)
                line = fm.elidedText(line, Qt::ElideRight, std::max(room, 0));
        return lines.join(u'\n');
    }

    // The caption under a point of the header as its cell shows it, the width of its (joined)
    // cell, and the caption as it is written.
    struct CaptionAt
    {
        QString shown;
        int width = 0;
        QString written;
    };
    CaptionAt captionAt(const QPoint &pos) const
    {
        const int h = rowHeight();
        const int section = logicalIndexAt(pos.x());
        if (h <= 0 || section < 0)
            return {};
        int hr = pos.y() / h + 1;
        int col = section + 1;
        int colSpan = 1;
        for (const SpreadModel::Span &s : m_model->HeaderSpans()) {
            if (hr >= s.row && hr < s.row + std::max(s.rowCount, 1) && col >= s.col
                && col < s.col + std::max(s.colCount, 1)) {
                hr = s.row;
                col = s.col;
                colSpan = std::max(s.colCount, 1);
                break;
            }
        }
        int width = 0;
        for (int c = col; c < col + colSpan && c <= m_model->MaxCols(); ++c)
            if (!isSectionHidden(c - 1))
                width += sectionSize(c - 1);
        return {shownCaption(hr, col), width, caption(hr, col)};
    }

    SpreadModel *m_model;
};

SpreadGrid::SpreadGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new SpreadModel(this))
    , m_header(new SpreadHeaderView(m_model, this))
{
    SpreadGridAccessible::install();
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new SpreadDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(0);
    connect(m_header, &QHeaderView::sectionClicked, this,
            [this](int section) { emit HeaderClick(section + 1); });

    connect(m_model, &SpreadModel::UserChanged, this, &SpreadGrid::onUserChanged);
    connect(m_model, &SpreadModel::LayoutSettingsChanged, this, &SpreadGrid::applyLayout);
    connect(m_model, &SpreadModel::ActiveCellChanged, this, &SpreadGrid::followActiveCell);
    // Rows added one at a time must not re-lay the whole grid each time.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                applyRows(first + 1, last + 1);
                if (!m_model->CellSpans().isEmpty() || hasMergedColumns())
                    scheduleSpans();
                // Rows appended to a list that fills its view (its scroll bar laid out with a
                // range) come below the rows shown, however far it is scrolled.
                if (last + 1 == m_model->rowCount() && isVisible() && verticalScrollBar()->maximum() > 0)
                    m_rowsAppendedBelow = true;
                else
                    m_layoutWhole = true;
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_layoutWhole = true;
        if (!m_model->CellSpans().isEmpty() || hasMergedColumns())
            scheduleSpans();
    });
    const auto layoutWhole = [this] { m_layoutWhole = true; };
    connect(m_model, &QAbstractItemModel::rowsMoved, this, layoutWhole);
    connect(m_model, &QAbstractItemModel::columnsMoved, this, layoutWhole);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, layoutWhole);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, layoutWhole);
    connect(m_model, &QAbstractItemModel::modelReset, this, layoutWhole);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, layoutWhole);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &SpreadGrid::applyLayout);
    // A caption written as a cell of row 0 may need more header lines.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Horizontal) {
            m_header->updateGeometry();
            updateGeometries();
        }
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &SpreadGrid::applyLayout);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &tl, const QModelIndex &br) {
                pushIntoEditor(tl.row() + 1, tl.column() + 1, br.row() + 1, br.column() + 1);
                for (int c = tl.column(); c <= br.column(); ++c) {
                    if (m_model->GetColMerge(c + 1)) {
                        scheduleSpans();
                        return;
                    }
                }
            });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit Click(i.row() + 1, i.column() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit DblClick(i.row() + 1, i.column() + 1); });
    // A column wider than the view (a name kept whole where the window has no room left) is
    // reached to its end: scrolled a column at a time, the last column's right part never was.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    applyLayout();
    // Every column as wide as its widest text, and every column and row shown where the screen
    // has room: the grid's window grows to hold it before a text ends in "…" or a row scrolls.
    ColumnFit::fitTexts(this);
    showWhole(this, Qt::Horizontal | Qt::Vertical);
}

SpreadGrid::~SpreadGrid() = default;

void SpreadGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QList<int> &roles)
{
    // Without a screen reader a change is drawn as it comes. With one, each change would also be
    // announced on its own: code that fills or colours thousands of cells one by one (a load, a
    // save writing back its numbers) gives one notice for all of them from the event loop. So does
    // a held grid (a run walking it writes its rows cell by cell, and the view's own work per cell
    // cost half as much again as the run). An open editor in the range takes its cell's new text
    // at once.
    if ((!m_readerAttached && !QAccessible::isActive() && m_activeCellHolds == 0) || !topLeft.isValid()
        || !bottomRight.isValid()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (m_editor && m_editorIndex.isValid() && m_editorIndex.row() >= topLeft.row()
        && m_editorIndex.row() <= bottomRight.row() && m_editorIndex.column() >= topLeft.column()
        && m_editorIndex.column() <= bottomRight.column()) {
        const QModelIndex cell = m_editorIndex;
        QTableView::dataChanged(cell, cell, roles);
    }
    const QRect changed(QPoint(topLeft.column(), topLeft.row()),
                        QPoint(bottomRight.column(), bottomRight.row()));
    m_pendingChange = m_pendingChange ? m_pendingChange->united(changed) : changed;
    if (m_flushPosted)
        return;
    m_flushPosted = true;
    // The notice waits for a whole turn: the queued calls served every few milliseconds of a run
    // (a reader's) would send one for every few rows.
    RunPacing::atWholeTurn(this, [this] { flushChanges(); });
}

void SpreadGrid::flushChanges()
{
    m_flushPosted = false;
    if (!m_pendingChange)
        return;
    const QRect r = *m_pendingChange;
    m_pendingChange.reset();
    // Rows or columns may have gone meanwhile.
    const int bottom = std::min(r.bottom(), m_model->rowCount() - 1);
    const int right = std::min(r.right(), m_model->columnCount() - 1);
    if (r.top() > bottom || r.left() > right)
        return;
    const QModelIndex topLeft = m_model->index(r.top(), r.left());
    const QModelIndex bottomRight = m_model->index(bottom, right);
    // The view draws the grid again only where the cells it shows changed: a run writing a whole
    // school's list below them repainted every row shown at each of its whole turns. A screen
    // reader is told of every cell all the same. The rows shown run from the view's top to its
    // foot, or to the last row where they stop short of it.
    const int firstShown = rowAt(0);
    const int lastShown = rowAt(viewport()->height() - 1);
    const bool shown =
        !isVisible() || firstShown < 0
        || (r.top() <= (lastShown < 0 ? m_model->rowCount() - 1 : lastShown) && bottom >= firstShown);
    if (!shown) {
        if (QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent notice(this, QAccessibleTableModelChangeEvent::DataChanged);
            notice.setFirstRow(topLeft.row());
            notice.setFirstColumn(topLeft.column());
            notice.setLastRow(bottomRight.row());
            notice.setLastColumn(bottomRight.column());
            QAccessible::updateAccessibility(&notice);
        }
        return;
    }
    m_flushing = true;
    QTableView::dataChanged(topLeft, bottomRight);
    m_flushing = false;
}

void SpreadGrid::SetEditMode(bool edit)
{
    if (edit) {
        if (currentIndex().isValid() && state() != QAbstractItemView::EditingState)
            QTableView::edit(currentIndex());
        return;
    }
    if (state() != QAbstractItemView::EditingState)
        return;
    // Leaving edit mode keeps what was typed.
    const QList<QWidget *> editors = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : editors) {
        if (w->isVisible()) {
            commitData(w);
            closeEditor(w, QAbstractItemDelegate::NoHint);
        }
    }
}

bool SpreadGrid::EditMode() const
{
    return state() == QAbstractItemView::EditingState;
}

void SpreadGrid::SetOperationMode(OperationMode mode)
{
    m_operationMode = mode;
    setSelectionBehavior(mode == OperationMode::RowMode ? QAbstractItemView::SelectRows
                                                        : QAbstractItemView::SelectItems);
    setEditTriggers(mode == OperationMode::Normal
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(),
                                 QItemSelectionModel::ClearAndSelect
                                     | (mode == OperationMode::RowMode ? QItemSelectionModel::Rows
                                                                       : QItemSelectionModel::NoUpdate));
}

void SpreadGrid::SetShownWhole(Qt::Orientations parts)
{
    m_whole = parts;
    updateGeometry();
}

QSize SpreadGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (!m_whole)
        return hint;
    // Before the grid is first laid out its headers have no size yet: what they will be given.
    const auto extent = [](const QWidget *w, int hinted, int least, int most) {
        return w->isHidden() ? 0 : std::clamp(hinted, least, most);
    };
    const QHeaderView *cols = horizontalHeader();
    const QHeaderView *rows = verticalHeader();
    const int frame = 2 * frameWidth();
    if (m_whole & Qt::Horizontal) {
        int columns = cols->length();
        for (auto it = m_colNeeds.cbegin(); it != m_colNeeds.cend(); ++it) {
            if (it.key() <= MaxCols() && !isColumnHidden(it.key() - 1))
                columns += it.value() - columnWidth(it.key() - 1);
        }
        hint.setWidth(frame + columns
                      + extent(rows, rows->sizeHint().width(), rows->minimumWidth(), rows->maximumWidth()));
    }
    if (m_whole & Qt::Vertical) {
        hint.setHeight(
            frame + rows->length()
            + extent(cols, cols->sizeHint().height(), cols->minimumHeight(), cols->maximumHeight()));
    }
    return hint;
}

void SpreadGrid::applyLayout()
{
    const QFontMetrics fm(font());
    for (int c = 1; c <= m_model->MaxCols(); ++c) {
        setColumnHidden(c - 1, m_model->GetColHidden(c));
        const double w = m_model->GetColWidth(c);
        if (w > 0)
            setColumnWidth(c - 1, int(w * fm.averageCharWidth() + 8));
    }
    if (m_model->GetColWidth(0) > 0)
        verticalHeader()->setFixedWidth(int(m_model->GetColWidth(0) * fm.averageCharWidth() + 8));
    applyRows(1, m_model->rowCount()); // the rows the view knows of
    horizontalHeader()->setVisible(m_model->ColHeadersShow());
    verticalHeader()->setVisible(m_model->RowHeadersShow());
    QPalette pal = verticalHeader()->palette();
    pal.setColor(QPalette::Button, m_model->ShadowColor().isValid() ? m_model->ShadowColor()
                                                                    : palette().color(QPalette::Button));
    verticalHeader()->setPalette(pal);
    m_header->updateGeometry();
    updateGeometries();
    m_header->viewport()->update();
    applySpans();
}

void SpreadGrid::doItemsLayout()
{
    // Rows appended below the rows shown (a run writing a whole school's list) change the scroll
    // bar and nothing the view draws: its own layout repainted every row shown at each whole turn
    // of the run.
    const bool below = std::exchange(m_rowsAppendedBelow, false) && !m_layoutWhole;
    m_layoutWhole = false;
    if (below) {
        updateGeometries();
        return;
    }
    QTableView::doItemsLayout();
}

void SpreadGrid::SetColWrap(int col, bool wrap)
{
    if (wrap)
        m_wrapCols.insert(col);
    else
        m_wrapCols.remove(col);
    viewport()->update();
}

void SpreadGrid::applyRows(int first, int last)
{
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    const int standard = verticalHeader()->defaultSectionSize();
    for (int r = first; r <= last; ++r) {
        if (isRowHidden(r - 1) != m_model->GetRowHidden(r))
            setRowHidden(r - 1, m_model->GetRowHidden(r));
        const double h = m_model->GetRowHeight(r);
        const int px = h > 0 ? int(h * dpi / 72.0 + 0.5) : standard;
        if (rowHeight(r - 1) != px && !m_model->GetRowHidden(r))
            setRowHeight(r - 1, px);
    }
}

bool SpreadGrid::hasMergedColumns() const
{
    for (int c = 1; c <= m_model->MaxCols(); ++c) {
        if (m_model->GetColMerge(c))
            return true;
    }
    return false;
}

void SpreadGrid::scheduleSpans()
{
    if (m_spansPending)
        return;
    m_spansPending = true;
    RunPacing::atWholeTurn(this, [this] { applySpans(); });
}

void SpreadGrid::applySpans()
{
    m_spansPending = false;
    clearSpans();
    // The rows the view knows of (a walk tells it of new rows at its own pace).
    const int rows = m_model->rowCount();
    for (const SpreadModel::Span &s : m_model->CellSpans()) {
        if (s.row <= rows && s.col <= m_model->MaxCols())
            setSpan(s.row - 1, s.col - 1, std::min(s.rowCount, rows - s.row + 1),
                    std::min(s.colCount, m_model->MaxCols() - s.col + 1));
    }
    for (int c = 1; c <= m_model->MaxCols(); ++c) {
        if (!m_model->GetColMerge(c))
            continue;
        int start = 1;
        for (int r = 2; r <= rows + 1; ++r) {
            const bool same = r <= rows && !m_model->GetText(r, c).isEmpty()
                              && m_model->GetText(r, c) == m_model->GetText(start, c);
            if (same)
                continue;
            if (r - start > 1)
                setSpan(start - 1, c - 1, r - start, 1);
            start = r;
        }
    }
}

void SpreadGrid::HoldActiveCell(bool hold)
{
    if (hold) {
        if (m_activeCellHolds++ == 0)
            m_model->HoldNotices(true);
        return;
    }
    if (m_activeCellHolds > 0 && --m_activeCellHolds == 0) {
        m_model->HoldNotices(false);
        ShowActiveCell();
        emit ActiveCellReleased();
    }
}

void SpreadGrid::ShowActiveCell()
{
    // The view learns the rows and cells written since it last moved (each one told on its own
    // laid the grid out and repainted it at the next turn).
    m_model->FlushNotices();
    const int holds = std::exchange(m_activeCellHolds, 0);
    followActiveCell(m_model->ActiveRow(), m_model->ActiveCol());
    m_activeCellHolds = holds;
}

void SpreadGrid::followActiveCell(int row, int col)
{
    if (m_syncing)
        return;
    if (m_activeCellHolds > 0)
        return;
    m_syncing = true;
    if (row >= 1 && col >= 1) {
        const QModelIndex i = m_model->index(row - 1, col - 1);
        setCurrentIndex(i);
        scrollTo(i);
    } else if (row >= 1) {
        const QModelIndex i = m_model->index(row - 1, std::max(0, currentIndex().column()));
        setCurrentIndex(i);
        scrollTo(i);
    } else {
        setCurrentIndex({});
    }
    m_syncing = false;
}

void SpreadGrid::announce(int event, const QModelIndex &index)
{
    if (!QAccessible::isActive() || !index.isValid())
        return;
    auto *table = dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(this));
    const int child = table ? table->logicalIndex(index.row(), index.column()) : -1;
    if (child < 0)
        return;
    QAccessibleEvent notice(this, QAccessible::Event(event));
    notice.setChild(child);
    QAccessible::updateAccessibility(&notice);
}

void SpreadGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // QTableView's own version would announce in its numbering, hidden columns counted.
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    const auto firstShown = [this](const QItemSelection &s) {
        for (const QItemSelectionRange &r : s) {
            for (int c = r.left(); c <= r.right(); ++c)
                if (!isColumnHidden(c))
                    return m_model->index(r.top(), c);
        }
        return QModelIndex();
    };
    announce(QAccessible::SelectionAdd, firstShown(selected));
    announce(QAccessible::SelectionRemove, firstShown(deselected));
}

void SpreadGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QTableView's own version would announce the focus in its numbering, hidden columns counted.
    QAbstractItemView::currentChanged(current, previous);
    announce(QAccessible::Focus, current);
    if (m_syncing)
        return;
    const int oldRow = previous.isValid() ? previous.row() + 1 : m_model->ActiveRow();
    const int oldCol = previous.isValid() ? previous.column() + 1 : m_model->ActiveCol();
    const int newRow = current.isValid() ? current.row() + 1 : 0;
    const int newCol = current.isValid() ? current.column() + 1 : 0;
    if (oldRow >= 1 && oldCol >= 1) {
        bool cancel = false;
        emit LeaveCell(oldRow, oldCol, newRow, newCol, &cancel);
        if (cancel && previous.isValid()) {
            m_syncing = true;
            QMetaObject::invokeMethod(
                this,
                [this, previous] {
                    m_syncing = true;
                    setCurrentIndex(previous);
                    m_syncing = false;
                },
                Qt::QueuedConnection);
            m_syncing = false;
            return;
        }
    }
    m_syncing = true;
    m_model->SetActiveCell(newRow, newCol);
    m_syncing = false;
    if (oldRow != newRow)
        emit LeaveRow(oldRow, newRow);
}
