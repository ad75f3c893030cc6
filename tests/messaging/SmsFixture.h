#pragma once

// Exam 1 of 2011 active, the SMS account set (7-digit numbers, 3-digit prefixes, country "90",
// 100 messages per request) and the service settings pointing at a stand-in service on
// 127.0.0.1 that the test starts.

#include "ExamFixture.h"
#include "FakeSmsServer.h"

#include <QVariant>
#include <memory>

class Db;
class SpreadModel;

class SmsTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the service settings at an address.
    void servisAdresi(const QString &adres);
    Db &sinavDb();
    // Adds a student to the active exam; returns its OgrenciID.
    long ogrenciEkle(int numara, const QString &ad, const QString &soyad, const QVariant &sinif,
                     const QVariant &sube, const QString &cep, const QString &veliCep);
    // Gives every student a net, as a scoring run leaves the exam.
    void sonuclariYaz();
    // A queue of `n` rows, each to its own number, with the given text.
    std::unique_ptr<SpreadModel> kuyruk(int n, const QString &metin = QStringLiteral("Deneme"));
    int logSatirlari(const QString &tablo);

    FakeSmsServer m_servis;
    std::unique_ptr<Db> m_sinavDb;
};
