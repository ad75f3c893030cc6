#pragma once

// The six cascading grids of the outcome bank (levels, banks, units, topics, sub-topics,
// outcomes) over SpreadModels, shared by the bank editor and the outcome picker. Each grid lists
// the children of the active row of the grid above it; a loader fills its grid and cascades into
// the grids below for their first rows. The picker's outcome grid has a tick column in front and
// keeps the chosen set across reloads.

#include "outcomes/KazanimBankasi.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class SpreadModel;

class KazanimIzgaralari
{
public:
    using Duzey = KazanimBankasi::Duzey;
    using Ebeveynler = KazanimBankasi::Ebeveynler;

    // `secimli`: the outcome grid has the tick column (the picker).
    KazanimIzgaralari(const std::array<SpreadModel *, 6> &izgaralar, bool secimli);

    SpreadModel *izgara(Duzey d) const { return m_izgara[size_t(d)]; }
    bool secimli() const { return m_secimli; }

    // Column of the name and of the GUID in a level's grid.
    int adSutunu(Duzey d) const;
    int guidSutunu(Duzey d) const;
    // The number column a level's children match against (the unit's Unite_No, the sub-topic's
    // AltKonuNo; column 1 for the others).
    static int noSutunu(Duzey d);

    // A database error while loading: the plain sentence goes here (the window shows it).
    std::function<void(const QString &)> hataBildir;

    // Empties the grid of `d` and every grid below it.
    void Bosalt(Duzey d);

    // The loaders; rows are grid rows of the grids above (0 or less = none).
    void SeviyeleriYukle();
    void BankalariYukle(int seviyeSatir);
    void UniteleriYukle(int seviyeSatir, int bankaSatir);
    void KonulariYukle(int seviyeSatir, int bankaSatir, int uniteSatir);
    void AltKonulariYukle(int seviyeSatir, int bankaSatir, int uniteSatir, int konuSatir);
    void KazanimlariYukle(int seviyeSatir, int bankaSatir, int uniteSatir, int konuSatir, int altKonuSatir);

    // The active row of a level's grid moved to `yeniSatir`: the grid below is reloaded.
    void SatirDegisti(Duzey d, int yeniSatir);
    // Reloads the grid of `d` for the active rows above it (and cascades).
    void Yukle(Duzey d);

    int aktifSatir(Duzey d) const;
    bool satirVar(Duzey d) const;      // the grid has rows
    bool aktifSatirVar(Duzey d) const; // the grid has rows and an active row
    // The number in a cell (0 when the text does not begin with a number).
    int sayi(Duzey d, int satir, int sutun) const;
    QString metin(Duzey d, int satir, int sutun) const;

    // What an entry dialog needs: the parents' numbers and names from the active rows, and in
    // change mode (mod 2) the active row's GUID and name.
    struct DiyalogBilgisi
    {
        Ebeveynler no;
        QString seviyeAdi, bankaAdi, uniteAdi, konuAdi, altKonuAdi;
        QString guid;
        QString ad;
    };
    DiyalogBilgisi Baslatici(Duzey d, int mod) const;

    // After a save: a row already showing the GUID gets the name; otherwise the level's grid is
    // reloaded, the new row becomes active at its name and its children are loaded.
    void KayitSonrasi(Duzey d, const QString &guid, const QString &ad);
    // After a deletion of row r: the row leaves, row r (or the last) becomes active and the grid
    // below is reloaded; an emptied grid empties every grid below.
    void SilmeSonrasi(Duzey d, int r);
    // Makes row r of a level's grid active at its name column.
    void aktifYap(Duzey d, int r);

    // ---- Picker ----------------------------------------------------------------------------
    // The chosen set (GUIDs); the outcome grid's ticks show it on every load.
    const QStringList &secilenler() const { return m_secilen; }
    void setSecilenler(const QStringList &guids);
    // A click on a tick cell: flips the row's tick and the set.
    void TikDegistir(int satir);
    // Sets a row's tick (and the set) to the given state.
    void TikAyarla(int satir, bool isaretli);
    // Ticks or unticks every row shown.
    void HepsiniIsaretle(bool isaretli);
    // The pre-selection: the first GUID's place, or the class level and the subject's bank.
    void SeciliKazanimlariGoster(int sinifSeviyesi, const QString &dersAdi, const QString &guidler);

    // "Aktar": the chosen set that the bank still holds, in the bank's outcome order, joined
    // by ","; refused above six outcomes.
    enum class AktarmaDurumu { Tamam, Fazla, Hata };
    struct AktarmaSonucu
    {
        AktarmaDurumu durum = AktarmaDurumu::Hata;
        QString liste;
        QString hata;
    };
    static constexpr int kEnFazlaKazanim = 6;
    AktarmaSonucu Aktar() const;

private:
    void doldur(Duzey d, const DbRows &rows);
    bool baglantiVar() const;
    void hata(const QString &yordam);
    int bul(Duzey d, int sutun, int sayiDegeri) const;

    std::array<SpreadModel *, 6> m_izgara;
    bool m_secimli;
    QStringList m_secilen;
};
