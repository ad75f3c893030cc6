#pragma once

// The scoring run's test fixture: a hand-scored YGS exam and a progress that stops where told.

#include "SinavFixture.h"

#include "core/RunProgress.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/clsHesap.h"

#include <QStringList>

#include <functional>

class TestProgress : public RunProgress
{
public:
    void begin(const QString &title, const QString &, int total) override
    {
        titles.append(title);
        totals.append(total);
    }
    void setDone(int done) override
    {
        last = done;
        if (onDone)
            onDone(done);
    }
    bool stopRequested() const override
    {
        if (!stopIn.isEmpty())
            return titles.last() == stopIn && last > 0;
        return stopAfter > 0 && last >= stopAfter && titles.size() == 1;
    }
    void end() override { ++ends; }

    QStringList titles;
    QList<int> totals;
    int last = 0;
    int stopAfter = 0; // stops the scoring step after this many students
    QString stopIn;    // stops the step of this title at its first report of progress
    int ends = 0;
    std::function<void(int)> onDone;
};

class PuanHesaplaTest : public SinavTest
{
protected:
    // The hand-scored YGS exam: one booklet, k = 4, YGS-1 weights 20/10/40/30.
    void elleHesaplananSinav()
    {
        using namespace Qt::StringLiterals;
        ders(1, 1, 0, u"Türkçe"_s, 4, 2, 1);
        ders(2, 1, 0, u"Sosyal Bilgiler"_s, 3, 1, 1);
        ders(201, 1, 2, u"Tarih"_s, 1);
        ders(202, 1, 2, u"Coğrafya"_s, 1);
        ders(203, 1, 2, u"Felsefe"_s, 1);
        ders(3, 1, 0, u"Temel Matematik"_s, 2, 1, 0.5);
        ders(301, 1, 3, u"Matematik"_s, 1);
        ders(302, 1, 3, u"Geometri"_s, 1);
        ders(4, 1, 0, u"Fen Bilimleri"_s, 3, 1, 2);
        ders(401, 1, 4, u"Fizik"_s, 1);
        ders(402, 1, 4, u"Kimya"_s, 1);
        ders(403, 1, 4, u"Biyoloji"_s, 1);
        katsayi(1, 1, 20);
        katsayi(1, 2, 10);
        katsayi(1, 3, 40);
        katsayi(1, 4, 30);
        puanTipi(1, 153.663, 75.8458);
        anahtar(1, 1, u"ABCD"_s);
        anahtar(2, 1, u"ABC"_s);
        anahtar(3, 1, u"AB"_s);
        anahtar(4, 1, u"ABC"_s);
    }

    // What the engine gives for the given YGS nets of an LYS student with no LYS answers.
    double beklenenPuan(int tip, double trk, double sos, double mat, double fen)
    {
        HesapVerileri v;
        EXPECT_TRUE(v.yukle(*m_db));
        clsHesap h(v);
        h.setDersNetSayisi(1, trk);
        h.setDersNetSayisi(2, sos);
        h.setDersNetSayisi(3, mat);
        h.setDersNetSayisi(4, fen);
        h.YGSHesapla(false);
        h.LYSHesapla(0);
        return h.Puan(tip);
    }
};
