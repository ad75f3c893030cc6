#include "import/DataAktarimi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/RunPacing.h"
#include "import/DatDosyasi.h"
#include "import/DatListeleri.h"
#include "import/DataAktarimiDenetimleri.h"
#include "import/DataAktarimiOkumalar.h"
#include "import/KimlikHaritasi.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/SqlAdimi.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace DataAktarimi {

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

QStringList yollar(const Istek &istek)
{
    QStringList y;
    for (const Dosya &d : istek.dosyalar)
        y << d.yol;
    return y;
}

class Aktarim
{
public:
    Aktarim(Db &db, const Istek &istek)
        : m_db(db)
        , m_istek(istek)
    {}

    // What comes before the lines: the layout's positions, the open-ended layout and the
    // deletion of all student data. `kagitSayisi`: the most sheets the run's files can give (their
    // lines but the blank ones), each a student at most. Throws on a failure.
    void hazirla(int kagitSayisi)
    {
        if (!OptikDuzen::ParametreleriKaydet(m_db, m_istek.duzen))
            throw std::runtime_error(m_db.lastError().toStdString());
        QString hata;
        if (m_istek.acikUclu && !m_istek.acikUclu->AUKaydet(m_db, &hata))
            throw AdimHatasi(hata);
        // A whole table cleared is one step of SQLite's machine, where no progress handler comes,
        // and on a large school it spills and syncs the pages it frees: the calls are served
        // meanwhile.
        const auto tumunuSil = [this] {
            for (const QString &t : {u"Cevaplar"_s, u"Puanlar"_s, u"Ogrenciler"_s, u"CevaplarAU"_s})
                if (!m_db.exec(u"DELETE FROM "_s + t))
                    return false;
            return true;
        };
        if (m_istek.tumunuSil && !RunPacing::servingWhile(tumunuSil))
            throw std::runtime_error(m_db.lastError().toStdString());
        tcHaritasiniYukle(kagitSayisi);
    }

    // After the reader files.
    void acikUclu()
    {
        QString hata;
        if (!m_istek.acikUclu)
            return;
        if (!m_istek.acikUclu->DatDosyasiAktarAU(m_db, m_istek.tumunuSil, &hata))
            throw AdimHatasi(hata);
    }

private:
    void tcHaritasiniYukle(int kagitSayisi)
    {
        // Room for the sheets made at the start, so the run's lookups never wait for the table
        // to grow; the table grows past it for the students stored before the run.
        m_tc.temizle();
        m_tc.ayir(kagitSayisi);
        m_ayniTc.clear();
        m_kagitTc.clear();
        m_numaralar.reset();
        m_oncekiEnBuyukId = 0;
        SqlAdimi q(m_db.prepare(
                       u"SELECT OgrenciID, TCKimlikNo, KagitTCKimlikNo FROM Ogrenciler ORDER BY OgrenciID"_s),
                   m_db);
        while (q.satir()) {
            const QString tc = q.metin(1);
            const qint64 id = q.tamsayi(0);
            m_oncekiEnBuyukId = std::max(m_oncekiEnBuyukId, id);
            if (!m_tc.iceriyor(tc))
                m_tc.koy(tc, id);
            else
                m_ayniTc[tc].append(id);
            if (!q.bos(2))
                m_kagitTc[q.metin(2)].append(id);
        }
    }

public:
    // The statements are prepared once for the run and let go before the open-ended step.
    void adimlariBirak()
    {
        m_ogrenciGuncelle.reset();
        m_ogrenciEkle.reset();
        m_cevapGuncelle.reset();
        m_cevapEkle.reset();
        m_kagitYaz.reset();
    }

    // Lines that are a stored student's sheet again (the same file a second time): by their real
    // identity number, and, without one, by student number, name, class and branch.
    int kayitliKimlikli() const { return m_kayitliKimlikli; }
    int kayitliKimliksiz() const { return m_kayitliKimliksiz; }
    // The stored student the last line written as Guncellendi updated, as the question names him.
    const KayitliOgrenci &guncellenen() const { return m_sonGuncellenen; }
    // Students the lines wrote, each once: added by the run, and stored before it.
    int yeniOgrenci() const { return m_yeniOgrenci; }
    int guncellenenOgrenci() const { return m_guncellenenOgrenci; }

    enum class Yazim { Yazildi, Guncellendi, YedekNumarali, YedekNumaraGerek };

    // The line's identity number is looked up first when it is written: its slots are asked for
    // while the line is still checked, so the lookup does not wait for memory.
    void kimlikHazirla(const DatSatiri::Degerler &d) const { m_tc.hazirla(d.TCKimlikNo); }
    qint64 kimlikTablosuBayt() const { return m_tc.bellek(); }

    // Writes the line's student and answers. A line meets the student who carries its identity
    // number only when the sheet is his: with a real identity number (core/KimlikNo) the student
    // of that number, without one the student of the same stand-in, student number, name, class
    // and branch. A student stored under a substitute is met by what his sheet carried as well
    // (KagitNumara, KagitTCKimlikNo) and keeps his substitute. So the sheets of one candidate's exam
    // groups (LYS-1 to LYS-5) meet in one student, and another child who shares a stand-in, a
    // placeholder or a student number never takes a stored child's place. A student who already
    // holds a sheet of the line's exam group written by this run is not met either (two sheets of
    // one group in one run are two children), and a line that fits several students meets none of
    // them unless it is the sheet one of them holds already (eslesen). A line that meets nobody
    // while its identity number is another's becomes a new student (YedekNumarali): the identity
    // number gives way to the student number, and that, when another student carries it too, to the
    // next substitute number; the student keeps what the sheet carried. A line that meets a student
    // stored before the run who holds answers of the sheet's subjects is that sheet a second time:
    // it updates him (Guncellendi) and is counted for the question before the run is kept. `grup`
    // is the file's exam group. YedekNumaraGerek, with nothing written, when a substitute number is
    // needed and yedekNumara is not known yet (below 0).
    Yazim ogrenciYaz(DatSatiri::Degerler &d, int grup, qint64 &yedekNumara)
    {
        // A YGS exam has one sheet per student.
        const quint8 grupBiti = m_istek.sinavTuru == 1 ? 1 : quint8(1u << std::clamp(grup, 0, 7));
        const qint64 *bulunan = m_tc.bul(d.TCKimlikNo);
        qint64 id = 0;
        bool yedek = false;
        bool guncellendi = false;
        const QString sayfaTc = d.TCKimlikNo; // as the sheet carries them, before a substitute
        const qint64 sayfaNumara = d.Numara;
        if (bulunan || m_kagitTc.contains(d.TCKimlikNo)) {
            const bool gercek = GercekKimlikli({.tcKimlikNo = d.TCKimlikNo, .numara = d.Numara});
            const Eslesme e = eslesen(bulunan ? *bulunan : 0, gercek, d, grupBiti);
            id = e.id;
            if (id == 0) {
                yedek = bulunan != nullptr;
            } else {
                if (e.tekrar) {
                    ++(gercek ? m_kayitliKimlikli : m_kayitliKimliksiz);
                    guncellendi = true;
                }
                if (e.kayitli) {
                    // Met by what his sheet carried: he keeps the number and stand-in he was stored under.
                    d.Numara = e.kayitli->numara;
                    d.TCKimlikNo = e.kayitli->tcKimlikNo;
                }
            }
        }
        if (yedek) {
            // Only what clashed gives way: the identity number to the student number, and that, when
            // another student carries it too, to a substitute number.
            const bool kendiNumarasi = d.Numara > 0 && !numaraKullanimda(d.Numara);
            const QString numara = QString::number(d.Numara);
            if (kendiNumarasi && !m_tc.iceriyor(numara) && !m_kagitTc.contains(numara)) {
                d.TCKimlikNo = numara;
            } else {
                if (yedekNumara < 0)
                    return Yazim::YedekNumaraGerek;
                QString yeni;
                qint64 n = 0;
                do {
                    n = yedekNumara++;
                    yeni = QString::number(n);
                } while (m_tc.iceriyor(yeni) || m_kagitTc.contains(yeni)
                         || (!kendiNumarasi && numaraKullanimda(n)));
                if (!kendiNumarasi)
                    d.Numara = n;
                d.TCKimlikNo = yeni;
            }
            bulunan = nullptr; // the new stand-in is nobody's
        }
        bool yeni = id == 0;
        if (!yeni) {
            SqlAdimi &u =
                adim(m_ogrenciGuncelle, u"UPDATE Ogrenciler SET KurumID = ?, Numara = ?, Ad = ?, Soyad = ?, "
                                        u"Sinif = ?, Sube = ?, TCKimlikNo = ?, Cinsiyet = ?, CepTelefon = ?, "
                                        u"OkulAd = ?, VeliCepTelefon = ? WHERE OgrenciID = ?"_s);
            ogrenciBagla(u, d);
            u.bagla(12, id);
            u.calistir();
            yeni = sqlite3_changes(m_db.handle()) == 0;
        }
        if (yeni) {
            SqlAdimi &e =
                adim(m_ogrenciEkle,
                     u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, "
                     u"Cinsiyet, CepTelefon, OkulAd, VeliCepTelefon) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            ogrenciBagla(e, d);
            e.calistir();
            id = sqlite3_last_insert_rowid(m_db.handle());
            if (!bulunan)
                m_tc.koy(d.TCKimlikNo, id);
            ++m_yeniOgrenci;
        }
        if (m_numaralar)
            m_numaralar->insert(d.Numara);
        if (yedek) {
            // What the sheet carried stays with him: later sheets meet him by it.
            SqlAdimi &k =
                adim(m_kagitYaz,
                     u"UPDATE Ogrenciler SET KagitNumara = ?, KagitTCKimlikNo = ? WHERE OgrenciID = ?"_s);
            k.bagla(1, sayfaNumara);
            k.bagla(2, sayfaTc);
            k.bagla(3, id);
            k.calistir();
            m_kagitTc[sayfaTc].append(id);
        }
        grupYazildi(id, grupBiti);
        for (const DatSatiri::DersCevabi &c : d.cevaplar) {
            bool yaz = true;
            if (!yeni) {
                SqlAdimi &u =
                    adim(m_cevapGuncelle,
                         u"UPDATE Cevaplar SET Cevaplar = ?, Kitapcik = ?, KitapcikYok = ? WHERE rowid = "
                         u"(SELECT rowid FROM Cevaplar WHERE OgrenciID = ? AND DersID = ? "
                         u"ORDER BY rowid LIMIT 1)"_s);
                u.bagla(1, c.cevaplar);
                u.bagla(2, qint64(d.kitapcik));
                u.bagla(3, DatSatiri::KitapcikYokDegeri(d.kitapcikYok));
                u.bagla(4, id);
                u.bagla(5, qint64(c.dersId));
                u.calistir();
                yaz = sqlite3_changes(m_db.handle()) == 0;
            }
            if (yaz) {
                SqlAdimi &e = adim(m_cevapEkle,
                                   u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, "
                                   u"Net, NetYuzde, Kitapcik, KitapcikYok) VALUES (?, ?, ?, NULL, NULL, "
                                   u"NULL, NULL, NULL, ?, ?)"_s);
                e.bagla(1, id);
                e.bagla(2, qint64(c.dersId));
                e.bagla(3, c.cevaplar);
                e.bagla(4, qint64(d.kitapcik));
                e.bagla(5, DatSatiri::KitapcikYokDegeri(d.kitapcikYok));
                e.calistir();
            }
        }
        return yedek ? Yazim::YedekNumarali : guncellendi ? Yazim::Guncellendi : Yazim::Yazildi;
    }

private:
    // A stored student's fields as a line is compared with him and the question names him.
    struct Kayit
    {
        qint64 numara = 0;
        QString ad, soyad, sinif, sube, tcKimlikNo;
        QVariant kagitNumara, kagitTCKimlikNo; // what his sheet carried, when stored under a substitute

        KagitKimligi kimlik() const { return {tcKimlikNo, numara, ad, soyad, sinif, sube}; }
        // The line's fields are his (AyniKagit): by his own stand-in and number, or, `kagittan`, by
        // those his sheet carried.
        bool ayniKagit(const DatSatiri::Degerler &d, bool kagittan) const
        {
            const KagitKimligi satir{d.TCKimlikNo, d.Numara, d.Ad, d.Soyad, d.Sinif, d.Sube};
            if (!kagittan)
                return AyniKagit(satir, kimlik());
            const std::optional<KagitKimligi> k = Kagittaki(kimlik(), kagitNumara, kagitTCKimlikNo);
            return k && AyniKagit(satir, *k);
        }
        // As the question names him ("10A").
        KayitliOgrenci gosterim() const
        {
            return {numara, QString(ad.trimmed() + u' ' + soyad.trimmed()).trimmed(),
                    sinif.trimmed() + sube.trimmed()};
        }
    };

    struct Eslesme
    {
        qint64 id = 0;       // 0: nobody
        bool tekrar = false; // his sheet again: stored before the run with answers of its subjects
        // Set when he was met by what his sheet carried: his own number and stand-in stand.
        std::optional<Kayit> kayitli;
    };

    // The student whose sheet the line is, among those carrying its identity number (`ilk` is the
    // first of them, 0 when none does; the others stored before the run are in m_ayniTc) and those
    // whose sheet carried it (m_kagitTc): with a real identity number those, without one those of
    // the same student number, names, class and branch. Nobody who already holds a sheet of the
    // line's exam group (`grupBiti`) from this run. When several fit, the sheet is one of them only
    // if its number and names are his alone, or if it is the sheet one of them holds already (the
    // same file read again meets its students in order); otherwise it could be any of them, and
    // meets nobody.
    Eslesme eslesen(qint64 ilk, bool gercek, const DatSatiri::Degerler &d, quint8 grupBiti)
    {
        struct Aday
        {
            qint64 id = 0;
            bool kagittan = false;
        };
        QList<Aday> adaylar;
        if (ilk > 0)
            adaylar.append({ilk, false});
        if (!gercek)
            for (const qint64 id : m_ayniTc.value(d.TCKimlikNo))
                adaylar.append({id, false});
        for (const qint64 id : m_kagitTc.value(d.TCKimlikNo))
            adaylar.append({id, true});
        struct Uyan
        {
            Eslesme eslesme;
            bool tamUyar = false; // number, names, class and branch too
        };
        QList<Uyan> uyanlar;
        for (const Aday &a : std::as_const(adaylar)) {
            if (yazilanGruplar(a.id) & grupBiti)
                continue;
            std::optional<Kayit> o;
            if (!gercek || a.kagittan || adaylar.size() > 1) {
                o = kayitliOku(a.id);
                if (!o || (!gercek && !o->ayniKagit(d, a.kagittan)))
                    continue;
            }
            Uyan u;
            u.eslesme.id = a.id;
            u.eslesme.tekrar = a.id <= m_oncekiEnBuyukId && kagidiVar(a.id, d);
            if (a.kagittan)
                u.eslesme.kayitli = o;
            u.tamUyar = !gercek || (o && o->ayniKagit(d, a.kagittan));
            uyanlar.append(u);
        }
        const auto sec = [&](const Uyan &u) {
            if (u.eslesme.tekrar) {
                if (const std::optional<Kayit> o =
                        u.eslesme.kayitli ? u.eslesme.kayitli : kayitliOku(u.eslesme.id))
                    m_sonGuncellenen = o->gosterim();
            }
            return u.eslesme;
        };
        if (uyanlar.size() > 1) {
            QList<Uyan> tam;
            for (const Uyan &u : std::as_const(uyanlar))
                if (u.tamUyar)
                    tam.append(u);
            if (!tam.isEmpty())
                uyanlar = tam;
        }
        if (uyanlar.size() == 1)
            return sec(uyanlar.front());
        for (const Uyan &u : std::as_const(uyanlar))
            if (u.eslesme.tekrar)
                return sec(u);
        return {};
    }

    // True when a student of the exam carries `numara`. The numbers are read once, when a line
    // first needs to know, and follow the run's writes from then on.
    bool numaraKullanimda(qint64 numara)
    {
        if (!m_numaralar) {
            m_numaralar.emplace();
            SqlAdimi q(m_db.prepare(u"SELECT Numara FROM Ogrenciler WHERE Numara IS NOT NULL"_s), m_db);
            while (q.satir())
                m_numaralar->insert(q.tamsayi(0));
        }
        return m_numaralar->contains(numara);
    }

    // The exam groups (a bit each) of the sheets the run wrote into the student: for the students
    // it added a byte each by their place above m_oncekiEnBuyukId (a million lines stay small),
    // for those stored before it a hash, which also counts them.
    quint8 yazilanGruplar(qint64 id) const
    {
        if (id > m_oncekiEnBuyukId) {
            const size_t i = size_t(id - m_oncekiEnBuyukId - 1);
            return i < m_yeniGruplar.size() ? m_yeniGruplar[i] : 0;
        }
        return m_kayitliGruplar.value(id);
    }
    void grupYazildi(qint64 id, quint8 grupBiti)
    {
        if (id > m_oncekiEnBuyukId) {
            const size_t i = size_t(id - m_oncekiEnBuyukId - 1);
            if (i >= m_yeniGruplar.size())
                m_yeniGruplar.resize(i + 1, 0);
            m_yeniGruplar[i] |= grupBiti;
            return;
        }
        quint8 &g = m_kayitliGruplar[id];
        if (g == 0)
            ++m_guncellenenOgrenci;
        g |= grupBiti;
    }

    // True when the student holds an answer row of a subject the line's sheet carries.
    bool kagidiVar(qint64 id, const DatSatiri::Degerler &d)
    {
        SqlAdimi q(m_db.prepare(u"SELECT DersID FROM Cevaplar WHERE OgrenciID = ?"_s), m_db);
        q.bagla(1, id);
        while (q.satir()) {
            const qint64 ders = q.tamsayi(0);
            for (const DatSatiri::DersCevabi &c : d.cevaplar)
                if (c.dersId == ders)
                    return true;
        }
        return false;
    }

    std::optional<Kayit> kayitliOku(qint64 id)
    {
        SqlAdimi q(
            m_db.prepare(u"SELECT Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, KagitNumara, KagitTCKimlikNo "
                         u"FROM Ogrenciler WHERE OgrenciID = ?"_s),
            m_db);
        q.bagla(1, id);
        if (!q.satir())
            return std::nullopt;
        Kayit k{q.tamsayi(0), q.metin(1), q.metin(2), q.metin(3), q.metin(4), q.metin(5), {}, {}};
        if (!q.bos(7)) {
            k.kagitNumara = q.tamsayi(6);
            k.kagitTCKimlikNo = q.metin(7);
        }
        return k;
    }

    SqlAdimi &adim(std::optional<SqlAdimi> &s, const QString &sql)
    {
        if (!s)
            s.emplace(m_db.prepare(sql), m_db);
        return *s;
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
    KimlikHaritasi m_tc; // the first student stored under each identity number or stand-in
    QHash<QString, QList<qint64>>
        m_ayniTc;                      // students stored before the run after the first of their TCKimlikNo
    qint64 m_oncekiEnBuyukId = 0;      // students above it were added by this run
    std::vector<quint8> m_yeniGruplar; // yazilanGruplar of the students the run added
    QHash<qint64, quint8> m_kayitliGruplar; // yazilanGruplar of those stored before it
    int m_kayitliKimlikli = 0;
    int m_kayitliKimliksiz = 0;
    int m_yeniOgrenci = 0;
    int m_guncellenenOgrenci = 0;
    // Students stored under a substitute by the identity number or stand-in their sheet carried.
    QHash<QString, QList<qint64>> m_kagitTc;
    std::optional<QSet<qint64>> m_numaralar; // numaraKullanimda, once a line asked
    KayitliOgrenci m_sonGuncellenen;
    std::optional<SqlAdimi> m_ogrenciGuncelle;
    std::optional<SqlAdimi> m_ogrenciEkle;
    std::optional<SqlAdimi> m_cevapGuncelle;
    std::optional<SqlAdimi> m_cevapEkle;
    std::optional<SqlAdimi> m_kagitYaz;
};

} // namespace

bool AktarimSuruyor()
{
    return PuanHesabiModule::AktarimSuruyor();
}

Sonuc Calistir(Db &db, const Istek &istek, Gosterge *gosterge)
{
    Sonuc sonuc;
    sonuc.sinavTuru = istek.sinavTuru;
    sonuc.yDilSinavi = istek.yDilSinavi;
    sonuc.okunmayanDosyalar = istek.okunmayanDosyalar;
    if (PuanHesabiModule::AktarimSuruyor() || PuanHesabiModule::HesaplamaSuruyor()) {
        sonuc.durum = Durum::Reddedildi;
        sonuc.mesaj = u"Başka bir aktarım ya da puan hesaplaması sürüyor. Lütfen o işlemin bitmesini "
                      u"bekleyiniz."_s;
        return sonuc;
    }
    if (std::optional<Sonuc> red = SecimiDenetle(istek))
        return *red;
    SuruyorBayragi bayrak;
    // Between the lines counted, the reading of the students, the open-ended step and the commit
    // keep a screen reader answered.
    const RunPacing::RunCalls cagrilar;
    const OptikDuzen::Duzen duzen(istek.duzen);
    // A layout that reads no subject of a file's exam group would store its sheets without answers.
    bool adlarOkunamadi = false;
    if (const QString eksik = DersAlaniEksikMetni(db, istek, duzen, adlarOkunamadi);
        !eksik.isEmpty() || adlarOkunamadi) {
        sonuc.durum = adlarOkunamadi ? Durum::Hata : Durum::DersAlaniYok;
        sonuc.mesaj = adlarOkunamadi
                          ? Genel_Ayarlar::VeritabaniHatasi(db, kRutin) + u" Hiçbir bilgi aktarılmadı."_s
                          : eksik;
        return sonuc;
    }
    // A line this much longer than the layout is no sheet (a file without line ends, say).
    const int enUzun = std::max(duzen.EnBuyukKonum(), 0) + kSatirPayi;

    // First the files are looked at without writing anything: their encoding and end, and
    // their lines.
    QList<DatDosyasi::Bilgi> okunan;
    qint64 toplamBayt = 0;
    for (const Dosya &dosya : istek.dosyalar)
        toplamBayt += QFileInfo(dosya.yol).size();
    toplamBayt = std::max<qint64>(toplamBayt, 1);
    // The booklet marks are counted on that same reading: the first column of the booklet field
    // is watched in every line Okuyucu would not flag as too long, and each character found
    // there is judged by the booklet rule as the field it begins.
    int kitapcikSutunu = 0;
    if (istek.kitapcikOnayi) {
        const qint64 bas = duzen.BilgiOku({}, OptikDuzen::Kitapcik, OptikDuzen::Donus::Baslama).toLongLong();
        const qint64 son = duzen.BilgiOku({}, OptikDuzen::Kitapcik, OptikDuzen::Donus::Bitis).toLongLong();
        if (bas >= 1 && son >= bas && bas <= enUzun)
            kitapcikSutunu = int(bas);
    }
    int kitapcikSayisiDisi = 0; // sheets marked with a booklet the exam does not have
    QString disHarfler;
    qint64 biten = 0;
    qint64 okunanSatir = 0;
    const DatDosyasi::Bilgi *incelenen = nullptr; // the file being looked at
    const auto bildir = [&](qint64 bayt) {
        if (!gosterge)
            return true;
        gosterge->okunuyor(okunanSatir + (incelenen ? incelenen->satirSayisi : 0),
                           int(std::min<qint64>(1000, (biten + bayt) * 1000 / toplamBayt)));
        return !gosterge->stopRequested();
    };
    const auto durduruldu = [&] {
        sonuc.durum = Durum::Durduruldu;
        sonuc.mesaj = u"Aktarım durduruldu. Hiçbir bilgi aktarılmadı."_s;
        return sonuc;
    };
    const auto okunamadi = [&](const QString &mesaj) {
        sonuc.durum = Durum::DosyaOkunamadi;
        sonuc.mesaj = mesaj + u" Hiçbir bilgi aktarılmadı."_s;
        return sonuc;
    };
    if (!bildir(0))
        return durduruldu();
    // Files whose every sheet names another exam group than their row are refused whole, after
    // the look at every file and before anything is asked or written. A field of one column (the
    // standard layouts') is counted on that same look, beside the booklet's.
    const bool grupAlani = GrupAlaniVar(duzen);
    const int grupSutunu = grupAlani ? GrupSutunu(duzen, enUzun) : 0;
    QList<BaskaGrupDosyasi> baskaGrupDosyalari;
    int baskaGrupKagidi = 0; // sheets left out for naming another group, known before the writing
    int enFazlaKagit = 0;    // lines that are not blank: the identity table's room
    for (const Dosya &dosya : istek.dosyalar) {
        DatDosyasi::Bilgi bilgi;
        DatDosyasi::Sutun kitapciklar{kitapcikSutunu, enUzun, {}, grupSutunu, {}};
        bool durdu = false;
        incelenen = &bilgi;
        const bool incelendi = DatDosyasi::Incele(dosya.yol, bilgi, bildir, &durdu, &kitapciklar);
        incelenen = nullptr;
        if (!incelendi) {
            if (durdu)
                return durduruldu();
            return okunamadi(dosya.yol + u" dosyası okunamadı."_s);
        }
        if (bilgi.hataliSatir > 0)
            return okunamadi(DatDosyasi::RedMetni(dosya.yol, bilgi));
        if (grupAlani) {
            // The booklet question asks about the sheets that are written: those left out for
            // naming another group are taken from its count.
            BaskaGrupDosyasi baska;
            const DatSatiri::Baglam baglam{istek.sinavTuru, istek.kitapcikSayisi, dosya.sinavGrubu, {}};
            if (!BaskaGruplariSay(dosya, duzen, baglam, kitapciklar, baska)) {
                switch (BaskaGruplariOku(dosya, bilgi, enUzun, duzen, baglam, gosterge, baska, kitapciklar)) {
                case DosyaOkuma::Durduruldu: return durduruldu();
                case DosyaOkuma::Okunamadi: return okunamadi(dosya.yol + u" dosyası okunamadı."_s);
                case DosyaOkuma::Tamam: break;
                }
            }
            for (const auto &[test, kagit] : std::as_const(baska.gruplar))
                baskaGrupKagidi += kagit;
            if (baska.baskaGrubun())
                baskaGrupDosyalari.append(baska);
        }
        biten += bilgi.boyut;
        for (int c = 0; c < int(kitapciklar.sayi.size()); ++c) {
            if (kitapciklar.sayi[size_t(c)] == 0)
                continue;
            const QString satir = QString(kitapcikSutunu - 1, u' ') + QChar(char16_t(c));
            const QChar harf = DatSatiri::SinavdaOlmayanKitapcik(duzen.BilgiOku(satir, OptikDuzen::Kitapcik),
                                                                 istek.kitapcikSayisi);
            if (!harf.isNull()) {
                kitapcikSayisiDisi += kitapciklar.sayi[size_t(c)];
                if (!disHarfler.contains(harf))
                    disHarfler += harf;
            }
        }
        okunanSatir += bilgi.satirSayisi;
        if (!bildir(0))
            return durduruldu();
        sonuc.toplamSatir += bilgi.satirSayisi;
        enFazlaKagit += bilgi.icerikliSatir;
        okunan.append(bilgi);
    }
    // Files without a sheet (an empty export, the wrong file) must not empty the exam: all of
    // them refuse the run, and so does any one of them when every student is deleted first.
    QStringList bosDosyalar;
    for (int f = 0; f < okunan.size(); ++f)
        if (!okunan.at(f).icerikVar)
            bosDosyalar << istek.dosyalar.at(f).yol;
    if (bosDosyalar.size() == istek.dosyalar.size() || (istek.tumunuSil && !bosDosyalar.isEmpty())) {
        sonuc.durum = Durum::OgrenciSatiriYok;
        sonuc.mesaj = OgrenciSatiriYokMetni(istek, bosDosyalar);
        return sonuc;
    }
    if (istek.acikUclu) {
        QString hata;
        baskaGrupDosyalari += istek.acikUclu->baskaGrupDosyalari(&hata);
        if (!hata.isEmpty())
            return okunamadi(hata);
    }
    if (!baskaGrupDosyalari.isEmpty()) {
        sonuc.durum = Durum::BaskaGrupDosyasi;
        sonuc.mesaj = BaskaGrupDosyasiMetni(baskaGrupDosyalari, istek.sinavTuru, istek.yDilSinavi);
        return sonuc;
    }

    if (kitapcikSayisiDisi > 0) {
        std::sort(disHarfler.begin(), disHarfler.end());
        QStringList harfler;
        for (const QChar h : std::as_const(disHarfler))
            harfler << QString(h);
        if (!istek.kitapcikOnayi(
                KitapcikSorusu(kitapcikSayisiDisi, harfler.join(u", "_s), istek.kitapcikSayisi))) {
            sonuc.durum = Durum::Vazgecildi;
            sonuc.mesaj = u"Aktarımdan vazgeçildi. Hiçbir bilgi aktarılmadı."_s;
            return sonuc;
        }
    }

    // The sheets the run will write: the lines but those left out, and, as they come, blank ones.
    int yazilacakKagit = sonuc.toplamSatir - baskaGrupKagidi;
    if (gosterge) {
        gosterge->begin(u"Optik Dosya Aktarımı"_s, {}, sonuc.toplamSatir);
        gosterge->dosya(0, int(istek.dosyalar.size()));
        gosterge->aktarilan(0, yazilacakKagit);
        gosterge->setDone(0);
    }
    const auto bitir = [&](Durum durum, const QString &mesaj) {
        sonuc.durum = durum;
        sonuc.mesaj = mesaj;
        if (durum != Durum::Tamam) {
            sonuc.acikUcluEslesmeyenler.clear();
            sonuc.acikUcluEslesmeyenSayisi = 0;
            sonuc.acikUcluBaskaGruptakiler.clear();
            sonuc.acikUcluBaskaGruptakiSayisi = 0;
            sonuc.acikUcluOkunmayanBolgeler.clear();
            sonuc.acikUcluUyumsuzDersler.clear();
            sonuc.kagit = 0;
            sonuc.ogrenci = 0;
            sonuc.guncellenenOgrenci = 0;
            sonuc.yedekNumaralilar.clear();
            sonuc.yedekNumaraliSayisi = 0;
            sonuc.kisaSatirlar.clear();
            sonuc.kisaSatirSayisi = 0;
            sonuc.baskaGruptakiler.clear();
            sonuc.baskaGruptakiSayisi = 0;
            sonuc.sinavdaOlmayanSayisi = 0;
            sonuc.sinavdaOlmayanGruplar = 0;
        }
        if (gosterge)
            gosterge->end();
        return sonuc;
    };

    // Then every line is mapped, checked and written, all in one transaction. After the first
    // faulty line nothing more is written, the rest is only checked, and the run rolls back.
    Transaction t(db);
    if (!t.isActive())
        return bitir(Durum::Hata,
                     Genel_Ayarlar::VeritabaniHatasi(db, kRutin) + u" Hiçbir bilgi aktarılmadı."_s);
    const QString durdurulduMetni = u"Aktarım durduruldu. Öğrenci bilgileri, cevaplar ve alan ayarları "
                                    u"aktarımdan önceki halleriyle duruyor."_s;
    try {
        Aktarim aktarim(db, istek);
        aktarim.hazirla(enFazlaKagit);
        QList<SatirKaydi> kayitliSatirlar; // the first lines that update a stored student
        int bitenDosya = 0;
        int islenenSatir = 0;           // lines read, blank ones included: the progress
        QStringList ogrencisizDosyalar; // files whose lines all read as blanks
        bool cevapVar = false;          // a line gave an answer row
        for (int f = 0; f < istek.dosyalar.size(); ++f) {
            const int oncekiKagit = sonuc.kagit;
            const Dosya &dosya = istek.dosyalar.at(f);
            if (gosterge)
                gosterge->dosya(++bitenDosya, int(istek.dosyalar.size()));
            const DatSatiri::Baglam baglam{istek.sinavTuru, istek.kitapcikSayisi, dosya.sinavGrubu,
                                           dosya.sinif.trimmed()};
            QString kursHatasi;
            const auto kursDurdu = [&] {
                if (kursHatasi.isEmpty())
                    return bitir(Durum::Durduruldu, u"Aktarım durduruldu. Hiçbir bilgi aktarılmadı."_s);
                return bitir(Durum::Hata, kursHatasi + u" Hiçbir bilgi aktarılmadı."_s);
            };
            if (istek.kurs && !istek.kurs->hazirla(&kursHatasi)) {
                t.rollback();
                return kursDurdu();
            }
            DatDosyasi::Okuyucu okuyucu;
            if (!okuyucu.ac(dosya.yol, okunan.at(f), enUzun))
                throw AdimHatasi(dosya.yol + u" dosyası okunamadı."_s);
            // Substitute numbers start at the file's highest student number + 10000; most runs
            // never need one, so the file is read for it only then.
            qint64 yedekNumara = -1;
            const int sonAlan = DatSatiri::SonAlanBaslangici(duzen, baglam);
            QString satir;
            bool uzun = false;
            for (int satirNo = 1; okuyucu.satir(satir, &uzun); ++satirNo) {
                if (gosterge && gosterge->stopRequested()) {
                    if (istek.kurs)
                        istek.kurs->kapat();
                    t.rollback();
                    return bitir(Durum::Durduruldu, durdurulduMetni);
                }
                const auto hataEkle = [&](const QString &alan, const QString &neden) {
                    if (sonuc.hatalar.size() < kGosterilenHata)
                        sonuc.hatalar.append({dosya.yol, satirNo, alan, neden});
                    ++sonuc.hataSayisi;
                };
                const auto ilerle = [&] {
                    ++islenenSatir;
                    if (gosterge) {
                        gosterge->aktarilan(aktarim.yeniOgrenci() + aktarim.guncellenenOgrenci(),
                                            yazilacakKagit);
                        gosterge->setDone(islenenSatir);
                    }
                };
                if (uzun) {
                    hataEkle(u"Satır"_s, u"alan ayarlarının son konumundan ("_s
                                             + QString::number(duzen.EnBuyukKonum())
                                             + u") çok daha uzun; satır sonları eksik olabilir"_s);
                } else if (DatSatiri::BosSatir(satir)) {
                    // No sheet: nothing to store, nobody to rank.
                    --yazilacakKagit;
                    ilerle();
                    continue;
                } else if (const int baska = DatSatiri::BaskaGrubunTesti(satir, duzen, baglam)) {
                    // Another test's sheet: its answers stand where the row's subjects are read.
                    BaskaGrupSatiriEkle(sonuc, istek, dosya, satirNo, satir, duzen, baglam, baska);
                    ilerle();
                    continue;
                } else {
                    DatSatiri::Degerler d = DatSatiri::SatiriCoz(satir, duzen, baglam);
                    const qint64 sayfaNumarasi = d.Numara;
                    // The name as the sheet carries it (before the course program's), joined only
                    // for a listed line.
                    const QString sayfaAdi = d.Ad, sayfaSoyadi = d.Soyad;
                    const auto adSoyad = [&] { return QString(sayfaAdi + u' ' + sayfaSoyadi).trimmed(); };
                    if (satir.size() < sonAlan) {
                        if (sonuc.kisaSatirlar.size() < kGosterilenHata)
                            sonuc.kisaSatirlar.append({dosya.yol, satirNo, sayfaNumarasi, adSoyad(), 0});
                        ++sonuc.kisaSatirSayisi;
                    }
                    if (istek.kurs) {
                        if (!istek.kurs->bul(d, &kursHatasi)) {
                            istek.kurs->kapat();
                            t.rollback();
                            return kursDurdu();
                        }
                        if (d.TCKimlikNo.trimmed().isEmpty())
                            d.TCKimlikNo = QString::number(d.Numara);
                        d.TCKimlikNo = d.TCKimlikNo.trimmed();
                    }
                    aktarim.kimlikHazirla(d);
                    for (const DatSatiri::Hata &h : DatSatiri::DegerleriDenetle(d, satirNo))
                        hataEkle(h.alan, h.neden);
                    cevapVar = cevapVar || !d.cevaplar.isEmpty();
                    Aktarim::Yazim yazim = Aktarim::Yazim::Yazildi;
                    if (sonuc.hataSayisi == 0)
                        yazim = aktarim.ogrenciYaz(d, dosya.sinavGrubu, yedekNumara);
                    if (yazim == Aktarim::Yazim::YedekNumaraGerek) {
                        // The first substitute number of the file.
                        qint64 enBuyuk = 0;
                        const DosyaOkuma o =
                            EnBuyukNumaraOku(dosya.yol, okunan.at(f), enUzun, duzen, gosterge, enBuyuk);
                        if (o != DosyaOkuma::Tamam) {
                            if (istek.kurs)
                                istek.kurs->kapat();
                            t.rollback();
                            if (o == DosyaOkuma::Durduruldu)
                                return bitir(Durum::Durduruldu, durdurulduMetni);
                            return bitir(Durum::DosyaOkunamadi,
                                         dosya.yol + u" dosyası okunamadı. Hiçbir bilgi aktarılmadı."_s);
                        }
                        yedekNumara = enBuyuk + 10000;
                        yazim = aktarim.ogrenciYaz(d, dosya.sinavGrubu, yedekNumara);
                    }
                    if (yazim == Aktarim::Yazim::Guncellendi) {
                        if (kayitliSatirlar.size() < kGosterilenHata) {
                            SatirKaydi k{dosya.yol,   satirNo, sayfaNumarasi,
                                         adSoyad(),   0,       d.Sinif.trimmed() + d.Sube.trimmed(),
                                         std::nullopt};
                            const KayitliOgrenci &o = aktarim.guncellenen();
                            if (o.numara != k.numara || o.ad != k.ad || o.sinif != k.sinif)
                                k.kayitli = o;
                            kayitliSatirlar.append(k);
                        }
                    }
                    if (yazim == Aktarim::Yazim::YedekNumarali) {
                        if (sonuc.yedekNumaralilar.size() < kGosterilenHata)
                            sonuc.yedekNumaralilar.append({dosya.yol, satirNo, sayfaNumarasi, adSoyad(),
                                                           d.Numara, d.Sinif.trimmed() + d.Sube.trimmed(),
                                                           std::nullopt, d.TCKimlikNo});
                        ++sonuc.yedekNumaraliSayisi;
                    }
                }
                ++sonuc.kagit;
                ilerle();
            }
            if (istek.kurs)
                istek.kurs->kapat();
            if (okuyucu.okumaHatasi())
                throw AdimHatasi(dosya.yol + u" dosyası okunamadı."_s);
            if (sonuc.kagit == oncekiKagit)
                ogrencisizDosyalar << dosya.yol;
        }
        sonuc.kimlikTablosuBayt = aktarim.kimlikTablosuBayt();
        if (sonuc.hataSayisi > 0) {
            t.rollback();
            return bitir(Durum::HataliSatirlar, HataListesi(sonuc.hatalar, sonuc.hataSayisi));
        }
        if (gosterge && gosterge->stopRequested()) {
            t.rollback();
            return bitir(Durum::Durduruldu, durdurulduMetni);
        }
        if (sonuc.kagit == 0 || (istek.tumunuSil && !ogrencisizDosyalar.isEmpty())) {
            // Every line of a file read as blanks (control characters only).
            t.rollback();
            return bitir(Durum::OgrenciSatiriYok,
                         OgrenciSatiriYokMetni(istek, sonuc.kagit == 0 ? yollar(istek) : ogrencisizDosyalar));
        }
        if (sonuc.kagit > 0 && !cevapVar) {
            // Students without a single answer are nothing to score: no layout field was read.
            t.rollback();
            return bitir(Durum::CevapSatiriYok,
                         u"Aktarılacak satırlardan hiçbir dersin cevabı okunamadı; öğrenciler cevapsız "
                         u"kaydedilecekti. Lütfen optik formun ders alanlarını ve dosyaların sınav grubunu "
                         u"kontrol ediniz. Hiçbir bilgi aktarılmadı."_s);
        }
        sonuc.ogrenci = aktarim.yeniOgrenci() + aktarim.guncellenenOgrenci();
        sonuc.guncellenenOgrenci = aktarim.guncellenenOgrenci();
        if (const int kimlikli = aktarim.kayitliKimlikli(), kimliksiz = aktarim.kayitliKimliksiz();
            kimlikli + kimliksiz > 0 && istek.kayitliKimlikOnayi
            && !istek.kayitliKimlikOnayi(KayitliKimlikSorusu(kimlikli, kimliksiz, kayitliSatirlar))) {
            t.rollback();
            return bitir(Durum::Vazgecildi, u"Aktarımdan vazgeçildi. Hiçbir bilgi aktarılmadı."_s);
        }
        aktarim.adimlariBirak();
        aktarim.acikUclu();
        if (istek.acikUclu) {
            sonuc.acikUcluEslesmeyenler = istek.acikUclu->eslesmeyenler();
            sonuc.acikUcluEslesmeyenSayisi = istek.acikUclu->eslesmeyenSayisi();
            sonuc.acikUcluBaskaGruptakiler = istek.acikUclu->baskaGruptakiler();
            sonuc.acikUcluBaskaGruptakiSayisi = istek.acikUclu->baskaGruptakiSayisi();
            sonuc.acikUcluOkunmayanBolgeler = istek.acikUclu->okunmayanBolgeler();
            sonuc.acikUcluUyumsuzDersler = istek.acikUclu->uyumsuzDersler();
            sonuc.okunmayanDosyalar += istek.acikUclu->okunmayanDosyalar();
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
        return bitir(Durum::Hata,
                     Genel_Ayarlar::VeritabaniHatasi(db, kRutin) + u" Hiçbir bilgi aktarılmadı."_s);
    return bitir(Durum::Tamam, {});
}

} // namespace DataAktarimi
