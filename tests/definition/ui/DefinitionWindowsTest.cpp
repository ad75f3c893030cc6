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

using namespace Qt::StringLiterals;

namespace {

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
        ASSERT_TRUE(exam->exec(u"DELETE FROM Sorular"_s));
        Transaction tx(*exam);
        ASSERT_TRUE(tx.isActive());
        for (int kitapcik : {1, 2}) {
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
        setModalHandler({});
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<Db> exam() { return KorvenModule::OpenSinavMDB(gSinavID); }

    template <class T> static T *child(QObject *parent, const QString &name)
    {
        T *w = parent->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void type(SpreadGrid *grid, int row, int col, const QString &text)
    {
        grid->sheet()->setData(grid->sheet()->index(row - 1, col - 1), text, Qt::EditRole);
    }
    static void tick(SpreadGrid *grid, int row, int col, bool on)
    {
        grid->sheet()->setData(grid->sheet()->index(row - 1, col - 1), on ? Qt::Checked : Qt::Unchecked,
                               Qt::CheckStateRole);
    }
};

TEST_F(DefinitionWindowTest, TestEditorRefusesInOrderThenSavesTheFoldedCode)
{
    const QString otherCode = exam()->scalar(u"SELECT TestKod FROM Testler WHERE TestID = 2"_s).toString();
    const QString otherName = exam()->scalar(u"SELECT TestAd FROM Testler WHERE TestID = 2"_s).toString();
    frmSinavTestTanimlama window;
    auto *grid = child<SpreadGrid>(&window, u"sprTestler"_s);
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->GetHeaderText(1, 1), u"(YGS) Yükseköğretime Geçiş Sınavı"_s);
    EXPECT_FALSE(child<QPushButton>(&window, u"cmdYeni"_s)->isEnabled());

    MsgBoxScript boxes;
    boxes.expect(u"Lütfen Test Kodunu giriniz!"_s)
        .expect(u" Test Kodu daha önce "_s + otherName + u" testinde kullanılmış."_s)
        .expect(u"Lütfen Test Adını giriniz!"_s);
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u"Test Düzenleme"_s);
        auto *kod = child<QLineEdit>(d, u"txtKod"_s);
        auto *ad = child<QLineEdit>(d, u"txtAd"_s);
        auto *tamam = child<QPushButton>(d, u"cmdTamam"_s);
        kod->setText(u" "_s);
        ad->setText(QString());
        tamam->click();
        kod->setText(otherCode.toLower());
        tamam->click();
        kod->setText(u"fiz"_s);
        tamam->click();
        ad->setText(u" Temel Test "_s);
        tamam->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.titles(), (QStringList{u"DİKKAT"_s, u"Dikkat"_s, u"DİKKAT"_s}));
    EXPECT_EQ(grid->GetText(1, 1), u"FİZ"_s);
    EXPECT_EQ(grid->GetText(1, 2), u"Temel Test"_s);
}

TEST_F(DefinitionWindowTest, SubjectsStandardValuesThenLoweringACount)
{
    frmSinavDersTanimlama window;
    window.TestID = 1;
    window.TestAdi = u"YGS"_s;
    window.Yukle();
    auto *grid = child<SpreadGrid>(&window, u"sprDersler"_s);
    EXPECT_TRUE(grid->GetColHidden(6));

    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::No);
        child<QPushButton>(&window, u"cmdDefault"_s)->click();
        EXPECT_EQ(exam()->scalar(u"SELECT COUNT(*) FROM Sorular"_s).toInt(), 84);
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::Yes);
        child<QPushButton>(&window, u"cmdDefault"_s)->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"UYARI"_s});
    }
    ASSERT_GE(grid->MaxRows(), 1);
    EXPECT_EQ(grid->GetText(1, 1), u"TRK"_s);
    EXPECT_EQ(grid->GetText(1, 2), u"Türkçe"_s);
    EXPECT_EQ(grid->GetText(1, 3), u"40"_s);
    EXPECT_EQ(grid->GetText(1, 4), u"27.62"_s);
    EXPECT_EQ(grid->GetText(1, 5), u"8.8"_s);
    EXPECT_EQ(exam()->scalar(u"SELECT MAX(SoruID) FROM Sorular"_s).toInt(), 101040);
    EXPECT_EQ(exam()->scalar(u"SELECT COUNT(*) FROM Sorular"_s).toInt(), 80);

    grid->SetActiveCell(1, 1);
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(child<QLineEdit>(d, u"mskAOrt"_s)->displayText(), u"027.620"_s);
        child<QLineEdit>(d, u"txtSoruAdet"_s)->setText(u"38"_s);
        child<QLineEdit>(d, u"txtKod"_s)->setText(u"trk"_s);
        child<QPushButton>(d, u"cmdTamam"_s)->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(grid->GetText(1, 1), u"TRK"_s);
    EXPECT_EQ(grid->GetText(1, 3), u"38"_s);
    for (int kitapcik : {1, 2}) {
        EXPECT_EQ(exam()->scalar(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik = ?"_s, {kitapcik}).toInt(),
                  38);
        EXPECT_EQ(exam()->scalar(u"SELECT MAX(SoruID) FROM Sorular WHERE Kitapcik = ?"_s, {kitapcik}).toInt(),
                  101038);
    }
}

TEST_F(DefinitionWindowTest, SubjectEditorCountBoxKeepsAWholeNumber)
{
    frmSinavDersGiris editor;
    editor.ID = 1;
    editor.TestID = 1;
    editor.Kod = u"TRK"_s;
    editor.Ad = u"Türkçe"_s;
    editor.SORU_ADET = 40;
    editor.Yukle();
    auto *count = child<QLineEdit>(&editor, u"txtSoruAdet"_s);
    count->setText(u"12a"_s);
    EXPECT_EQ(count->text(), u"12"_s);
    count->setText(u"-4"_s);
    EXPECT_EQ(count->text(), QString());
    EXPECT_FALSE(child<QWidget>(&editor, u"fraOrtalama2"_s)->isVisibleTo(&editor));

    frmSinavDersGiris parent;
    parent.ID = 3;
    parent.TestID = 1;
    parent.GrupDersSayisi = 2;
    parent.Yukle();
    EXPECT_FALSE(child<QLineEdit>(&parent, u"txtSoruAdet"_s)->isEnabled());
}

TEST_F(DefinitionWindowTest, SubjectAndScoreTypeEditorsMoveOnEnterOnlyWhenTheirRuleHolds)
{
    const auto ders = [](int testID, int grup) {
        auto *d = new frmSinavDersGiris;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->ID = 5;
        d->TestID = testID;
        d->Kod = u"MAT"_s;
        d->Ad = u"Matematik"_s;
        d->SORU_ADET = 50;
        d->GrupDersSayisi = grup;
        d->Yukle();
        return static_cast<QDialog *>(d);
    };
    auto *puanTip = new frmSinavPuanTipGiris;
    puanTip->setAttribute(Qt::WA_DeleteOnClose);
    puanTip->ID = 1;
    puanTip->Kod = u"YGS-1"_s;
    puanTip->Ad = u"YGS-1"_s;
    puanTip->Yukle();

    // Each step: the box to clear (or ""), the box Enter is pressed in, where the focus ends.
    struct Adim
    {
        QString bosalt, kutu, odak;
    };
    const struct
    {
        QDialog *editor;
        QList<Adim> adimlar;
    } cases[] = {
        {ders(2, 0),
         {{u"txtKod"_s, u"txtKod"_s, u"txtKod"_s},
          {{}, u"txtAd"_s, u"txtSoruAdet"_s},
          {{}, u"txtSoruAdet"_s, u"mskAOrt"_s},
          {{}, u"mskAOrt"_s, u"mskSSap"_s},
          {{}, u"mskSSap"_s, u"mskAOrt2"_s},
          {{}, u"mskAOrt2"_s, u"mskSSap2"_s},
          {{}, u"mskSSap2"_s, u"cmdTamam"_s},
          // With the name empty the first pair keeps the focus.
          {u"txtAd"_s, u"mskAOrt"_s, u"mskAOrt"_s},
          {{}, u"mskSSap"_s, u"mskSSap"_s},
          {{}, u"txtAd"_s, u"txtAd"_s}}},
        {ders(1, 0), {{{}, u"mskSSap"_s, u"cmdTamam"_s}}},
        // A subject with sub-subjects: its count box is closed, the focus goes on to the mean.
        {ders(1, 2), {{{}, u"txtAd"_s, u"mskAOrt"_s}}},
        {puanTip,
         {{{}, u"txtKod"_s, u"txtAd"_s},
          {{}, u"txtAd"_s, u"mskEnBuyukPuan"_s},
          {{}, u"mskEnBuyukPuan"_s, u"mskEnKucukPuan"_s},
          {{}, u"mskEnKucukPuan"_s, u"cmdTamam"_s},
          {u"txtKod"_s, u"mskEnBuyukPuan"_s, u"mskEnBuyukPuan"_s},
          {{}, u"mskEnKucukPuan"_s, u"cmdTamam"_s},
          {u"txtAd"_s, u"txtAd"_s, u"txtAd"_s}}},
    };
    for (const auto &c : cases) {
        QDialog *d = c.editor;
        d->show();
        for (const Adim &a : c.adimlar) {
            SCOPED_TRACE(QString(d->objectName() + u' ' + a.kutu).toStdString());
            if (!a.bosalt.isEmpty())
                child<QLineEdit>(d, a.bosalt)->clear();
            QWidget *kutu = child<QWidget>(d, a.kutu);
            kutu->setFocus();
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(kutu, &ret);
            ASSERT_NE(d->focusWidget(), nullptr);
            EXPECT_EQ(d->focusWidget()->objectName(), a.odak);
        }
        d->close();
    }
}

TEST_F(DefinitionWindowTest, SubSubjectButtonFollowsTheRowTheRefilledGridStandsOn)
{
    frmSinavDersTanimlama window;
    window.TestID = 1;
    window.TestAdi = u"YGS"_s;
    window.Yukle();
    auto *grid = child<SpreadGrid>(&window, u"sprDersler"_s);
    auto *grup = child<QPushButton>(&window, u"cmdGrupDersleri"_s);
    EXPECT_FALSE(grup->isEnabled());
    ASSERT_EQ(grid->MaxRows(), 4);
    ASSERT_EQ(grid->GetText(3, 1), u"TMAT"_s);

    // The user moves to a subject with sub-subjects and saves it from the editor.
    grid->setCurrentIndex(grid->sheet()->index(2, 0));
    ASSERT_EQ(grid->ActiveRow(), 3);
    EXPECT_TRUE(grup->isEnabled());
    QStringList opened;
    setModalHandler([&](QDialog *d) {
        opened.append(d->objectName());
        if (d->objectName() == u"frmSinavDersGiris"_s)
            child<QPushButton>(d, u"cmdTamam"_s)->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(opened, QStringList{u"frmSinavDersGiris"_s});

    // The refilled grid stands on Türkçe, which has no sub-subjects: opening them and closing
    // the empty list would have set its count to 0.
    ASSERT_EQ(grid->ActiveRow(), 1);
    EXPECT_FALSE(grup->isEnabled());
    grup->click();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(exam()->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s).toInt(), 40);
}

TEST_F(DefinitionWindowTest, ScoreTypesStandardValuesAndTheEditorsMask)
{
    gSinavTuru = 2;
    {
        frmSinavPuanTipTanimlama window;
        auto *grid = child<SpreadGrid>(&window, u"sprPuanTipler"_s);
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::Yes);
        child<QPushButton>(&window, u"cmdDefault"_s)->click();
        ASSERT_EQ(grid->MaxRows(), 12);
        EXPECT_EQ(grid->GetText(1, 5), u"7"_s);
        EXPECT_EQ(grid->GetText(12, 1), u"DIL-3"_s);
    }
    gSinavTuru = 1;
    frmSinavPuanTipTanimlama window;
    auto *grid = child<SpreadGrid>(&window, u"sprPuanTipler"_s);
    ASSERT_EQ(grid->MaxRows(), 6);
    EXPECT_EQ(grid->GetText(1, 1), u"YGS-1"_s);
    grid->SetActiveCell(1, 1);
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(child<QLineEdit>(d, u"mskEnBuyukPuan"_s)->displayText(), u"153.66300"_s);
        EXPECT_EQ(child<QLineEdit>(d, u"mskEnKucukPuan"_s)->displayText(), u"075.84580"_s);
        child<QLineEdit>(d, u"txtKod"_s)->setText(u"ygs-i"_s);
        child<QPushButton>(d, u"cmdTamam"_s)->click();
        return d->result();
    });
    child<QPushButton>(&window, u"cmdDuzenle"_s)->click();
    EXPECT_EQ(grid->GetText(1, 1), u"YGS-İ"_s);
    EXPECT_EQ(grid->GetText(1, 3), u"153.663"_s);
}

TEST_F(DefinitionWindowTest, UsersWindowStoresAHashOneRowPerCommandAndHidesS2)
{
    ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici"_s));
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"gizli1"_s, [] {
        QList<Kullanicilar::KomutSatiri> rows;
        for (const auto &k : KomutTablosu::Komutlar())
            rows.append({k.anahtar, k.baslik});
        return rows;
    }()));
    gKullaniciAdi = u"admin"_s;
    gYazmaYetkisi = true;
    frmKullaniciBelirlemeSifre window;
    auto *users = child<SpreadGrid>(&window, u"vaSpread1"_s);
    auto *rights = child<SpreadGrid>(&window, u"vaSpread2"_s);
    ASSERT_EQ(users->MaxRows(), 1);
    EXPECT_EQ(users->GetText(1, 1), u"admin"_s);
    EXPECT_EQ(users->GetText(1, 2), QString()); // never shown
    ASSERT_EQ(rights->MaxRows(), 34);

    child<QPushButton>(&window, u"Command3"_s)->click();
    ASSERT_EQ(users->MaxRows(), 2);
    for (int r = 1; r <= 34; ++r)
        EXPECT_FALSE(rights->IsChecked(r, 5)) << r; // a new user starts clean
    type(users, 2, 1, u"ogretmen"_s);
    type(users, 2, 2, u"sir123"_s);
    int s2 = 0;
    for (int r = 1; r <= 34; ++r) {
        if (rights->GetText(r, 4) == u"S2"_s)
            s2 = r;
    }
    ASSERT_GT(s2, 0);
    tick(rights, s2, 5, true);
    auto *kaydet = child<QPushButton>(&window, u"KayitTus"_s);
    ASSERT_TRUE(kaydet->isEnabled());
    kaydet->click();
    EXPECT_FALSE(kaydet->isEnabled());

    Db &db = *gAnaVeritabani;
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ogretmen'"_s).toInt(), 30);
    const QString stored =
        db.scalar(u"SELECT KullaniciSifre FROM Kullanici WHERE KullaniciAdi = 'ogretmen'"_s).toString();
    EXPECT_FALSE(stored.contains(u"sir123"_s));
    EXPECT_TRUE(Kullanicilar::SifreOzetiDogrula(u"sir123"_s, stored));
    EXPECT_EQ(users->GetText(2, 2), QString());
    const auto trees = KomutTablosu::AgacKomutlari(KomutTablosu::YetkiListesi(db, u"ogretmen"_s));
    QStringList group1;
    for (const auto &k : trees[1])
        group1.append(k.anahtar);
    EXPECT_FALSE(group1.contains(u"S2"_s));
    EXPECT_TRUE(group1.contains(u"S1"_s));

    // The logged-in user is not deleted; the question comes first.
    users->SetActiveCell(1, 1);
    MsgBoxScript boxes;
    boxes.expect(u"'admin' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::Yes)
        .expect(u"silinemez"_s);
    child<QPushButton>(&window, u"Command6"_s)->click();
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'admin'"_s).toInt(), 30);
    EXPECT_EQ(boxes.shown()[0].defaultAnswer(), vb::No);
}

TEST_F(DefinitionWindowTest, UsersWindowRefusesToSaveWithoutTheWriteRight)
{
    gYazmaYetkisi = false;
    frmKullaniciBelirlemeSifre window;
    auto *users = child<SpreadGrid>(&window, u"vaSpread1"_s);
    child<QPushButton>(&window, u"Command3"_s)->click();
    const int row = users->MaxRows();
    type(users, row, 1, u"yeni"_s);
    type(users, row, 2, u"p"_s);
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklik yapma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz"_s);
    child<QPushButton>(&window, u"KayitTus"_s)->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"Uyarı"_s});
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'yeni'"_s).toInt(),
              0);
}

TEST_F(DefinitionWindowTest, InstitutionWindowSavesTheAccountScrambledAndOpensThePanelWithoutIt)
{
    QStringList opened;
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        opened.append(r.target);
        return true;
    });
    {
        frmSabitBilgiler window;
        EXPECT_EQ(child<QLineEdit>(&window, u"txtSinavKod"_s)->text(), u"1"_s);
        EXPECT_EQ(child<QLineEdit>(&window, u"mskSinavTarih"_s)->text(), u"25.09.2011"_s);
        child<QPushButton>(&window, u"Command1"_s)->click();
        EXPECT_EQ(child<QLineEdit>(&window, u"txtGSMCountryCode"_s)->text(), u"090"_s);
        auto *pass = child<QLineEdit>(&window, u"txtSMSPassword"_s);
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
        child<QLineEdit>(&window, u"txtSMSUserName"_s)->setText(u"kurs"_s);
        pass->setText(u"parola9"_s);
        child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
        child<QLineEdit>(&window, u"txtSinavAd"_s)->setText(u"Deneme Yeni"_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
        child<QPushButton>(&window, u"Command1"_s)->click();
        child<QPushButton>(&window, u"cmdZentaMessagingService"_s)->click();
    }
    Shell::setHandler(std::move(previous));
    const DbRow row =
        gAnaVeritabani->query(u"SELECT SMS_User, SMS_Password FROM SabitBilgiler WHERE Yil = '2011'"_s)
            .value(0);
    EXPECT_EQ(row[0].toString(), KorvenModule::SifreKodla(u"kurs"_s));
    EXPECT_NE(row[1].toString(), u"parola9"_s);
    EXPECT_EQ(KorvenModule::SifreCoz(row[1].toString()), u"parola9"_s);
    EXPECT_EQ(
        gAnaVeritabani->scalar(u"SELECT SinavAd FROM Sinavlar WHERE SinavID = ?"_s, {gSinavID}).toString(),
        u"Deneme Yeni"_s);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(opened[0].contains(u"User="_s));
    EXPECT_FALSE(opened[0].contains(row[1].toString()));
}

TEST_F(DefinitionWindowTest, InstitutionWindowSaysWhenOnlyTheExamCopyFailedAndFollowsTheSavedRecords)
{
    ASSERT_TRUE(exam()->exec(u"CREATE TRIGGER kopyaRed BEFORE UPDATE ON Kurumlar "
                             "BEGIN SELECT RAISE(ABORT, 'kopya reddedildi'); END"_s));
    frmSabitBilgiler window;
    child<QLineEdit>(&window, u"txtKurumAd"_s)->setText(u"Yeni Ad"_s);
    child<QLineEdit>(&window, u"txtSinavAd"_s)->setText(u"Yeni Deneme"_s);
    const QString bayrak = QDir(gProgramYolu).filePath(u"eskiUyg.txt"_s);
    {
        QFile f(bayrak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Bilgiler kaydedildi, ancak sınavın veritabanına yazılamadı"_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    }
    EXPECT_EQ(
        gAnaVeritabani->scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
        u"Yeni Ad"_s);
    EXPECT_EQ(gKurumAd, u"Yeni Ad"_s);
    EXPECT_EQ(gSinavAd, u"Yeni Deneme"_s);
    EXPECT_NE(exam()->scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
              u"Yeni Ad"_s);
    EXPECT_TRUE(QFile::exists(bayrak)); // the save did not succeed as a whole
}

TEST_F(DefinitionWindowTest, AWebPanelAddressThatIsNoWebAddressIsNotOpenedAndTheUserIsTold)
{
    writeFile(u"Ayarlar.ini"_s, "[SMS]\r\nPanelAdresi=javascript:alert(1)\r\n");
    QStringList opened;
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        opened.append(r.target);
        return true;
    });
    {
        frmSabitBilgiler window;
        child<QPushButton>(&window, u"Command1"_s)->click();
        MsgBoxScript boxes;
        boxes.expect(u"SMS panelinin adresi bir web adresi (http veya https) değil"_s);
        child<QPushButton>(&window, u"cmdZentaMessagingService"_s)->click();
        EXPECT_EQ(boxes.count(), 1);
    }
    Shell::setHandler(std::move(previous));
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
}

TEST_F(DefinitionWindowTest, InstitutionWindowDistrictsYearsFlagFileAndAnotherExam)
{
    Db &db = *gAnaVeritabani;
    const int ilceID = db.scalar(u"SELECT IlceID FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toInt();
    const int ilID = db.scalar(u"SELECT IlID FROM Ilceler WHERE IlceID = ?"_s, {ilceID}).toInt();
    frmSabitBilgiler window;
    auto *il = child<QComboBox>(&window, u"cmbIl"_s);
    auto *ilce = child<QComboBox>(&window, u"cmbIlce"_s);
    auto *yil = child<QComboBox>(&window, u"cmbYil"_s);
    EXPECT_EQ(il->currentData().toInt(), ilID);
    EXPECT_EQ(ilce->count(), db.scalar(u"SELECT COUNT(*) FROM Ilceler WHERE IlID = ?"_s, {ilID}).toInt());
    EXPECT_EQ(ilce->currentData().toInt(), ilceID);
    ASSERT_EQ(yil->count(), 9);
    EXPECT_EQ(yil->itemText(0), u"2007-2008"_s);
    EXPECT_EQ(yil->currentIndex(), 4);
    EXPECT_EQ(yil->currentText(), u"2011-2012"_s);
    EXPECT_FALSE(yil->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(&window, u"txtSinavMDB"_s)->text().startsWith(u"./Data/2011/"_s));

    // Another province leaves no district chosen; the save is refused and writes nothing.
    const int baskaIl = il->currentIndex() == 0 ? 1 : 0;
    ASSERT_GT(il->count(), 1);
    il->setCurrentIndex(baskaIl);
    emit il->activated(baskaIl);
    EXPECT_EQ(ilce->currentIndex(), -1);
    ASSERT_GT(ilce->count(), 0);
    child<QLineEdit>(&window, u"txtKurumAd"_s)->setText(u"Yeni Ad"_s);
    const QString bayrak = QDir(gProgramYolu).filePath(u"eskiUyg.txt"_s);
    {
        QFile f(bayrak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen kurumun ilçesini seçiniz!"_s);
        child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    }
    EXPECT_EQ(db.scalar(u"SELECT IlceID FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toInt(), ilceID);
    EXPECT_NE(db.scalar(u"SELECT KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toString(),
              u"Yeni Ad"_s);
    EXPECT_TRUE(QFile::exists(bayrak));

    // With a district chosen the save goes through and the old flag file goes.
    ilce->setCurrentIndex(0);
    const int yeniIlce = ilce->currentData().toInt();
    child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    EXPECT_EQ(db.scalar(u"SELECT IlceID FROM Kurumlar WHERE KurumID = ?"_s, {gKurumID}).toInt(), yeniIlce);
    EXPECT_EQ(gKurumAd, u"Yeni Ad"_s);
    EXPECT_FALSE(QFile::exists(bayrak));

    // After the exam choice the window shows the exam that is active now.
    const int sabitID = db.scalar(u"SELECT SabitID FROM Sinavlar WHERE SinavID = ?"_s, {gSinavID}).toInt();
    ASSERT_TRUE(db.exec(u"INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                        "VALUES (?, '2', 'İkinci', '2011-11-06', 2)"_s,
                        {sabitID}));
    const int ikinci = int(db.lastInsertId());
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(d->objectName(), u"frmSinavSecim"_s);
        gSinavID = ikinci; // what choosing the exam leaves behind
        return int(QDialog::Accepted);
    });
    child<QPushButton>(&window, u"cmdSinavDegistir"_s)->click();
    EXPECT_EQ(child<QLineEdit>(&window, u"txtSinavKod"_s)->text(), u"2"_s);
    EXPECT_EQ(child<QLineEdit>(&window, u"txtSinavAd"_s)->text(), u"İkinci"_s);
    EXPECT_EQ(child<QLineEdit>(&window, u"mskSinavTarih"_s)->text(), u"06.11.2011"_s);
    EXPECT_EQ(child<QComboBox>(&window, u"cmbSinavTuru"_s)->currentText(), u"LYS"_s);
    EXPECT_TRUE(child<QLineEdit>(&window, u"txtSinavMDB"_s)
                    ->text()
                    .endsWith(QFileInfo(KorvenModule::SinavMDBYolu(ikinci)).fileName()));
}

TEST_F(DefinitionWindowTest, WebPanelTakesThePanelsValuesOnlyWhenNoAccountIsInMemory)
{
    QStringList opened;
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        opened.append(r.target);
        return true;
    });
    const struct
    {
        QVariant storedUser, storedPassword;
        QString expectedUser, expectedPassword;
        int expectedPrefix, expectedPackage;
    } cases[] = {
        {KorvenModule::SifreKodla(u"kurs"_s), KorvenModule::SifreKodla(u"p1"_s), u"kurs"_s, u"p1"_s, 0, 0},
        {QVariant(), QVariant(), u"yeni"_s, u"sif"_s, 4, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expectedUser.toStdString());
        ASSERT_TRUE(gAnaVeritabani->exec(u"UPDATE SabitBilgiler SET SMS_User = ?, SMS_Password = ?, "
                                         "GSM_Prefix = NULL, SMS_Paket = NULL WHERE Yil = '2011'"_s,
                                         {c.storedUser, c.storedPassword}));
        frmSabitBilgiler window;
        child<QPushButton>(&window, u"Command1"_s)->click();
        child<QLineEdit>(&window, u"txtSMSUserName"_s)->setText(u" yeni "_s);
        child<QLineEdit>(&window, u"txtSMSPassword"_s)->setText(u" sif "_s);
        child<QLineEdit>(&window, u"txtGSMCodeDigitCount"_s)->setText(u"4"_s);
        child<QRadioButton>(&window, u"optMessageSendCount4"_s)->setChecked(true);
        child<QPushButton>(&window, u"cmdZentaMessagingService"_s)->click();
        EXPECT_EQ(gSmsKullanici, c.expectedUser);
        EXPECT_EQ(gSmsSifre, c.expectedPassword);
        EXPECT_EQ(gSmsOnekHane, c.expectedPrefix);
        EXPECT_EQ(gSmsPaket, c.expectedPackage);
    }
    Shell::setHandler(std::move(previous));
    ASSERT_EQ(opened.size(), 2);
    for (const QString &address : opened)
        EXPECT_FALSE(address.contains(u"Pass="_s) || address.contains(u"User="_s)) << address.toStdString();
}

TEST_F(DefinitionWindowTest, HubOpensTestsScoreTypesAndWeightsAndTestsOpenTheirSubjects)
{
    QStringList opened;
    int dersTestID = -1;
    setModalHandler([&](QDialog *d) {
        opened.append(d->objectName());
        if (auto *tests = qobject_cast<frmSinavTestTanimlama *>(d))
            child<QPushButton>(tests, u"cmdDersler"_s)->click();
        if (auto *dersler = qobject_cast<frmSinavDersTanimlama *>(d)) {
            dersTestID = dersler->TestID;
            EXPECT_EQ(child<SpreadGrid>(d, u"sprDersler"_s)->MaxRows(), 4);
        }
        return int(QDialog::Rejected);
    });
    frmHesaplamaBilgileri hub;
    child<QPushButton>(&hub, u"cmdBolumGirisi"_s)->click();
    child<QPushButton>(&hub, u"cmdPuanTipGirisi"_s)->click();
    child<QPushButton>(&hub, u"cmdKatsayiGirisi"_s)->click();
    EXPECT_EQ(opened, (QStringList{u"frmSinavTestTanimlama"_s, u"frmSinavDersTanimlama"_s,
                                   u"frmSinavPuanTipTanimlama"_s, u"frmSinavKatsayiTanimlama"_s}));
    EXPECT_EQ(dersTestID, 1);
}

TEST_F(DefinitionWindowTest, UsersWindowAsksBeforeLeavingAChangedRowAndRenamesCleanly)
{
    ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici"_s));
    QList<Kullanicilar::KomutSatiri> komutlar;
    for (const auto &k : KomutTablosu::Komutlar())
        komutlar.append({k.anahtar, k.baslik});
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"p1"_s, komutlar));
    gKullaniciAdi = u"admin"_s;
    gYazmaYetkisi = true;
    frmKullaniciBelirlemeSifre window;
    auto *users = child<SpreadGrid>(&window, u"vaSpread1"_s);
    child<QPushButton>(&window, u"Command3"_s)->click();
    type(users, 2, 1, u"ali"_s);
    type(users, 2, 2, u"x"_s);
    child<QPushButton>(&window, u"KayitTus"_s)->click();
    type(users, 2, 1, u"veli"_s);
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklikler Kaydedilsin Mi?"_s, vb::Yes);
    emit users->LeaveRow(2, 1);
    EXPECT_EQ(boxes.titles(), QStringList{u"Değişiklik Yaptınız"_s});
    Db &db = *gAnaVeritabani;
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ali'"_s).toInt(), 0);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'veli'"_s).toInt(), 30);
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"veli"_s, u"x"_s));
}

// The users window with "admin" (every right) logged in and a second user "ali".
class UsersWindowTest : public DefinitionWindowTest
{
protected:
    void SetUp() override
    {
        DefinitionWindowTest::SetUp();
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Kullanici"_s));
        QList<Kullanicilar::KomutSatiri> komutlar;
        for (const auto &k : KomutTablosu::Komutlar())
            komutlar.append({k.anahtar, k.baslik});
        ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(*gAnaVeritabani, u"admin"_s, u"p1"_s, komutlar));
        ASSERT_TRUE(gAnaVeritabani->exec(
            u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, KullaniciProgramKodu, "
            "KullaniciOkuma, KullaniciYazma, KullaniciGizli) SELECT 'ali', KullaniciSifre, KullaniciProgram, "
            "KullaniciProgramKodu, 0, 0, 0 FROM Kullanici WHERE KullaniciAdi = 'admin'"_s));
        gKullaniciAdi = u"admin"_s;
        gYazmaYetkisi = true;
        window = std::make_unique<frmKullaniciBelirlemeSifre>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        users = child<SpreadGrid>(window.get(), u"vaSpread1"_s);
        rights = child<SpreadGrid>(window.get(), u"vaSpread2"_s);
    }
    void TearDown() override
    {
        window.reset();
        DefinitionWindowTest::TearDown();
    }
    int rows(const QString &ad)
    {
        return gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = ?"_s, {ad})
            .toInt();
    }
    // Key by key as the keyboard gives them (press and release, the letter's key code), also
    // for the letters that QTest::keyClicks cannot type.
    static void userTypes(QWidget *target, const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
    void typeKeys(QWidget *target, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        for (const QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, mods, QString(ch));
            QApplication::sendEvent(target, &key);
        }
    }

    std::unique_ptr<frmKullaniciBelirlemeSifre> window;
    SpreadGrid *users = nullptr;
    SpreadGrid *rights = nullptr;
};

TEST_F(UsersWindowTest, ThePasswordIsNeverShownAndTakesEveryLetterTheLoginTakes)
{
    ASSERT_EQ(users->MaxRows(), 2);
    EXPECT_TRUE(users->GetPassword(1, 2));
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
    type(users, 2, 2, u"yeni9"_s);
    const QModelIndex cell = users->sheet()->index(1, 1);
    EXPECT_EQ(users->sheet()->data(cell, Qt::DisplayRole).toString(), u"*****"_s);
    EXPECT_EQ(users->GetText(2, 2), u"yeni9"_s);

    users->SetActiveCell(2, 2);
    users->SetEditMode(true);
    auto *editor = users->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    editor->clear();
    // Typed key by key, as the user types it: the Turkish letters stay.
    userTypes(editor, u"çiçek1"_s);
    typeKeys(editor, u"ğüşöİı;"_s);
    EXPECT_EQ(editor->text(), u"çiçek1ğüşöİı;"_s);
    editor->clear();
    userTypes(editor, u"çiçek1"_s);
    users->SetEditMode(false);
    EXPECT_EQ(users->GetText(2, 2), u"çiçek1"_s);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(*gAnaVeritabani, u"ali"_s, u"çiçek1"_s));
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(*gAnaVeritabani, u"ali"_s, u"iek1"_s));
}

TEST_F(UsersWindowTest, WithoutTheWriteRightTheExitQuestionRefusesTheSaveAndClosesAnyway)
{
    gYazmaYetkisi = false; // another command was opened from the main window since
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    ASSERT_EQ(child<QLabel>(window.get(), u"txtKullaniciAdi"_s)->text(), u"ali"_s);
    tick(rights, 2, 2, true);
    ASSERT_TRUE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklikler Kaydedilsin mi?"_s, vb::Yes)
        .expect(u"Değişiklik yapma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz"_s);
    child<QPushButton>(window.get(), u"Command2"_s)->click();
    EXPECT_EQ(boxes.titles(), (QStringList{u"Dikkat"_s, u"Uyarı"_s}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(
        gAnaVeritabani
            ->scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'ali' AND KullaniciOkuma <> 0"_s)
            .toInt(),
        0);
    EXPECT_EQ(rows(u"ali"_s), 30);
}

TEST_F(UsersWindowTest, DeletingAUserWithUnsavedChangesNeitherAsksAgainNorBringsHimBack)
{
    ASSERT_TRUE(gAnaVeritabani->exec(
        u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, KullaniciProgramKodu, "
        "KullaniciOkuma, KullaniciYazma, KullaniciGizli) SELECT 'veli', KullaniciSifre, KullaniciProgram, "
        "KullaniciProgramKodu, 0, 0, 0 FROM Kullanici WHERE KullaniciAdi = 'ali'"_s));
    window.reset();
    window = std::make_unique<frmKullaniciBelirlemeSifre>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    users = child<SpreadGrid>(window.get(), u"vaSpread1"_s);
    rights = child<SpreadGrid>(window.get(), u"vaSpread2"_s);
    window->show();
    ASSERT_EQ(users->MaxRows(), 3);

    // The last row (veli), then a row with a user below it (ali): a new password and marks
    // typed, not saved, then the user deleted. Only the delete question is shown.
    const struct
    {
        int row;
        QString ad;
    } cases[] = {{3, u"veli"_s}, {2, u"ali"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad.toStdString());
        ASSERT_EQ(users->GetText(c.row, 1), c.ad);
        users->setCurrentIndex(users->sheet()->index(c.row - 1, 0));
        type(users, c.row, 2, u"yeni5"_s);
        child<QPushButton>(window.get(), u"Command1"_s)->click();
        ASSERT_TRUE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());
        MsgBoxScript boxes;
        boxes.expect(u"'"_s + c.ad + u"' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::Yes);
        child<QPushButton>(window.get(), u"Command6"_s)->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(rows(c.ad), 0);
        EXPECT_EQ(users->MaxRows(), c.row - 1);
        EXPECT_FALSE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());
    }
    EXPECT_EQ(rows(u"admin"_s), 30);
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM Kullanici"_s).toInt(), 30);
}

TEST_F(UsersWindowTest, ANewPasswordAloneRewritesEveryRowAndTheOldOneNoLongerLogsIn)
{
    window->show();
    users->setCurrentIndex(users->sheet()->index(1, 0));
    ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
    type(users, 2, 2, u"yeni7"_s);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    Db &db = *gAnaVeritabani;
    EXPECT_EQ(rows(u"ali"_s), 30);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(DISTINCT KullaniciSifre) FROM Kullanici WHERE KullaniciAdi = 'ali'"_s)
                  .toInt(),
              1);
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"ali"_s, u"yeni7"_s));
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(db, u"ali"_s, u"p1"_s));
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"admin"_s, u"p1"_s));

    // Saving the rights again without typing a password keeps the new one.
    tick(rights, 2, 2, true);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"ali"_s, u"yeni7"_s));
}

TEST_F(UsersWindowTest, EnterOnTheLastRowAddsARowAndKeepsWhatIsBeingTyped)
{
    window->show();
    child<QPushButton>(window.get(), u"Command3"_s)->click();
    ASSERT_EQ(users->MaxRows(), 3);
    users->SetEditMode(false);
    auto *kaydet = child<QPushButton>(window.get(), u"KayitTus"_s);
    const auto enter = [this] {
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(users, &ret);
    };

    // An empty row is already waiting: Enter adds none.
    enter();
    EXPECT_EQ(users->MaxRows(), 3);

    type(users, 3, 1, u"veli"_s);
    type(users, 3, 2, u"pw7"_s);
    tick(rights, 2, 2, true);
    enter();
    EXPECT_EQ(users->MaxRows(), 4);
    EXPECT_EQ(users->ActiveRow(), 3);
    EXPECT_TRUE(rights->IsChecked(2, 2));
    ASSERT_TRUE(kaydet->isEnabled());
    kaydet->click();
    EXPECT_EQ(rows(u"veli"_s), 30);
    EXPECT_EQ(gAnaVeritabani
                  ->scalar(u"SELECT KullaniciOkuma FROM Kullanici WHERE KullaniciAdi = 'veli' AND "
                           "KullaniciProgramKodu = ?"_s,
                           {rights->GetText(2, 4)})
                  .toInt(),
              -1);
}

TEST_F(UsersWindowTest, ColumnButtonsSetThenClearTheirColumnAndStayPressedBetween)
{
    // The window is neither maximised nor minimised.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    auto *okuma = child<QPushButton>(window.get(), u"Command1"_s);
    auto *kaydet = child<QPushButton>(window.get(), u"KayitTus"_s);
    EXPECT_FALSE(kaydet->isEnabled());
    EXPECT_FALSE(okuma->isChecked());
    okuma->click();
    EXPECT_TRUE(kaydet->isEnabled());
    EXPECT_EQ(okuma->text(), u"Okuma İş&aretsiz"_s);
    EXPECT_TRUE(okuma->isChecked());
    int commands = 0;
    for (int r = 1; r <= rights->MaxRows(); ++r) {
        if (rights->GetCellType(r, 2) != SpreadGrid::CellType::Check) {
            EXPECT_EQ(rights->GetText(r, 2), QString()) << r; // group rows have no mark
            continue;
        }
        ++commands;
        EXPECT_TRUE(rights->IsChecked(r, 2)) << r;
    }
    EXPECT_EQ(commands, 30);
    okuma->click();
    EXPECT_EQ(okuma->text(), u"Okuma İş&aretli  "_s);
    EXPECT_FALSE(okuma->isChecked());
    for (int r = 1; r <= rights->MaxRows(); ++r)
        EXPECT_FALSE(rights->IsChecked(r, 2)) << r;

    auto *gizle = child<QPushButton>(window.get(), u"Command7"_s);
    gizle->click();
    EXPECT_EQ(gizle->text(), u"Gizle İş&aretsiz"_s);
    EXPECT_EQ(child<QPushButton>(window.get(), u"Command4"_s)->text(), u"Yazma İş&aretli"_s);
}

TEST_F(UsersWindowTest, RowCommandsInsertAtTheRowAndDeleteOnlyWithAQuestion)
{
    // Row 1 is admin, row 2 ali (Turkish order). The new row takes ali's place with clean rights.
    ASSERT_EQ(users->GetText(2, 1), u"ali"_s);
    users->SetActiveCell(2, 1);
    emit users->LeaveRow(1, 2);
    child<QPushButton>(window.get(), u"Command1"_s)->click(); // ali's reads all set, not saved
    MsgBoxScript boxes;
    boxes.expect(u"Değişiklikler Kaydedilsin Mi?"_s, vb::No);
    window->findChild<QAction *>(u"Satir_Ekle"_s)->trigger();
    ASSERT_EQ(users->MaxRows(), 3);
    EXPECT_EQ(users->GetText(2, 1), QString());
    EXPECT_EQ(users->GetText(3, 1), u"ali"_s);
    EXPECT_EQ(users->ActiveRow(), 2);
    for (int r = 1; r <= rights->MaxRows(); ++r)
        EXPECT_FALSE(rights->IsChecked(r, 2)) << r;
    EXPECT_FALSE(child<QPushButton>(window.get(), u"KayitTus"_s)->isEnabled());

    // Delete on ali asks first; No keeps him.
    users->SetActiveCell(3, 1);
    boxes.expect(u"'ali' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::No);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(users, &del);
    EXPECT_EQ(rows(u"ali"_s), 30);
    EXPECT_EQ(users->MaxRows(), 3);
    boxes.expect(u"'ali' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s, vb::Yes);
    window->findChild<QAction *>(u"Satir_Sil"_s)->trigger();
    EXPECT_EQ(rows(u"ali"_s), 0);
    EXPECT_EQ(users->MaxRows(), 2);
    EXPECT_EQ(boxes.count(), 3);

    // The logged-in user is refused with the critical icon.
    users->SetActiveCell(1, 1);
    boxes.expect(u"'admin'"_s, vb::Yes).expect(u"silinemez"_s);
    child<QPushButton>(window.get(), u"Command6"_s)->click();
    EXPECT_EQ(boxes.shown().last().icon(), vb::Critical);
    EXPECT_EQ(boxes.shown().last().title, u"Dikkat"_s);
    EXPECT_EQ(rows(u"admin"_s), 30);

    // With one row left the row menu's delete does nothing.
    users->DeleteRows(2, 1);
    ASSERT_EQ(users->MaxRows(), 1);
    window->findChild<QAction *>(u"Satir_Sil"_s)->trigger();
    EXPECT_EQ(users->MaxRows(), 1);
    EXPECT_EQ(boxes.count(), 5);
}

TEST_F(UsersWindowTest, DeleteWhileTypingANameDeletesACharacterNotTheUser)
{
    window->show();
    users->SetActiveCell(2, 1);
    users->SetEditMode(true);
    auto *editor = users->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    MsgBoxScript boxes; // no question may come
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(editor, &del);
    EXPECT_EQ(editor->text(), u"li"_s);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rows(u"ali"_s), 30);
}

TEST_F(UsersWindowTest, RenamingTheLoggedInUserFollowsHimIntoTheProgram)
{
    ASSERT_EQ(users->GetText(1, 1), u"admin"_s);
    users->SetActiveCell(1, 1);
    type(users, 1, 1, u"yonetici"_s);
    child<QPushButton>(window.get(), u"KayitTus"_s)->click();
    EXPECT_EQ(rows(u"admin"_s), 0);
    EXPECT_EQ(rows(u"yonetici"_s), 30);
    EXPECT_EQ(gKullaniciAdi, u"yonetici"_s);
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(*gAnaVeritabani, u"yonetici"_s, u"p1"_s));
}

TEST_F(UsersWindowTest, PrintShowsTheRightsOfTheActiveUser)
{
    users->SetActiveCell(1, 1);
    ASSERT_EQ(users->GetText(1, 1), u"admin"_s);
    // admin reads every command; the write marks are set and cleared again on screen.
    child<QPushButton>(window.get(), u"Command4"_s)->click();
    child<QPushButton>(window.get(), u"Command4"_s)->click();
    QStringList texts;
    int pages = 0;
    setModalHandler([&](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        preview->ensureRun();
        pages = preview->report()->pages().count();
        for (const ReportPage &page : preview->report()->pages().pages)
            texts += page.texts();
        return int(QDialog::Rejected);
    });
    child<QPushButton>(window.get(), u"Command5"_s)->click();
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(texts.contains(u"Kullanıcı Yetkileri"_s));
    EXPECT_TRUE(texts.contains(u"admin"_s));
    EXPECT_TRUE(texts.contains(u"(Sınav İşlemleri)"_s));
    EXPECT_TRUE(texts.contains(u"Kullanıcı Belirleme ve Şifre"_s));
    EXPECT_EQ(texts.count(u"X"_s), 30);
    // Printing changes nothing that waits to be saved.
    EXPECT_EQ(rows(u"admin"_s), 30);
}

TEST_F(DefinitionWindowTest, SmsPanelDefaultsAndPackages)
{
    ASSERT_TRUE(
        gAnaVeritabani->exec(u"UPDATE SabitBilgiler SET SMS_Paket = 5, GSM_Prefix = 0, Ulke_Kodu = NULL "
                             "WHERE Yil = '2011'"_s));
    frmSabitBilgiler window;
    EXPECT_EQ(gSmsPaket, 5);
    child<QPushButton>(&window, u"Command1"_s)->click();
    EXPECT_FALSE(child<QWidget>(&window, u"fraMain"_s)->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&window, u"optMessageSendCount6"_s)->isChecked());
    EXPECT_EQ(child<QLineEdit>(&window, u"txtGSMCodeDigitCount"_s)->text(), u"3"_s);
    EXPECT_EQ(child<QLineEdit>(&window, u"txtGSMNumberDigitCount"_s)->text(), u"7"_s);
    child<QRadioButton>(&window, u"optMessageSendCount2"_s)->setChecked(true);
    child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
    EXPECT_TRUE(child<QWidget>(&window, u"fraMain"_s)->isEnabled());
    EXPECT_EQ(gSmsUlkeKodu, u"090"_s);
    EXPECT_EQ(gSmsOnekHane, 3);
    EXPECT_EQ(gSmsNumaraHane, 7);
    EXPECT_EQ(gSmsPaket, 50);

    // A digit count far beyond the 16-bit range is refused at saving, and nothing is written.
    child<QPushButton>(&window, u"Command1"_s)->click();
    child<QLineEdit>(&window, u"txtGSMCodeDigitCount"_s)->setText(QString(40, u'9'));
    child<QLineEdit>(&window, u"txtGSMNumberDigitCount"_s)->setText(u"6.5"_s);
    child<QPushButton>(&window, u"cmdCloseSMS"_s)->click();
    EXPECT_EQ(gSmsNumaraHane, 6); // rounded half to even
    MsgBoxScript boxes;
    boxes.expect(u"GSM hane sayıları 0 ile 32767 arasında olmalıdır!"_s);
    child<QPushButton>(&window, u"cmdKaydet"_s)->click();
    EXPECT_EQ(boxes.shown().value(0).icon(), vb::Critical);
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT SMS_Paket FROM SabitBilgiler WHERE Yil = '2011'"_s).toInt(), 5);
}

} // namespace
