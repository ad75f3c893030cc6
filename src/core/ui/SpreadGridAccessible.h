#pragma once

// What a screen reader sees of a SpreadGrid: a table of its shown columns (a hidden column holds
// working values, keys and ids, nothing a user reads) whose children are its cells, numbered as Qt
// numbers them for a table view (0 the corner, then the column headers; each row starts with its
// row header) but over the shown columns only. The grid sends its focus and selection notices in
// this numbering (SpreadGrid::currentChanged, selectionChanged).
//
// Qt's own table interface gives every cell object a persistent model index. Each of those costs
// the model a lookup in a hash that crowds neighbouring cells together, so once a reader has asked
// for every cell of a large grid, destroying the view (which drops the cell objects one by one) or
// moving rows takes a time that grows with the square of their number: minutes for 306 x 179
// cells. Here a cell object holds only its row and column, and all of them are dropped together
// when rows or columns come or go or the model is reset or laid out anew (told by the model itself, so
// also while no reader listens to the view's notices), or the grid goes; a reader asks again for
// the cells it needs.
//
// A grid its window hides (itself, or on a page or in a frame the window hides: a table a window
// fills only to write a file from) exposes no cell, row or column: a reader walking the window
// would otherwise read every one of its cells.

#include <QAccessibleWidget>
#include <QHash>
#include <QObject>

#include <memory>

class SpreadGrid;

class SpreadGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit SpreadGridAccessible(SpreadGrid *grid);
    ~SpreadGridAccessible() override;

    // Makes every SpreadGrid use this interface (once per program).
    static void install();

    // The cell a grid's open editor edits, read as the editor's parent (the editor is read as that
    // cell's child); nullptr when `editor` is no grid's open editor.
    static QAccessibleInterface *cellOfEditor(const QWidget *editor);

    // The cell objects made and not yet dropped.
    int cellObjectCount() const { return int(m_cells.size()); }

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    SpreadGrid *grid() const;
    // Shown in its window (see above): only then has the table cells.
    bool exposed() const;
    // The child number of a model cell (0-based row and model column; -1 for a header); -1 for a
    // cell of a hidden column.
    int logicalIndex(int row, int column) const;
    // The table column a model column shows as (0-based; -1 when hidden), and back.
    int shownColumn(int modelColumn) const;
    int modelColumn(int shownColumn) const;

private:
    // A reader's selection or unselection of a table row or column, made as a press.
    bool selectRowPress(int row, bool select);
    bool selectColumnPress(int column, bool select);
    void dropCells();
    // Takes the shown columns anew from the model; true when they changed.
    bool refreshColumns();

    mutable QHash<int, QAccessible::Id> m_cells; // child number -> cell object
    QList<int> m_shown;                          // model columns shown, in order
    QList<int> m_place;                          // model column -> table column, -1 when hidden
    std::unique_ptr<QObject> m_watch;            // holds the connections to the model
};
