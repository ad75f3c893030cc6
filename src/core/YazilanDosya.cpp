/*
 * Opens an exported file through Shell::openDocument and, where that fails, returns a Failure
 * whose text starts with the line saying the file was written, so that a failed opening does not
 * read as a failed export.
 */
#include "core/YazilanDosya.h"

#include "core/Shell.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace YazilanDosya {

QString YazildiMetni(const QString &yol, const QString &tur, const QString &ek)
{
    return tur + u" dosyası yazıldı: "_s + QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath()) + ek;
}

QString AcilamadiMetni(const QString &yol, const QString &tur, const QString &ek)
{
    const QFileInfo dosya(yol);
    // "Sonuc.XLSX" gives ".xlsx dosyalarını"; a name without a suffix gets the general wording.
    const QString turu = dosya.suffix().isEmpty()
                             ? u"bu türdeki dosyaları"_s
                             : QString(u"."_s + dosya.suffix().toLower() + u" dosyalarını"_s);
    return YazildiMetni(yol, tur, ek) + u"\r\n"_s + u"Bu bilgisayarda "_s + turu
           + u" açan bir program bulunamadığı için dosya açılamadı. "_s + u"Dosyayı bu klasörden, "_s + turu
           + u" açan bir programla açabilirsiniz: "_s + QDir::toNativeSeparators(dosya.absolutePath());
}

Result<void> Ac(const QString &yol, const QString &tur, const QString &ek)
{
    if (Shell::openDocument(yol))
        return {};
    return Failure{AcilamadiMetni(yol, tur, ek)};
}

} // namespace YazilanDosya
