// The student window's counts on screen: the calculator of nets and scores from typed counts, and
// the recount of a subject's answers as they are edited (scoring/OgrenciIslemleri.h).

#include "scoring/OgrenciIslemleri.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/SpreadModel.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/clsHesap.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace OgrenciIslemleri {

// ---- On-screen calculator ------------------------------------------------------------------

short SayiKutusu(const QString &metin)
{
    // CInt turns the leading number that Val reads into a whole number, so the range check below
    // works on an int and not on the typed text.
    const int n = CInt(Val(metin));
    // The clamp comes before the narrowing cast: 40000 typed by mistake becomes 32767, where the
    // bare cast would wrap it to a negative count.
    return short(
        std::clamp(n, int(std::numeric_limits<short>::min()), int(std::numeric_limits<short>::max())));
}

bool EkrandanHesapla(const std::array<QString, 16> &dogru, const std::array<QString, 16> &yanlis,
                     EkranSonucu &sonuc, QString *hata)
{
    // The engine lives only as long as this call, so counts typed for an earlier calculation
    // cannot leak into this one.
    clsHesapSonucu olusan = clsHesap::Olustur();
    if (!olusan) {
        if (hata)
            *hata = olusan.hata;
        return false;
    }
    clsHesap &h = *olusan.hesap;
    // Subjects 1 to 4 must be in the engine before YGSHesapla runs. Element 0 of both arrays is
    // never read, because the index is the DersID itself.
    for (int ders : {1, 3, 2, 4}) {
        h.setDersDogruSayisi(ders, SayiKutusu(dogru.at(size_t(ders))));
        h.setDersYanlisSayisi(ders, SayiKutusu(yanlis.at(size_t(ders))));
    }
    h.YGSHesapla(true);
    for (int ders = 5; ders <= 15; ++ders) {
        h.setDersDogruSayisi(ders, SayiKutusu(dogru.at(size_t(ders))));
        h.setDersYanlisSayisi(ders, SayiKutusu(yanlis.at(size_t(ders))));
    }
    // Runs on the engine that already went through the YGS pass, after subjects 5 to 15 were set;
    // the nets and scores below are read only when both passes are done.
    h.LYSHesapla(0);
    for (int ders = 1; ders <= 15; ++ders)
        sonuc.net.at(size_t(ders)) = Format(h.DersNetSayisi(ders), u"0.00");
    for (int tip = 1; tip <= 18; ++tip)
        sonuc.puan.at(size_t(tip)) = Format(h.Puan(tip), u"0.000");
    return true;
}

// ---- Recount of edited answers ---------------------------------------------------------------

QString CevapMetniGuncelle(const QString &metin, int soruSayisi, int soru, const QString &hucre)
{
    if (soruSayisi < 1)
        return QString();
    // The text must have exactly soruSayisi characters before the indexing below. "AB" with four
    // questions becomes "AB  ", and putting "C" at question 4 gives "AB C".
    QString yeni = INFRA::SagaDoldur(metin, soruSayisi, u" "_s);
    // A question number outside the subject changes no answer, but the text still comes back at
    // its full length.
    if (soru >= 1 && soru <= soruSayisi)
        yeni[soru - 1] = hucre.isEmpty() ? QChar(u' ') : hucre.at(0);
    return yeni;
}

namespace {

// The key and the answers of the grid as texts, one character per question: trimmed cells, an
// empty key or answer as a blank, so the marking of the scoring run applies.
void gridMetinleri(const SpreadModel &cevaplar, QString &anahtar, QString &cevap)
{
    // Row r of the grid becomes character r - 1 of both texts, so the two always have the same
    // length.
    anahtar.clear();
    cevap.clear();
    for (int r = 1; r <= cevaplar.MaxRows(); ++r) {
        const QString k = cevaplar.GetText(r, kYanit).trimmed();
        const QString a = cevaplar.GetText(r, kCevap).trimmed();
        // A key longer than one character can never equal a one-character answer: it marks wrong
        // or blank, as the comparison of the whole texts would.
        anahtar.append(k.isEmpty() ? QChar(u' ') : (k.size() == 1 ? k.at(0) : QChar(u'\x1f')));
        // The filler differs from the key's, so two overlong cells never match each other. Under a
        // key of X it still counts as right, like any answer that is not blank.
        cevap.append(a.isEmpty() ? QChar(u' ') : (a.size() == 1 ? a.at(0) : QChar(u'\x1e')));
    }
}

void sayimYaz(SpreadModel &g, int satir, const PuanHesabiModule::Sayimlar &s, int oran)
{
    g.SetText(satir, kDogru, QString::number(s.dogru));
    g.SetText(satir, kYanlis, QString::number(s.yanlis));
    g.SetText(satir, kBos, QString::number(s.bos));
    g.SetText(satir, kNet, Format(clsHesap::NetHesapla(short(s.dogru), short(s.yanlis), oran), u"#0.00"));
}

} // namespace

void DersSonuclariniHesapla(SpreadModel &dersler, int aktif, const SpreadModel &cevaplar, int oran,
                            const QList<PuanHesabiModule::AcikUcluIsaret> &acikUclu)
{
    // Without answer rows the counts already in the grid stay as they are; counting empty texts
    // would overwrite them with zeros.
    if (cevaplar.MaxRows() < 1 || aktif < 1 || aktif > dersler.MaxRows())
        return;
    QString anahtar, cevap;
    gridMetinleri(cevaplar, anahtar, cevap);

    const QString dersId = dersler.GetText(aktif, kDersID).trimmed();
    QList<int> altSatirlar, altSorular;
    // The sub-subjects are taken in grid order, and that order decides which block of questions
    // each one gets. altSatirlar and altSorular grow together, so one index serves both.
    for (int r = aktif + 1; r <= dersler.MaxRows(); ++r) {
        // An empty DersID has to be refused here, or it would match every row whose parent cell is
        // empty.
        if (dersler.GetText(r, kUstDersID).trimmed() != dersId || dersId.isEmpty())
            continue;
        altSatirlar.append(r);
        altSorular.append(int(Val(dersler.GetText(r, kSoruSayisi))));
    }
    // The window shows no percentage: the open-ended places, which only make its base, are not
    // needed.
    const PuanHesabiModule::DersSayimlari sayim =
        PuanHesabiModule::DersiSay(anahtar, cevap, altSorular, {}, acikUclu);
    sayimYaz(dersler, aktif, sayim.ders, oran);
    // DersiSay returns one entry per question count it was given, even for a count of 0, so the
    // same index finds the row and its counts.
    for (qsizetype i = 0; i < altSatirlar.size(); ++i)
        sayimYaz(dersler, altSatirlar.at(i), sayim.altDersler.at(i), oran);

    // An empty cell reads as 0 and ends the recount here, with the subject's own rows already
    // written.
    const int h = int(Val(dersler.GetText(aktif, kTestRow)));
    if (h < 1 || h > dersler.MaxRows())
        return;
    qint64 d = 0, y = 0, b = 0;
    double toplam = 0.0;
    // The test's rows run from below its heading to the first row without a DersID. Sub-subjects
    // are passed over, since their questions are already in the main subject's counts.
    for (int r = h + 1; r <= dersler.MaxRows(); ++r) {
        if (Val(dersler.GetText(r, kDersID)) == 0)
            break;
        if (Val(dersler.GetText(r, kUstDersID)) != 0)
            continue;
        d += qint64(Val(dersler.GetText(r, kDogru)));
        y += qint64(Val(dersler.GetText(r, kYanlis)));
        b += qint64(Val(dersler.GetText(r, kBos)));
        // Adds the nets as shown, with two decimals: 3.67 and 2.33 give 6.00. A subject whose net
        // cell is empty adds nothing.
        if (IsNumeric(dersler.GetText(r, kNet)))
            toplam += CDbl(dersler.GetText(r, kNet));
    }
    dersler.SetText(h, kDogru, QString::number(d));
    dersler.SetText(h, kYanlis, QString::number(y));
    dersler.SetText(h, kBos, QString::number(b));
    dersler.SetText(h, kNet, Format(toplam, u"#0.00"));
}

bool DersSonuclariniHesapla(Db &db, int ogrenciId, SpreadModel &dersler, int aktif,
                            const SpreadModel &cevaplar)
{
    // A row outside the grid leaves nothing to recount, which is not a failure; false is kept for
    // reads that failed.
    if (aktif < 1 || aktif > dersler.MaxRows())
        return true;
    const std::optional<PuanHesabiModule::HesapAyarlari> ayarlar = PuanHesabiModule::HesapAyarlariniOku(db);
    if (!ayarlar)
        return false;
    QList<PuanHesabiModule::AcikUcluIsaret> acikUclu;
    const int dersId = int(Val(dersler.GetText(aktif, kDersID)));
    // A new record (id 0) or an exam without the open-ended tables is recounted from the answers
    // grid alone.
    if (ogrenciId > 0 && dersId > 0 && db.tableExists(u"CevaplarAU"_s)
        && db.tableExists(u"AcikUcluCevaplar"_s)) {
        const std::optional<QList<PuanHesabiModule::AcikUcluIsaret>> okunan =
            PuanHesabiModule::AcikUcluIsaretleri(db, dersId, ogrenciId);
        // Stops before any cell is written, so the grid never shows counts that lack the
        // open-ended answers.
        if (!okunan)
            return false;
        acikUclu = *okunan;
    }
    DersSonuclariniHesapla(dersler, aktif, cevaplar, ayarlar->yanlisDogruOrani, acikUclu);
    return true;
}

} // namespace OgrenciIslemleri
