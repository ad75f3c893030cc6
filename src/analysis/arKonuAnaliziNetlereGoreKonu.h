#pragma once

// The threshold scan printed by student: a block per student (class, number, name; the group
// key is the student id) and one line per reported topic, from the scan's result grid sorted
// and numbered by student. The title names the side of the threshold and the threshold. With
// "Her Öğrencide Sayfa Başı" every student starts a page numbered from 1. The options are
// read from the source at every run.

#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arKonuAnaliziNetlereGoreKonu : public IzgaraRaporu
{
public:
    struct Kaynak
    {
        virtual ~Kaynak() = default;
        virtual const SpreadModel &sonuclar() const = 0; // SpSonuc
        virtual bool kucuk() const = 0;                  // optdeger(0)
        virtual bool sayfaBasi() const = 0;              // ChkSayfaBasi
    };

    explicit arKonuAnaliziNetlereGoreKonu(const Kaynak &kaynak);

    // The threshold of the scan, set before the report runs.
    float NetSiniri = 50.0f;

    Section *GHOgrenci;
    Section *GFOgrenci;

    // "Başarı Oranına Göre Konu Taraması (< %45.50)" or "(>= %45.50)".
    static QString Baslik(bool kucuk, float netSiniri);

protected:
    const SpreadModel &izgara() const override;
    void DataInitialize() override;
    void ReportStart() override;

private:
    const Kaynak &m_kaynak;
};
