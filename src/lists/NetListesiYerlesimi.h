#pragma once

// The layout pieces the net-list reports share: the three page-header lines, the exam lines
// filled at report start, and a ruled table of captions over detail fields.

#include <QString>

#include <initializer_list>

class Report;
class Section;

namespace NetListesiYerlesimi {

// Institution, exam and title across `genislik` twips (9 points, the title bold); the section's
// height is the caller's.
void SayfaBasligi(Section &baslik, int genislik, int baslikUstu);

// At report start: A4, institution, exam name and number, exam date, and the title (also the
// report's tag). An empty title leaves the designed text.
void SinavBilgileriniYaz(Report &r, const QString &baslik);

struct Kolon
{
    const char16_t *baslik, *alan, *veri;
    int left, width;
    bool sola = false; // the value left-aligned (a name), else centred
};

// One framed caption per column in `baslik` at `ust` (`yukseklik` high, bold) and the framed
// detail field below it, bound to its data field.
void Tablo(Section &baslik, Section &detay, int ust, int yukseklik, double punto,
           std::initializer_list<Kolon> kolonlar);

} // namespace NetListesiYerlesimi
