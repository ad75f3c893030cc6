// The standard rows of the exam template: subjects, score types, weights, layouts, and the
// provinces and districts of the compiled-in data file.

#include "core/Schema.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace Schema {

// Holds the fixed rows for subjects, score types, weights and answer-sheet fields as compiled-in
// tables, and reads provinces from a Qt resource. The tables are tied together by number: weights
// and layout fields refer to subjects by DersID, and weights refer to score types by PuanTipID, so
// renumbering a row in one table means changing the others too. Four of the functions build their
// list on the first call and then hand out a reference to the same constant list; the layout
// fields are built anew for every call and returned by value.
const QList<StandardSubject> &standardSubjects()
{
    // A sub-subject's DersID is its parent's times 100 plus a running number, and the question
    // counts of the parts add up to the parent's: 201, 202 and 203 have 17 + 13 + 10 = 40, the
    // count of subject 2. DersKod is not unique (FEL is both 203 and 14), so rows can be told
    // apart only by DersID.
    static const QList<StandardSubject> rows = {
        {1, 1, 0, u"TRK"_s, u"Türkçe"_s, 40, 27.62, 8.8, 0, 0},
        {2, 1, 0, u"SOS"_s, u"Sosyal Bilgiler"_s, 40, 17.14, 10.97, 0, 0},
        {201, 1, 2, u"TAR"_s, u"Tarih"_s, 17, 0, 0, 0, 0},
        {202, 1, 2, u"COG"_s, u"Coğrafya"_s, 13, 0, 0, 0, 0},
        {203, 1, 2, u"FEL"_s, u"Felsefe"_s, 10, 0, 0, 0, 0},
        {3, 1, 0, u"TMAT"_s, u"Temel Matematik"_s, 40, 16.76, 12.03, 0, 0},
        {301, 1, 3, u"MAT"_s, u"Matematik"_s, 28, 0, 0, 0, 0},
        {302, 1, 3, u"GEO"_s, u"Geometri"_s, 12, 0, 0, 0, 0},
        {4, 1, 0, u"FEN"_s, u"Fen Bilimleri"_s, 40, 9.57, 12.64, 0, 0},
        {401, 1, 4, u"FIZ"_s, u"Fizik"_s, 14, 0, 0, 0, 0},
        {402, 1, 4, u"KIM"_s, u"Kimya"_s, 13, 0, 0, 0, 0},
        {403, 1, 4, u"BIY"_s, u"Biyoloji"_s, 13, 0, 0, 0, 0},
        {5, 2, 0, u"MAT"_s, u"Matematik"_s, 50, 19.52, 12.38, 17.67, 11.78},
        {6, 2, 0, u"GEO"_s, u"Geometri"_s, 30, 11.71, 7.43, 12.6, 8.4},
        {7, 3, 0, u"FIZ"_s, u"Fizik"_s, 30, 17.04, 10.5, 0, 0},
        {8, 3, 0, u"KIM"_s, u"Kimya"_s, 30, 18.57, 10.92, 0, 0},
        {9, 3, 0, u"BIY"_s, u"Biyoloji"_s, 30, 15.25, 10.99, 0, 0},
        {10, 4, 0, u"TDE"_s, u"Türk Dili ve Edebiyatı"_s, 56, 15.7, 8, 28.92, 16.8},
        {11, 4, 0, u"COG1"_s, u"Coğrafya 1"_s, 24, 9.7, 7.3, 11.79, 6.69},
        {12, 5, 0, u"TAR"_s, u"Tarih"_s, 44, 14.22, 12.49, 0, 0},
        {13, 5, 0, u"COG2"_s, u"Coğrafya 2"_s, 14, 5, 4.85, 0, 0},
        // LYS-4 as first published: Felsefe Grubu of 30 questions, ten each of Psikoloji,
        // Sosyoloji and Mantık, the 30 positions of the standard sheets' Felsefe field.
        {14, 5, 0, u"FEL"_s, u"Felsefe Grubu"_s, 30, 14.06, 9.39, 0, 0},
        {1401, 5, 14, u"PSK"_s, u"Psikoloji"_s, 10, 0, 0, 0, 0},
        {1402, 5, 14, u"SOS"_s, u"Sosyoloji"_s, 10, 0, 0, 0, 0},
        {1403, 5, 14, u"MNT"_s, u"Mantık"_s, 10, 0, 0, 0, 0},
        {15, 6, 0, u"YDIL"_s, u"İngilizce"_s, 80, 51.28, 21.36, 0, 0},
    };
    return rows;
}

const QList<StandardScoreType> &standardScoreTypes()
{
    // The position in this list matches the row of the weight table in standardWeights(), where
    // row t belongs to PuanTipID t + 1. Type 18 has zero for both limits, so its range is 0.
    static const QList<StandardScoreType> rows = {
        {1, u"YGS-1"_s, 1, 153.663, 75.8458},    {2, u"YGS-2"_s, 1, 154.71, 77.2452},
        {3, u"YGS-3"_s, 1, 149.929, 65.073},     {4, u"YGS-4"_s, 1, 151.419, 68.5159},
        {5, u"YGS-5"_s, 1, 149.963, 66.5272},    {6, u"YGS-6"_s, 1, 151.094, 69.5272},
        {7, u"MF-1"_s, 2, 153.488, 74.06143},    {8, u"MF-2"_s, 2, 149.509, 74.75749},
        {9, u"MF-3"_s, 2, 148.016, 74.42236},    {10, u"MF-4"_s, 2, 151.763, 74.00848},
        {11, u"TM-1"_s, 2, 168.803, 71.77842},   {12, u"TM-2"_s, 2, 170.731, 71.43087},
        {13, u"TM-3"_s, 2, 172.226, 70.77871},   {14, u"TS-1"_s, 2, 151.8727, 74.22165},
        {15, u"TS-2"_s, 2, 150.7589, 71.9603},   {16, u"DIL-1"_s, 2, 143.1970, 60.1563},
        {17, u"DIL-2"_s, 2, 144.1160, 59.57774}, {18, u"DIL-3"_s, 2, 0, 0},
    };
    return rows;
}

const QList<StandardWeight> &standardWeights()
{
    // Rows with fewer than 15 values are filled up with zeros by the language, which is why the
    // first six stop after subject 4. Each row adds up to 100, so raising one weight means
    // lowering another.
    static const QList<StandardWeight> rows = [] {
        // One line per score type: the weight of subjects 1 to 15 (0 = no row).
        static const int table[18][15] = {
            {20, 10, 40, 30},
            {20, 10, 30, 40},
            {40, 30, 20, 10},
            {30, 40, 20, 10},
            {37, 20, 33, 10},
            {33, 10, 37, 20},
            {11, 5, 16, 8, 26, 13, 10, 6, 5},
            {11, 5, 11, 13, 16, 7, 13, 12, 12},
            {11, 7, 11, 11, 13, 5, 13, 14, 15},
            {11, 6, 14, 9, 22, 11, 13, 9, 5},
            {14, 5, 16, 5, 25, 10, 0, 0, 0, 18, 7},
            {14, 7, 14, 5, 22, 8, 0, 0, 0, 22, 8},
            {15, 10, 10, 5, 18, 7, 0, 0, 0, 25, 10},
            {13, 12, 10, 5, 0, 0, 0, 0, 0, 15, 8, 15, 7, 15},
            {18, 11, 6, 5, 0, 0, 0, 0, 0, 25, 5, 15, 5, 10},
            {15, 9, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65},
            {25, 13, 7, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
            {48, 20, 7, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
        };
        QList<StandardWeight> out;
        // Both indexes are zero-based while the IDs start at 1: t = 6, d = 4 holds 26 and becomes
        // {7, 5, 26}. Sub-subjects such as 201 have no column and so get no weight.
        for (int t = 0; t < 18; ++t)
            for (int d = 0; d < 15; ++d)
                if (table[t][d] != 0)
                    out.append({t + 1, d + 1, double(table[t][d])});
        return out;
    }();
    return rows;
}

QList<LayoutField> standardLayoutFields(int table)
{
    // Positions are 1-based and include both ends, so 1 to 11 is eleven characters. These ten
    // fields fill positions 1 to 50 without a gap, and every layout starts with them.
    struct Std
    {
        const char16_t *name;
        int from;
        int to;
    };
    static const Std standard[] = {
        {u"TC KİMLİK NO", 1, 11}, {u"SINIF", 12, 12},       {u"ŞUBE", 13, 16},       {u"OKUL KODU", 17, 23},
        {u"ÖĞRENCİ NO", 24, 28},  {u"SINAV GRUBU", 29, 29}, {u"ADI SOYADI", 30, 47}, {u"KİTAPÇIK", 48, 48},
        {u"CİNSİYET", 49, 49},    {u"GİRMEDİ", 50, 50},
    };
    struct Subj
    {
        const char16_t *name;
        int from;
        int to;
        int ders;
    };
    static const Subj ygs[] = {{u"Türkçe", 51, 90, 1},
                               {u"Temel Matematik", 111, 150, 3},
                               {u"Sosyal Bilgiler", 171, 210, 2},
                               {u"Fen Bilimleri", 231, 270, 4}};
    // Ranges overlap across tests but not within one: Matematik (test 2) and Fizik (test 3) both
    // start at 51, as a sheet carries the subjects of a single test. A range is as wide as the
    // subject's SoruSayisi, for example 111 to 134 for the 24 questions of Coğrafya 1.
    static const Subj lys[] = {
        {u"Matematik", 51, 100, 5},    {u"Geometri", 111, 140, 6}, {u"Fizik", 51, 80, 7},
        {u"Kimya", 111, 140, 8},       {u"Biyoloji", 171, 200, 9}, {u"Türk Dili ve Edebiyatı", 51, 106, 10},
        {u"Coğrafya 1", 111, 134, 11}, {u"Tarih", 51, 94, 12},     {u"Coğrafya 2", 111, 124, 13},
        {u"Felsefe", 171, 200, 14},    {u"İngilizce", 51, 130, 15}};
    static const Subj ygsDense[] = {{u"Türkçe", 51, 90, 1},
                                    {u"Temel Matematik", 107, 146, 3},
                                    {u"Sosyal Bilgiler", 163, 202, 2},
                                    {u"Fen Bilimleri", 219, 258, 4}};
    // Blocks start every 56 positions here instead of every 60, which just fits the longest
    // one-block subject: 51 to 106 holds 56 questions and the next block begins at 107.
    static const Subj lysDense[] = {
        {u"Matematik", 51, 100, 5},    {u"Geometri", 107, 136, 6}, {u"Fizik", 51, 80, 7},
        {u"Kimya", 107, 136, 8},       {u"Biyoloji", 163, 192, 9}, {u"Türk Dili ve Edebiyatı", 51, 106, 10},
        {u"Coğrafya 1", 107, 130, 11}, {u"Tarih", 51, 94, 12},     {u"Coğrafya 2", 107, 120, 13},
        {u"Felsefe", 163, 192, 14},    {u"İngilizce", 51, 130, 15}};

    const Subj *subjects = nullptr;
    // The pointer does not carry the array's length, so this count has to be kept equal to the
    // number of entries in the chosen array.
    int count = 0;
    int firstId = 0; // AlanID of the first standard field; 0 = numbered by the database
    switch (table) {
    case 1:
        subjects = ygs;
        count = 4;
        firstId = 1;
        break;
    case 2:
        subjects = lys;
        count = 11;
        // Layout 1 uses IDs 1 to 14 (ten common fields and four subjects), so layout 2 continues
        // at 15 and ends at 35. Adding a field to layout 1 would make the IDs collide unless this
        // start moves as well.
        firstId = 15;
        break;
    case 3:
        subjects = ygsDense;
        count = 4;
        break;
    case 4:
        subjects = lysDense;
        count = 11;
        break;
    default: return {};
    }
    QList<LayoutField> out;
    // Runs on through both loops, so the subjects follow the common fields from 11 upwards. In
    // layout 2 the first subject gets AlanID 15 + 11 - 1 = 25.
    int sira = 0;
    for (const Std &s : standard) {
        ++sira;
        out.append({firstId ? firstId + sira - 1 : 0, sira, QString::fromUtf16(s.name), s.from, s.to, 0});
    }
    for (int i = 0; i < count; ++i) {
        ++sira;
        out.append({firstId ? firstId + sira - 1 : 0, sira, QString::fromUtf16(subjects[i].name),
                    subjects[i].from, subjects[i].to, subjects[i].ders});
    }
    return out;
}

const QList<Province> &provinces()
{
    static const QList<Province> list = [] {
        QList<Province> out;
        QFile f(QStringLiteral(":/data/iller_ilceler.tsv"));
        // An unopened resource gives an empty list, and since the static is initialised only once,
        // that empty list stays for the rest of the run.
        if (!f.open(QIODevice::ReadOnly))
            return out;
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        in.readLine(); // header
        // Maps a plate to its position in the list rather than to a pointer, because appending may
        // move the elements. The lines of one province therefore need not be adjacent in the file.
        QHash<int, qsizetype> index;
        while (!in.atEnd()) {
            const QStringList parts = in.readLine().split(u'\t');
            if (parts.size() < 3)
                continue;
            const int plate = parts[0].toInt();
            auto it = index.constFind(plate);
            if (it == index.constEnd()) {
                // The size is taken before the append, so it is the index the new province is
                // about to get. Its name comes from this first line; later lines with the same
                // plate add only their district.
                it = index.insert(plate, out.size());
                out.append({plate, parts[1], {}});
            }
            out[*it].districts.append(parts[2]);
        }
        return out;
    }();
    return list;
}

} // namespace Schema
