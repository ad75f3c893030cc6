// The score screen while it works (the scoring, the list of a score type laid): what the user
// presses, picks or closes there is refused, by mouse, key or a screen reader, so no window closes
// under its run, no second run starts inside the first and no list shows under another type's
// name.

#include "IlerlemeGozlemi.h"
#include "KullaniciGirdisi.h"
#include "PuanPencereFixture.h"

#include "core/SpreadModel.h"
#include "core/ui/AccessibleActions.h"

#include <QCloseEvent>
#include <QSpontaneKeyEvent>

#include <sqlite3.h>

#include <cstring>
#include <functional>

namespace {

// Does `yap` once, from inside the run whose progress window is titled `baslik`, as soon as that
// window shows: the user's doing reaches the program there.
class CalismaIcinde
{
public:
    CalismaIcinde(const QString &baslik, std::function<void()> yap)
    {
        m_zamanlayici.setInterval(0);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this, baslik, yap = std::move(yap)] {
            for (QWidget *p : QApplication::topLevelWidgets()) {
                auto *f = qobject_cast<frmIslem *>(p);
                if (!yapildi && f && f->isVisible() && f->lblBaslik->text() == baslik) {
                    yapildi = true;
                    yap();
                }
            }
        });
        m_zamanlayici.start();
    }
    bool yapildi = false;

private:
    QTimer m_zamanlayici;
};

const QString kPuanlama = u"Öğrenci Puanlarının Hesaplanması"_s;
const QString kListe = u"Öğrenciler Yüklenmesi"_s;
const QString kTamam = u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s;

// "Çıkış", Esc or the close box during "Hesapla": the window stays, the run scores every student
// and says so, the list is laid and the commands are back.
TEST_F(PencereTest, TheWindowStaysUnderItsOwnScoringRun)
{
    AccessibleActions::install();
    struct Durum
    {
        const char *ad;
        std::function<void(frmPuanHesaplama *)> yap;
    };
    const Durum durumlar[] = {
        {"a click on Çıkış", [](frmPuanHesaplama *w) { QTest::mouseClick(w->cmdCikis, Qt::LeftButton); }},
        {"a screen reader's press of Çıkış", [](frmPuanHesaplama *w) { okuyucuBasar(w->cmdCikis); }},
        {"Esc", [](frmPuanHesaplama *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"the close box", [](frmPuanHesaplama *w) { kapatmaKutusu(w); }},
    };
    for (int n = 1; n <= 30; ++n)
        kayitliOgrenci(u"Ali"_s, n);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        QPointer<frmPuanHesaplama> w = new frmPuanHesaplama;
        w->show();
        MsgBoxScript kutular;
        kutular.expect(kTamam);
        {
            CalismaIcinde icinde(kPuanlama, [&] { d.yap(w); });
            w->cmdHesapla->click();
            EXPECT_TRUE(icinde.yapildi);
        }
        QApplication::processEvents();
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(kutular.count(), 1);
        EXPECT_EQ(sayi(u"SELECT COUNT(DISTINCT OgrenciID) FROM Puanlar"_s), 30);
        EXPECT_EQ(w->sprBilgiler->MaxRows(), 30);
        EXPECT_TRUE(w->cmdHesapla->isEnabled());
        EXPECT_TRUE(w->cmbPuan->isEnabled());
        delete w;
    }
}

// While the list of a score type is laid (on opening), a pick of another type or a press of
// "Hesapla" is refused: the list is the type the box names, and nothing is scored.
TEST_F(PencereTest, WhileAListIsLaidNoOtherTypeIsPickedAndNoRunStarts)
{
    AccessibleActions::install();
    for (int n = 1; n <= 30; ++n)
        kayitliOgrenci(u"Ali"_s, n);
    {
        MsgBoxScript kutular;
        kutular.expect(kTamam);
        frmPuanHesaplama w;
        w.show();
        w.cmdHesapla->click();
    }
    // The scores of one type differ from another's: the list shows whose it is.
    ASSERT_TRUE(m_db->exec(u"UPDATE Puanlar SET Puan = 100 + PuanTipID + OgrenciID / 1000.0"_s));
    struct Durum
    {
        const char *ad;
        std::function<void(frmPuanHesaplama *)> yap;
    };
    const Durum durumlar[] = {
        {"the arrow key in the box", [](frmPuanHesaplama *w) { QTest::keyClick(w->cmbPuan, Qt::Key_Down); }},
        {"the wheel over the box",
         [](frmPuanHesaplama *w) {
             QWheelEvent e(QPointF(5, 5), w->cmbPuan->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QSpontaneKeyEvent::setSpontaneous(&e);
             QApplication::sendEvent(w->cmbPuan, &e);
         }},
        {"a click on Hesapla", [](frmPuanHesaplama *w) { QTest::mouseClick(w->cmdHesapla, Qt::LeftButton); }},
        {"a screen reader's press of Hesapla", [](frmPuanHesaplama *w) { okuyucuBasar(w->cmdHesapla); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(m_db->exec(u"UPDATE Puanlar SET Puan = 100 + PuanTipID + OgrenciID / 1000.0"_s));
        MsgBoxScript kutular; // no box: no run
        auto *w = new frmPuanHesaplama;
        {
            CalismaIcinde icinde(kListe, [&] { d.yap(w); });
            w->show();
            EXPECT_TRUE(icinde.yapildi);
        }
        QApplication::processEvents();
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(w->cmbPuan->currentData().toInt(), 1);
        ASSERT_EQ(w->sprBilgiler->MaxRows(), 30);
        for (int r = 1; r <= 30; ++r)
            ASSERT_TRUE(w->sprBilgiler->GetText(r, 8).startsWith(u"101"_s))
                << "row " << r << ": " << w->sprBilgiler->GetText(r, 8).toStdString();
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE Puan <> 100 + PuanTipID + OgrenciID / 1000.0"_s),
                  0)
            << "a run scored again";
        delete w;
    }
}

// What is on the screen at each statement a connection opened meanwhile begins: `anda` is asked
// with the statement's text.
class SorguAninda
{
public:
    explicit SorguAninda(std::function<void(const char *)> anda)
    {
        islev() = std::move(anda);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&tanit));
    }
    ~SorguAninda()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&tanit));
        islev() = {};
    }
    SorguAninda(const SorguAninda &) = delete;
    SorguAninda &operator=(const SorguAninda &) = delete;

private:
    static std::function<void(const char *)> &islev()
    {
        static std::function<void(const char *)> f;
        return f;
    }
    static int tanit(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &basladi, nullptr);
        return SQLITE_OK;
    }
    static int basladi(unsigned, void *, void *, void *metin)
    {
        if (islev())
            islev()(static_cast<const char *>(metin));
        return 0;
    }
};

// The paints a widget gets inside a run's turn: what the run refuses is drawn so there (RunGate).
struct CalismaCizimleri : QObject
{
    explicit CalismaCizimleri(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        sayi += e->type() == QEvent::Paint && RunPacing::insideRunTurn();
        return false;
    }
    int sayi = 0;
};

// "Hesapla" puts the scoring's progress window on the screen before the run reads the exam, which
// takes seconds on a large school before the first student is scored: the window stands when the
// run checks the question counts and the keys, and when it reads the students and their answers.
// By then "Çıkış", which the run refuses, has been drawn so.
TEST_F(PencereTest, TheScoringsProgressWindowStandsBeforeTheRunReadsTheExam)
{
    for (int n = 1; n <= 5; ++n)
        kayitliOgrenci(u"Ali"_s, n);
    frmPuanHesaplama w;
    w.show();
    QApplication::processEvents();
    MsgBoxScript kutular;
    kutular.expect(kTamam);
    CalismaCizimleri cikis(w.cmdCikis);
    struct Okuma
    {
        const char *ad;
        const char *sorgu;
        int sayi = 0;
        bool pencereVardi = true;
        bool cikisCizildi = true;
    } okumalar[] = {
        {"the question counts' check", "SELECT D.DersAd, D.SoruSayisi"},
        {"the keys' check", "WITH RECURSIVE K(Kitapcik)"},
        {"the students", "SELECT OgrenciID, TCKimlikNo, Numara, Sinif, Sube, KurumID FROM Ogrenciler"},
        {"the answers", "SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik FROM Cevaplar"},
    };
    {
        SorguAninda anda([&](const char *metin) {
            for (Okuma &o : okumalar) {
                if (std::strncmp(metin, o.sorgu, std::strlen(o.sorgu)) != 0)
                    continue;
                const frmIslem *f = nullptr;
                for (QWidget *p : QApplication::topLevelWidgets())
                    if (auto *i = qobject_cast<frmIslem *>(p); i && i->isVisible())
                        f = i;
                ++o.sayi;
                o.pencereVardi = o.pencereVardi && f && f->lblBaslik->text() == kPuanlama;
                o.cikisCizildi = o.cikisCizildi && cikis.sayi > 0;
            }
        });
        w.cmdHesapla->click();
    }
    for (const Okuma &o : okumalar) {
        SCOPED_TRACE(o.ad);
        EXPECT_EQ(o.sayi, 1);
        EXPECT_TRUE(o.pencereVardi);
        EXPECT_TRUE(o.cikisCizildi);
    }
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(w.sprBilgiler->MaxRows(), 5);
}

// From "Hesapla" to its closing box a progress window stands at every moment, one window the
// run's steps hand over: the scoring, the ranks (their sort included), the rows written back with
// the commit, the list read and laid anew. Nothing of the run leaves the screen without one, and
// the controls stay off until the list is laid.
TEST_F(PencereTest, TheRunsWindowStandsFromThePressToItsClosingBox)
{
    for (int n = 1; n <= 5; ++n)
        kayitliOgrenci(u"Ali"_s, n);
    frmPuanHesaplama w;
    w.show();
    QApplication::processEvents();
    IlerlemeGozlemi gozlem;
    bool listeAcikDolduruldu = false;
    const QMetaObject::Connection baglanti =
        QObject::connect(w.sprBilgiler->sheet(), &SpreadModel::rowsInserted,
                         [&] { listeAcikDolduruldu = listeAcikDolduruldu || w.cmdHesapla->isEnabled(); });
    w.cmdHesapla->click();
    QObject::disconnect(baglanti);
    ASSERT_EQ(gozlem.kutular.size(), 1);
    EXPECT_TRUE(gozlem.kutular.first().contains(kTamam)) << gozlem.kutular.first().toStdString();
    EXPECT_EQ(gozlem.basliklar,
              (QStringList{kPuanlama, u"Öğrenci Sınıf Sıralaması"_s, u"Öğrenci Kurum Sıralaması"_s,
                           u"Puanların Kaydedilmesi"_s, kListe}));
    EXPECT_EQ(gozlem.bosluklar, QStringList{});
    EXPECT_TRUE(gozlem.kutudaPencere);
    EXPECT_FALSE(listeAcikDolduruldu);
    EXPECT_EQ(w.sprBilgiler->MaxRows(), 5);
    EXPECT_TRUE(w.cmdHesapla->isEnabled());
}

} // namespace
