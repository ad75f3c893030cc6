#include "scoring/PuanTablosu.h"

#include "core/Db.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "scoring/SqlAdimi.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <stdexcept>

namespace PuanHesabiModule {

namespace {

// The window is told of progress (and asked about a stop) every so many rows.
constexpr int kBildirimAraligi = 256;

// Leading and trailing blanks removed; other characters, and case, count.
QString kirp(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return b == 0 && e == s.size() ? s : s.mid(b, e - b);
}

// A score row as the ranking reads it: the rows are sorted once, by type and best score first,
// and both passes read them in that order.
struct SiraAnahtari
{
    double puan;
    int tip; // the type's group number
    int satir;
    int sinif;
    int kurum;
};

// Competition ranks within each group of a type, best score first: every group's rows come in
// the sorted order, so a group keeps its own rank, previous score and count of ties while the
// pass goes through the types. Within a group the rank and the previous score start at 0, so zero
// scores at the head of a group keep rank 0. False when the user stopped the pass. An empty
// `baslik`: the pass goes on in the step its caller began (the class pass after the sort).
template <typename Grup, typename Yaz>
bool gecis(const LargeArray::Vector<SiraAnahtari> &anahtarlar, int tipSayisi, int grupSayisi, Grup grup,
           Yaz yaz, RunProgress *progress, const QString &baslik, const QString &aciklama)
{
    const size_t durumSayisi = size_t(tipSayisi) * size_t(grupSayisi);
    std::vector<int> derece(durumSayisi, 0), esit(durumSayisi, 0);
    std::vector<double> onceki(durumSayisi, 0.0);
    if (progress) {
        if (baslik.isEmpty())
            progress->setStoppable(true);
        else
            progress->begin(baslik, aciklama, int(anahtarlar.size()));
        progress->setDone(0);
    }
    bool durduruldu = false;
    for (size_t i = 0; i < anahtarlar.size(); ++i) {
        const SiraAnahtari &a = anahtarlar[i];
        const size_t g = size_t(a.tip) * size_t(grupSayisi) + size_t(grup(a));
        if (a.puan == onceki[g]) {
            ++esit[g];
        } else {
            onceki[g] = a.puan;
            derece[g] += esit[g] + 1;
            esit[g] = 0;
        }
        yaz(a.satir, derece[g]);
        if (progress && ((i + 1) % kBildirimAraligi == 0 || i + 1 == anahtarlar.size())) {
            progress->setDone(int(i + 1));
            if (progress->stopRequested()) {
                durduruldu = true;
                break;
            }
        }
    }
    if (progress)
        progress->end();
    return !durduruldu;
}

} // namespace

void PuanTablosu::ogrencileriOku(Db &db)
{
    m_ogrenciler.clear();
    QHash<QPair<QString, QString>, int> siniflar;
    QHash<double, int> kurumlar;
    SqlAdimi s(
        db.prepare(QStringLiteral(
            "SELECT OgrenciID, TCKimlikNo, Numara, Sinif, Sube, KurumID FROM Ogrenciler ORDER BY OgrenciID")),
        db);
    while (s.satir()) {
        Ogrenci o;
        o.id = int(s.tamsayi(0));
        o.tcKimlikNo = kirp(s.metin(1));
        o.numara = kirp(s.metin(2));
        const QPair<QString, QString> sinif(kirp(s.metin(3)), kirp(s.metin(4)));
        o.sinif = int(siniflar.insert(sinif, siniflar.value(sinif, int(siniflar.size()))).value());
        const double kurum = s.sayi(5);
        o.kurum = int(kurumlar.insert(kurum, kurumlar.value(kurum, int(kurumlar.size()))).value());
        m_ogrenciler.push_back(o);
    }
    m_ilkSatir.assign(m_ogrenciler.size(), {});
    for (auto &a : m_ilkSatir)
        a.fill(-1);
}

int PuanTablosu::ogrenciIndex(qint64 ogrenciId) const
{
    const auto it = std::lower_bound(m_ogrenciler.begin(), m_ogrenciler.end(), ogrenciId,
                                     [](const Ogrenci &o, qint64 id) { return o.id < id; });
    return it != m_ogrenciler.end() && it->id == ogrenciId ? int(it - m_ogrenciler.begin()) : -1;
}

void PuanTablosu::puanlariOku(Db &db)
{
    m_satirlar.clear();
    m_satirlar.reserve(m_ogrenciler.size() * 18);
    SqlAdimi s(
        db.prepare(QStringLiteral(
            "SELECT rowid, OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum FROM Puanlar ORDER BY rowid")),
        db);
    while (s.satir()) {
        const int ogrenci = ogrenciIndex(s.tamsayi(1));
        if (ogrenci < 0)
            continue; // a deleted student's rows take no part
        Satir r;
        r.rowid = s.tamsayi(0);
        r.tip = s.sayi(2);
        r.puan = s.sayi(3);
        r.ogrenci = ogrenci;
        if (!s.bos(4))
            r.eskiSiraSinif = int(s.tamsayi(4));
        if (!s.bos(5))
            r.eskiSiraKurum = int(s.tamsayi(5));
        r.puanBos = s.bos(3);
        const int tip = int(r.tip);
        if (tip >= 1 && tip <= 18 && r.tip == tip && m_ilkSatir[size_t(ogrenci)][size_t(tip)] < 0)
            m_ilkSatir[size_t(ogrenci)][size_t(tip)] = int(m_satirlar.size());
        m_satirlar.push_back(r);
    }
}

bool PuanTablosu::puanVar(int ogrenci) const
{
    const std::array<int, 19> &ilk = m_ilkSatir[size_t(ogrenci)];
    return std::any_of(ilk.cbegin() + 1, ilk.cend(), [](int satir) { return satir >= 0; });
}

bool PuanTablosu::tamPuanli() const
{
    return std::all_of(m_ilkSatir.cbegin(), m_ilkSatir.cend(), [](const std::array<int, 19> &ilk) {
        return std::all_of(ilk.cbegin() + 1, ilk.cend(), [](int satir) { return satir >= 0; });
    });
}

void PuanTablosu::puanAta(int ogrenci, int tip, double puan)
{
    int &ilk = m_ilkSatir[size_t(ogrenci)][size_t(tip)];
    if (ilk < 0) {
        ilk = int(m_satirlar.size());
        Satir r;
        r.tip = tip;
        r.ogrenci = ogrenci;
        r.puan = puan;
        r.puanDegisti = true;
        m_satirlar.push_back(r);
        return;
    }
    Satir &r = m_satirlar[size_t(ilk)];
    // An empty stored score reads as 0 but is written all the same.
    r.puanDegisti = r.puanDegisti || r.puanBos || r.puan != puan;
    r.puanBos = false;
    r.puan = puan;
}

bool PuanTablosu::sirala(RunProgress *progress)
{
    // The grouping and the sort of a large exam's million rows take seconds before the class pass
    // counts its first row: they are that step's start, shown from the first row grouped (the
    // window drawn and a screen reader answered between the blocks), with no stop until the pass.
    if (progress) {
        progress->begin(
            QStringLiteral("Öğrenci Sınıf Sıralaması"),
            QStringLiteral("Öğrencilerin sınıf sırası bulunuyor. Lütfen işlemin bitmesini bekleyiniz."),
            int(m_satirlar.size()));
        progress->setStoppable(false);
        progress->setDone(0);
    }
    const auto ara = [progress] {
        if (progress)
            progress->setDone(0);
        else
            RunPacing::RunCalls::atItem();
    };
    // The rows a screen reader's calls are looked for between, in the loops over every score row
    // (a large exam's million rows take a good part of a second).
    constexpr size_t kSatirBlogu = 4096;
    // Each type's group number in the order the types first occur: looked up once per row,
    // added only for a new type.
    QHash<double, int> tipler;
    std::vector<int> tipNo(m_satirlar.size());
    std::vector<size_t> tipBasi(1, 0); // where each type's rows begin, then the end
    int sinifSayisi = 1, kurumSayisi = 1;
    for (size_t i = 0; i < m_satirlar.size(); ++i) {
        const Satir &r = m_satirlar[i];
        auto it = tipler.constFind(r.tip);
        if (it == tipler.cend()) {
            it = tipler.insert(r.tip, int(tipler.size()));
            tipBasi.push_back(0);
        }
        tipNo[i] = it.value();
        ++tipBasi[size_t(it.value()) + 1];
        const Ogrenci &o = m_ogrenciler[size_t(r.ogrenci)];
        sinifSayisi = std::max(sinifSayisi, o.sinif + 1);
        kurumSayisi = std::max(kurumSayisi, o.kurum + 1);
        if (i % kSatirBlogu == 0)
            ara();
    }
    const int tipSayisi = int(tipler.size());
    for (size_t t = 1; t < tipBasi.size(); ++t)
        tipBasi[t] += tipBasi[t - 1];
    // One order serves both passes: a class's or an institution's rows of a type come in it best
    // first, whatever the other groups between them. The rows are laid in their types' order and
    // each type is sorted on its own, a screen reader's calls served between them: one sort of a
    // large exam's million rows kept them waiting a good part of a second.
    LargeArray::Vector<SiraAnahtari> anahtarlar(m_satirlar.size());
    {
        std::vector<size_t> yer(tipBasi.begin(), tipBasi.end() - 1);
        for (size_t i = 0; i < m_satirlar.size(); ++i) {
            const Satir &r = m_satirlar[i];
            const Ogrenci &o = m_ogrenciler[size_t(r.ogrenci)];
            anahtarlar[yer[size_t(tipNo[i])]++] = {r.puan, tipNo[i], int(i), o.sinif, o.kurum};
            if (i % kSatirBlogu == 0)
                ara();
        }
    }
    ara();
    for (int t = 0; t < tipSayisi; ++t) {
        std::sort(anahtarlar.begin() + std::ptrdiff_t(tipBasi[size_t(t)]),
                  anahtarlar.begin() + std::ptrdiff_t(tipBasi[size_t(t) + 1]),
                  [](const SiraAnahtari &x, const SiraAnahtari &y) { return x.puan > y.puan; });
        ara();
    }
    const bool sinifTamam = gecis(
        anahtarlar, tipSayisi, sinifSayisi, [](const SiraAnahtari &a) { return a.sinif; },
        [this](int satir, int derece) { m_satirlar[size_t(satir)].siraSinif = derece; }, progress, QString(),
        QString());
    const bool kurumTamam = gecis(
        anahtarlar, tipSayisi, kurumSayisi, [](const SiraAnahtari &a) { return a.kurum; },
        [this](int satir, int derece) { m_satirlar[size_t(satir)].siraKurum = derece; }, progress,
        QStringLiteral("Öğrenci Kurum Sıralaması"),
        QStringLiteral("Öğrencilerin kurum sırası bulunuyor. Lütfen işlemin bitmesini bekleyiniz."));
    return sinifTamam && kurumTamam;
}

bool PuanTablosu::siraEksik() const
{
    return std::any_of(m_satirlar.cbegin(), m_satirlar.cend(), [](const Satir &r) {
        return (r.siraSinif == kYok && r.eskiSiraSinif == kYok)
               || (r.siraKurum == kYok && r.eskiSiraKurum == kYok);
    });
}

void PuanTablosu::yaz(Db &db, RunProgress *progress) const
{
    // A step of its own, with its count and no stop: the rows go back as the ranks left them.
    if (progress) {
        progress->begin(QStringLiteral("Puanların Kaydedilmesi"),
                        QStringLiteral("Öğrencilerin puanları ve sıraları kaydediliyor. Lütfen işlemin "
                                       "bitmesini bekleyiniz."),
                        int(m_satirlar.size()));
        progress->setStoppable(false);
        progress->setDone(0);
    }
    size_t yazilan = 0;
    auto komut = [&db](const QString &sql) {
        sqlite3_stmt *stmt = db.prepare(sql);
        if (!stmt)
            throw std::runtime_error(db.lastError().toStdString());
        return stmt;
    };
    sqlite3_stmt *ekle = komut(QStringLiteral(
        "INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) VALUES (?, ?, ?, ?, ?)"));
    sqlite3_stmt *puanGuncelle =
        komut(QStringLiteral("UPDATE Puanlar SET Puan = ?, SiraSinif = ?, SiraKurum = ? WHERE rowid = ?"));
    sqlite3_stmt *siraGuncelle =
        komut(QStringLiteral("UPDATE Puanlar SET SiraSinif = ?, SiraKurum = ? WHERE rowid = ?"));
    for (const Satir &r : m_satirlar) {
        // Rows a stop left unreached keep the rank they had.
        const int sinif = r.siraSinif == kYok ? r.eskiSiraSinif : r.siraSinif;
        const int kurum = r.siraKurum == kYok ? r.eskiSiraKurum : r.siraKurum;
        auto baglaSira = [&](SqlAdimi &s, int index, int sira) {
            if (sira != kYok)
                s.bagla(index, qint64(sira));
        };
        if (r.rowid == 0) {
            SqlAdimi s(ekle, db);
            s.bagla(1, qint64(m_ogrenciler[size_t(r.ogrenci)].id));
            s.bagla(2, qint64(r.tip));
            s.bagla(3, r.puan);
            baglaSira(s, 4, sinif);
            baglaSira(s, 5, kurum);
            s.calistir();
        } else if (r.puanDegisti) {
            SqlAdimi s(puanGuncelle, db);
            s.bagla(1, r.puan);
            baglaSira(s, 2, sinif);
            baglaSira(s, 3, kurum);
            s.bagla(4, r.rowid);
            s.calistir();
        } else if (sinif != r.eskiSiraSinif || kurum != r.eskiSiraKurum) {
            SqlAdimi s(siraGuncelle, db);
            baglaSira(s, 1, sinif);
            baglaSira(s, 2, kurum);
            s.bagla(3, r.rowid);
            s.calistir();
        }
        ++yazilan;
        if (progress && (yazilan % kBildirimAraligi == 0 || yazilan == m_satirlar.size()))
            progress->setDone(int(yazilan));
    }
}

} // namespace PuanHesabiModule
