#pragma once

// The reader-file import's passes over a file besides the one that writes it: they read the
// lines again before anything is written (the run's own parts, not for windows).

#include "import/DatDosyasi.h"
#include "import/DataAktarimi.h"

namespace DataAktarimi {

// How a pass over a file ended.
enum class DosyaOkuma { Tamam, Durduruldu, Okunamadi };

// The highest student number of a file's lines, read when a line first needs a substitute
// number.
DosyaOkuma EnBuyukNumaraOku(const QString &yol, const DatDosyasi::Bilgi &bilgi, int enUzun,
                            const OptikDuzen::Duzen &duzen, Gosterge *gosterge, qint64 &enBuyuk);

// Whether the layout reads an exam group from the sheets: a ticked "SINAV GRUBU" field placed on
// the line. Without one every sheet is of its file's row.
bool GrupAlaniVar(const OptikDuzen::Duzen &duzen);

// The exam groups a file's sheets name other than its row's, read before anything is written:
// a file none of whose sheets is of its row's group (a file chosen under the wrong group) is
// refused whole. `dosya.gruplar` is filled only for such a file. Lines too long for the layout
// are faults of their own and count for nothing here. The sheets left out leave the count of
// `kitapciklar` (the booklet column Incele watched).
DosyaOkuma BaskaGruplariOku(const Dosya &d, const DatDosyasi::Bilgi &bilgi, int enUzun,
                            const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam,
                            Gosterge *gosterge, BaskaGrupDosyasi &dosya, DatDosyasi::Sutun &kitapciklar);

// A line whose sheet names another exam group than its file's row: left out, and named in the
// closing box with its student as the sheet carries him.
void BaskaGrupSatiriEkle(Sonuc &sonuc, const Dosya &dosya, int satirNo, QStringView satir,
                         const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam, int test);

} // namespace DataAktarimi
