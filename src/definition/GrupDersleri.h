#pragma once

// Sub-subjects of a grouped subject (Dersler rows with a parent), the group's count as their sum,
// and the trimming of the answer key when a question count goes down (asked first: AnahtarKesimi).

#include "core/AyarKaydi.h"
#include "definition/AnahtarKesimi.h"

#include <QList>
#include <QString>

class Db;

namespace GrupDersleri {

struct AltDers
{
    int dersID = 0;
    QString dersKod;
    QString dersAd;
    QString soruSayisi; // as stored, trimmed
};

// The sub-subjects of a parent, by DersID.
QList<AltDers> AltDersleriOku(Db &db, int ustDersID);

// The stored form of a typed subject code: folded to plain letters, then Turkish upper case.
QString DersKoduDuzenle(const QString &kod);

// What the question-count box keeps of a typed text: the number of its leading part
// ("12a" -> "12", "abc" -> "0"); "" when that number is below 0.
QString SoruAdetMetni(const QString &metin);

// The highest question number that stays: exam type, DersID as "00" and the count as "000"
// read as one number (YGS, 201, 15 -> 1201015).
qint64 SoruIDSiniri(int sinavTuru, int dersID, int soruSayisi);

// What the window listing a group's sub-subjects was filled with: the group's name, the
// sub-subjects as its grid shows them, and the counts a save compares (core/AyarKaydi: each
// sub-subject's count and the group's, the group's on screen being the sum of the grid's, in the
// file its stored count).
struct Pencere
{
    int ustDersID = 0;
    QString ustDersAd;
    QList<AltDers> dersler;
    AyarKaydi::HucreAnlik anlik;
};

// The window's filling, read from the file at once.
Pencere PencereyiDoldur(Db &db, int ustDersID);

enum class Sonuc { Tamam, KodBos, AdBos, SoruSayisiYok, Hata, Reddedildi, Vazgecildi };

// Checks and writes code, name and count of the sub-subject `dersID` in one transaction, the
// count only where the officer changed it on the window's screen (`pencere`; without one, the
// file as read at the call). A changed count moves the group's in that transaction to the sum of
// its sub-subjects as the file holds them. Another desk's counts since the window was filled
// stand; where they and the officer's change both move a count (the group's), nothing is written
// and `reddi` names it with both values (AyarKaydi::CakismaMesaji; Reddedildi). A lower count
// first puts the questions it deletes from the sub-subject's and its group's key to `onay`
// (AnahtarKesimi); a No writes nothing (Vazgecildi). A group's count its key cannot take
// refuses the whole save too, before any question (Reddedildi, named in `reddi`:
// SinavTanimlari::YerleriDenetle).
// Like every save of what a scoring run reads (SonucDurumu::Kaydet), `sonuclarEskidi` tells
// whether it made the exam's results old.
[[nodiscard]] Sonuc AltDersKaydet(Db &db, int sinavTuru, int dersID, const QString &kod, const QString &ad,
                                  const QString &soruAdet, bool *sonuclarEskidi = nullptr,
                                  QString *reddi = nullptr, const AnahtarKesimi::Onay &onay = {},
                                  const Pencere *pencere = nullptr);

// The refusal's text; Reddedildi's is the one AltDersKaydet gives, Vazgecildi has none.
QString Mesaj(Sonuc sonuc);

// The window's close after it saved a sub-subject: the parent's count becomes the sum of its
// sub-subjects' counts as the file holds them, read in the save's transaction. The parent's key
// rows beyond it go in every booklet and its key is asked first (SinavTanimlari::YerleriDenetle:
// Reddedildi, nothing written or asked, `reddi` names it); where that sum is lower, the questions
// it deletes are then put to `onay` (a No: Vazgecildi, nothing written). `yazildi` tells
// whether the count changed.
[[nodiscard]] Sonuc UstDersSoruSayisiYaz(Db &db, int sinavTuru, int ustDersID, bool *sonuclarEskidi = nullptr,
                                         QString *reddi = nullptr, const AnahtarKesimi::Onay &onay = {},
                                         bool *yazildi = nullptr);

} // namespace GrupDersleri
