/*
 * Looks a text column's width up in the schema and sets it as the maximum length of a line edit or
 * of grid cells, where it is above zero.
 */
#include "core/ui/ColumnLimits.h"

#include "core/Schema.h"
#include "core/SpreadModel.h"

#include <QLineEdit>

namespace ColumnLimits {

namespace {
int smaller(int current, int width)
{
    // A current limit of zero or less counts as none: 0 and 50 give 50, 20 and 50 give 20.
    return current > 0 && current < width ? current : width;
}
} // namespace

int width(const QString &table, const QString &column)
{
    const int w = Schema::columnWidth(table, column);
    Q_ASSERT_X(w > 0, "ColumnLimits::width", "not a text column of the schema");
    return w;
}

void limit(QLineEdit *edit, const QString &table, const QString &column)
{
    const int w = width(table, column);
    if (edit && w > 0)
        edit->setMaxLength(smaller(edit->maxLength(), w));
}

void limit(SpreadModel &grid, int row, int col, const QString &table, const QString &column)
{
    const int w = width(table, column);
    if (w > 0)
        grid.SetMaxLength(row, col, w);
}

} // namespace ColumnLimits
