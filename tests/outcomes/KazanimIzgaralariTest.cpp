/*
 * Drives the six linked grids of the outcome bank through their models, first as a browser and
 * then as a picker with ticks. The fixture's kur builds the grids and the KazanimIzgaralari over
 * them, and SeviyeleriYukle must run next to fill them from the bank. A row change is made in two
 * calls, aktifYap to move the active row and SatirDegisti to reload the levels below. In the
 * picker the chosen GUIDs live apart from the visible rows, so ticks outlast a reload, and Aktar
 * turns the whole set into the final list.
 */
#include "KazanimTestBankasi.h"

#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "outcomes/KazanimIzgaralari.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;

namespace {

// Inherits the open bank and its helpers, and adds the grids. Rows must be put into the bank
// before SeviyeleriYukle or a later reload to be seen.
class KazanimIzgaralariTest : public KazanimBankasiTest
{
protected:
    // With secimli true the outcome grid has a tick column and a chosen set. Each call starts from
    // new grids and an empty set, which lets one test run several cases.
    void kur(bool secimli)
    {
        std::array<SpreadModel *, 6> g{};
        for (size_t i = 0; i < g.size(); ++i) {
            m_grid[i] = std::make_unique<SpreadModel>();
            g[i] = m_grid[i].get();
        }
        // Receives plain pointers; the models remain owned by m_grid.
        m = std::make_unique<KazanimIzgaralari>(g, secimli);
        // Collects reported errors instead of showing them, so a test can assert that there were
        // none.
        m->hataBildir = [this](const QString &h) { hatalar << h; };
    }
    // The names shown in a level's grid, top to bottom.
    QStringList adlar(Duzey d) const
    {
        QStringList out;
        // Rows count from 1 up to and including MaxRows, so an empty grid gives an empty list. The
        // name column is asked for because it is not the same at each level.
        for (int r = 1; r <= m->izgara(d)->MaxRows(); ++r)
            out << m->izgara(d)->GetText(r, m->adSutunu(d));
        return out;
    }
    QStringList isaretliler() const
    {
        QStringList out;
        // Valid for the picker only: column 1 holds the tick as "1" and column 2 the name. It
        // reports the rows on display, not the whole chosen set.
        SpreadModel *k = m->izgara(Duzey::Kazanim);
        for (int r = 1; r <= k->MaxRows(); ++r)
            if (k->GetText(r, 1) == u"1"_s)
                out << k->GetText(r, 2);
        return out;
    }

    std::array<std::unique_ptr<SpreadModel>, 6> m_grid;
    // Declared after m_grid and therefore destroyed before it, so the models outlive the object
    // that points to them.
    std::unique_ptr<KazanimIzgaralari> m;
    QStringList hatalar;
};

} // namespace

TEST_F(KazanimIzgaralariTest, TheCascadeShowsTheFirstSubTopicsOutcomesOrAllOfATopicWithoutSubTopics)
{
    agacKur();
    kur(false);
    m->SeviyeleriYukle();
    // Loading the levels alone fills the grids below as well, each from the first row of the one
    // above: topic Kümeler, then Alt 1, then its outcomes a and b.
    EXPECT_EQ(adlar(Duzey::Konu), (QStringList{u"Kümeler"_s, u"Oranlar"_s}));
    EXPECT_EQ(adlar(Duzey::AltKonu), (QStringList{u"Alt 1"_s, u"Alt 2"_s}));
    EXPECT_EQ(adlar(Duzey::Kazanim), (QStringList{u"a"_s, u"b"_s})); // not "z" (AltKonu 0)
    m->aktifYap(Duzey::AltKonu, 2);
    m->SatirDegisti(Duzey::AltKonu, 2);
    EXPECT_EQ(adlar(Duzey::Kazanim), QStringList{u"c"_s});

    m->aktifYap(Duzey::Konu, 2);
    m->SatirDegisti(Duzey::Konu, 2);
    // The second topic has no sub-topics. That grid must be emptied, not left with the old rows,
    // and the outcomes then come straight from the topic.
    EXPECT_TRUE(adlar(Duzey::AltKonu).isEmpty());
    EXPECT_EQ(adlar(Duzey::Kazanim), (QStringList{u"p"_s, u"q"_s}));
    EXPECT_TRUE(hatalar.isEmpty());
}

TEST_F(KazanimIzgaralariTest, AfterASaveTheRowIsRenamedInPlaceOrFoundAgainAfterTheReload)
{
    agacKur();
    kur(false);
    m->SeviyeleriYukle();
    // A rename rewrites only the name cell; the grids below keep their rows.
    const auto bilgi = m->Baslatici(Duzey::Konu, 2);
    // The second argument is a mode and not a row: 2 returns the active entry, here in row 1, with
    // its name and GUID. Mode 1, used below, returns the parents' numbers for a new entry and an
    // empty GUID.
    EXPECT_EQ(bilgi.ad, u"Kümeler"_s);
    // Nothing was saved to the bank here, so the new name can only come from the argument. This
    // shows that a GUID already in the grid is renamed without a reload.
    m->KayitSonrasi(Duzey::Konu, bilgi.guid, u"Küme"_s);
    EXPECT_EQ(adlar(Duzey::Konu), (QStringList{u"Küme"_s, u"Oranlar"_s}));
    EXPECT_EQ(adlar(Duzey::Kazanim), (QStringList{u"a"_s, u"b"_s}));

    // A new bank sorted before the others becomes the active row, with its empty children.
    const auto yeni = m->Baslatici(Duzey::Banka, 1);
    EXPECT_EQ(yeni.no.seviyeNo, 1);
    EXPECT_TRUE(yeni.guid.isEmpty());
    const QString guid = ekle(Duzey::Banka, yeni.no, u"Biyoloji"_s);
    // This GUID is not in the grid yet, so the level is read again and the row is looked up by
    // GUID. Sorting puts it in row 1, ahead of Matematik.
    m->KayitSonrasi(Duzey::Banka, guid, u"Biyoloji"_s);
    EXPECT_EQ(adlar(Duzey::Banka), (QStringList{u"Biyoloji"_s, u"Matematik"_s}));
    EXPECT_EQ(m->aktifSatir(Duzey::Banka), 1);
    EXPECT_EQ(m->izgara(Duzey::Banka)->ActiveCol(), 2);
    EXPECT_EQ(m->izgara(Duzey::Unite)->MaxRows(), 0);
    EXPECT_EQ(m->izgara(Duzey::Kazanim)->MaxRows(), 0);

    // An outcome added under a topic with sub-topics goes under the active sub-topic.
    m->aktifYap(Duzey::Banka, 2);
    // Matematik has moved to row 2. Choosing it reloads the levels below, with Kümeler active
    // again, before the second sub-topic is picked.
    m->SatirDegisti(Duzey::Banka, 2);
    m->aktifYap(Duzey::AltKonu, 2);
    m->SatirDegisti(Duzey::AltKonu, 2);
    const auto k = m->Baslatici(Duzey::Kazanim, 1);
    EXPECT_EQ(k.no.altKonuNo, 2);
    EXPECT_EQ(k.altKonuAdi, u"Alt 2"_s);
    // The bank's own name is back after the reload, since the earlier rename touched only the
    // grid.
    EXPECT_EQ(k.konuAdi, u"Kümeler"_s);
}

TEST_F(KazanimIzgaralariTest, AfterADeletionTheSameRowNumberOrTheLastIsActive)
{
    ekle(Duzey::Seviye, {}, u"A"_s);
    ekle(Duzey::Seviye, {}, u"B"_s);
    ekle(Duzey::Seviye, {}, u"C"_s);
    // The levels are numbered 1 to 3, so this bank belongs to C. It shows below whether the lower
    // grids follow the row that moves up.
    ekle(Duzey::Banka, {3}, u"C'nin dersi"_s);
    kur(false);
    m->SeviyeleriYukle();
    m->aktifYap(Duzey::Seviye, 2);
    ASSERT_EQ(KazanimBankasi::SeviyeSil(db(), 2).durum, KazanimBankasi::SilmeDurumu::Silindi);
    // Called after the bank's deletion with the row that was removed. C moves up from row 3 to row
    // 2, becomes active there, and its bank is loaded.
    m->SilmeSonrasi(Duzey::Seviye, 2);
    EXPECT_EQ(adlar(Duzey::Seviye), (QStringList{u"A"_s, u"C"_s}));
    EXPECT_EQ(m->aktifSatir(Duzey::Seviye), 2);
    EXPECT_EQ(adlar(Duzey::Banka), QStringList{u"C'nin dersi"_s});

    // The bank still holds A and C, so these two calls show that the row is taken out of the grid
    // itself. Without row 2 the last row, 1, becomes active; after that one goes, no row is active
    // and the banks are cleared.
    m->SilmeSonrasi(Duzey::Seviye, 2);
    EXPECT_EQ(m->aktifSatir(Duzey::Seviye), 1);
    m->SilmeSonrasi(Duzey::Seviye, 1);
    EXPECT_EQ(m->izgara(Duzey::Banka)->MaxRows(), 0);
    EXPECT_FALSE(m->aktifSatirVar(Duzey::Seviye));
}

// ---- Picker ------------------------------------------------------------------------------------

TEST_F(KazanimIzgaralariTest, WithoutOutcomesThePickerOpensTheClassLevelAndTheSubjectsBank)
{
    struct Durum
    {
        int sinifSeviyesi;
        QString ders;
        QString seviye;
        QString banka;
    };
    // The subject is matched with part of a bank's name and the case must agree. When the level or
    // the bank is not found, the row active after loading stays as it is.
    const QList<Durum> durumlar = {
        {10, u"Matematik"_s, u"10. Sınıf"_s, u"Matematik-1"_s}, // the first in name order
        {0, u"Fizik"_s, u"9. Sınıf"_s, u"Fizik"_s},             // no class level: level 9
        {10, u"matematik"_s, u"10. Sınıf"_s, u"Biyoloji"_s},    // case counts: the first bank stays
        {11, u"Fizik"_s, u"10. Sınıf"_s, u"Biyoloji"_s},        // no level 11: the first level stays
    };
    // Levels are added with chosen numbers because the class level is compared with the number,
    // not with the name or the row.
    seviyeNoIle(10, u"10. Sınıf"_s);
    seviyeNoIle(9, u"9. Sınıf"_s);
    for (const auto &[seviye, ad] : {std::pair{10, u"Biyoloji"_s}, std::pair{10, u"Matematik-2"_s},
                                     std::pair{10, u"Matematik-1"_s}, std::pair{9, u"Fizik"_s}})
        ekle(Duzey::Banka, {seviye}, ad);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ders.toStdString());
        kur(true);
        m->SeviyeleriYukle();
        m->SeciliKazanimlariGoster(d.sinifSeviyesi, d.ders, {});
        EXPECT_EQ(m->metin(Duzey::Seviye, m->aktifSatir(Duzey::Seviye), 2), d.seviye);
        EXPECT_EQ(m->metin(Duzey::Banka, m->aktifSatir(Duzey::Banka), 2), d.banka);
        // Moving to a level and bank only sets the position; it must not choose any outcome.
        EXPECT_TRUE(m->secilenler().isEmpty());
    }
}

TEST_F(KazanimIzgaralariTest, ThePickersChosenSetSurvivesBrowsingAndComesBackInBankOrder)
{
    const Agac t = agacKur();
    kur(true);
    m->SeviyeleriYukle();
    // The list is given as c, a: its first entry decides where the picker opens, but its order
    // must not reach the result, which follows the bank.
    m->SeciliKazanimlariGoster(9, u"Matematik"_s, t.c + u","_s + t.a);
    // Opens at the first GUID's sub-topic with it ticked.
    EXPECT_EQ(m->metin(Duzey::AltKonu, m->aktifSatir(Duzey::AltKonu), 3), u"Alt 2"_s);
    // a is chosen too, but it belongs to Alt 1 and is not on display, so it cannot appear here.
    EXPECT_EQ(isaretliler(), QStringList{u"c"_s});
    // "Aktar" without browsing returns both, in the bank's order.
    auto s = m->Aktar();
    ASSERT_EQ(s.durum, KazanimIzgaralari::AktarmaDurumu::Tamam);
    EXPECT_EQ(s.liste, t.a + u","_s + t.c);

    // A tick on the other sub-topic survives going away and back; an untick too.
    m->aktifYap(Duzey::AltKonu, 1);
    m->SatirDegisti(Duzey::AltKonu, 1);
    // The tick on a comes from the chosen set when the rows are loaded, as this grid was not shown
    // before.
    EXPECT_EQ(isaretliler(), QStringList{u"a"_s});
    // Toggles by row number: b goes in and a goes out, which leaves b and c. Both sub-topics are
    // then reloaded, so the ticks must come from the set and not from old cells.
    m->TikDegistir(2); // b
    m->TikDegistir(1); // a off
    m->aktifYap(Duzey::AltKonu, 2);
    m->SatirDegisti(Duzey::AltKonu, 2);
    m->aktifYap(Duzey::AltKonu, 1);
    m->SatirDegisti(Duzey::AltKonu, 1);
    EXPECT_EQ(isaretliler(), QStringList{u"b"_s});
    s = m->Aktar();
    EXPECT_EQ(s.liste, t.b + u","_s + t.c);
}

TEST_F(KazanimIzgaralariTest, AktarCountsTheWholeSetDropsUnknownGuidsAndRefusesSeven)
{
    const Agac t = agacKur();
    // A seventh real outcome, placed under the second topic, needed to go over the limit of six.
    const QString r = ekle(Duzey::Kazanim, {1, 1, 1, 2, 0}, u"r"_s);
    kur(true);
    m->SeviyeleriYukle();
    // A first outcome directly under its topic shows every outcome of the topic.
    m->SeciliKazanimlariGoster(9, {}, t.z + u",{GONE}, "_s + t.a);
    // z has sub-topic number 0 and comes before those of Alt 1 and Alt 2.
    EXPECT_EQ(adlar(Duzey::Kazanim), (QStringList{u"z"_s, u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(isaretliler(), (QStringList{u"z"_s})); // " {…}" begins with a blank: no match

    // The limit applies after unknown GUIDs are dropped: six real ones and {GONE} make seven
    // entries but pass, while seven real ones are refused. An empty choice is valid and gives an
    // empty list.
    const QList<std::pair<QStringList, KazanimIzgaralari::AktarmaDurumu>> durumlar = {
        {{t.a, t.b, t.c, t.z, t.p, t.q}, KazanimIzgaralari::AktarmaDurumu::Tamam},
        {{t.a, t.b, t.c, t.z, t.p, t.q, u"{GONE}"_s}, KazanimIzgaralari::AktarmaDurumu::Tamam},
        {{t.a, t.b, t.c, t.z, t.p, t.q, r}, KazanimIzgaralari::AktarmaDurumu::Fazla},
        {{}, KazanimIzgaralari::AktarmaDurumu::Tamam},
    };
    for (const auto &[secim, durum] : durumlar) {
        // Replaces the whole set, so nothing is carried over from the case before. The outcomes
        // need not be on display for Aktar to count them.
        m->setSecilenler(secim);
        const auto s = m->Aktar();
        EXPECT_EQ(s.durum, durum) << secim.join(u',').toStdString();
        if (durum == KazanimIzgaralari::AktarmaDurumu::Tamam) {
            // For the seven entries with {GONE} this expects min(7, 6) = 6, and for the empty
            // choice 0, since skipping empty parts keeps "" from counting as one.
            EXPECT_EQ(s.liste.split(u',', Qt::SkipEmptyParts).size(), std::min<qsizetype>(secim.size(), 6));
        }
    }
    // Tick-all ticks every row shown and adds them to the set.
    m->setSecilenler({});
    m->HepsiniIsaretle(true);
    // The grid still shows z, a, b and c from the opening above, because changing the set does not
    // change the rows on display.
    EXPECT_EQ(m->secilenler().size(), 4);
}
