/*
 * Generates an exam in a given folder and lists its students in a card source, so that benches and
 * tools can lay out cards without real data. sinavHazirla does the work in a fixed order: settings
 * database, exam record, activation, then topics, answer key and students in the exam's own
 * database, and last the saved state of the results. While writing students it appends a row for
 * each to the Kaynak it was given. karneHazirla wraps this for a benchmark and adds the report
 * frame. The program's globals are changed on the way, and the settings database is left open for
 * the caller to close.
 */
#pragma once

// A generated YGS exam for the report-card benches (160 questions, two booklets, 40 topics) and
// the card source that lists its students, one card a student.

#include "exam_rows.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "cards/SonucBelgesiKaynak.h"
#include "reports/mdlReportModule.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace CardsExam {

// Starts with no rows; sinavHazirla fills columns 1 and 7 of ogrenciler, while siniflar stays
// empty. The tables are public so that it can write to them directly.
class Kaynak : public SonucBelgesiKaynak
{
public:
    Kaynak()
        : ogrenciler(0, 8)
        , siniflar(0, 5)
    {}
    const SpreadModel &SpOgrenci() const override { return ogrenciler; }
    const SpreadModel &SpSinif() const override { return siniflar; }
    bool OpSayfadaBir() const override { return true; }
    bool OpSayfadaIki() const override { return false; }

    SpreadModel ogrenciler;
    SpreadModel siniflar;
};

// Rows are appended to kaynak and never cleared, so it should come in empty. False can be returned
// with the globals already changed and part of the data written.
inline bool sinavHazirla(const QString &klasor, int ogrenciSayisi, Kaynak &kaynak)
{
    gProgramYolu = klasor;
    if (!KorvenModule::OpenSabitMDB() || !KorvenModule::LoadSabitler())
        return false;
    Db &ana = *gAnaVeritabani;
    const QVariant sabitId = ana.scalar(QStringLiteral("SELECT SabitID FROM SabitBilgiler LIMIT 1"));
    const QVariant yil = ana.scalar(QStringLiteral("SELECT Yil FROM SabitBilgiler LIMIT 1"));
    gYil = yil.toInt();
    if (!ana.exec(QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                                 "VALUES (?, 1, 'Deneme', '2011-10-01', 1)"),
                  {sabitId}))
        return false;
    // The id must be read before another insert on this connection replaces it.
    const int sinavId = int(ana.lastInsertId());
    if (!KorvenModule::SinavAktifEt(sinavId))
        return false;
    gKitapcikSayisi = 2;
    gYanlisDogruOrani = 4;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(sinavId);
    if (!db)
        return false;
    std::mt19937 rng(20111003);
    const QString secenekler = QStringLiteral("ABCDE ");
    const bool yazildi = db->write([&] {
        // Once ok is false the && skips the remaining inserts, though the loops still run out.
        bool ok = true;
        for (int d = 1; d <= 4; ++d)
            for (int t = 1; t <= 10; ++t)
                ok = ok
                     && db->exec(
                         QStringLiteral("INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"),
                         {d, QStringLiteral("K%1%2").arg(d).arg(t),
                          QStringLiteral("Konu %1-%2").arg(d).arg(t)});
        // Indexed by lesson 1 to 4 and booklet 1 to 2, so index 0 stays unused. Position q - 1 of
        // a string holds the answer to question q.
        QString anahtar[5][3];
        for (int k = 1; k <= 2; ++k)
            for (int d = 1; d <= 4; ++d)
                for (int q = 1; q <= 40; ++q) {
                    // Modulo 5 reaches only the letters A to E, never the blank at the end of
                    // secenekler.
                    const QString c(secenekler.at(int(rng() % 5)));
                    anahtar[d][k] += c;
                    // Four questions in a row share a topic, numbered in the order the topics were
                    // inserted: lesson 2, question 7 gives 10 + 1 + 6 / 4 = 12, and lesson 4,
                    // question 40 gives 40. SoruID (here 2007) is the same in both booklets.
                    ok = ok
                         && db->exec(
                             QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, "
                                            "KonuID) VALUES (?, ?, ?, ?, ?, ?)"),
                             {d * 1000 + q, k, d, q, c, (d - 1) * 10 + 1 + (q - 1) / 4});
                }
        for (int i = 0; ok && i < ogrenciSayisi; ++i) {
            // Grade and branch together make 40 classes; i = 5 falls in grade 10, branch B.
            const QString sinif = QString::number(9 + i % 4);
            const QString sube(QChar(u'A' + (i / 4) % 10));
            ok = db->exec(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                                         "VALUES (1, ?, 'AD', 'SOYAD', ?, ?)"),
                          {i + 1, sinif, sube});
            // Taken before cevaplarVePuanlar gets the database, as further inserts would change
            // it.
            const qint64 id = db->lastInsertId();
            ok = ok && ExamRows::cevaplarVePuanlar(*db, id, i, anahtar, rng);
            const int r = kaynak.ogrenciler.MaxRows() + 1;
            kaynak.ogrenciler.SetMaxRows(r);
            kaynak.ogrenciler.SetText(r, 1, QStringLiteral("1"));
            kaynak.ogrenciler.SetText(r, 7, QString::number(id));
        }
        return ok;
    });
    // The results stand for what the exam holds now, as a scoring run leaves them: the window
    // prints only current results.
    const std::optional<QString> girdi = yazildi ? SonucDurumu::GirdiOzeti(*db) : std::nullopt;
    // The digest is taken after the rows are written and saved in a write of its own; without a
    // digest nothing is saved and the result is false.
    return girdi && db->write([&] { return SonucDurumu::SonuclariKaydet(*db, *girdi, {}); });
}

// The exam of `state.range(0)` students and the report frame; false (the benchmark skipped) when
// the exam could not be generated.
inline bool karneHazirla(benchmark::State &state, const QTemporaryDir &klasor, Kaynak &kaynak)
{
    if (!sinavHazirla(klasor.path(), int(state.range(0)), kaynak)) {
        state.SkipWithError("exam could not be generated");
        return false;
    }
    mdlReportModule::installStandardFrame();
    return true;
}

} // namespace CardsExam
