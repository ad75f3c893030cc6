#include "core/SonucDurumu.h"

#include "core/Db.h"
#include "core/INFRA.h"

using namespace Qt::StringLiterals;

namespace SonucDurumu {

namespace {

// How many students the question names before it only counts the rest.
constexpr int kAdlandirilan = 20;

} // namespace

QString GuncelKosulu(const QString &ogrenciID)
{
    return u"NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID = "_s + ogrenciID
           + u" AND GuncelC.Net IS NULL)"_s;
}

std::optional<Durum> Oku(Db &db)
{
    Durum d;
    const QVariant var = db.scalar(u"SELECT EXISTS (SELECT 1 FROM Ogrenciler WHERE (EXISTS (SELECT 1 FROM "
                                   u"Cevaplar C WHERE C.OgrenciID = "
                                   u"Ogrenciler.OgrenciID) OR EXISTS (SELECT 1 FROM Puanlar P WHERE "
                                   u"P.OgrenciID = Ogrenciler.OgrenciID)) "
                                   u"AND "_s
                                   + GuncelKosulu() + u")"_s);
    if (!db.ok())
        return std::nullopt;
    d.puanlanmis = var.toInt() != 0;
    const DbRows rows = db.query(
        u"SELECT OgrenciID, Numara, Ad, Soyad, TRIM(COALESCE(Sinif, '')) AS S, TRIM(COALESCE(Sube, '')) AS B "
        u"FROM Ogrenciler WHERE NOT "_s
        + GuncelKosulu() + u" ORDER BY S COLLATE TURKISH, B COLLATE TURKISH, Numara, OgrenciID"_s);
    if (!db.ok())
        return std::nullopt;
    for (const DbRow &r : rows)
        d.guncelOlmayanlar.append({r.value(0).toLongLong(), INFRA::N_NULL(r.value(1)),
                                   INFRA::N_NULL(r.value(2)), INFRA::N_NULL(r.value(3)),
                                   r.value(4).toString() + r.value(5).toString()});
    return d;
}

bool SonuclariSil(Db &db, qint64 ogrenciID, int dersID)
{
    // The first row of each test, the one the scoring run writes again (a sub-subject's row is
    // written again from its test's row).
    const QString testler = dersID > 0 ? u"DersID = ?"_s : u"DersID BETWEEN 1 AND 15"_s;
    QVariantList p{ogrenciID};
    if (dersID > 0)
        p.append(dersID);
    return db.exec(
               u"UPDATE Cevaplar SET Dogru = NULL, Yanlis = NULL, Bos = NULL, Net = NULL, NetYuzde = NULL "
               u"WHERE rowid IN (SELECT MIN(rowid) FROM Cevaplar WHERE OgrenciID = ? AND "_s
                   + testler + u" GROUP BY DersID)"_s,
               p)
           && db.exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {ogrenciID});
}

QString PuanlanmamisMesaji()
{
    return u"Sınavın puanları henüz hesaplanmamış. Lütfen önce 'Puan Hesaplama' ekranından puanları "
           u"hesaplayınız."_s;
}

QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler)
{
    QStringList adlar;
    for (qsizetype i = 0; i < ogrenciler.size() && i < kAdlandirilan; ++i) {
        const Ogrenci &o = ogrenciler[i];
        QString satir = QString(o.numara + u' ' + o.ad + u' ' + o.soyad).simplified();
        if (!o.sinif.isEmpty())
            satir += u" ("_s + o.sinif + u')';
        adlar.append(satir);
    }
    if (ogrenciler.size() > kAdlandirilan)
        adlar.append(u"ve "_s + QString::number(ogrenciler.size() - kAdlandirilan) + u" öğrenci daha"_s);
    return u"Aşağıdaki öğrencilerin cevapları son puan hesaplamasından sonra değiştiği için sonuçları güncel "
           u"değil; bu öğrenciler sonuçlara katılmayacak:\r\n"_s
           + adlar.join(u"\r\n"_s)
           + u"\r\n\r\nBu öğrenciler olmadan devam etmek istiyor musunuz? (Bütün öğrencilerin sonuçları için "
             u"önce "
             u"'Puan Hesaplama' ekranından puanları yeniden hesaplayınız.)"_s;
}

} // namespace SonucDurumu
