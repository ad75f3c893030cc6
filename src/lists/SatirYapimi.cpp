#include "lists/SatirYapimi.h"

#include "core/Db.h"

#include <algorithm>
#include <span>

void SatirYapimi::calis()
{
    Db db;
    const bool acildi = db.open(m_yol, Db::OpenMode::ReadOnly);
    const std::span<const SonucTablosu::Ogrenci> hepsi(m_ogrenciler.constData(), size_t(m_ogrenciler.size()));
    QList<SonucTablosu::Sonuclar> sonuclar;
    for (qsizetype ilk = m_ilkBlok * SonucTablosu::OkumaBlogu; ilk < m_ogrenciler.size();
         ilk += m_adim * SonucTablosu::OkumaBlogu) {
        {
            std::unique_lock kilit(m_kilit);
            m_degisti.wait(kilit, [this] { return m_durdu || m_yapilan.size() < kBekleyenBlok; });
            if (m_durdu)
                return;
        }
        Blok blok{ilk, {}, {}};
        QString hata;
        const qsizetype adet = std::min(m_ogrenciler.size() - ilk, SonucTablosu::OkumaBlogu);
        if (!acildi
            || !SonucTablosu::SonuclariOku(db, hepsi.subspan(size_t(ilk), size_t(adet)), sonuclar, &hata)) {
            blok.hata = acildi ? hata : db.lastError();
        } else {
            blok.satirlar.resize(adet);
            for (qsizetype i = 0; i < adet; ++i)
                SonucTablosu::SatirYap(m_model, m_ogrenciler[ilk + i], sonuclar[i], blok.satirlar[i]);
        }
        const bool bitti = blok.hata.has_value();
        {
            const std::lock_guard kilit(m_kilit);
            m_yapilan.push_back(std::move(blok));
        }
        m_degisti.notify_all();
        if (bitti)
            return;
    }
}
