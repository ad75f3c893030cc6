#include "messaging/SmsListeleri.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/FreedElsewhere.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"
#include "core/SinifListesi.h"
#include "core/SonucDurumu.h"

#include <QDir>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace SmsListeleri {

namespace {

bool hata(Db &db, const QString &rutin)
{
    Genel_Ayarlar::HataBildir(0, Genel_Ayarlar::VeritabaniHatasi(db, rutin), rutin, true);
    return false;
}

QString koruIni()
{
    return QDir(gProgramYolu).filePath(u"Korven.ini"_s);
}

const QString kIniBolumu = u"Kisa Mesaj Puan Turleri"_s;

bool telefonVar(const SpreadModel &grid, int row, int sutun1, int sutun2)
{
    return !grid.GetText(row, sutun1).isEmpty() || !grid.GetText(row, sutun2).isEmpty();
}

// A student as a list lays him: ticked where he has a phone number, his tick locked where he has
// none.
void isaretle(SpreadModel &ogrenciler, int row, int gsm1, int gsm2)
{
    if (telefonVar(ogrenciler, row, gsm1, gsm2))
        ogrenciler.SetText(row, kOgrenciTik, u"1"_s);
    IsaretKilidi(ogrenciler, row, gsm1, gsm2);
}

// What is read of each student, in this order.
const QString kOgrenciSutunlari = u"OgrenciID, Numara, Sinif, Sube, Ad, Soyad, CepTelefon, VeliCepTelefon"_s;
enum OkunanSutun { kOkunanID = 0, kOkunanNumara = 1, kOkunanAd = 4 };

// The students of every ticked class (with `sonuclu`, only those whose results are current), each
// class in the order of `sira`. The statement hands on each row as it reads it (the classes are
// ordered in memory), so with a progress every row read is told, the window turning from the
// first (their number is not known before); a stop there answers false with `durdu` and no rows.
bool ogrencileriOku(Db &db, const SpreadModel &siniflar, const QList<SinifListesi::SiraAnahtari> &sira,
                    bool sonuclu, RunProgress *progress, QList<DbRows> &sinifSatirlari, bool &durdu)
{
    durdu = false;
    int okunan = 0;
    const auto okundu = [&] {
        if (!progress)
            return true;
        progress->setDone(++okunan);
        durdu = durdu || progress->stopRequested();
        return !durdu;
    };
    return SinifListesi::Ogrencileri(db, SinifListesi::Secili(siniflar), kOgrenciSutunlari,
                                     sonuclu ? SonucDurumu::GuncelKosulu() : QString(), sira, sinifSatirlari,
                                     okundu);
}

// A whole school's students take a tenth of a second and more to free: on the freeing thread, not
// after the last row laid with nothing drawn.
void birak(QList<DbRows> &sinifSatirlari)
{
    qsizetype n = 0;
    for (const DbRows &satirlar : std::as_const(sinifSatirlari))
        n += satirlar.size();
    FreedElsewhere::release(std::move(sinifSatirlari), n);
}

// The cells both student grids share, of the student `r` at `row`.
void ortakHucreler(SpreadModel &ogrenciler, int row, const DbRow &r)
{
    ogrenciler.SetText(row, kOgrenciNumara, INFRA::N_NULL(r.value(u"Numara")));
    ogrenciler.SetText(row, kOgrenciSinif,
                       QString(INFRA::N_NULL(r.value(u"Sinif")) + INFRA::N_NULL(r.value(u"Sube"))));
    ogrenciler.SetText(row, kOgrenciAdSoyad,
                       QString(INFRA::N_NULL(r.value(u"Ad")) + u' ' + INFRA::N_NULL(r.value(u"Soyad"))));
    ogrenciler.SetText(row, kOgrenciID, INFRA::N_NULL(r.value(u"OgrenciID")));
}

} // namespace

bool SinifGetir(Db &db, SpreadModel &siniflar, const QString &rutin)
{
    siniflar.SetMaxRows(0);
    QList<SinifListesi::Sinif> liste;
    if (!SinifListesi::Oku(db, liste))
        return hata(db, rutin);
    for (const SinifListesi::Sinif &sinif : std::as_const(liste)) {
        const int row = siniflar.MaxRows() + 1;
        siniflar.SetMaxRows(row);
        siniflar.SetText(row, kSinifEtiket, sinif.etiket());
        siniflar.SetText(row, kSinifSinif, sinif.sinif);
        siniflar.SetText(row, kSinifSube, sinif.sube);
    }
    return true;
}

bool OrtakOgrencileriGetir(Db &db, const SpreadModel &siniflar, SpreadModel &ogrenciler)
{
    ogrenciler.SetMaxRows(0);
    QList<DbRows> sinifSatirlari;
    bool durdu = false;
    if (!ogrencileriOku(db, siniflar, {{kOkunanNumara}}, false, nullptr, sinifSatirlari, durdu))
        return hata(db, u"öğrenci getir"_s);
    for (const DbRows &rows : std::as_const(sinifSatirlari)) {
        for (const DbRow &r : rows) {
            const int row = ogrenciler.MaxRows() + 1;
            ogrenciler.SetMaxRows(row);
            ortakHucreler(ogrenciler, row, r);
            ogrenciler.SetText(row, kOrtakOgrenciGsm, INFRA::N_NULL(r.value(u"CepTelefon")));
            ogrenciler.SetText(row, kOrtakVeliGsm, INFRA::N_NULL(r.value(u"VeliCepTelefon")));
            isaretle(ogrenciler, row, kOrtakOgrenciGsm, kOrtakVeliGsm);
            // A row laid: where the list is a wait at a press, the calls waiting are served.
            RunPacing::RunCalls::atItem();
        }
    }
    birak(sinifSatirlari);
    return true;
}

void IsaretKilidi(SpreadModel &ogrenciler, int row, int gsm1, int gsm2)
{
    ogrenciler.SetLock(row, kOgrenciTik, !telefonVar(ogrenciler, row, gsm1, gsm2));
}

bool SonucOgrencileriGetir(Db &db, const SpreadModel &siniflar, SpreadModel &ogrenciler,
                           RunProgress *progress)
{
    ogrenciler.SetMaxRows(0);
    const QString rutin = u"SecmeliOgrenciGetir"_s;
    QList<DbRows> sinifSatirlari;
    bool durdu = false;
    if (!ogrencileriOku(db, siniflar, {{kOkunanAd, true}}, true, progress, sinifSatirlari, durdu))
        return durdu || hata(db, rutin);
    const auto birakilir = qScopeGuard([&] { birak(sinifSatirlari); });
    int toplam = 0;
    for (const DbRows &satirlar : std::as_const(sinifSatirlari))
        toplam += int(satirlar.size());
    if (progress)
        progress->setTotal(toplam);
    // A class's scores are read by one statement, not one per student: the scores of the class's
    // students, each student's rows in the order of their types, a type's later row over its
    // earlier one. They come by OgrenciID, and each student's row is laid as the statement passes
    // him, at his place in the class's order: the list grows as the scores are read.
    const QString puanSql =
        u"SELECT pn.OgrenciID, pt.PuanTipKod, pn.PuanTipID, pn.Puan, pn.SiraKurum FROM Puanlar AS pn "
        u"LEFT JOIN PuanTipler AS pt ON pn.PuanTipID=pt.PuanTipID WHERE pn.OgrenciID IN "
        u"(SELECT value FROM json_each(?)) ORDER BY pn.OgrenciID, pn.PuanTipID, pn.rowid"_s;
    int laid = 0;
    for (const DbRows &rows : std::as_const(sinifSatirlari)) {
        if (rows.isEmpty())
            continue;
        const int ilk = ogrenciler.MaxRows();
        ogrenciler.SetMaxRows(ilk + int(rows.size()));
        // The class's students by OgrenciID, each with his row.
        std::vector<std::pair<qint64, int>> sirada;
        sirada.reserve(size_t(rows.size()));
        QStringList idler;
        idler.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qint64 id = rows[i].value(kOkunanID).toLongLong();
            sirada.emplace_back(id, int(i));
            idler.append(QString::number(id));
        }
        std::sort(sirada.begin(), sirada.end());
        size_t sonraki = 0;
        // Lays every student the statement has passed (OgrenciID below `id`); false on a stop.
        const auto gecilenleriYaz = [&](qint64 id) {
            for (; sonraki < sirada.size() && sirada[sonraki].first < id; ++sonraki) {
                const int i = sirada[sonraki].second;
                const DbRow &r = rows[i];
                const int row = ilk + 1 + i;
                ortakHucreler(ogrenciler, row, r);
                ogrenciler.SetText(row, kSonucVeliGsm, INFRA::N_NULL(r.value(u"VeliCepTelefon")));
                ogrenciler.SetText(row, kSonucOgrenciGsm, INFRA::N_NULL(r.value(u"CepTelefon")));
                isaretle(ogrenciler, row, kSonucVeliGsm, kSonucOgrenciGsm);
                if (progress) {
                    progress->setDone(++laid);
                    if (progress->stopRequested())
                        return false;
                } else {
                    RunPacing::RunCalls::atItem();
                }
            }
            return true;
        };
        // The student whose scores come, and his row.
        qint64 puanliID = 0;
        int puanliSatir = 0;
        bool durduruldu = false;
        const bool okundu =
            db.forEachStatement(puanSql, {QVariant(u'[' + idler.join(u',') + u']')}, [&](sqlite3_stmt *st) {
                const qint64 id = sqlite3_column_int64(st, 0);
                if (id != puanliID || puanliSatir == 0) {
                    if (!gecilenleriYaz(id)) {
                        durduruldu = true;
                        return false;
                    }
                    const auto it =
                        std::lower_bound(sirada.cbegin(), sirada.cend(), std::pair<qint64, int>(id, 0));
                    puanliID = id;
                    puanliSatir = it != sirada.cend() && it->first == id ? ilk + 1 + it->second : 0;
                }
                // Each score goes to the column of its own type, whatever other rows exist.
                const int tip = Db::columnValue(st, 2).toInt();
                if (puanliSatir == 0 || tip < 1 || tip > kPuanTuruSayisi)
                    return true;
                const QString kod = INFRA::N_NULL(Db::columnValue(st, 1)).remove(u'-');
                ogrenciler.SetText(puanliSatir, kSonucIlkPuan + tip - 1,
                                   QString(kod + u':' + INFRA::N_NULL(Db::columnValue(st, 3))));
                ogrenciler.SetText(puanliSatir, kSonucIlkSira + tip - 1,
                                   QString(u"sr:"_s + INFRA::N_NULL(Db::columnValue(st, 4))));
                return true;
            });
        if (!okundu || !db.ok()) {
            ogrenciler.SetMaxRows(ilk); // the classes laid before it stay
            return hata(db, rutin);
        }
        // The students after the class's last score, and those with none.
        if (durduruldu || !gecilenleriYaz(std::numeric_limits<qint64>::max())) {
            ogrenciler.SetMaxRows(0); // no half list stands for the ticked classes
            return true;
        }
    }
    return true;
}

bool NumaraKaydet(Db &db, long ogrenciID, bool veli, const QString &numara)
{
    const QString sql = veli ? u"UPDATE Ogrenciler SET VeliCepTelefon=? WHERE OgrenciID=?"_s
                             : u"UPDATE Ogrenciler SET CepTelefon=? WHERE OgrenciID=?"_s;
    if (!db.write([&] { return db.exec(sql, {numara.trimmed(), qint64(ogrenciID)}); }))
        return hata(db, u"numara kaydet"_s);
    return true;
}

bool IsaretliVar(const SpreadModel &grid, int tikSutunu)
{
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        if (grid.GetText(r, tikSutunu) == u"1")
            return true;
    }
    return false;
}

void TumunuIsaretle(SpreadModel &ogrenciler, bool isaretli, int sutun1, int sutun2)
{
    for (int r = 1; r <= ogrenciler.MaxRows(); ++r) {
        if (telefonVar(ogrenciler, r, sutun1, sutun2))
            ogrenciler.SetText(r, kOgrenciTik, isaretli ? u"1"_s : u"0"_s);
    }
}

const std::array<QString, kPuanTuruSayisi> &PuanTuruAdlari()
{
    static const std::array<QString, kPuanTuruSayisi> adlar{
        u"YGS1"_s, u"YGS2"_s, u"YGS3"_s, u"YGS4"_s, u"YGS5"_s, u"YGS6"_s, u"MF1"_s,  u"MF2"_s,  u"MF3"_s,
        u"MF4"_s,  u"TM1"_s,  u"TM2"_s,  u"TM3"_s,  u"TS1"_s,  u"TS2"_s,  u"DİL1"_s, u"DİL2"_s, u"DİL3"_s};
    return adlar;
}

QString MesajOlustur(const SpreadModel &ogrenciler, int row, const SonucSecenekleri &s, Db *db)
{
    if (row < 1 || row > ogrenciler.MaxRows())
        return {}; // no student: nothing to compose (row 0 holds the captions)
    const QString ad = KorvenModule::IlgiEki(ogrenciler.GetText(row, kOgrenciAdSoyad), false).trimmed();
    const QString baslik = s.sinavBilgisi ? QString(ad + QString::number(gSinavKod) + u"NoluSınavSonucu "_s)
                                          : QString(ad + u" Sınav Sonucu"_s);
    QString ogeler;
    const auto ekle = [&](const QString &oge) { ogeler += oge + u' '; };
    switch (s.tip) {
    case BildirimTipi::Puan:
        for (int t = 0; t < kPuanTuruSayisi; ++t) {
            if (!s.puanTurleri[size_t(t)])
                continue;
            const QString puan = ogrenciler.GetText(row, kSonucIlkPuan + t).trimmed();
            if (!puan.isEmpty())
                ekle(puan);
            const QString sira = ogrenciler.GetText(row, kSonucIlkSira + t).trimmed();
            if (s.kurumSira && !sira.isEmpty())
                ekle(sira);
        }
        break;
    case BildirimTipi::Net:
    case BildirimTipi::DogruYanlis: {
        if (!db)
            return baslik;
        const DbRows rows = db->query(
            u"SELECT D.DersKod, C.Net, C.Dogru, C.Yanlis, C.Bos FROM Cevaplar C JOIN Dersler D "
            "ON D.DersID=C.DersID WHERE C.OgrenciID=? AND "_s
                + SonucDurumu::GuncelKosulu(u"C.OgrenciID"_s) + u" ORDER BY CAST(D.DersID AS TEXT)"_s,
            {qint64(Val(ogrenciler.GetText(row, kOgrenciID)))});
        if (!db->ok())
            return baslik;
        for (const DbRow &r : rows) {
            const QString ders = INFRA::N_NULL(r.value(0));
            if (s.tip == BildirimTipi::Net)
                ekle(ders + u'=' + INFRA::N_NULL(r.value(1)));
            else
                ekle(ders + u'=' + INFRA::N_NULL(r.value(2)) + u"D-"_s + INFRA::N_NULL(r.value(3)) + u"Y-"_s
                     + INFRA::N_NULL(r.value(4)) + u'B');
        }
        break;
    }
    case BildirimTipi::Yok: break;
    }
    if (ogeler.trimmed().isEmpty())
        return {};
    return baslik + u' ' + ogeler.trimmed();
}

void PuanTurleriOku(std::array<bool, kPuanTuruSayisi> &puanTurleri)
{
    for (int n = 1; n <= kPuanTuruSayisi; ++n) {
        const QString deger =
            GenelModule::IniOkuYaz(u"GET"_s, koruIni(), kIniBolumu, QString::number(n)).trimmed();
        if (deger.isEmpty())
            continue;
        const bool isaretli = Val(deger) == 1;
        if (isaretli != puanTurleri[size_t(n - 1)]) {
            puanTurleri[size_t(n - 1)] = isaretli;
            PuanTuruYaz(n - 1, isaretli);
        }
    }
}

void PuanTuruYaz(int index, bool isaretli)
{
    GenelModule::IniOkuYaz(u"WRITE"_s, koruIni(), kIniBolumu, QString::number(index + 1),
                           isaretli ? u"1"_s : u"0"_s);
}

void OrtakMesajKuyrugu(const SpreadModel &ogrenciler, int mode, const QString &baslik, const QString &mesaj,
                       SpreadModel &kuyruk)
{
    QString metin = baslik + u' ' + mesaj;
    Module_SMSPN::SmsMetinDuzenle(metin);
    for (int r = 1; r <= ogrenciler.MaxRows(); ++r) {
        if (ogrenciler.GetText(r, kOgrenciTik) != u"1")
            continue;
        KorvenModule::AdSoyadAyir(ogrenciler.GetText(r, kOgrenciAdSoyad));
        Module_SMSPN::SmsKuyrugaEkle(kuyruk, ogrenciler, mode, r, kOrtakVeliGsm, kOrtakOgrenciGsm,
                                     kOrtakVeliGsm, long(Val(ogrenciler.GetText(r, kOgrenciNumara))), gAd,
                                     gSoyad, ogrenciler.GetText(r, kOgrenciSinif), metin);
    }
}

QString SonucKuyrugu(const SpreadModel &ogrenciler, int mode, const QString &baslik, const QString &son,
                     const SonucSecenekleri &secenekler, Db *db, SpreadModel &kuyruk)
{
    QString sonMesaj;
    for (int r = 1; r <= ogrenciler.MaxRows(); ++r) {
        if (ogrenciler.GetText(r, kOgrenciTik) != u"1")
            continue;
        sonMesaj = MesajOlustur(ogrenciler, r, secenekler, db);
        QString metin = baslik.trimmed() + u' ' + sonMesaj.trimmed() + u' ' + son.trimmed();
        Module_SMSPN::SmsMetinDuzenle(metin);
        KorvenModule::AdSoyadAyir(ogrenciler.GetText(r, kOgrenciAdSoyad));
        Module_SMSPN::SmsKuyrugaEkle(kuyruk, ogrenciler, mode, r, kSonucVeliGsm, kSonucOgrenciGsm,
                                     kSonucVeliGsm, long(Val(ogrenciler.GetText(r, kOgrenciNumara))), gAd,
                                     gSoyad, ogrenciler.GetText(r, kOgrenciSinif), metin);
    }
    return sonMesaj;
}

} // namespace SmsListeleri
