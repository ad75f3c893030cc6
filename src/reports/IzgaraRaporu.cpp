/*
 * Feeds a report from a working grid and tells the layout which texts a column will print.
 * DataInitialize creates the fields, ReportStart resets the row counter, and FetchData fills the
 * fields for one row per call. knownTexts finds the column behind a control and picks its longest
 * texts, from what sutunlariOlc has stored or else from the grid itself.
 */
#include "reports/IzgaraRaporu.h"

#include "core/Format.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "core/SpreadModel.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The longest of a column's texts, each once in the order of its first row, by their letters:
// at most 24, the longest first, among equals the first met.
QStringList enUzunlar(const QStringList &metinler, const QString &bicim)
{
    constexpr qsizetype kEnUzun = 24;
    QStringList uzunlar;
    QSet<QString> gorulen;
    for (QString t : metinler) {
        // Formatting comes first, since the printed length counts and two texts may become the
        // same once formatted.
        if (!bicim.isEmpty() && !t.isEmpty())
            t = Format(QVariant(t), bicim);
        if (t.isEmpty() || (uzunlar.size() >= kEnUzun && t.size() <= uzunlar.last().size())
            || gorulen.contains(t))
            continue;
        gorulen.insert(t);
        // With the order turned round, upper_bound gives the place behind texts of equal length,
        // so the first met stays in front.
        const auto yer =
            std::upper_bound(uzunlar.begin(), uzunlar.end(), t,
                             [](const QString &a, const QString &b) { return a.size() > b.size(); });
        uzunlar.insert(yer, t);
        if (uzunlar.size() > kEnUzun)
            uzunlar.removeLast();
    }
    return uzunlar;
}

} // namespace

IzgaraRaporu::IzgaraRaporu(const QString &name)
    : Report(name)
{}

void IzgaraRaporu::gridAlaniEkle(const QString &alan, int kolon)
{
    m_gridAlanlari.append({alan, kolon});
}

void IzgaraRaporu::gridSutunuBildir(const QString &alan, int kolon)
{
    m_bildirilenler.append({alan, kolon});
}

void IzgaraRaporu::DataInitialize()
{
    // Fields left from an earlier run are kept; adding them again would double them.
    if (Fields.count() > 0)
        return;
    ozelAlanlariEkle();
    for (const GridAlani &g : m_gridAlanlari)
        Fields.add(g.alan);
}

void IzgaraRaporu::ReportStart()
{
    m_satir = 0;
}

void IzgaraRaporu::FetchData(bool &eof)
{
    const SpreadModel &grid = izgara();
    // Counted up before reading, so the first fetch after ReportStart takes row 1. An empty grid
    // ends at once, as 1 > 0.
    const int r = ++m_satir;
    if (r > grid.MaxRows()) {
        eof = true;
        return;
    }
    for (const GridAlani &g : m_gridAlanlari)
        Fields[g.alan] = grid.GetText(r, g.kolon);
    satirAlanlari(r);
    eof = false;
}

QStringList IzgaraRaporu::knownTexts(const Control &field) const
{
    if (field.dataField.isEmpty())
        return {};
    const auto ayni = [&field](const GridAlani &a) {
        return a.alan.compare(field.dataField, Qt::CaseInsensitive) == 0;
    };
    // Field names match without regard to case, and a filled field goes before a declared one of
    // the same name.
    auto g = std::find_if(m_gridAlanlari.cbegin(), m_gridAlanlari.cend(), ayni);
    if (g == m_gridAlanlari.cend()) {
        g = std::find_if(m_bildirilenler.cbegin(), m_bildirilenler.cend(), ayni);
        if (g == m_bildirilenler.cend())
            return {};
    }
    // Stored texts go before the grid, so after a change to the grid they stand until the next
    // sutunlariOlc.
    if (const auto olculen = m_olculen.constFind(g->kolon); olculen != m_olculen.cend())
        return enUzunlar(*olculen, field.outputFormat);
    return enUzunMetinler(izgara(), g->kolon, field.outputFormat);
}

QStringList IzgaraRaporu::enUzunMetinler(const SpreadModel &grid, int kolon, const QString &bicim)
{
    // The callback returns true each time and so asks for no stop; the result is dereferenced on
    // that ground.
    return enUzunlar(*grid.DistinctTexts(kolon,
                                         [](int) {
                                             RunPacing::RunCalls::atItem();
                                             return true;
                                         }),
                     bicim);
}

bool IzgaraRaporu::sutunlariOlc(RunProgress &ilerleme)
{
    m_olculen.clear();
    const SpreadModel &grid = izgara();
    // A column behind several fields is read and counted once.
    QList<int> kolonlar;
    for (const QList<GridAlani> *alanlar : {&m_gridAlanlari, &m_bildirilenler})
        for (const GridAlani &g : *alanlar)
            if (!kolonlar.contains(g.kolon))
                kolonlar.append(g.kolon);
    const int n = grid.MaxRows();
    ilerleme.begin(kOlcumBasligi, u"Listenin sütunları ölçülüyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                   n * int(kolonlar.size()));
    ilerleme.setDone(0);
    int once = 0;
    for (int kolon : std::as_const(kolonlar)) {
        std::optional<QStringList> metinler = grid.DistinctTexts(kolon, [&](int okunan) {
            // Finished columns plus the rows of this one: with 200 rows, row 50 of the second
            // column reports 250.
            ilerleme.setDone(once + okunan);
            return !ilerleme.stopRequested();
        });
        if (!metinler) {
            ilerleme.end();
            // Columns already read are dropped too, so knownTexts goes back to the grid for each
            // of them.
            m_olculen.clear();
            return false;
        }
        m_olculen.insert(kolon, std::move(*metinler));
        once += n;
        ilerleme.setDone(once);
    }
    ilerleme.end();
    return true;
}
