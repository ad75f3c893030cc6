#pragma once

// The general error report, the hourglass, and the error translator with its log.

#include <QString>
#include <QVariant>

#include <functional>

class Db;

namespace Genel_Ayarlar {

// A general error of logic: what the general error box shows, and whether the program may go
// on after it (a fatal error ends the program once it is shown).
struct GenelHata
{
    long numara = 0;
    QString metin;
    QString rutin;
    bool devam = true;
};

// Logic reports a general error here and shows no box itself: the pointer leaves the
// hourglass, the error is kept (SonHata) and handed to the presenter the window layer installs
// (core/ui/HataKutusu.h: the general error box, whose Cancel ends the program). With no
// presenter a fatal error ends the program.
void HataBildir(long errorNumber, const QString &text, const QString &routine, bool devam = true);
// The last error reported through HataBildir (numara 0, empty texts before any).
GenelHata SonHata();

using HataPresenter = std::function<void(const GenelHata &)>;
// Installs the presenter of reported errors; returns the previous one.
HataPresenter setHataPresenter(HataPresenter gosterici);

// A notice logic gives where no window is there to return it to (an opener that upgrades a
// file, a missing template, the error translator's advice, a printer step): its text, style
// (vb:: flags of core/MsgBox.h) and title, shown by the presenter the window layer installs
// (core/ui/HataKutusu.h: a box with that text, style and title). With none nothing is shown.
struct Uyari
{
    QString metin;
    int stil = 0;
    QString baslik;
};
void UyariBildir(const Uyari &uyari);
using UyariPresenter = std::function<void(const Uyari &)>;
UyariPresenter setUyariPresenter(UyariPresenter gosterici);

// The pointer back from the hourglass, however often it was set (before a box shows).
void ImleciBirak();

// The message of the box, line by line as the system writes it.
QString HataMetni(long errorNumber, const QString &text, const QString &routine);

// ---- Hourglass ----------------------------------------------------------------------------

// The hourglass pointer on / off for the whole application; each yields once to the window
// system so the pointer shows before the work starts. The calls are not counted: one
// KumSaatiKapat clears any number of KumSaatiAc.
void KumSaatiAc();
void KumSaatiKapat();

// The hourglass for a scope. Guards nest: only the outermost one turns the pointer off, so an
// inner helper cannot end the hourglass of its caller.
class KumSaati
{
public:
    KumSaati();
    ~KumSaati();
    KumSaati(const KumSaati &) = delete;
    KumSaati &operator=(const KumSaati &) = delete;
};

// ---- Error translator and error log (HATALAR.MDB) -----------------------------------------

// Opens a document or an address with its default program; the answer is not examined.
void BelgeAc(const QString &pathOrUrl);

// Turns an error number into the advice box of the system (Turkish texts), after writing the
// error into the log (error 52 is not logged, 0 does nothing). Error 3044 ends the program.
// A failure while logging is reported once and never logged again from inside the log.
void HataCevir(long errorNumber, const QVariant &errorLine, const QVariant &description);

// Appends one row to HATALAR in <program folder>/HATALAR.MDB, creating the file when missing.
void HataKaydet(const QString &description);

// ---- Database errors for the user --------------------------------------------------------

// A failed statement's detail (the engine's message, usually with the statement's SQL) turned
// into a plain Turkish sentence for a box: no SQL, no engine words. A value longer than its
// column names the field ("Test Kodu en fazla 20 karakter olabilir.").
QString VeritabaniHataMetni(const QString &detail);

// The one way a database failure reaches the user: writes the routine's name and the full
// detail into the error log (HATALAR.MDB) and returns the plain sentence to show. errorNumber,
// when known, is logged as the error's code. A log that cannot be written shows no box of its
// own: the caller's box is the one the user sees.
QString VeritabaniHatasi(const QString &detail, const QString &routine, long errorNumber = 0);
// The same for the last failure of a database, named by SQLite's code first: busy or damaged
// (core/DbFailure), whatever the statement's words, the file remembered for the rest of the press;
// any other failure by its words.
QString VeritabaniHatasi(const Db &db, const QString &routine);
// SQLite's code of a database's last failure, for the error box's "Hata Kodu": the connection's
// own, or the one its words name when it kept none.
long VeritabaniHataKodu(const Db &db);
// The last failure of a database so named, reported through HataBildir with SQLite's code as the
// error's number; with go-on unless `devam` is false (OK ends the program then).
void VeritabaniHatasiGoster(const Db &db, const QString &routine, bool devam = true);
// The same for a failure known only by its detail (a connection's last error handed on as words):
// the code is the one SQLite's words name (DbFailure::code).
void VeritabaniHatasiGoster(const QString &detail, const QString &routine, bool devam = true);

// The caption a user knows a column by ("TestKod" -> "Test Kodu"); the column's own name
// when it has none.
QString AlanAdi(const QString &column);

// Closes the database engine's default workspace; every open database stays usable.
void CalismaAlaniniKapat();

// The advice box of an error number: its lines (joined by CR), title and number of beeps.
struct HataTavsiyesi
{
    QString metin;
    QString baslik;
    int bipSayisi = 0;
    bool programiBitir = false;
    bool calismaAlaniniKapat = false;
};
HataTavsiyesi HataTavsiyesiBul(long errorNumber, const QString &errorLine, const QString &description);

// Seams for tests and the window layer: the beep (the window layer installs the system's),
// and the caption and focused control name of the active window (default: the focused
// window's title and the focus object's name).
void setBeepHandler(std::function<void()> handler);
void setAktifPencereSaglayici(std::function<QPair<QString, QString>()> provider);

} // namespace Genel_Ayarlar
