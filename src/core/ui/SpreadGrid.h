#pragma once

// The grid of the program's windows: a table view over a SpreadModel (core/SpreadModel.h).
//
// Read SpreadModel.h first: it holds the cells, their kinds and formats, the 1-based
// (row, col) addressing with row 0 = column header, column 0 = row header and -1 = "every",
// the sort and the export. SpreadGrid forwards that whole API, so a window writes
//
//     SpOgrenci->SetMaxRows(0);
//     SpOgrenci->SetMaxCols(9);
//     SpOgrenci->SetText(0, 4, u"Adı"_s);           // column header
//     SpOgrenci->SetCheckCell(-1, 1);                 // column 1 ticks, also for new rows
//     SpOgrenci->SetColHidden(7, true);
//     SpOgrenci->SetMaxRows(n); SpOgrenci->SetText(r, 4, ad);
//     SpOgrenci->Sort(1, -1, {{3, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number}});
//
// and a hidden working grid is a SpreadModel alone. sheet() gives the model (for the
// GenelModule helpers, reports, or to share it).
//
// Events (signals, all with 1-based rows and columns). None of them is raised by code:
//   Change(row, col)                 the user changed a cell (typed, picked, ticked)
//   ButtonClicked(row, col, state)   a button cell was pressed (state 0) or a tick box was
//                                    clicked by the user (state = the new tick, 1 or 0)
//   ComboCloseUp(row, col)           the list of a combo cell closed, raised from the event
//                                    loop once the editor is done: after the user picked an
//                                    item (then after the pick's Change), or without a
//                                    pick (Escape, a click elsewhere), which changes nothing
//                                    and raises no Change. While a pick raises its Change,
//                                    ComboPicking() is true: a window that handles both events
//                                    the same way runs once per pick by skipping that Change.
//   LeaveCell(row, col, newRow, newCol, cancel)
//                                    the active cell is about to move; *cancel = true keeps it
//   LeaveRow(row, newRow)            the active row changed (after LeaveCell)
//   Click(row, col), DblClick(row, col)   on a data cell (header clicks raise nothing)
//   HeaderClick(col)                 a click on the column header of column col
//   KeyDown(key, modifiers, handled) Qt key code; *handled = true swallows the key
//   KeyPress(keyAscii)               the typed character (Unicode); set *keyAscii = 0 to drop
//                                    it or to another code to replace it (also while editing)
//   KeyUp(key, modifiers)
//   GotFocus()
//
// Accessibility: a screen reader sees the grid through SpreadGridAccessible, whose cell objects
// cost the model nothing and go all together when rows move or the grid closes. Once a reader
// has looked at the grid (or one is on), changes that code makes to cells reach the view as one
// notice per turn of the event loop (the cell being edited at once): each notice goes out to the
// reader, and a save writing back hundreds of cells one by one would send hundreds. So a large
// grid fills, saves and closes as quickly as without a reader.
//
// EditMode / OperationMode: SetEditMode(true) opens the editor of the
// active cell; OperationMode Normal selects cells, ReadOnly never edits, RowMode selects
// whole rows.

#include "core/SpreadModel.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTableView>

#include <optional>

class QLineEdit;
class SpreadHeaderView;

class SpreadGrid : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpreadGrid)

public:
    using CellType = SpreadModel::CellType;
    using HAlign = SpreadModel::HAlign;
    using VAlign = SpreadModel::VAlign;
    using SortKey = SpreadModel::SortKey;
    using SortAs = SpreadModel::SortAs;
    using SortOrder = SpreadModel::SortOrder;
    enum class OperationMode { Normal = 0, ReadOnly = 1, RowMode = 2 };

    explicit SpreadGrid(QWidget *parent = nullptr);
    ~SpreadGrid() override;

    SpreadModel *sheet() const { return m_model; }

    // ---- View behaviour --------------------------------------------------------------------
    void SetEditMode(bool edit);
    bool EditMode() const;
    void SetOperationMode(OperationMode mode);
    OperationMode GetOperationMode() const { return m_operationMode; }
    // The parts the grid asks room for (Qt::Horizontal: every shown column, Qt::Vertical: every
    // shown row): its size hint is then the room they take with its headers and frame, whether a
    // scroll bar shows or not (WindowPlacement gives a grid that scrolls one way the room of that
    // way's bar, so a bar shown never asks for room again). Every grid asks for both: WindowPlacement's
    // showWhole sets it and makes that room the grid's least size and its window's, where the
    // screen has it.
    void SetShownWhole(Qt::Orientations parts);
    // The width a column asks for in the size hint where it differs from the width it is laid out
    // at: a column that takes the room the others leave (ColumnFit::fillRest) asks for its widest
    // text only, so the room it takes never makes the window grow.
    // A column of no data that gave its room to the others asks for its own width too.
    void SetColNeed(int col, int pixels) { m_colNeeds.insert(col, pixels); }
    void ClearColNeed(int col) { m_colNeeds.remove(col); }
    Qt::Orientations ShownWhole() const { return m_whole; }
    QSize sizeHint() const override;

    // ---- Forwarded cell API (see SpreadModel.h) --------------------------------------------
    int MaxRows() const { return m_model->MaxRows(); }
    int MaxCols() const { return m_model->MaxCols(); }
    void SetMaxRows(int rows) { m_model->SetMaxRows(rows); }
    void SetMaxCols(int cols) { m_model->SetMaxCols(cols); }
    void InsertRows(int row, int count = 1) { m_model->InsertRows(row, count); }
    void DeleteRows(int row, int count = 1) { m_model->DeleteRows(row, count); }
    void CopyRows(int from, int to, int dest) { m_model->CopyRows(from, to, dest); }
    void ClearRange(int r1, int c1, int r2, int c2) { m_model->ClearRange(r1, c1, r2, c2); }
    void ClearData() { m_model->ClearData(); }
    bool IsValidCell(int row, int col) const { return m_model->IsValidCell(row, col); }

    int Row() const { return m_model->Row(); }
    int Col() const { return m_model->Col(); }
    void SetRow(int row) { m_model->SetRow(row); }
    void SetCol(int col) { m_model->SetCol(col); }
    QString Text() const { return GetText(Row(), Col()); }
    void SetText(const QVariant &value) { m_model->SetText(value); }
    QString Value() const { return m_model->Value(); }

    // The cell being edited reads as what has been typed so far (see "The open editor").
    QString GetText(int row, int col) const;
    QString GetValue(int row, int col) const { return m_model->GetValue(row, col); }
    double GetNumber(int row, int col) const { return m_model->GetNumber(row, col); }
    void SetText(int row, int col, const QVariant &value) { m_model->SetText(row, col, value); }
    void SetValue(int row, int col, const QVariant &value) { m_model->SetValue(row, col, value); }
    bool IsChecked(int row, int col) const { return m_model->IsChecked(row, col); }
    void SetChecked(int row, int col, bool checked) { m_model->SetChecked(row, col, checked); }
    QString GetTag(int row, int col) const { return m_model->GetTag(row, col); }
    void SetTag(int row, int col, const QVariant &tag) { m_model->SetTag(row, col, tag); }

    CellType GetCellType(int row, int col) const { return m_model->GetCellType(row, col); }
    void SetCellType(int row, int col, CellType type) { m_model->SetCellType(row, col, type); }
    void SetTextCell(int row, int col, int maxLength = 0, bool upperCase = false, bool multiLine = false)
    {
        m_model->SetTextCell(row, col, maxLength, upperCase, multiLine);
    }
    void SetNumberCell(int row, int col, double minimum, double maximum, int decimals)
    {
        m_model->SetNumberCell(row, col, minimum, maximum, decimals);
    }
    void SetCheckCell(int row, int col) { m_model->SetCheckCell(row, col); }
    void SetDateCell(int row, int col) { m_model->SetDateCell(row, col); }
    void SetComboCell(int row, int col, const QStringList &items, bool editable = false)
    {
        m_model->SetComboCell(row, col, items, editable);
    }
    void SetButtonCell(int row, int col, const QString &caption = {})
    {
        m_model->SetButtonCell(row, col, caption);
    }
    void SetMaxLength(int row, int col, int n) { m_model->SetMaxLength(row, col, n); }
    void SetUpperCase(int row, int col, bool on) { m_model->SetUpperCase(row, col, on); }
    void SetMultiLine(int row, int col, bool on) { m_model->SetMultiLine(row, col, on); }
    void SetPassword(int row, int col, bool on) { m_model->SetPassword(row, col, on); }
    bool GetPassword(int row, int col) const { return m_model->GetPassword(row, col); }
    void SetNumberBounds(int row, int col, double lo, double hi)
    {
        m_model->SetNumberBounds(row, col, lo, hi);
    }
    void SetDecimals(int row, int col, int d) { m_model->SetDecimals(row, col, d); }
    void SetComboList(int row, int col, const QStringList &items) { m_model->SetComboList(row, col, items); }
    QStringList GetComboList(int row, int col) const { return m_model->GetComboList(row, col); }
    int GetComboCount(int row, int col) const { return m_model->GetComboCount(row, col); }
    QString GetComboItem(int row, int col, int i) const { return m_model->GetComboItem(row, col, i); }
    int GetComboIndex(int row, int col) const { return m_model->GetComboIndex(row, col); }
    void SetComboIndex(int row, int col, int i) { m_model->SetComboIndex(row, col, i); }
    void SetComboEditable(int row, int col, bool on) { m_model->SetComboEditable(row, col, on); }

    void SetLock(int row, int col, bool locked) { m_model->SetLock(row, col, locked); }
    bool GetLock(int row, int col) const { return m_model->GetLock(row, col); }
    void SetGridLock(bool locked) { m_model->SetGridLock(locked); }
    void SetBackColor(int row, int col, const QColor &c) { m_model->SetBackColor(row, col, c); }
    void SetBackColor(int row, int col, int rgbLowRed) { m_model->SetBackColor(row, col, rgbLowRed); }
    QColor GetBackColor(int row, int col) const { return m_model->GetBackColor(row, col); }
    void SetForeColor(int row, int col, const QColor &c) { m_model->SetForeColor(row, col, c); }
    void SetForeColor(int row, int col, int rgbLowRed) { m_model->SetForeColor(row, col, rgbLowRed); }
    QColor GetForeColor(int row, int col) const { return m_model->GetForeColor(row, col); }
    void SetBold(int row, int col, bool bold) { m_model->SetBold(row, col, bold); }
    void SetHAlign(int row, int col, HAlign a) { m_model->SetHAlign(row, col, a); }
    void SetVAlign(int row, int col, VAlign a) { m_model->SetVAlign(row, col, a); }
    void SetFontName(int row, int col, const QString &family) { m_model->SetFontName(row, col, family); }

    void SetColHidden(int col, bool hidden) { m_model->SetColHidden(col, hidden); }
    bool GetColHidden(int col) const { return m_model->GetColHidden(col); }
    void SetRowHidden(int row, bool hidden) { m_model->SetRowHidden(row, hidden); }
    void SetColWidth(int col, double chars) { m_model->SetColWidth(col, chars); }
    void SetRowHeight(int row, double points) { m_model->SetRowHeight(row, points); }
    // A column whose texts wrap onto further lines at word boundaries instead of ending in "…";
    // the heights of its rows are ColumnFit::wrap's.
    void SetColWrap(int col, bool wrap);
    bool GetColWrap(int col) const { return m_wrapCols.contains(col); }
    void SetColMerge(int col, bool merge) { m_model->SetColMerge(col, merge); }
    void AddCellSpan(int row, int col, int rows, int cols) { m_model->AddCellSpan(row, col, rows, cols); }
    void SetColHeaderRows(int count) { m_model->SetColHeaderRows(count); }
    void SetHeaderText(int headerRow, int col, const QString &t)
    {
        m_model->SetHeaderText(headerRow, col, t);
    }
    QString GetHeaderText(int headerRow, int col) const { return m_model->GetHeaderText(headerRow, col); }
    void AddHeaderSpan(int headerRow, int col, int rows, int cols)
    {
        m_model->AddHeaderSpan(headerRow, col, rows, cols);
    }
    void SetColHeadersShow(bool show) { m_model->SetColHeadersShow(show); }
    void SetRowHeadersShow(bool show) { m_model->SetRowHeadersShow(show); }
    void SetShadowColor(const QColor &c) { m_model->SetShadowColor(c); }

    int ActiveRow() const { return m_model->ActiveRow(); }
    int ActiveCol() const { return m_model->ActiveCol(); }
    void SetActiveCell(int row, int col) { m_model->SetActiveCell(row, col); }
    // While held (core/ui/IzgaraTakibi: a long run walking the grid row by row), the view does
    // not follow each move of the model's active cell (a move scrolls the view, lays it out and
    // repaints it, and with a screen reader announces the cell; the next paint lays out its text
    // again) but stays until ShowActiveCell brings it to where the model's cell stands, which the
    // walk does at its own pace; the last release does too. Holds nest. The model's notices are
    // held as long (SpreadModel::HoldNotices): the view learns the rows and cells written when it
    // moves, at once, not row by row (each row told laid the grid out and repainted it).
    void HoldActiveCell(bool hold);
    void ShowActiveCell();
    bool ActiveCellHeld() const { return m_activeCellHolds > 0; }
    // A run that fills a shown grid row by row (a whole school's list) holds it while this lives:
    // no row is laid out on its own (each one told laid the grid out anew, most of the time the
    // rows took); the view learns them all at once when it ends, still inside the run, and their
    // widths are measured then (ColumnFit), a screen reader answered meanwhile.
    class FillHold
    {
    public:
        explicit FillHold(SpreadGrid *grid)
            : m_grid(grid)
        {
            if (m_grid)
                m_grid->HoldActiveCell(true);
        }
        ~FillHold()
        {
            if (m_grid)
                m_grid->HoldActiveCell(false);
        }
        FillHold(const FillHold &) = delete;
        FillHold &operator=(const FillHold &) = delete;

    private:
        QPointer<SpreadGrid> m_grid;
    };

    void Sort(int row1, int row2, const QList<SortKey> &keys) { m_model->Sort(row1, row2, keys); }
    bool ExportXlsx(const QString &path, const QString &sheetName, QString *errorText = nullptr) const
    {
        return m_model->ExportXlsx(path, sheetName, errorText);
    }
    bool ExportXlsx(const QString &path, const QString &sheetName, const SpreadModel::ExportOptions &o,
                    QString *errorText = nullptr) const
    {
        return m_model->ExportXlsx(path, sheetName, o, errorText);
    }

    // ---- The open editor and its edit selection --------------------------------------
    // While the user edits a cell, its text is the editor's: GetText/Text of that cell give
    // what has been typed so far (a KeyUp handler can complete it), and a code write to it
    // (SetText) goes into the editor, which stays open. SelStart/SelLength are the editor's
    // selection: set the start first, then the length. Without an
    // open text editor they read 0 and setting them does nothing.
    bool IsEditing(int row, int col) const;
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int start);
    void SetSelLength(int length);

    // Opens the drop-down list of a combo cell, as a click on the cell's arrow does (and F4 or
    // Alt+Down on it): the cell becomes the active one, its editor opens and drops its list.
    // False where the cell takes no pick (not a combo cell, locked, hidden, a grid that does not
    // edit) or the window keeps the active cell where it is (LeaveCell).
    bool OpenComboList(int row, int col);
    // The arrow a combo cell shows at its right, in the cell's rectangle `cell`.
    static QRect comboArrowRect(const QRect &cell);

    // Internal: the delegate reports button presses and picks through these.
    void emitButtonClicked(int row, int col, int state) { emit ButtonClicked(row, col, state); }
    void emitComboCloseUp(int row, int col) { emit ComboCloseUp(row, col); }
    void setComboPicking(bool on) { m_comboPicking = on; }
    bool ComboPicking() const { return m_comboPicking; }
    // Internal: the editor open on a cell and that cell (none: nullptr and an invalid index); a
    // screen reader reads the editor as the cell's child.
    QWidget *openEditor() const { return IsEditing(editorRow(), editorCol()) ? m_editor.data() : nullptr; }
    QModelIndex openEditorIndex() const { return openEditor() ? QModelIndex(m_editorIndex) : QModelIndex(); }
    // Internal: the delegate announces the editor it opened for a cell.
    void setOpenEditor(QWidget *editor, int row, int col);
    void editCommitted(int row, int col, const QString &before);
    // Internal: key filtering shared by the grid and its editors; true when swallowed.
    bool filterKey(QObject *target, QKeyEvent *event);
    // Internal: a screen reader asked for the grid (its accessible interface was made).
    void readerAttached() { m_readerAttached = true; }
    // While a deferred change notice goes out: the open editor already took its cell's text
    // when the change came, and must keep what the user has typed since.
    bool flushingChanges() const { return m_flushing; }

signals:
    // The last hold of the active cell was released: a walk's cell changes are all in.
    void ActiveCellReleased();
    void Change(int row, int col);
    void ButtonClicked(int row, int col, int state);
    void ComboCloseUp(int row, int col);
    void LeaveCell(int row, int col, int newRow, int newCol, bool *cancel);
    void LeaveRow(int row, int newRow);
    void Click(int row, int col);
    void DblClick(int row, int col);
    void HeaderClick(int col);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers, bool *handled);
    void KeyPress(int *keyAscii);
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void GotFocus();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void doItemsLayout() override;

private:
    void applyLayout();
    void applyRows(int first, int last);
    bool hasMergedColumns() const;
    void applySpans();
    void scheduleSpans();
    void followActiveCell(int row, int col);
    void onUserChanged(int row, int col);
    QLineEdit *openLineEditor() const;
    void pushIntoEditor(int firstRow, int firstCol, int lastRow, int lastCol);
    int editorRow() const { return m_editorIndex.isValid() ? m_editorIndex.row() + 1 : 0; }
    int editorCol() const { return m_editorIndex.isValid() ? m_editorIndex.column() + 1 : 0; }
    void flushChanges();
    // Tells a screen reader about a cell in the numbering of SpreadGridAccessible (the table
    // view's own notices count hidden columns too).
    void announce(int event, const QModelIndex &index);

    SpreadModel *m_model;
    SpreadHeaderView *m_header;
    QSet<int> m_wrapCols;
    OperationMode m_operationMode = OperationMode::Normal;
    Qt::Orientations m_whole;
    QHash<int, int> m_colNeeds; // SetColNeed
    bool m_syncing = false;
    int m_activeCellHolds = 0;
    bool m_spansPending = false;
    bool m_resending = false;
    bool m_comboPicking = false;
    QPersistentModelIndex m_arrowPressed;      // the combo cell whose arrow the mouse went down on
    const QEvent *m_reportedRelease = nullptr; // the last release reported from an editor
    quint64 m_reportedReleaseTime = 0;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editorIndex; // follows its cell when rows move
    QString m_editorStartText;
    std::optional<QRect> m_pendingChange; // cells changed since the last notice (column x, row y)
    bool m_flushPosted = false;
    bool m_readerAttached = false;
    bool m_flushing = false;
    // Since the view was last laid out: only rows appended below the rows shown, or anything else.
    bool m_rowsAppendedBelow = false;
    bool m_layoutWhole = false;
};
