#pragma once

#include "lists/SonucTablosu.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

class Db;

// Rows of the export read and made on a thread of their own, with its own read connection to
// the exam's file: the students' results a block at a time (SonuclariOku), each block's rows
// made (SatirYap, which touches nothing but what it is given). The sheet's writer (SayfaYazimi)
// takes them in order and writes them into the sheet. A few made blocks wait at most, so the
// whole sheet is never held twice. Where no thread can be had, each block is read and made where
// it is taken, when it is asked for. Dropped, it stops.
class SatirYapimi
{
public:
    struct Blok
    {
        qsizetype ilk = 0;
        QList<QList<SonucTablosu::Hucre>> satirlar;
        std::optional<QString> hata; // the reading failed: the engine's message
    };

    // Takes the blocks `ilkBlok`, `ilkBlok` + `adim` and so on.
    SatirYapimi(const QString &yol, const SonucTablosu::Model &model,
                const QList<SonucTablosu::Ogrenci> &ogrenciler, int ilkBlok, int adim);
    ~SatirYapimi();
    SatirYapimi(const SatirYapimi &) = delete;
    SatirYapimi &operator=(const SatirYapimi &) = delete;

    // The next block's rows in order, waiting up to `ms` for them; false when none came.
    bool al(Blok &blok, int ms);

private:
    static constexpr size_t kBekleyenBlok = 4;

    void calis();
    // Reads and makes the next block of this maker's share; false once there is none (past the
    // last, or after a failed reading). On one thread only: the maker's own, or the taker's where
    // the maker has none.
    bool yap(Blok &blok);

    const QString m_yol;
    const SonucTablosu::Model &m_model;
    const QList<SonucTablosu::Ogrenci> &m_ogrenciler;
    const int m_adim;
    // What `yap` keeps from one block to the next.
    qsizetype m_sonraki;
    std::unique_ptr<Db> m_db;
    bool m_acildi = false;
    QList<SonucTablosu::Sonuclar> m_sonuclar;
    std::mutex m_kilit;
    std::condition_variable m_degisti;
    std::deque<Blok> m_yapilan; // made, in order
    bool m_durdu = false;
    std::optional<std::future<void>> m_is; // none: no thread could be had
};
