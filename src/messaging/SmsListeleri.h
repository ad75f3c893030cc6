#pragma once

// What the two SMS composing windows read and write: the class list, the students of the
// ticked classes with their phone numbers (and, for the result messages, their scores and
// ranks), the saving of an edited phone number, the composing of a student's result message
// and the queueing of a send.
//
// Classes are grouped on Sinif and Sube trimmed, a missing value counting as empty text, and
// students are matched to a class the same way, so a class whose branch was never filled
// lists its students. The loaders report a failure in the general error box with their own
// tag and answer false; rows filled before it stay.

#include <QString>
#include <array>

class Db;
class RunProgress;
class SpreadModel;

namespace SmsListeleri {

// Class grid: the tick, class and branch joined, class, branch.
enum SinifSutunu { kSinifTik = 1, kSinifEtiket = 2, kSinifSinif = 3, kSinifSube = 4, kSinifSutunSayisi = 4 };
bool SinifGetir(Db &db, SpreadModel &siniflar, const QString &rutin = QStringLiteral("sinif getir"));

// The columns both student grids share: the tick, Numara, class, name and OgrenciID.
enum OgrenciSutunu {
    kOgrenciTik = 1,
    kOgrenciNumara = 2,
    kOgrenciSinif = 3,
    kOgrenciAdSoyad = 4,
    kOgrenciID = 7
};

// The common-message window's student grid: the shared columns with the student's and the
// parent's phone between name and OgrenciID; by Numara within a class.
enum OrtakSutunu { kOrtakOgrenciGsm = 5, kOrtakVeliGsm = 6, kOrtakSutunSayisi = 7 };
bool OrtakOgrencileriGetir(Db &db, const SpreadModel &siniflar, SpreadModel &ogrenciler);

// The tick of the student at `row`, locked while he has neither phone number (`gsm1`, `gsm2`: the
// grid's two phone columns), as the lists lay him and as a number typed in changes.
void IsaretKilidi(SpreadModel &ogrenciler, int row, int gsm1, int gsm2);

// The result window's student grid, of the students whose results are current
// (core/SonucDurumu): the shared columns with the parent's and the student's
// phone between name and OgrenciID, then the score item of score type t (1 to 18) at
// kSonucIlkPuan + t - 1 ("YGS1:312.456") and its institution rank at kSonucIlkSira + t - 1
// ("sr:4"); by first name within a class.
bool SonucOgrencileriGetir(Db &db, const SpreadModel &siniflar, SpreadModel &ogrenciler,
                           RunProgress *progress = nullptr);
inline constexpr int kPuanTuruSayisi = 18;
enum SonucSutunu {
    kSonucVeliGsm = 5,
    kSonucOgrenciGsm = 6,
    kSonucIlkPuan = 8,
    kSonucIlkSira = kSonucIlkPuan + kPuanTuruSayisi,
    kSonucSutunSayisi = kSonucIlkSira + kPuanTuruSayisi - 1
};

// Saves a phone number (trimmed) of the student OgrenciID: the parent's or the student's.
bool NumaraKaydet(Db &db, long ogrenciID, bool veli, const QString &numara);

// Whether a row of the grid is ticked ("1") in the given column.
bool IsaretliVar(const SpreadModel &grid, int tikSutunu);

// Ticks (or unticks) every row that has a phone number in one of the two columns.
void TumunuIsaretle(SpreadModel &ogrenciler, bool isaretli, int sutun1, int sutun2);

// ---- Result messages ---------------------------------------------------------------------

enum class BildirimTipi { Yok, Puan, Net, DogruYanlis };

struct SonucSecenekleri
{
    BildirimTipi tip = BildirimTipi::Puan;
    bool sinavBilgisi = true;
    bool kurumSira = false;
    std::array<bool, kPuanTuruSayisi> puanTurleri{};
};

// The captions of the score-type boxes, in order.
const std::array<QString, kPuanTuruSayisi> &PuanTuruAdlari();

// The student part of row `row`: the name with its genitive suffix and the exam number (or
// " Sınav Sonucu"), then the chosen items; empty when there is no item. The net and count
// items are read from `db` by the row's OgrenciID; without a database only the title is left.
// A row that is not a student's (an empty grid) composes nothing.
QString MesajOlustur(const SpreadModel &ogrenciler, int row, const SonucSecenekleri &secenekler, Db *db);

// The score-type choices kept in Korven.ini, section "Kisa Mesaj Puan Turleri", keys "1" to
// "18": a key that is empty leaves the box as it is, "1" ticks, anything else unticks; a box
// whose value changed is written back.
void PuanTurleriOku(std::array<bool, kPuanTuruSayisi> &puanTurleri);
void PuanTuruYaz(int index, bool isaretli);

// ---- Queueing ----------------------------------------------------------------------------

// The common message: title, one blank and message, folded once; every ticked row queued.
void OrtakMesajKuyrugu(const SpreadModel &ogrenciler, int mode, const QString &baslik, const QString &mesaj,
                       SpreadModel &kuyruk);

// The result messages: every ticked row composed anew, header + " " + part + " " + closing text,
// folded and queued. Answers the last composed part.
QString SonucKuyrugu(const SpreadModel &ogrenciler, int mode, const QString &baslik, const QString &son,
                     const SonucSecenekleri &secenekler, Db *db, SpreadModel &kuyruk);

} // namespace SmsListeleri
