#pragma once

// An active exam in a temporary program folder: exam 1 of year 2011 with the tables the
// scoring reads and writes, filled by the test with exactly the rows it needs.

#include "ProgramFolderFixture.h"

#include "core/Db.h"

#include <QString>

#include <memory>

class SinavTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates an exam database file with the scoring tables (empty) at the exam's path.
    static void tablolariOlustur(Db &db);
    QString sinavYolu(int sinavId) const;

    void ders(int id, int test, int ust, const QString &ad, int soru, double aort = 0, double ssap = 0,
              double aort2 = 0, double ssap2 = 0);
    void puanTipi(int id, double enBuyuk, double enKucuk);
    void katsayi(int tip, int ders, double deger);
    // One key row per character, SiraNo 1.. in the booklet.
    void anahtar(int ders, int kitapcik, const QString &cevaplar);
    int ogrenci(const QString &sinif = QStringLiteral("12"), const QString &sube = QStringLiteral("A"),
                int kurum = 1, const QString &tc = QString(), int numara = 0);
    void cevap(int ogrenci, int ders, const QString &cevaplar, int kitapcik = 1);
    void ayar(int alanId, const QString &deger);
    // One of the settings the run scores by (booklet count, wrong-to-right ratio, YGS link and
    // matching) as a save in the settings windows leaves it: in the exam's file and in memory.
    void sinavAyari(int alanId, int deger);
    // Makes the exam an LYS exam: every mean 0 and deviation 10, standard MF-1 weights and bounds.
    void lysSinavi();
    // An LYS exam whose "Felsefe Grubu" (subject 14) has Psikoloji, Sosyoloji and Mantık of 10
    // questions each (1401..1403). Its question at booklet-A place `acikYer` was ticked
    // open-ended in the answer-key window: an open-ended key row ("42") at that place and no
    // multiple-choice key row; the other places are keyed by felsefeAnahtari.
    void felsefeGrubu(int acikYer);
    // The key of that subject, one letter a place, a blank at the open-ended place.
    static QString felsefeAnahtari(int acikYer);
    // Booklet B of that subject (the exam then has two booklets): booklet A's questions with the
    // open-ended one at place `bYer` and the question of that booklet-A place at `acikYer`. Its
    // key, one letter a place, a blank at `bYer`.
    QString felsefeKitapcikB(int acikYer, int bYer);
    // A student with Felsefe Grubu answers and an open-ended sheet answering `acik`, both of the
    // booklet given.
    int felsefeOgrencisi(const QString &cevaplar, const QString &acik, int kitapcik = 1);
    // The year's national-results pool with two rows: identity 11111111111 (every test) and the
    // number 1234 (Türkçe only).
    void havuzOlustur();

    DbRow cevapSatiri(int ogrenci, int ders);
    DbRow puanSatiri(int ogrenci, int tip);
    int sayi(const QString &sql);
    // Every row of a query, its values in order.
    QList<QVariantList> satirlar(const QString &sql);

    std::unique_ptr<Db> m_db;
};
