/*
 * Inspects and alters tables through SQL; each function that takes a database first refuses a null
 * or closed one. Adding and renaming a column, and the first attempt at dropping one, use ALTER
 * TABLE. Moving, retyping and a drop that SQLite refuses go through rebuildTable, which splits the
 * stored CREATE TABLE text into definition items, lets a callback edit that list and builds a new
 * table from the result. Column names are compared without regard to case throughout, as SQLite
 * does.
 */
#include "core/DAOModule.h"

#include "core/Db.h"
#include "core/Schema.h"

#include <QStringList>

#include <functional>

namespace DAOModule {

namespace {

// Makes a name usable as an SQL identifier whatever it contains: embedded quotes are doubled, so
// a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Splits the body of a CREATE TABLE statement at its top-level commas.
QStringList splitDefinitions(QStringView body)
{
    // Commas inside parentheses or quotes do not split: "Ad" TEXT(20) CHECK (x IN (1,2)), "No"
    // INTEGER gives two items, since the comma between 1 and 2 is met at depth 2.
    QStringList out;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it here and the next character opens it
            // again, so the state is right after the pair.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        else if (c == u'[')
            quote = u']';
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            out << body.mid(start, i - start).trimmed().toString();
            start = i + 1;
        }
    }
    // The last definition has no comma after it. An empty body yields one empty item, for which
    // definedColumn returns an empty name.
    out << body.mid(start).trimmed().toString();
    return out;
}

// The column a definition item declares; empty for a table constraint.
QString definedColumn(const QString &item)
{
    if (item.isEmpty())
        return {};
    QString name;
    const QChar first = item.front();
    if (first == u'"' || first == u'`' || first == u'[') {
        const QChar close = first == u'[' ? u']' : first;
        const qsizetype end = item.indexOf(close, 1);
        // With no closing quote, -1 makes mid() take the rest of the item.
        name = item.mid(1, end < 0 ? -1 : end - 1);
    } else {
        qsizetype end = 0;
        // Stops at a parenthesis as well as a space, so CHECK(...) written without a space is
        // still recognised as a constraint.
        while (end < item.size() && !item[end].isSpace() && item[end] != u'(')
            ++end;
        name = item.left(end);
    }
    static const QStringList constraints = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                            QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                            QStringLiteral("FOREIGN")};
    // Only an unquoted keyword starts a table constraint; a quoted "Check" is a column of that
    // name.
    if (first != u'"' && first != u'`' && first != u'[' && constraints.contains(name, Qt::CaseInsensitive))
        return {};
    return name;
}

qsizetype findItem(const QStringList &items, const QString &column)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (definedColumn(items[i]).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Rebuilds a table whose definition items `edit` changes; the columns of the new table that
// existed before are copied. Runs in one transaction (a savepoint inside a larger one).
bool rebuildTable(Db &db, const QString &table, const std::function<bool(QStringList &)> &edit)
{
    const DbRows rows = db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                                "AND name = ? COLLATE NOCASE"),
                                 {table});
    if (rows.isEmpty())
        return false;
    // The stored spelling replaces the caller's, because the later lookup in sqlite_sequence
    // compares names with case.
    const QString name = rows[0].value(0).toString();
    const QString sql = rows[0].value(1).toString();
    const qsizetype open = sql.indexOf(u'(');
    const qsizetype close = sql.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return false;
    QStringList items = splitDefinitions(QStringView(sql).mid(open + 1, close - open - 1));
    QStringList oldColumns;
    for (const DbColumnInfo &c : db.columns(name))
        oldColumns << c.name;
    // The callback refuses by returning false, for instance when its column is not found; nothing
    // has been written at this point.
    if (!edit(items))
        return false;
    QStringList copy;
    // Values are matched by column name, not position, so moved or retyped columns keep their
    // data. A removed column is no longer among the items, and a table constraint has an empty
    // name, so neither enters the list.
    for (const QString &item : std::as_const(items)) {
        const QString col = definedColumn(item);
        if (!col.isEmpty() && oldColumns.contains(col, Qt::CaseInsensitive))
            copy << quoted(col);
    }
    // Read before the old table is dropped, because DROP TABLE deletes its indexes and triggers
    // too. Entries without SQL are the automatic indexes of UNIQUE and PRIMARY KEY, which CREATE
    // TABLE makes again by itself.
    QStringList dependents;
    for (const DbRow &r :
         db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE "
                                 "AND type IN ('index', 'trigger') AND sql IS NOT NULL"),
                  {name}))
        dependents << r.value(0).toString();
    // The counter row also disappears with the old table, so its value is saved first. SQLite
    // creates sqlite_sequence only once some table uses AUTOINCREMENT, hence the check.
    QVariant seq;
    if (db.tableExists(QStringLiteral("sqlite_sequence")))
        seq = db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name});

    const QString tmp = QStringLiteral("korven_rebuild_") + name;
    const QString cols = copy.join(QStringLiteral(", "));
    Transaction tx(db);
    if (!tx.isActive())
        return false;
    // The order matters: the rows must be copied before the old table is dropped, and its name is
    // free for the rename only after that. A row the new definition rejects fails the INSERT, and
    // the function returns without committing.
    if (!db.exec(QStringLiteral("CREATE TABLE ") + quoted(tmp) + QStringLiteral(" (")
                 + items.join(QStringLiteral(", ")) + u')')
        || !db.exec(QStringLiteral("INSERT INTO ") + quoted(tmp) + QStringLiteral(" (") + cols
                    + QStringLiteral(") SELECT ") + cols + QStringLiteral(" FROM ") + quoted(name))
        || !db.exec(QStringLiteral("DROP TABLE ") + quoted(name))
        || !db.exec(QStringLiteral("ALTER TABLE ") + quoted(tmp) + QStringLiteral(" RENAME TO ")
                    + quoted(name)))
        return false;
    // Run after the rename, since the saved statements refer to the table by its original name.
    for (const QString &dep : std::as_const(dependents))
        if (!db.exec(dep))
            return false;
    // Copying rows sets the counter only to the highest number present. If 40 was given out and
    // later deleted, leaving 37 as the highest, restoring 40 makes the next number 41 instead of
    // reusing 38.
    if (seq.isValid()) {
        // sqlite_sequence has no unique key on name, so without this delete the insert could leave
        // two rows for the table.
        db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {name});
        if (!db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, seq}))
            return false;
    }
    return tx.commit();
}

bool usable(Db *db)
{
    return db && db->isOpen();
}

} // namespace

// The size and zeroLength arguments matter only for text. Long, Integer and any code not listed
// here become INTEGER.
QString AlanTanimi(const QString &column, int type, int size, bool zeroLength)
{
    switch (type) {
    case dbText: return Schema::textColumn(quoted(column), size, zeroLength);
    case dbDouble: return quoted(column) + QStringLiteral(" REAL");
    default: return quoted(column) + QStringLiteral(" INTEGER");
    }
}

bool AlanVarmi(Db *db, const QString &table, const QString &column)
{
    return usable(db) && db->columnExists(table, column);
}

bool IndeksVarmi(Db *db, const QString &table, const QString &index)
{
    if (!usable(db))
        return false;
    // Real indexes are tried first, so one actually named PrimaryKey is found without looking at
    // the key columns.
    for (const DbIndexInfo &i : db->indexes(table))
        if (i.name.compare(index, Qt::CaseInsensitive) == 0)
            return true;
    // An INTEGER PRIMARY KEY is the rowid itself and has no index to list, so the key is
    // recognised by its columns.
    if (index.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0)
        for (const DbColumnInfo &c : db->columns(table))
            if (c.primaryKey)
                return true;
    return false;
}

bool AlanBoyutuUygunmu(Db *db, const QString &table, const QString &column, int size)
{
    if (!usable(db))
        return false;
    for (const DbColumnInfo &c : db->columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.width == size;
    // A missing table or column ends here as well, so false does not by itself mean that the width
    // differs.
    return false;
}

bool AlanEkle(Db *db, const QString &table, const QString &column, int type, int size, bool zeroLength,
              bool counter)
{
    if (!usable(db) || !db->tableExists(table))
        return false;
    // Tested before the counter refusal: asking for a counter column that already exists succeeds,
    // whatever type it has.
    if (db->columnExists(table, column))
        return true;
    if (counter)
        return false;
    return db->exec(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" ADD COLUMN ")
                    + AlanTanimi(column, type, size, zeroLength));
}

bool AlanAdiDegistir(Db *db, const QString &table, const QString &oldName, const QString &newName)
{
    if (!usable(db) || !db->columnExists(table, oldName))
        return false;
    return db->exec(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" RENAME COLUMN ")
                    + quoted(oldName) + QStringLiteral(" TO ") + quoted(newName));
}

void AlanSil(Db *db, const QString &table, const QString &column)
{
    if (!usable(db) || !db->columnExists(table, column))
        return;
    // The in-place drop is tried first because it avoids copying the table; the rebuild runs only
    // when SQLite refuses it.
    if (db->exec(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" DROP COLUMN ")
                 + quoted(column)))
        return;
    // A key or indexed column cannot be dropped in place.
    rebuildTable(*db, table, [&](QStringList &items) {
        const qsizetype i = findItem(items, column);
        if (i < 0)
            return false;
        items.removeAt(i);
        return true;
    });
}

bool AlanDegerKopyala(Db *db, const QString &table, const QString &source, const QString &target)
{
    if (!usable(db) || !db->columnExists(table, source) || !db->columnExists(table, target))
        return false;
    // One statement: a value that does not fit the target fails it as a whole.
    return db->exec(QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + quoted(target)
                    + QStringLiteral(" = ") + quoted(source));
}

void AlanSirasiniKopyala(Db *db, const QString &table, const QString &source, const QString &target)
{
    if (!usable(db))
        return;
    rebuildTable(*db, table, [&](QStringList &items) {
        const qsizetype from = findItem(items, target);
        const qsizetype to = findItem(items, source);
        if (from < 0 || to < 0)
            return false;
        // Both positions are taken before the move. With A, B, C, D, target D and source B, moving
        // 3 to 1 gives A, D, B, C; with target A and source C, moving 0 to 2 gives B, C, A, D.
        items.move(from, to);
        return true;
    });
}

bool AlanTipiDegistir(Db *db, const QString &table, const QString &column, int type, int size,
                      bool zeroLength)
{
    if (!usable(db))
        return false;
    return rebuildTable(*db, table, [&](QStringList &items) {
        const qsizetype i = findItem(items, column);
        if (i < 0)
            return false;
        // The name comes from the existing definition, not from the caller, so its spelling
        // survives; because it is unchanged, rebuildTable finds the column among the old ones and
        // copies its values.
        items[i] = AlanTanimi(definedColumn(items[i]), type, size, zeroLength);
        return true;
    });
}

} // namespace DAOModule
