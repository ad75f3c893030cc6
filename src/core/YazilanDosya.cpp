#include "core/YazilanDosya.h"

#include "core/MsgBox.h"
#include "core/Shell.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace YazilanDosya {

QString AcilamadiMetni(const QString &yol, const QString &tur)
{
    const QFileInfo dosya(yol);
    const QString turu = dosya.suffix().isEmpty()
                             ? u"bu türdeki dosyaları"_s
                             : QString(u"."_s + dosya.suffix().toLower() + u" dosyalarını"_s);
    return tur + u" dosyası yazıldı: "_s + QDir::toNativeSeparators(dosya.absoluteFilePath()) + u"\r\n"_s
           + u"Bu bilgisayarda "_s + turu + u" açan bir program bulunamadığı için dosya açılamadı. "_s
           + u"Dosyayı bu klasörden, "_s + turu + u" açan bir programla açabilirsiniz: "_s
           + QDir::toNativeSeparators(dosya.absolutePath());
}

bool Ac(const QString &yol, const QString &tur)
{
    if (Shell::openDocument(yol))
        return true;
    MsgBox(AcilamadiMetni(yol, tur), vb::Exclamation, u"Açıklama"_s);
    return false;
}

} // namespace YazilanDosya
