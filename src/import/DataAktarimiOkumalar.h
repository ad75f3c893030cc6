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

// The column of a "SINAV GRUBU" field one column wide that a line no longer than `enUzun` reaches;
// 0 when the layout places no such field. The first look at a file watches it (DatDosyasi::Sutun's
// second column, beside the booklet's), so BaskaGruplariSay can tell without a second reading.
int GrupSutunu(const OptikDuzen::Duzen &duzen, int enUzun);

// BaskaGruplariOku from the first look's count of a one-column field (`sutun`, its second column by
// the booklet's character): the sheets marking another group leave the booklet count as there.
// False, with nothing changed, when the count cannot tell: every sheet that marks a group marks
// another one, and only the lines can tell whether the others are sheets or blank lines.
bool BaskaGruplariSay(const Dosya &d, const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam,
                      DatDosyasi::Sutun &sutun, BaskaGrupDosyasi &dosya);

// The exam groups a file's sheets name other than its row's, read before anything is written:
// a file none of whose sheets is of its row's group (a file chosen under the wrong group) is
// refused whole. Lines too long for the layout
// are faults of their own and count for nothing here. The sheets left out leave the count of
// `kitapciklar` (the booklet column Incele watched).
DosyaOkuma BaskaGruplariOku(const Dosya &d, const DatDosyasi::Bilgi &bilgi, int enUzun,
                            const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam,
                            Gosterge *gosterge, BaskaGrupDosyasi &dosya, DatDosyasi::Sutun &kitapciklar);

// A line whose sheet names another exam group than its file's row: left out, and named in the
// closing box with its student as the sheet carries him.
void BaskaGrupSatiriEkle(Sonuc &sonuc, const Istek &istek, const Dosya &dosya, int satirNo, QStringView satir,
                         const OptikDuzen::Duzen &duzen, const DatSatiri::Baglam &baglam, int test);

} // namespace DataAktarimi
