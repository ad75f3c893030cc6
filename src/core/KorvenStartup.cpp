#include "core/KorvenStartup.h"

#include "core/Globals.h"
#include "core/GenelModule.h"
#include "core/KorvenModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <QVersionNumber>

#include <cerrno>
#include <limits>

#include <signal.h>
#include <sys/types.h>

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

namespace {
std::unique_ptr<QLockFile> kilitDosyasi(const QString &programKlasoru)
{
    auto kilit = std::make_unique<QLockFile>(QDir(programKlasoru).filePath(QStringLiteral("korven.lock")));
    // A lock whose owner is gone is removed by tryLock itself; a live owner is never robbed.
    kilit->setStaleLockTime(0);
    return kilit;
}
} // namespace

namespace {

// A copy that starts creates the lock file and writes its owner at once; this long after, a
// lock that still names nobody was left by a copy that ended before it wrote (a power cut).
constexpr unsigned long kSahipYazmaPayiMs = 200;

bool sahibiOkunur(const QLockFile &kilit)
{
    qint64 pid = 0;
    QString bilgisayar, uygulama;
    return kilit.getLockInfo(&pid, &bilgisayar, &uygulama);
}

// A lock whose owner cannot be read (empty, or bytes that are no lock) is judged as one whose
// owner died: once the pause shows that no starting copy is writing it, it is removed the way
// QLockFile removes a dead owner's, holding the file's own lock, which a live owner keeps. False
// when it is no such lock, or it stays (a live owner holds it, or it cannot be opened at all;
// `kaldirilamadi` then says so).
bool sahibiOkunmayanKilidiKaldir(QLockFile &kilit, const QString &yol, bool &kaldirilamadi)
{
    kaldirilamadi = false;
    if (!QFileInfo::exists(yol) || sahibiOkunur(kilit))
        return false;
    QThread::msleep(kSahipYazmaPayiMs);
    if (sahibiOkunur(kilit))
        return false;
    if (kilit.removeStaleLockFile() || !QFileInfo::exists(yol))
        return true;
    // Held by a live owner, or not even to be opened (no right to it): either way it stays.
    kaldirilamadi = !QFile(yol).open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    return false;
}

// The file name of the program a process of this computer runs: the link of its executable,
// else the first word of its command line (a process of another user hides the link, not the
// line). Empty when neither can be read.
QString surecProgrami(qint64 pid)
{
    const QString klasor = QStringLiteral("/proc/") + QString::number(pid);
    const QString exe = QFileInfo(klasor + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe.endsWith(QStringLiteral(" (deleted)")) ? exe.chopped(10) : exe).fileName();
    QFile satir(klasor + QStringLiteral("/cmdline"));
    if (!satir.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ilkKelime = satir.readAll().split('\0').value(0);
    return ilkKelime.isEmpty() ? QString() : QFileInfo(QFile::decodeName(ilkKelime)).fileName();
}

// Whether the owner a lock names is a process of this computer that runs the program the lock
// names, judged as QLockFile judges its own: the process lives and runs a file of that name.
// This process is the owner only while one of its locks holds this very file; a lock copied from
// elsewhere may carry this process's number by chance.
bool buradaCalisiyor(qint64 pid, const QString &uygulama, bool buSurecTutuyor)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (pid == QCoreApplication::applicationPid())
        return buSurecTutuyor;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString program = surecProgrami(pid);
    return !program.isEmpty() && program == QFileInfo(uygulama).fileName();
}

} // namespace

bool ProgramKilidi::al(const QString &programKlasoru)
{
    birak();
    m_yazilamadi = false;
    m_kilitOkunamadi = false;
    m_baskaBilgisayar.clear();
    m_buBilgisayarinAdiyla = false;
    auto kilit = kilitDosyasi(programKlasoru);
    const QString yol = QDir(programKlasoru).filePath(QStringLiteral("korven.lock"));
    bool alindi = kilit->tryLock(0);
    if (!alindi && kilit->error() == QLockFile::LockFailedError
        && sahibiOkunmayanKilidiKaldir(*kilit, yol, m_kilitOkunamadi))
        alindi = kilit->tryLock(0);
    if (!alindi) {
        m_yazilamadi = kilit->error() != QLockFile::LockFailedError;
        // Only this computer's locks can be judged (is that process alive?); another computer's
        // stays until someone says it is left over. A lock that names this computer but that
        // QLockFile kept anyway was written under another machine id (a folder copied from a
        // computer of the same name, or two of one name on a shared folder): unless its owner
        // runs the program here, it is asked about as another computer's, never obeyed in
        // silence.
        qint64 pid = 0;
        QString bilgisayar, uygulama;
        if (!m_yazilamadi && kilit->getLockInfo(&pid, &bilgisayar, &uygulama)) {
            const QString buBilgisayar = QSysInfo::machineHostName();
            const bool buradaYazilmis = bilgisayar.isEmpty() || bilgisayar == buBilgisayar;
            const bool buSurecTutuyor = tutan && tutan->m_kilit && tutan->m_yol == yol;
            if (!buradaYazilmis)
                m_baskaBilgisayar = bilgisayar;
            else if (!buradaCalisiyor(pid, uygulama, buSurecTutuyor)) {
                m_baskaBilgisayar = bilgisayar.isEmpty() ? buBilgisayar : bilgisayar;
                m_buBilgisayarinAdiyla = true;
            }
        }
        return false;
    }
    m_yol = yol;
    m_kilit = std::move(kilit);
    tutan = this;
    return true;
}

bool ProgramKilidi::devral(const QString &programKlasoru)
{
    birak();
    auto kilit = kilitDosyasi(programKlasoru);
    if (!kilit->removeStaleLockFile() || !kilit->tryLock(0))
        return false;
    m_baskaBilgisayar.clear();
    m_buBilgisayarinAdiyla = false;
    m_yol = QDir(programKlasoru).filePath(QStringLiteral("korven.lock"));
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
