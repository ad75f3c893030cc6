// A scoring run behind the real progress windows, stopped with the window's own button.

#include "core/ui/IslemIlerlemesi.h"

#include "../SinavFixture.h"

#include "core/Globals.h"
#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"
#include "scoring/PuanHesabiModule.h"

#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

namespace {

// Notes what each window showed and presses "Durdur" in the window of one step.
class DurduranIlerleme : public IslemIlerlemesi
{
public:
    void begin(const QString &title, const QString &description, int total) override
    {
        IslemIlerlemesi::begin(title, description, total);
        const frmIslem *f = islem()->Pencere();
        basliklar.append(f->lblBaslik->text());
        aciklamalar.append(f->lblAciklama->text());
        gorunur.append(f->isVisible());
    }
    void setDone(int done) override
    {
        if (done == durdurulacakAdim && basliklar.size() == durdurulacakPencere)
            islem()->Pencere()->findChild<QPushButton *>(u"CmdDurdur"_s)->click();
        IslemIlerlemesi::setDone(done);
    }
    void end() override
    {
        if (islem())
            sonSatirlar.append(islem()->Pencere()->lblIslemYuzdesi->text());
        IslemIlerlemesi::end();
    }

    int durdurulacakPencere = 0; // 1: scoring, 2: class ranks
    int durdurulacakAdim = 0;
    QStringList basliklar, aciklamalar;
    QList<bool> gorunur;
    QStringList sonSatirlar; // the percentage line each window showed last
};

int acikIslemPenceresi()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frmIslem *>(w) && w->isVisible())
            ++n;
    return n;
}

class IslemIlerlemesiTest : public SinavTest
{
protected:
    void SetUp() override
    {
        SinavTest::SetUp();
        ders(1, 1, 0, u"Türkçe"_s, 2);
        anahtar(1, 1, u"AB"_s);
        for (int i = 0; i < 3; ++i)
            cevap(ogrenci(), 1, u"AB"_s);
    }
};

} // namespace

TEST_F(IslemIlerlemesiTest, EachStepHasItsWindowAndTheStopButtonEndsTheScoring)
{
    DurduranIlerleme ilerleme;
    ilerleme.durdurulacakPencere = 1;
    ilerleme.durdurulacakAdim = 1;
    EXPECT_EQ(PuanHesapla(&ilerleme), RunStatus::Stopped);
    EXPECT_EQ(ilerleme.basliklar,
              (QStringList{u"Öğrenci Puanlarının Hesaplanması"_s, u"Öğrenci Sınıf Sıralaması"_s,
                           u"Öğrenci Kurum Sıralaması"_s, u"Puanların Kaydedilmesi"_s}));
    EXPECT_EQ(ilerleme.aciklamalar,
              (QStringList{u"Öğrencilerin puanları hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                           u"Öğrencilerin sınıf sırası bulunuyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                           u"Öğrencilerin kurum sırası bulunuyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                           u"Öğrencilerin puanları ve sıraları kaydediliyor. Lütfen işlemin bitmesini "
                           u"bekleyiniz."_s}));
    EXPECT_EQ(ilerleme.gorunur, (QList<bool>{true, true, true, true}));
    EXPECT_EQ(ilerleme.islem(), nullptr);
    // The run's one window stands until the run has handed the event loop back.
    EXPECT_EQ(acikIslemPenceresi(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(acikIslemPenceresi(), 0);
    // The first student is finished, the others keep what they had; the ranks still follow,
    // since the stop of the scoring window is not carried into the ranking windows.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru = 2"_s), 1);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE PuanTipID = 1 AND SiraKurum = 0"_s), 1);
}

TEST_F(IslemIlerlemesiTest, RunWithoutAStop)
{
    DurduranIlerleme ilerleme;
    EXPECT_EQ(PuanHesapla(&ilerleme), RunStatus::Done);
    EXPECT_EQ(ilerleme.basliklar.size(), 4);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru = 2"_s), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(acikIslemPenceresi(), 0);
}

// A scoring run of many students turns the event loop a few times per step and once per
// interval of the progress window, not once per student and rank (a repaint each); every
// window still ends on its last item.
TEST_F(IslemIlerlemesiTest, ALongRunYieldsOncePerIntervalAndShowsEachStepsLastItem)
{
    for (int i = 0; i < 300; ++i)
        cevap(ogrenci(u"12"_s, QString(QChar(u'A' + i % 3))), 1, u"AB"_s);
    int donus = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] { ++donus; });
    zamanlayici.start();
    QElapsedTimer sure;
    sure.start();
    DurduranIlerleme ilerleme;
    EXPECT_EQ(PuanHesapla(&ilerleme), RunStatus::Done);
    const qint64 ms = sure.elapsed();
    zamanlayici.stop();
    ASSERT_EQ(ilerleme.basliklar.size(), 4);
    EXPECT_LE(donus, 10 * 4 + ms / IlerlemeTemposu::AralikMs)
        << "turns of the event loop for 303 students in " << ms << " ms";
    for (const QString &satir : std::as_const(ilerleme.sonSatirlar))
        EXPECT_TRUE(satir.startsWith(u"İşlem Yüzdesi :  %100  ("_s)) << satir.toStdString();
    EXPECT_EQ(ilerleme.sonSatirlar.size(), 4);
}
