/*
 * Builds and recognises card file names, and deletes the files by two paths. sil hands a list to
 * FreedElsewhere, where dosyalariSil checks that each file's real folder lies within the given one
 * before removing it; kalanlariSil scans the folder on the calling thread and picks files by name
 * through kartAdiMi. silinenleriBekle belongs before new cards are written, because a deletion
 * goes by path and would take a new file of the same name.
 */
#include "core/KarneDosyalari.h"

#include "core/FreedElsewhere.h"
#include "core/Globals.h"
#include "core/RunPacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <mutex>

using namespace Qt::StringLiterals;

namespace KarneDosyalari {

namespace {

std::mutex &oncesiKilidi()
{
    static std::mutex m;
    return m;
}

std::function<void()> &silmeOncesi()
{
    static std::function<void()> f;
    return f;
}

// Whether the canonical folder `yer` is `kok` or lies within it.
bool icinde(const QString &yer, const QString &kok)
{
    // The added "/" keeps a neighbour out: with kok "/p/TEMP", "/p/TEMP/a" passes and "/p/TEMP2"
    // does not.
    return !yer.isEmpty() && (yer == kok || yer.startsWith(kok + u'/'));
}

void dosyalariSil(const QStringList &dosyalar, const QString &icindeki)
{
    {
        std::function<void()> oncesi;
        {
            // Copied under the lock and called after its release, so a hook that calls
            // setSilmeOncesi does not deadlock.
            const std::lock_guard<std::mutex> l(oncesiKilidi());
            oncesi = silmeOncesi();
        }
        if (oncesi)
            oncesi();
    }
    const QString kok = QDir(icindeki).canonicalPath();
    // canonicalPath is empty for a folder that does not exist: nothing can be shown to lie within
    // it, so nothing is deleted.
    if (kok.isEmpty())
        return;
    // The cards of a send lie in one folder: its links are resolved once, not for every card.
    QHash<QString, QString> gercekYerler;
    for (const QString &d : dosyalar) {
        const QString yol = d.trimmed();
        if (yol.isEmpty())
            continue;
        const QFileInfo fi(yol);
        if (fi.isSymLink() || !fi.isFile())
            continue;
        const QString yer = fi.absolutePath();
        auto it = gercekYerler.constFind(yer);
        if (it == gercekYerler.constEnd())
            it = gercekYerler.insert(yer, QDir(yer).canonicalPath());
        if (icinde(*it, kok))
            QFile::remove(fi.absoluteFilePath());
    }
}

} // namespace

QString klasor()
{
    return QDir(gProgramYolu).filePath(u"TEMP"_s);
}

QString adi(int satir, const QDate &sinavTarih, int sinavKod)
{
    // An invalid date gives empty text, as in "5__12.PDF"; the optional group in kartAdiMi accepts
    // that form.
    QString ad = QString::number(satir) + u'_' + sinavTarih.toString(u"dd.MM.yyyy"_s) + u'_'
                 + QString::number(sinavKod) + u".PDF"_s;
    ad.remove(u' ');
    return ad;
}

bool kartAdiMi(const QString &dosyaAdi)
{
    // Anchored at both ends, so a longer name that merely contains a card name is left alone by
    // kalanlariSil.
    static const QRegularExpression bicim(u"\\A[0-9]+_([0-9]{2}\\.[0-9]{2}\\.[0-9]{4})?_-?[0-9]+\\.PDF\\z"_s);
    return bicim.match(dosyaAdi).hasMatch();
}

void sil(const QStringList &dosyalar, const QString &icindeki)
{
    if (dosyalar.isEmpty())
        return;
    FreedElsewhere::done([dosyalar, icindeki] { dosyalariSil(dosyalar, icindeki); });
}

void silinenleriBekle()
{
    if (FreedElsewhere::pending().load() > 0)
        RunPacing::turningWhile([] { FreedElsewhere::waitForAll(); });
}

int kalanlariSil()
{
    const QFileInfo yer(klasor());
    if (yer.isSymLink() || !yer.isDir())
        return 0;
    int silinen = 0;
    const QFileInfoList dosyalar =
        QDir(yer.absoluteFilePath())
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &fi : dosyalar) {
        if (fi.isSymLink() || !fi.isFile() || !kartAdiMi(fi.fileName()))
            continue;
        silinen += QFile::remove(fi.absoluteFilePath()) ? 1 : 0;
    }
    return silinen;
}

void setSilmeOncesi(std::function<void()> oncesi)
{
    const std::lock_guard<std::mutex> l(oncesiKilidi());
    silmeOncesi() = std::move(oncesi);
}

} // namespace KarneDosyalari
