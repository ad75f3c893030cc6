#include "reports/IzgaraRaporu.h"

#include "core/SpreadModel.h"

IzgaraRaporu::IzgaraRaporu(const QString &name)
    : Report(name)
{}

void IzgaraRaporu::gridAlaniEkle(const QString &alan, int kolon)
{
    m_gridAlanlari.append({alan, kolon});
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
