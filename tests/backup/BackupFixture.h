#pragma once

// A program folder with the common database open, the clock on a Sunday (13.12.2026), and
// helpers to make small databases, crafted archives and to ask the unzip program.

#include "ExamFixture.h"

#include <QString>
#include <QStringList>

class BackupTest : public CommonDbTest
{
protected:
    void SetUp() override;

    // A database file at a path inside the program folder with one table T(v) of these rows,
    // and the tables of an exam, a results pool or the outcome bank when its name says so.
    void makeDb(const QString &relative, const QStringList &rows);
    // The rows of T in a database file inside the program folder; {"<not a database>"} when
    // it cannot be read.
    QStringList rowsOf(const QString &relative) const;

    // Names inside an archive as `unzip -l` lists them, and whether `unzip -t` passes.
    static QStringList unzipList(const QString &zip);
    static bool unzipTest(const QString &zip);

    // The standard data of a backup: the common database, 2026/SINAV001.MDB (rows a, b),
    // 2026/YgsSonuc.Mdb, the learning-outcome bank KAZANIM.MDB in the program folder (row
    // kazanim), and what must stay out: the deleted exam 2026/SINAV002.MDB.deleted.
    void makeStandardData();

    // A disk backup of a slot into the backup folder, as the backup window runs it.
    void backUp(int slot);

    // A copy of the program killed in the middle of a write to a database made by makeDb: the
    // rows were written into the file and its rollback journal is left beside it.
    void crashInTheMiddleOfAWrite(const QString &relative);

    // The folder that stands for the floppy drive (Ayarlar.ini [Yedek] DisketKlasoru).
    void setFloppy(const QString &folder);

    // A disk backup into slot 8 of the backup folder, as the backup window makes it, the
    // archive file dated 11.12.2026 17:45:03.
    void backUpSlot8();
};

// An archive entry written as the test wants it.
struct CraftedEntry
{
    QString name;
    QByteArray bytes;
    bool link = false;
};
// Writes an archive with exactly these entries; false when libzip refused.
bool writeCraftedZip(const QString &zipPath, const QList<CraftedEntry> &entries);
// A key pressed on a widget (press and release), with the text the key types.
void sendKey(QObject *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString &text = {});
// The bytes of a file.
QByteArray fileBytes(const QString &path);
