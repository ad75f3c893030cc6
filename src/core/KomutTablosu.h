#pragma once

// The commands of the main window: thirty fixed commands in four groups, and the per-user
// rights kept for them in the common database's table Kullanici (one row per user and
// command). The main window builds its trees from here and asks here whether a command may
// be opened and with which write right.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace KomutTablosu {

constexpr int GrupSayisi = 4;

struct Komut
{
    int grup = 0;    // 0 "Temel Bilgiler" .. 3 "Özel İşlemler"
    QString anahtar; // "T1", "S10", ... (Kullanici.KullaniciProgramKodu)
    QString baslik;  // caption in the tree
    QString pencere; // class name of the window the command opens
};

// Every command in table order (group by group, in tree order).
const QList<Komut> &Komutlar();
// The four group headers.
const QStringList &GrupBasliklari();
// The command of a key (trimmed, case-insensitive), nullptr when there is none.
const Komut *KomutBul(const QString &anahtar);

// Whether the command works on the active exam (every command but the institution data, the
// users, the update and the outcome bank).
bool SinavGerekir(const Komut &komut);

// Key -> visible. A key the user has no row for is missing from the map and counts as visible.
using YetkiHaritasi = QHash<QString, bool>;

// Gives every user who has no row for the key a row for it: visible, readable, writable.
bool YetkiSatiriEkle(Db &db, const QString &anahtar, const QString &baslik);

// Completes the rows of the commands added in later versions (I5, S10, S11) for every user,
// then reads the user's visibility of each key; the first row of a key counts.
YetkiHaritasi YetkiListesi(Db &db, const QString &kullanici);

// The commands of each group that the map leaves visible, in table order: hidden commands
// close up, so the positions in a tree follow from this list only.
QList<QList<Komut>> AgacKomutlari(const YetkiHaritasi &harita);

struct KomutYetkisi
{
    bool satirVar = false; // the user has a row for the command
    bool gizli = false;
    bool okuma = false; // the read mark
    bool yazma = false; // the write mark

    // The command may be opened: its read mark is set and it is not hidden.
    bool acilabilir() const { return okuma && !gizli; }
};

// The user's row of a command: found by its key first, else by its caption (the rights
// editor stores other captions for some commands, so the key is the reliable match).
KomutYetkisi KomutYetkisiOku(Db &db, const QString &kullanici, const QString &anahtar, const QString &baslik);

// Whether the user may open a command of the table, found by its key and its table caption.
bool KomutAcilabilir(Db &db, const QString &kullanici, const QString &anahtar);

// The user's write right for a command of the table, found by its key and its table caption:
// his write mark, counted only when he may also open the command.
bool KomutYazmaYetkisi(Db &db, const QString &kullanici, const QString &anahtar);

// Whether the user may administer users: he may open the users window ("T2") and change it.
bool KullaniciYonetebilir(Db &db, const QString &kullanici);

} // namespace KomutTablosu
