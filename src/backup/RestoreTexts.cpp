// The restore's closing texts: which files are as before, which hold the archive's, which were kept.

#include "backup/RestoreRun.h"
#include "backup/RestoreTexts.h"

#include <QDir>

namespace Backup {

// Closes a list of files that could not be put back, so it has to follow such a list: its first
// words, "Bu dosyalar", point back to the names above it. It carries no line break of its own;
// whoever appends it puts kCrLf in front.
const QString kClosedToWriting =
    QStringLiteral("Bu dosyalar eski hallerine döndürülene kadar sınav dosyalarına yazılamaz ve yeni yedek "
                   "alınamaz. Dosyaları kullanan programı kapatıp programı yeniden açınız; program açılışta "
                   "ve her geri yüklemeden önce yeniden deneyecektir.");

// For display only. In the texts below just the kept journal's name passes through here; the file
// lists are joined as they come, so their entries must already read as the user should see them.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Does not test for an empty list: with no files the heading and the closing warning would still
// come out, so callers check first. The text starts without a line break and ends with its own
// warning, because these files wait for a copy to be moved aside and not, as in kClosedToWriting,
// for their old state to return.
QString notSetAsideText(const QStringList &files)
{
    return QStringLiteral(
               "Geri yüklemeden önceki halinin kopyası yanından kenara alınamayan dosyalar (dosya "
               "olduğu gibi duruyor: geri yüklenen yedekteki halini ya da sonradan üzerinde yapılan "
               "çalışmayı tutuyor; geri yüklemeden önceki hali yanındaki \".onceki.geriyukleme\" "
               "kopyasında):")
           + kCrLf + files.join(kCrLf) + kCrLf
           + QStringLiteral("Bu kopyalar kenara alınana kadar sınav dosyalarına yazılamaz ve yeni yedek "
                            "alınamaz. Dosyaları kullanan programı kapatıp programı yeniden açınız; program "
                            "açılışta ve her geri yüklemeden önce yeniden deneyecektir.");
}

namespace {

// An empty list gives "", heading included, so callers can append the result unconditionally.
// Otherwise the block brings its own blank line in front and none behind: title T with files a and
// b gives two kCrLf, T, kCrLf, a, kCrLf, b. Whatever follows must supply its own break.
QString listed(const QString &title, const QStringList &files)
{
    return files.isEmpty() ? QString() : kCrLf + kCrLf + title + kCrLf + files.join(kCrLf);
}

// Which files are as before, which still hold the archive's, which were kept and where.
QString undoLines(const QStringList &asBefore, const QStringList &failed, const QStringList &keptWork,
                  const QStringList &leftAsIs, const QStringList &notSetAside)
{
    // All five parameters have the same type, so two swapped lists compile and put files under the
    // wrong heading. The order of printing also differs from that of the parameters: notSetAside
    // comes last in the call but is printed before keptWork.
    QString text = listed(QStringLiteral("Geri yüklemeden önceki halinde olan dosyalar:"), asBefore);
    // The test is needed although listed() handles an empty list: without it the closed-to-writing
    // warning would appear with no file to blame.
    if (!failed.isEmpty())
        text +=
            listed(QStringLiteral("Yedekteki halinde kalan, eski haline döndürülemeyen dosyalar:"), failed)
            + kCrLf + kClosedToWriting;
    if (!notSetAside.isEmpty())
        text += kCrLf + kCrLf + notSetAsideText(notSetAside);
    text += listed(QStringLiteral("Geri yüklemeden sonra değiştirildiği için korunan dosyalar:"), keptWork);
    if (!leftAsIs.isEmpty())
        text += kCrLf + kCrLf + leftAsIsText(leftAsIs);
    return text;
}

// Files of a start without a journal's record left at their place, each with where its earlier
// self was kept: neither is known to be the right one.
QString keptBothLines(const QStringList &keptBoth)
{
    return listed(QStringLiteral("Hangi halin geçerli olduğu bilinmediği için iki hali de saklanan "
                                 "dosyalar (lütfen denetleyiniz):"),
                  keptBoth);
}

} // namespace

// The first matching case decides: no journal, then an unreadable journal, then the outcome. Only
// the first two add the unsettled copies, so a result that fills that list must also set noJournal
// or unreadableJournal for the user to see it.
QString recoveryMessage(const RecoveryResult &result)
{
    QString text;
    // Copies that could not be dealt with stay as they are, and say so.
    const QString unsettled =
        result.unsettled.isEmpty()
            ? QString()
            : listed(QStringLiteral("Geri almanın günlüğü yazılamadığı için hiçbir şeye dokunulmadı; "
                                    "dosyalar ve kopyaları olduğu gibi duruyor:"),
                     result.unsettled)
                  + kCrLf + kClosedToWriting;
    if (result.noJournal) {
        // Nothing recorded what each file was: no file was put over another or deleted.
        text =
            QStringLiteral("Yarıda kalan bir yedek geri yüklemenin kopyaları dosyaların yanında bulundu, ama "
                           "işlemin günlüğü yok: dosyaların geri yüklemeden önce ne olduğu kaydedilmemiş. "
                           "Bu yüzden hiçbir dosya başka bir dosyayla değiştirilmedi ya da silinmedi; "
                           "yalnızca yedekten açılıp yerine konmamış kopyalar kaldırıldı.")
            + listed(QStringLiteral("Bulunan geri yükleme kopyaları:"), result.found);
        text += keptBothLines(result.keptBoth);
        return text + unsettled
               + undoLines(result.asBefore, result.failedFiles, result.keptWork, result.leftAsIs,
                           result.notSetAside);
    }
    // A non-empty name is itself the sign that the journal could not be read; there is no separate
    // flag.
    if (!result.unreadableJournal.isEmpty()) {
        text = QStringLiteral("Yarıda kalan bir yedek geri yükleme işleminin günlüğü okunamadı (yazılırken "
                              "kesilmiş). Günlük silinmedi, şu adla saklandı: ")
               + native(result.unreadableJournal);
        text +=
            result.found.isEmpty()
                ? kCrLf
                      + QStringLiteral("Dosyaların yanında geri yükleme kopyası bulunamadı; dosyalar olduğu "
                                       "gibi bırakıldı, denetlenmeleri gerekir.")
                : listed(QStringLiteral("Bulunan dosyalar ve geri yükleme kopyaları:"), result.found);
        // Said for a complete rollback only. With another outcome, the lists appended below tell
        // what became of the files.
        if (result.outcome == RecoveryResult::Outcome::RolledBack)
            text +=
                kCrLf + kCrLf
                + QStringLiteral("Kopyalara göre geri yükleme geri alındı; veriler geri yüklemeden önceki "
                                 "halindedir.");
        // The empty first argument drops the "as before" heading here, so result.asBefore is not
        // shown in this case.
        return text + unsettled
               + undoLines({}, result.failedFiles, result.keptWork, result.leftAsIs, result.notSetAside);
    }
    switch (result.outcome) {
    case RecoveryResult::Outcome::Nothing: return {};
    case RecoveryResult::Outcome::RolledBack:
        // After a rollback failedFiles names what stopped the swap, and those files are as before
        // too. Passing them to undoLines() would wrongly report them as still holding the
        // archive's state and announce that the exams are closed to writing.
        if (result.failedFiles.isEmpty())
            text =
                QStringLiteral("Yarıda kalan yedek geri yükleme işlemi geri alındı; veriler geri yüklemeden "
                               "önceki halindedir.");
        else
            text = QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlanamadığı için geri alındı; "
                                  "veriler geri yüklemeden önceki halindedir. Yerine konamayan dosya:")
                   + kCrLf + result.failedFiles.join(kCrLf);
        return text
               + listed(QStringLiteral("Geri yüklemeden sonra değiştirildiği için korunan dosyalar:"),
                        result.keptWork);
    case RecoveryResult::Outcome::Finished:
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlandı; veriler yedekteki "
                              "halindedir.");
    case RecoveryResult::Outcome::Incomplete:
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi geri alınamadı.")
               + keptBothLines(result.keptBoth)
               + undoLines(result.asBefore, result.failedFiles, result.keptWork, result.leftAsIs,
                           result.notSetAside);
    }
    return {};
}

// Expects a result that is Refused or Failed; the status Restored is not tested for and would also
// be given the failure heading.
QString restoreFailureText(const RestoreResult &result)
{
    QString text;
    if (!result.earlier.isEmpty())
        text = result.earlier + kCrLf + kCrLf;
    text += QStringLiteral("YEDEKLER GERİ ALINAMADI.") + kCrLf + kCrLf + result.error;
    // Refused with nothing put back and nothing kept means that the swap replaced no file, so the
    // short sentence is enough.
    if (result.status == RestoreResult::Status::Refused && result.asBefore.isEmpty()
        && result.keptWork.isEmpty())
        return text + kCrLf + QStringLiteral("Hiçbir dosya değiştirilmedi.");
    // Reached with asBefore filled: files were swapped and all came back. If keptWork holds even
    // one file, "all as before" would be untrue, so that result goes on to the full lists below,
    // as Failed does.
    if (result.status == RestoreResult::Status::Refused && result.keptWork.isEmpty())
        return text + kCrLf
               + QStringLiteral("Değiştirilen dosyalar eski hallerine döndürüldü; bütün dosyalar geri "
                                "yüklemeden önceki halindedir.");
    return text
           + undoLines(result.asBefore, result.failedFiles, result.keptWork, result.leftAsIs,
                       result.notSetAside);
}

// Like notSetAsideText(), prints its heading even for an empty list and starts without a line
// break, so the caller tests the list and adds the spacing.
QString leftAsIsText(const QStringList &files)
{
    return QStringLiteral("Geri yüklemeden önceki halleri bilinmediği için olduğu gibi bırakılan, "
                          "denetlenmesi gereken dosyalar:")
           + kCrLf + files.join(kCrLf);
}

} // namespace Backup
