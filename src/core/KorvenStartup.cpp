#include "core/KorvenStartup.h"

#include "core/Globals.h"
#include "core/GenelModule.h"
#include "core/KorvenModule.h"

#include <QDir>
#include <QLockFile>
#include <QVersionNumber>

namespace KorvenModule {

namespace {
// The lock that a ProgramKilidi of this process holds, if any.
ProgramKilidi *tutan = nullptr;
} // namespace

ProgramKilidi::ProgramKilidi() = default;

ProgramKilidi::~ProgramKilidi()
{
    birak();
}

bool ProgramKilidi::al(const QString &programKlasoru)
{
    birak();
    m_yazilamadi = false;
    auto kilit = std::make_unique<QLockFile>(QDir(programKlasoru).filePath(QStringLiteral("korven.lock")));
    // A lock whose owner is gone is removed by tryLock itself; a live owner is never robbed.
    kilit->setStaleLockTime(0);
    if (!kilit->tryLock(0)) {
        m_yazilamadi = kilit->error() != QLockFile::LockFailedError;
        return false;
    }
    m_kilit = std::move(kilit);
    tutan = this;
    return true;
}

void ProgramKilidi::birak()
{
    if (m_kilit)
        m_kilit->unlock();
    m_kilit.reset();
    if (tutan == this)
        tutan = nullptr;
}

void ProgramKilidi::tutulaniBirak()
{
    if (tutan)
        tutan->birak();
}

QString AyarDosyasi()
{
    return gProgramYolu + QStringLiteral("/Ayarlar.ini");
}

void ErisimSozcukleriniOku()
{
    const QString dosya = AyarDosyasi();
    const QString bolum = QStringLiteral("Erisim");
    auto oku = [&](const QString &anahtar, const QString &varsayilan) {
        QString deger = GenelModule::IniOkuYaz(QStringLiteral("GET"), dosya, bolum, anahtar);
        if (deger.isEmpty()) {
            GenelModule::IniOkuYaz(QStringLiteral("WRITE"), dosya, bolum, anahtar, varsayilan);
            deger = varsayilan;
        }
        return deger;
    };
    gGirisSozcugu = oku(QStringLiteral("GirisSozcugu"), QStringLiteral("Lkcsn"));
    gYedekSifresi = oku(QStringLiteral("YedekSifresi"), QStringLiteral("lkcsn"));
    // The database password of the error log and the course program: read when set, never
    // written out, so the file holds no secret the person did not put there.
    const QString sifre =
        GenelModule::IniOkuYaz(QStringLiteral("GET"), dosya, bolum, QStringLiteral("VeritabaniSifresi"));
    if (!sifre.isEmpty())
        gVeritabaniSifresi = sifre;
}

namespace {

QList<std::pair<QString, std::function<void()>>> &acilisIsleri()
{
    static QList<std::pair<QString, std::function<void()>>> isler;
    return isler;
}

} // namespace

void AcilisIsiKaydet(const QString &ad, std::function<void()> is)
{
    for (auto &kayitli : acilisIsleri()) {
        if (kayitli.first == ad) {
            kayitli.second = std::move(is);
            return;
        }
    }
    acilisIsleri().append({ad, std::move(is)});
}

void AcilisIsleriniTemizle()
{
    acilisIsleri().clear();
}

bool AcilisHazirla()
{
    const auto isler = acilisIsleri();
    for (const auto &is : isler) {
        if (is.second)
            is.second();
    }
    const bool acildi = OpenSabitMDB();
    ErisimSozcukleriniOku();
    return acildi;
}

QString VersiyonNumarasi(const QString &surum)
{
    const QVersionNumber v = QVersionNumber::fromString(surum);
    QStringList parcalar;
    for (int i = 0; i < 3; ++i)
        parcalar << QString::number(v.segmentAt(i));
    return parcalar.join(u'.');
}

QString GuncellemeProgrami()
{
    const QDir klasor(gProgramYolu);
    const QStringList dosyalar = klasor.entryList(QDir::Files);
    for (const QString &ad : dosyalar) {
        if (ad.compare(u"update.exe", Qt::CaseInsensitive) == 0)
            return klasor.filePath(ad);
    }
    return {};
}

QStringList GuncellemeArgumanlari(GuncellemeKanali kanal, const QString &versiyon)
{
    if (kanal == GuncellemeKanali::Internet)
        return {QStringLiteral("ztv2000"), QStringLiteral("47")};
    return {QStringLiteral("zentacd"), QStringLiteral("47") + versiyon};
}

QString GuncellemeBaslatilamadi()
{
    return QStringLiteral("Güncelleme programınız başlatılamadı.");
}

} // namespace KorvenModule
