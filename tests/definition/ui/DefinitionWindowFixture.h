/*
 * Builds the state that the definition windows need before one of them can open, and offers small
 * helpers to drive them. SetUp goes from the outside in: program folder, common database,
 * institution, year record, exam, and last the exam's own database with its key rows. The IDs it
 * creates go into the program's globals, from which the windows and exam() find the active exam.
 * TearDown undoes this in the opposite order, starting with the modal handler a test may have
 * left.
 */
#pragma once

// The program folder of the definition windows' tests: the common database, an institution-year
// 2011 and one exam with two booklets of keys, and helpers that write grid cells as a user does.

#include "ProgramFolderFixture.h"
#include "MsgBoxScript.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/KorvenModule.h"
#include "core/Kullanicilar.h"
#include "core/Shell.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/frmHesaplamaBilgileri.h"
#include "definition/ui/frmKullaniciBelirlemeSifre.h"
#include "definition/ui/frmSabitBilgiler.h"
#include "definition/ui/frmSinavDersGiris.h"
#include "definition/ui/frmSinavDersTanimlama.h"
#include "definition/ui/frmSinavPuanTipGiris.h"
#include "definition/ui/frmSinavPuanTipTanimlama.h"
#include "definition/ui/frmSinavTestGiris.h"
#include "definition/ui/frmSinavTestTanimlama.h"
#include "reports/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace DefinitionTesting {

using namespace Qt::StringLiterals;

// A program folder with the common database made from its template, an institution-year
// 2011 and one exam (its database made from the exam template) with two booklets of keys.
class DefinitionWindowTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(KorvenModule::OpenSabitMDB());
        Db &db = *gAnaVeritabani;
        QVariant kurum = db.scalar(u"SELECT KurumID FROM Kurumlar ORDER BY KurumID LIMIT 1"_s);
        // The template may already hold an institution. Just when it has none, one is inserted,
        // tied to the first district.
        if (!kurum.isValid()) {
            const QVariant ilce = db.scalar(u"SELECT IlceID FROM Ilceler ORDER BY IlceID LIMIT 1"_s);
            ASSERT_TRUE(db.exec(
                u"INSERT INTO Kurumlar (KurumID, KurumKod, KurumAd, IlceID) VALUES (1, 7, 'Kurs', ?)"_s,
                {ilce}));
            kurum = 1;
        }
        gKurumID = kurum.toInt();
        gYil = 2011;
        ASSERT_TRUE(db.exec(u"INSERT INTO SabitBilgiler (Yil, KurumID) VALUES ('2011', ?)"_s, {gKurumID}));
        const qint64 sabitID = db.lastInsertId();
        ASSERT_TRUE(db.exec(u"INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                            "VALUES (?, '1', 'Deneme', '2011-09-25', 1)"_s,
                            {sabitID}));
        gSinavID = int(db.lastInsertId());
        gSinavTuru = 1;
        std::unique_ptr<Db> exam = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(exam);
        // The template's own key rows go first, so the counts in the tests rest on the rows
        // inserted here alone.
        ASSERT_TRUE(exam->exec(u"DELETE FROM Sorular"_s));
        Transaction tx(*exam);
        ASSERT_TRUE(tx.isActive());
        for (int kitapcik : {1, 2}) {
            // Two booklets of 42 questions make 84 rows. That is two more per booklet than the 40
            // Türkçe gets from the standard values, which gives the tests something to cut.
            for (int s = 1; s <= 42; ++s) {
                ASSERT_TRUE(exam->exec(
                    u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo) VALUES (?, ?, 1, ?)"_s,
                    {SinavTanimlari::SonSoruNumarasi(1, 1, s), kitapcik, s}));
            }
        }
        ASSERT_TRUE(tx.commit());
    }
    void TearDown() override
    {
        // A handler usually captures a test's local variables by reference, and those are gone by
        // now, so it is dropped before anything else.
        setModalHandler({});
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<Db> exam() { return KorvenModule::OpenSinavMDB(gSinavID); }

    // A missing child is recorded as a failure and returned as null; the test is not stopped here.
    template <class T> static T *child(QObject *parent, const QString &name)
    {
        T *w = parent->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void type(SpreadGrid *grid, int row, int col, const QString &text)
    {
        // Grid rows and columns count from 1, the sheet's from 0. Writing through the model with
        // the edit role takes the path of a cell editor.
        grid->sheet()->setData(grid->sheet()->index(row - 1, col - 1), text, Qt::EditRole);
    }
    static void tick(SpreadGrid *grid, int row, int col, bool on)
    {
        grid->sheet()->setData(grid->sheet()->index(row - 1, col - 1), on ? Qt::Checked : Qt::Unchecked,
                               Qt::CheckStateRole);
    }
};

} // namespace DefinitionTesting
