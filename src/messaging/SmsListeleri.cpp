#include "messaging/SmsListeleri.h"

#include "core/Db.h"
#include "core/Format.h"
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
#include <QHash>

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

// Fills the student rows of every ticked class (with `sonuclu`, only the students whose results
// are current); `satir` writes one student's cells. With a progress, every class is read first and
// the rows laid are counted against all of them; a stop there leaves the list empty.
// `sinifBasi`, where given, is told each class's students before their rows are laid.
bool ogrencileriGetir(Db &db, const SpreadModel &siniflar, SpreadModel &ogrenciler, const QString &sira,
                      bool sonuclu, const QString &rutin,
                      const std::function<bool(int, const DbRow &)> &satir, RunProgress *progress = nullptr,
                      const std::function<bool(const DbRows &)> &sinifBasi = {})
{
    const QList<SinifListesi::Sinif> secili = SinifListesi::Secili(siniflar);
    QList<DbRows> sinifSatirlari;
    if (!SinifListesi::Ogrencileri(db, secili,
                                   u"OgrenciID, Numara, Sinif, Sube, Ad, Soyad, CepTelefon, VeliCepTelefon"_s,
                                   sonuclu ? SonucDurumu::GuncelKosulu() : QString(), sira, sinifSatirlari))
        return hata(db, rutin);
    int toplam = 0;
    for (const DbRows &satirlar : std::as_const(sinifSatirlari))
        toplam += int(satirlar.size());
    if (progress)
        progress->setTotal(toplam);
    int laid = 0;
    for (const DbRows &rows : std::as_const(sinifSatirlari)) {
        if (sinifBasi && !rows.isEmpty() && !sinifBasi(rows))
            return hata(db, rutin);
        for (const DbRow &r : rows) {
            const int row = ogrenciler.MaxRows() + 1;
            ogrenciler.SetMaxRows(row);
            ogrenciler.SetText(row, kOgrenciNumara, INFRA::N_NULL(r.value(u"Numara")));
            ogrenciler.SetText(row, kOgrenciSinif,
                               QString(INFRA::N_NULL(r.value(u"Sinif")) + INFRA::N_NULL(r.value(u"Sube"))));
            ogrenciler.SetText(
                row, 4, QString(INFRA::N_NULL(r.value(u"Ad")) + u' ' + INFRA::N_NULL(r.value(u"Soyad"))));
            ogrenciler.SetText(row, kOgrenciID, INFRA::N_NULL(r.value(u"OgrenciID")));
            if (!satir(row, r))
                return hata(db, rutin);
            if (progress) {
                progress->setDone(++laid);
                if (progress->stopRequested()) {
                    ogrenciler.SetMaxRows(0);
                    return true;
                }
            } else {
                // A row laid: where the list is a wait at a press, the calls waiting are served.
                RunPacing::RunCalls::atItem();
            }
        }
    }
    return true;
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
    return ogrencileriGetir(
        db, siniflar, ogrenciler, u"Numara"_s, false, u"öğrenci getir"_s, [&](int row, const DbRow &r) {
            ogrenciler.SetText(row, kOrtakOgrenciGsm, INFRA::N_NULL(r.value(u"CepTelefon")));
            ogrenciler.SetText(row, kOrtakVeliGsm, INFRA::N_NULL(r.value(u"VeliCepTelefon")));
            if (telefonVar(ogrenciler, row, kOrtakOgrenciGsm, kOrtakVeliGsm))
                ogrenciler.SetText(row, kOgrenciTik, u"1"_s);
            return true;
        });
}

bool SonucOgrencileriGetir(Db &db, const SpreadModel &siniflar, SpreadModel &ogrenciler,
                           RunProgress *progress)
{
    ogrenciler.SetMaxRows(0);
    // A class's scores are read by one statement before its rows are laid, not one per student:
    // the scores of the students listed, each student's rows in the order of their types, a
    // type's later row over its earlier one.
    const QString puanSql =
        u"SELECT pn.OgrenciID, pt.PuanTipKod, pn.PuanTipID, pn.Puan, pn.SiraKurum FROM Puanlar AS pn "
        u"LEFT JOIN PuanTipler AS pt ON pn.PuanTipID=pt.PuanTipID WHERE pn.OgrenciID IN "
        u"(SELECT value FROM json_each(?)) ORDER BY pn.OgrenciID, pn.PuanTipID, pn.rowid"_s;
    QHash<qint64, DbRows> puanlar;
    return ogrencileriGetir(
        db, siniflar, ogrenciler, u"Ad COLLATE TURKISH"_s, true, u"SecmeliOgrenciGetir"_s,
        [&](int row, const DbRow &r) {
            ogrenciler.SetText(row, kSonucVeliGsm, INFRA::N_NULL(r.value(u"VeliCepTelefon")));
            ogrenciler.SetText(row, kSonucOgrenciGsm, INFRA::N_NULL(r.value(u"CepTelefon")));
            if (telefonVar(ogrenciler, row, kSonucVeliGsm, kSonucOgrenciGsm))
                ogrenciler.SetText(row, kOgrenciTik, u"1"_s);
            for (const DbRow &p : puanlar.value(r.value(u"OgrenciID").toLongLong())) {
                // Each score goes to the column of its own type, whatever other rows exist.
                const int tip = p.value(2).toInt();
                if (tip < 1 || tip > kPuanTuruSayisi)
                    continue;
                const QString kod = INFRA::N_NULL(p.value(1)).remove(u'-');
                ogrenciler.SetText(row, kSonucIlkPuan + tip - 1,
                                   QString(kod + u':' + INFRA::N_NULL(p.value(3))));
                ogrenciler.SetText(row, kSonucIlkSira + tip - 1,
                                   QString(u"sr:"_s + INFRA::N_NULL(p.value(4))));
            }
            return true;
        },
        progress,
        [&](const DbRows &sinif) {
            puanlar.clear();
            QStringList idler;
            idler.reserve(sinif.size());
            for (const DbRow &o : sinif)
                idler.append(QString::number(o.value(u"OgrenciID").toLongLong()));
            return db.forEach(puanSql, {QVariant(u'[' + idler.join(u',') + u']')},
                              [&puanlar](const DbRow &p) {
                                  puanlar[p.value(0).toLongLong()].append(p);
                                  return true;
                              })
                   && db.ok();
        });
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
