#pragma once

// The active YGS exam of ExamFixture (tests 1 to 6 from the template; test 1 holds Türkçe,
// Sosyal Bilgiler, Temel Matematik and Fen Bilimleri, 40 questions each) with its database open,
// and helpers that store and read key rows.

#include "ExamFixture.h"

#include "core/Db.h"

#include <QString>
#include <QVariant>

#include <memory>

class AnahtarTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the exam's booklet count (in its file, which the windows read, and in memory) and its
    // option count (memory).
    void sinavAyarla(int kitapcik, int secenek = 4);

    int sayi(const QString &sql, const QVariantList &params = {});
    // Cevap of the Sorular row of a question and booklet; an invalid QVariant when none.
    QVariant soruCevap(qint64 soruID, int kitapcik);
    QVariant soruSira(qint64 soruID, int kitapcik);
    void soruEkle(qint64 soruID, int kitapcik, int sira, const QString &cevap);
    void acikEkle(int cevapID, int dersID, qint64 soruID, int kitapcik, const QString &cevap, int sira = 1);
    // Every Sorular row as one line of text, by question and booklet.
    QStringList sorularDokumu();

    std::unique_ptr<Db> db;
};
