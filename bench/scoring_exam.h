#pragma once

// A generated YGS exam for the benches: 4 subjects with their sub-subjects, 160 questions,
// 2 booklets (setting 2), four wrong answers take a right one (setting 5), students in 40 classes
// of 2 institutions, answers at random.

#include "core/Db.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "scoring/PuanHesabiModule.h"

#include <QTemporaryDir>

#include <random>

namespace ScoringExam {

struct Subject
{
    int id;
    int parent;
    int questions;
    double mean;
    double sd;
};

inline const Subject kSubjects[] = {
    {1, 0, 40, 20.5, 8.1}, {2, 0, 40, 17.2, 9.3},  {201, 2, 17, 0, 0}, {202, 2, 13, 0, 0},
    {203, 2, 10, 0, 0},    {3, 0, 40, 11.4, 10.2}, {301, 3, 30, 0, 0}, {302, 3, 10, 0, 0},
    {4, 0, 40, 8.6, 9.7},  {401, 4, 14, 0, 0},     {402, 4, 13, 0, 0}, {403, 4, 13, 0, 0},
};

inline bool generate(Db &db, int students)
{
    if (!Schema::createExamTables(db) || !Schema::createExamActivationTables(db))
        return false;
    Transaction tx(db);
    // Generated anew over an exam generated before (a bench's second size).
    bool ok =
        tx.isActive() && db.exec(QStringLiteral("DELETE FROM Ogrenciler"))
        && db.exec(QStringLiteral("DELETE FROM Cevaplar")) && db.exec(QStringLiteral("DELETE FROM Puanlar"))
        && db.exec(QStringLiteral("DELETE FROM Sorular")) && db.exec(QStringLiteral("DELETE FROM Dersler"))
        && db.exec(QStringLiteral("DELETE FROM PuanTipler"))
        && db.exec(QStringLiteral("DELETE FROM Katsayilar"))
        // The run reads its settings from the exam: two booklets, four wrong take a right.
        && db.exec(QStringLiteral("INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanDeger) "
                                  "VALUES (2, '2'), (5, '4')"));
    for (const Subject &s : kSubjects)
        ok = ok
             && db.exec(QStringLiteral(
                            "INSERT INTO Dersler (DersID, TestID, UstDersID, DersAd, SoruSayisi, DersAOrt, "
                            "DersSSap) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                        {s.id, s.parent ? QVariant(s.parent) : QVariant(), QString::number(s.id), s.questions,
                         s.mean, s.sd});
    const double weights[7][5] = {{0, 0, 0, 0, 0},     {0, 20, 10, 40, 30}, {0, 20, 10, 30, 40},
                                  {0, 40, 30, 20, 10}, {0, 30, 40, 20, 10}, {0, 37, 33, 20, 10},
                                  {0, 33, 37, 10, 20}};
    for (int t = 1; t <= 18; ++t) {
        ok = ok
             && db.exec(
                 QStringLiteral("INSERT INTO PuanTipler (PuanTipID, SinavTuru, EnBuyukPuan, EnKucukPuan) "
                                "VALUES (?, ?, ?, ?)"),
                 {t, t <= 6 ? 1 : 2, t <= 6 ? 153.663 : 0.0, t <= 6 ? 75.8458 : 0.0});
        for (int d = 1; t <= 6 && d <= 4; ++d)
            ok = ok
                 && db.exec(
                     QStringLiteral("INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (?, ?, ?)"),
                     {t, d, weights[t][d]});
    }
    std::mt19937 rng(20111003);
    const QString options = QStringLiteral("ABCDE");
    for (int booklet = 1; booklet <= 2; ++booklet)
        for (int d = 1; d <= 4; ++d)
            for (int q = 1; q <= 40; ++q)
                ok =
                    ok
                    && db.exec(QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {100000 + d * 1000 + q, booklet, d, q, QString(options.at(int(rng() % 5)))});
    for (int i = 0; ok && i < students; ++i) {
        ok = db.exec(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                                    "VALUES (?, ?, 'AD', 'SOYAD', ?, ?)"),
                     {1 + i % 2, i + 1, QString::number(9 + i % 4), QString(QChar(u'A' + (i / 4) % 10))});
        const qint64 id = db.lastInsertId();
        const int booklet = 1 + i % 2;
        for (int d = 1; ok && d <= 4; ++d) {
            QString answers(40, u' ');
            for (int q = 0; q < 40; ++q) {
                const unsigned r = rng() % 8;
                answers[q] = r < 5 ? options.at(int(r)) : QChar(u' ');
            }
            ok = db.exec(
                QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) "
                               "VALUES (?, ?, ?, ?, 0)"),
                {id, d, answers, booklet});
        }
    }
    return ok && tx.commit();
}

// The settings the generated exam is made and scored with; `folder` is the program folder.
inline void settings(const QString &folder)
{
    gProgramYolu = folder;
    gSinavTuru = SINAV_TURU_YGS;
    gKitapcikSayisi = 2;
    gYanlisDogruOrani = 4;
}

// The exam generated and scored once, in a folder of its own (`SINAV001.MDB`): a bench's results
// to read, or a scoring run that is a rerun.
struct Scored
{
    QTemporaryDir dir;
    Db db;
    QString path;
    bool ready = false;

    explicit Scored(int students)
    {
        settings(dir.path());
        path = dir.path() + QStringLiteral("/SINAV001.MDB");
        ready = db.open(path, Db::OpenMode::ReadWriteCreate) && generate(db, students)
                && PuanHesabiModule::PuanHesapla(db) == PuanHesabiModule::RunStatus::Done;
    }
};

} // namespace ScoringExam
