// The restore window's question before anything is overwritten, and the main window's hand-over
// after a real restore: an exam added after the backup never lends its file to a new exam, and
// İptal at the exam choice leaves no exam active that the restored list does not hold.

#include "WindowFixture.h"

#include "MsgBoxScript.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/ui/BackupUi.h"
#include "backup/ui/BackupWindows.h"
#include "backup/ui/frmyedekac.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/KorvenModule.h"
#include "core/Kullanicilar.h"
#include "core/ui/AnaForm.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RestoreHandOverTest : public BackupTest
{
protected:
    void TearDown() override
    {
        setModalHandler({});
        Forms::closeAll();
        Forms::clearRegistrations();
        BackupTest::TearDown();
    }
    void backUp8() { ASSERT_NO_FATAL_FAILURE(backUpSlot8()); }
    static void unlock(frmyedekac &w)
    {
        w.txtSifre->setText(gYedekSifresi);
        sendKey(w.txtSifre, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    }
    template <class T = QWidget> static T *child(QObject *parent, const QString &name)
    {
        T *w = parent->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
        return w;
    }
    static int studentsOf(int sinavID)
    {
        auto db = KorvenModule::OpenSinavMDB(sinavID, 2026);
        return db ? db->scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt() : -1;
    }
};

// The backup was taken on 13.12.2026 at 10:30; its archive file was written again (copied back)
// on 11.12.2026 at 17:45: the list and the question name when the backup was taken.
TEST_F(RestoreHandOverTest, OneQuestionNamesTheSlotAndItsDateAndNoChangesNothing)
{
    makeStandardData();
    backUp8();
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
    const QByteArray sabit = fileBytes(Backup::commonDatabaseFile());

    frmyedekac w;
    unlock(w);
    ASSERT_EQ(w.vaSpread1->MaxRows(), 1);
    EXPECT_EQ(w.vaSpread1->GetText(1, BackupUi::kYedekTarihi), u"13.12.2026 10:30:00"_s);
    MsgBoxScript boxes;
    boxes.expect(u"YEDEK_8.ZIP (Dönem Sonu Yedeği) 13.12.2026 10:30 tarihli yedek geri yüklenecek; şimdiki "
                 u"veriler yerine geçecek. Devam edilsin mi?"_s,
                 vb::No);
    w.cmdYedekAl[7]->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              u"YEDEK_8.ZIP (Dönem Sonu Yedeği) 13.12.2026 10:30 tarihli yedek geri yüklenecek; şimdiki "
              u"veriler yerine geçecek. Devam edilsin mi?"_s);
    EXPECT_EQ(boxes.shown()[0].style & 0xf, vb::YesNo);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"sonradan"_s});
    EXPECT_EQ(fileBytes(Backup::commonDatabaseFile()), sabit);
    EXPECT_FALSE(QFileInfo::exists(path(u"YEDEK_AC.LOG"_s)));
    EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
    EXPECT_FALSE(w.yedekAcildi());
    EXPECT_TRUE(w.Frm_Main->isEnabled());
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

TEST_F(RestoreHandOverTest, AfterARestoreANewExamStartsEmptyAndIptalLeavesNoExamActive)
{
    // A user who may open every command.
    QList<Kullanicilar::KomutSatiri> komutlar;
    for (const KomutTablosu::Komut &k : KomutTablosu::Komutlar())
        komutlar.append({k.anahtar, k.baslik});
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"Ali"_s, u"gizli1"_s, komutlar));
    gKullaniciAdi = u"Ali"_s;

    // Backed up with one exam; exam 2 and its students come afterwards and it is the active one.
    const int bir =
        ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 1, u"Yedekte"_s, QDate(2026, 12, 1), 1);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(bir));
    backUp8();
    const int iki =
        ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 2, u"Sonradan"_s, QDate(2026, 12, 12), 1);
    ASSERT_EQ(iki, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(iki));
    {
        auto db = KorvenModule::OpenSinavMDB(iki, 2026);
        ASSERT_NE(db, nullptr);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad) VALUES (?, 'Öğrenci', ?)"_s,
                                 {n, QString::number(n)}));
    }
    ASSERT_EQ(studentsOf(iki), 3);

    registerBackupWindows();
    QStringList kutular;
    int yeniSinav = 0;
    bool iptal = false;
    setModalHandler([&](QDialog *d) {
        if (auto *w = qobject_cast<frmyedekac *>(d)) {
            unlock(*w);
            kutular = restoreSlot8Confirmed(*w);
            return int(QDialog::Rejected);
        }
        if (d->objectName() == u"frmSinavEkle"_s) {
            child<QLineEdit>(d, u"txtSinavAd"_s)->setText(u"Yepyeni Sınav"_s);
            child<QLineEdit>(d, u"mskSinavTarih"_s)->setText(u"13.12.2026"_s);
            child<QPushButton>(d, u"cmdTamam"_s)->click();
            return d->result();
        }
        if (d->objectName() == u"frmSinavSecim"_s) {
            if (iptal) {
                child<QPushButton>(d, u"cmdIptal"_s)->click();
                return d->result();
            }
            child<QPushButton>(d, u"cmdSinavEkle"_s)->click();
            auto *grid = child<SpreadGrid>(d, u"sprSinavlar"_s);
            for (int r = 1; r <= grid->MaxRows(); ++r) {
                if (grid->GetText(r, 2) == u"Yepyeni Sınav"_s)
                    grid->SetActiveCell(r, 1);
            }
            child<QPushButton>(d, u"cmdTamam"_s)->click();
            yeniSinav = gSinavID;
            return d->result();
        }
        ADD_FAILURE() << "unexpected dialog " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });

    AnaForm ana;
    QAction *geri = ana.findChild<QAction *>(u"mnu_YedekleriGeriyeYukle"_s);
    ASSERT_NE(geri, nullptr);
    geri->trigger();

    // The old exam 2 is named in the closing box and kept aside; the new exam is empty.
    ASSERT_EQ(kutular.size(), 2);
    EXPECT_TRUE(kutular[1].contains(u"SINAV002_20261213-103000.MDB"_s)) << kutular[1].toStdString();
    ASSERT_GT(yeniSinav, 0);
    EXPECT_EQ(gSinavAd, u"Yepyeni Sınav"_s);
    EXPECT_EQ(yeniSinav, iki) << "the restored list numbers the new exam as the old exam 2";
    EXPECT_EQ(studentsOf(yeniSinav), 0);
    {
        Db kenar;
        ASSERT_TRUE(kenar.open(path(u"Data/2026/SINAV002_20261213-103000.MDB"_s), Db::OpenMode::ReadOnly));
        EXPECT_EQ(kenar.scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt(), 3);
    }
    EXPECT_EQ(child<QLabel>(&ana, u"LblSinav"_s)->text().contains(u"Yepyeni Sınav"_s), true);

    // Restored once more: the new exam is not in that list either, and İptal at the choice
    // leaves no exam active instead of its file or the program's end.
    iptal = true;
    ana.show();
    geri->trigger();
    EXPECT_EQ(gSinavID, 0);
    EXPECT_TRUE(gSinavAd.isEmpty());
    EXPECT_FALSE(child<QLabel>(&ana, u"LblSinav"_s)->isVisible());
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());

    // A command that works on an exam says there is none; one that does not opens.
    auto *agac = child<QTreeWidget>(&ana, u"T_1"_s);
    ASSERT_GT(agac->topLevelItemCount(), 0);
    agac->setCurrentItem(agac->topLevelItem(0));
    MsgBoxScript boxes;
    boxes.expect(u"seçili bir sınav yok"_s);
    sendKey(agac, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(boxes.count(), 1);
}

} // namespace
