/*
 * Turns error numbers and system texts into Turkish reasons. The two overloads of systemReason
 * share one table of wordings: the one taking a text looks for a known system message in it and
 * hands the matching number to the other. zipReason words the libzip code itself and adds the
 * system's reason after a colon when a system number comes with it. What has no wording is still
 * reported, as a bare number or as the text received.
 */
#include "backup/Reasons.h"

#include <zip.h>

#include <cerrno>
#include <cstring>

namespace Backup {

namespace {

// The errors a file operation of a backup or restore meets, in the order they are looked for
// in a system text.
constexpr int kKnownErrors[] = {ENOSPC,       EDQUOT,  EACCES,    EPERM,  EROFS,   ENOENT, EEXIST,
                                EISDIR,       ENOTDIR, ENOTEMPTY, EBUSY,  ETXTBSY, EIO,    EXDEV,
                                ENAMETOOLONG, EMFILE,  ENFILE,    ENOMEM, EFBIG,   EINVAL};

} // namespace

// The wordings here and the list kKnownErrors belong together: an error added only to this switch
// is recognised by number, but its text would still pass through systemReason(const QString &)
// untranslated. 0 gives a text too, not an empty string, so callers that may have no error number
// must test for it first.
QString systemReason(int errorNumber)
{
    switch (errorNumber) {
    case 0: return QStringLiteral("bilinmeyen bir hata");
    case ENOSPC: return QStringLiteral("diskte yer kalmadı");
    case EDQUOT: return QStringLiteral("diskte bu kullanıcıya ayrılan yer doldu");
    case EACCES:
    case EPERM: return QStringLiteral("erişim izni yok");
    case EROFS: return QStringLiteral("disk yalnızca okunabilir");
    case ENOENT: return QStringLiteral("dosya ya da klasör bulunamadı");
    case EEXIST: return QStringLiteral("bu adda bir dosya zaten var");
    case EISDIR: return QStringLiteral("bu adda bir klasör var");
    case ENOTDIR: return QStringLiteral("yoldaki bir ad klasör değil");
    case ENOTEMPTY: return QStringLiteral("klasör boş değil");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("dosya başka bir program tarafından kullanılıyor");
    case EIO: return QStringLiteral("disk okunurken ya da yazılırken donanım hatası oluştu");
    case EXDEV: return QStringLiteral("dosya başka bir diske taşınamaz");
    case ENAMETOOLONG: return QStringLiteral("dosya adı çok uzun");
    case EMFILE:
    case ENFILE: return QStringLiteral("aynı anda açık dosya sayısı sınırı aşıldı");
    case ENOMEM: return QStringLiteral("bellek yetersiz");
    case EFBIG: return QStringLiteral("dosya çok büyük");
    case EINVAL: return QStringLiteral("geçersiz işlem");
    default: break;
    }
    // The number is kept so that an error without a wording can still be told apart.
    return QStringLiteral("işletim sistemi hatası ") + QString::number(errorNumber);
}

QString systemReason(const QString &systemText)
{
    // The text may hold more than the message: "x.zip: No space left on device" matches ENOSPC and
    // becomes "diskte yer kalmadı", without the file name. The messages come from strerror at run
    // time, so they follow the language the C library is set to. The first match wins; where the
    // message of EMFILE is the beginning of ENFILE's, as in glibc, the order does no harm because
    // both have the same wording.
    for (const int e : kKnownErrors) {
        if (systemText.contains(QString::fromLocal8Bit(std::strerror(e)), Qt::CaseInsensitive))
            return systemReason(e);
    }
    return systemText;
}

// ZIP_ER_OK gives an empty string at once, whatever the system number; every other code gives a
// text. The second number is read as an errno, so a caller must pass 0 for codes where libzip's
// accompanying number is something else, such as zlib's own code beside ZIP_ER_ZLIB.
QString zipReason(int zipErrorCode, int systemErrorNumber)
{
    QString reason;
    switch (zipErrorCode) {
    case ZIP_ER_OK: return {};
    case ZIP_ER_MULTIDISK: reason = QStringLiteral("çok parçalı ZIP arşivleri açılamaz"); break;
    case ZIP_ER_RENAME: reason = QStringLiteral("geçici dosyanın adı değiştirilemedi"); break;
    case ZIP_ER_CLOSE: reason = QStringLiteral("arşiv kapatılamadı"); break;
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_READ: reason = QStringLiteral("arşiv okunamadı"); break;
    case ZIP_ER_WRITE: reason = QStringLiteral("arşiv yazılamadı"); break;
    case ZIP_ER_CRC:
        reason = QStringLiteral("arşivdeki bir dosyanın sağlama toplamı tutmuyor; arşiv bozuk");
        break;
    case ZIP_ER_NOENT: reason = QStringLiteral("dosya bulunamadı"); break;
    case ZIP_ER_EXISTS: reason = QStringLiteral("bu adda bir dosya zaten var"); break;
    case ZIP_ER_OPEN: reason = QStringLiteral("dosya açılamadı"); break;
    case ZIP_ER_TMPOPEN: reason = QStringLiteral("geçici dosya oluşturulamadı"); break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: reason = QStringLiteral("arşivdeki sıkıştırılmış veri bozuk"); break;
    case ZIP_ER_MEMORY: reason = QStringLiteral("bellek yetersiz"); break;
    case ZIP_ER_COMPNOTSUPP: reason = QStringLiteral("arşivin sıkıştırma yöntemi tanınmıyor"); break;
    case ZIP_ER_EOF: reason = QStringLiteral("arşiv eksik: dosya beklenenden önce bitiyor"); break;
    case ZIP_ER_NOZIP: reason = QStringLiteral("dosya bir ZIP arşivi değil"); break;
    case ZIP_ER_INCONS: reason = QStringLiteral("arşiv tutarsız; arşiv bozuk"); break;
    case ZIP_ER_REMOVE: reason = QStringLiteral("dosya silinemedi"); break;
    case ZIP_ER_ENCRNOTSUPP: reason = QStringLiteral("arşivin şifreleme yöntemi tanınmıyor"); break;
    case ZIP_ER_RDONLY: reason = QStringLiteral("arşiv yalnızca okunabilir"); break;
    case ZIP_ER_NOPASSWD:
        reason = QStringLiteral("arşiv şifreli; bu program şifresiz yedek arşivleri açar");
        break;
    case ZIP_ER_WRONGPASSWD: reason = QStringLiteral("arşivin şifresi yanlış"); break;
    case ZIP_ER_INUSE: reason = QStringLiteral("arşiv başka bir işlem tarafından kullanılıyor"); break;
    case ZIP_ER_CANCELLED: reason = QStringLiteral("işlem durduruldu"); break;
    default:
        reason = QStringLiteral("arşiv işlenemedi (ZIP hatası ") + QString::number(zipErrorCode) + u')';
        break;
    }
    // ZIP_ER_OPEN with EACCES gives "dosya açılamadı: erişim izni yok". Without the test for 0, an
    // error that has no system number would end in "bilinmeyen bir hata".
    if (systemErrorNumber != 0)
        reason += QStringLiteral(": ") + systemReason(systemErrorNumber);
    return reason;
}

} // namespace Backup
