// What a screen reader's presses and changes do: a change of a box's text or value, or of a tab,
// lands after the reader's call and only where the user's keys could make it; a press the control
// does not take is not offered, so a reader is never answered that it was done; a control its
// window brings forward when wanted takes the press and is brought forward first.

#include "core/ui/AccessibleActions.h"

#include "core/Db.h"
#include "core/RunPacing.h"
#include "core/Shell.h"

#include "OkuyucuCagrisi.h"
#include "YolOnce.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

void bekle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QAccessibleInterface *okunan(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// A window with one control of each kind a reader changes, each holding a known value.
class ReaderChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccessibleActions::install();
        auto *v = new QVBoxLayout(&pencere);
        satir = new QLineEdit(u"abc"_s, &pencere);
        metin = new QPlainTextEdit(u"abc"_s, &pencere);
        sayi = new QSpinBox(&pencere);
        sayi->setRange(0, 10);
        sayi->setValue(3);
        sekmeler = new QTabBar(&pencere);
        sekmeler->addTab(u"Genel"_s);
        sekmeler->addTab(u"&Adres"_s);
        for (QWidget *w : std::initializer_list<QWidget *>{satir, metin, sayi, sekmeler})
            v->addWidget(w);
        pencere.show();
    }

    // The changes a reader makes through each reading, and what each leaves when it lands.
    struct Degisiklik
    {
        const char *ad;
        QWidget *kontrol;
        std::function<void()> yap;
        std::function<QString()> deger;
        QString once, sonra;
    };
    QList<Degisiklik> degisiklikler()
    {
        const auto tab = [this](int i) { return okunan(sekmeler)->child(i)->actionInterface(); };
        return {
            {"text inserted into a line edit", satir,
             [this] { okunan(satir)->editableTextInterface()->insertText(1, u"Z"_s); },
             [this] { return satir->text(); }, u"abc"_s, u"aZbc"_s},
            {"a line edit's value set", satir,
             [this] { okunan(satir)->setText(QAccessible::Value, u"yeni"_s); },
             [this] { return satir->text(); }, u"abc"_s, u"yeni"_s},
            {"text replaced in a text box", metin,
             [this] { okunan(metin)->editableTextInterface()->replaceText(0, 1, u"X"_s); },
             [this] { return metin->toPlainText(); }, u"abc"_s, u"Xbc"_s},
            {"text deleted from a text box", metin,
             [this] { okunan(metin)->editableTextInterface()->deleteText(1, 3); },
             [this] { return metin->toPlainText(); }, u"abc"_s, u"a"_s},
            {"a spin box set to 7", sayi, [this] { okunan(sayi)->valueInterface()->setCurrentValue(7); },
             [this] { return QString::number(sayi->value()); }, u"3"_s, u"7"_s},
            {"a spin box stepped up", sayi,
             [this] {
                 QAccessibleActionInterface *a = okunan(sayi)->actionInterface();
                 if (a->actionNames().contains(QAccessibleActionInterface::increaseAction()))
                     a->doAction(QAccessibleActionInterface::increaseAction());
             },
             [this] { return QString::number(sayi->value()); }, u"3"_s, u"4"_s},
            {"a tab pressed", sekmeler,
             [tab] {
                 if (tab(1)->actionNames().contains(QAccessibleActionInterface::pressAction()))
                     tab(1)->doAction(QAccessibleActionInterface::pressAction());
             },
             [this] { return sekmeler->tabText(sekmeler->currentIndex()); }, u"Genel"_s, u"&Adres"_s},
        };
    }
    void geriAl()
    {
        pencere.setEnabled(true);
        for (QWidget *w : pencere.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            w->setEnabled(true);
            w->setVisible(true);
        }
        satir->setReadOnly(false);
        metin->setReadOnly(false);
        sayi->setReadOnly(false);
        satir->setText(u"abc"_s);
        metin->setPlainText(u"abc"_s);
        sayi->setValue(3);
        sekmeler->setCurrentIndex(0);
    }

    QWidget pencere;
    QLineEdit *satir = nullptr;
    QPlainTextEdit *metin = nullptr;
    QSpinBox *sayi = nullptr;
    QTabBar *sekmeler = nullptr;
};

TEST_F(ReaderChange, ARefusedChangeLeavesTheControlAsItWas)
{
    enum class Engel { Yok, Diyalog, Kapali, SaltOkunur, Gizli };
    const std::pair<Engel, const char *> engeller[] = {
        {Engel::Yok, "nothing in the way"},       {Engel::Diyalog, "under a waiting dialog"},
        {Engel::Kapali, "on a disabled control"}, {Engel::SaltOkunur, "on a read-only control"},
        {Engel::Gizli, "on a hidden control"},
    };
    for (const auto &[engel, engelAdi] : engeller) {
        for (const Degisiklik &d : degisiklikler()) {
            SCOPED_TRACE(std::string(d.ad) + ", " + engelAdi);
            geriAl();
            ASSERT_EQ(d.deger(), d.once);
            QDialog diyalog;
            if (engel == Engel::Diyalog) {
                diyalog.setWindowModality(Qt::ApplicationModal);
                diyalog.show();
            }
            if (engel == Engel::Kapali)
                d.kontrol->setEnabled(false);
            if (engel == Engel::Gizli)
                d.kontrol->hide();
            if (engel == Engel::SaltOkunur) {
                if (d.kontrol == sekmeler)
                    continue; // a tab bar cannot be read-only
                satir->setReadOnly(true);
                metin->setReadOnly(true);
                sayi->setReadOnly(true);
            }
            d.yap();
            EXPECT_EQ(d.deger(), d.once) << "changed inside the reader's call";
            bekle();
            EXPECT_EQ(d.deger(), engel == Engel::Yok ? d.sonra : d.once);
        }
    }
}

// A reader is offered a press, a step or a tab only while the control takes it: Qt's bridge
// answers a press it finds offered as done, whether or not the control then takes it.
TEST_F(ReaderChange, APressIsOfferedOnlyWhileTheControlTakesIt)
{
    auto *dugme = new QPushButton(u"Kaydet"_s, &pencere);
    auto *agac = new QTreeWidget(&pencere);
    new QTreeWidgetItem(agac, {u"Puan Hesaplama"_s});
    auto *cubuk = new QMenuBar(&pencere);
    QAction *komut = cubuk->addAction(u"&Yedekle"_s);
    pencere.layout()->addWidget(dugme);
    pencere.layout()->addWidget(agac);
    pencere.layout()->setMenuBar(cubuk);
    const auto basilir = [](QAccessibleInterface *i, const QString &eylem) {
        return i && i->actionInterface() && i->actionInterface()->actionNames().contains(eylem);
    };
    const struct
    {
        const char *ad;
        QWidget *kontrol;
        std::function<bool()> sunulur;
    } kontroller[] = {
        {"a button", dugme,
         [&] { return basilir(okunan(dugme), QAccessibleActionInterface::pressAction()); }},
        {"a tree's item", agac,
         [&] { return basilir(okunan(agac)->child(1), QAccessibleActionInterface::pressAction()); }},
        {"a menu bar's command", cubuk,
         [&] { return basilir(okunan(komut), QAccessibleActionInterface::pressAction()); }},
        {"a tab", sekmeler,
         [&] { return basilir(okunan(sekmeler)->child(1), QAccessibleActionInterface::pressAction()); }},
        {"a spin box's step", sayi,
         [&] { return basilir(okunan(sayi), QAccessibleActionInterface::increaseAction()); }},
    };
    for (const auto &k : kontroller) {
        SCOPED_TRACE(k.ad);
        geriAl();
        EXPECT_TRUE(k.sunulur());
        {
            QDialog diyalog;
            diyalog.setWindowModality(Qt::ApplicationModal);
            diyalog.show();
            EXPECT_FALSE(k.sunulur()) << "under a waiting dialog";
        }
        EXPECT_TRUE(k.sunulur());
        k.kontrol->setEnabled(false);
        EXPECT_FALSE(k.sunulur()) << "disabled";
        k.kontrol->setEnabled(true);
        k.kontrol->hide();
        EXPECT_FALSE(k.sunulur()) << "hidden";
    }
}

// The opening of a written file waits for the desktop's opener with the windows kept painted: a
// reader's press made then is neither offered nor carried out, in the wait or after it; the
// program takes presses again once the wait is over.
TEST(ReaderPress, NoPressRunsWhileAWrittenFileWaitsForTheOpener)
{
    AccessibleActions::install();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"bin"_s));
    const QString isaret = dir.filePath(u"basildi"_s);
    // The opener answers "no program" only once the test's press has been made inside its wait.
    QFile opener(dir.filePath(u"bin/xdg-open"_s));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nwhile [ ! -e '" + QFile::encodeName(isaret)
                 + "' ]; do sleep 0.01; done\nexit 3\n");
    opener.close();
    ASSERT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString dosya = dir.filePath(u"liste.pdf"_s);
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const YolOnce yol(dir.filePath(u"bin"_s));

    QWidget pencere;
    auto *dugme = new QPushButton(u"Çıkış"_s, &pencere);
    pencere.show();
    bool beklemede = false;
    int basildi = 0, beklerkenBasildi = 0;
    QObject::connect(dugme, &QPushButton::clicked, [&] {
        ++basildi;
        if (beklemede)
            ++beklerkenBasildi;
    });
    QAccessibleActionInterface *eylem = okunan(dugme)->actionInterface();
    ASSERT_NE(eylem, nullptr);
    bool sunuldu = true, girildi = false;
    QTimer::singleShot(0, [&] {
        girildi = Shell::openerWaiting();
        sunuldu = eylem->actionNames().contains(QAccessibleActionInterface::pressAction());
        eylem->doAction(QAccessibleActionInterface::pressAction());
        QFile(isaret).open(QIODevice::WriteOnly);
    });
    beklemede = true;
    EXPECT_FALSE(Shell::openDocument(dosya));
    beklemede = false;
    EXPECT_TRUE(girildi) << "the press was not made inside the wait";
    EXPECT_FALSE(sunuldu);
    EXPECT_EQ(beklerkenBasildi, 0);
    bekle();
    EXPECT_EQ(basildi, 0);
    EXPECT_FALSE(Shell::openerWaiting());

    eylem->doAction(QAccessibleActionInterface::pressAction());
    bekle();
    EXPECT_EQ(basildi, 1);
}

// A long run serves a reader's calls from inside its statements, where SQLite lets nothing use the
// connection: a press served there (it may run SQL of its own) is carried out at the run's next
// whole turn, between statements, and never lost.
TEST(ReaderPress, APressServedInsideARunsStatementIsCarriedOutBetweenStatements)
{
    AccessibleActions::install();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString yol = dir.filePath(u"bos.db"_s);
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Db db;
    ASSERT_TRUE(db.open(yol));

    QWidget pencere;
    auto *dugme = new QPushButton(u"Kapat"_s, &pencere);
    pencere.show();
    int basildi = 0, deyimIcindeBasildi = 0;
    QObject::connect(dugme, &QPushButton::clicked, [&] {
        ++basildi;
        if (RunPacing::servingInsideStatement())
            ++deyimIcindeBasildi;
        // What a pressed command may do: read the same file.
        EXPECT_EQ(db.scalar(u"SELECT 1"_s).toInt(), 1);
    });
    QAccessibleActionInterface *eylem = okunan(dugme)->actionInterface();
    ASSERT_NE(eylem, nullptr);
    eylem->doAction(QAccessibleActionInterface::pressAction());

    SahteSaat saat(1);
    {
        RunPacing::RunCalls calisma;
        const QVariant sayi = db.scalar(u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                        u"WHERE x < 200000) SELECT count(*) FROM c"_s);
        EXPECT_EQ(sayi.toInt(), 200000);
        EXPECT_EQ(basildi, 0) << "the press ran inside the statement";
    }
    bekle();
    EXPECT_EQ(basildi, 1);
    EXPECT_EQ(deyimIcindeBasildi, 0);
}

// A page its window brings forward when wanted (the main window's command trees) takes a
// reader's press while hidden: the window brings it forward, then the press is made.
TEST(ReaderPress, APageTheWindowBringsForwardIsShownAndThenPressed)
{
    AccessibleActions::install();
    QStackedWidget sayfalar;
    auto *ilk = new QTreeWidget(&sayfalar);
    auto *ikinci = new QTreeWidget(&sayfalar);
    new QTreeWidgetItem(ilk, {u"Sınav Ayarları"_s});
    new QTreeWidgetItem(ikinci, {u"Sınav Sonuç Listeleri"_s});
    sayfalar.addWidget(ilk);
    sayfalar.addWidget(ikinci);
    sayfalar.show();
    QStringList acilan;
    QObject::connect(ikinci, &QTreeWidget::itemActivated, ikinci, [&](QTreeWidgetItem *oge) {
        acilan << oge->text(0) + u'@' + QString::number(sayfalar.currentIndex());
    });
    QAccessibleInterface *komut = okunan(ikinci)->child(1);
    ASSERT_NE(komut, nullptr);
    // Hidden without a way forward: not offered, not pressed.
    EXPECT_TRUE(komut->actionInterface()->actionNames().isEmpty());
    AccessibleActions::bringsForward(ikinci, [&] { sayfalar.setCurrentWidget(ikinci); });
    ASSERT_EQ(komut->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    komut->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(sayfalar.currentIndex(), 0) << "brought forward inside the reader's call";
    bekle();
    EXPECT_EQ(acilan, QStringList{u"Sınav Sonuç Listeleri@1"_s});

    // Under a waiting dialog it is neither brought forward nor pressed.
    acilan.clear();
    sayfalar.setCurrentIndex(0);
    QDialog diyalog;
    diyalog.setWindowModality(Qt::ApplicationModal);
    diyalog.show();
    EXPECT_TRUE(komut->actionInterface()->actionNames().isEmpty());
    komut->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    bekle();
    EXPECT_EQ(sayfalar.currentIndex(), 0);
    EXPECT_TRUE(acilan.isEmpty());
}

// A reader's focus on a box of a window behind brings that window forward, as a click in the box
// would: the box has the focus of the active window (its window hears it), not only the focus the
// window keeps for later.
TEST(ReaderFocus, ABoxOfAWindowBehindTakesTheFocusWithItsWindow)
{
    AccessibleActions::install();
    QWidget onde, arkada;
    auto *kutu = new QLineEdit(&arkada);
    auto *diger = new QLineEdit(&arkada);
    diger->setFocus();
    arkada.show();
    onde.show();
    QApplication::setActiveWindow(&onde);
    ASSERT_FALSE(arkada.isActiveWindow());
    okunan(kutu)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    bekle();
    EXPECT_TRUE(arkada.isActiveWindow());
    EXPECT_TRUE(kutu->hasFocus());
}

} // namespace
