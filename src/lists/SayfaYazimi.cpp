#include "lists/SayfaYazimi.h"

#include "core/OwnThread.h"
#include "core/XlsxSayfasi.h"
#include "lists/SatirYapimi.h"

#include <chrono>
#include <utility>

namespace {
// How long the thread waits for a block before it looks at a stop again.
constexpr int kBlokBeklemeMs = 20;
} // namespace

SayfaYazimi::SayfaYazimi(std::unique_ptr<XlsxSayfasi> sayfa, const QString &yol,
                         const SonucTablosu::Model &model, const QList<SonucTablosu::Ogrenci> &ogrenciler,
                         QList<int> ondaliklar)
    : m_sayfa(std::move(sayfa))
    , m_yol(yol)
    , m_model(model)
    , m_ogrenciler(ogrenciler)
    , m_ondaliklar(std::move(ondaliklar))
    , m_pencere(std::this_thread::get_id())
{
    m_sonuc = OwnThread::run([this] { return calis(); }).share();
}

SayfaYazimi::~SayfaYazimi()
{
    durdur();
    m_sonuc.wait();
}

void SayfaYazimi::dosyayaGec()
{
    {
        const std::lock_guard kilit(m_kilit);
        m_dosyayaGec = true;
    }
    m_izin.notify_all();
}

void SayfaYazimi::durdur()
{
    {
        const std::lock_guard kilit(m_kilit);
        m_durdur.store(true, std::memory_order_relaxed);
    }
    m_izin.notify_all();
}

bool SayfaYazimi::bekle(int ms)
{
    return m_sonuc.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

std::pair<SayfaYazimi::Sonuc, QString> SayfaYazimi::calis()
{
    // Whatever way it ends, the sheet is dropped here, on this thread.
    const std::unique_ptr<XlsxSayfasi> sayfa = std::move(m_sayfa);
    const qsizetype n = m_ogrenciler.size();
    {
        // The rows are read and made on two threads, every other block each (making a row takes
        // longer than writing it), and written here in order.
        SatirYapimi yapimlar[] = {{m_yol, m_model, m_ogrenciler, 0, 2}, {m_yol, m_model, m_ogrenciler, 1, 2}};
        SatirYapimi::Blok blok;
        qsizetype yazilan = 0;
        while (yazilan < n) {
            if (m_durdur.load(std::memory_order_relaxed))
                return {Sonuc::Durduruldu, {}};
            SatirYapimi &yapim = yapimlar[(yazilan / SonucTablosu::OkumaBlogu) % 2];
            if (!yapim.al(blok, kBlokBeklemeMs))
                continue;
            if (blok.hata)
                return {Sonuc::OkumaHatasi, *blok.hata};
            for (qsizetype i = 0; i < blok.satirlar.size(); ++i) {
                const QList<SonucTablosu::Hucre> &hucreler = blok.satirlar[i];
                const int satir = int(blok.ilk + i) + 1;
                for (int c = 1; c < hucreler.size(); ++c) {
                    const SonucTablosu::Hucre &h = hucreler[c];
                    if (h.tur == SonucTablosu::Hucre::Sayi)
                        sayfa->sayi(satir, c - 1, h.sayi, m_ondaliklar[c]);
                    else if (h.tur == SonucTablosu::Hucre::Metin)
                        sayfa->metin(satir, c - 1, h.metin);
                }
            }
            yazilan += blok.satirlar.size();
            m_yazilan.store(yazilan, std::memory_order_relaxed);
            blok = {};
        }
    }
    m_satirlarBitti.store(true, std::memory_order_relaxed);
    // Where no thread could be had all this is done on the window's thread, before the window has
    // a turn: its go-ahead cannot come, and the file is written now; a stop the window finds at
    // the rows' end takes away the file written.
    if (std::this_thread::get_id() != m_pencere) {
        std::unique_lock kilit(m_kilit);
        m_izin.wait(kilit, [this] { return m_dosyayaGec || m_durdur.load(std::memory_order_relaxed); });
        if (!m_dosyayaGec)
            return {Sonuc::Durduruldu, {}};
    }
    QString hata;
    if (!sayfa->kapat(&hata))
        return {Sonuc::YazmaHatasi, hata};
    return {Sonuc::Yazildi, {}};
}
