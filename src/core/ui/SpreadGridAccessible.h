#pragma once

// What a screen reader sees of a SpreadGrid: a table whose children are its cells, numbered as Qt
// numbers them for a table view (0 the corner, then the column headers; each row starts with its
// row header), so the view's own focus and selection notices name the right cell.
//
// Qt's own table keeps one accessible object for every cell a reader ever asked about, and moving
// rows or destroying the view walks all of them at a cost that grows faster than their number: a
// reader that walked a grid of 306 x 179 cells froze the program for minutes when the window
// closed. Here at most kCellObjects cell objects live at a time: the oldest go once the reader is
// done with its current request (from the event loop), all of them go when rows or columns move,
// the model is reset or the grid goes. The reader asks again for the cells it needs.

#include <QAccessibleWidget>
#include <QHash>
#include <QList>

class SpreadGrid;

class SpreadGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    static constexpr int kCellObjects = 256;

    explicit SpreadGridAccessible(SpreadGrid *grid);
    ~SpreadGridAccessible() override;

    // Makes every SpreadGrid use this interface (once per program).
    static void install();

    // The cell objects that live now.
    int cellObjectCount() const { return int(m_cells.size()); }
    // Lets every cell object go.
    void dropCells();

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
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
    // The child number of a model cell (0-based row and column).
    int logicalIndex(int row, int column) const;

private:
    void trimLater() const;
    void trim() const;

    mutable QHash<int, QAccessible::Id> m_cells; // child number -> cached object
    mutable QList<int> m_order;                  // child numbers, oldest first
    mutable bool m_trimPosted = false;
};
