#include "reports/IzgaraRaporu.h"

#include "core/Format.h"
#include "core/SpreadModel.h"

#include <QSet>

#include <algorithm>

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
    auto g = std::find_if(m_gridAlanlari.cbegin(), m_gridAlanlari.cend(), ayni);
    if (g == m_gridAlanlari.cend()) {
        g = std::find_if(m_bildirilenler.cbegin(), m_bildirilenler.cend(), ayni);
        if (g == m_bildirilenler.cend())
            return {};
    }
    return enUzunMetinler(izgara(), g->kolon, field.outputFormat);
}

QStringList IzgaraRaporu::enUzunMetinler(const SpreadModel &grid, int kolon, const QString &bicim)
{
    constexpr qsizetype kEnUzun = 24;
    QStringList uzunlar;
    QSet<QString> gorulen;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        QString t = grid.GetText(r, kolon);
        if (!bicim.isEmpty() && !t.isEmpty())
            t = Format(QVariant(t), bicim);
        if (t.isEmpty() || (uzunlar.size() >= kEnUzun && t.size() <= uzunlar.last().size())
            || gorulen.contains(t))
            continue;
        gorulen.insert(t);
        const auto yer =
            std::upper_bound(uzunlar.begin(), uzunlar.end(), t,
                             [](const QString &a, const QString &b) { return a.size() > b.size(); });
        uzunlar.insert(yer, t);
        if (uzunlar.size() > kEnUzun)
            uzunlar.removeLast();
    }
    return uzunlar;
}
