#pragma once

// The students of an exam and their score rows, held in memory for scoring and ranking.
// Scores are assigned in memory, ranks are found by sorting, and every row that changed is
// written back with one statement.

#include "core/LargeArray.h"

#include <QString>

#include <array>
#include <limits>
#include <vector>

class Db;
class RunProgress;

namespace PuanHesabiModule {

class PuanTablosu
{
public:
    static constexpr int kYok = std::numeric_limits<int>::min(); // no rank stored / found

    struct Ogrenci
    {
        int id = 0;
        QString tcKimlikNo; // trimmed
        QString numara;     // trimmed text
        int sinif = 0;      // the (Sinif, Sube) pair, both trimmed, as a group number
        int kurum = 0;      // KurumID as a group number (empty = 0)
    };

    struct Satir
    {
        qint64 rowid = 0; // 0: a new row, not stored yet
        double tip = 0;   // PuanTipID as a number (empty = 0)
        double puan = 0;  // empty = 0
        int ogrenci = 0;  // index into ogrenciler()
        int eskiSiraSinif = kYok;
        int eskiSiraKurum = kYok;
        int siraSinif = kYok;
        int siraKurum = kYok;
        bool puanBos = false;     // stored empty
        bool puanDegisti = false; // to be written
    };

    // Every student of the exam in ascending OgrenciID. Throws on a database error.
    void ogrencileriOku(Db &db);
    // Every score row of those students (rows of students no longer in the exam are left out).
    void puanlariOku(Db &db);

    const std::vector<Ogrenci> &ogrenciler() const { return m_ogrenciler; }
    // Index of a student by OgrenciID; -1 when the exam has no such student.
    int ogrenciIndex(qint64 ogrenciId) const;

    // True when the student has a score row (stored, or assigned by this run).
    bool puanVar(int ogrenci) const;
    // Every student has a row of every score type, as a complete run leaves them.
    bool tamPuanli() const;
    // The score of a student's type: the pair's first row, or a new row.
    void puanAta(int ogrenci, int tip, double puan);

    // Class and institution ranks. A stop in a pass leaves the rows not reached as they were
    // and the next pass still runs; false when the user stopped either pass.
    bool sirala(RunProgress *progress);
    // Writes new rows and the rows whose score or ranks changed, as a step of `progress` counted
    // by the rows and with no stop; the caller ends the step (its commit belongs to it). Throws
    // on a database error.
    void yaz(Db &db, RunProgress *progress = nullptr) const;
    // Some row is left without a class or institution rank: a stopped pass did not reach it and
    // it had none before (an exam scored for the first time).
    bool siraEksik() const;

private:
    std::vector<Ogrenci> m_ogrenciler;
    LargeArray::Vector<Satir> m_satirlar;
    LargeArray::Vector<std::array<int, 19>> m_ilkSatir; // per student and type 1..18: first row, -1 none
};

} // namespace PuanHesabiModule
