#pragma once

// Start-up pieces of the main module that need no window: the configuration, the program
// lock that keeps a second copy from starting, the access words kept as settings, the
// program's version text and the outside updater.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLockFile;

namespace KorvenModule {

// The program's single configuration; always 1.
constexpr long ProgramModu()
{
    return 1;
}

// Holds the lock file of a program folder for as long as it lives. A second copy of the
// program that finds the folder locked by a running copy must not start.
class ProgramKilidi
{
public:
    ProgramKilidi();
    ~ProgramKilidi();
    ProgramKilidi(const ProgramKilidi &) = delete;
    ProgramKilidi &operator=(const ProgramKilidi &) = delete;

    // False when another running copy holds the folder (a lock left by a copy that died, or one
    // that names no owner, is taken over) or when the lock cannot be written at all (see
    // yazilamadi() and kilitOkunamadi()).
    bool al(const QString &programKlasoru);
    void birak();
    // The last al() failed because the folder does not take the lock file, not because
    // another copy runs.
    bool yazilamadi() const { return m_yazilamadi; }
    // The last al() failed on a lock whose owner cannot be read and which cannot be opened to be
    // removed (no right to it). A lock whose owner cannot be read (a power cut leaves it empty)
    // is otherwise taken over like a dead owner's.
    bool kilitOkunamadi() const { return m_kilitOkunamadi; }
    // The computer named in the lock that made the last al() fail, when it is another one
    // (a folder shared between computers, or one copied or renamed): whether a copy still runs
    // there cannot be told from here. A lock that names this computer's name but whose owner
    // does not run the program here (written under another machine id) counts as another
    // computer's too. Empty when a copy of the program runs here.
    QString baskaBilgisayar() const { return m_baskaBilgisayar; }
    // The lock of the last failed al() names this computer's own name (or no name): it was left by
    // a copy of the program that no longer runs here, or written by another computer of the same
    // name.
    bool buBilgisayarinAdiyla() const { return m_buBilgisayarinAdiyla; }
    // Takes over the lock of another computer (the user confirmed that no copy runs there).
    bool devral(const QString &programKlasoru);

    // Releases the lock a ProgramKilidi of this process holds (ProgramEnd calls it: the
    // program leaves through exit(), which destroys no local object).
    static void tutulaniBirak();

private:
    std::unique_ptr<QLockFile> m_kilit;
    QString m_yol; // the lock file m_kilit holds
    bool m_yazilamadi = false;
    bool m_kilitOkunamadi = false;
    QString m_baskaBilgisayar;
    bool m_buBilgisayarinAdiyla = false;
};

// The file of the program's own settings in the program folder.
QString AyarDosyasi();

// Reads the access words (Ctrl+B's word of the login and the backup word) from the settings
// file into gGirisSozcugu and gYedekSifresi, writing their default values when missing.
void ErisimSozcukleriniOku();

// Work that must be done before any database is opened at start-up, such as finishing or
// undoing a run that a previous copy of the program left half done. Registered by the
// composition root under a name (a second registration under the same name replaces the
// first); run in the order registered, once the program lock is held.
void AcilisIsiKaydet(const QString &ad, std::function<void()> is);
void AcilisIsleriniTemizle();

// Runs the start-up work, opens the common database (KorvenModule::OpenSabitMDB) and reads the
// access words. False when the common database could not be opened.
bool AcilisHazirla();

// "1.6.3" for version 1.06.0003: each part as a plain decimal number.
QString VersiyonNumarasi(const QString &surum);

// ---- Outside updater --------------------------------------------------------------------

enum class GuncellemeKanali { Internet, CD };

// The updater in the program folder ("update.exe", any letter case); "" when missing.
QString GuncellemeProgrami();
// Its arguments: network "ztv2000" "47"; disc "zentacd" "47<version>".
QStringList GuncellemeArgumanlari(GuncellemeKanali kanal, const QString &versiyon);
// The box when the updater is there but does not start; the program then keeps running.
QString GuncellemeBaslatilamadi();

} // namespace KorvenModule
