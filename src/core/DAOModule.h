#pragma once

// Inspecting and changing the structure of a table in an open database. Used by the exam
// database upgrade and the national-results pool; they work on any open database.
//
// Field types are given by code: 4 = Long (INTEGER), 10 = Text (TEXT(size));
// 7 = Double (REAL) and 3 = Integer are accepted as well. Where SQLite cannot change a column
// in place (retyping, moving, dropping a key column) the table is rebuilt inside a
// transaction: rows, indexes and the counter position are kept, and a failure leaves the
// table as it was.

#include <QString>

class Db;

namespace DAOModule {

constexpr int dbInteger = 3;
constexpr int dbLong = 4;
constexpr int dbDouble = 7;
constexpr int dbText = 10;

// True when the table has the column (False also when the table is missing or db is null).
bool AlanVarmi(Db *db, const QString &table, const QString &column);
// True when the table has an index of that name. "PrimaryKey" also names the table's own
// primary key, which SQLite keeps without an index name of its own.
bool IndeksVarmi(Db *db, const QString &table, const QString &index);
// True when the column exists and its declared text width equals size.
bool AlanBoyutuUygunmu(Db *db, const QString &table, const QString &column, int size);
// Appends a column. True when the table has the column afterwards (an existing column is left
// as it is); false when it could not be added: no database, no such table, or the statement
// failed (db->lastError()). A counter column cannot be appended to an SQLite table and is
// refused (false, nothing changed).
bool AlanEkle(Db *db, const QString &table, const QString &column, int type, int size, bool zeroLength,
              bool counter);
// Renames a column; False (table unchanged) on any error.
bool AlanAdiDegistir(Db *db, const QString &table, const QString &oldName, const QString &newName);
// Deletes a column; silent on error.
void AlanSil(Db *db, const QString &table, const QString &column);
// Sets target = source in every row; False and no row changed when any value does not fit.
bool AlanDegerKopyala(Db *db, const QString &table, const QString &source, const QString &target);
// Moves the target column to the place of the source column; silent on error.
void AlanSirasiniKopyala(Db *db, const QString &table, const QString &source, const QString &target);
// Changes a column's type and width, keeping its values and its place. When a value does
// not fit the new type the table stays exactly as it was; returns whether it changed.
bool AlanTipiDegistir(Db *db, const QString &table, const QString &column, int type, int size,
                      bool zeroLength);

// The column definition the helpers write for a type code ("Ad TEXT(20) CHECK (...)").
QString AlanTanimi(const QString &column, int type, int size, bool zeroLength);

} // namespace DAOModule
