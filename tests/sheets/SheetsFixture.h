#pragma once

// Exam 1 of 2011 (YGS) active, with helpers to read its layouts and to add other exams of the
// year whose databases exist.

#include "ExamFixture.h"
#include "core/Db.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

struct AlanKaydi
{
    int alanID = 0;
    QString ad;
    int bas = 0;
    int bit = 0;
    int sira = 0;
    int dersID = 0;
};

class SheetsTest : public ActiveExamTest
{
protected:
    std::unique_ptr<Db> sinav(int id = 0);
    // The fields of a layout of an exam (the active one by default), by AlanSira then AlanID.
    QList<AlanKaydi> alanlar(int formID, int sinavID = 0);
    int sayi(const QString &sql, const QVariantList &params = {}, int sinavID = 0);
    // Leaves the four YGS main subjects with 40 questions each and no sub-subjects.
    void yalnizAnaDersler();
    // Adds an exam of 2011 and creates its database.
    int sinavEkle(int kod, int turu, const QDate &tarih, const QString &ad = QStringLiteral("Deneme"));
};
