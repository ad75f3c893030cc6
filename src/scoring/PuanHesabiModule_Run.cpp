// The whole-exam scoring run: everything is read once, every student is marked in memory and
// the counts and scores are written with prepared statements inside one transaction.

#include "scoring/PuanHesabiModule.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/YgsSonucModule.h"
#include "scoring/RunProgress.h"
#include "scoring/SqlAdimi.h"
#include "scoring/clsHesap.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

namespace PuanHesabiModule {

namespace {

bool s_hesaplamaSuruyor = false;

constexpr int kAnaDersSayisi = 15;

// One cell of the key table: the key text of a subject in a booklet, one character per
// question position.
struct AnahtarHucresi
{
    int soruSayisi = 0;
    QString anahtar;
    bool var = false;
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

struct Ogrenci
{
    int id = 0;
    QString tcKimlikNo;
    QString numara;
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
    bool hazirla(Db &db)
    {
        if (gSinavTuru != SINAV_TURU_LYS)
            return true;
        m_sekil = gYgsBaglantiSekli;
        switch (m_sekil) {
        case 1:
            // Settings 2001..2004: Türkçe, Temel Matematik, Sosyal Bilgiler, Fen Bilimleri.
            m_sabit[1] = SayiDegeri(ayar(db, 2001));
            m_sabit[3] = SayiDegeri(ayar(db, 2002));
            m_sabit[2] = SayiDegeri(ayar(db, 2003));
            m_sabit[4] = SayiDegeri(ayar(db, 2004));
            return true;
        case 2:
            YgsNetleriniGetir(db, 0);
            for (int i = 1; i < gYgsNetleri.size(); ++i)
                if (!m_kayitlar.contains(gYgsNetleri.at(i).OgrenciID))
                    m_kayitlar.insert(gYgsNetleri.at(i).OgrenciID, i);
            return true;
        case 3:
            return havuzuAc();
        default:
            return true;
        }
    }

    bool netHesaplasin() const { return gSinavTuru != SINAV_TURU_LYS || m_sekil < 1 || m_sekil > 3; }

    std::array<double, 5> netler(const Ogrenci &o)
    {
        std::array<double, 5> net{};
        if (m_sekil == 1) {
            net = m_sabit;
        } else if (m_sekil == 2) {
            const auto it = m_kayitlar.constFind(o.id);
            if (it != m_kayitlar.cend()) {
                const YgsNetKaydi &k = gYgsNetleri.at(it.value());
                for (int d : {1, 3, 2, 4})
                    if (k.Adet[size_t(d)] > 0)
                        net[size_t(d)] = roundDecimal(k.Net[size_t(d)] / k.Adet[size_t(d)], 2);
            }
        } else if (m_sekil == 3) {
            QString anahtar = o.tcKimlikNo;
            if (anahtar.isEmpty())
                anahtar = o.numara;
            if (anahtar.isEmpty())
                return net;
            SqlAdimi bul(m_havuz->prepare(QStringLiteral(
                "SELECT TrkDogru, TrkYanlis, SosDogru, SosYanlis, MatDogru, MatYanlis, FenDogru, FenYanlis "
                "FROM YgsSonuc WHERE TcKimlikNo = ? LIMIT 1")));
            bul.bagla(1, anahtar);
            if (bul.satir()) {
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
        if (!QFileInfo::exists(yol) || !m_havuz->open(yol, Db::OpenMode::ReadOnly)
            || !m_havuz->tableExists(QStringLiteral("YgsSonuc"))) {
            m_havuz.reset();
            MsgBox(QStringLiteral("YGS sonuçları dosyası açılamadığı için puan hesaplanamıyor.\r\n") + yol,
                   vb::Critical, QStringLiteral("DİKKAT"));
            return false;
        }
        return true;
    }

    int m_sekil = 0;
    std::array<double, 5> m_sabit{};
    QHash<int, int> m_kayitlar;
    std::unique_ptr<Db> m_havuz;
};

class PuanHesabi
{
public:
    PuanHesabi(Db &db, RunProgress *progress) : m_db(db), m_progress(progress) {}

    RunStatus calistir();

private:
    void anahtarTablosu();
    void altDersTablosu();
    void ogrencileriOku();
    void cevaplariOku();
    void puanSatirlariniOku();
    void acikUcluOku();
    void sabitPuanlariOku();
    void ogrenciHesapla(const Ogrenci &o);
    void dersIsaretle(const Ogrenci &o, int ders);
    void satiriSifirla(const Ogrenci &o, int ders, const AnaCevap &satir);
    void altDersYaz(const Ogrenci &o, int altDers, const QString &cevaplar, double kitapcik, int dogru, int yanlis,
                    int bos, double net, double netYuzde);
    int acikUcluDegerlendir(const Ogrenci &o, int ders);

    Db &m_db;
    RunProgress *m_progress;
    std::unique_ptr<clsHesap> m_hesap;
    YgsKaynagi m_ygs;
    bool m_sabitPuanKullan = false;
    std::array<QList<AnahtarHucresi>, kAnaDersSayisi + 1> m_anahtar;
    std::array<QList<AltDers>, kAnaDersSayisi + 1> m_altDersler;
    QList<Ogrenci> m_ogrenciler;
    QHash<qint64, AnaCevap> m_anaCevaplar;
    QHash<qint64, qint64> m_altCevapSatirlari;
    QHash<qint64, qint64> m_puanSatirlari;
    QHash<qint64, AcikUcluSatir> m_acikUclu;
    QHash<QString, QStringList> m_acikUcluAnahtar; // "DersID/Kitapcik" -> keys in SoruID order
    QHash<qint64, int> m_acikUcluSonuc;            // evaluated once per student and subject
};

RunStatus PuanHesabi::calistir()
{
    if (!HesaplamaBilgileriniKontrolEt(m_db))
        return RunStatus::Refused;

    HesapVerileri veriler;
    QString hata;
    if (!veriler.yukle(m_db, &hata))
        throw std::runtime_error(hata.toStdString());
    m_hesap = std::make_unique<clsHesap>(veriler);

    if (!m_ygs.hazirla(m_db))
        return RunStatus::Failed;

    anahtarTablosu();
    altDersTablosu();
    ogrencileriOku();
    cevaplariOku();
    puanSatirlariniOku();
    acikUcluOku();
    m_sabitPuanKullan = GenelModule::DosyaVarmi(gProgramYolu + QStringLiteral("/YGS_puan.ini"));
    if (m_sabitPuanKullan)
        sabitPuanlariOku();

    if (m_progress) {
        m_progress->begin(QStringLiteral("Öğrenci Puanlarının Hesaplanması"),
                          QStringLiteral("Öğrencilerin puanları hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz."),
                          int(m_ogrenciler.size()));
        m_progress->setDone(0);
    }
    struct ProgressEnd
    {
        RunProgress *p;
        ~ProgressEnd()
        {
            if (p)
                p->end();
        }
    } progressEnd{m_progress};

    bool durduruldu = false;
    {
        Transaction tx(m_db);
        if (!tx.isActive())
            throw std::runtime_error(m_db.lastError().toStdString());
        for (int i = 0; i < m_ogrenciler.size(); ++i) {
            ogrenciHesapla(m_ogrenciler.at(i));
            if (m_progress) {
                m_progress->setDone(i + 1);
                if (m_progress->stopRequested()) {
                    durduruldu = i + 1 < m_ogrenciler.size();
                    break;
                }
            }
        }
        if (!tx.commit())
            throw std::runtime_error(m_db.lastError().toStdString());
    }
    return durduruldu ? RunStatus::Stopped : RunStatus::Done;
}

void PuanHesabi::anahtarTablosu()
{
    for (int d = 1; d <= kAnaDersSayisi; ++d)
        m_anahtar[size_t(d)] = QList<AnahtarHucresi>(qMax(gKitapcikSayisi, 0) + 1);
    SqlAdimi s(m_db.prepare(QStringLiteral(
        "SELECT Sorular.DersID, Sorular.Kitapcik, Sorular.SiraNo, Sorular.Cevap, Dersler.SoruSayisi "
        "FROM Sorular INNER JOIN Dersler ON Sorular.DersID = Dersler.DersID "
        "ORDER BY Sorular.DersID, Sorular.Kitapcik, Sorular.SiraNo")),
        m_db);
    while (s.satir()) {
        const double ders = s.sayi(0);
        const double kitapcik = s.sayi(1);
        // Key rows of booklets beyond the exam's count (left from a higher count) serve nobody:
        // students with such a booklet have no key and get zero counts.
        if (ders < 1 || ders > kAnaDersSayisi || kitapcik < 1 || kitapcik > gKitapcikSayisi)
            continue;
        AnahtarHucresi &h = m_anahtar[size_t(ders)][qsizetype(kitapcik)];
        if (!h.var) {
            h.var = true;
            h.soruSayisi = int(s.sayi(4));
            h.anahtar = QString(qMax(h.soruSayisi, 0), u' ');
        }
        const double p = s.sayi(2);
        const QString cevap = kirp(s.metin(3));
        if (p >= 1 && p <= h.soruSayisi && !cevap.isEmpty())
            h.anahtar[qsizetype(p) - 1] = cevap.at(0);
    }
}

void PuanHesabi::altDersTablosu()
{
    SqlAdimi s(m_db.prepare(QStringLiteral(
                   "SELECT DersID, SoruSayisi, UstDersID FROM Dersler WHERE UstDersID BETWEEN 1 AND 15 "
                   "ORDER BY UstDersID, DersID")),
               m_db);
    while (s.satir())
        m_altDersler[size_t(s.sayi(2))].append({int(s.sayi(0)), int(s.sayi(1))});
}

void PuanHesabi::ogrencileriOku()
{
    SqlAdimi s(m_db.prepare(QStringLiteral("SELECT OgrenciID, TCKimlikNo, Numara FROM Ogrenciler ORDER BY OgrenciID")),
               m_db);
    while (s.satir())
        m_ogrenciler.append({int(s.sayi(0)), kirp(s.metin(1)), kirp(s.metin(2))});
}

void PuanHesabi::cevaplariOku()
{
    m_anaCevaplar.reserve(m_ogrenciler.size() * 4);
    SqlAdimi s(m_db.prepare(QStringLiteral(
                   "SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik FROM Cevaplar ORDER BY rowid")),
               m_db);
    while (s.satir()) {
        const qint64 ders = s.tamsayi(2);
        const qint64 anahtar = anahtarOf(s.tamsayi(1), ders);
        if (ders >= 1 && ders <= kAnaDersSayisi) {
            // The seek finds the first row of a (student, subject) pair.
            if (!m_anaCevaplar.contains(anahtar))
                m_anaCevaplar.insert(anahtar, {s.tamsayi(0), s.metin(3), s.sayi(4)});
        } else if (!m_altCevapSatirlari.contains(anahtar)) {
            m_altCevapSatirlari.insert(anahtar, s.tamsayi(0));
        }
    }
}

void PuanHesabi::puanSatirlariniOku()
{
    m_puanSatirlari.reserve(m_ogrenciler.size() * 18);
    SqlAdimi s(m_db.prepare(QStringLiteral("SELECT rowid, OgrenciID, PuanTipID FROM Puanlar ORDER BY rowid")), m_db);
    while (s.satir()) {
        const qint64 anahtar = anahtarOf(s.tamsayi(1), s.tamsayi(2));
        if (!m_puanSatirlari.contains(anahtar))
            m_puanSatirlari.insert(anahtar, s.tamsayi(0));
    }
}

void PuanHesabi::acikUcluOku()
{
    if (!m_db.tableExists(QStringLiteral("CevaplarAU")) || !m_db.tableExists(QStringLiteral("AcikUcluCevaplar")))
        return;
    {
        SqlAdimi s(m_db.prepare(QStringLiteral(
                       "SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok FROM CevaplarAU ORDER BY rowid")),
                   m_db);
        while (s.satir()) {
            const qint64 anahtar = anahtarOf(s.tamsayi(1), s.tamsayi(2));
            if (m_acikUclu.contains(anahtar))
                continue;
            const QString kitapcik = kirp(s.metin(5)) == u"0" ? kirp(s.metin(4)) : QStringLiteral("0");
            m_acikUclu.insert(anahtar, {s.tamsayi(0), kirp(s.metin(3)), kitapcik});
        }
    }
    SqlAdimi s(m_db.prepare(QStringLiteral(
                   "SELECT DersID, Kitapcik, Cevap FROM AcikUcluCevaplar ORDER BY DersID, Kitapcik, SoruID, rowid")),
               m_db);
    while (s.satir()) {
        const QString anahtar = numberText(s.sayi(0)) + u'/' + numberText(s.sayi(1));
        m_acikUcluAnahtar[anahtar].append(kirp(s.metin(2)));
    }
}

void PuanHesabi::sabitPuanlariOku()
{
    QHash<int, QStringList> puanlar;
    if (m_db.tableExists(QStringLiteral("LYSSabitPuan"))) {
        SqlAdimi s(m_db.prepare(QStringLiteral(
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
    }
    m_hesap->setSabitPuanlar(std::move(puanlar));
}

void PuanHesabi::ogrenciHesapla(const Ogrenci &o)
{
    m_hesap->HafizaTemizle();
    for (int ders = 1; ders <= kAnaDersSayisi; ++ders)
        dersIsaretle(o, ders);

    const bool netHesaplasin = m_ygs.netHesaplasin();
    if (!netHesaplasin) {
        const std::array<double, 5> net = m_ygs.netler(o);
        for (int d : {1, 3, 2, 4})
            m_hesap->setDersNetSayisi(d, net[size_t(d)]);
    }
    m_hesap->YGSHesapla(netHesaplasin);
    if (m_sabitPuanKullan)
        m_hesap->LYSHesapla_YGSPuandan(o.id);
    else
        m_hesap->LYSHesapla(o.id);

    for (int tip = 1; tip <= 18; ++tip) {
        const auto it = m_puanSatirlari.constFind(anahtarOf(o.id, tip));
        if (it != m_puanSatirlari.cend()) {
            SqlAdimi s(m_db.prepare(QStringLiteral("UPDATE Puanlar SET Puan = ? WHERE rowid = ?")), m_db);
            s.bagla(1, m_hesap->Puan(tip));
            s.bagla(2, it.value());
            s.calistir();
        } else {
            SqlAdimi s(m_db.prepare(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)")),
                       m_db);
            s.bagla(1, qint64(o.id));
            s.bagla(2, qint64(tip));
            s.bagla(3, m_hesap->Puan(tip));
            s.calistir();
            m_puanSatirlari.insert(anahtarOf(o.id, tip), sqlite3_last_insert_rowid(m_db.handle()));
        }
    }
}

void PuanHesabi::dersIsaretle(const Ogrenci &o, int ders)
{
    const auto it = m_anaCevaplar.constFind(anahtarOf(o.id, ders));
    if (it == m_anaCevaplar.cend())
        return;
    const AnaCevap &satir = it.value();
    const double kitapcik = satir.kitapcik;
    const bool anahtarVar = kitapcik >= 1 && kitapcik <= gKitapcikSayisi && kitapcik == std::floor(kitapcik)
                            && m_anahtar[size_t(ders)][qsizetype(kitapcik)].soruSayisi >= 1;
    if (!anahtarVar) {
        satiriSifirla(o, ders, satir);
        return;
    }
    const AnahtarHucresi &hucre = m_anahtar[size_t(ders)][qsizetype(kitapcik)];
    const int n = hucre.soruSayisi;
    const QString cevap = INFRA::SagaDoldur(satir.cevaplar, n, QStringLiteral(" "));

    Sayimlar s = Isaretle(hucre.anahtar, cevap, 0, n);
    const int acikUcluDogru = acikUcluDegerlendir(o, ders);
    s.dogru += acikUcluDogru;
    const double net = clsHesap::NetHesapla(short(s.dogru), short(s.yanlis));
    {
        SqlAdimi u(m_db.prepare(QStringLiteral(
                       "UPDATE Cevaplar SET Dogru = ?, Yanlis = ?, Bos = ?, Net = ?, NetYuzde = ? WHERE rowid = ?")),
                   m_db);
        u.bagla(1, qint64(s.dogru));
        u.bagla(2, qint64(s.yanlis));
        u.bagla(3, qint64(s.bos));
        u.bagla(4, net);
        u.bagla(5, NetYuzdesi(net, n - s.haric));
        u.bagla(6, satir.rowid);
        u.calistir();
    }
    m_hesap->setDersDogruSayisi(ders, short(s.dogru));
    m_hesap->setDersYanlisSayisi(ders, short(s.yanlis));

    // Sub-subjects take consecutive slices of the main subject's answer string.
    int p = 0;
    for (const AltDers &alt : m_altDersler[size_t(ders)]) {
        const int m = qMax(alt.soruSayisi, 0);
        Sayimlar a = Isaretle(hucre.anahtar, cevap, p, m);
        QString dilim = cevap.mid(p, m);
        if (dilim.size() < m)
            dilim += QString(m - dilim.size(), u' ');
        p += m;
        a.dogru += acikUcluDogru;
        const double altNet = clsHesap::NetHesapla(short(a.dogru), short(a.yanlis));
        altDersYaz(o, alt.dersId, dilim, kitapcik, a.dogru, a.yanlis, a.bos, altNet, NetYuzdesi(altNet, m - a.haric));
    }
}

void PuanHesabi::satiriSifirla(const Ogrenci &o, int ders, const AnaCevap &satir)
{
    {
        SqlAdimi u(m_db.prepare(QStringLiteral(
                       "UPDATE Cevaplar SET Dogru = 0, Yanlis = 0, Bos = 0, Net = 0, NetYuzde = 0 WHERE rowid = ?")),
                   m_db);
        u.bagla(1, satir.rowid);
        u.calistir();
    }
    for (const AltDers &alt : m_altDersler[size_t(ders)])
        altDersYaz(o, alt.dersId, QString(), satir.kitapcik, 0, 0, 0, 0.0, 0.0);
}

void PuanHesabi::altDersYaz(const Ogrenci &o, int altDers, const QString &cevaplar, double kitapcik, int dogru,
                            int yanlis, int bos, double net, double netYuzde)
{
    const qint64 anahtar = anahtarOf(o.id, altDers);
    const auto it = m_altCevapSatirlari.constFind(anahtar);
    if (it != m_altCevapSatirlari.cend()) {
        SqlAdimi u(m_db.prepare(QStringLiteral("UPDATE Cevaplar SET Cevaplar = ?, Kitapcik = ?, Dogru = ?, Yanlis = ?, "
                                               "Bos = ?, Net = ?, NetYuzde = ? WHERE rowid = ?")),
                   m_db);
        u.bagla(1, cevaplar);
        u.bagla(2, kitapcik);
        u.bagla(3, qint64(dogru));
        u.bagla(4, qint64(yanlis));
        u.bagla(5, qint64(bos));
        u.bagla(6, net);
        u.bagla(7, netYuzde);
        u.bagla(8, it.value());
        u.calistir();
        return;
    }
    SqlAdimi i(m_db.prepare(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, Dogru, "
                                           "Yanlis, Bos, Net, NetYuzde) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")),
               m_db);
    i.bagla(1, qint64(o.id));
    i.bagla(2, qint64(altDers));
    i.bagla(3, cevaplar);
    i.bagla(4, kitapcik);
    i.bagla(5, qint64(dogru));
    i.bagla(6, qint64(yanlis));
    i.bagla(7, qint64(bos));
    i.bagla(8, net);
    i.bagla(9, netYuzde);
    i.calistir();
    m_altCevapSatirlari.insert(anahtar, sqlite3_last_insert_rowid(m_db.handle()));
}

int PuanHesabi::acikUcluDegerlendir(const Ogrenci &o, int ders)
{
    const qint64 anahtar = anahtarOf(o.id, ders);
    const auto it = m_acikUclu.constFind(anahtar);
    if (it == m_acikUclu.cend())
        return 0;
    const AcikUcluSatir &satir = it.value();
    Sayimlar s;
    if (!satir.cevaplar.isEmpty() && satir.kitapcik != u"0" && IsNumeric(satir.kitapcik)) {
        const QString k = numberText(ders) + u'/' + numberText(CDbl(satir.kitapcik));
        s = AcikUcluIsaretle(satir.cevaplar, m_acikUcluAnahtar.value(k));
    }
    SqlAdimi u(m_db.prepare(QStringLiteral("UPDATE CevaplarAU SET Dogru = ?, Yanlis = ?, Bos = ? WHERE rowid = ?")),
               m_db);
    u.bagla(1, qint64(s.dogru));
    u.bagla(2, qint64(s.yanlis));
    u.bagla(3, qint64(s.bos));
    u.bagla(4, satir.rowid);
    u.calistir();
    return s.dogru;
}

} // namespace

bool HesaplamaSuruyor()
{
    return s_hesaplamaSuruyor;
}

RunStatus PuanHesapla(RunProgress *progress)
{
    if (s_hesaplamaSuruyor)
        return RunStatus::Refused;
    std::unique_ptr<Db> db = SinavAc();
    if (!db)
        return RunStatus::Failed;
    return PuanHesapla(*db, progress);
}

RunStatus PuanHesapla(Db &db, RunProgress *progress)
{
    // The run holds the whole exam in memory and writes it back; a second run on top of it
    // would write over half-finished counts.
    if (s_hesaplamaSuruyor)
        return RunStatus::Refused;
    RunStatus durum = RunStatus::Failed;
    {
        Calisiyor calisiyor;
        try {
            PuanHesabi run(db, progress);
            durum = run.calistir();
        } catch (const std::exception &e) {
            // The transaction has been rolled back: the exam keeps the results of its last run.
            Genel_Ayarlar::HataGoster(sqlite3_errcode(db.handle()), QString::fromUtf8(e.what()),
                                      QStringLiteral("frmPuanHesaplama.PuanHesapla"), true);
            return RunStatus::Failed;
        }
        if (durum != RunStatus::Done && durum != RunStatus::Stopped)
            return durum;
        // Ranks (and the export) follow a stop as well, over the scores as they stand.
        PuanSiralamasi(db, progress);
    }
    SonuclariKurumProgramaAktar();
    return durum;
}

} // namespace PuanHesabiModule
