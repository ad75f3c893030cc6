// The YGS nets of an LYS exam's students in the linked YGS exams, and the exam files the
// scoring reads.

#include "scoring/PuanHesabiModule.h"

#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "scoring/SqlAdimi.h"

namespace PuanHesabiModule {

namespace {

// The linked exam's students by the keys the matching of setting 18 takes, read in one pass: a
// lookup per student would scan the exam's students once for each of the LYS exam's (no index
// on its keys), minutes for exams of tens of thousands. The first of a key in rowid order is the
// one the lookup by key finds.
class BagliOgrenciler
{
public:
    BagliOgrenciler(Db &bagli, int eslestirme)
        : m_db(bagli)
        , m_eslestirme(eslestirme)
    {
        // Only the key the matching takes is read (an exam may lack the other).
        const bool tc = m_eslestirme == 0;
        SqlAdimi s(
            bagli.prepare(tc ? QStringLiteral("SELECT OgrenciID, TCKimlikNo FROM Ogrenciler ORDER BY rowid")
                             : QStringLiteral("SELECT OgrenciID, Numara FROM Ogrenciler ORDER BY rowid")),
            bagli);
        while (s.satir()) {
            const qint64 id = s.tamsayi(0);
            if (s.bos(1))
                continue;
            if (!tc)
                m_numara[s.tamsayi(1)].append(id);
            else if (const QString anahtar = s.metin(1); !m_tc.contains(anahtar))
                m_tc.insert(anahtar, id);
        }
    }

    // The linked exam's own OgrenciID of a student; 0 when he is not found or lacks the value the
    // key needs.
    qint64 bul(const YgsNetKaydi &k)
    {
        switch (m_eslestirme) {
        case 0: return k.TCKimlikNo.isEmpty() ? 0 : m_tc.value(k.TCKimlikNo, 0);
        case 1: return k.Numara <= 0 ? 0 : m_numara.value(k.Numara).value(0, 0);
        case 2: {
            if (k.Numara <= 0 || k.Ad.isEmpty() || k.Soyad.isEmpty())
                return 0;
            // The names compared as the lookup by number and names compares them (Turkish, any case).
            for (const qint64 id : m_numara.value(k.Numara)) {
                SqlAdimi s(
                    m_db.prepare(QStringLiteral("SELECT 1 FROM Ogrenciler WHERE OgrenciID = ? AND Ad = ? "
                                                "COLLATE TURKISH AND Soyad = ? COLLATE TURKISH")),
                    m_db);
                s.bagla(1, id);
                s.bagla(2, k.Ad);
                s.bagla(3, k.Soyad);
                if (s.satir())
                    return id;
            }
            return 0;
        }
        default: return 0;
        }
    }

private:
    Db &m_db;
    const int m_eslestirme;
    QHash<QString, qint64> m_tc;
    QHash<qint64, QList<qint64>> m_numara;
};

} // namespace

std::unique_ptr<Db> SinavAc()
{
    return KorvenModule::OpenSinavMDB(gSinavID);
}

namespace {

void bagliSinavdanTopla(Db &bagli, int eslestirme)
{
    BagliOgrenciler ogrenciler(bagli, eslestirme);
    for (int i = 1; i < gYgsNetleri.size(); ++i) {
        YgsNetKaydi &k = gYgsNetleri[i];
        const qint64 id = ogrenciler.bul(k);
        if (id == 0)
            continue;
        SqlAdimi s(
            bagli.prepare(
                QStringLiteral(
                    "SELECT DersID, Net FROM Cevaplar WHERE DersID IN (1, 2, 3, 4) AND OgrenciID = ? AND ")
                + SonucDurumu::GuncelKosulu(QStringLiteral("Cevaplar.OgrenciID"))),
            bagli);
        s.bagla(1, id);
        while (s.satir()) {
            const qint64 ders = s.tamsayi(0);
            if (s.bos(1) || ders < 1 || ders > 4)
                continue;
            const QString net = s.metin(1);
            if (!IsNumeric(net))
                continue;
            k.Adet[size_t(ders)] += 1;
            k.Net[size_t(ders)] += s.sayi(1);
        }
    }
}

} // namespace

QList<int> BagliSinavlar(Db &db)
{
    QList<int> sinavlar;
    const QString bagliSinavlar = KorvenModule::GenelDegerOku(2005, &db);
    if (bagliSinavlar.isEmpty())
        return sinavlar;
    for (const QString &parca : bagliSinavlar.split(u','))
        sinavlar.append(int(CLng(Val(parca))));
    return sinavlar;
}

bool YgsNetleriniGetir(Db &db, int OgrenciID, QString *hata, int eslestirme)
{
    if (eslestirme < 0)
        eslestirme = gYgsEslestirmeSekli;
    gYgsNetleri = QList<YgsNetKaydi>(1);

    const DbRows ogrenciler =
        OgrenciID < 1
            ? db.query(QStringLiteral(
                "SELECT OgrenciID, Numara, TCKimlikNo, Ad, Soyad FROM Ogrenciler ORDER BY OgrenciID"))
            : db.query(
                QStringLiteral(
                    "SELECT OgrenciID, Numara, TCKimlikNo, Ad, Soyad FROM Ogrenciler WHERE OgrenciID = ?"),
                {OgrenciID});
    for (const DbRow &r : ogrenciler) {
        YgsNetKaydi k;
        k.OgrenciID = int(SayiDegeri(r.value(0)));
        k.Numara = qint64(SayiDegeri(r.value(1)));
        k.TCKimlikNo = INFRA::N_NULL(r.value(2));
        k.Ad = INFRA::N_NULL(r.value(3));
        k.Soyad = INFRA::N_NULL(r.value(4));
        gYgsNetleri.append(k);
    }

    for (const int sinavId : BagliSinavlar(db)) {
        // A linked exam whose file is missing contributes nothing; it is never created here.
        const std::unique_ptr<Db> bagliDb = KorvenModule::SinavMDBOku(sinavId, gYil);
        if (!bagliDb)
            continue;
        try {
            bagliSinavdanTopla(*bagliDb, eslestirme);
        } catch (const std::exception &e) {
            if (hata)
                *hata = KorvenModule::SinavMDBYolu(sinavId, gYil) + QStringLiteral(": ")
                        + QString::fromUtf8(e.what());
            return false;
        }
    }
    return true;
}

} // namespace PuanHesabiModule
