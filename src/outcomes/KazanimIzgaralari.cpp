/*
 * Drives six grids as one cascade, from level down to outcome. Loading a grid empties it and the
 * grids below, queries with the numbers read back from the parent rows' cells, makes row 1 current
 * and goes on to the next grid, so one call refreshes the whole branch. Those cells, hidden
 * columns included, hold the keys of what is shown, and the active rows say which branch is open.
 * Ticked outcomes are kept apart as a GUID list, so ticks survive the reloads. Saves and deletions
 * patch the grid in place where they can.
 */
#include "outcomes/KazanimIzgaralari.h"

#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;

namespace {

// Columns of the outcome grid with the tick column.
enum SecimliKazanimSutunu { KazanimTik = 1, KazanimAd = 2, KazanimGuid = 3 };

// One grid column. A null alan marks a column no query field fills: the tick column.
struct Sutun
{
    const char16_t *baslik;
    const char16_t *alan;
    double genislik; // 0 = hidden
};

// The column order is a contract: callers read the numbers by fixed positions (a unit's bank in 1,
// its own number in 2), adSutunu repeats the name positions, and guidSutunu relies on the GUID
// being last. Zero-width columns are hidden but still carry keys.
QList<Sutun> sutunlar(Duzey d, bool secimli)
{
    switch (d) {
    case Duzey::Seviye: return {{u"No", u"No", 0}, {u"Seviye Adı", u"Adi", 20}, {u"GUID", u"GUID", 0}};
    case Duzey::Banka: return {{u"No", u"BankaNo", 0}, {u"Ders Adı", u"Adi", 24}, {u"GUID", u"GUID", 0}};
    case Duzey::Unite:
        return {{u"Banka No", u"BankaNo", 0},
                {u"Ünite No", u"Unite_No", 0},
                {u"Ünite Adı", u"Adi", 30},
                {u"GUID", u"GUID", 0}};
    case Duzey::Konu:
        return {{u"Konu ID", u"ID", 0},
                {u"Ünite No", u"UniteNo", 0},
                {u"Konu Adı", u"Adi", 25},
                {u"GUID", u"GUID", 0}};
    case Duzey::AltKonu:
        return {{u"Konu No", u"KonuNo", 0},
                {u"Alt Konu No", u"AltKonuNo", 0},
                {u"Alt Konu Adı", u"Adi", 25},
                {u"GUID", u"GUID", 0}};
    case Duzey::Kazanim: break;
    }
    // The tick column pushes the name and the GUID one place right, to 2 and 3, as
    // SecimliKazanimSutunu has them.
    if (secimli)
        return {{u" ", nullptr, 4}, {u"Kazanım", u"Kazanim", 56}, {u"GUID", u"GUID", 0}};
    return {{u"Kazanım", u"Kazanim", 60}, {u"GUID", u"GUID", 0}};
}

// An outcome has no level below it and would give 6, outside the enum, so callers test for Kazanim
// first.
Duzey alti(Duzey d)
{
    return Duzey(int(d) + 1);
}

// A cell's whole number: the leading numeric part of its text, 0 when there is none.
int metinSayisi(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    bool ok = false;
    // "12a" gives 12 and "-3" gives -3; "abc" leaves an empty prefix, which fails to convert and
    // gives 0, as does a number too large for int.
    const int n = t.left(i).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The grids must come in Duzey order, because grid i gets the columns of Duzey(i). Row 0 takes the
// headings, so data rows count from 1.
KazanimIzgaralari::KazanimIzgaralari(const std::array<SpreadModel *, 6> &izgaralar, bool secimli)
    : m_izgara(izgaralar)
    , m_secimli(secimli)
{
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
        SpreadModel *g = m_izgara[size_t(i)];
        const QList<Sutun> s = sutunlar(Duzey(i), secimli);
        g->SetMaxRows(0);
        g->SetMaxCols(int(s.size()));
        for (int c = 1; c <= s.size(); ++c) {
            g->SetText(0, c, QString::fromUtf16(s.at(c - 1).baslik));
            if (s.at(c - 1).genislik > 0)
                g->SetColWidth(c, s.at(c - 1).genislik);
            else
                g->SetColHidden(c, true);
            g->SetLock(-1, c, true);
        }
    }
    // Must follow the loop, which locks each column, the tick column among them.
    if (secimli) {
        SpreadModel *k = izgara(Duzey::Kazanim);
        k->SetCheckCell(-1, KazanimTik);
        k->SetLock(-1, KazanimTik, false);
    }
}

// Units, topics and sub-topics have two number columns before the name; levels and banks have one.
int KazanimIzgaralari::adSutunu(Duzey d) const
{
    switch (d) {
    case Duzey::Seviye:
    case Duzey::Banka: return 2;
    case Duzey::Unite:
    case Duzey::Konu:
    case Duzey::AltKonu: return 3;
    case Duzey::Kazanim: break;
    }
    return m_secimli ? 2 : 1;
}

int KazanimIzgaralari::guidSutunu(Duzey d) const
{
    return izgara(d)->MaxCols();
}

// Column of the row's own number. Units and sub-topics carry their parent's number in column 1 and
// their own in 2. An outcome has no number column, so the answer means nothing for it.
int KazanimIzgaralari::noSutunu(Duzey d)
{
    return d == Duzey::Unite || d == Duzey::AltKonu ? 2 : 1;
}

bool KazanimIzgaralari::baglantiVar() const
{
    return gKazanimBaglanti && gKazanimBaglanti->isOpen();
}

// Dereferences the connection unchecked, so it may be called only after baglantiVar() has held.
void KazanimIzgaralari::hata(const QString &yordam)
{
    const QString metin = Genel_Ayarlar::VeritabaniHatasi(*gKazanimBaglanti, yordam);
    if (hataBildir)
        hataBildir(metin);
}

// Empties the grid and those below it, so no child rows stay under a parent that is gone: Unite
// clears indexes 2 to 5. Active cell 0,0 means that no row is current.
void KazanimIzgaralari::Bosalt(Duzey d)
{
    for (int i = int(d); i < KazanimBankasi::kDuzeySayisi; ++i) {
        m_izgara[size_t(i)]->SetMaxRows(0);
        m_izgara[size_t(i)]->SetActiveCell(0, 0);
    }
}

void KazanimIzgaralari::doldur(Duzey d, const DbRows &rows)
{
    SpreadModel *g = izgara(d);
    const QList<Sutun> s = sutunlar(d, m_secimli);
    g->SetMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r) {
        const DbRow &row = rows.at(r - 1);
        for (int c = 1; c <= s.size(); ++c) {
            if (!s.at(c - 1).alan)
                continue;
            g->SetText(r, c, row.value(QString::fromUtf16(s.at(c - 1).alan)).toString());
        }
        // Reads the GUID cell just written, so it has to come after the column loop. This is where
        // a remembered tick reappears when its outcome is loaded again.
        if (m_secimli && d == Duzey::Kazanim)
            g->SetText(r, KazanimTik, m_secilen.contains(g->GetText(r, KazanimGuid)) ? u"1"_s : u"0"_s);
    }
    g->SetActiveCell(rows.isEmpty() ? 0 : 1, rows.isEmpty() ? 0 : adSutunu(d));
}

// A row outside the data gives 0, so "no current row" becomes parent number 0 in a query. The
// lower bound also keeps the headings in row 0 from being read as data.
int KazanimIzgaralari::sayi(Duzey d, int satir, int sutun) const
{
    if (satir < 1 || satir > izgara(d)->MaxRows())
        return 0;
    return metinSayisi(izgara(d)->GetText(satir, sutun));
}

QString KazanimIzgaralari::metin(Duzey d, int satir, int sutun) const
{
    if (satir < 1 || satir > izgara(d)->MaxRows())
        return {};
    return izgara(d)->GetText(satir, sutun);
}

// An active row beyond the present row count is treated as none: row 5 in a grid of 3 rows gives
// 0.
int KazanimIzgaralari::aktifSatir(Duzey d) const
{
    const int r = izgara(d)->ActiveRow();
    return r <= izgara(d)->MaxRows() ? r : 0;
}

bool KazanimIzgaralari::satirVar(Duzey d) const
{
    return izgara(d)->MaxRows() >= 1;
}

bool KazanimIzgaralari::aktifSatirVar(Duzey d) const
{
    return satirVar(d) && aktifSatir(d) >= 1;
}

void KazanimIzgaralari::SeviyeleriYukle()
{
    // Emptied before the checks, so a closed connection or a failed query leaves blank grids
    // instead of stale rows. The other loaders do the same.
    Bosalt(Duzey::Seviye);
    if (!baglantiVar())
        return;
    const DbRows rows = KazanimBankasi::Seviyeler(*gKazanimBaglanti);
    // An empty list alone can't tell a failed query from a level without entries, hence the check
    // before filling.
    if (!gKazanimBaglanti->ok())
        return hata(u"SeviyeleriYukle"_s);
    doldur(Duzey::Seviye, rows);
    if (!rows.isEmpty())
        BankalariYukle(1);
}

// The arguments of the loaders are grid rows, not database numbers; sayi() turns a row into its
// number.
void KazanimIzgaralari::BankalariYukle(int seviyeSatir)
{
    Bosalt(Duzey::Banka);
    if (!baglantiVar())
        return;
    const DbRows rows = KazanimBankasi::Bankalar(*gKazanimBaglanti, sayi(Duzey::Seviye, seviyeSatir, 1));
    if (!gKazanimBaglanti->ok())
        return hata(u"BankalariYukle"_s);
    doldur(Duzey::Banka, rows);
    if (!rows.isEmpty())
        UniteleriYukle(seviyeSatir, 1);
}

void KazanimIzgaralari::UniteleriYukle(int seviyeSatir, int bankaSatir)
{
    Bosalt(Duzey::Unite);
    if (!baglantiVar())
        return;
    const DbRows rows = KazanimBankasi::Uniteler(*gKazanimBaglanti, sayi(Duzey::Banka, bankaSatir, 1));
    if (!gKazanimBaglanti->ok())
        return hata(u"UniteleriYukle"_s);
    doldur(Duzey::Unite, rows);
    if (!rows.isEmpty())
        KonulariYukle(seviyeSatir, bankaSatir, 1);
}

// bankaSatir takes no part in this query; it is only handed down for the outcome query.
void KazanimIzgaralari::KonulariYukle(int seviyeSatir, int bankaSatir, int uniteSatir)
{
    Bosalt(Duzey::Konu);
    if (!baglantiVar())
        return;
    // The topics' bank number is the unit row's own.
    const DbRows rows =
        KazanimBankasi::Konular(*gKazanimBaglanti, sayi(Duzey::Unite, uniteSatir, 1),
                                sayi(Duzey::Seviye, seviyeSatir, 1), sayi(Duzey::Unite, uniteSatir, 2));
    if (!gKazanimBaglanti->ok())
        return hata(u"KonulariYukle"_s);
    doldur(Duzey::Konu, rows);
    if (!rows.isEmpty())
        AltKonulariYukle(seviyeSatir, bankaSatir, uniteSatir, 1);
}

void KazanimIzgaralari::AltKonulariYukle(int seviyeSatir, int bankaSatir, int uniteSatir, int konuSatir)
{
    Bosalt(Duzey::AltKonu);
    if (!baglantiVar())
        return;
    const DbRows rows = KazanimBankasi::AltKonular(*gKazanimBaglanti, sayi(Duzey::Konu, konuSatir, 1));
    if (!gKazanimBaglanti->ok())
        return hata(u"AltKonulariYukle"_s);
    doldur(Duzey::AltKonu, rows);
    // Unlike the loaders above, this goes on even without rows: a topic may hold outcomes
    // directly. Row 0 then becomes altKonuNo 0, which lists all the topic's outcomes.
    KazanimlariYukle(seviyeSatir, bankaSatir, uniteSatir, konuSatir, rows.isEmpty() ? 0 : 1);
}

void KazanimIzgaralari::KazanimlariYukle(int seviyeSatir, int bankaSatir, int uniteSatir, int konuSatir,
                                         int altKonuSatir)
{
    Bosalt(Duzey::Kazanim);
    if (!baglantiVar())
        return;
    Ebeveynler e;
    e.seviyeNo = sayi(Duzey::Seviye, seviyeSatir, 1);
    e.bankaNo = sayi(Duzey::Banka, bankaSatir, 1);
    // The unit's own number is in column 2; column 1 holds its bank.
    e.uniteNo = sayi(Duzey::Unite, uniteSatir, 2);
    e.konuNo = sayi(Duzey::Konu, konuSatir, 1);
    e.altKonuNo = altKonuSatir >= 1 ? sayi(Duzey::AltKonu, altKonuSatir, 2) : 0;
    const DbRows rows = KazanimBankasi::Kazanimlar(*gKazanimBaglanti, e);
    if (!gKazanimBaglanti->ok())
        return hata(u"KazanimlariYukle"_s);
    doldur(Duzey::Kazanim, rows);
}

// Loads what lies below row r of grid d. The rows of the levels above come from their active
// cells, which must therefore be set before the call.
void KazanimIzgaralari::SatirDegisti(Duzey d, int r)
{
    if (r < 1)
        return;
    const int s = aktifSatir(Duzey::Seviye), b = aktifSatir(Duzey::Banka), u = aktifSatir(Duzey::Unite),
              k = aktifSatir(Duzey::Konu);
    switch (d) {
    case Duzey::Seviye: return BankalariYukle(r);
    case Duzey::Banka: return UniteleriYukle(s, r);
    case Duzey::Unite: return KonulariYukle(s, b, r);
    case Duzey::Konu: return AltKonulariYukle(s, b, u, r);
    case Duzey::AltKonu: return KazanimlariYukle(s, b, u, k, r);
    case Duzey::Kazanim: return;
    }
}

// Reloads grid d itself under its parents' current rows, where SatirDegisti loads only the grids
// below. For Konu it queries with the current level and unit and then cascades from the first
// topic.
void KazanimIzgaralari::Yukle(Duzey d)
{
    const int s = aktifSatir(Duzey::Seviye), b = aktifSatir(Duzey::Banka), u = aktifSatir(Duzey::Unite),
              k = aktifSatir(Duzey::Konu);
    switch (d) {
    case Duzey::Seviye: return SeviyeleriYukle();
    case Duzey::Banka: return BankalariYukle(s);
    case Duzey::Unite: return UniteleriYukle(s, b);
    case Duzey::Konu: return KonulariYukle(s, b, u);
    case Duzey::AltKonu: return AltKonulariYukle(s, b, u, k);
    case Duzey::Kazanim: break;
    }
    KazanimlariYukle(s, b, u, k, aktifSatirVar(Duzey::AltKonu) ? aktifSatir(Duzey::AltKonu) : 0);
}

// Fills in only the levels above d: a topic gets its level, bank and unit. With mod 2 the current
// row's name and GUID are added; otherwise the GUID stays empty, which Kaydet takes as a new
// entry.
KazanimIzgaralari::DiyalogBilgisi KazanimIzgaralari::Baslatici(Duzey d, int mod) const
{
    DiyalogBilgisi b;
    const int s = aktifSatir(Duzey::Seviye), bk = aktifSatir(Duzey::Banka), u = aktifSatir(Duzey::Unite),
              k = aktifSatir(Duzey::Konu);
    if (d > Duzey::Seviye) {
        b.no.seviyeNo = sayi(Duzey::Seviye, s, 1);
        b.seviyeAdi = metin(Duzey::Seviye, s, 2);
    }
    if (d > Duzey::Banka) {
        b.no.bankaNo = sayi(Duzey::Banka, bk, 1);
        b.bankaAdi = metin(Duzey::Banka, bk, 2);
    }
    if (d > Duzey::Unite) {
        b.no.uniteNo = sayi(Duzey::Unite, u, 2);
        b.uniteAdi = metin(Duzey::Unite, u, 3);
    }
    if (d > Duzey::Konu) {
        b.no.konuNo = sayi(Duzey::Konu, k, 1);
        b.konuAdi = metin(Duzey::Konu, k, 3);
    }
    // The sub-topic is optional: with none current the number isn't set, and the outcome belongs
    // directly to the topic.
    if (d == Duzey::Kazanim && aktifSatirVar(Duzey::AltKonu)) {
        const int a = aktifSatir(Duzey::AltKonu);
        b.no.altKonuNo = sayi(Duzey::AltKonu, a, 2);
        b.altKonuAdi = metin(Duzey::AltKonu, a, 3);
    }
    if (mod == 2) {
        const int r = aktifSatir(d);
        b.ad = metin(d, r, adSutunu(d));
        b.guid = metin(d, r, guidSutunu(d));
    }
    return b;
}

// Gives the first matching row, or 0 for none, so callers can test the result as a condition.
int KazanimIzgaralari::bul(Duzey d, int sutun, int sayiDegeri) const
{
    for (int r = 1; r <= izgara(d)->MaxRows(); ++r)
        if (sayi(d, r, sutun) == sayiDegeri)
            return r;
    return 0;
}

void KazanimIzgaralari::aktifYap(Duzey d, int r)
{
    izgara(d)->SetActiveCell(r, adSutunu(d));
}

// A GUID already in the grid means a rename: only the name cell changes, and the order and the
// grids below stay as they are. An unknown GUID means a new entry, and the grid is reloaded to
// place it in the query's order.
void KazanimIzgaralari::KayitSonrasi(Duzey d, const QString &guid, const QString &ad)
{
    if (guid.isEmpty())
        return;
    SpreadModel *g = izgara(d);
    for (int r = 1; r <= g->MaxRows(); ++r) {
        if (g->GetText(r, guidSutunu(d)) == guid) {
            g->SetText(r, adSutunu(d), ad);
            return;
        }
    }
    if (d < Duzey::Kazanim)
        Bosalt(alti(d));
    Yukle(d);
    // The reload has made row 1 current and loaded its children, so the new row must be found,
    // made current and have its own children loaded. If it isn't listed, row 1 stays current.
    for (int r = 1; r <= g->MaxRows(); ++r) {
        if (g->GetText(r, guidSutunu(d)) == guid) {
            aktifYap(d, r);
            if (d == Duzey::Konu)
                AltKonulariYukle(aktifSatir(Duzey::Seviye), aktifSatir(Duzey::Banka),
                                 aktifSatir(Duzey::Unite), r);
            else
                SatirDegisti(d, r);
            return;
        }
    }
}

// Takes the deleted entry's row out without a new query for this grid; r is its grid row before
// the removal.
void KazanimIzgaralari::SilmeSonrasi(Duzey d, int r)
{
    SpreadModel *g = izgara(d);
    if (r < 1 || r > g->MaxRows())
        return;
    g->DeleteRows(r, 1);
    // With no row left nothing would reload the grids below, so they are emptied here.
    if (g->MaxRows() == 0) {
        Bosalt(d);
        return;
    }
    // The row that moved up becomes current, or the last one: of 5 rows, deleting row 2 selects 2,
    // deleting row 5 selects 4.
    const int yeni = std::min(r, g->MaxRows());
    g->SetActiveCell(yeni, 1);
    SatirDegisti(d, yeni);
}

// Drops empty and repeated GUIDs and keeps the first order. Rows already on screen keep their old
// ticks until doldur fills them again.
void KazanimIzgaralari::setSecilenler(const QStringList &guids)
{
    m_secilen.clear();
    for (const QString &g : guids)
        if (!g.isEmpty() && !m_secilen.contains(g))
            m_secilen << g;
}

void KazanimIzgaralari::TikAyarla(int satir, bool isaretli)
{
    SpreadModel *g = izgara(Duzey::Kazanim);
    // Without the tick column, column 1 holds the outcome's name, which the tick would overwrite.
    if (!m_secimli || satir < 1 || satir > g->MaxRows())
        return;
    g->SetText(satir, KazanimTik, isaretli ? u"1"_s : u"0"_s);
    const QString guid = g->GetText(satir, KazanimGuid);
    if (guid.isEmpty())
        return;
    // The list is kept free of duplicates, so ticking a ticked row again changes nothing.
    if (isaretli && !m_secilen.contains(guid))
        m_secilen << guid;
    if (!isaretli)
        m_secilen.removeAll(guid);
}

void KazanimIzgaralari::TikDegistir(int satir)
{
    TikAyarla(satir, izgara(Duzey::Kazanim)->GetText(satir, KazanimTik) != u"1"_s);
}

// Reaches only the rows now loaded; outcomes ticked under other topics stay selected.
void KazanimIzgaralari::HepsiniIsaretle(bool isaretli)
{
    for (int r = 1; r <= izgara(Duzey::Kazanim)->MaxRows(); ++r)
        TikAyarla(r, isaretli);
}

// Opens the grids at the first GUID's place, or at the class level and lesson when there is no
// such outcome. The level grid must already be filled, since it is searched here but not loaded.
void KazanimIzgaralari::SeciliKazanimlariGoster(int sinifSeviyesi, const QString &dersAdi,
                                                const QString &guidler)
{
    const int seviye = sinifSeviyesi == 0 ? 9 : sinifSeviyesi;
    const QStringList liste = guidler.isEmpty() ? QStringList() : guidler.split(u',');
    // Set before any loading, because doldur draws the ticks from this list.
    setSecilenler(liste);
    if (!baglantiVar())
        return;
    Ebeveynler a;
    if (!liste.isEmpty()) {
        // Only the first GUID decides the place; the others show as ticked where their topic is
        // opened. If the bank no longer holds it, the numbers stay 0 and the lesson search below
        // takes over.
        if (const auto row = KazanimBankasi::KazanimBul(*gKazanimBaglanti, liste.first())) {
            a.seviyeNo = row->value(u"Seviye").toInt();
            a.bankaNo = row->value(u"Banka").toInt();
            a.uniteNo = row->value(u"Unite").toInt();
            a.konuNo = row->value(u"Konu").toInt();
            a.altKonuNo = row->value(u"AltKonu").toInt();
        } else if (!gKazanimBaglanti->ok()) {
            return hata(u"SeciliKazanimlariGoster"_s);
        }
    }
    if (a.seviyeNo == 0 && a.bankaNo == 0) {
        if (const int r = bul(Duzey::Seviye, 1, seviye)) {
            aktifYap(Duzey::Seviye, r);
            BankalariYukle(r);
        }
        SpreadModel *b = izgara(Duzey::Banka);
        for (int r = 1; r <= b->MaxRows(); ++r) {
            // The first bank whose name contains the lesson's name wins, with case respected; an
            // empty name matches the first bank. Without a match the bank selected by the load
            // stays current.
            if (b->GetText(r, adSutunu(Duzey::Banka)).contains(dersAdi)) {
                aktifYap(Duzey::Banka, r);
                UniteleriYukle(aktifSatir(Duzey::Seviye), r);
                break;
            }
        }
    } else if (a.seviyeNo > 0 && a.bankaNo > 0 && a.uniteNo > 0 && a.konuNo > 0) {
        // The order is fixed from top to bottom: each load fills the grid the next search looks
        // in. When a number isn't found, row 1 of that grid stays current from the load before.
        if (const int r = bul(Duzey::Seviye, 1, a.seviyeNo)) {
            aktifYap(Duzey::Seviye, r);
            BankalariYukle(r);
        }
        if (const int r = bul(Duzey::Banka, 1, a.bankaNo)) {
            aktifYap(Duzey::Banka, r);
            UniteleriYukle(aktifSatir(Duzey::Seviye), r);
        }
        if (const int r = bul(Duzey::Unite, 2, a.uniteNo)) {
            aktifYap(Duzey::Unite, r);
            KonulariYukle(aktifSatir(Duzey::Seviye), aktifSatir(Duzey::Banka), r);
        }
        if (const int r = bul(Duzey::Konu, 1, a.konuNo)) {
            aktifYap(Duzey::Konu, r);
            AltKonulariYukle(aktifSatir(Duzey::Seviye), aktifSatir(Duzey::Banka), aktifSatir(Duzey::Unite),
                             r);
        }
        // AltKonulariYukle has just narrowed the outcomes to the first sub-topic; row 0 brings
        // back all of the topic's before the outcome's own sub-topic, if any, narrows them again.
        KazanimlariYukle(aktifSatir(Duzey::Seviye), aktifSatir(Duzey::Banka), aktifSatir(Duzey::Unite),
                         aktifSatir(Duzey::Konu), 0);
        if (a.altKonuNo > 0) {
            if (const int r = bul(Duzey::AltKonu, 2, a.altKonuNo)) {
                aktifYap(Duzey::AltKonu, r);
                KazanimlariYukle(aktifSatir(Duzey::Seviye), aktifSatir(Duzey::Banka),
                                 aktifSatir(Duzey::Unite), aktifSatir(Duzey::Konu), r);
            }
        } else {
            // The topic's outcomes are shown, whatever their sub-topic: no sub-topic is current.
            izgara(Duzey::AltKonu)->SetActiveCell(0, 0);
        }
    }
}

// Gives the ticked GUIDs joined by commas, the form SeciliKazanimlariGoster splits. They come in
// the bank's order, not in that of ticking, and those the bank no longer holds drop out. A closed
// connection gives Hata with an empty text.
KazanimIzgaralari::AktarmaSonucu KazanimIzgaralari::Aktar() const
{
    if (!baglantiVar())
        return {AktarmaDurumu::Hata, {}, {}};
    const auto mevcut = KazanimBankasi::MevcutKazanimlarSirali(*gKazanimBaglanti, m_secilen);
    if (!mevcut)
        return {AktarmaDurumu::Hata,
                {},
                Genel_Ayarlar::VeritabaniHatasi(*gKazanimBaglanti, u"KazanimlariAktar"_s)};
    // The limit applies to what the bank still holds, not to the ticks: of 3 ticked with 1
    // deleted, 2 count.
    if (mevcut->size() > kEnFazlaKazanim)
        return {AktarmaDurumu::Fazla, {}, {}};
    return {AktarmaDurumu::Tamam, mevcut->join(u','), {}};
}
