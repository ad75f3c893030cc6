/*
 * Prints a booklet's answer key in four equal panels, one record per booklet. Initialize reads the
 * exam's blocks and builds the panels, ReportStart chooses the first booklet and reads how many
 * there are, and each FetchData call fills the same controls for the next one. Building and
 * filling meet only through control names, made of a panel's prefix and a cell or heading name, so
 * both must form them alike.
 */
#include "reports/arCevapAnahtar.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

using namespace Qt::StringLiterals;

namespace {
// The prefix keeps the control names of the four panels apart within one Detail section.
struct Panel
{
    const char16_t *onek;
    int left;
    int top;
};
// The right-hand panels start at 5800, which leaves 290 after the left ones end at 10 + 5500. The
// lower ones start at 10 + 7955 + 100 = 8065.
constexpr Panel kPaneller[] = {{u"fldKitapcik1_", 10, 10},
                               {u"fldKitapcik2_", 5800, 10},
                               {u"fldKitapcik3_", 10, arCevapAnahtar::AltPanelUstu},
                               {u"fldKitapcik4_", 5800, arCevapAnahtar::AltPanelUstu}};
} // namespace

arCevapAnahtar::arCevapAnahtar()
    : Report(u"arCevapAnahtar"_s)
{
    GroupHeader1 = addGroup(u"GroupHeader1"_s, u"Kitapcik"_s, u"GroupFooter1"_s);
    GroupFooter1 = GroupHeader1->footer;
    // Reaches exactly to the bottom of the lower panels: 8065 + 7955 = 16020.
    Detail->height = AltPanelUstu + PanelYuksekligi;
}

void arCevapAnahtar::Initialize()
{
    // The panels are laid out once, from the exam active now, and serve every run of the object.
    if (const auto db = KorvenModule::OpenSinavMDB(gSinavID)) {
        if (!CevapAnahtari::Bloklar(*db, gSinavTuru, m_bloklar)) {
            Genel_Ayarlar::VeritabaniHatasi(*db, u"arCevapAnahtar"_s);
            // Drops whatever was read before the failure, so the panels are built without blocks
            // and the loops in FetchData have no cells to fill.
            m_bloklar.clear();
        }
        for (const Panel &p : kPaneller)
            RaporParametreModule::CevapAnahtariPaneliKur(
                *Detail, m_bloklar, gSinavTuru == 2, QString::fromUtf16(p.onek), p.left, p.top,
                PanelGenisligi, PanelYuksekligi, BaslikBandi, BaslikSatiri);
    }
    // Added even when the database did not open, because the group is bound to this field and
    // FetchData writes it.
    Fields.add(u"Kitapcik"_s);
}

void arCevapAnahtar::ReportStart()
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Cevap Anahtarı Basımı"_s;
    // Set at each start, so a repeated run begins again with its first booklet.
    m_siradakiKitapcik = KitapcikTipi == -1 ? 1 : KitapcikTipi;
    // Every booklet the exam's file holds, as the run that scores the key reads them; memory may
    // hold another copy's older count. Without the file, the booklets its last run read (memory's
    // before any) print their frames.
    if (const auto db = KorvenModule::OpenSinavMDB(gSinavID)) {
        KorvenModule::ExamSettings ayarlar;
        if (KorvenModule::readExamSettings(*db, ayarlar))
            m_kitapcikSayisi = ayarlar.kitapcikSayisi;
        else
            Genel_Ayarlar::VeritabaniHatasi(*db, u"arCevapAnahtar"_s);
    }
}

// Writes one cell in all four panels. Block j and question k count from 1, and a name without a
// control is skipped.
void arCevapAnahtar::hucreYaz(int j, int k, const QString &metin)
{
    for (const Panel &p : kPaneller)
        if (Control *c = control(CevapAnahtari::HucreAdi(QString::fromUtf16(p.onek), j, k)))
            c->text = metin;
}

void arCevapAnahtar::FetchData(bool &eof)
{
    const int kitapcik = m_siradakiKitapcik;
    // With four booklets and KitapcikTipi -1, records 1 to 4 are printed and the fifth call ends
    // the report. With KitapcikTipi 2 the run starts at 2 and ends when 3 exceeds it.
    if (kitapcik < 1 || kitapcik > m_kitapcikSayisi.value_or(gKitapcikSayisi)
        || (KitapcikTipi != -1 && kitapcik > KitapcikTipi)) {
        eof = true;
        return;
    }
    eof = false;
    Fields[u"Kitapcik"_s] = kitapcik;
    for (const Panel &p : kPaneller) {
        const QString onek = QString::fromUtf16(p.onek);
        if (Control *c = control(onek + u"SinavTarihi"))
            c->text = u"Sınav Tarihi : "_s + formatDate(gSinavTarih);
        if (Control *c = control(onek + u"SinavAd"))
            c->text = gSinavAd;
        if (Control *c = control(onek + u"Baslik"))
            c->text = CevapAnahtari::KitapcikBasligi(kitapcik);
    }
    // The booklet moves on whatever happens below: a booklet whose key cannot be read is
    // printed without it, never asked for again.
    ++m_siradakiKitapcik;

    const bool lys = gSinavTuru == 2;
    // The controls still hold the previous booklet's answers; a question without a row would
    // otherwise show the old one.
    for (int j = 0; j < m_bloklar.size(); ++j)
        for (int k = 1; k <= m_bloklar[j].soruSayisi(); ++k)
            hucreYaz(j + 1, k, QString());
    // From here on a failure only returns: eof is already false, so the page is still printed.
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    for (int j = 0; j < m_bloklar.size(); ++j) {
        // In an LYS block the subjects share one run of cells. If the first has 30 questions,
        // question 5 of the second goes to cell 35. Otherwise the question number is the cell
        // number.
        int offset = 0;
        for (const CevapAnahtari::Ders &d : m_bloklar[j].dersler) {
            const DbRows rows = db->query(
                u"SELECT SiraNo, Cevap FROM Sorular WHERE DersID = ? AND Kitapcik = ? ORDER BY SiraNo"_s,
                {d.dersId, kitapcik});
            if (!db->ok()) {
                Genel_Ayarlar::VeritabaniHatasi(*db, u"arCevapAnahtar"_s);
                return;
            }
            for (const DbRow &r : rows) {
                const int sira = INFRA::N_TVAL(r.value(0)).toInt();
                // A number beyond the subject's count would land in the next subject's cells in an
                // LYS block.
                if (sira <= 0 || sira > d.soruSayisi)
                    continue;
                const QString cevap = INFRA::N_NULL(r.value(1));
                hucreYaz(j + 1, (lys ? offset : 0) + sira,
                         CevapAnahtari::HucreMetni(lys, d.dersKod, sira, cevap));
            }
            // Advances by the subject's full count, not by the rows found, so missing questions do
            // not shift the subjects after it.
            offset += d.soruSayisi;
        }
    }
}
