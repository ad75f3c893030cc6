#pragma once

// What the two reports of the past-exams window read of it, taken when the report object is
// made: the mode, the type list, the type id of every column group, the student, and the page
// header both reports share (titles, student number, class and name).

#include "history/GecmisSinavlar.h"

#include <QString>

class Report;

namespace GecmisSinavRaporu {

struct Girdi
{
    GecmisSinavlar::Mod mod = GecmisSinavlar::Mod::Puan;
    QList<GecmisSinavlar::Tip> tipler; // the type list, ticked and unticked
    QList<int> tipIdleri;              // the type of each column group of the table
    QString numara, sinif, ad, soyad;  // the chosen student
};

// The page header of both reports: titles, "Numara", "Sınıf", "Ad Soyad" with their fields.
void SayfaBasligiKur(Report &rapor);
// At report start: lblBaslik1 institution and exam, lblBaslik2 the mode's title (grafik: the
// chart's title, else the table's), lblBaslik3 empty, the student's fields.
void SayfaBasligiDoldur(Report &rapor, const Girdi &girdi, bool grafik);

} // namespace GecmisSinavRaporu
