/*
 * The helpers look a control up by its object name and report a missing one as a test failure, so
 * clicking or filling it is then skipped. The fixture runs each test between an opened common
 * database and its closing, and puts a handler in the place of the modal loop. That handler picks
 * the test's function from a map by the dialog's object name, runs it and hands the dialog's
 * result back to the caller. A test therefore fills the map before the code it drives opens a
 * dialog.
 */
#pragma once

// What the shell's window tests share: finding and driving controls by name, keys as the window
// system delivers them, and a program folder with the common database open and every modal
// dialog answered by the test.

#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/KorvenModule.h"
#include "core/KorvenStartup.h"
#include "core/Kullanicilar.h"
#include "core/Shell.h"
#include "core/ui/AnaForm.h"
#include "core/ui/FirstUserDialog.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmSinavEkle.h"
#include "core/ui/frmSinavSecim.h"
#include "core/ui/frmSplash.h"
#include "core/ui/frmVersiyonGuncelleInternet.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"

#include "MsgBoxScript.h"
#include "ProgramFolderFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

// The entry of QtGui that delivers a key to the shortcut map first (Qt Test uses it as well).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text = QString(), bool autorep = false,
                                               ushort count = 1);
QT_END_NAMESPACE

namespace ShellTesting {

// The failure recorded here does not stop the test and null is still returned, so a caller that
// goes on to use the control checks it first or accepts a crash.
template <class T = QWidget> T *child(QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
}

inline void click(QObject *parent, const QString &name)
{
    if (auto *b = child<QPushButton>(parent, name))
        b->click();
}

inline void setText(QObject *parent, const QString &name, const QString &text)
{
    if (auto *e = child<QLineEdit>(parent, name))
        e->setText(text);
}

// Goes straight to the widget, past the shortcuts, and carries no text: enough for Return or
// Escape, but it types no letter.
inline void key(QWidget *w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(w, &press);
}

// A key press as the window system delivers it: the window's shortcuts see it first.
inline void userKey(QWidget *w, int k)
{
    // Window shortcuts match only in the active window. When one of them takes the key, the widget
    // must not get it too, or a single press would act twice.
    QApplication::setActiveWindow(w->window());
    if (!qt_sendShortcutOverrideEvent(w, 0, k, Qt::NoModifier))
        key(w, k);
}

class ShellTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(KorvenModule::OpenSabitMDB());
        KorvenModule::LoadSabitler();
        previous = setModalHandler([this](QDialog *d) {
            const auto it = dialogs.find(d->objectName());
            if (it == dialogs.end()) {
                // A dialog without an entry fails the test and counts as cancelled, so nothing
                // waits for a user.
                ADD_FAILURE() << "unexpected dialog " << d->objectName().toStdString();
                return int(QDialog::Rejected);
            }
            it->second(d);
            return d->result();
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is. The windows
        // are closed while the database is still open.
        setModalHandler(std::move(previous));
        Forms::closeAll();
        Forms::clearRegistrations();
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }

    void kullanici(const QString &ad, const QString &sifre)
    {
        QList<Kullanicilar::KomutSatiri> komutlar;
        for (const KomutTablosu::Komut &k : KomutTablosu::Komutlar())
            komutlar.append({k.anahtar, k.baslik});
        QString hata;
        ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, ad, sifre, komutlar, &hata))
            << hata.toStdString();
    }
    int sinav(int yil, int kod, const QString &ad, const QDate &tarih)
    {
        return ExamCatalog::sinavKaydet(*gAnaVeritabani, yil, gKurumID, kod, ad, tarih, 1);
    }
    // Rows count from 1 and column 5 holds the exam's ID; -1 means that the exam is not listed.
    static int satirOf(SpreadGrid *grid, int sinavID)
    {
        for (int r = 1; r <= grid->MaxRows(); ++r) {
            if (grid->GetText(r, 5).toInt() == sinavID)
                return r;
        }
        return -1;
    }

    std::map<QString, std::function<void(QDialog *)>> dialogs;
    ModalHandler previous;
};

} // namespace ShellTesting
