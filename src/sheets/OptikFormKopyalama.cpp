/*
 * Copies answer forms from one exam's database into another: OptikFormKopyala takes one optical
 * layout with its fields, AUFormlariKopyala a selection of open-ended forms with their areas. Both
 * read all they need from the source before opening a transaction on the target, then write
 * everything or nothing. KaynakSinavlar supplies the exams to choose from, and Mesaj and Baslik
 * turn a Sonuc into what the user sees.
 */
#include "sheets/OptikFormKopyalama.h"

#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Format.h"
#include "core/INFRA.h"

using namespace Qt::StringLiterals;

namespace OptikFormKopyalama {

namespace {

int sayi(const QVariant &v)
{
    return CInt(CDbl(INFRA::N_TVAL(v).toString()));
}

// One AcikUcluSorular row kept in memory between reading and writing. The source FormID is left
// out because the copy gets a new one.
struct AUBolge
{
    int dersID;
    int testID;
    QString dersAd;
    int baslama;
    int bitis;
};

} // namespace

// The catalog's date order is kept; exams of another type are dropped.
QList<KaynakSinav> KaynakSinavlar(Db &ana, int yil, int sinavTuru)
{
    QList<KaynakSinav> list;
    for (const ExamCatalog::Exam &e : ExamCatalog::yilinSinavlariTarihSirali(ana, yil))
        if (e.turu == sinavTuru)
            list.append({e.sinavID, formatDate(e.tarih) + u' ' + e.kod + u" - "_s + e.ad});
    return list;
}

QString Mesaj(Sonuc sonuc)
{
    switch (sonuc) {
    case Sonuc::SecimYok: return u"Kopyalanacak Optik Form seçimi yapılmadı."_s;
    case Sonuc::KaynakYok: return u"Seçilen sınavın veritabanı bulunamadı. Kopyalama yapılmadı."_s;
    case Sonuc::FormYok: return u"Kopyalanacak Optik Form seçilen sınavda artık yok. Kopyalama yapılmadı."_s;
    case Sonuc::Hata: return u"Optik form kopyalanamadı. Hiçbir değişiklik yapılmadı."_s;
    case Sonuc::Tamam: break;
    }
    return {};
}

QString Baslik(Sonuc sonuc)
{
    return sonuc == Sonuc::SecimYok ? u"UYARI"_s : u"DİKKAT"_s;
}

// Always creates a new layout and does not look for an equal name, unlike AUFormlariKopyala.
Sonuc OptikFormKopyala(Db &hedef, Db &kaynak, int kaynakFormID, const QString &yeniAd, int *yeniFormID)
{
    if (kaynakFormID <= 0)
        return Sonuc::SecimYok;
    const DbRows formlar =
        kaynak.query(u"SELECT FormAd, SinavTuru FROM OptikFormlar WHERE FormID = ?"_s, {kaynakFormID});
    // Checked before the empty test, so that a failed read is not reported as a layout that is
    // gone.
    if (!kaynak.ok())
        return Sonuc::Hata;
    if (formlar.isEmpty())
        return Sonuc::FormYok;
    const DbRows alanlar =
        kaynak.query(u"SELECT AlanAd, AlanBaslama, AlanBitis, AlanSira, DersID FROM OptikFormAlanlar "
                     u"WHERE FormID = ? ORDER BY AlanID"_s,
                     {kaynakFormID});
    if (!kaynak.ok())
        return Sonuc::Hata;

    // A name of blanks only counts as none, and the copy then keeps the source's name.
    const QString ad =
        yeniAd.trimmed().isEmpty() ? INFRA::N_NULL(formlar.first()[u"FormAd"]) : yeniAd.trimmed();
    Transaction tx(hedef);
    if (!tx.isActive())
        return Sonuc::Hata;
    if (!hedef.exec(u"INSERT INTO OptikFormlar (FormAd, SinavTuru) VALUES (?, ?)"_s,
                    {ad, formlar.first()[u"SinavTuru"]}))
        return Sonuc::Hata;
    // Must be read before the fields are inserted, since each of those inserts replaces the last
    // id.
    const qint64 formID = hedef.lastInsertId();
    for (const DbRow &a : alanlar)
        if (!hedef.exec(
                u"INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, AlanSira, "
                u"DersID) VALUES (?, ?, ?, ?, ?, ?)"_s,
                {formID, a[u"AlanAd"], a[u"AlanBaslama"], a[u"AlanBitis"], a[u"AlanSira"], a[u"DersID"]}))
            return Sonuc::Hata;
    if (!tx.commit())
        return Sonuc::Hata;
    // Set only after the commit, so the caller's variable keeps its value on failure.
    if (yeniFormID)
        *yeniFormID = int(formID);
    return Sonuc::Tamam;
}

QString VarOlanFormMesaji(const QString &ad)
{
    return ad + u" isimli açık uçlu optik form zaten var."_s;
}

// Works in two passes over the selection: the first fills kaynaklar from the source, the second
// writes to the target. A form that no longer exists in the source is skipped and appears in
// neither result list.
AUKopyaSonucu AUFormlariKopyala(Db &hedef, Db &kaynak, const QList<AUKopya> &secilenler)
{
    AUKopyaSonucu sonuc;
    if (secilenler.isEmpty()) {
        sonuc.sonuc = Sonuc::SecimYok;
        return sonuc;
    }
    // The whole source first: the target may be the same file.
    struct KaynakForm
    {
        bool var = false;
        QList<AUBolge> bolgeler;
    };
    QList<KaynakForm> kaynaklar;
    const bool tabloVar = kaynak.tableExists(u"FormlarAU"_s);
    const bool bolgeTablosuVar = kaynak.tableExists(u"AcikUcluSorular"_s);
    for (const AUKopya &s : secilenler) {
        KaynakForm k;
        k.var = tabloVar
                && kaynak.scalar(u"SELECT 1 FROM FormlarAU WHERE FormID = ?"_s, {s.kaynakFormID}).isValid();
        if (!kaynak.ok())
            return {Sonuc::Hata, {}, {}};
        if (k.var && bolgeTablosuVar) {
            const DbRows rows =
                kaynak.query(u"SELECT DersID, TestID, DersAd, AlanBaslama, AlanBitis FROM AcikUcluSorular "
                             u"WHERE FormID = ?"_s,
                             {s.kaynakFormID});
            if (!kaynak.ok())
                return {Sonuc::Hata, {}, {}};
            for (const DbRow &r : rows)
                k.bolgeler.append({sayi(r[u"DersID"]), sayi(r[u"TestID"]), INFRA::N_NULL(r[u"DersAd"]),
                                   sayi(r[u"AlanBaslama"]), sayi(r[u"AlanBitis"])});
        }
        // Added even when the form is gone, because the second pass uses the same index for
        // kaynaklar and secilenler.
        kaynaklar.append(k);
    }

    Transaction tx(hedef);
    if (!tx.isActive())
        return {Sonuc::Hata, {}, {}};
    const QVariant enBuyuk = hedef.scalar(u"SELECT MAX(FormID) FROM FormlarAU"_s);
    if (!hedef.ok())
        return {Sonuc::Hata, {}, {}};
    // MAX over an empty table is Null, so numbering starts at 1; with a highest FormID of 7 the
    // first copy gets 8.
    int sonraki = (enBuyuk.isNull() ? 0 : sayi(enBuyuk)) + 1;
    for (int i = 0; i < secilenler.size(); ++i) {
        if (!kaynaklar[i].var)
            continue;
        const QString &ad = secilenler[i].yeniAd;
        // Runs inside the transaction and so also sees forms inserted by earlier passes. If two
        // selected forms carry the same new name, the second lands in varOlanlar.
        const bool adVar = hedef.scalar(u"SELECT 1 FROM FormlarAU WHERE FormAdi = ?"_s, {ad}).isValid();
        if (!hedef.ok())
            return {Sonuc::Hata, {}, {}};
        if (adVar) {
            sonuc.varOlanlar.append(ad);
            continue;
        }
        // The number comes from FormlarAU alone, so AcikUcluSorular may still hold areas under it
        // from a form that was removed. They are cleared first, or they would mix with the copied
        // ones.
        if (!hedef.exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (?, ?)"_s, {sonraki, ad})
            || !hedef.exec(u"DELETE FROM AcikUcluSorular WHERE FormID = ?"_s, {sonraki}))
            return {Sonuc::Hata, {}, {}};
        for (const AUBolge &b : kaynaklar[i].bolgeler)
            if (!hedef.exec(
                    u"INSERT INTO AcikUcluSorular (DersID, TestID, FormID, DersAd, AlanBaslama, AlanBitis) "
                    u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {b.dersID, b.testID, sonraki, b.dersAd, b.baslama, b.bitis}))
                return {Sonuc::Hata, {}, {}};
        sonuc.yeniFormIDler.append(sonraki);
        // Advances only after a form was written: with 8 free next and the second of three names
        // taken, the copies get 8 and 9.
        ++sonraki;
    }
    // On failure a fresh result is returned instead of `sonuc`, so the caller never gets ids of
    // forms that were not stored.
    if (!tx.commit())
        return {Sonuc::Hata, {}, {}};
    return sonuc;
}

} // namespace OptikFormKopyalama
