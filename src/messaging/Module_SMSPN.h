#pragma once

// SMS preparation: phone numbers in the form the SMS service expects, texts folded to plain
// letters, and the queue of messages (one row per SMS to one number) that the send window
// sends.

#include <QString>
#include <QStringList>
#include <memory>

class SpreadModel;

// True once a request of the current send run was accepted (cleared when a run opens).
inline bool gSmsGonderildi = false;

namespace Module_SMSPN {

// Columns of the queue.
enum KuyrukSutunu {
    kOgrNo = 1,
    kAd = 2,
    kSoyad = 3,
    kSinif = 4,
    kVeliStatu = 5,
    kGsm = 6,
    kMesaj = 7,
    kDurum = 8, // "1" once the row was sent
    kAktifSatir = 9,
    kSutunSayisi = 9
};

// Recipient modes of the composing windows.
enum AliciSekli { Veli = 1, Ogrenci = 2, Herhangi = 3, Hepsi = 4 };

// A new, empty queue: nine columns with their headers.
std::unique_ptr<SpreadModel> YeniKuyruk();

// The number as "00" + country code + operator prefix + subscriber number (the last
// gSmsOnekHane + gSmsNumaraHane digits of the number); "" when it cannot be used: empty, starting
// with "*", or too few digits.
QString GsmNumaraDuzenle(const QString &numara);

// Folds Turkish letters to plain ones, CR LF, "'" and "~" to blanks and "\" to "/"; the
// variable is folded in place and returned.
QString SmsMetinDuzenle(QString &metin);

// The parts a text is sent in, each trimmed and, when there are several, marked " k/n".
QStringList SmsParcala(const QString &metin);

// Appends one queue row per usable number of the student's row and per part of the text.
// The numbers are read from the given columns of `row` in the caller's grid.
void SmsKuyrugaEkle(SpreadModel &kuyruk, const SpreadModel &grid, int mode, int row, int veliSutun,
                    int ogrenciSutun, int ucuncuSutun, long ogrNo, const QString &ad, const QString &soyad,
                    const QString &sinif, const QString &metin);

// A run id: date and time as yyyyMMddHHmmss followed by a millisecond counter.
QString YeniKayitID();

} // namespace Module_SMSPN
