#include "import/DataAktarimi.h"

#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/SqlAdimi.h"

#include <QFileInfo>
#include <QHash>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace DataAktarimi {

bool AcikUcluAdim::AUKaydet(Db &, QString *)
{
    return true;
}

bool AcikUcluAdim::DatDosyasiAktarAU(Db &, bool, QString *)
{
    return true;
}

bool KursVerisi::hazirla(QString *)
{
    return true;
}

bool KursVerisi::bul(DatSatiri::Degerler &, QString *)
{
    return true;
}

void KursVerisi::kapat() {}

namespace {

const QString kRutin = u"frmDataCevrim.DatDosyalariAktar"_s;

class SuruyorBayragi
{
public:
    SuruyorBayragi() { PuanHesabiModule::setAktarimSuruyor(true); }
    ~SuruyorBayragi() { PuanHesabiModule::setAktarimSuruyor(false); }
    SuruyorBayragi(const SuruyorBayragi &) = delete;
    SuruyorBayragi &operator=(const SuruyorBayragi &) = delete;
};

// A hook or a file step that fails with a reason of its own (no engine text in it).
struct AdimHatasi : std::runtime_error
{
    explicit AdimHatasi(const QString &m)
        : std::runtime_error(m.toStdString())
    {}
};

struct OkunanDosya
{
    Dosya dosya;
    QList<DatSatiri::Degerler> satirlar;
    qint64 enBuyukNumara = 0;
};

QString hataListesi(const QList<SatirHatasi> &hatalar)
{
    QString m = u"Aşağıdaki satırlardaki bilgiler veritabanına yazılamaz. Hiçbir bilgi aktarılmadı; lütfen "
                u"dosyaları ya da alan ayarlarını düzelterek aktarımı yeniden başlatınız."_s;
    for (int i = 0; i < hatalar.size() && i < kGosterilenHata; ++i) {
        const SatirHatasi &h = hatalar.at(i);
        m += u"\n"_s + QFileInfo(h.dosya).fileName() + u", "_s + QString::number(h.satir) + u". satır, "_s
             + h.alan + u": "_s + h.neden;
    }
    if (hatalar.size() > kGosterilenHata)
        m += u"\n... ("_s + QString::number(hatalar.size()) + u" hatalı alan)"_s;
    return m;
}

class Aktarim
{
public:
    Aktarim(Db &db, const Istek &istek, Gosterge *g)
        : m_db(db)
        , m_istek(istek)
        , m_gosterge(g)
    {}

    // Writes everything; throws on a database error, answers false after a stop.
    bool yaz(const QList<OkunanDosya> &dosyalar, int &ogrenci)
    {
        if (!OptikDuzen::ParametreleriKaydet(m_db, m_istek.duzen))
            throw std::runtime_error(m_db.lastError().toStdString());
        QString hata;
        if (m_istek.acikUclu && !m_istek.acikUclu->AUKaydet(m_db, &hata))
            throw AdimHatasi(hata);
        if (m_istek.tumunuSil)
            for (const QString &t : {u"Cevaplar"_s, u"Puanlar"_s, u"Ogrenciler"_s, u"CevaplarAU"_s})
                if (!m_db.exec(u"DELETE FROM "_s + t))
                    throw std::runtime_error(m_db.lastError().toStdString());
        tcHaritasiniYukle();

        int bitenDosya = 0;
        for (const OkunanDosya &od : dosyalar) {
            if (m_gosterge)
                m_gosterge->dosya(++bitenDosya, m_istek.gridSatirSayisi);
            qint64 yedekNumara = od.enBuyukNumara + 10000;
            for (const DatSatiri::Degerler &satir : od.satirlar) {
                if (m_gosterge && m_gosterge->stopRequested())
                    return false;
                DatSatiri::Degerler d = satir;
                ogrenciYaz(d, yedekNumara, od.dosya.sinavGrubu);
                ++ogrenci;
                if (m_gosterge)
                    m_gosterge->setDone(ogrenci);
            }
        }
        if (m_gosterge && m_gosterge->stopRequested())
            return false;
        if (m_istek.acikUclu && !m_istek.acikUclu->DatDosyasiAktarAU(m_db, m_istek.tumunuSil, &hata))
            throw AdimHatasi(hata);
        return true;
    }

private:
    void tcHaritasiniYukle()
    {
        m_tc.clear();
        m_tc.reserve(100000);
        SqlAdimi q(m_db.prepare(u"SELECT OgrenciID, TCKimlikNo FROM Ogrenciler ORDER BY OgrenciID"_s), m_db);
        while (q.satir()) {
            const QString tc = q.metin(1);
            if (!m_tc.contains(tc))
                m_tc.insert(tc, q.tamsayi(0));
        }
    }

    void ogrenciYaz(DatSatiri::Degerler &d, qint64 &yedekNumara, int sinavGrubu)
    {
        qint64 id = m_tc.value(d.TCKimlikNo, 0);
        if (m_istek.sinavTuru == 1 && id > 0) {
            do {
                d.Numara = yedekNumara;
                d.TCKimlikNo = QString::number(yedekNumara);
                ++yedekNumara;
            } while (m_tc.contains(d.TCKimlikNo));
            id = 0;
        }
        bool yeni = id == 0;
        if (!yeni) {
            SqlAdimi u(
                m_db.prepare(u"UPDATE Ogrenciler SET KurumID = ?, Numara = ?, Ad = ?, Soyad = ?, Sinif = ?, "
                             u"Sube = ?, TCKimlikNo = ?, Cinsiyet = ?, CepTelefon = ?, OkulAd = ?, "
                             u"VeliCepTelefon = ? WHERE OgrenciID = ?"_s),
                m_db);
            ogrenciBagla(u, d);
            u.bagla(12, id);
            u.calistir();
            yeni = sqlite3_changes(m_db.handle()) == 0;
        }
        if (yeni) {
            SqlAdimi e(
                m_db.prepare(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, "
                             u"Cinsiyet, CepTelefon, OkulAd, VeliCepTelefon) "
                             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s),
                m_db);
            ogrenciBagla(e, d);
            e.calistir();
            id = sqlite3_last_insert_rowid(m_db.handle());
            if (!m_tc.contains(d.TCKimlikNo))
                m_tc.insert(d.TCKimlikNo, id);
        }
        Q_UNUSED(sinavGrubu);
        for (const DatSatiri::DersCevabi &c : d.cevaplar) {
            bool yaz = true;
            if (!yeni) {
                SqlAdimi u(m_db.prepare(u"UPDATE Cevaplar SET Cevaplar = ?, Dogru = 0, Yanlis = 0, Bos = 0, "
                                        u"Net = 0, NetYuzde = 0, Kitapcik = ?, KitapcikYok = ? WHERE rowid = "
                                        u"(SELECT rowid FROM Cevaplar WHERE OgrenciID = ? AND DersID = ? "
                                        u"ORDER BY rowid LIMIT 1)"_s),
                           m_db);
                u.bagla(1, c.cevaplar);
                u.bagla(2, qint64(d.kitapcik));
                u.bagla(3, qint64(d.kitapcikYok ? -1 : 0));
                u.bagla(4, id);
                u.bagla(5, qint64(c.dersId));
                u.calistir();
                yaz = sqlite3_changes(m_db.handle()) == 0;
            }
            if (yaz) {
                SqlAdimi e(
                    m_db.prepare(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, "
                                 u"Net, NetYuzde, Kitapcik, KitapcikYok) VALUES (?, ?, ?, 0, 0, 0, 0, 0, "
                                 u"?, ?)"_s),
                    m_db);
                e.bagla(1, id);
                e.bagla(2, qint64(c.dersId));
                e.bagla(3, c.cevaplar);
                e.bagla(4, qint64(d.kitapcik));
                e.bagla(5, qint64(d.kitapcikYok ? -1 : 0));
                e.calistir();
            }
        }
    }

    void ogrenciBagla(SqlAdimi &s, const DatSatiri::Degerler &d)
    {
        s.bagla(1, qint64(m_istek.kurumId));
        s.bagla(2, d.Numara);
        s.bagla(3, d.Ad);
        s.bagla(4, d.Soyad);
        s.bagla(5, d.Sinif);
        s.bagla(6, d.Sube);
        s.bagla(7, d.TCKimlikNo);
        s.bagla(8, d.Cinsiyet);
        s.bagla(9, d.CepTelefon);
        s.bagla(10, d.OkulAd);
        s.bagla(11, d.VeliCepTelefon);
    }

    Db &m_db;
    const Istek &m_istek;
    Gosterge *m_gosterge;
    QHash<QString, qint64> m_tc;
};

} // namespace

bool AktarimSuruyor()
{
    return PuanHesabiModule::AktarimSuruyor();
}

Sonuc Calistir(Db &db, const Istek &istek, Gosterge *gosterge)
{
    Sonuc sonuc;
    if (PuanHesabiModule::AktarimSuruyor() || PuanHesabiModule::HesaplamaSuruyor()) {
        sonuc.durum = Durum::Reddedildi;
        sonuc.mesaj = u"Başka bir aktarım ya da puan hesaplaması sürüyor. Lütfen o işlemin bitmesini "
                      u"bekleyiniz."_s;
        return sonuc;
    }
    SuruyorBayragi bayrak;

    // Every line is read and checked before anything is written.
    const OptikDuzen::Duzen duzen(istek.duzen);
    QList<OkunanDosya> dosyalar;
    for (const Dosya &dosya : istek.dosyalar) {
        QStringList satirlar;
        if (!Cp1254::readLines(dosya.yol, satirlar)) {
            sonuc.durum = Durum::DosyaOkunamadi;
            sonuc.mesaj = dosya.yol + u" dosyası okunamadı. Hiçbir bilgi aktarılmadı."_s;
            return sonuc;
        }
        OkunanDosya od;
        od.dosya = dosya;
        od.satirlar.reserve(satirlar.size());
        const DatSatiri::Baglam baglam{istek.sinavTuru, istek.kitapcikSayisi, dosya.sinavGrubu,
                                       dosya.sinif.trimmed()};
        // The course data replaces the sheet's values before the check, file by file.
        QString kursHatasi;
        const auto kursDurdu = [&] {
            if (istek.kurs)
                istek.kurs->kapat();
            sonuc.durum = kursHatasi.isEmpty() ? Durum::Durduruldu : Durum::Hata;
            sonuc.mesaj = (kursHatasi.isEmpty() ? u"Aktarım durduruldu."_s : kursHatasi)
                          + u" Hiçbir bilgi aktarılmadı."_s;
            sonuc.hatalar.clear();
            return sonuc;
        };
        if (istek.kurs && !istek.kurs->hazirla(&kursHatasi))
            return kursDurdu();
        for (int i = 0; i < satirlar.size(); ++i) {
            DatSatiri::Degerler d = DatSatiri::SatiriCoz(satirlar.at(i), duzen, baglam);
            if (istek.kurs) {
                if (!istek.kurs->bul(d, &kursHatasi))
                    return kursDurdu();
                if (d.TCKimlikNo.trimmed().isEmpty())
                    d.TCKimlikNo = QString::number(d.Numara);
                d.TCKimlikNo = d.TCKimlikNo.trimmed();
            }
            for (const DatSatiri::Hata &h : DatSatiri::DegerleriDenetle(d, i + 1))
                sonuc.hatalar.append({dosya.yol, h.satir, h.alan, h.neden});
            if (d.Numara > od.enBuyukNumara)
                od.enBuyukNumara = d.Numara;
            od.satirlar.append(std::move(d));
        }
        if (istek.kurs)
            istek.kurs->kapat();
        sonuc.toplamSatir += int(satirlar.size());
        dosyalar.append(std::move(od));
    }
    if (!sonuc.hatalar.isEmpty()) {
        sonuc.durum = Durum::HataliSatirlar;
        sonuc.mesaj = hataListesi(sonuc.hatalar);
        return sonuc;
    }

    if (gosterge) {
        gosterge->begin(u"Optik Dosya Aktarımı"_s, {}, sonuc.toplamSatir);
        gosterge->dosya(0, istek.gridSatirSayisi);
        gosterge->setDone(0);
    }
    const auto bitir = [&](Durum durum, const QString &mesaj) {
        sonuc.durum = durum;
        sonuc.mesaj = mesaj;
        if (durum != Durum::Tamam)
            sonuc.ogrenci = 0;
        if (gosterge)
            gosterge->end();
        return sonuc;
    };

    Transaction t(db);
    if (!t.isActive())
        return bitir(Durum::Hata, Genel_Ayarlar::VeritabaniHatasi(db.lastError(), kRutin)
                                      + u" Hiçbir bilgi aktarılmadı."_s);
    try {
        Aktarim aktarim(db, istek, gosterge);
        if (!aktarim.yaz(dosyalar, sonuc.ogrenci)) {
            t.rollback();
            return bitir(
                Durum::Durduruldu,
                u"Aktarım durduruldu. Öğrenci bilgileri, cevaplar ve alan ayarları aktarımdan önceki "
                u"halleriyle duruyor."_s);
        }
    } catch (const AdimHatasi &e) {
        t.rollback();
        return bitir(Durum::Hata, QString::fromStdString(e.what()) + u" Hiçbir bilgi aktarılmadı."_s);
    } catch (const std::exception &e) {
        t.rollback();
        return bitir(Durum::Hata, Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), kRutin)
                                      + u" Hiçbir bilgi aktarılmadı."_s);
    }
    if (!t.commit())
        return bitir(Durum::Hata, Genel_Ayarlar::VeritabaniHatasi(db.lastError(), kRutin)
                                      + u" Hiçbir bilgi aktarılmadı."_s);
    return bitir(Durum::Tamam, {});
}

} // namespace DataAktarimi
