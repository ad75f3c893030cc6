#pragma once

// The tables of the common database (Sabit.mdb), of an exam database (SINAV<nnn>.MDB) and of
// the national-results pool (YgsSonuc.Mdb), and the two templates (Sabit.mdx, Sinav.mdx)
// that the program writes when they are missing.
//
// Column conventions: text columns carry their width (TEXT(20)) and a CHECK that refuses a
// longer value; Yes/No columns are INTEGER holding -1/0; dates are TEXT "yyyy-MM-dd";
// counters are INTEGER PRIMARY KEY AUTOINCREMENT so a deleted row's number never comes back.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace Schema {

// A text column definition: "Name TEXT(n) CHECK (length(Name) <= n)"; without zero-length
// text the CHECK also refuses "".
QString textColumn(const QString &name, int width, bool allowZeroLength = true);

// Creates the tables (and indexes) when missing. False on the first failure (db.lastError()).
bool createCommonTables(Db &db);
bool createExamTables(Db &db);           // the sixteen tables every exam database starts with
bool createExamActivationTables(Db &db); // the six tables activation adds
bool createPoolTable(Db &db);
// The six tables of the learning-outcome bank (KAZANIM.MDB), without rows.
bool createOutcomeTables(Db &db);

// The width of a text column as the tables above declare it (TEXT(n)), looked up in the
// common, exam and pool tables without a database; 0 for a column that is not text or not
// known. Table and column names compare case-insensitively. Windows limit their boxes with it.
int columnWidth(QStringView table, QStringView column);

// The six tables activation adds, in the order they are created.
const QStringList &examActivationTables();
// Creates one of those six when missing; false when the name is not one of them or on error.
bool createExamActivationTable(Db &db, const QString &table);

// Writes a template file from scratch (through a temporary file, so a half-made template is
// never left under the final name). False with a reason on failure.
bool writeCommonTemplate(const QString &path, QString *error = nullptr);
bool writeExamTemplate(const QString &path, QString *error = nullptr);
bool writeOutcomeTemplate(const QString &path, QString *error = nullptr);

// ---- Standard rows ----------------------------------------------------------------------

struct StandardSubject
{
    int DersID;
    int TestID;
    int UstDersID; // 0 = main subject (stored as NULL)
    QString DersKod;
    QString DersAd;
    int SoruSayisi;
    double DersAOrt;
    double DersSSap;
    double DersAOrt2;
    double DersSSap2;
};

struct StandardScoreType
{
    int PuanTipID;
    QString PuanTipKod; // also the name
    int SinavTuru;
    double EnBuyukPuan;
    double EnKucukPuan;
};

struct StandardWeight
{
    int PuanTipID;
    int DersID;
    double Deger; // percent
};

struct LayoutField
{
    int AlanID; // 0 for the fields of the denser third layouts (the database numbers them)
    int AlanSira;
    QString AlanAd;
    int AlanBaslama;
    int AlanBitis;
    int DersID;
};

struct Province
{
    int plate;
    QString name;
    QStringList districts;
};

// The 26 subjects and sub-subjects in template order.
const QList<StandardSubject> &standardSubjects();
// Score types 1 to 18.
const QList<StandardScoreType> &standardScoreTypes();
// The 117 weights, by score type then subject.
const QList<StandardWeight> &standardWeights();
// Fields of the standard layouts: 1 = layout 1 (YGS), 2 = layout 2 (LYS),
// 3 = the denser YGS layout, 4 = the denser LYS layout.
QList<LayoutField> standardLayoutFields(int table);
// The 81 provinces with their districts (compiled-in data file).
const QList<Province> &provinces();

// The standard layout names.
QString standardLayoutName(int sinavTuru); // "KEV 120 YGS CEVAP KAĞIDI" / "KEV 120 LYS CEVAP KAĞIDI"
QString denseLayoutName(int sinavTuru);    // "KEV 120A YGS CEVAP KAĞIDI" / "KEV 120A LYS CEVAP KAĞIDI"
// The name earlier versions gave the denser layout of both types; an LYS layout of that name is
// the denser LYS layout, renamed when the standard layouts are reset.
QString earlierDenseLayoutName();

// The school year (its first calendar year) that a day belongs to: September starts a year.
int schoolYearOf(const QDate &day);

} // namespace Schema
