#pragma once

// An active exam with a few students and the year's pool, and a scripted results service.

#include "../support/ExamFixture.h"
#include "national/OsymSorgusu.h"

#include <QHash>
#include <QStringList>

class Db;

// Answers from a table keyed by identity number; records every query (identity, password).
class FakeNationalResultsQuery : public YgsSonucModule::NationalResultsQuery
{
public:
    QHash<QString, QString> answers; // tc -> answer body; a missing tc fails
    QList<QPair<QString, QString>> asked;
    Answer query(const QString &tc, const QString &password) override;
};

// A well-formed answer for tc with these values (fields 3..17 after name).
QString osymCevabi(const QString &tc, const QString &name, const QStringList &values);

class NationalTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds a student to the active exam.
    void addStudent(int numara, const QString &ad, const QString &soyad, const QVariant &tc,
                    const QVariant &sifre, const QString &sinif = QStringLiteral("12"),
                    const QString &sube = QStringLiteral("A"));
    // Adds a pool record with these counts (Trk right/wrong) and YGS-1 score; others null.
    void addPool(const QString &tc, const QString &adi, const QString &soyadi,
                 const QVariant &trkDogru = QVariant(), const QVariant &trkYanlis = QVariant(),
                 const QVariant &trkNet = QVariant(), const QVariant &ygs1 = QVariant(),
                 const QString &sifre = QString());
    // A value of a pool column under a key (invalid when no record).
    QVariant poolValue(const QString &tc, const QString &column);
    int poolCount();

    std::shared_ptr<FakeNationalResultsQuery> fake;
};
