// Unsaved edits and a change of the active exam: every window holding some is asked before the
// change, while the edits' own exam is still the active one.

#include "core/ui/SinavDegisimi.h"

#include "core/SinavBaglami.h"
#include "core/ui/AccessibleActions.h"

#include "ShellFixture.h"
#include "SinavSecimiAdimi.h"

#include <QAccessible>

using namespace Qt::StringLiterals;
using namespace ShellTesting;

namespace {

// A window with edits, whose save stores them (or fails), recording the exam active at each save
// and each load.
struct Pencere
{
    explicit Pencere(const QString &baslik) { d.setWindowTitle(baslik); }

    QDialog d;
    bool degisti = false;
    bool kayitOlur = true;
    QList<int> kaydedilen;
    QList<int> yuklenen;
    SinavDegisimi sinav{&d,
                        {[this] { return degisti; },
                         [this] {
                             yuklenen << gSinavID;
                             degisti = false;
                         },
                         [this] { d.reject(); },
                         [this] {
                             kaydedilen << gSinavID;
                             if (kayitOlur)
                                 degisti = false;
                             return kayitOlur;
                         }}};
};

struct Durum
{
    const char *ad;
    int cevap;
    bool kayitOlur;
    bool degisir;  // the exam changes
    bool kaydeder; // the window's save ran
};

class SinavDegisimiTest : public ShellTest, public testing::WithParamInterface<Durum>
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bir = sinav(2011, 1, u"Bir"_s, QDate(2011, 3, 1));
        iki = sinav(2011, 2, u"İki"_s, QDate(2011, 4, 1));
        ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    }
    int bir = 0, iki = 0;
};

// Yes saves into the exam the edits belong to and then changes; a save that did not store them
// keeps the exam; No leaves them and the window loads the new exam without a further word;
// Cancel changes nothing and the edits stay.
TEST_P(SinavDegisimiTest, TheChooserAsksBeforeTheChange)
{
    const Durum d = GetParam();
    Pencere p(u"Cevap Anahtarı Girişi"_s);
    p.kayitOlur = d.kayitOlur;
    p.degisti = true;
    MsgBoxScript kutular;
    kutular.expect(SinavDegisimi::kayitSorusu(u"Cevap Anahtarı Girişi"_s), d.cevap);
    EXPECT_EQ(sinavSecimindenSec(iki), d.degisir);
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(kutular.count(), 1) << kutular.texts().join(u'\n').toStdString();
    EXPECT_EQ(gSinavID, d.degisir ? iki : bir);
    EXPECT_EQ(p.kaydedilen, d.kaydeder ? QList<int>{bir} : QList<int>{});
    EXPECT_EQ(p.yuklenen, d.degisir ? QList<int>{iki} : QList<int>{});
    EXPECT_EQ(p.degisti, !d.degisir);
}

INSTANTIATE_TEST_SUITE_P(Cevaplar, SinavDegisimiTest,
                         testing::Values(Durum{"Kaydet", vb::Yes, true, true, true},
                                         Durum{"KayitOlmadi", vb::Yes, false, false, true},
                                         Durum{"Kaydetme", vb::No, true, true, false},
                                         Durum{"Iptal", vb::Cancel, true, false, false}),
                         [](const testing::TestParamInfo<Durum> &i) { return std::string(i.param.ad); });

// Every window with edits is asked, one after the other; a Cancel at the second keeps the exam,
// and the first window's edits, left a moment before, stay its own. A window without edits and
// one already on the exam chosen are not asked.
TEST_F(SinavDegisimiTest, EveryWindowIsAskedAndACancelKeepsThemAll)
{
    Pencere bos(u"Boş"_s);
    Pencere a(u"Birinci"_s), b(u"İkinci"_s);
    a.degisti = b.degisti = true;
    MsgBoxScript kutular;
    kutular.expect(SinavDegisimi::kayitSorusu(u"Birinci"_s), vb::No)
        .expect(SinavDegisimi::kayitSorusu(u"İkinci"_s), vb::Cancel);
    EXPECT_FALSE(sinavSecimindenSec(iki));
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(gSinavID, bir);
    EXPECT_TRUE(a.degisti);
    EXPECT_TRUE(b.degisti);
    EXPECT_TRUE(a.yuklenen.isEmpty());

    // The same exam chosen again is no change: nobody is asked.
    EXPECT_TRUE(sinavSecimindenSec(bir));
    EXPECT_EQ(kutular.count(), 2);

    // Both saved: one change, both windows on the new exam.
    kutular.expect(u"Birinci"_s, vb::Yes).expect(u"İkinci"_s, vb::Yes);
    EXPECT_TRUE(sinavSecimindenSec(iki));
    EXPECT_EQ(a.kaydedilen, QList<int>{bir});
    EXPECT_EQ(b.kaydedilen, QList<int>{bir});
    EXPECT_EQ(a.yuklenen, QList<int>{iki});
    EXPECT_EQ(bos.yuklenen, QList<int>{iki});
    EXPECT_EQ(kutular.count(), 4);
}

// The main window's exam list asks the same; a Cancel shows the exam that stays active.
TEST_F(SinavDegisimiTest, TheMainWindowsListAsksAndShowsTheExamThatStays)
{
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    auto *liste = child<QComboBox>(&anaForm, u"cmdSinavlar"_s);
    ASSERT_EQ(liste->count(), 2);
    Pencere p(u"Öğrenci Bilgileri"_s);
    p.degisti = true;
    MsgBoxScript kutular;
    kutular.expect(SinavDegisimi::kayitSorusu(u"Öğrenci Bilgileri"_s), vb::Cancel);
    liste->setCurrentIndex(1);
    emit liste->activated(1);
    EXPECT_EQ(gSinavID, bir);
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_TRUE(p.degisti);

    kutular.expect(SinavDegisimi::kayitSorusu(u"Öğrenci Bilgileri"_s), vb::No);
    liste->setCurrentIndex(1);
    emit liste->activated(1);
    EXPECT_EQ(gSinavID, iki);
    EXPECT_EQ(p.yuklenen, QList<int>{iki});
    EXPECT_FALSE(kutular.pending());
}

// The exam active already, picked again in the main window's list or in the chooser, is no
// change: no window is told of one (a window following the exam would load it anew and drop
// what it holds).
TEST_F(SinavDegisimiTest, TheExamActiveAlreadyPickedAgainTellsNoWindow)
{
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    auto *liste = child<QComboBox>(&anaForm, u"cmdSinavlar"_s);
    ASSERT_EQ(liste->currentIndex(), 0);
    int bildirilen = 0;
    const QMetaObject::Connection izle =
        QObject::connect(&SinavBaglami::instance(), &SinavBaglami::degisti, [&] { ++bildirilen; });
    MsgBoxScript kutular;
    emit liste->activated(0);
    EXPECT_TRUE(sinavSecimindenSec(bir));
    EXPECT_EQ(bildirilen, 0);
    EXPECT_EQ(gSinavID, bir);

    // Another exam is told.
    emit liste->activated(1);
    EXPECT_EQ(bildirilen, 1);
    EXPECT_EQ(gSinavID, iki);
    QObject::disconnect(izle);
    EXPECT_EQ(kutular.count(), 0);
}

// While a dialog waits over the main window, a screen reader's press on an item of the exam list
// is neither offered nor taken (as the mouse cannot reach the list): the exam stays, and a window
// following it keeps what it holds. With the dialog gone the press chooses the exam again.
TEST_F(SinavDegisimiTest, TheMainWindowsListTakesNoReadersPressUnderADialog)
{
    AccessibleActions::install();
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    anaForm.show();
    auto *liste = child<QComboBox>(&anaForm, u"cmdSinavlar"_s);
    ASSERT_EQ(liste->count(), 2);
    Pencere p(u"Sınav Ayarları"_s);
    p.d.show();
    const auto oge = [liste](int satir) -> QAccessibleActionInterface * {
        QAccessibleInterface *kutu = QAccessible::queryAccessibleInterface(liste);
        QAccessibleInterface *l = kutu ? kutu->child(0) : nullptr;
        QAccessibleInterface *o = l ? l->child(satir) : nullptr;
        return o ? o->actionInterface() : nullptr;
    };
    const auto bekle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    MsgBoxScript kutular;
    {
        QDialog engel(&p.d); // a dialog the open window opened
        engel.setWindowModality(Qt::ApplicationModal);
        engel.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &engel);
        QAccessibleActionInterface *iki_ = oge(1);
        ASSERT_NE(iki_, nullptr);
        EXPECT_EQ(iki_->actionNames(), QStringList());
        for (const QString &eylem :
             {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()})
            iki_->doAction(eylem);
        QAccessibleInterface *l = QAccessible::queryAccessibleInterface(liste)->child(0);
        ASSERT_NE(l->tableInterface(), nullptr);
        EXPECT_FALSE(l->tableInterface()->selectRow(1));
        bekle();
        EXPECT_EQ(gSinavID, bir);
        EXPECT_EQ(liste->currentIndex(), 0);
        EXPECT_TRUE(p.yuklenen.isEmpty());
    }
    QAccessibleActionInterface *iki_ = oge(1);
    ASSERT_NE(iki_, nullptr);
    EXPECT_EQ(iki_->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    iki_->doAction(QAccessibleActionInterface::pressAction());
    bekle();
    EXPECT_EQ(gSinavID, iki);
    EXPECT_EQ(p.yuklenen, QList<int>{iki});
    EXPECT_EQ(kutular.count(), 0);
}

} // namespace
