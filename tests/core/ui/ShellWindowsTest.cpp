// The shell driven through its real windows: first start, the command trees with their rights,
// the keyboard of the main window and its exit (the exam choice and the updater: ShellStartTest).

#include "ShellFixture.h"

#include "core/Clock.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/ElidingLabel.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>

using namespace ShellTesting;

namespace {

TEST_F(ShellTest, FirstStartSetsTheFirstUserLogsInAndCreatesTheFirstExam)
{
    MsgBoxScript boxes;
    dialogs[QStringLiteral("FirstUserDialog")] = [](QDialog *d) {
        setText(d, QStringLiteral("txtUserName"), QStringLiteral("Ali"));
        setText(d, QStringLiteral("txtPassword"), QStringLiteral("gizli1"));
        setText(d, QStringLiteral("txtPassword2"), QStringLiteral("gizli1"));
        click(d, QStringLiteral("cmdTamam"));
    };
    dialogs[QStringLiteral("frmLogin")] = [](QDialog *d) {
        setText(d, QStringLiteral("txtUserName"), QStringLiteral(" ali "));
        setText(d, QStringLiteral("txtPassword"), QStringLiteral(" gizli1 "));
        click(d, QStringLiteral("cmdTamam"));
    };
    dialogs[QStringLiteral("frmSinavEkle")] = [](QDialog *d) {
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("txtSinavKod"))->text(), QStringLiteral("1"));
        EXPECT_EQ(child<QComboBox>(d, QStringLiteral("cmbYil"))->currentText(), QStringLiteral("2011-2012"));
        EXPECT_EQ(child<QComboBox>(d, QStringLiteral("cmbSinavTuru"))->currentText(), QStringLiteral("YGS"));
        setText(d, QStringLiteral("txtSinavAd"), QStringLiteral("Deneme"));
        setText(d, QStringLiteral("mskSinavTarih"), QStringLiteral("15.03.2011"));
        click(d, QStringLiteral("cmdTamam"));
    };
    dialogs[QStringLiteral("frmSinavSecim")] = [](QDialog *d) {
        auto *grid = child<SpreadGrid>(d, QStringLiteral("sprSinavlar"));
        EXPECT_EQ(grid->MaxRows(), 0);
        click(d, QStringLiteral("cmdSinavEkle"));
        ASSERT_EQ(grid->MaxRows(), 1);
        EXPECT_EQ(grid->GetText(1, 2), QStringLiteral("Deneme"));
        click(d, QStringLiteral("cmdTamam"));
    };

    AnaForm anaForm;
    ASSERT_TRUE(anaForm.Form_Load());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(gKullaniciAdi, QStringLiteral("Ali"));
    EXPECT_GT(gSinavID, 0);
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("LblSinav"))->text(),
              QStringLiteral("YGS  1 - (15.03.2011) Deneme"));
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("LblDersYili"))->text(), QStringLiteral("2011-2012"));
    EXPECT_EQ(anaForm.windowTitle(), AnaForm::programBasligi());
    auto *combo = child<QComboBox>(&anaForm, QStringLiteral("cmdSinavlar"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("YGS  1 - (15.03.2011) Deneme"));
    // The first user sees every command.
    EXPECT_EQ(child<QTreeWidget>(&anaForm, QStringLiteral("T_1"))->topLevelItemCount(), 11);
    EXPECT_EQ(child<QTreeWidget>(&anaForm, QStringLiteral("T_2"))->topLevelItemCount(), 12);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Data/2011/SINAV001.MDB"))));
    EXPECT_EQ(anaForm.findChild<QLabel *>(QStringLiteral("StatusBar1_Panel5"))->text(),
              QStringLiteral("2011"));
    EXPECT_EQ(anaForm.findChild<QLabel *>(QStringLiteral("StatusBar1_Panel1"))->text(),
              QStringLiteral("Pazartesi"));
}

// The status bar's day, date and time follow the clock while the main window stays open.
TEST_F(ShellTest, TheStatusBarShowsTheTimeAsTheClockMoves)
{
    Clock::setFixed(QDateTime(QDate(2011, 3, 14), QTime(14, 47, 30)));
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    auto *saat = child<QLabel>(&anaForm, QStringLiteral("StatusBar1_Panel3"));
    auto *gun = child<QLabel>(&anaForm, QStringLiteral("StatusBar1_Panel1"));
    EXPECT_EQ(saat->text(), QStringLiteral("14:47"));
    EXPECT_EQ(gun->text(), QStringLiteral("Pazartesi"));
    Clock::setFixed(QDateTime(QDate(2011, 3, 15), QTime(0, 1, 5)));
    QElapsedTimer bekleme;
    bekleme.start();
    while (saat->text() != QStringLiteral("00:01") && bekleme.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    EXPECT_EQ(saat->text(), QStringLiteral("00:01"));
    EXPECT_EQ(gun->text(), QStringLiteral("Salı"));
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("StatusBar1_Panel2"))->text(),
              QStringLiteral("15 Mart 2011"));
    Clock::setFixed(std::nullopt);
}

class WindowStub : public QWidget
{
public:
    explicit WindowStub(QWidget *owner)
        : QWidget(owner)
    {
        ++created;
    }
    static inline int created = 0;
};

// Registers a stand-in window under each command window name.
void stubWindows(std::initializer_list<QString> names)
{
    for (const QString &ad : names) {
        Forms::add(ad, [name = ad](QWidget *owner) {
            auto *w = new WindowStub(owner);
            w->setObjectName(name);
            return w;
        });
    }
}

TEST_F(ShellTest, HiddenCommandsCloseUpAndTheReadRightDecidesTheOpening)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    ASSERT_TRUE(gAnaVeritabani->exec(
        QStringLiteral("UPDATE Kullanici SET KullaniciGizli = -1 WHERE KullaniciProgramKodu = 'S2'")));
    ASSERT_TRUE(gAnaVeritabani->exec(
        QStringLiteral("UPDATE Kullanici SET KullaniciYazma = 0 WHERE KullaniciProgramKodu = 'S3'")));
    ASSERT_TRUE(gAnaVeritabani->exec(
        QStringLiteral("UPDATE Kullanici SET KullaniciOkuma = 0 WHERE KullaniciProgramKodu = 'S4'")));
    gKullaniciAdi = QStringLiteral("Ali");
    // The exam commands work on the active exam.
    ASSERT_TRUE(KorvenModule::SinavAktifEt(sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1))));
    WindowStub::created = 0;
    stubWindows({QStringLiteral("frmOptikFormlar"), QStringLiteral("frmHesaplamaBilgileri"),
                 QStringLiteral("frmCevapAnahtari")});

    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_1"));
    ASSERT_EQ(agac->topLevelItemCount(), 10);
    EXPECT_EQ(agac->topLevelItem(1)->text(0), QStringLiteral("Optik Form Ayarları"));

    agac->setCurrentItem(agac->topLevelItem(1));
    key(agac, Qt::Key_Return);
    QWidget *optik = Forms::find(QStringLiteral("frmOptikFormlar"));
    ASSERT_NE(optik, nullptr);
    EXPECT_EQ(optik->parentWidget(), &anaForm);
    EXPECT_TRUE(optik->isWindow());
    EXPECT_EQ(Forms::find(QStringLiteral("frmHesaplamaBilgileri")), nullptr);
    EXPECT_FALSE(YazmaYetkisi::Oku(optik)); // S3's row has no write right

    // Chosen again: the open window comes forward, no second one.
    key(agac, Qt::Key_Return);
    EXPECT_EQ(Forms::find(QStringLiteral("frmOptikFormlar")), optik);
    EXPECT_EQ(WindowStub::created, 1);

    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("yetkiniz yok"));
    agac->setCurrentItem(agac->topLevelItem(2)); // S4 without the read right
    key(agac, Qt::Key_Return);
    EXPECT_EQ(Forms::find(QStringLiteral("frmCevapAnahtari")), nullptr);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("DİKKAT")});
    EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);

    boxes.expect(QStringLiteral("\"Optik Dosya Çevrimi\" bu sürümde henüz hazır değil."));
    agac->setCurrentItem(agac->topLevelItem(3)); // S5: its window is not plugged in
    key(agac, Qt::Key_Return);
    EXPECT_TRUE(agac->isEnabled());
}

TEST_F(ShellTest, MainWindowRendersEveryGroupAndTheHeaderOffscreen)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    const int bir = sinav(2011, 1, QStringLiteral("Deneme"), QDate(2011, 3, 15));
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    anaForm.MenuAgaciniKur();
    anaForm.RenkBelirle(0);
    anaForm.show();
    const QImage resim = anaForm.grab().toImage();
    ASSERT_FALSE(resim.isNull());
    EXPECT_GE(resim.width(), 600);
    QStringList basliklar;
    for (int i = 0; i < 4; ++i) {
        auto *l = child<QLabel>(&anaForm, QStringLiteral("Label1_") + QString::number(i));
        EXPECT_TRUE(l->isVisible());
        basliklar << l->text();
    }
    EXPECT_EQ(basliklar, KomutTablosu::GrupBasliklari());
    EXPECT_TRUE(child<QLabel>(&anaForm, QStringLiteral("LblSinav"))->isVisible());
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("LblSinav"))->text(),
              QStringLiteral("YGS  1 - (15.03.2011) Deneme"));
    EXPECT_EQ(anaForm.baslikRengi(0), QColor(0, 0, 255));
    EXPECT_EQ(anaForm.baslikRengi(1), QColor(255, 255, 255));
}

// An exam name of 100 characters is cut in the header (whole in its tooltip) and in the exam
// list, so the main window stays within a 1366-pixel screen; back on a short name the window
// can be made as narrow as before.
TEST_F(ShellTest, ALongExamNameNeverWidensTheMainWindow)
{
    const QString uzunAd = QString(100, u'Ş');
    const int kisa = sinav(2011, 1, QStringLiteral("Kısa"), QDate(2011, 3, 1));
    const int uzun = sinav(2011, 2, uzunAd, QDate(2011, 4, 1));
    ASSERT_TRUE(KorvenModule::SinavAktifEt(kisa));
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    anaForm.show();
    const int kisaGenislik = anaForm.minimumSizeHint().width();
    auto *baslik = child<QLabel>(&anaForm, QStringLiteral("LblSinav"));
    auto *liste = child<QComboBox>(&anaForm, QStringLiteral("cmdSinavlar"));
    EXPECT_TRUE(baslik->toolTip().isEmpty());

    liste->setCurrentIndex(liste->findData(uzun));
    emit liste->activated(liste->currentIndex());
    ASSERT_EQ(gSinavID, uzun);
    EXPECT_EQ(baslik->text(), QStringLiteral("YGS  2 - (01.04.2011) ") + uzunAd);
    EXPECT_EQ(baslik->toolTip(), baslik->text());
    for (const QSize boyut : {anaForm.minimumSizeHint(), anaForm.sizeHint(), anaForm.minimumSize()})
        EXPECT_LE(boyut.width(), 1366);
    EXPECT_LE(anaForm.width(), 1366);
    EXPECT_EQ(anaForm.minimumSizeHint().width(), kisaGenislik);
    EXPECT_LE(liste->sizeHint().width(), 500);
    // The list shows the long name cut with "…", never mid-word without a sign, and whole as
    // its tooltip.
    auto *kisaltan = qobject_cast<ElidingComboBox *>(liste);
    ASSERT_NE(kisaltan, nullptr);
    EXPECT_TRUE(kisaltan->shownText().endsWith(u'…')) << kisaltan->shownText().toStdString();
    EXPECT_EQ(liste->toolTip(), liste->currentText());

    liste->setCurrentIndex(liste->findData(kisa));
    emit liste->activated(liste->currentIndex());
    ASSERT_EQ(gSinavID, kisa);
    EXPECT_TRUE(baslik->toolTip().isEmpty());
    EXPECT_EQ(kisaltan->shownText(), liste->currentText());
    EXPECT_TRUE(liste->toolTip().isEmpty());
    anaForm.resize(kisaGenislik, anaForm.height());
    EXPECT_EQ(anaForm.width(), kisaGenislik);
}

// A screen reader names a control by what its accessible interface answers: the picture buttons
// of the main window have no text and the login boxes no tied label, so each carries its name.
TEST_F(ShellTest, PictureButtonsAndLoginBoxesHaveTheirNamesForAScreenReader)
{
    AnaForm anaForm;
    frmLogin giris;
    const struct
    {
        QWidget *pencere;
        const char16_t *kontrol;
        const char16_t *ad;
    } beklenen[] = {
        {&anaForm, u"imgSinavDegistir", u"Sınavı Değiştir"},
        {&anaForm, u"Img_Yedekle", u"Yedekle"},
        {&anaForm, u"Img_Exit", u"Çıkış"},
        {&giris, u"txtUserName", u"Kullanıcı Adı"},
        {&giris, u"txtPassword", u"Kullanıcı Şifresi"},
    };
    for (const auto &b : beklenen) {
        QWidget *w = child<QWidget>(b.pencere, QString::fromUtf16(b.kontrol));
        ASSERT_NE(w, nullptr);
        QAccessibleInterface *arayuz = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(arayuz, nullptr);
        EXPECT_EQ(arayuz->text(QAccessible::Name), QString::fromUtf16(b.ad))
            << QString::fromUtf16(b.kontrol).toStdString();
    }
}

// The command opened is the one chosen while the tree holds the focus (a click, Enter): the tree
// is closed to input while its command opens, which passes the focus on to a group header, whose
// focus makes its group's first item current.
TEST_F(ShellTest, TheCommandChosenInAFocusedTreeIsTheOneThatOpens)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    stubWindows({QStringLiteral("frmSabitBilgiler"), QStringLiteral("frmKullaniciBelirlemeSifre")});
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    QApplication::setActiveWindow(&anaForm);
    auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_0"));
    ASSERT_TRUE(agac->isVisible());
    QTreeWidgetItem *ikinci = agac->topLevelItem(1);
    ASSERT_EQ(ikinci->text(0), QStringLiteral("Kullanici Belirleme ve Şifre"));
    agac->setFocus();
    ASSERT_TRUE(agac->hasFocus());
    agac->setCurrentItem(ikinci);
    key(agac, Qt::Key_Return);
    EXPECT_NE(Forms::find(QStringLiteral("frmKullaniciBelirlemeSifre")), nullptr);
    EXPECT_EQ(Forms::find(QStringLiteral("frmSabitBilgiler")), nullptr);
}

// A click on a command leaves its group's tree shown with the command chosen: closing the tree to
// input while the window opens moved the focus to a group header, which showed that header's
// group, so the second click of a double click opened a command of another group.
TEST_F(ShellTest, AClickedCommandLeavesItsTreeShownForTheNextClick)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    stubWindows({QStringLiteral("frmSabitBilgiler")});
    // The group shown while the window opens: a click the opening lets through lands there.
    const AnaForm *acan = nullptr;
    int acilirkenGrup = -1;
    Forms::add(QStringLiteral("frmSinavSonucListeleri"), [&](QWidget *owner) {
        acilirkenGrup = acan ? acan->onGrup() : -1;
        auto *w = new WindowStub(owner);
        w->setObjectName(QStringLiteral("frmSinavSonucListeleri"));
        return w;
    });
    gSinavID = 1; // the list works on an exam
    AnaForm anaForm;
    acan = &anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    QApplication::setActiveWindow(&anaForm);
    anaForm.RenkBelirle(2);
    auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_2"));
    ASSERT_TRUE(agac->isVisible());
    QTreeWidgetItem *liste = nullptr;
    for (int r = 0; r < agac->topLevelItemCount(); ++r)
        if (agac->topLevelItem(r)->text(0) == QStringLiteral("Sınav Sonuç Listeleri"))
            liste = agac->topLevelItem(r);
    ASSERT_NE(liste, nullptr);
    agac->setFocus();
    const QPoint yer = agac->visualItemRect(liste).center();
    const auto tikla = [&] {
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, yer, agac->viewport()->mapToGlobal(yer), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(agac->viewport(), &e);
        }
    };
    for (int tik = 0; tik < 2; ++tik) {
        tikla();
        if (tik == 0) {
            EXPECT_EQ(acilirkenGrup, 2);
        }
        EXPECT_EQ(anaForm.onGrup(), 2) << tik;
        EXPECT_EQ(agac->currentItem(), liste) << tik;
    }
    EXPECT_NE(Forms::find(QStringLiteral("frmSinavSonucListeleri")), nullptr);
    EXPECT_EQ(Forms::find(QStringLiteral("frmSabitBilgiler")), nullptr);
}

// A screen reader in the main window after a command was opened from the keyboard (a header's
// focus, Return, Down, Return): its focus on another group's header shows that group, and a press
// on a command of a group not shown opens that group, as a click on its header would, and then
// the command. Five commands of two groups in a row each open their window.
TEST_F(ShellTest, AScreenReaderReachesTheCommandsOfEveryGroupAfterAKeyboardOpening)
{
    AccessibleActions::install();
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    stubWindows({QStringLiteral("frmSinavAyarlar"), QStringLiteral("frmHesaplamaBilgileri"),
                 QStringLiteral("frmOptikFormlar"), QStringLiteral("frmSinavSonucListeleri"),
                 QStringLiteral("frmSinavSonucBelgeleri"), QStringLiteral("frmTestNetListesi")});
    gSinavID = 1; // the commands work on an exam
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    QApplication::setActiveWindow(&anaForm);
    const auto tutucu = [&anaForm](int grup) {
        return child<QWidget>(&anaForm, QStringLiteral("Text2_") + QString::number(grup));
    };
    const auto agac = [&anaForm](int grup) {
        return child<QTreeWidget>(&anaForm, QStringLiteral("T_") + QString::number(grup));
    };
    const auto bekle = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 50)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };

    tutucu(1)->setFocus();
    ASSERT_EQ(anaForm.onGrup(), 1);
    key(tutucu(1), Qt::Key_Return);
    ASSERT_TRUE(anaForm.acikMi());
    key(agac(1), Qt::Key_Down);
    key(agac(1), Qt::Key_Return);
    ASSERT_NE(Forms::find(QStringLiteral("frmHesaplamaBilgileri")), nullptr);
    ASSERT_TRUE(anaForm.acikMi());

    const std::pair<int, const char *> komutlar[] = {
        {2, "Sınav Sonuç Listeleri"},      {1, "Optik Form Ayarları"}, {2, "Sınav Sonuç Belgeleri"},
        {2, "Test Bazında Net Listeleri"}, {1, "Sınav Ayarları"},
    };
    for (const auto &[grup, ad] : komutlar) {
        SCOPED_TRACE(ad);
        const KomutTablosu::Komut *komut = nullptr;
        for (const KomutTablosu::Komut &k : KomutTablosu::Komutlar())
            if (k.baslik == QString::fromUtf8(ad))
                komut = &k;
        ASSERT_NE(komut, nullptr);
        QAccessibleInterface *ogeler = QAccessible::queryAccessibleInterface(agac(grup));
        QAccessibleInterface *oge = nullptr;
        for (int i = 0; i < ogeler->childCount(); ++i)
            if (ogeler->child(i)->text(QAccessible::Name) == QString::fromUtf8(ad))
                oge = ogeler->child(i);
        ASSERT_NE(oge, nullptr);
        ASSERT_EQ(oge->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        oge->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        bekle();
        EXPECT_NE(Forms::find(komut->pencere), nullptr);
        EXPECT_EQ(anaForm.onGrup(), grup);
        EXPECT_TRUE(anaForm.acikMi());
        EXPECT_EQ(anaForm.baslikRengi(grup), QColor(0, 0, 255));
        EXPECT_EQ(anaForm.shpGrubu(), grup);
    }

    // The focus on another group's header shows that group, and its keys work on it again.
    QApplication::setActiveWindow(&anaForm);
    tutucu(3)->setFocus();
    EXPECT_FALSE(anaForm.acikMi());
    EXPECT_EQ(anaForm.onGrup(), 3);
    EXPECT_EQ(anaForm.odakGrubu(), 3);
    EXPECT_EQ(anaForm.baslikRengi(3), QColor(0, 0, 255));
    EXPECT_EQ(anaForm.baslikRengi(1), QColor(255, 255, 255));
    key(tutucu(3), Qt::Key_Up);
    EXPECT_EQ(anaForm.onGrup(), 2);
    Forms::closeAll();
}

TEST_F(ShellTest, HeaderKeysWrapOpenAndEscapeAsksToExitThenClosesTheGroup)
{
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    auto *tutucu = child<QWidget>(&anaForm, QStringLiteral("Text2_0"));
    key(tutucu, Qt::Key_Up);
    EXPECT_EQ(anaForm.odakGrubu(), 3);
    EXPECT_EQ(anaForm.onGrup(), 3);
    EXPECT_EQ(anaForm.baslikRengi(3), QColor(0, 0, 255));
    key(tutucu, Qt::Key_Down);
    EXPECT_EQ(anaForm.odakGrubu(), 0);
    key(tutucu, Qt::Key_Down);
    key(tutucu, Qt::Key_Return);
    EXPECT_TRUE(anaForm.acikMi());
    EXPECT_EQ(anaForm.onGrup(), 1);
    EXPECT_EQ(anaForm.shpGrubu(), 1);

    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"), vb::No);
    key(child<QWidget>(&anaForm, QStringLiteral("T_1")), Qt::Key_Escape);
    EXPECT_FALSE(anaForm.acikMi());
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("UYARI")});
    EXPECT_EQ(boxes.shown()[0].icon(), vb::Information);
    EXPECT_EQ(boxes.shown()[0].defaultAnswer(), vb::Yes);
    EXPECT_TRUE(anaForm.isVisible());

    // Header clicks: a click while a group is open closes it, the next opens the clicked one.
    key(tutucu, Qt::Key_Return);
    EXPECT_TRUE(anaForm.acikMi());
    QMouseEvent basma(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(child<QWidget>(&anaForm, QStringLiteral("Label1_0")), &basma);
    EXPECT_FALSE(anaForm.acikMi());
    EXPECT_EQ(anaForm.baslikRengi(0), QColor(0, 0, 255));
    EXPECT_EQ(anaForm.baslikRengi(1), QColor(255, 255, 255));
    QApplication::sendEvent(child<QWidget>(&anaForm, QStringLiteral("Label1_0")), &basma);
    EXPECT_TRUE(anaForm.acikMi());
    EXPECT_EQ(anaForm.onGrup(), 0);

    boxes.expect(QStringLiteral("Programdan çıkmak"), vb::Yes);
    ProgramEndCatcher end;
    anaForm.close();
    EXPECT_EQ(end.count(), 1);
}

// Only the open group's tree shows, to the eye and to a screen reader, however often the trees
// are built again (a restore, the users window).
TEST_F(ShellTest, OnlyTheOpenGroupsTreeShowsAlsoToAScreenReader)
{
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    const auto gorunenler = [&anaForm] {
        QList<int> gorunen;
        for (int i = 0; i < KomutTablosu::GrupSayisi; ++i) {
            auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_") + QString::number(i));
            QAccessibleInterface *okunan = QAccessible::queryAccessibleInterface(agac);
            EXPECT_EQ(okunan->state().invisible, !agac->isVisible()) << i;
            // The commands of a hidden tree are not read as shown either.
            for (int k = 0; k < okunan->childCount(); ++k) {
                QAccessibleInterface *komut = okunan->child(k);
                if (komut && komut->role() != QAccessible::ColumnHeader
                    && !komut->text(QAccessible::Name).isEmpty()) {
                    EXPECT_EQ(komut->state().invisible, !agac->isVisible())
                        << i << ' ' << komut->text(QAccessible::Name).toStdString();
                }
            }
            if (agac->isVisible())
                gorunen << i;
        }
        return gorunen;
    };
    EXPECT_EQ(gorunenler(), QList<int>{0});

    auto *tutucu = child<QWidget>(&anaForm, QStringLiteral("Text2_0"));
    key(tutucu, Qt::Key_Down);
    key(tutucu, Qt::Key_Return);
    ASSERT_EQ(anaForm.onGrup(), 1);
    EXPECT_EQ(gorunenler(), QList<int>{1});
    anaForm.MenuAgaciniKur();
    EXPECT_EQ(gorunenler(), QList<int>{1});
    // Closing the group and moving up shows the first tree again; the second is hidden.
    key(child<QWidget>(&anaForm, QStringLiteral("Text2_1")), Qt::Key_Return);
    key(child<QWidget>(&anaForm, QStringLiteral("Text2_1")), Qt::Key_Up);
    ASSERT_EQ(anaForm.onGrup(), 0);
    EXPECT_EQ(gorunenler(), QList<int>{0});
}

// A screen reader reads each command tree by its name, its hidden column's header too (the first
// of its items), never by the number a tree's header has of its own.
TEST_F(ShellTest, EveryCommandTreeReadsByItsNameItsHiddenHeaderToo)
{
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    for (int i = 0; i < KomutTablosu::GrupSayisi; ++i) {
        SCOPED_TRACE(i);
        auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_") + QString::number(i));
        ASSERT_TRUE(agac->isHeaderHidden());
        QAccessibleInterface *okunan = QAccessible::queryAccessibleInterface(agac);
        ASSERT_NE(okunan, nullptr);
        const QString ad = okunan->text(QAccessible::Name);
        EXPECT_EQ(ad, KomutTablosu::GrupBasliklari().value(i) + QStringLiteral(" Komutları"));
        ASSERT_GE(okunan->childCount(), 1);
        EXPECT_EQ(okunan->child(0)->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(okunan->child(0)->text(QAccessible::Name), ad);
    }
}

TEST_F(ShellTest, TheExamListSwitchesTheActiveExamOfTheYear)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    const int iki = sinav(2011, 2, QStringLiteral("İki"), QDate(2011, 4, 1));
    sinav(2010, 3, QStringLiteral("Eski"), QDate(2010, 4, 1));
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    auto *combo = child<QComboBox>(&anaForm, QStringLiteral("cmdSinavlar"));
    ASSERT_EQ(combo->count(), 2); // the active year's exams, oldest first
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("YGS  2 - (01.04.2011) İki"));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(gSinavID, iki);
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("LblSinav"))->text(),
              QStringLiteral("YGS  2 - (01.04.2011) İki"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Data/2011/SINAV002.MDB"))));
}

// While a window the user has to finish first is open, the main window's commands that a screen
// reader can still press do nothing: no exit, exam change, backup, restore or command window
// pulls the data or the window away from under it. Once it is closed they work again.
TEST_F(ShellTest, CommandsWaitForTheWindowThatIsOpen)
{
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    const int iki = sinav(2011, 2, QStringLiteral("İki"), QDate(2011, 4, 1));
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    AnaForm anaForm;
    anaForm.AnaEkranDuzenle();
    anaForm.MenuAgaciniKur();
    anaForm.show();
    auto bekleyen = std::make_unique<QDialog>(&anaForm);
    bekleyen->setWindowModality(Qt::ApplicationModal);
    bekleyen->show();
    ASSERT_EQ(QApplication::activeModalWidget(), bekleyen.get());

    QStringList acilan;
    const ModalHandler eski = setModalHandler([&acilan](QDialog *d) {
        acilan << d->objectName();
        return int(QDialog::Rejected);
    });
    {
        MsgBoxScript boxes; // not even the exit question
        child<QToolButton>(&anaForm, QStringLiteral("Img_Exit"))->click();
        child<QToolButton>(&anaForm, QStringLiteral("imgSinavDegistir"))->click();
        child<QToolButton>(&anaForm, QStringLiteral("Img_Yedekle"))->click();
        anaForm.findChild<QAction *>(QStringLiteral("mnu_YedekleriGeriyeYukle"))->trigger();
        auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_1"));
        ASSERT_GT(agac->topLevelItemCount(), 0);
        agac->setCurrentItem(agac->topLevelItem(0));
        emit agac->itemClicked(agac->topLevelItem(0), 0);
        auto *combo = child<QComboBox>(&anaForm, QStringLiteral("cmdSinavlar"));
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        EXPECT_EQ(gSinavID, bir);
        EXPECT_EQ(combo->currentIndex(), 0); // the list shows the exam still active
        EXPECT_EQ(boxes.count(), 0);
    }
    EXPECT_TRUE(acilan.isEmpty()) << acilan.join(u',').toStdString();
    EXPECT_TRUE(anaForm.isVisible());

    bekleyen.reset();
    auto *combo = child<QComboBox>(&anaForm, QStringLiteral("cmdSinavlar"));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(gSinavID, iki);
    child<QToolButton>(&anaForm, QStringLiteral("imgSinavDegistir"))->click();
    EXPECT_EQ(acilan, QStringList{QStringLiteral("frmSinavSecim")});
    setModalHandler(eski);
}

// A window of the register does not close while a dialog or box it opened waits (its opener's
// code still runs inside it); it closes, and is gone, once that dialog is done.
TEST_F(ShellTest, AWindowWaitsForItsOwnDialogBeforeClosing)
{
    stubWindows({QStringLiteral("frmBekleyen")});
    const QPointer<QWidget> pencere = Forms::show(QStringLiteral("frmBekleyen"), nullptr);
    ASSERT_FALSE(pencere.isNull());
    auto alt = std::make_unique<QDialog>(pencere.data());
    alt->setWindowModality(Qt::ApplicationModal);
    alt->show();
    ASSERT_EQ(QApplication::activeModalWidget(), alt.get());
    EXPECT_FALSE(pencere->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(pencere.isNull());
    EXPECT_TRUE(pencere->isVisible());
    EXPECT_EQ(Forms::find(QStringLiteral("frmBekleyen")), pencere.data());

    // A window that ends itself (a dialog's reject) while its dialog waits is deleted only once
    // that dialog is done.
    QDialog *kendi = nullptr;
    Forms::add(QStringLiteral("frmKendiBiten"), [&kendi](QWidget *owner) {
        kendi = new QDialog(owner);
        kendi->setObjectName(QStringLiteral("frmKendiBiten"));
        return kendi;
    });
    const QPointer<QWidget> biten = Forms::show(QStringLiteral("frmKendiBiten"), nullptr);
    ASSERT_FALSE(biten.isNull());
    {
        QDialog altBiten(kendi);
        altBiten.setWindowModality(Qt::ApplicationModal);
        altBiten.show();
        kendi->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(biten.isNull()); // the dialog on the stack still has its parent
    }
    QElapsedTimer sure;
    sure.start();
    while (!biten.isNull() && sure.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(biten.isNull());

    // A dialog of another window does not hold it.
    alt.reset();
    QDialog baska;
    baska.setWindowModality(Qt::ApplicationModal);
    baska.show();
    EXPECT_TRUE(pencere->close());
    baska.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pencere.isNull());
    Forms::closeAll();
}

TEST_F(ShellTest, ARestoreThatRanReloadsAsksForTheExamAndRebuildsTheTrees)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    const int bir = sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    bool geriYuklendi = false;
    Forms::add(QStringLiteral("frmyedekac"), [](QWidget *owner) {
        auto *d = new QDialog(owner);
        d->setObjectName(QStringLiteral("frmyedekac"));
        return d;
    });
    dialogs[QStringLiteral("frmyedekac")] = [&geriYuklendi](QDialog *d) {
        EXPECT_EQ(d->parentWidget(), AnaForm::instance());
        if (geriYuklendi) {
            // The restored common database hides S2 for this user.
            EXPECT_TRUE(gAnaVeritabani->exec(QStringLiteral(
                "UPDATE Kullanici SET KullaniciGizli = -1 WHERE KullaniciProgramKodu = 'S2'")));
            // The restore window tells its opener through its property.
            d->setProperty("yedekAcildi", true);
        }
        d->reject();
    };
    int secimSayisi = 0;
    dialogs[QStringLiteral("frmSinavSecim")] = [&secimSayisi](QDialog *d) {
        ++secimSayisi;
        click(d, QStringLiteral("cmdTamam"));
    };

    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_1"));
    ASSERT_EQ(agac->topLevelItemCount(), 11);
    QAction *geri = anaForm.findChild<QAction *>(QStringLiteral("mnu_YedekleriGeriyeYukle"));
    ASSERT_NE(geri, nullptr);

    // Left without restoring: nothing more happens.
    geri->trigger();
    EXPECT_EQ(secimSayisi, 0);
    EXPECT_EQ(agac->topLevelItemCount(), 11);

    geriYuklendi = true;
    geri->trigger();
    EXPECT_EQ(secimSayisi, 1);
    EXPECT_EQ(gSinavID, bir);
    EXPECT_EQ(agac->topLevelItemCount(), 10);
}

TEST_F(ShellTest, BackupIsShownModallyWithoutOwnerAndTheKeyboardReturnsToTheHeader)
{
    bool gosterildi = false;
    QWidget *sahip = nullptr;
    Forms::add(QStringLiteral("frmYedekAl"), [](QWidget *owner) {
        auto *d = new QDialog(owner);
        d->setObjectName(QStringLiteral("frmYedekAl"));
        return d;
    });
    dialogs[QStringLiteral("frmYedekAl")] = [&](QDialog *d) {
        gosterildi = true;
        sahip = d->parentWidget();
        d->reject();
    };
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    key(child<QWidget>(&anaForm, QStringLiteral("Text2_0")), Qt::Key_Down);
    ASSERT_EQ(anaForm.odakGrubu(), 1);
    child<QWidget>(&anaForm, QStringLiteral("T_2"))->setFocus();
    child<QToolButton>(&anaForm, QStringLiteral("Img_Yedekle"))->click();
    EXPECT_TRUE(gosterildi);
    EXPECT_EQ(sahip, nullptr);
    EXPECT_EQ(anaForm.focusWidget(), child<QWidget>(&anaForm, QStringLiteral("Text2_1")));
}

TEST_F(ShellTest, EveryWayOutAsksOneQuestionAndYesClosesTheCommonDatabase)
{
    AccessibleActions::install(); // as the program does at its start
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    auto *tutucu = child<QWidget>(&anaForm, QStringLiteral("Text2_0"));
    const std::pair<const char *, std::function<void()>> yollar[] = {
        {"close box", [&] { anaForm.close(); }},
        {"exit picture", [&] { child<QToolButton>(&anaForm, QStringLiteral("Img_Exit"))->click(); }},
        {"a click on the ÇIKIŞ label",
         [&] {
             QMouseEvent basma(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(child<QLabel>(&anaForm, QStringLiteral("lblCikis")), &basma);
         }},
        {"a reader's press on the ÇIKIŞ label",
         [&] {
             QAccessibleInterface *etiket =
                 QAccessible::queryAccessibleInterface(child<QLabel>(&anaForm, QStringLiteral("lblCikis")));
             ASSERT_NE(etiket->actionInterface(), nullptr);
             EXPECT_EQ(etiket->text(QAccessible::Name), QStringLiteral("ÇIKIŞ"));
             EXPECT_TRUE(etiket->actionInterface()->actionNames().contains(
                 QAccessibleActionInterface::pressAction()));
             etiket->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             QCoreApplication::processEvents();
         }},
        {"Esc on a header", [&] { key(tutucu, Qt::Key_Escape); }},
        {"Esc in the exam list",
         [&] { key(child<QWidget>(&anaForm, QStringLiteral("cmdSinavlar")), Qt::Key_Escape); }},
    };
    for (const auto &[yol, iste] : yollar) {
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"), vb::No);
        iste();
        EXPECT_EQ(boxes.count(), 1) << yol;
        EXPECT_TRUE(anaForm.isVisible()) << yol;
        EXPECT_NE(gAnaVeritabani, nullptr) << yol;
        EXPECT_FALSE(anaForm.acikMi()) << yol;
    }
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Programdan çıkmak"), vb::Yes);
    ProgramEndCatcher end;
    key(tutucu, Qt::Key_Escape);
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(gAnaVeritabani, nullptr);
}

TEST_F(ShellTest, AnEmptyGroupOpensOnlyByTheMouseAndItsTreeOpensNothing)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    ASSERT_TRUE(gAnaVeritabani->exec(
        QStringLiteral("UPDATE Kullanici SET KullaniciGizli = -1 WHERE KullaniciProgramKodu LIKE 'S%'")));
    gKullaniciAdi = QStringLiteral("Ali");
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    auto *agac = child<QTreeWidget>(&anaForm, QStringLiteral("T_1"));
    ASSERT_EQ(agac->topLevelItemCount(), 0);
    EXPECT_EQ(child<QTreeWidget>(&anaForm, QStringLiteral("T_2"))->topLevelItemCount(), 12);

    auto *tutucu = child<QWidget>(&anaForm, QStringLiteral("Text2_0"));
    key(tutucu, Qt::Key_Down);
    ASSERT_EQ(anaForm.odakGrubu(), 1);
    EXPECT_EQ(anaForm.onGrup(), 1);
    for (int tus : {Qt::Key_Return, Qt::Key_Right}) {
        key(tutucu, tus);
        EXPECT_FALSE(anaForm.acikMi()) << tus;
    }

    QMouseEvent basma(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(child<QWidget>(&anaForm, QStringLiteral("Label1_1")), &basma);
    EXPECT_TRUE(anaForm.acikMi());
    EXPECT_EQ(anaForm.onGrup(), 1);
    // Enter in the empty tree: no window, no box, the tree takes clicks again.
    key(agac, Qt::Key_Return);
    EXPECT_TRUE(agac->isEnabled());
    EXPECT_TRUE(anaForm.acikMi());
}

TEST_F(ShellTest, TheMouseOverAHeaderHighlightsItOnlyWhileNoGroupIsOpen)
{
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.RenkBelirle(0);
    anaForm.show();
    QEvent giris(QEvent::Enter);
    QApplication::sendEvent(child<QWidget>(&anaForm, QStringLiteral("Label1_2")), &giris);
    EXPECT_EQ(anaForm.odakGrubu(), 2);
    EXPECT_EQ(anaForm.onGrup(), 2);
    EXPECT_EQ(anaForm.shpGrubu(), 2);
    EXPECT_EQ(anaForm.baslikRengi(2), QColor(0, 0, 255));
    EXPECT_EQ(anaForm.baslikRengi(0), QColor(255, 255, 255));
    EXPECT_EQ(child<QTreeWidget>(&anaForm, QStringLiteral("T_2"))->currentItem(),
              child<QTreeWidget>(&anaForm, QStringLiteral("T_2"))->topLevelItem(0));

    key(child<QWidget>(&anaForm, QStringLiteral("Text2_2")), Qt::Key_Return);
    ASSERT_TRUE(anaForm.acikMi());
    QApplication::sendEvent(child<QWidget>(&anaForm, QStringLiteral("Label1_3")), &giris);
    EXPECT_EQ(anaForm.odakGrubu(), 2);
    EXPECT_EQ(anaForm.onGrup(), 2);
    EXPECT_EQ(anaForm.shpGrubu(), 2);
    EXPECT_EQ(anaForm.baslikRengi(3), QColor(255, 255, 255));
}

TEST_F(ShellTest, TheFramedHeaderStaysReadableWhenTheHighlightMovesWithoutIt)
{
    // After a change of exam or a restore the highlight goes back to the first group while the
    // frame stays on the header last pointed at: that header's text must not turn white on the
    // frame's light ground.
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    anaForm.show();
    QEvent giris(QEvent::Enter);
    QApplication::sendEvent(child<QWidget>(&anaForm, QStringLiteral("Label1_2")), &giris);
    anaForm.RenkBelirle(0);
    ASSERT_EQ(anaForm.shpGrubu(), 2);
    EXPECT_EQ(anaForm.baslikRengi(2), QColor(255, 255, 255));
    for (int i = 0; i < 4; ++i) {
        const QString stil =
            child<QLabel>(&anaForm, QStringLiteral("Label1_") + QString::number(i))->styleSheet();
        const bool cerceveli = stil.contains(QStringLiteral("background: #eaf2fc"));
        EXPECT_EQ(cerceveli, i == 2) << i;
        if (cerceveli) {
            EXPECT_TRUE(stil.contains(QStringLiteral("color: #0000ff"))) << stil.toStdString();
        }
    }
}

TEST_F(ShellTest, WithoutAnActiveExamTheHeaderIsHiddenAndTheListSelectsNothing)
{
    sinav(2011, 1, QStringLiteral("Bir"), QDate(2011, 3, 1));
    sinav(2011, 2, QStringLiteral("İki"), QDate(2011, 4, 1));
    gYil = 2011;
    gSinavID = 0;
    AnaForm anaForm;
    anaForm.show();
    anaForm.AnaEkranDuzenle();
    EXPECT_FALSE(child<QLabel>(&anaForm, QStringLiteral("LblSinav"))->isVisible());
    EXPECT_FALSE(child<QLabel>(&anaForm, QStringLiteral("LblDersYili"))->isVisible());
    auto *combo = child<QComboBox>(&anaForm, QStringLiteral("cmdSinavlar"));
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(gSinavID, 0);
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("StatusBar1_Panel2"))->text(),
              QStringLiteral("03 Ekim 2011"));
    EXPECT_EQ(child<QLabel>(&anaForm, QStringLiteral("StatusBar1_Panel3"))->text(), QStringLiteral("10:00"));
}

TEST_F(ShellTest, OpeningTheUsersCommandRebuildsTheTreesAndNoOtherCommandDoes)
{
    kullanici(QStringLiteral("Ali"), QStringLiteral("gizli1"));
    gKullaniciAdi = QStringLiteral("Ali");
    stubWindows({QStringLiteral("frmSabitBilgiler"), QStringLiteral("frmKullaniciBelirlemeSifre")});
    AnaForm anaForm;
    anaForm.MenuAgaciniKur();
    auto *temel = child<QTreeWidget>(&anaForm, QStringLiteral("T_0"));
    auto *sinavIslemleri = child<QTreeWidget>(&anaForm, QStringLiteral("T_1"));
    ASSERT_EQ(sinavIslemleri->topLevelItemCount(), 11);
    // Rights changed meanwhile (as the users window does) show at the next build only.
    ASSERT_TRUE(gAnaVeritabani->exec(
        QStringLiteral("UPDATE Kullanici SET KullaniciGizli = -1 WHERE KullaniciProgramKodu = 'S2'")));

    temel->setCurrentItem(temel->topLevelItem(0)); // T1
    key(temel, Qt::Key_Return);
    ASSERT_NE(Forms::find(QStringLiteral("frmSabitBilgiler")), nullptr);
    EXPECT_EQ(sinavIslemleri->topLevelItemCount(), 11);

    temel->setCurrentItem(temel->topLevelItem(1)); // T2
    key(temel, Qt::Key_Return);
    ASSERT_NE(Forms::find(QStringLiteral("frmKullaniciBelirlemeSifre")), nullptr);
    EXPECT_EQ(sinavIslemleri->topLevelItemCount(), 10);
    EXPECT_TRUE(temel->isEnabled());
}

} // namespace
