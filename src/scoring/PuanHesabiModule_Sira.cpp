// Class and institution ranks. Both passes sort the score rows in memory and the ranks are
// written back in one transaction, only where they changed.

#include "scoring/PuanHesabiModule.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "scoring/RunProgress.h"
#include "scoring/SqlAdimi.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace PuanHesabiModule {

namespace {

constexpr qint64 kBos = std::numeric_limits<qint64>::min();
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

struct PuanSatiri
{
    qint64 rowid = 0;
    double tip = 0;
    double puan = 0;
    int sinif = 0; // interned (Sinif, Sube) pair, both trimmed
    double kurum = 0;
    qint64 eskiSiraSinif = kBos;
    qint64 eskiSiraKurum = kBos;
    qint64 siraSinif = kBos;
    qint64 siraKurum = kBos;
};

// Competition ranks over rows already in group order, best score first. Within a group the
// rank and the previous score start at 0, so zero scores at the head of a group keep rank 0.
template<typename AyniGrup, typename Yaz>
void sirala(std::vector<PuanSatiri> &satirlar, const std::vector<int> &sira, AyniGrup ayniGrup, Yaz yaz,
            RunProgress *progress, const QString &baslik, const QString &aciklama)
{
    if (progress) {
        progress->begin(baslik, aciklama, int(sira.size()));
        progress->setDone(0);
    }
    qint64 derece = 0;
    double onceki = 0;
    qint64 esit = 0;
    for (size_t i = 0; i < sira.size(); ++i) {
        PuanSatiri &r = satirlar[size_t(sira[i])];
        if (i == 0 || !ayniGrup(satirlar[size_t(sira[i - 1])], r)) {
            derece = 0;
            onceki = 0;
            esit = 0;
        }
        if (r.puan == onceki) {
            ++esit;
        } else {
            onceki = r.puan;
            derece += esit + 1;
            esit = 0;
        }
        yaz(r, derece);
        if (progress && ((i + 1) % kBildirimAraligi == 0 || i + 1 == sira.size())) {
            progress->setDone(int(i + 1));
            if (progress->stopRequested())
                break;
        }
    }
    if (progress)
        progress->end();
}

void siralamaYap(Db &db, RunProgress *progress)
{
    std::vector<PuanSatiri> satirlar;
    QHash<QPair<QString, QString>, int> siniflar;
    {
        SqlAdimi s(db.prepare(QStringLiteral(
                       "SELECT P.rowid, P.PuanTipID, P.Puan, O.Sinif, O.Sube, O.KurumID, P.SiraSinif, P.SiraKurum "
                       "FROM Puanlar AS P INNER JOIN Ogrenciler AS O ON P.OgrenciID = O.OgrenciID")),
                   db);
        while (s.satir()) {
            PuanSatiri r;
            r.rowid = s.tamsayi(0);
            r.tip = s.sayi(1);
            r.puan = s.sayi(2);
            const QPair<QString, QString> sinif(kirp(s.metin(3)), kirp(s.metin(4)));
            auto it = siniflar.constFind(sinif);
            if (it == siniflar.cend())
                it = siniflar.insert(sinif, int(siniflar.size()));
            r.sinif = it.value();
            r.kurum = s.sayi(5);
            if (!s.bos(6))
                r.eskiSiraSinif = s.tamsayi(6);
            if (!s.bos(7))
                r.eskiSiraKurum = s.tamsayi(7);
            satirlar.push_back(r);
        }
    }

    std::vector<int> sira(satirlar.size());
    for (size_t i = 0; i < sira.size(); ++i)
        sira[i] = int(i);

    std::sort(sira.begin(), sira.end(), [&](int a, int b) {
        const PuanSatiri &x = satirlar[size_t(a)];
        const PuanSatiri &y = satirlar[size_t(b)];
        if (x.tip != y.tip)
            return x.tip < y.tip;
        if (x.sinif != y.sinif)
            return x.sinif < y.sinif;
        return x.puan > y.puan;
    });
    sirala(
        satirlar, sira, [](const PuanSatiri &x, const PuanSatiri &y) { return x.tip == y.tip && x.sinif == y.sinif; },
        [](PuanSatiri &r, qint64 d) { r.siraSinif = d; }, progress, QStringLiteral("Öğrenci Sınıf Sıralaması"),
        QStringLiteral("Öğrencilerin sınıf sırası bulunuyor. Lütfen işlemin bitmesini bekleyiniz."));

    std::sort(sira.begin(), sira.end(), [&](int a, int b) {
        const PuanSatiri &x = satirlar[size_t(a)];
        const PuanSatiri &y = satirlar[size_t(b)];
        if (x.tip != y.tip)
            return x.tip < y.tip;
        if (x.kurum != y.kurum)
            return x.kurum < y.kurum;
        return x.puan > y.puan;
    });
    sirala(
        satirlar, sira, [](const PuanSatiri &x, const PuanSatiri &y) { return x.tip == y.tip && x.kurum == y.kurum; },
        [](PuanSatiri &r, qint64 d) { r.siraKurum = d; }, progress, QStringLiteral("Öğrenci Kurum Sıralaması"),
        QStringLiteral("Öğrencilerin kurum sırası bulunuyor. Lütfen işlemin bitmesini bekleyiniz."));

    Transaction tx(db);
    if (!tx.isActive())
        throw std::runtime_error(db.lastError().toStdString());
    for (const PuanSatiri &r : satirlar) {
        // Rows a stop left unreached keep the rank they had.
        const qint64 yeniSinif = r.siraSinif == kBos ? r.eskiSiraSinif : r.siraSinif;
        const qint64 yeniKurum = r.siraKurum == kBos ? r.eskiSiraKurum : r.siraKurum;
        if (yeniSinif == r.eskiSiraSinif && yeniKurum == r.eskiSiraKurum)
            continue;
        SqlAdimi u(db.prepare(QStringLiteral("UPDATE Puanlar SET SiraSinif = ?, SiraKurum = ? WHERE rowid = ?")), db);
        if (yeniSinif != kBos)
            u.bagla(1, yeniSinif);
        if (yeniKurum != kBos)
            u.bagla(2, yeniKurum);
        u.bagla(3, r.rowid);
        u.calistir();
    }
    if (!tx.commit())
        throw std::runtime_error(db.lastError().toStdString());
}

} // namespace

void PuanSiralamasi(RunProgress *progress)
{
    std::unique_ptr<Db> db = SinavAc();
    if (db)
        PuanSiralamasi(*db, progress);
}

bool PuanSiralamasi(Db &db, RunProgress *progress)
{
    try {
        siralamaYap(db, progress);
    } catch (const std::exception &e) {
        Genel_Ayarlar::HataGoster(sqlite3_errcode(db.handle()), QString::fromUtf8(e.what()),
                                  QStringLiteral("frmPuanHesaplama.PuanSiralamasi"), true);
        return false;
    }
    return true;
}

} // namespace PuanHesabiModule
