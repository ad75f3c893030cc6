#pragma once

// The cells behind every grid of the program.
//
// SpreadModel is a 1-based spreadsheet of cells: data rows 1..MaxRows(), columns 1..MaxCols().
// It works on its own as a hidden working grid (logic and reports fill, sort and read it
// without any window) and it is the model that SpreadGrid (core/ui/SpreadGrid.h) shows.
//
// Addressing
//   * Every call takes (row, col) in that order, like the GenelModule grid helpers.
//   * Row 0 is the column-header row (the first one when there are two, see
//     SetColHeaderRows); column 0 is the row-header column (its text replaces the row number).
//     Header addresses work too: SpreadHeader (-1000) is the first header row
//     (the same cells as row 0) and SpreadHeader + 1 the second, with its texts and tags.
//   * Row -1 addresses every data row of a column, column -1 every column of a row, and
//     (-1, -1) every data cell: SetText(-1, 1, "1") ticks column 1 of every row. Such writes
//     also become the column's (or row's) default, so rows added later inherit the format.
//   * A write outside the grid does nothing; a read outside gives "" (IsValidCell tells).
//
// Cursor
//   The grid also has a cell cursor (Row/Col) and reads and writes "the current
//   cell" (Text, Value, ...). It is kept here (SetRow, SetCol, Row, Col, Text(), SetText(v)),
//   because windows use it and the GenelModule helpers restore it; the addressed calls
//   neither use nor move it.
//
// Cell kinds (SetCellType or the Set...Cell shortcuts):
//   Text    plain text; optional MaxLength, upper-case input and multi-line. A text cell
//           marked as a password (SetPassword) keeps its text for code (GetText) but shows
//           and exports only "*" for each character, and its editor hides what is typed.
//   Number  a number with bounds and decimals: GetText gives it formatted with its decimals
//           ("12.50"), GetValue the plain number ("12.5"); a text that is no number is stored
//           as empty. Bounds refuse typed values outside them; code may store any number.
//   Check   tick box: text "1" (ticked) or "0"; "" means never set, and reads as unticked.
//   Combo   drop-down list with its own items (SetComboList); editable or not. The text is the
//           chosen item's text; GetComboIndex its index or -1.
//   Button  a push button whose caption is the cell text; a click raises ButtonClicked.
//   Static  display text that the user never edits (like a locked text cell).
//   Date    a date kept as "dd.MM.yyyy" (a QDate or an ISO "yyyy-MM-dd" text is turned into
//           that form; a text that is no date is stored as empty and refused when typed);
//           it sorts by date.
//
// Events
//   Code changes never raise UserChanged. The view raises UserChanged (and the grid's
//   Change/ButtonClicked) when the user types, picks or ticks. Every change, by code or by
//   the user, refreshes a connected view through the ordinary model signals.
//
// Colours are QColor; the overloads taking an int read a 24-bit value with red in
// the low byte (R + 256 G + 65536 B; 255 is red, 16777215 white).
//
// Sort(row1, row2, keys) orders a block of rows by up to five key columns, each ascending or
// descending, comparing as text (Turkish order, turkishCompare) or as numbers. It is stable:
// rows equal on every key keep their order. Whole rows move: every column, tags, formats and
// the row header.
//
// ExportXlsx writes the data cells to a workbook sheet with the given name.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class RunProgress;

class SpreadModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpreadModel)

public:
    static constexpr int SpreadHeader = -1000;
    enum class CellType { Text, Number, Check, Combo, Button, Static, Date };
    enum class HAlign { Default, Left, Center, Right };
    enum class VAlign { Default, Top, Center, Bottom };
    enum class SortAs { Auto, Text, Number }; // Auto: Number when the key cell is a number cell
    enum class SortOrder { Ascending, Descending };

    struct SortKey
    {
        int col = 0;
        SortOrder order = SortOrder::Ascending;
        SortAs as = SortAs::Auto;
    };

    struct ExportOptions
    {
        bool headerRows = false;   // the column-header rows first (their texts)
        bool hiddenColumns = true; // false: leave hidden columns out
    };

    explicit SpreadModel(QObject *parent = nullptr);
    SpreadModel(int maxRows, int maxCols, QObject *parent = nullptr);
    ~SpreadModel() override;

    // ---- Size ------------------------------------------------------------------------------
    int MaxRows() const { return int(m_rows.size()); }
    int MaxCols() const { return m_cols; }
    // Growing adds empty rows/columns with the column/row defaults; shrinking drops the rest.
    void SetMaxRows(int rows);
    // Room for `rows` rows in all, taken at once: a grid filled row by row (a whole school's list)
    // grows without moving every row it holds at each doubling.
    void ReserveRows(int rows);
    void SetMaxCols(int cols);
    // Inserts count empty rows before row (row = MaxRows()+1 appends).
    void InsertRows(int row, int count = 1);
    // Many rows let go of at once (shrinking, deleting, Reset) are freed on a thread of their
    // own, so emptying a whole school's grid costs the window thread no more than a few rows;
    // WaitForFreedRows returns once every such row is freed.
    void DeleteRows(int row, int count = 1);
    // Deletes the rows named (ascending, each once) in one pass over the grid: the rows kept close
    // up in their order as a sort moves them (a selection stays where it stood), where deleting
    // them one by one would move every later row once per row deleted.
    void DeleteRows(const QList<int> &rows);
    static void WaitForFreedRows();
    // Copies rows from..to (every column, tags and formats) over the rows starting at dest.
    void CopyRows(int from, int to, int dest);

    // While the notices are held (a run appending rows to a shown grid and writing them cell by
    // cell: core/ui/SpreadGrid::HoldActiveCell), views are not told of each row appended at the
    // end nor of each cell changed: they see the rows the model had when the hold began, and
    // FlushNotices tells them the rest at once, one insert of the rows appended and one change of
    // the cells changed among the rows they knew. Any other change of the rows (an insert above
    // the end, a delete, a reset) is told first. Reading and writing the model go on as ever (the
    // model's own calls see every row); only the Qt model (rowCount, indexes) waits. Holds nest;
    // the last release flushes.
    void HoldNotices(bool hold);
    void FlushNotices();
    bool NoticesHeld() const { return m_noticeHolds > 0; }
    // Empties the texts and tags of a block (formats stay); -1 as in the addressing rules.
    void ClearRange(int row1, int col1, int row2, int col2);
    // Empties every data cell's text and tag.
    void ClearData();
    // Everything back to an empty grid of 0 rows and 0 columns with default formats.
    void Reset();
    bool IsValidCell(int row, int col) const;

    // ---- Cursor (the current cell) -------------------------------------------------------
    int Row() const { return m_curRow; }
    int Col() const { return m_curCol; }
    void SetRow(int row) { m_curRow = row; }
    void SetCol(int col) { m_curCol = col; }
    QString Text() const { return GetText(m_curRow, m_curCol); }
    void SetText(const QVariant &value) { SetText(m_curRow, m_curCol, value); }
    QString Value() const { return GetValue(m_curRow, m_curCol); }

    // ---- Text and value --------------------------------------------------------------------
    // The displayed text: a number cell with its decimals, a check cell "1"/"0"/"".
    QString GetText(int row, int col) const;
    // A cell's text as a view shows it, and what else takes room beside it in its cell.
    struct ShownText
    {
        int row;
        int col;
        const QString &text;
        const QString &family; // the cell's own face; empty for the grid's
        bool bold;
        bool comboArrow; // a drop-down that edits draws its arrow at the cell's right
    };
    // Calls fn for each cell of rows first..last and columns firstCol..lastCol (1-based) whose
    // shown text may be wider than a letter: a text longer than one character, a number with its
    // decimals, a password as its stars; tick cells show no text. Reads the compact storage
    // directly, so a walk over 100 000 rows of answers stays quick.
    void ForShownTexts(int first, int last, int firstCol, int lastCol,
                       const std::function<void(const ShownText &)> &fn) const;
    // The unformatted value: a number cell's plain number, otherwise the text.
    QString GetValue(int row, int col) const;
    // A number (and a number cell's value) as double; 0 when empty or no number.
    double GetNumber(int row, int col) const;
    // The texts a data column shows (GetText), each once, in the order of the first row showing
    // it: a number's text is formatted once per distinct value, not per row. `told`, when given,
    // hears the rows read so far every few hundred rows; its false stops the reading (nullopt).
    std::optional<QStringList> DistinctTexts(int col, const std::function<bool(int)> &told = {}) const;
    // Writes a value; Null gives "", numbers their general text, dates dd.MM.yyyy, Booleans a
    // tick ("1"/"0") in check cells and "True"/"False" elsewhere.
    void SetText(int row, int col, const QVariant &value);
    // The same as SetText.
    void SetValue(int row, int col, const QVariant &value) { SetText(row, col, value); }
    bool IsChecked(int row, int col) const { return GetText(row, col) == QLatin1String("1"); }
    void SetChecked(int row, int col, bool checked)
    {
        SetText(row, col, checked ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // ---- Tags ------------------------------------------------------------------------------
    QString GetTag(int row, int col) const;
    void SetTag(int row, int col, const QVariant &tag);

    // ---- Cell kinds --------------------------------------------------------------------------
    CellType GetCellType(int row, int col) const;
    // The kind a column gives its rows (SetCellType and the shortcuts with row -1), rows or not.
    CellType GetColumnCellType(int col) const;
    void SetCellType(int row, int col, CellType type);
    void SetTextCell(int row, int col, int maxLength = 0, bool upperCase = false, bool multiLine = false);
    void SetNumberCell(int row, int col, double minimum, double maximum, int decimals);
    void SetCheckCell(int row, int col);
    void SetDateCell(int row, int col);
    // A combo cell with its items; editable: the user may also type a text of its own.
    void SetComboCell(int row, int col, const QStringList &items, bool editable = false);
    void SetButtonCell(int row, int col, const QString &caption = {});

    // Text input limits (text and editable combo cells): 0 = no limit.
    void SetMaxLength(int row, int col, int maxLength);
    int GetMaxLength(int row, int col) const;
    void SetUpperCase(int row, int col, bool upperCase);
    bool GetUpperCase(int row, int col) const;
    void SetMultiLine(int row, int col, bool multiLine);
    bool GetMultiLine(int row, int col) const;
    void SetPassword(int row, int col, bool password);
    bool GetPassword(int row, int col) const;

    // Number cells.
    void SetNumberBounds(int row, int col, double minimum, double maximum);
    void SetDecimals(int row, int col, int decimals);
    double GetMinimum(int row, int col) const;
    double GetMaximum(int row, int col) const;
    int GetDecimals(int row, int col) const;
    // Would the user be allowed to type this into the cell (bounds and number form)?
    bool AcceptsInput(int row, int col, const QString &text) const;

    // Combo cells. The list replaces the old one and keeps the text when it is still an item.
    void SetComboList(int row, int col, const QStringList &items);
    QStringList GetComboList(int row, int col) const;
    int GetComboCount(int row, int col) const { return int(GetComboList(row, col).size()); }
    QString GetComboItem(int row, int col, int index) const;
    // Index of the cell's text in its list, -1 when it is none of them.
    int GetComboIndex(int row, int col) const;
    // Selects item index (its text becomes the cell text); -1 empties the cell.
    void SetComboIndex(int row, int col, int index);
    void SetComboEditable(int row, int col, bool editable);
    bool GetComboEditable(int row, int col) const;

    // ---- Look and protection ---------------------------------------------------------------
    void SetLock(int row, int col, bool locked);
    bool GetLock(int row, int col) const;
    // Locks every cell of the grid (and rows added later).
    void SetGridLock(bool locked);

    void SetBackColor(int row, int col, const QColor &color);
    void SetBackColor(int row, int col, int rgbLowRed) { SetBackColor(row, col, colorFromInt(rgbLowRed)); }
    QColor GetBackColor(int row, int col) const; // invalid: the grid's default
    void SetForeColor(int row, int col, const QColor &color);
    void SetForeColor(int row, int col, int rgbLowRed) { SetForeColor(row, col, colorFromInt(rgbLowRed)); }
    QColor GetForeColor(int row, int col) const;
    void SetBold(int row, int col, bool bold);
    bool GetBold(int row, int col) const;
    void SetHAlign(int row, int col, HAlign align);
    void SetVAlign(int row, int col, VAlign align);
    HAlign GetHAlign(int row, int col) const;
    VAlign GetVAlign(int row, int col) const;
    void SetFontName(int row, int col, const QString &family);
    QString GetFontName(int row, int col) const;

    static QColor colorFromInt(int rgbLowRed);
    static int colorToInt(const QColor &color);

    // ---- Columns, rows, spans and headers --------------------------------------------------
    void SetColHidden(int col, bool hidden);
    bool GetColHidden(int col) const;
    void SetRowHidden(int row, bool hidden);
    bool GetRowHidden(int row) const;
    // Widths in characters of the grid font; 0 = default.
    void SetColWidth(int col, double chars);
    double GetColWidth(int col) const;
    // Heights in points; 0 = default.
    void SetRowHeight(int row, double points);
    double GetRowHeight(int row) const;
    // Equal neighbouring cells of the column are shown as one cell.
    void SetColMerge(int col, bool merge);
    bool GetColMerge(int col) const;

    // Joined cells: the cell at (row, col) covers rowCount x colCount cells.
    void AddCellSpan(int row, int col, int rowCount, int colCount);
    void RemoveCellSpan(int row, int col);
    struct Span
    {
        int row, col, rowCount, colCount;
    };
    const QList<Span> &CellSpans() const { return m_spans; }

    // Column-header rows: 1 by default (row 0). With 2, headerRow 1 is the upper row
    // (also addressed as row 0) and headerRow 2 the lower one.
    void SetColHeaderRows(int count);
    int ColHeaderRows() const { return int(m_header.size()); }
    void SetHeaderText(int headerRow, int col, const QString &text);
    QString GetHeaderText(int headerRow, int col) const;
    // A header cell joined across colCount columns (and rowCount header rows).
    void AddHeaderSpan(int headerRow, int col, int rowCount, int colCount);
    const QList<Span> &HeaderSpans() const { return m_headerSpans; }
    void SetColHeadersShow(bool show);
    bool ColHeadersShow() const { return m_colHeadersShow; }
    void SetRowHeadersShow(bool show);
    bool RowHeadersShow() const { return m_rowHeadersShow; }
    // Header background (ShadowColor); invalid = the style's.
    void SetShadowColor(const QColor &color);
    QColor ShadowColor() const { return m_shadowColor; }

    // ---- Active cell -----------------------------------------------------------------------
    // 0 when there is none. A connected view follows and scrolls to it.
    int ActiveRow() const { return m_activeRow; }
    int ActiveCol() const { return m_activeCol; }
    void SetActiveCell(int row, int col);

    // ---- Sort and export -------------------------------------------------------------------
    // Sorts rows row1..row2 (-1 or 0 for row2: up to the last row). At most five keys are used.
    void Sort(int row1, int row2, const QList<SortKey> &keys);
    // The same sort as a counted part of a run's step: its work (every row's keys read once, its
    // pieces ordered, each pass of its merge, the rows put in their new order) is SortItems(rows)
    // items of the step under way under `progress`, told from `from` on as they are done, so the
    // bar moves through the sort and a screen reader is answered between its items. A stop the
    // step allows leaves the rows in their order: false.
    static int SortItems(int rows);
    bool Sort(int row1, int row2, const QList<SortKey> &keys, RunProgress &progress, int from = 0);
    // Writes the grid to an .xlsx file with one sheet; false with errorText on failure.
    bool ExportXlsx(const QString &path, const QString &sheetName, const ExportOptions &options,
                    QString *errorText = nullptr) const;
    bool ExportXlsx(const QString &path, const QString &sheetName, QString *errorText = nullptr) const
    {
        return ExportXlsx(path, sheetName, ExportOptions{}, errorText);
    }

    // ---- Qt model --------------------------------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The user's edits come this way (views and delegates); they raise UserChanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Role for a cell's kind (CellType as int), for delegates.
    static constexpr int CellTypeRole = Qt::UserRole + 1;

signals:
    // The user changed a cell (typed, picked, ticked). Never raised by code.
    void UserChanged(int row, int col);
    // Layout things a view must apply (hidden columns, widths, heights, spans, headers).
    void LayoutSettingsChanged();
    void ActiveCellChanged(int row, int col);
    // Rows row1..row2 are about to be put in another order (Sort), and now stand in it: no text
    // changes, only the place of each row; the cells' change told between the two names the rows'
    // new places. A counted sort stopped between the two leaves the rows as they stood, with no
    // change told.
    void RowsAboutToBeSorted(int row1, int row2);
    void RowsSorted(int row1, int row2);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    // What a cell looks like and how it takes input. Cells share equal formats: the grid keeps
    // each distinct format once (m_formats) and a cell refers to it by its index.
    struct Format
    {
        CellType type = CellType::Text;
        bool locked = false;
        bool bold = false;
        bool upperCase = false;
        bool multiLine = false;
        bool password = false;
        bool comboEditable = false;
        HAlign hAlign = HAlign::Default;
        VAlign vAlign = VAlign::Default;
        int maxLength = 0;
        int decimals = 2;
        double minimum = -99999999.0;
        double maximum = 99999999.0;
        QColor back;
        QColor fore;
        QString font;
        QStringList items;
        bool operator==(const Format &) const = default;
    };
    // A whole cell as the calls read and write it; data rows store their cells compactly.
    struct Cell : Format
    {
        QString text;
        QString tag;
    };
    // A data row. Each cell has a one-byte code: a text of one Latin-1 character (answers,
    // ticks, letters) is its own code, an empty or unset text a mark; any other text lies in
    // `texts`. Tags, and formats other than the column's, are kept by column only where there
    // are any, so a cell that only holds such a text costs one byte.
    struct RowData
    {
        QList<quint8> codes; // index 0 = row header
        QList<std::pair<int, QString>> texts;
        QList<std::pair<int, QString>> tags;
        QList<std::pair<int, quint32>> formats;
        bool hidden = false;
        double height = 0.0;
    };
    friend class QTypeInfo<RowData>; // may be moved in memory as it is (below)
    struct ColData
    {
        quint32 format = 0; // the format of the column's cells and of new rows
        bool hidden = false;
        bool merge = false;
        double width = 0.0;
    };

    // The cell at an address (header cells too), as a copy; empty outside the grid.
    std::optional<Cell> cell(int row, int col) const;
    // A header cell for writing (row 0 or SpreadHeader + n); null for any other address.
    Cell *headerCell(int row, int col);
    bool isDataCell(int row, int col) const
    {
        return row >= 1 && row <= MaxRows() && col >= 0 && col <= m_cols;
    }
    static RowData emptyRow(int cols);
    // Gives the row cols + 1 cells, dropping what lay beyond.
    static void resizeRow(RowData &r, int cols);
    // Empties the cell's text and tag.
    static void clearCell(RowData &r, int col);
    // The cell's format when it differs from its column's; null otherwise.
    static const quint32 *ownFormat(const RowData &r, int col);
    const Format &formatAt(const RowData &r, int col) const;
    static QString textAt(const RowData &r, int col);
    // Sort's work, each piece of it told (`told` with the items done so far; false: stop there).
    bool sortRows(int row1, int row2, const QList<SortKey> &keys, const std::function<bool(int)> &told);
    static void setTextAt(RowData &r, int col, const QString &text);
    Cell loadCell(const RowData &r, int col, quint32 defaultFormat) const;
    void storeCell(RowData &r, int col, const Cell &c, quint32 loadedFormat);
    quint32 intern(const Format &f);
    static size_t formatHash(const Format &f);
    // Calls fn for every cell the address names (-1 rules); also updates the defaults when
    // updateDefaults and the address names a whole column/grid. Emits dataChanged.
    template <typename Fn> void forCells(int row, int col, bool updateDefaults, Fn fn);
    void changed(int row1, int col1, int row2, int col2);
    static QString normalise(const Format &f, const QString &text);
    static QString displayText(const Format &f, const QString &text);
    static QString textOf(const Format &f, const QVariant &value);
    // The number pattern of a cell with this many decimals ("0.00").
    static QString decimalsPattern(int decimals);

    QList<Format> m_formats;                // index 0 = the default format
    QMultiHash<size_t, quint32> m_formatIx; // formatHash -> indexes into m_formats
    QList<RowData> m_rows;
    QList<ColData> m_colData; // index 0 = row-header column
    int m_cols = 0;
    QList<QList<Cell>> m_header; // header rows, each MaxCols()+1 cells
    QList<Span> m_spans;
    QList<Span> m_headerSpans;
    bool m_colHeadersShow = true;
    bool m_rowHeadersShow = true;
    bool m_gridLock = false;
    QColor m_shadowColor;
    int m_curRow = 0;
    int m_curCol = 0;
    int m_activeRow = 0;
    int m_activeCol = 0;
    bool m_watched = false; // something listens to the cell signals (a view, a spy)
    int m_noticeHolds = 0;
    int m_toldRows = 0;            // while held: the rows views know of (rowCount)
    std::optional<QRect> m_untold; // while held: cells changed among them (column x, row y, from 0)
};

// A row is its lists and two plain values, all of which may be moved in memory as they are: a
// whole school's list growing by a row (a list filled row by row) then moves its rows at once
// instead of one by one, a stop of a few hundred milliseconds at each growth where no screen
// reader's call is answered.
Q_DECLARE_TYPEINFO(SpreadModel::RowData, Q_RELOCATABLE_TYPE);
