#pragma once

// Another desk on a database file, as a second process (korven_other_desk): it runs one step on
// the file with no wait for a lock and answers what came of it, one line ("written",
// "busy <code>", "clash", "failed <code>"). It runs to its end before this returns, so a test
// that calls it inside a transaction of its own sees the other process act at that very point.

#include <QProcess>
#include <QString>
#include <QStringList>

// A start of the program in the program folder `folder` cut short (its login cancelled): the
// common database opened there and the program ended from its main with it open ("opened").
QString otherDeskEndsWithTheCommonDatabaseOpen(const QString &folder);

// One write transaction on `file` (its user version set to 4242).
QString otherDeskWrites(const QString &file);

// The settings window's save of one setting of the exam at `file` ("ratio" or "display"), changed
// to `value` on that desk's screen since it was filled from the file.
QString otherDeskSavesSetting(const QString &file, const QString &what, int value);

// The answer-key grid's save of test `test` of the exam at `file` (exam type `type`, `booklets`
// booklets, panels A and B shown): the answer of question `soruID` in booklet `booklet` (1: A,
// 2: B) changed to `answer` on that desk's screen since it was filled from the file.
QString otherDeskSavesKeyAnswer(const QString &file, int type, int booklets, int test, qint64 soruID,
                                int booklet, const QString &answer);

// The weights window's save of the exam at `file`: the cell of score type `puanTipID` and subject
// `dersID` changed to `text` on that desk's screen since it was filled from the file.
QString otherDeskSavesWeight(const QString &file, int puanTipID, int dersID, const QString &text);

// The student window's save of stored student `ogrenciID` of the exam at `file` (exam type
// `type`): his field `column` (an Ogrenciler column: "Ad", "Sinif" ...) changed to `text`.
QString otherDeskSavesStudent(const QString &file, int type, int ogrenciID, const QString &column,
                              const QString &text);

// The users window's save of user `user` in the common database at `file`: the mark `column` (a
// Kullanici mark column: "KullaniciOkuma" ...) of command `command` changed to `mark` on that
// desk's screen since it was filled from the file.
QString otherDeskSavesRight(const QString &file, const QString &user, const QString &command,
                            const QString &column, bool mark);
// The users window's delete of user `user` in the common database at `file`.
QString otherDeskDeletesUser(const QString &file, const QString &user);

// The outcome bank's entry dialog at `file` renaming the row `guid` of level `level` (0: level ...
// 5: outcome) to `name`, changed on that desk's screen since it was filled from the file.
QString otherDeskRenamesOutcome(const QString &file, int level, const QString &guid, const QString &name);
// The outcome bank's delete of the outcome `guid` at `file`.
QString otherDeskDeletesOutcome(const QString &file, const QString &guid);

// The national pool's editor at `file` saving the record `key` with its `column` ("Adi" or
// "Soyadi") changed to `text` on that desk's screen since it was filled from the file.
QString otherDeskSavesPoolRecord(const QString &file, const QString &key, const QString &column,
                                 const QString &text);
// The national pool's delete of the record `key` at `file`.
QString otherDeskDeletesPoolRecord(const QString &file, const QString &key);

// The institution window's save of institution `kurumID`'s records for year `yil` and exam
// `sinavID` in the common database at `file`: its `field` ("KurumAd", "Mudur", "SinavAd" or
// "SMS_Password", the password as typed) changed to `text` on that desk's screen since it was
// filled from the file.
QString otherDeskSavesInstitution(const QString &file, int yil, int kurumID, int sinavID,
                                  const QString &field, const QString &text);

// The layouts window at `file` saving the field `alanID` with its `column` ("AlanBaslama" or
// "AlanBitis") changed to `n` on that desk's grid since it was filled from the file.
QString otherDeskSavesLayoutField(const QString &file, int alanID, const QString &column, int n);

// The open-ended form editor at `file` saving the form `form` with the region `bolgeID`: its
// `column` ("DersAd", "AlanBaslama" or "AlanBitis") changed to `text` on that desk's grid since it
// was filled from the file (a blank name removes the region).
QString otherDeskSavesOpenEndedRegion(const QString &file, const QString &form, qint64 bolgeID,
                                      const QString &column, const QString &text);

// A desk that keeps writing into the table T(v) of a database file whenever it can, as fast as it
// can, each write a new connection of its own (korven_other_desk keepswriting): write n inserts
// the row "n" in one transaction and answers "written n", or "failed n <code>" (SQLite's code)
// when it was refused; a write that finds the file locked answers "waiting n" once and waits for
// the lock as the program does. It takes orders between two writes. Every answer read through
// this stays in answers().
class OtherDeskKeepsWriting
{
public:
    explicit OtherDeskKeepsWriting(const QString &file);
    ~OtherDeskKeepsWriting();
    OtherDeskKeepsWriting(const OtherDeskKeepsWriting &) = delete;
    OtherDeskKeepsWriting &operator=(const OtherDeskKeepsWriting &) = delete;

    // Its next answer; "" once it has ended.
    QString next();
    // Its answers until the first that starts with `start` (that one included); "" when it ended
    // before.
    QString until(const QString &start);
    // Lets it end the write under way and wait for the next order.
    void pause();
    // Lets it write again; the number of its first write that begins after this.
    int go();
    // Ends it after the write under way.
    void stop();
    const QStringList &answers() const { return m_answers; }

private:
    void order(const char *line);

    QProcess m_process;
    QStringList m_answers;
};
