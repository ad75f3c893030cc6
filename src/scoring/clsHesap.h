#pragma once

// The score engine: one student's counts, nets, standard scores and the 18 scores, with the
// national figures of an exam (means, deviations, weights, score bounds) loaded once.
//
// Calling order: create (the figures load); for each student write the counts (or the nets),
// call YGSHesapla and then LYSHesapla or LYSHesapla_YGSPuandan, read nets and scores, and call
// HafizaTemizle before the next student.

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class Db;
struct clsHesapSonucu;

// The figures an engine works with, as loaded from an exam database.
struct HesapVerileri
{
    static constexpr int kSlotSayisi = 20;
    static constexpr int kDersSayisi = 16;    // DersID 0..15 of the weight matrix
    static constexpr int kPuanTipSayisi = 19; // PuanTipID 0..18

    std::array<double, kSlotSayisi> aort{};
    std::array<double, kSlotSayisi> ssap{};
    // Weight of a main subject in a score type as a fraction (Deger / 100).
    std::array<std::array<double, kPuanTipSayisi>, kDersSayisi> katsayi{};
    std::array<double, kPuanTipSayisi> enBuyukPuan{};
    std::array<double, kPuanTipSayisi> enKucukPuan{};
    bool yuklendi = false; // false: nothing could be read, every figure is 0

    // Reads Dersler, Katsayilar and PuanTipler. False (with the reason) when a row names an
    // id beyond the arrays; the figures are then not to be used.
    bool yukle(Db &db, QString *hata = nullptr);
};

class clsHesap
{
public:
    // An engine with the figures and the wrong-to-right ratio of the active exam (gSinavID), the
    // ratio from its file as a run reads it (HesapAyarlariniOku). When the database cannot be
    // opened the engine loads nothing and still works: every score is then 0. Figures that
    // cannot be read or do not fit the arrays (a weight of subject 16) give no engine but the
    // reason, which the creator shows in its error box.
    static clsHesapSonucu Olustur();
    explicit clsHesap(const HesapVerileri &veriler);

    // Accessors; an index outside its range throws std::out_of_range and changes nothing.
    short DersDogruSayisi(int ders) const;
    void setDersDogruSayisi(int ders, short deger);
    short DersYanlisSayisi(int ders) const;
    void setDersYanlisSayisi(int ders, short deger);
    double DersNetSayisi(int ders) const;
    void setDersNetSayisi(int ders, double deger);
    double Puan(int puanTipi) const;
    // The standard score held in a slot (0..19).
    double StandartPuan(int slot) const;

    void HafizaTemizle();
    bool YGSHesapla(bool NetHesaplasin);
    bool LYSHesapla(int ID);
    // Reads the student's fixed YGS scores from LYSSabitPuan: from the table given with
    // setSabitPuanlar when there is one, otherwise from the active exam's database.
    bool LYSHesapla_YGSPuandan(int ID);
    // The same computation with the six fixed YGS score texts given (Puan1..Puan6).
    bool LYSHesapla_YGSPuandan(const QStringList &sabitPuanlar);

    // Right minus wrong over the exam's wrong-to-right setting, rounded to two decimals.
    static double NetHesapla(short Dogru, short Yanlis);
    // The same with the setting given (below 1: no deduction).
    static double NetHesapla(short Dogru, short Yanlis, int yanlisDogruOrani);

    // Fixes the wrong-to-right setting this engine forms its nets with. A whole-exam run sets
    // it once, so that another exam activated while the run yields cannot change it halfway.
    void setYanlisDogruOrani(int oran) { m_yanlisDogruOrani = oran; }

    // Fixed YGS scores of every student, read once for a whole run (OgrenciID -> six texts).
    void setSabitPuanlar(QHash<int, QStringList> puanlar) { m_sabitPuanlar = std::move(puanlar); }

    const HesapVerileri &veriler() const { return m_veriler; }

private:
    void agirliklariHazirla();
    double net(int ders) const;
    void lysNetVeStandart();
    double standartPuan(double net, size_t slot) const;
    bool puanlanabilir(int tip, bool &tamam);
    double olcekle(int tip, double ham) const;

    HesapVerileri m_veriler;
    std::array<short, 17> mDersDogru{};
    std::array<short, 17> mDersYanlis{};
    std::array<double, 17> mDersNet{};
    std::array<double, 19> mPuan{};
    std::array<double, HesapVerileri::kSlotSayisi> mSP{};
    std::array<QString, 7> mYgsSabitPuan;
    // Weight factors (weight x 2.2, rounded as the rules say), formed once from the figures.
    std::array<std::array<double, HesapVerileri::kPuanTipSayisi>, HesapVerileri::kDersSayisi> m_agirlik{};
    std::optional<QHash<int, QStringList>> m_sabitPuanlar;
    std::optional<int> m_yanlisDogruOrani;
};

// What creating an engine for the active exam gives.
struct clsHesapSonucu
{
    std::unique_ptr<clsHesap> hesap; // null when the figures could not be loaded
    QString hata;                    // why not; empty when there is an engine

    explicit operator bool() const { return hesap != nullptr; }
};
