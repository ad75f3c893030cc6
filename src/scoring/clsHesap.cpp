/*
 * Turns right and wrong answer counts into nets, nets into standard scores, and weighted sums of
 * those into score types 1 to 18 on a 100 to 500 scale. HesapVerileri::yukle reads the means,
 * deviations, weights and bounds that this needs, and Olustur builds an engine from them.
 * YGSHesapla fills standard-score slots 0 to 3 and types 1 to 6. LYSHesapla reads those same slots
 * for types 7 to 18, so it has to follow YGSHesapla for the same student. LYSHesapla_YGSPuandan
 * starts from stored YGS scores instead and needs no such call before it.
 */
#include "scoring/clsHesap.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "scoring/PuanHesabiModule.h"

#include <cmath>
#include <stdexcept>

namespace {

// Standard-score slot of each main subject (first national pair) and of the four subjects that
// carry a second pair; -1 where there is none.
constexpr std::array<int, 16> kIlkSlot = {-1, 0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 15, 16, 17, 19};
// Subjects 5, 6, 10 and 11 are measured against a second mean and deviation here; subject 10, for
// example, owns slots 11 and 13.
constexpr std::array<int, 16> kIkinciSlot = {-1, -1, -1, -1, -1, 5, 7, -1, -1, -1, 13, 14, -1, -1, -1, -1};

// One addend of a raw score: the standard score in `slot` times the weight of subject `ders`. Both
// are kept because the slot does not follow from the subject alone: subject 5 uses slot 4 in one
// family and slot 5 in another.
struct Terim
{
    int ders;
    int slot;
};

// LYS terms of each family after the four YGS terms (slots 0..3), in the order they are added.
constexpr std::array<Terim, 5> kMfTerimleri = {{{5, 4}, {6, 6}, {7, 8}, {8, 9}, {9, 10}}};
// Subjects 5 and 6 enter with their second pair here (slots 5 and 7), while 10 and 11 use their
// first.
constexpr std::array<Terim, 4> kTmTerimleri = {{{10, 11}, {11, 12}, {5, 5}, {6, 7}}};
// Subjects 10 and 11 enter with their second pair here, slots 13 and 14.
constexpr std::array<Terim, 5> kTsTerimleri = {{{10, 13}, {11, 14}, {12, 15}, {13, 16}, {14, 17}}};
constexpr std::array<Terim, 1> kDilTerimleri = {{{15, 19}}};

// Which fixed YGS score (1..6) enters each LYS score type.
constexpr std::array<int, 19> kSabitPuanNo = {0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 1, 3, 1, 3, 4, 1, 3, 1};

constexpr double kYgsPayi = 0.4;
constexpr double kStandartOrtalama = 50.0;
constexpr double kStandartSapma = 10.0;
constexpr double kAgirlikCarpani = 2.2;
constexpr double kOlcekAltSinir = 100.0;
constexpr double kOlcekUstSinir = 500.0;
constexpr double kOlcekGenislik = 400.0;

// `ust` is itself a valid index, so arrays checked with it need `ust` + 1 elements.
void sinirKontrol(int index, int ust, const char *ad)
{
    if (index < 0 || index > ust)
        throw std::out_of_range(std::string("subscript out of range: ") + ad);
}

double sayi(const QVariant &v)
{
    return PuanHesabiModule::SayiDegeri(v);
}

// A bound of 0 or below counts as missing, and one missing bound is enough to leave the type
// without a score.
bool sinirlarVar(const HesapVerileri &v, int tip)
{
    return v.enBuyukPuan[size_t(tip)] > 0 && v.enKucukPuan[size_t(tip)] > 0;
}

double sinirla(double p)
{
    if (p > kOlcekUstSinir)
        p = kOlcekUstSinir;
    if (p < kOlcekAltSinir)
        p = kOlcekAltSinir;
    return p;
}

// `baslangic` lets both LYS calculations share this sum: one passes the four weighted YGS terms,
// the other a share of a stored YGS score.
template <size_t N>
double lysTerimleri(double baslangic, const std::array<Terim, N> &terimler, const std::array<double, 20> &sp,
                    const std::array<std::array<double, 19>, 16> &agirlik, int tip)
{
    double ham = baslangic;
    for (const Terim &t : terimler)
        ham += sp[size_t(t.slot)] * agirlik[size_t(t.ders)][size_t(tip)];
    return ham;
}

// Subject d of the YGS part sits in slot d - 1, so slots 0 to 3 must already hold this student's
// standard scores.
template <size_t N>
double lysHamPuan(const std::array<Terim, N> &terimler, const std::array<double, 20> &sp,
                  const std::array<std::array<double, 19>, 16> &agirlik, int tip)
{
    double ham = 0;
    for (int d = 1; d <= 4; ++d)
        ham += sp[size_t(d - 1)] * agirlik[size_t(d)][size_t(tip)];
    return lysTerimleri(ham, terimler, sp, agirlik, tip);
}

} // namespace

// ---- Figures --------------------------------------------------------------------------------

bool HesapVerileri::yukle(Db &db, QString *hata)
{
    *this = HesapVerileri();
    // Figures read before a failure stay in the object; yuklendi is set only after all three
    // queries have succeeded.
    auto fail = [&](const QString &why) {
        if (hata)
            *hata = why;
        return false;
    };

    const DbRows dersler = db.query(QStringLiteral(
        "SELECT DersID, DersAOrt, DersSSap, DersAOrt2, DersSSap2 FROM Dersler ORDER BY DersID"));
    if (!db.ok())
        return fail(db.lastError());
    for (const DbRow &r : dersler) {
        const double id = sayi(r.value(0));
        // Rows with a fractional id or one outside 1..15 are skipped, which keeps the slot table
        // lookups below in range.
        if (id < 1 || id > 15 || id != std::floor(id))
            continue;
        const int d = int(id);
        aort[size_t(kIlkSlot[size_t(d)])] = sayi(r.value(1));
        ssap[size_t(kIlkSlot[size_t(d)])] = sayi(r.value(2));
        if (kIkinciSlot[size_t(d)] >= 0) {
            aort[size_t(kIkinciSlot[size_t(d)])] = sayi(r.value(3));
            ssap[size_t(kIkinciSlot[size_t(d)])] = sayi(r.value(4));
        }
    }

    // Reading in KatsayiID order means that the last row wins if a subject and type pair occurs
    // twice.
    const DbRows katsayilar = db.query(QStringLiteral(
        "SELECT K.DersID, K.PuanTipID, K.Deger FROM Katsayilar AS K "
        "INNER JOIN Dersler AS D ON K.DersID = D.DersID WHERE D.UstDersID IS NULL ORDER BY K.KatsayiID"));
    if (!db.ok())
        return fail(db.lastError());
    for (const DbRow &r : katsayilar) {
        const int d = int(sayi(r.value(0)));
        const int t = int(sayi(r.value(1)));
        // Unlike an unknown subject above, an index outside the weight table fails the whole load.
        if (d < 0 || d >= kDersSayisi || t < 0 || t >= kPuanTipSayisi)
            return fail(QStringLiteral("Katsayilar: DersID %1, PuanTipID %2").arg(d).arg(t));
        // Weights are stored as percentages: 13 becomes 0.13.
        katsayi[size_t(d)][size_t(t)] = sayi(r.value(2)) / 100.0;
    }

    const DbRows tipler = db.query(
        QStringLiteral("SELECT PuanTipID, EnBuyukPuan, EnKucukPuan FROM PuanTipler ORDER BY PuanTipID"));
    if (!db.ok())
        return fail(db.lastError());
    for (const DbRow &r : tipler) {
        const int t = int(sayi(r.value(0)));
        if (t < 0 || t >= kPuanTipSayisi)
            return fail(QStringLiteral("PuanTipler: PuanTipID %1").arg(t));
        enBuyukPuan[size_t(t)] = sayi(r.value(1));
        enKucukPuan[size_t(t)] = sayi(r.value(2));
    }
    yuklendi = true;
    return true;
}

// ---- Engine ---------------------------------------------------------------------------------

clsHesapSonucu clsHesap::Olustur()
{
    clsHesapSonucu sonuc;
    HesapVerileri v;
    std::optional<int> oran;
    if (std::unique_ptr<Db> db = PuanHesabiModule::SinavAc()) {
        if (!v.yukle(*db, &sonuc.hata)) {
            // A failure carries a non-empty text, so a caller can tell it from success even when
            // the database gave no message.
            if (sonuc.hata.isEmpty())
                sonuc.hata = QStringLiteral("clsHesap");
            return sonuc;
        }
        // The nets go by the ratio the exam's file holds, as a scoring run's do; memory may hold
        // another copy's older one.
        const std::optional<PuanHesabiModule::HesapAyarlari> ayarlar =
            PuanHesabiModule::HesapAyarlariniOku(*db);
        if (!ayarlar) {
            sonuc.hata = db->lastError().isEmpty() ? QStringLiteral("clsHesap") : db->lastError();
            return sonuc;
        }
        oran = ayarlar->yanlisDogruOrani;
    }
    // Also reached when no exam could be opened: the engine then works on freshly constructed
    // figures and, with no ratio of its own, on the global one.
    sonuc.hesap = std::make_unique<clsHesap>(v);
    if (oran)
        sonuc.hesap->setYanlisDogruOrani(*oran);
    return sonuc;
}

clsHesap::clsHesap(const HesapVerileri &veriler)
    : m_veriler(veriler)
{
    agirliklariHazirla();
    HafizaTemizle();
}

void clsHesap::agirliklariHazirla()
{
    // The factors depend on the loaded weights only, so they are rounded once here instead of
    // once per student; Fizik in MF-2 keeps one decimal.
    for (int d = 0; d < HesapVerileri::kDersSayisi; ++d)
        for (int t = 0; t < HesapVerileri::kPuanTipSayisi; ++t) {
            // A weight of 0.13 gives 0.286, kept as 0.29, or as 0.3 for subject 7 in type 8.
            const double ham = m_veriler.katsayi[size_t(d)][size_t(t)] * kAgirlikCarpani;
            m_agirlik[size_t(d)][size_t(t)] = roundDecimal(ham, (d == 7 && t == 8) ? 1 : 2);
        }
}

short clsHesap::DersDogruSayisi(int ders) const
{
    sinirKontrol(ders, 16, "DersDogruSayisi");
    return mDersDogru[size_t(ders)];
}

void clsHesap::setDersDogruSayisi(int ders, short deger)
{
    sinirKontrol(ders, 16, "DersDogruSayisi");
    mDersDogru[size_t(ders)] = deger;
}

short clsHesap::DersYanlisSayisi(int ders) const
{
    sinirKontrol(ders, 16, "DersYanlisSayisi");
    return mDersYanlis[size_t(ders)];
}

void clsHesap::setDersYanlisSayisi(int ders, short deger)
{
    sinirKontrol(ders, 16, "DersYanlisSayisi");
    mDersYanlis[size_t(ders)] = deger;
}

double clsHesap::DersNetSayisi(int ders) const
{
    sinirKontrol(ders, 16, "DersNetSayisi");
    return mDersNet[size_t(ders)];
}

// A net set here counts for subjects 1 to 4 when YGSHesapla is called with false. Both LYS
// calculations overwrite subjects 5 to 15 from the answer counts.
void clsHesap::setDersNetSayisi(int ders, double deger)
{
    sinirKontrol(ders, 16, "DersNetSayisi");
    mDersNet[size_t(ders)] = deger;
}

// 0 means no score, since computed scores are held within 100..500.
double clsHesap::Puan(int puanTipi) const
{
    sinirKontrol(puanTipi, 18, "Puan");
    return mPuan[size_t(puanTipi)];
}

double clsHesap::StandartPuan(int slot) const
{
    sinirKontrol(slot, HesapVerileri::kSlotSayisi - 1, "StandartPuan");
    return mSP[size_t(slot)];
}

// Standard scores are not cleared: slots 0 to 3 keep the previous student's values until
// YGSHesapla runs again.
void clsHesap::HafizaTemizle()
{
    for (int d = 1; d <= 15; ++d) {
        mDersDogru[size_t(d)] = 0;
        mDersYanlis[size_t(d)] = 0;
        mDersNet[size_t(d)] = 0;
    }
    for (int t = 1; t <= 18; ++t)
        mPuan[size_t(t)] = 0;
}

double clsHesap::NetHesapla(short Dogru, short Yanlis)
{
    return NetHesapla(Dogru, Yanlis, gYanlisDogruOrani);
}

// The engine's own ratio goes before the global one, which is read at each call and not
// remembered.
double clsHesap::net(int ders) const
{
    return NetHesapla(mDersDogru[size_t(ders)], mDersYanlis[size_t(ders)],
                      m_yanlisDogruOrani.value_or(gYanlisDogruOrani));
}

// With a ratio of 4, 20 right and 5 wrong give 20 - 1.25 = 18.75. A net can be negative when wrong
// answers outweigh right ones.
double clsHesap::NetHesapla(short Dogru, short Yanlis, int yanlisDogruOrani)
{
    // Fewer than one wrong answer cannot cancel a right one: below 1 there is no deduction.
    const double oran = yanlisDogruOrani >= 1 ? 1.0 / yanlisDogruOrani : 0.0;
    // Nets repeat endlessly over a whole exam; remembering the rounded value of each pair of
    // small counts keeps the decimal rounding off the hot path.
    constexpr int kOnbellek = 256;
    // One cache serves all engines and has no lock, so calls must not overlap across threads. The
    // start value -1 matches no real ratio, which forces the first fill.
    static double onbellekOrani = -1;
    static std::array<double, kOnbellek * kOnbellek> onbellek;
    const bool kucuk = Dogru >= 0 && Dogru < kOnbellek && Yanlis >= 0 && Yanlis < kOnbellek;
    if (kucuk) {
        // The cache holds nets of one ratio at a time, so a new ratio empties it. NaN marks an
        // empty cell because 0 and negative numbers are valid nets.
        if (onbellekOrani != oran) {
            onbellek.fill(std::nan(""));
            onbellekOrani = oran;
        }
        // One row per count of right answers: 20 right and 5 wrong lie at 20 * 256 + 5 = 5125.
        double &hucre = onbellek[size_t(Dogru) * kOnbellek + size_t(Yanlis)];
        if (std::isnan(hucre))
            hucre = roundDecimal(double(Dogru) - double(Yanlis) * oran, 2);
        return hucre;
    }
    return roundDecimal(double(Dogru) - double(Yanlis) * oran, 2);
}

// A net of 15 with mean 10 and deviation 5 gives 60. Without a positive deviation the result is 0,
// not the average 50, so the subject adds nothing to a raw score.
double clsHesap::standartPuan(double net, size_t slot) const
{
    return m_veriler.ssap[slot] > 0
               ? (net - m_veriler.aort[slot]) / m_veriler.ssap[slot] * kStandartSapma + kStandartOrtalama
               : 0.0;
}

// A score type without both bounds has no score. Equal bounds cannot be scaled: that type has no
// score either and the computation is incomplete, while the other types are still computed.
bool clsHesap::puanlanabilir(int tip, bool &tamam)
{
    if (!sinirlarVar(m_veriler, tip)) {
        mPuan[size_t(tip)] = 0;
        return false;
    }
    if (m_veriler.enBuyukPuan[size_t(tip)] == m_veriler.enKucukPuan[size_t(tip)]) {
        mPuan[size_t(tip)] = 0;
        // The flag is only ever lowered here, so one such type marks the whole calculation
        // incomplete whatever follows.
        tamam = false;
        return false;
    }
    return true;
}

// Maps the lower bound to 100 and the upper to 500: with bounds 50 and 250, a raw 150 gives 300.
// The bounds must differ, which puanlanabilir checks first. Results outside the scale are possible
// and are cut by sinirla.
double clsHesap::olcekle(int tip, double ham) const
{
    const double enBuyuk = m_veriler.enBuyukPuan[size_t(tip)];
    const double enKucuk = m_veriler.enKucukPuan[size_t(tip)];
    return roundDecimal((ham - enKucuk) / (enBuyuk - enKucuk) * kOlcekGenislik + kOlcekAltSinir, 3);
}

// With false, the nets already stored are used as they are, but the standard scores are still
// renewed from them.
bool clsHesap::YGSHesapla(bool NetHesaplasin)
{
    if (NetHesaplasin)
        for (int d = 1; d <= 4; ++d)
            mDersNet[size_t(d)] = net(d);

    for (int d = 1; d <= 4; ++d)
        mSP[size_t(d - 1)] = standartPuan(mDersNet[size_t(d)], size_t(d - 1));

    bool tamam = true;
    for (int t = 1; t <= 6; ++t) {
        if (!puanlanabilir(t, tamam))
            continue;
        double ham = 0;
        for (int d = 1; d <= 4; ++d)
            ham += mSP[size_t(d - 1)] * m_agirlik[size_t(d)][size_t(t)];
        mPuan[size_t(t)] = sinirla(olcekle(t, ham));
    }
    return tamam;
}

void clsHesap::lysNetVeStandart()
{
    for (int d = 5; d <= 15; ++d)
        mDersNet[size_t(d)] = net(d);
    for (int d = 5; d <= 15; ++d) {
        // The same net is standardised once per pair, so subject 5 fills slots 4 and 5 from
        // different means and deviations.
        for (int s : {kIlkSlot[size_t(d)], kIkinciSlot[size_t(d)]}) {
            if (s < 0)
                continue;
            mSP[size_t(s)] = standartPuan(mDersNet[size_t(d)], size_t(s));
        }
    }
}

// Types 7 to 10, 11 to 13, 14 to 15 and 16 to 18 each have their own term list; the ranges here
// must match those in LYSHesapla_YGSPuandan.
bool clsHesap::LYSHesapla(int /*ID*/)
{
    lysNetVeStandart();
    bool tamam = true;
    for (int t = 7; t <= 18; ++t) {
        if (!puanlanabilir(t, tamam))
            continue;
        double ham = 0;
        if (t <= 10)
            ham = lysHamPuan(kMfTerimleri, mSP, m_agirlik, t);
        else if (t <= 13)
            ham = lysHamPuan(kTmTerimleri, mSP, m_agirlik, t);
        else if (t <= 15)
            ham = lysHamPuan(kTsTerimleri, mSP, m_agirlik, t);
        else
            ham = lysHamPuan(kDilTerimleri, mSP, m_agirlik, t);
        mPuan[size_t(t)] = sinirla(olcekle(t, ham));
    }
    return tamam;
}

bool clsHesap::LYSHesapla_YGSPuandan(int ID)
{
    // Reset first, so that an early return does not leave the previous student's scores behind.
    for (QString &p : mYgsSabitPuan)
        p = QStringLiteral("0");
    QStringList puanlar;
    // With a table supplied, no exam is opened per student. An empty list from it counts as scores
    // of 0.
    if (m_sabitPuanlar) {
        puanlar = m_sabitPuanlar->value(ID);
    } else {
        std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
        if (!db)
            return false;
        bool okundu = false;
        puanlar = PuanHesabiModule::SabitPuanlariOku(*db, ID, &okundu);
        // Unreadable fixed scores are no scores of 0: nothing is computed.
        if (!okundu)
            return false;
    }
    return LYSHesapla_YGSPuandan(puanlar);
}

bool clsHesap::LYSHesapla_YGSPuandan(const QStringList &sabitPuanlar)
{
    // The list starts at 0 and the fixed scores at 1, so score 1 comes from position 0. Entry 0
    // and scores beyond the list's end become "0".
    for (int i = 0; i <= 6; ++i) {
        QString p = i >= 1 && i <= sabitPuanlar.size() ? sabitPuanlar.at(i - 1) : QStringLiteral("0");
        mYgsSabitPuan[size_t(i)] = p.replace(u',', u'.');
    }

    lysNetVeStandart();

    std::array<double, 5> sabit{};
    // kSabitPuanNo refers only to scores 1 to 4, so 5 and 6 are not parsed and cannot fail the
    // call.
    for (int i = 1; i <= 4; ++i) {
        const QString &metin = mYgsSabitPuan[size_t(i)];
        // Leaves before any score is written, though the nets and standard scores have already
        // been renewed.
        if (!IsNumeric(metin))
            return false;
        sabit[size_t(i)] = CDbl(metin);
    }

    bool tamam = true;
    for (int t = 7; t <= 18; ++t) {
        if (!puanlanabilir(t, tamam))
            continue;
        const double enBuyuk = m_veriler.enBuyukPuan[size_t(t)];
        const double enKucuk = m_veriler.enKucukPuan[size_t(t)];
        const double p = sabit[size_t(kSabitPuanNo[size_t(t)])];
        // The reverse of olcekle: it takes the fixed score back to a raw value within this type's
        // own bounds. With bounds 50 and 250, a score of 300 becomes 150, and the 0.4 share starts
        // the sum at 60.
        const double ygsHam = (p - kOlcekAltSinir) / kOlcekGenislik * (enBuyuk - enKucuk) + enKucuk;
        const double baslangic = kYgsPayi * ygsHam;
        double ham = 0;
        if (t <= 10)
            ham = lysTerimleri(baslangic, kMfTerimleri, mSP, m_agirlik, t);
        else if (t <= 13)
            ham = lysTerimleri(baslangic, kTmTerimleri, mSP, m_agirlik, t);
        else if (t <= 15)
            ham = lysTerimleri(baslangic, kTsTerimleri, mSP, m_agirlik, t);
        else
            ham = lysTerimleri(baslangic, kDilTerimleri, mSP, m_agirlik, t);
        mPuan[size_t(t)] = sinirla(olcekle(t, ham));
    }
    return tamam;
}
