#pragma once

// The frame every report card shares. Five sections: PageHeader, the group header GHOgrenci
// (the card head), Detail (the card body), the group footer GFOgrenci and PageFooter. GHOgrenci
// is grouped on the one record field OgrenciId, so every student opens a new card.
//
// Set-up (once per report object, while its field list is empty): the field, the page rule of
// the kind, the exam database and the card structure (KarneDurumu), the structure fields.
// Every run then starts at the first row of the student grid and makes one card per row whose
// column 1 is exactly "1", in grid order, for the OgrenciID at the start of column 7. A run
// again on the same object (page setup) keeps the structure and the page rule of its first run;
// a new exam, key or page option shows in a new object, which every print makes.
//
// A card kind derives from it, lays its controls out in its constructor with the field names of
// KarneDurumu.h and adds only its own bands and events.

#include "cards/KarneDurumu.h"
#include "reportengine/Report.h"

class SonucBelgesiKaynak;

// Page break of the card's group header.
enum class KarneSayfaKurali {
    Yok,          // the cards follow one another
    YeniSayfa,    // every card on a new page
    SayfaSecenegi // the window's option: one card per page, or two (the cards follow one another)
};

class KarneRaporu : public Report
{
public:
    KarneRaporu(const QString &name, const QString &baslik, const Karne::KarneTuru &tur,
                KarneSayfaKurali sayfaKurali, const SonucBelgesiKaynak &kaynak);

    Section *GHOgrenci;
    Section *GFOgrenci;

    const Karne::KarneDurumu &durum() const { return m_durum; }
    const Karne::KarneTuru &tur() const { return m_tur; }

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

    // Copies field texts into the controls of those names.
    void alanlariYaz(const Karne::AlanMetinleri &alanlar);
    // A card kind's own additions to one card's fields, after the engine has filled them.
    virtual void kartiTamamla(int ogrenciId, Karne::AlanMetinleri &alanlar);

private:
    QString m_baslik;
    Karne::KarneTuru m_tur;
    KarneSayfaKurali m_sayfaKurali;
    const SonucBelgesiKaynak &m_kaynak;
    Karne::KarneDurumu m_durum;
    int m_imlec = 0; // the last student-grid row looked at
};
