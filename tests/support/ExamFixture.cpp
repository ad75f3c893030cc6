/*
 * Builds test state in layers: the program folder first, then the common database opened in it,
 * then one exam added there and made active, each SetUp running its base's before its own steps.
 */
#include "ExamFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/YgsSonucModule.h"

int addExam(int yil, int kod, int turu, const QDate &tarih, const QString &ad)
{
    Db &db = *gAnaVeritabani;
    QVariant sabitId =
        db.scalar(QStringLiteral("SELECT SabitID FROM SabitBilgiler WHERE Yil = ? AND KurumID = 1"),
                  {QString::number(yil)});
    // An invalid value means no row matched the year; a second exam of the same year finds the row
    // inserted here and shares its SabitID.
    if (!sabitId.isValid()) {
        db.exec(QStringLiteral("INSERT INTO SabitBilgiler (Yil, KurumID) VALUES (?, 1)"),
                {QString::number(yil)});
        sabitId = db.lastInsertId();
    }
    db.exec(QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {sabitId, QString::number(kod), ad, tarih, turu});
    return int(db.lastInsertId());
}

void CommonDbTest::SetUp()
{
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(KorvenModule::OpenSabitMDB());
    ASSERT_TRUE(KorvenModule::LoadSabitler());
}

void CommonDbTest::TearDown()
{
    // Closing comes before the base teardown, the reverse of SetUp, where the base runs first.
    KorvenModule::CloseKazanimMdb();
    YgsSonucModule::YgsSonucKapat();
    KorvenModule::CloseSabitMDB();
    ProgramFolderTest::TearDown();
}

void ActiveExamTest::SetUp()
{
    CommonDbTest::SetUp();
    m_sinavID = addExam(2011, 1);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(m_sinavID));
}
