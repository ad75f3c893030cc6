// The whole-exam scoring run: everything is read once, every student is marked in memory and
// the counts and scores are written with prepared statements inside one transaction.

#include "scoring/PuanHesabiModule.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/LargeArray.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SonucDurumu.h"
#include "core/YgsSonucModule.h"
#include "definition/SinavAyarlari.h"
#include "scoring/PuanTablosu.h"
#include "core/RunProgress.h"
#include "scoring/SqlAdimi.h"
#include "scoring/clsHesap.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace PuanHesabiModule {

namespace {

bool s_hesaplamaSuruyor = false;
bool s_aktarimSuruyor = false;

constexpr int kAnaDersSayisi = 15;

// One cell of the key table: the key text of a subject in a booklet, one character per
// question position. The places of open-ended questions stay blank in the key: they are marked by
// their open-ended key alone, yet they are counted questions.
struct AnahtarHucresi
{
    int soruSayisi = 0;
    QString anahtar;
    bool var = false;
    QList<int> acikUcluYerleri; // the places (0-based) its open-ended key rows give
};

// The open-ended key of a subject in a booklet, in the booklet's order, with each question's
// place on a sheet of that booklet (AcikUcluYeri).
struct AcikUcluAnahtar
{
    QStringList cevaplar;
    QList<int> yerler;
};

struct AltDers
{
    int dersId = 0;
    int soruSayisi = 0;
};

struct AnaCevap
{
    qint64 rowid = 0;
    QString cevaplar;
    double kitapcik = 0;
};

struct AcikUcluSatir
{
    qint64 rowid = 0;
    QString cevaplar;
    QString kitapcik; // "0" when no valid booklet was read
};

using Ogrenci = PuanTablosu::Ogrenci;

// A sub-subject row already stored for a student.
struct AltSatir
{
    int ogrenci = 0; // index of the student
    int ders = 0;
    qint64 rowid = 0;
};

qint64 anahtarOf(qint64 ogrenci, qint64 ders)
{
    return (ogrenci << 20) | (ders & 0xFFFFF);
}

QString kirp(const QString &s)
{
    return INFRA::N_NULL(s);
}

class Calisiyor
{
public:
    Calisiyor() { s_hesaplamaSuruyor = true; }
    ~Calisiyor() { s_hesaplamaSuruyor = false; }
    Calisiyor(const Calisiyor &) = delete;
    Calisiyor &operator=(const Calisiyor &) = delete;
};

// Where an LYS exam takes its four YGS nets from, prepared once per run.
class YgsKaynagi
{
public:
    // False when the source cannot be prepared (the user has been told).
    bool hazirla(Db &db, const HesapAyarlari &ayarlar)
    {
        m_lys = ayarlar.sinavTuru == SINAV_TURU_LYS;
        if (!m_lys)
            return true;
        m_sekil = ayarlar.ygsBaglantiSekli;
        switch (m_sekil) {
        case 1:
            // Settings 2001..2004: Türkçe, Temel Matematik, Sosyal Bilgiler, Fen Bilimleri.
            m_sabit[1] = SayiDegeri(ayar(db, 2001));
            m_sabit[3] = SayiDegeri(ayar(db, 2002));
            m_sabit[2] = SayiDegeri(ayar(db, 2003));
            m_sabit[4] = SayiDegeri(ayar(db, 2004));
            return true;
        case 2: {
            QString hata;
            if (!YgsNetleriniGetir(db, 0, &hata, ayarlar.ygsEslestirmeSekli))
                throw std::runtime_error(hata.toStdString());
            for (int i = 1; i < gYgsNetleri.size(); ++i)
                if (!m_kayitlar.contains(gYgsNetleri.at(i).OgrenciID))
                    m_kayitlar.insert(gYgsNetleri.at(i).OgrenciID, i);
            return true;
        }
        case 3: return havuzuAc();
        default: return true;
        }
    }

    bool netHesaplasin() const { return !m_lys || m_sekil < 1 || m_sekil > 3; }

    // What the run reads outside the exam besides the fixed YGS scores file (which every run
    // reads): the exam's type in the catalog; for an LYS exam the linked exams or the pool of its
    // link.
    static SonucDurumu::Kaynaklar disKaynaklar(Db &db, const HesapAyarlari &ayarlar)
    {
        SonucDurumu::Kaynaklar k;
        if (ayarlar.turKatalogdan) {
            k.sinavId = gSinavID;
            k.sinavTuru = ayarlar.sinavTuru;
        }
        if (ayarlar.sinavTuru != SINAV_TURU_LYS)
            return k;
        if (ayarlar.ygsBaglantiSekli == 2)
            k.sinavlar = BagliSinavlar(db);
        k.havuz = ayarlar.ygsBaglantiSekli == 3;
        return k;
    }

    // The four nets of a student; `bulundu` false when the linked exams or the pool had none of
    // his, so that he is scored with nets of 0.
    std::array<double, 5> netler(const Ogrenci &o, bool &bulundu)
    {
        std::array<double, 5> net{};
        bulundu = true;
        if (m_sekil == 1) {
            net = m_sabit;
        } else if (m_sekil == 2) {
            bulundu = false;
            const auto it = m_kayitlar.constFind(o.id);
            if (it != m_kayitlar.cend()) {
                const YgsNetKaydi &k = gYgsNetleri.at(it.value());
                for (int d : {1, 3, 2, 4})
                    if (k.Adet[size_t(d)] > 0) {
                        net[size_t(d)] = roundDecimal(k.Net[size_t(d)] / k.Adet[size_t(d)], 2);
                        bulundu = true;
                    }
            }
        } else if (m_sekil == 3) {
            bulundu = false;
            QString anahtar = o.tcKimlikNo;
            if (anahtar.isEmpty())
                anahtar = o.numara;
            if (anahtar.isEmpty())
                return net;
            SqlAdimi bul(m_havuzBul);
            bul.bagla(1, anahtar);
            if (bul.satir()) {
                bulundu = true;
                // National nets: right minus a quarter of the wrong, whatever the exam's own setting.
                net[1] = bul.sayi(0) - bul.sayi(1) / 4.0;
                net[2] = bul.sayi(2) - bul.sayi(3) / 4.0;
                net[3] = bul.sayi(4) - bul.sayi(5) / 4.0;
                net[4] = bul.sayi(6) - bul.sayi(7) / 4.0;
            }
        }
        return net;
    }

private:
    static QVariant ayar(Db &db, int alanId) { return KorvenModule::GenelDegerOku(alanId, &db); }

    bool havuzuAc()
    {
        // The pool is only read here: a missing file is reported, not created empty.
        const QString yol = YgsSonucModule::YgsSonucYolu();
        m_havuz = std::make_unique<Db>();
        if (QFileInfo::exists(yol) && m_havuz->open(yol, Db::OpenMode::ReadOnly))
            m_havuzBul = m_havuz->prepare(QStringLiteral(
                "SELECT TrkDogru, TrkYanlis, SosDogru, SosYanlis, MatDogru, MatYanlis, FenDogru, FenYanlis "
                "FROM YgsSonuc WHERE TcKimlikNo = ? LIMIT 1"));
        if (!m_havuzBul) {
            m_havuz.reset();
            Genel_Ayarlar::UyariBildir(
                {QStringLiteral("YGS sonuçları dosyası açılamadığı için puan hesaplanamıyor.\r\n") + yol,
                 vb::Critical, QStringLiteral("DİKKAT")});
            return false;
        }
        return true;
    }

    bool m_lys = false;
    int m_sekil = 0;
    std::array<double, 5> m_sabit{};
    QHash<int, int> m_kayitlar;
    std::unique_ptr<Db> m_havuz;
    sqlite3_stmt *m_havuzBul = nullptr;
};

// The end of a step of a run's progress, once, at the latest when the run leaves (a failure
// included).
class AdimSonu
{
public:
    explicit AdimSonu(RunProgress *progress)
        : m_progress(progress)
    {}
    ~AdimSonu() { bitir(); }
    AdimSonu(const AdimSonu &) = delete;
    AdimSonu &operator=(const AdimSonu &) = delete;

    void bitir()
    {
        if (m_progress)
            std::exchange(m_progress, nullptr)->end();
    }
    // The step begun again after it ended.
    void yeniden(RunProgress *progress)
    {
        bitir();
        m_progress = progress;
    }

private:
    RunProgress *m_progress;
};

class PuanHesabi
{
public:
    PuanHesabi(Db &db, RunProgress *progress, const HesapOnayi &onay, HesapRaporu *rapor)
        : m_db(db)
        , m_progress(progress)
        , m_onay(onay)
        , m_rapor(rapor)
    {}

    RunStatus calistir();
    // Every student was scored (no stop in the scoring step).
    bool hepsiPuanlandi() const { return m_puanlanan == int(m_tablo.ogrenciler().size()); }
    // The OgrenciIDs of the students scored.
    QSet<int> puanlananlar() const;
    // The run stored what it read: its results are current (a stop can leave them old).
    bool sonuclarGuncel() const { return m_sonuclarGuncel; }

private:
    void puanlamaAdiminiAc();
    void okurken();
    bool puanla();
    sqlite3_stmt *komut(const char16_t *sql);
    double netYuzdesi(const Sayimlar &s, int soruSayisi, double net);
    void anahtarTablosu();
    void altDersTablosu();
    void cevaplariOku();
    void acikUcluOku();
    void sabitPuanlariOku();
    void ogrenciHesapla(int ogrenci);
    void dersIsaretle(int ogrenci, int ders);
    void satiriSifirla(int ogrenci, int ders, const AnaCevap &satir);
    void altDersYaz(int ogrenci, int altDers, QStringView cevaplar, double kitapcik, int dogru, int yanlis,
                    int bos, double net, double netYuzde);
    QList<AcikUcluIsaret> acikUcluDegerlendir(const Ogrenci &o, int ders);

    void ygsNetiYoklariAdlandir();

    Db &m_db;
    RunProgress *m_progress;
    const HesapOnayi &m_onay;
    HesapRaporu *m_rapor;
    QList<int> m_ygsNetiYok; // OgrenciIDs scored without YGS nets from their source
    int m_puanlanan = 0;     // students scored, the first of m_tablo's order
    bool m_sonuclarGuncel = false;
    // The exam's settings, read once in the run's transaction: the run yields to the window
    // system between students, and another exam activated meanwhile must not change them halfway.
    HesapAyarlari m_ayarlar;
    int m_kitapcikSayisi = 0;
    int m_yanlisDogruOrani = 0;
    std::unique_ptr<clsHesap> m_hesap;
    YgsKaynagi m_ygs;
    bool m_sabitPuanKullan = false;
    std::array<QList<AnahtarHucresi>, kAnaDersSayisi + 1> m_anahtar;
    std::array<QList<AltDers>, kAnaDersSayisi + 1> m_altDersler;
    std::array<QList<int>, kAnaDersSayisi + 1> m_altDersSorulari; // their question counts
    PuanTablosu m_tablo;
    std::vector<AnaCevap> m_anaCevaplar;
    LargeArray::Vector<std::array<int, kAnaDersSayisi + 1>> m_anaIndex; // per student and subject, -1 none
    std::vector<AltSatir> m_altSatirlar;                                // by student, subject, rowid
    std::vector<int> m_altBas; // first sub-subject row of each student
    QHash<qint64, AcikUcluSatir> m_acikUclu;
    // Statements of the hot loop, prepared once (owned by the Db).
    sqlite3_stmt *m_anaGuncelle = nullptr;
    sqlite3_stmt *m_anaSifirla = nullptr;
    sqlite3_stmt *m_altGuncelle = nullptr;
    sqlite3_stmt *m_altEkle = nullptr;
    sqlite3_stmt *m_acikUcluGuncelle = nullptr;
    QHash<quint32, double> m_netYuzdeleri;             // by right, wrong and counted questions
    QHash<QString, AcikUcluAnahtar> m_acikUcluAnahtar; // "DersID/Kitapcik" -> keys in the booklet's order
};

RunStatus PuanHesabi::calistir()
{
    // The scoring step's window stands from the press, before the run reads anything of the exam:
    // the checks below read it (the keys' check reads the sheets of a subject without a key, a
    // second on a large school), and so does the run before the first student is scored. A box
    // ends the step first; after the question the step goes on in a window of its own.
    puanlamaAdiminiAc();
    AdimSonu puanlamaSonu(m_progress);
    const auto reddet = [&](const QString &metin) {
        puanlamaSonu.bitir();
        Genel_Ayarlar::UyariBildir({metin, vb::Critical | vb::OKOnly, QStringLiteral("UYARI")});
        return RunStatus::Refused;
    };
    // The checks and the questions go by the settings as the exam holds them now; the run scores
    // by its own reading of them in its transaction, the one its record holds.
    const std::optional<HesapAyarlari> simdiki = HesapAyarlariniOku(m_db);
    if (!simdiki)
        throw std::runtime_error(m_db.lastError().toStdString());
    if (const Result<void> kontrol = HesaplamaBilgileriniKontrolEt(m_db, simdiki->sinavTuru); !kontrol)
        return reddet(kontrol.error());
    if (const Result<void> yerler = AnahtarYerleriniKontrolEt(m_db, simdiki->kitapcikSayisi); !yerler)
        return reddet(yerler.error());
    okurken();
    // What the run would go without is named before anything is written.
    const HesapEksikleri eksik = EksikleriBul(m_db, *simdiki);
    if (eksik.bagliSinavYok)
        return reddet(BagliSinavYokMesaji());
    if (eksik.bagliSinavGuncelDegil)
        return reddet(BagliSinavGuncelDegilMesaji(eksik));
    if (eksik.sorulur() && m_onay) {
        puanlamaSonu.bitir();
        if (!m_onay(EksikSorusu(eksik)))
            return RunStatus::Refused;
        puanlamaAdiminiAc();
        puanlamaSonu.yeniden(m_progress);
    }
    okurken();

    // Everything the run reads of the exam, and what it writes, is one reading in one transaction:
    // what it scores by is what its record says it read. Its items are the students.
    Transaction tx(m_db);
    if (!tx.isActive())
        throw std::runtime_error(m_db.lastError().toStdString());
    const std::optional<HesapAyarlari> ayarlar = HesapAyarlariniOku(m_db);
    if (!ayarlar)
        throw std::runtime_error(m_db.lastError().toStdString());
    m_ayarlar = *ayarlar;
    m_kitapcikSayisi = qMax(m_ayarlar.kitapcikSayisi, 0);
    m_yanlisDogruOrani = m_ayarlar.yanlisDogruOrani;

    HesapVerileri veriler;
    QString hata;
    if (!veriler.yukle(m_db, &hata))
        throw std::runtime_error(hata.toStdString());
    m_hesap = std::make_unique<clsHesap>(veriler);
    m_hesap->setYanlisDogruOrani(m_yanlisDogruOrani);
    okurken();

    // What the run reads, taken before it reads: a change while it reads leaves its results old
    // rather than current with values from before it. Whether the results stood before it decides
    // what a stopped run may keep.
    const std::optional<bool> oncePuanli = SonucDurumu::PuanSatiriVar(m_db);
    const std::optional<bool> onceGuncel = SonucDurumu::SonuclarGuncel(m_db);
    const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(m_db);
    if (!oncePuanli || !onceGuncel || !girdi)
        throw std::runtime_error(m_db.lastError().toStdString());
    // Whether every student's results stood: results that stand can still leave students without
    // them (an earlier version kept a stopped first run's).
    bool onceHepsiGuncel = *onceGuncel;
    if (onceHepsiGuncel) {
        const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(m_db);
        if (!durum)
            throw std::runtime_error(m_db.lastError().toStdString());
        onceHepsiGuncel = durum->guncelOlmayanlar.isEmpty();
    }
    okurken();
    const QList<SonucDurumu::KaynakOzeti> kaynaklar =
        SonucDurumu::KaynaklariOzetle(m_db, YgsKaynagi::disKaynaklar(m_db, m_ayarlar));
    if (!m_ygs.hazirla(m_db, m_ayarlar))
        return RunStatus::Failed;
    okurken();

    anahtarTablosu();
    altDersTablosu();
    m_tablo.ogrencileriOku(m_db);
    // The step's items are the students the transaction holds (the window counted them before it).
    if (m_progress)
        m_progress->setTotal(int(m_tablo.ogrenciler().size()));
    okurken();
    m_tablo.puanlariOku(m_db);
    onceHepsiGuncel = onceHepsiGuncel && m_tablo.tamPuanli();
    okurken();
    cevaplariOku();
    okurken();
    acikUcluOku();
    okurken();
    m_sabitPuanKullan = GenelModule::DosyaVarmi(gProgramYolu + QStringLiteral("/YGS_puan.ini"));
    if (m_sabitPuanKullan)
        sabitPuanlariOku();

    m_anaGuncelle =
        komut(u"UPDATE Cevaplar SET Dogru = ?, Yanlis = ?, Bos = ?, Net = ?, NetYuzde = ? WHERE rowid = ?");
    m_anaSifirla =
        komut(u"UPDATE Cevaplar SET Dogru = 0, Yanlis = 0, Bos = 0, Net = 0, NetYuzde = 0 WHERE rowid = ?");
    m_altGuncelle =
        komut(u"UPDATE Cevaplar SET Cevaplar = ?, Kitapcik = ?, Dogru = ?, Yanlis = ?, Bos = ?, Net = ?, "
              u"NetYuzde = ? WHERE rowid = ?");
    m_altEkle = komut(
        u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, Dogru, Yanlis, Bos, Net, NetYuzde) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    m_acikUcluGuncelle = komut(u"UPDATE CevaplarAU SET Dogru = ?, Yanlis = ?, Bos = ? WHERE rowid = ?");
    bool durduruldu = !puanla();
    puanlamaSonu.bitir();
    // Ranks (and the export) follow a stop as well, over the scores as they stand.
    const bool siralamaDurdu = !m_tablo.sirala(m_progress);
    durduruldu = durduruldu || siralamaDurdu;
    // The rows written back and the commit are the run's last step, in the same window.
    AdimSonu yazimSonu(m_progress);
    m_tablo.yaz(m_db, m_progress);
    // A run that scored and ranked everyone computed every result from what it read. A stopped
    // one leaves the students it did not reach as they were, and ranks the ones it scored among
    // them: its results stand only where every student's stood before it, so that the others'
    // scores and ranks are the ones a complete run gives. Otherwise (an exam never scored, or
    // results that did not stand) the students it did not reach have no scores or other inputs'
    // ones, and the ranks of those it scored were found without them: the results stay old
    // whatever comes back, until a complete run. The rows a stopped ranking did not reach keep
    // their earlier ranks; a row with none has none, and no complete run leaves a row without one.
    const bool siraEksik = siralamaDurdu && m_tablo.siraEksik();
    const bool kaydet = (!durduruldu || onceHepsiGuncel) && !siraEksik;
    if (kaydet ? !SonucDurumu::SonuclariKaydet(m_db, *girdi, kaynaklar) : !SonucDurumu::YarimKaldi(m_db))
        throw std::runtime_error(m_db.lastError().toStdString());
    if (!tx.commit())
        throw std::runtime_error(m_db.lastError().toStdString());
    m_sonuclarGuncel = kaydet;
    ygsNetiYoklariAdlandir();
    yazimSonu.bitir();
    if (m_rapor) {
        const int toplam = int(m_tablo.ogrenciler().size());
        m_rapor->ogrenciSayisi = toplam;
        m_rapor->puanlanan = m_puanlanan;
        m_rapor->siralamaDurdu = siralamaDurdu;
        m_rapor->sonuclarEski = !kaydet;
        m_rapor->ilkHesaplama = !*oncePuanli;
        m_rapor->siraEksik = siraEksik;
        m_rapor->eskiPuanli = 0;
        for (int i = m_puanlanan; i < toplam; ++i)
            if (m_tablo.puanVar(i))
                ++m_rapor->eskiPuanli;
    }
    return durduruldu ? RunStatus::Stopped : RunStatus::Done;
}

QSet<int> PuanHesabi::puanlananlar() const
{
    QSet<int> idler;
    idler.reserve(m_puanlanan);
    for (int i = 0; i < m_puanlanan; ++i)
        idler.insert(m_tablo.ogrenciler()[size_t(i)].id);
    return idler;
}

void PuanHesabi::ygsNetiYoklariAdlandir()
{
    if (!m_rapor || m_ygsNetiYok.isEmpty())
        return;
    QHash<int, QString> adlar;
    m_db.forEach(QStringLiteral("SELECT OgrenciID, Numara, Ad, Soyad FROM Ogrenciler"), {},
                 [&](const DbRow &r) {
                     QStringList parcalar;
                     for (int i = 1; i <= 3; ++i)
                         if (const QString t = kirp(r.value(i).toString()); !t.isEmpty())
                             parcalar.append(t);
                     adlar.insert(r.value(0).toInt(), parcalar.join(u' '));
                     return true;
                 });
    for (int id : std::as_const(m_ygsNetiYok))
        m_rapor->ygsNetiYok.append(adlar.value(id));
}

sqlite3_stmt *PuanHesabi::komut(const char16_t *sql)
{
    sqlite3_stmt *stmt = m_db.prepare(QString::fromUtf16(sql));
    if (!stmt)
        throw std::runtime_error(m_db.lastError().toStdString());
    return stmt;
}

// The percentage repeats endlessly over an exam: each combination of counts is rounded once.
double PuanHesabi::netYuzdesi(const Sayimlar &s, int soruSayisi, double net)
{
    const int taban = soruSayisi - s.haric;
    if (s.dogru >= 1024 || s.yanlis >= 1024 || taban < 0 || taban >= 1024)
        return NetYuzdesi(net, taban);
    const quint32 anahtar = quint32(s.dogru) | quint32(s.yanlis) << 10 | quint32(taban) << 20;
    auto it = m_netYuzdeleri.constFind(anahtar);
    if (it == m_netYuzdeleri.cend())
        it = m_netYuzdeleri.insert(anahtar, NetYuzdesi(net, taban));
    return it.value();
}

// The scoring step, one item a student, opened before the run reads the exam (in its
// transaction, so its count is the students the run reads).
void PuanHesabi::puanlamaAdiminiAc()
{
    if (!m_progress)
        return;
    const QVariant ogrenciler = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler"));
    if (!m_db.ok())
        throw std::runtime_error(m_db.lastError().toStdString());
    m_progress->begin(
        QStringLiteral("Öğrenci Puanlarının Hesaplanması"),
        QStringLiteral("Öğrencilerin puanları hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz."),
        ogrenciler.toInt());
    m_progress->setDone(0);
}

// Between two readings of the exam before the first student is scored: the progress window and the
// windows under it are drawn anew, as between students (a stop pressed meanwhile is seen at the
// first student).
void PuanHesabi::okurken()
{
    if (m_progress)
        m_progress->setDone(0);
}

// Scores every student in the scoring step; false when the user stopped before the last one.
bool PuanHesabi::puanla()
{
    const int toplam = int(m_tablo.ogrenciler().size());
    for (int i = 0; i < toplam; ++i) {
        ogrenciHesapla(i);
        m_puanlanan = i + 1;
        if (m_progress) {
            m_progress->setDone(i + 1);
            if (m_progress->stopRequested())
                return i + 1 == toplam;
        }
    }
    return true;
}

void PuanHesabi::anahtarTablosu()
{
    for (int d = 1; d <= kAnaDersSayisi; ++d)
        m_anahtar[size_t(d)] = QList<AnahtarHucresi>(m_kitapcikSayisi + 1);
    SqlAdimi s(m_db.prepare(QStringLiteral("SELECT Sorular.DersID, Sorular.Kitapcik, Sorular.SiraNo, "
                                           "Sorular.Cevap, Dersler.SoruSayisi, Sorular.SoruID, ")
                            + AcikUcluSoru::AcikUcluMu(m_db, QStringLiteral("Sorular"))
                            + QStringLiteral(" FROM Sorular INNER JOIN Dersler ON Sorular.DersID = "
                                             "Dersler.DersID ORDER BY Sorular.DersID, Sorular.Kitapcik, "
                                             "Sorular.SiraNo")),
               m_db);
    while (s.satir()) {
        const double ders = s.sayi(0);
        const double kitapcik = s.sayi(1);
        // Key rows of booklets beyond the exam's count (left from a higher count) serve nobody:
        // students with such a booklet have no key and get zero counts.
        if (ders < 1 || ders > kAnaDersSayisi || kitapcik < 1 || kitapcik > m_kitapcikSayisi)
            continue;
        AnahtarHucresi &h = m_anahtar[size_t(ders)][qsizetype(kitapcik)];
        if (!h.var) {
            h.var = true;
            h.soruSayisi = int(s.sayi(4));
            h.anahtar = QString(qMax(h.soruSayisi, 0), u' ');
        }
        const double p = s.sayi(2);
        const QChar k = AnahtarHarfi(s.metin(3)); // an empty key leaves the blank in place
        if (p < 1 || p > h.soruSayisi || k == u' ')
            continue;
        // An open-ended question marks no bubble at its place (its open-ended key gives the place).
        if (s.sayi(6) != 0)
            continue;
        h.anahtar[qsizetype(p) - 1] = k;
    }
}

void PuanHesabi::altDersTablosu()
{
    SqlAdimi s(m_db.prepare(QStringLiteral(
                   "SELECT DersID, SoruSayisi, UstDersID FROM Dersler WHERE UstDersID BETWEEN 1 AND 15 "
                   "ORDER BY UstDersID, DersID")),
               m_db);
    while (s.satir()) {
        m_altDersler[size_t(s.sayi(2))].append({int(s.sayi(0)), int(s.sayi(1))});
        m_altDersSorulari[size_t(s.sayi(2))].append(int(s.sayi(1)));
    }
}

void PuanHesabi::cevaplariOku()
{
    const size_t n = m_tablo.ogrenciler().size();
    m_anaIndex.assign(n, {});
    for (auto &a : m_anaIndex)
        a.fill(-1);
    m_anaCevaplar.reserve(n * 4);
    SqlAdimi s(m_db.prepare(QStringLiteral(
                   "SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik FROM Cevaplar ORDER BY rowid")),
               m_db);
    while (s.satir()) {
        const int ogrenci = m_tablo.ogrenciIndex(s.tamsayi(1));
        if (ogrenci < 0)
            continue;
        const qint64 ders = s.tamsayi(2);
        if (ders >= 1 && ders <= kAnaDersSayisi) {
            // The seek finds the first row of a (student, subject) pair.
            int &index = m_anaIndex[size_t(ogrenci)][size_t(ders)];
            if (index < 0) {
                index = int(m_anaCevaplar.size());
                m_anaCevaplar.push_back({s.tamsayi(0), s.metin(3), s.sayi(4)});
            }
        } else {
            m_altSatirlar.push_back({ogrenci, int(ders), s.tamsayi(0)});
        }
    }
    std::stable_sort(m_altSatirlar.begin(), m_altSatirlar.end(), [](const AltSatir &x, const AltSatir &y) {
        return x.ogrenci != y.ogrenci ? x.ogrenci < y.ogrenci : x.ders < y.ders;
    });
    m_altBas.assign(n + 1, 0);
    size_t k = 0;
    for (size_t o = 0; o <= n; ++o) {
        while (k < m_altSatirlar.size() && size_t(m_altSatirlar[k].ogrenci) < o)
            ++k;
        m_altBas[o] = int(k);
    }
}

void PuanHesabi::acikUcluOku()
{
    if (!m_db.tableExists(QStringLiteral("CevaplarAU"))
        || !m_db.tableExists(QStringLiteral("AcikUcluCevaplar")))
        return;
    {
        SqlAdimi s(m_db.prepare(QStringLiteral("SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik, "
                                               "KitapcikYok FROM CevaplarAU ORDER BY rowid")),
                   m_db);
        while (s.satir()) {
            const qint64 anahtar = anahtarOf(s.tamsayi(1), s.tamsayi(2));
            if (m_acikUclu.contains(anahtar))
                continue;
            const QString kitapcik = kirp(s.metin(5)) == u"0" ? kirp(s.metin(4)) : QStringLiteral("0");
            m_acikUclu.insert(anahtar, {s.tamsayi(0), kirp(s.metin(3)), kitapcik});
        }
    }
    struct Satir
    {
        double ders, kitapcik;
        QString cevap;
        qint64 soruId;
        double sira;
    };
    QList<Satir> satirlar;
    {
        SqlAdimi s(
            m_db.prepare(QStringLiteral("SELECT DersID, Kitapcik, Cevap, SoruID, SiraNo FROM "
                                        "AcikUcluCevaplar ORDER BY DersID, Kitapcik, SiraNo, SoruID, rowid")),
            m_db);
        while (s.satir())
            satirlar.append({s.sayi(0), s.sayi(1), kirp(s.metin(2)), s.tamsayi(3), s.sayi(4)});
    }
    // Each question's place in booklet A, by subject and question: the first row stands.
    QHash<QPair<double, qint64>, int> ilkYerler;
    for (const Satir &r : std::as_const(satirlar))
        if (r.kitapcik == 1 && !ilkYerler.contains({r.ders, r.soruId}))
            ilkYerler.insert({r.ders, r.soruId}, KitapcikYeri(r.sira));
    for (const Satir &r : std::as_const(satirlar)) {
        AcikUcluAnahtar &a = m_acikUcluAnahtar[numberText(r.ders) + u'/' + numberText(r.kitapcik)];
        a.cevaplar.append(r.cevap);
        a.yerler.append(AcikUcluYeri(r.sira, ilkYerler.value({r.ders, r.soruId}, 0)));
        // Its place on the booklet's sheet is a counted question there.
        const int yer = KitapcikYeri(r.sira);
        if (r.ders < 1 || r.ders > kAnaDersSayisi || r.kitapcik < 1 || r.kitapcik > m_kitapcikSayisi
            || r.kitapcik != std::floor(r.kitapcik) || r.ders != std::floor(r.ders))
            continue;
        AnahtarHucresi &h = m_anahtar[size_t(r.ders)][qsizetype(r.kitapcik)];
        if (h.var && yer >= 1 && yer <= h.soruSayisi)
            h.acikUcluYerleri.append(yer - 1);
    }
}

void PuanHesabi::sabitPuanlariOku()
{
    // A table that cannot be read fails the run: scoring everyone with fixed scores of 0
    // would store wrong LYS scores.
    QHash<int, QStringList> puanlar;
    SqlAdimi s(
        m_db.prepare(QStringLiteral(
            "SELECT ogrenciID, Puan1, Puan2, Puan3, Puan4, Puan5, Puan6 FROM LYSSabitPuan ORDER BY rowid")),
        m_db);
    while (s.satir()) {
        const int id = int(s.sayi(0));
        if (puanlar.contains(id))
            continue;
        QStringList p;
        for (int i = 1; i <= 6; ++i)
            p.append(kirp(s.metin(i)));
        puanlar.insert(id, p);
    }
    m_hesap->setSabitPuanlar(std::move(puanlar));
}

void PuanHesabi::ogrenciHesapla(int ogrenci)
{
    const Ogrenci &o = m_tablo.ogrenciler()[size_t(ogrenci)];
    m_hesap->HafizaTemizle();
    for (int ders = 1; ders <= kAnaDersSayisi; ++ders)
        dersIsaretle(ogrenci, ders);

    const bool netHesaplasin = m_ygs.netHesaplasin();
    if (!netHesaplasin) {
        bool bulundu = true;
        const std::array<double, 5> net = m_ygs.netler(o, bulundu);
        if (!bulundu)
            m_ygsNetiYok.append(o.id);
        for (int d : {1, 3, 2, 4})
            m_hesap->setDersNetSayisi(d, net[size_t(d)]);
    }
    m_hesap->YGSHesapla(netHesaplasin);
    if (m_sabitPuanKullan)
        m_hesap->LYSHesapla_YGSPuandan(o.id);
    else
        m_hesap->LYSHesapla(o.id);

    for (int tip = 1; tip <= 18; ++tip)
        m_tablo.puanAta(ogrenci, tip, m_hesap->Puan(tip));
}

void PuanHesabi::dersIsaretle(int ogrenci, int ders)
{
    const int index = m_anaIndex[size_t(ogrenci)][size_t(ders)];
    if (index < 0)
        return;
    const AnaCevap &satir = m_anaCevaplar[size_t(index)];
    const double kitapcik = satir.kitapcik;
    // A booklet outside 1..count (0 included) has no key: the row is zeroed.
    const bool anahtarVar = kitapcik >= 1 && kitapcik <= m_kitapcikSayisi && kitapcik == std::floor(kitapcik)
                            && m_anahtar[size_t(ders)][qsizetype(kitapcik)].soruSayisi >= 1;
    if (!anahtarVar) {
        satiriSifirla(ogrenci, ders, satir);
        return;
    }
    const AnahtarHucresi &hucre = m_anahtar[size_t(ders)][qsizetype(kitapcik)];
    const int n = hucre.soruSayisi;
    const QString cevap = INFRA::SagaDoldur(satir.cevaplar, n, QStringLiteral(" "));

    const QList<AcikUcluIsaret> acikUclu = acikUcluDegerlendir(m_tablo.ogrenciler()[size_t(ogrenci)], ders);
    const DersSayimlari sayim =
        DersiSay(hucre.anahtar, cevap, m_altDersSorulari[size_t(ders)], hucre.acikUcluYerleri, acikUclu);
    const Sayimlar &s = sayim.ders;
    const double net = clsHesap::NetHesapla(short(s.dogru), short(s.yanlis), m_yanlisDogruOrani);
    {
        SqlAdimi u(m_anaGuncelle, m_db);
        u.bagla(1, qint64(s.dogru));
        u.bagla(2, qint64(s.yanlis));
        u.bagla(3, qint64(s.bos));
        u.bagla(4, net);
        u.bagla(5, netYuzdesi(s, n, net));
        u.bagla(6, satir.rowid);
        u.calistir();
    }
    m_hesap->setDersDogruSayisi(ders, short(s.dogru));
    m_hesap->setDersYanlisSayisi(ders, short(s.yanlis));

    // Sub-subjects take consecutive slices of the main subject's answer string.
    int p = 0;
    for (qsizetype i = 0; i < m_altDersler[size_t(ders)].size(); ++i) {
        const AltDers &alt = m_altDersler[size_t(ders)].at(i);
        const int m = qMax(alt.soruSayisi, 0);
        const Sayimlar &a = sayim.altDersler.at(i);
        // The slice as it stands in the answers, or padded with blanks where they end before it.
        QString dolgulu;
        QStringView dilim;
        if (p + m <= cevap.size()) {
            dilim = QStringView(cevap).sliced(p, m);
        } else {
            dolgulu = cevap.mid(p, m);
            dolgulu += QString(m - dolgulu.size(), u' ');
            dilim = dolgulu;
        }
        p += m;
        const double altNet = clsHesap::NetHesapla(short(a.dogru), short(a.yanlis), m_yanlisDogruOrani);
        altDersYaz(ogrenci, alt.dersId, dilim, kitapcik, a.dogru, a.yanlis, a.bos, altNet,
                   netYuzdesi(a, m, altNet));
    }
}

void PuanHesabi::satiriSifirla(int ogrenci, int ders, const AnaCevap &satir)
{
    {
        SqlAdimi u(m_anaSifirla, m_db);
        u.bagla(1, satir.rowid);
        u.calistir();
    }
    for (const AltDers &alt : m_altDersler[size_t(ders)])
        altDersYaz(ogrenci, alt.dersId, QString(), satir.kitapcik, 0, 0, 0, 0.0, 0.0);
}

void PuanHesabi::altDersYaz(int ogrenci, int altDers, QStringView cevaplar, double kitapcik, int dogru,
                            int yanlis, int bos, double net, double netYuzde)
{
    qint64 rowid = 0;
    for (int k = m_altBas[size_t(ogrenci)]; k < m_altBas[size_t(ogrenci) + 1]; ++k)
        if (m_altSatirlar[size_t(k)].ders == altDers) {
            rowid = m_altSatirlar[size_t(k)].rowid;
            break;
        }
    if (rowid != 0) {
        SqlAdimi u(m_altGuncelle, m_db);
        u.bagla(1, cevaplar);
        u.bagla(2, kitapcik);
        u.bagla(3, qint64(dogru));
        u.bagla(4, qint64(yanlis));
        u.bagla(5, qint64(bos));
        u.bagla(6, net);
        u.bagla(7, netYuzde);
        u.bagla(8, rowid);
        u.calistir();
        return;
    }
    SqlAdimi i(m_altEkle, m_db);
    i.bagla(1, qint64(m_tablo.ogrenciler()[size_t(ogrenci)].id));
    i.bagla(2, qint64(altDers));
    i.bagla(3, cevaplar);
    i.bagla(4, kitapcik);
    i.bagla(5, qint64(dogru));
    i.bagla(6, qint64(yanlis));
    i.bagla(7, qint64(bos));
    i.bagla(8, net);
    i.bagla(9, netYuzde);
    i.calistir();
}

QList<AcikUcluIsaret> PuanHesabi::acikUcluDegerlendir(const Ogrenci &o, int ders)
{
    const qint64 anahtar = anahtarOf(o.id, ders);
    const auto it = m_acikUclu.constFind(anahtar);
    if (it == m_acikUclu.cend())
        return {};
    const AcikUcluSatir &satir = it.value();
    Sayimlar s;
    QList<AcikUcluIsaret> sonuclar;
    if (!satir.cevaplar.isEmpty() && satir.kitapcik != u"0" && IsNumeric(satir.kitapcik)) {
        const double kitapcik = CDbl(satir.kitapcik);
        const AcikUcluAnahtar key = m_acikUcluAnahtar.value(numberText(ders) + u'/' + numberText(kitapcik));
        const QList<SoruSonucu> isaret = AcikUcluSonuclari(satir.cevaplar, key.cevaplar);
        for (qsizetype k = 0; k < isaret.size(); ++k) {
            const SoruSonucu sonuc = isaret.at(k);
            s.dogru += sonuc == SoruSonucu::Dogru;
            s.yanlis += sonuc == SoruSonucu::Yanlis;
            s.bos += sonuc == SoruSonucu::Bos;
            sonuclar.append({sonuc, key.yerler.at(k)});
        }
    }
    SqlAdimi u(m_acikUcluGuncelle, m_db);
    u.bagla(1, qint64(s.dogru));
    u.bagla(2, qint64(s.yanlis));
    u.bagla(3, qint64(s.bos));
    u.bagla(4, satir.rowid);
    u.calistir();
    return sonuclar;
}

} // namespace

bool HesaplamaSuruyor()
{
    return s_hesaplamaSuruyor;
}

void setAktarimSuruyor(bool suruyor)
{
    s_aktarimSuruyor = suruyor;
}

bool AktarimSuruyor()
{
    return s_aktarimSuruyor;
}

RunStatus PuanHesapla(RunProgress *progress, const HesapOnayi &onay, HesapRaporu *rapor)
{
    if (s_hesaplamaSuruyor || s_aktarimSuruyor)
        return RunStatus::Refused;
    std::unique_ptr<Db> db = SinavAc();
    if (!db)
        return RunStatus::Failed;
    return PuanHesapla(*db, progress, onay, rapor);
}

RunStatus PuanHesapla(Db &db, RunProgress *progress, const HesapOnayi &onay, HesapRaporu *rapor)
{
    // The run holds the whole exam in memory and writes it back; a second run on top of it
    // would write over half-finished counts; an import under way is rewriting the students.
    if (s_hesaplamaSuruyor || s_aktarimSuruyor)
        return RunStatus::Refused;
    RunStatus durum = RunStatus::Failed;
    {
        Calisiyor calisiyor;
        // From the first reading to the course program's last row, a screen reader is answered
        // between the students scored and within every reading and writing besides.
        const RunPacing::RunCalls cagrilar;
        // After a stop in the scoring only the students scored go to the course program; after a
        // stop that left the results old nothing does (none of them is current).
        std::optional<QSet<int>> puanlananlar;
        bool guncel = false;
        try {
            PuanHesabi run(db, progress, onay, rapor);
            durum = run.calistir();
            guncel = run.sonuclarGuncel();
            if (durum == RunStatus::Stopped && !run.hepsiPuanlandi())
                puanlananlar = run.puanlananlar();
        } catch (const std::exception &e) {
            // The transaction has been rolled back: the exam keeps the results of its last run.
            const QString tag = QStringLiteral("frmPuanHesaplama.PuanHesapla");
            // A busy or damaged file is named by SQLite's code, whatever the words it came with.
            const long code = db.lastErrorCode() != 0 ? db.lastErrorCode() : sqlite3_errcode(db.handle());
            const QString metin =
                DbFailure::causeSentence(db).isEmpty()
                    ? Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), tag, code)
                    : Genel_Ayarlar::VeritabaniHatasi(db, tag);
            Genel_Ayarlar::HataBildir(code, metin, tag, true);
            return RunStatus::Failed;
        }
        if (durum != RunStatus::Done && durum != RunStatus::Stopped)
            return durum;
        // The export belongs to the run: a second run stays refused until it is over, and
        // whatever it meets, the run's own status stands.
        if (!guncel)
            return durum;
        if (rapor) {
            KorvenModule::ExamSettings ayarlar;
            rapor->kurumAktarimi = KorvenModule::readExamSettings(db, ayarlar)
                                   && ayarlar.ogrencilerGetirmeSekli == OGRENCI_KURUM_DATASINDAN;
        }
        SonuclariKurumProgramaAktar(db, progress, puanlananlar ? &*puanlananlar : nullptr);
    }
    return durum;
}

} // namespace PuanHesabiModule
