/*
 * Holds two constant tables, subjects and score types, and a lookup over the first. Each table is
 * a function-local static, built on the first call and shared by later ones, so the references and
 * pointers handed out stay valid while the program runs. ders() searches the same list that
 * dersler() returns.
 */
#include "definition/StandartDegerler.h"

namespace StandartDegerler {

const QList<Ders> &dersler()
{
    // Sub-subjects name their parent in ustDersID, and 301 and 302 split the 40 questions of
    // subject 3 into 28 + 12. Codes repeat (MAT is both 301 and 5), so a row is identified by
    // dersID alone.
    static const QList<Ders> rows{
        {1, 0, u"TRK", u"Türkçe", 40, 27.62, 8.8, 0, 0},
        {2, 0, u"SOS", u"Sosyal Bilgiler", 40, 17.14, 10.97, 0, 0},
        {3, 0, u"TMAT", u"Temel Matematik", 40, 16.76, 12.03, 0, 0},
        {4, 0, u"FEN", u"Fen Bilimleri", 40, 9.57, 12.64, 0, 0},
        {301, 3, u"MAT", u"Matematik", 28, 0, 0, 0, 0},
        {302, 3, u"GEO", u"Geometri", 12, 0, 0, 0, 0},
        {201, 2, u"TAR", u"Tarih", 17, 0, 0, 0, 0},
        {202, 2, u"COG", u"Coğrafya", 13, 0, 0, 0, 0},
        {203, 2, u"FEL", u"Felsefe", 10, 0, 0, 0, 0},
        {401, 4, u"FIZ", u"Fizik", 14, 0, 0, 0, 0},
        {402, 4, u"KIM", u"Kimya", 13, 0, 0, 0, 0},
        {403, 4, u"BIY", u"Biyoloji", 13, 0, 0, 0, 0},
        {5, 0, u"MAT", u"Matematik", 50, 19.52, 12.38, 17.67, 11.78},
        {6, 0, u"GEO", u"Geometri", 30, 11.71, 7.43, 12.6, 8.4},
        {7, 0, u"FIZ", u"Fizik", 30, 17.04, 10.5, 0, 0},
        {8, 0, u"KIM", u"Kimya", 30, 18.57, 10.92, 0, 0},
        {9, 0, u"BIY", u"Biyoloji", 30, 15.25, 10.99, 0, 0},
        {10, 0, u"TDE", u"Türk Dili ve Edebiyatı", 56, 15.7, 8, 28.92, 16.8},
        {11, 0, u"COG1", u"Coğrafya 1", 24, 9.7, 7.3, 11.79, 6.69},
        {12, 0, u"TAR", u"Tarih", 44, 14.22, 12.49, 0, 0},
        {13, 0, u"COG2", u"Coğrafya 2", 14, 5, 4.85, 0, 0},
        {14, 0, u"FEL", u"Felsefe Grubu", 32, 14.06, 9.39, 0, 0},
        {1401, 14, u"PSK", u"Psikoloji", 10, 0, 0, 0, 0},
        {1402, 14, u"SOS", u"Sosyoloji", 10, 0, 0, 0, 0},
        {1403, 14, u"MNT", u"Mantık", 10, 0, 0, 0, 0},
        {15, 0, u"YDIL", u"İngilizce", 80, 51.28, 21.36, 0, 0},
    };
    return rows;
}

const Ders *ders(int dersID)
{
    // A plain scan, because the ids are not in ascending order: 301 stands before 201.
    for (const Ders &d : dersler()) {
        if (d.dersID == dersID)
            return &d;
    }
    // An id outside the table, such as 16, ends here, so callers must test the pointer.
    return nullptr;
}

const QList<PuanTip> &puanTipleri()
{
    // The ids run from 1 to 18 without a gap, which puts id n at index n - 1.
    static const QList<PuanTip> rows{
        {1, u"YGS-1", 1, 153.663, 75.8458},   {2, u"YGS-2", 1, 154.71, 77.2452},
        {3, u"YGS-3", 1, 149.929, 65.073},    {4, u"YGS-4", 1, 151.419, 68.5159},
        {5, u"YGS-5", 1, 149.963, 66.5272},   {6, u"YGS-6", 1, 151.094, 69.5272},
        {7, u"MF-1", 2, 153.488, 74.06143},   {8, u"MF-2", 2, 149.509, 74.75749},
        {9, u"MF-3", 2, 148.016, 74.42236},   {10, u"MF-4", 2, 151.763, 74.00848},
        {11, u"TM-1", 2, 168.803, 71.77842},  {12, u"TM-2", 2, 170.731, 71.43087},
        {13, u"TM-3", 2, 172.226, 70.77871},  {14, u"TS-1", 2, 151.8727, 74.22165},
        {15, u"TS-2", 2, 150.7589, 71.9603},  {16, u"DIL-1", 2, 143.1970, 60.1563},
        {17, u"DIL-2", 2, 144.1160, 59.57774}, {18, u"DIL-3", 2, 0, 0},
    };
    return rows;
}

} // namespace StandartDegerler
