/*
 * Lays out the coloured ten-column YGS card. The constructor works down the Detail section: count
 * table, key and answer rows, score boxes, topic block. Fields are named by a prefix plus a column
 * or score number and coloured through renk as they are created. The card kind defined here also
 * serves the plain per-subject cards. Hooks on Detail finish the topic block when the report runs.
 */
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"

#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;
using namespace KarneYerlesim;

namespace {

using R = arSinavKarneDuzKonuluDersRenkli;

constexpr int kSutun = 10;

// Left edge of column c, counted from 1: column 1 at 1300, column 2 at 2100, column 9 at 7700.
// Column 10 starts at 8500, exactly where column 9 ends.
int sutunSol(int c)
{
    return c < 10 ? 1300 + 800 * (c - 1) : 8500;
}

// The last column is 900 wide and ends at 9400, 20 twips before the total column at 9420.
int sutunGenislik(int c)
{
    return c < 10 ? 800 : 900;
}

// Tops of the key block per column: row name and booklet letter, key row, answer row.
struct AnahtarSatiri
{
    int ders, kitap, anahtar, cevap;
};
// Indexed by column number minus one. The steps are uneven, so the tops are listed, not computed:
// column 2 has its name at 2310, booklet letter at 2300, key at 2310 and answers at 2500.
constexpr AnahtarSatiri kAnahtarSatirlari[kSutun] = {
    {1900, 1900, 1900, 2100}, {2310, 2300, 2310, 2500}, {2700, 2700, 2710, 2900}, {3100, 3100, 3100, 3300},
    {3500, 3500, 3510, 3700}, {3900, 3900, 3910, 4100}, {4300, 4300, 4300, 4500}, {4700, 4700, 4710, 4900},
    {5100, 5100, 5110, 5300}, {5490, 5490, 5500, 5690}};

Control &renk(Control &c, const QColor &arka)
{
    c.backColor = arka;
    return c;
}

} // namespace

Karne::KarneTuru arSinavKarneDuzKonuluDersRenkli::karneTuru()
{
    Karne::KarneTuru t;
    t.sutunlar = Karne::ygsAltDersSutunlari();
    t.puanTipleri = Karne::ygsPuanTipleri();
    t.iptal = Karne::IptalKurali::AralikIcinde;
    t.konuTablosu = true;
    t.konuEtiketi = Karne::KonuEtiketi::KonuKodu;
    return t;
}

arSinavKarneDuzKonuluDersRenkli::arSinavKarneDuzKonuluDersRenkli(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzKonuluDersRenkli"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s, karneTuru(),
                  KarneSayfaKurali::YeniSayfa, kaynak)
{
    PageHeader->height = 60;
    basBandi(GHOgrenci, BasOlculeri{6510, 810, 960}, BasRenkleri{acikMavi, pembe});
    Section *d = Detail;
    d->height = 15045;

    // Count table: headings, then six rows of 200 twips, each in its colour.
    for (int c = 1; c <= kSutun; ++c)
        renk(hucre(*alan(d, u"FldUstDers"_s + QString::number(c), sutunSol(c), 0, sutunGenislik(c), 390)),
             acikMavi)
            .setAlignment(TextAlign::Center);
    renk(hucre(*etiket(d, 9420, 0, 900, 390, u"Toplam"_s)), acikMavi).setAlignment(TextAlign::Center);
    struct Satir
    {
        // The members alan and renk share their names with helper functions: s.alan is a
        // field-name prefix such as FldNet, while alan(...) creates a field.
        QString baslik, alan;
        int top;
        QColor renk;
    };
    const Satir satirlar[] = {{u"Soru Sayısı "_s, u"FldSoru"_s, 400, lavanta},
                              {u"Doğru Sayısı "_s, u"FldDogru"_s, 600, acikYesil},
                              {u"Yanlış Sayısı "_s, u"FldYanlis"_s, 800, pembe},
                              {u"Boş Sayısı "_s, u"FldBos"_s, 1000, Qt::transparent},
                              {u"Net Sayısı "_s, u"FldNet"_s, 1200, acikSari},
                              {u"Net Yüzde "_s, u"FldYuzde"_s, 1400, pembe}};
    for (const Satir &s : satirlar) {
        // The label of the wrong answers sits at 795 and is 195 high, while its fields keep to
        // s.top, 800.
        Control *l = s.alan == u"FldYanlis"
                         ? etiket(d, 0, 795, 1305, 195, s.baslik)
                         : etiket(d, 0, s.top, s.alan == u"FldSoru" ? 1290 : 1300, 200, s.baslik);
        renk(hucre(*l), s.renk).setAlignment(TextAlign::Right);
        for (int c = 1; c <= kSutun; ++c)
            renk(hucre(*alan(d, s.alan + QString::number(c), sutunSol(c), s.top, sutunGenislik(c), 200)),
                 s.renk)
                .setAlignment(TextAlign::Center);
        renk(hucre(*alan(d, s.alan + u"T"_s, 9420, s.top, 900, 200)), s.renk).setAlignment(TextAlign::Center);
    }

    // Key and answer rows.
    renk(*etiket(d, kKitapSol, 1700, kKitapGenislik, 200, u"Kit."_s), acikYesil);
    renk(*etiket(d, kBantBasligiSol, 1700, kBantBasligiGenislik, 200, {}), acikYesil);
    // Ruler, keys and answers share left 1900, width 8400 and the fixed-pitch setting, so that
    // ruler positions line up with the letters below. Move them together.
    renk(sabitAralikli(*etiket(d, 1900, 1700, 8400, 200, cetvel())), acikYesil);
    for (int c = 1; c <= kSutun; ++c) {
        const QString n = QString::number(c);
        const AnahtarSatiri &y = kAnahtarSatirlari[c - 1];
        bant(renk(hucre(*alan(d, u"FldSolDers"_s + n, 20, y.ders, 1300, 400)), c % 2 ? acikMavi : pembe), c)
            .verticalAlignment = VerticalAlign::Middle;
        bant(renk(hucre(*alan(d, u"FldKitap"_s + n, kKitapSol, y.kitap, kKitapGenislik, 400)), acikYesil), c)
            .setAlignment(TextAlign::Center)
            .verticalAlignment = VerticalAlign::Middle;
        bant(renk(*etiket(d, kBantBasligiSol, y.anahtar, kBantBasligiGenislik, 200, u"C.A."_s), acikMavi), c);
        bant(renk(sabitAralikli(*alan(d, u"FldCevapAnah"_s + n, 1900, y.anahtar, 8400, 200)), acikMavi), c);
        bant(renk(*etiket(d, kBantBasligiSol, y.cevap, kBantBasligiGenislik, 200, u"Ö.C."_s), pembe), c);
        bant(renk(sabitAralikli(*alan(d, u"FldOgrCevap"_s + n, 1900, y.cevap, 8400, 200)), pembe), c);
    }

    // Scores.
    renk(hucre(*etiket(d, 0, 6000, 1300, 550, u"Puanınız"_s)), pembe).verticalAlignment =
        VerticalAlign::Middle;
    renk(hucre(*etiket(d, 0, 6550, 1300, 250, u"Sınıf Sırası"_s)), acikMavi);
    renk(hucre(*etiket(d, 0, 6800, 1300, 250, u"Kurum Sırası"_s)), lavanta);
    for (int t = 1; t <= 6; ++t) {
        const QString n = QString::number(t);
        // Six boxes of 1500 side by side: the first starts at 1300, the sixth at 8800 and ends at
        // 10300.
        const int left = 1300 + 1500 * (t - 1);
        renk(hucre(*alan(d, u"FldPuanAdi"_s + n, left, 6000, 1500, 250)), pembe)
            .setAlignment(TextAlign::Center);
        renk(hucre(*alan(d, u"FldPuan"_s + n, left, 6250, 1500, 300)), acikYesil)
            .setFont(u"Arial"_s, 8.5, true)
            .setAlignment(TextAlign::Center);
        renk(hucre(*alan(d, u"FldSnfSira"_s + n, left, 6550, 1500, 250)), acikMavi)
            .setAlignment(TextAlign::Center);
        renk(hucre(*alan(d, u"FldKrmSira"_s + n, left, 6800, 1500, 250)), lavanta)
            .setAlignment(TextAlign::Center);
    }

    // Topic table.
    QList<KonuSutunu> konu = konuSutunlari();
    // One colour per topic column, matched by position. The loop runs to the size of konu, so this
    // list must be at least as long as what konuSutunlari() returns.
    const QColor konuRenkleri[] = {acikMavi, lavanta, acikYesil, pembe, acikSari, Qt::transparent};
    for (int i = 0; i < konu.size(); ++i)
        konu[i].renk = konuRenkleri[i];
    konuBlogu(d, 7150, 7500, konu);
    // The lambda copies the pointer d, a local of this constructor. 15045 repeats the Detail
    // height set above; change both together.
    d->Format = [d] { konuBlogunuOlc(d, 15045); };
    d->BeforePrint = [d] { konuBloklariniDenkle(d); };

    GFOgrenci->height = 0;
    PageFooter->height = 105;
}
