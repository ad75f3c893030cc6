#pragma once

// The fixed standard values of an exam's subjects and score types. The subjects and score
// types windows reset rows to them, and the exam template can seed its rows from them, so
// the numbers exist in one place only.

#include <QList>
#include <QString>

namespace StandartDegerler {

struct Ders
{
    int dersID;
    int ustDersID; // 0: a main subject
    const char16_t *kod;
    const char16_t *ad;
    int soruSayisi;
    double aort;
    double ssap;
    double aort2;
    double ssap2;
};

struct PuanTip
{
    int puanTipID;
    const char16_t *kodAd; // code and name are the same text
    int sinavTuru;
    double enBuyukPuan;
    double enKucukPuan;
};

// The 26 subjects, in the order of the standard table.
const QList<Ders> &dersler();
// The subject with that id, or nullptr.
const Ders *ders(int dersID);
// The 18 score types, by PuanTipID.
const QList<PuanTip> &puanTipleri();

} // namespace StandartDegerler
