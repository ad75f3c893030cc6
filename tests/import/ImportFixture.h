#pragma once
// An active YGS exam (or, with lys(), an LYS exam) with its database open, the standard layout
// of the exam type loaded as the wizard loads it, and reader files written into the program
// folder in Windows-1254.
#include "ExamFixture.h"
#include "core/Db.h"
#include "import/DataAktarimi.h"

#include <QString>
#include <QStringList>
#include <memory>

// A reader line built from (position, text) pieces; gaps are blanks.
QString satirYap(std::initializer_list<std::pair<int, QString>> parcalar);

// A line of the standard YGS/LYS layouts: identity number at 1, class 12, branch 13, student
// number 24, name 30 (18 places), booklet 48 and the answers of the first subject from 51.
QString ogrenciSatiri(const QString &tc, const QString &no, const QString &ad, const QString &sinif = {},
                      const QString &kitapcik = QStringLiteral("A"), const QString &cevap = {});

// A real identity number: the nine digits with the two check digits after them.
QString kimlikNo(const QString &dokuz);

// Sheets of real identity numbers: `tcOnEki` and the student number make the first nine digits.
QStringList ygsDosyasi(int adet, int ilkNo, const QString &tcOnEki);

// Sheet `n` (1 to 30) of the standard layouts with `grup` in its one-column "SINAV GRUBU" field
// (29) and answers from 51 to 200 (every subject of LYS-1 and LYS-2; their first ones both begin at
// 51).
QString grupluSatir(int n, const QString &grup, const QString &kitapcik = QStringLiteral("A"));
// The name on sheet `n` ("ADAB SOYAD").
QString grupluAd(int n);
// The pile of both sessions: odd lines LYS-1 sheets (the reader writes 2), even lines LYS-2 sheets (3).
QStringList karisikDosya(const QString &lys2Kitapcik = QStringLiteral("A"));

class ImportTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes an LYS exam (with the foreign-language test) the active one.
    void lys();
    // Writes a reader file into the program folder; returns its path.
    QString dosya(const QString &ad, const QStringList &satirlar) const;
    // A request for the given files (all of group `grup`).
    DataAktarimi::Istek istek(const QStringList &yollar, int grup = 0) const;
    int say(const QString &sqlOrTable);
    // The layout row of a field (by name).
    OptikDuzen::Satir &alan(const QString &ad);

    std::unique_ptr<Db> m_db;
    QList<OptikDuzen::Satir> m_duzen;
};

// Records what a run shows.
class KayitGostergesi : public DataAktarimi::Gosterge
{
public:
    void okunuyor(qint64 satir, int binde) override
    {
        okunan.append(binde);
        okunanSatir = satir;
    }
    void begin(const QString &, const QString &, int total) override
    {
        toplam = total;
        ++baslama;
    }
    void setDone(int done) override
    {
        biten.append(done);
        if (durdurSatiri > 0 && done >= durdurSatiri)
            durdur = true;
    }
    void aktarilan(int ogrenci, int kagit) override { sonAktarilan = {ogrenci, kagit}; }
    bool stopRequested() const override { return durdur; }
    void end() override { ++bitis; }
    void dosya(int b, int t) override { dosyalar.append(QString::number(b) + u" / " + QString::number(t)); }

    int toplam = -1;
    int baslama = 0;
    int bitis = 0;
    QList<int> biten;
    QList<int> okunan; // thousandths of the reading
    qint64 okunanSatir = 0;
    QStringList dosyalar;
    QPair<int, int> sonAktarilan{-1, -1}; // the students written and the sheets to write, last told
    int durdurSatiri = 0;                 // asks to stop once this many students are done
    bool durdur = false;
};
