#pragma once

#include "lists/SonucTablosu.h"

#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

class XlsxSayfasi;

// The result spreadsheet's sheet filled and written on a thread of its own: the rows of the two
// row makers (SatirYapimi) taken in order, their cells written into the sheet, then the file. The
// sheet's cells are made and freed on that thread, in the heap's part that thread allocates from
// (glibc gives each thread an arena of its own), so giving a whole school's cells back to the
// system, when the file is written or the sheet dropped, holds up no other thread: done on the
// window thread's part of the heap it kept a screen reader's call waiting a quarter of a second.
// The window thread meanwhile follows the count, answers the progress window and a screen reader,
// and asks it to stop; the file is written once the window has let it, so a stop seen at the
// rows' end still leaves no file. Where no thread can be had, the sheet is filled and written on
// the window's thread before the window goes on. Dropped, it stops and waits for its thread.
class SayfaYazimi
{
public:
    enum class Sonuc { Yazildi, Durduruldu, OkumaHatasi, YazmaHatasi };

    // `sayfa`: opened, its heading row written. `ondaliklar`: a number column's decimals by the
    // model's column (-1: not a number).
    SayfaYazimi(std::unique_ptr<XlsxSayfasi> sayfa, const QString &yol, const SonucTablosu::Model &model,
                const QList<SonucTablosu::Ogrenci> &ogrenciler, QList<int> ondaliklar);
    ~SayfaYazimi();
    SayfaYazimi(const SayfaYazimi &) = delete;
    SayfaYazimi &operator=(const SayfaYazimi &) = delete;

    // The students' rows in the sheet so far.
    qsizetype yazilan() const { return m_yazilan.load(std::memory_order_relaxed); }
    // Every row is in: the sheet waits for `dosyayaGec` to be written into its file.
    bool satirlarBitti() const { return m_satirlarBitti.load(std::memory_order_relaxed); }
    // The file may be written now (the window has shown the rows' end and begun the file's step).
    void dosyayaGec();
    // Stops before the file: the sheet goes unwritten. Asked while the file is written, it is
    // written to its end.
    void durdur();
    // Waits up to `ms` for the end; true once it has come.
    bool bekle(int ms);
    // Once over: how it ended, and the reason of a failure (the engine's message of a reading,
    // "<path>: <reason>" of the file's writing).
    Sonuc sonuc() { return m_sonuc.get().first; }
    QString hata() { return m_sonuc.get().second; }

private:
    std::pair<Sonuc, QString> calis();

    std::unique_ptr<XlsxSayfasi> m_sayfa;
    const QString m_yol;
    const SonucTablosu::Model &m_model;
    const QList<SonucTablosu::Ogrenci> &m_ogrenciler;
    const QList<int> m_ondaliklar;
    std::atomic<qsizetype> m_yazilan{0};
    std::atomic<bool> m_satirlarBitti{false};
    std::atomic<bool> m_durdur{false};
    std::mutex m_kilit;
    std::condition_variable m_izin; // the file's go-ahead or the stop
    bool m_dosyayaGec = false;
    const std::thread::id m_pencere; // the thread that asked for the sheet
    std::shared_future<std::pair<Sonuc, QString>> m_sonuc;
};
