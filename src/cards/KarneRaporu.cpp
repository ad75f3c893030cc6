/*
 * Drives a card print from the student grid: set-up loads the card structure and writes the fields
 * that are the same on each card, then each fetch moves to the next ticked row, fills that
 * student's fields and copies them into the controls by name. The structure lives in m_durum and
 * the place in the grid in m_imlec. Derived cards step in through kartiTamamla, between the
 * filling and the copying.
 */
#include "cards/KarneRaporu.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "cards/SonucBelgeleri.h"
#include "cards/SonucBelgesiKaynak.h"
#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;

// The window behind `kaynak` is kept by reference and read again on each fetch, so it must outlive
// the report. An optional page rule counts as a new page until DataInitialize reads the option.
KarneRaporu::KarneRaporu(const QString &name, const QString &baslik, const Karne::KarneTuru &tur,
                         KarneSayfaKurali sayfaKurali, const SonucBelgesiKaynak &kaynak)
    : Report(name)
    , m_baslik(baslik)
    , m_tur(tur)
    , m_sayfaKurali(sayfaKurali)
    , m_kaynak(kaynak)
{
    GHOgrenci = addGroup(u"GHOgrenci"_s, {}, u"GFOgrenci"_s);
    GFOgrenci = GHOgrenci->footer;
    GHOgrenci->newPage = sayfaKurali == KarneSayfaKurali::Yok ? NewPage::None : NewPage::Before;
    // A card is never cut between its head and its body.
    GHOgrenci->groupKeepTogether = GroupKeepTogether::FirstDetail;
}

void KarneRaporu::DataInitialize()
{
    if (Fields.count() > 0)
        return;
    // The field is added before the structure is loaded, so a failed load is not tried again on
    // this object; FetchData then ends the run without a card.
    Fields.add(u"OgrenciId"_s);
    GHOgrenci->dataField = u"OgrenciId"_s;
    switch (m_sayfaKurali) {
    case KarneSayfaKurali::Yok: GHOgrenci->newPage = NewPage::None; break;
    case KarneSayfaKurali::YeniSayfa: GHOgrenci->newPage = NewPage::Before; break;
    case KarneSayfaKurali::SayfaSecenegi:
        if (m_kaynak.OpSayfadaBir())
            GHOgrenci->newPage = NewPage::Before;
        else if (m_kaynak.OpSayfadaIki())
            GHOgrenci->newPage = NewPage::None;
        // With neither option chosen, the page break set in the constructor stays.
        break;
    }
    if (!m_durum.kur(m_tur))
        return;
    alanlariYaz(m_durum.yapiAlanlari());
    const QList<Karne::DersSutunu> &sutunlar = m_durum.yapi().sutunlar;
    for (int c = 0; c < sutunlar.size(); ++c) {
        // A place kept for a subject the exam does not have stays blank.
        if (!sutunlar[c].sinavda)
            KarneYerlesim::bantiGizle(Detail, c + 1);
    }
}

void KarneRaporu::ReportStart()
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = m_baslik;
    alanlariYaz(Karne::KarneDurumu::basAlanlari());
    // FetchData steps forward before it reads, so 0 makes row 1 the first one looked at.
    m_imlec = 0;
}

void KarneRaporu::FetchData(bool &eof)
{
    const SpreadModel &grid = m_kaynak.SpOgrenci();
    while (true) {
        ++m_imlec;
        // The last row still counts: with 30 rows, the run ends when the cursor reaches 31.
        if (!m_durum.kurulu() || grid.MaxRows() < m_imlec) {
            eof = true;
            return;
        }
        if (grid.GetText(m_imlec, Karne::SutunTik) != u"1")
            continue;
        const int ogrenciId = CInt(Val(grid.GetText(m_imlec, Karne::SutunOgrenciID)));
        Fields[u"OgrenciId"_s] = ogrenciId;
        Karne::AlanMetinleri alanlar =
            m_durum.doldur(ogrenciId, m_kaynak.SpSinif(), m_durum.yanlisDogruOrani());
        // Must come after doldur and before the copying, or the additions would not reach this
        // card's controls.
        kartiTamamla(ogrenciId, alanlar);
        alanlariYaz(alanlar);
        eof = false;
        return;
    }
}

void KarneRaporu::kartiTamamla(int, Karne::AlanMetinleri &) {}

// A name without a control is skipped, so the engine may fill more fields than a card shows. A
// control missing from the map keeps its text: structure fields rely on this, while a per-student
// field must be sent even when empty, or the previous student's text would remain.
void KarneRaporu::alanlariYaz(const Karne::AlanMetinleri &alanlar)
{
    for (auto it = alanlar.constBegin(); it != alanlar.constEnd(); ++it)
        if (Control *c = control(it.key()))
            c->text = it.value();
}
