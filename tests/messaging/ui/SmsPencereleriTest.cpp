// The three SMS windows as a user drives them.

#include "../SmsFixture.h"

#include "BoyananIlerleme.h"
#include "IlerlemeSirasi.h"
#include "PuanlanmisSinav.h"
#include "SonucOkumasi.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SmsGonderim.h"
#include "messaging/SmsListeleri.h"
#include "messaging/ui/Frm_SendSms.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"
#include "messaging/ui/frm_SMS_herkese.h"
#include "MsgBoxScript.h"

#include <functional>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Presses a send button; true when it went as far as opening the sending window.
bool gonderenPencereAcildi(QPushButton *gonder)
{
    bool acildi = false;
    setModalHandler([&](QDialog *) {
        acildi = true;
        return 0;
    });
    gonder->click();
    setModalHandler({});
    return acildi;
}

} // namespace

TEST_F(SmsTest, ComposingWindowsOpenWithTheirClassesAndDefaults)
{
    gKurumAd = u"Deneme Kurs"_s;
    ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    ogrenciEkle(2, u"Can"_s, u"Demir"_s, u"11"_s, QVariant(), u""_s, u""_s);
    sonuclariYaz();
    frm_SMS_herkese h;
    EXPECT_EQ(h.windowTitle(), u"Toplu Mesaj Gönderimi"_s);
    EXPECT_EQ(h.spr1->MaxRows(), 2);
    EXPECT_EQ(h.basliktxt->toPlainText(), u"Deneme Kurs"_s);
    EXPECT_EQ(h.say->text(), u"11"_s);
    EXPECT_TRUE(h.Option4->isChecked());
    EXPECT_EQ(h.AliciSekli(), Module_SMSPN::Herhangi);

    frm_SMS_SinavSonuc s;
    EXPECT_EQ(s.objectName(), u"frm_SMS_SinavSonuc"_s);
    EXPECT_EQ(s.windowTitle(), u"Sınav ve Devamsızlık Mesajı Gönderme"_s);
    EXPECT_TRUE(s.OptPuan->isChecked());
    EXPECT_TRUE(s.SinavBilgisiGoster->isChecked());
    EXPECT_FALSE(s.chkKurumSira->isChecked());
    EXPECT_TRUE(s.chkPuan[14]->isChecked());
    EXPECT_FALSE(s.chkPuan[15]->isChecked());

    s.spr1->SetText(-1, 1, u"1"_s);
    s.SecmeliOgrenciGetir();
    EXPECT_EQ(s.SprOgrenci->MaxRows(), 2);

    // The class with no branch lists its student, unticked without a phone number.
    h.spr1->SetText(1, 1, u"1"_s);
    h.SinifOgrencileriGetir();
    ASSERT_EQ(h.spr2->MaxRows(), 1);
    EXPECT_EQ(h.spr2->GetText(1, 4), u"Can Demir"_s);
    EXPECT_TRUE(h.spr2->sheet()->GetLock(1, 1));

    // Another exam: the classes are read again and the students go.
    SinavBaglami::instance().bildir();
    EXPECT_EQ(h.spr2->MaxRows(), 0);
    EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
    EXPECT_EQ(s.spr1->MaxRows(), 2);
    EXPECT_EQ(h.spr1->MaxRows(), 2);
    EXPECT_EQ(h.spr1->GetText(1, 1), u""_s);
}

TEST_F(SmsTest, ResultWindowAsksForAClassAndNamesItsTickButton)
{
    ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    sonuclariYaz();
    frm_SMS_SinavSonuc s;
    {
        MsgBoxScript kutular;
        kutular.expect(u"en az bir sınıf işaretleyiniz"_s);
        s.Command5->click();
        ASSERT_EQ(kutular.count(), 1);
        EXPECT_EQ(kutular.titles().front(), u"Dikkat !"_s);
        EXPECT_EQ(kutular.shown().front().icon(), vb::Exclamation);
        EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);

        s.spr1->SetText(1, 1, u"1"_s);
        s.Command5->click();
        EXPECT_EQ(kutular.count(), 1);
        EXPECT_EQ(s.SprOgrenci->MaxRows(), 1);
    }

    // The picture button is named for a screen reader by what its next press does.
    const auto ad = [&] {
        QAccessibleInterface *arayuz = QAccessible::queryAccessibleInterface(s.Command4);
        return arayuz ? arayuz->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(ad(), u"Telefonu olan öğrencileri işaretle"_s);
    s.Command4->click();
    EXPECT_EQ(ad(), u"Telefonu olan öğrencilerin işaretlerini kaldır"_s);
    s.Command4->click();
    EXPECT_EQ(s.SprOgrenci->GetText(1, 1), u"0"_s);
    EXPECT_EQ(ad(), u"Telefonu olan öğrencileri işaretle"_s);
}

// Results go to parents only when a scoring run computed them: an exam imported and not scored
// is said and lists nobody; a student the last run stopped before (his sheet has no net) is
// named, and left out when the officer goes on.
TEST_F(SmsTest, ResultWindowSendsOnlyResultsAScoringRunComputed)
{
    const long ali = ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    ogrenciEkle(2, u"Can"_s, u"Demir"_s, u"12"_s, u"A"_s, u"05551234568"_s, u""_s);
    ASSERT_TRUE(
        sinavDb().exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) SELECT OgrenciID, 1, 'AB' "
                       u"FROM Ogrenciler"_s));
    frm_SMS_SinavSonuc s;
    s.spr1->SetText(1, 1, u"1"_s);
    {
        MsgBoxScript kutular;
        kutular.expect(u"Sınavın puanları henüz hesaplanmamış."_s);
        s.Command5->click();
        EXPECT_EQ(kutular.count(), 1);
        EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
    }
    ASSERT_TRUE(
        sinavDb().exec(u"UPDATE Cevaplar SET Dogru = 3, Yanlis = 2, Bos = 0, Net = 2.5 WHERE OgrenciID = ?"_s,
                       {qint64(ali)}));
    // Counts alone, with no score row in the exam, are no scoring run's: still not scored.
    {
        MsgBoxScript kutular;
        kutular.expect(u"Sınavın puanları henüz hesaplanmamış."_s);
        s.Command5->click();
        EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
    }
    ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s,
                               {qint64(ali)}));
    // A run that stopped before Can: the exam's results stand, his sheet has no net.
    sonuclariKaydet(sinavDb());
    for (const int cevap : {vb::No, vb::Yes}) {
        MsgBoxScript kutular;
        kutular.expect(u"\r\n2 Can Demir (12A)\r\n"_s, cevap);
        s.Command5->click();
        EXPECT_EQ(kutular.count(), 1);
        ASSERT_EQ(s.SprOgrenci->MaxRows(), cevap == vb::Yes ? 1 : 0);
    }
    EXPECT_EQ(s.SprOgrenci->GetText(1, SmsListeleri::kOgrenciID), QString::number(ali));
    s.OptNet->setChecked(true);
    s.MesajOlustur(1);
    EXPECT_TRUE(s.mesajtxt->toPlainText().endsWith(u"TRK=2.5"_s)) << s.mesajtxt->toPlainText().toStdString();
}

// "Öğrenci Getir" is a run from the press: its progress window stands before the check of the
// results reads the exam, the check is its first step, and "Durdur" pressed there ends the run
// inside the check, with no list, no box and no further step. A check cut short leaves nothing
// behind: the next press checks again and gets the students.
TEST_F(SmsTest, GettingTheStudentsChecksTheResultsUnderTheRunsProgressAndItsStop)
{
    for (int i = 1; i <= 30; ++i)
        ogrenciEkle(i, u"Ad"_s + QString::number(i), u"Soyad"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    sonuclariYaz();
    frm_SMS_SinavSonuc s;
    s.spr1->SetText(1, 1, u"1"_s);
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    qint64 denetimSatiri = 0; // the rows the whole check read
    qint64 acilis = 0;        // the rows an opening of the exam reads
    {
        IlerlemeSirasi sira;
        ASSERT_TRUE(KorvenModule::OpenSinavMDB(gSinavID));
        acilis = IlerlemeSirasi::satir();
    }
    for (const bool durdur : {false, true}) {
        SCOPED_TRACE(durdur ? "stopped in the check" : "not stopped");
        // Another desk's change of a phone number: the check reads the exam again.
        ASSERT_TRUE(sinavDb().exec(u"UPDATE Ogrenciler SET CepTelefon = ? WHERE Numara = 1"_s,
                                   {durdur ? u"05551111111"_s : u"05552222222"_s}));
        IlerlemeSirasi sira(durdur ? denetim : QString());
        MsgBoxScript kutular;
        s.Command5->click();
        const qint64 son = IlerlemeSirasi::satir();
        EXPECT_EQ(kutular.count(), 0);
        ASSERT_FALSE(sira.pencereler.isEmpty());
        const QStringList adimlar =
            durdur ? QStringList{denetim} : QStringList{denetim, u"Öğrenciler Yükleniyor"_s};
        EXPECT_EQ(sira.basliklar(), adimlar);
        // Seen before the check read the exam: the rows before it are the opening's.
        EXPECT_LE(sira.pencereler.front().satir, acilis);
        if (!durdur) {
            ASSERT_EQ(sira.pencereler.size(), 2);
            denetimSatiri = sira.pencereler[1].satir - sira.pencereler[0].satir;
            EXPECT_GT(denetimSatiri, 60);
            EXPECT_EQ(s.SprOgrenci->MaxRows(), 30);
        } else {
            // The stop was taken within the check's first rows.
            EXPECT_LT(son - sira.pencereler.front().satir, denetimSatiri / 2);
            EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
        }
    }
    // Nothing of the stopped check stands for the results: they are read again and stand.
    IlerlemeSirasi sira;
    MsgBoxScript kutular;
    s.Command5->click();
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_EQ(s.SprOgrenci->MaxRows(), 30);
    ASSERT_EQ(sira.pencereler.size(), 2);
    EXPECT_GT(sira.pencereler[1].satir - sira.pencereler[0].satir, denetimSatiri / 2);
}

// The message beside the list is a listed student's: a press of "Öğrenci Getir" stopped (in the
// check or while the students are laid) or refused (no class ticked), and a class ticked anew,
// leave the list empty and no student's message with it.
TEST_F(SmsTest, ResultWindowShowsNoMessageBesideAnEmptyList)
{
    for (int i = 1; i <= 30; ++i)
        ogrenciEkle(i, u"Ad"_s + QString::number(i), u"Soyad"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    sonuclariYaz();
    frm_SMS_SinavSonuc s;
    const auto durdurulur = [&](const QString &adim) {
        IlerlemeSirasi sira(adim);
        MsgBoxScript kutular;
        s.Command5->click();
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(sira.basliklar().last(), adim);
    };
    struct Bosalma
    {
        const char *ad;
        std::function<void()> yap;
    };
    const Bosalma bosalmalar[] = {
        {"stopped in the check", [&] { durdurulur(u"Sonuçların Denetlenmesi"_s); }},
        {"stopped while the students are laid", [&] { durdurulur(u"Öğrenciler Yükleniyor"_s); }},
        {"refused with no class ticked",
         [&] {
             s.spr1->SetText(1, SmsListeleri::kSinifTik, u"0"_s);
             MsgBoxScript kutular;
             kutular.expect(u"Öğrencileri getirmek için önce en az bir sınıf işaretleyiniz."_s);
             s.Command5->click();
             EXPECT_EQ(kutular.count(), 1);
         }},
        {"a class ticked anew", [&] { emit s.spr1->Click(1, SmsListeleri::kSinifEtiket); }},
    };
    for (const Bosalma &b : bosalmalar) {
        SCOPED_TRACE(b.ad);
        s.spr1->SetText(1, SmsListeleri::kSinifTik, u"1"_s);
        s.Command5->click();
        ASSERT_EQ(s.SprOgrenci->MaxRows(), 30);
        ASSERT_FALSE(s.mesajtxt->toPlainText().isEmpty());
        b.yap();
        EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
        EXPECT_EQ(s.mesajtxt->toPlainText(), QString());
    }
}

TEST_F(SmsTest, TypingStopsAtTheLimitAndBackspaceGoesOn)
{
    gKurumAd.clear();
    frm_SMS_herkese h;
    h.show();
    h.mesajtxt->setFocus();
    QTest::keyClicks(h.mesajtxt, QString(450, u'a'));
    EXPECT_EQ(h.say->text(), u"450"_s);
    EXPECT_EQ(h.mesajtxt->palette().color(QPalette::Text), QColor(255, 0, 0));
    QTest::keyClicks(h.mesajtxt, u"bc"_s);
    EXPECT_EQ(h.mesajtxt->toPlainText().size(), 450);
    QTest::keyClick(h.mesajtxt, Qt::Key_Backspace);
    EXPECT_EQ(h.say->text(), u"449"_s);
    EXPECT_EQ(h.mesajtxt->palette().color(QPalette::Text), QColor(0, 0, 0));
    QTest::keyClicks(h.mesajtxt, u"xy"_s);
    EXPECT_TRUE(h.mesajtxt->toPlainText().endsWith(u"ax"_s));
    EXPECT_EQ(h.say->text(), u"450"_s);

    // A title takes its share of the 450.
    h.basliktxt->setPlainText(QString(10, u't'));
    EXPECT_EQ(h.say->text(), u"460"_s);
}

TEST_F(SmsTest, NothingQueuedIsRefused)
{
    ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    sonuclariYaz();
    frm_SMS_SinavSonuc s;
    s.spr1->SetText(1, 1, u"1"_s);
    s.SecmeliOgrenciGetir();
    ASSERT_EQ(s.SprOgrenci->MaxRows(), 1);
    s.Option1->setChecked(true); // parent's number: none
    MsgBoxScript kutular;
    kutular.expect(u"Seçili uygun öğrenci bulunamadı.\r\nLütfen öğrenci işaretleyiniz veya GSM numaralarını "
                   "kontrol ediniz."_s);
    const bool acildi = gonderenPencereAcildi(s.Command2);
    ASSERT_EQ(kutular.count(), 1);
    EXPECT_EQ(kutular.titles().front(), u"Dikkat !"_s);
    EXPECT_EQ(kutular.shown().front().icon(), vb::Critical);
    EXPECT_FALSE(acildi);
}

// The list holds the scores as they were when the students were got: after another program made
// the results old (the ratio in the exam file), "Gönder" says so, sends nothing and empties it.
TEST_F(SmsTest, ResultWindowAsksAtTheSendWhetherTheResultsAreCurrent)
{
    ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u"05551234560"_s);
    sonuclariYaz();
    frm_SMS_SinavSonuc s;
    s.spr1->SetText(1, 1, u"1"_s);
    s.SecmeliOgrenciGetir();
    ASSERT_EQ(s.SprOgrenci->MaxRows(), 1);
    s.SprOgrenci->SetText(1, 1, u"1"_s);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, &sinavDb()));
    MsgBoxScript kutular;
    kutular.expect(u"sınavın sonuçları güncel değil"_s);
    const bool acildi = gonderenPencereAcildi(s.Command2);
    EXPECT_EQ(kutular.count(), 1);
    EXPECT_FALSE(acildi);
    EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
}

// After a commit that changed nothing of the results, "Gönder" reads them again as the check's
// step of its press: its progress window stands, named and drawn, before the exam's state and its
// stored results are read, the rest of the program waiting, and the send window opens after it. "Durdur"
// there opens no send window, shows no box and keeps the list.
TEST_F(SmsTest, ResultSendReadsTheResultsAgainUnderTheChecksProgress)
{
    for (int i = 1; i <= 30; ++i)
        ogrenciEkle(i, u"Ad"_s + QString::number(i), u"Soyad"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    sonuclariYaz();
    frm_SMS_SinavSonuc s;
    s.show();
    s.spr1->SetText(1, 1, u"1"_s);
    s.SecmeliOgrenciGetir();
    ASSERT_EQ(s.SprOgrenci->MaxRows(), 30);
    s.SprOgrenci->SetText(1, 1, u"1"_s);
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    qint64 acilis = 0; // the rows an opening of the exam reads
    {
        IlerlemeSirasi sira;
        ASSERT_TRUE(KorvenModule::OpenSinavMDB(gSinavID));
        acilis = IlerlemeSirasi::satir();
    }
    for (const bool durdur : {false, true}) {
        SCOPED_TRACE(durdur ? "stopped in the check" : "not stopped");
        ASSERT_TRUE(baskaBirYazim(sinavDb()));
        MsgBoxScript kutular;
        bool acildi = false;
        if (durdur) {
            IlerlemeSirasi sira(denetim);
            acildi = gonderenPencereAcildi(s.Command2);
            EXPECT_EQ(sira.basliklar(), QStringList{denetim});
            // Seen before the exam's state was read: the rows before it are the opening's.
            ASSERT_FALSE(sira.pencereler.isEmpty());
            EXPECT_LE(sira.pencereler.front().satir, acilis);
        } else {
            BoyananIlerleme boya;
            bool boyaliydi = false;
            bool bekliyordu = false;
            SonucOkumasi okuma([&] {
                boyaliydi = boya.boyandi();
                bekliyordu = RunPacing::runWorking();
            });
            acildi = gonderenPencereAcildi(s.Command2);
            ASSERT_TRUE(okuma.okundu);
            EXPECT_EQ(okuma.pencere, denetim);
            EXPECT_TRUE(boyaliydi);
            EXPECT_TRUE(bekliyordu);
        }
        EXPECT_EQ(acildi, !durdur);
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(s.SprOgrenci->MaxRows(), 30);
    }
}

// The message shown beside the list is made from the list's scores and ranks: once the exam was
// scored again with other values, or another program made its results old (the ratio in the exam
// file), the next message shown (another row, another kind of message) is no old score but the
// refusal "Gönder" gives; the list and the message go.
TEST_F(SmsTest, ResultWindowShowsNoOldScoreAsAMessage)
{
    ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    ogrenciEkle(2, u"Can"_s, u"Demir"_s, u"12"_s, u"A"_s, u"05551234568"_s, u""_s);
    sonuclariYaz();
    struct Degisim
    {
        const char *ad;
        std::function<void()> yap;
        QString geri; // what undoes it
        QString metin;
    };
    const Degisim degisimler[] = {
        {"scored again with another score",
         [&] {
             ASSERT_TRUE(sinavDb().exec(u"UPDATE Puanlar SET Puan = 290"_s));
             sonuclariKaydet(sinavDb());
         },
         u"Liste hazırlandıktan sonra sınavın sonuçları değişti"_s},
        {"ratio changed in the exam file",
         [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, &sinavDb())); }, QString(),
         u"sınavın sonuçları güncel değil"_s},
    };
    for (const Degisim &d : degisimler) {
        for (const bool baskaSatir : {true, false}) {
            SCOPED_TRACE(std::string(d.ad) + (baskaSatir ? ", another row" : ", another kind"));
            ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, &sinavDb()));
            ASSERT_TRUE(sinavDb().exec(u"UPDATE Puanlar SET Puan = 300"_s));
            sonuclariKaydet(sinavDb());
            frm_SMS_SinavSonuc s;
            s.spr1->SetText(1, 1, u"1"_s);
            s.SecmeliOgrenciGetir();
            ASSERT_EQ(s.SprOgrenci->MaxRows(), 2);
            ASSERT_TRUE(s.mesajtxt->toPlainText().contains(u"300"_s))
                << s.mesajtxt->toPlainText().toStdString();
            d.yap();
            MsgBoxScript kutular;
            kutular.expect(d.metin);
            if (baskaSatir)
                s.MesajOlustur(2);
            else
                s.OptNet->setChecked(true);
            EXPECT_EQ(kutular.count(), 1);
            EXPECT_EQ(s.mesajtxt->toPlainText(), QString());
            EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
        }
    }
}

// An SMS account without its user name or password sends nothing: both composing windows say
// so, before the send window opens and before any request leaves; the sender itself refuses too.
TEST_F(SmsTest, AnIncompleteSmsAccountIsSaidAndNothingIsSent)
{
    const long ali = ogrenciEkle(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s, u"05551234567"_s, u""_s);
    // A scored exam: the result window lists only students with current results.
    ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, Net) "
                               u"VALUES (?, 1, 'AB', 3, 2, 0, 2.5)"_s,
                               {qint64(ali)}));
    ASSERT_TRUE(sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s,
                               {qint64(ali)}));
    sonuclariKaydet(sinavDb());
    struct Durum
    {
        const char *ad;
        QString kullanici;
        QString sifre;
    };
    const Durum durumlar[] = {
        {"neither", {}, {}},
        {"no user name", u"  "_s, u"parola"_s},
        {"no password", u"kurs"_s, {}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        gSmsKullanici = d.kullanici;
        gSmsSifre = d.sifre;
        bool acildi = false;
        setModalHandler([&](QDialog *) {
            acildi = true;
            return 0;
        });
        frm_SMS_herkese h;
        h.spr1->SetText(1, 1, u"1"_s);
        h.SinifOgrencileriGetir();
        ASSERT_EQ(h.spr2->MaxRows(), 1);
        h.mesajtxt->setPlainText(u"Yarin deneme sinavi var"_s);
        frm_SMS_SinavSonuc s;
        s.spr1->SetText(1, 1, u"1"_s);
        s.SecmeliOgrenciGetir();
        ASSERT_EQ(s.SprOgrenci->MaxRows(), 1);
        for (QPushButton *gonder : {h.Command2, s.Command2}) {
            MsgBoxScript kutular;
            kutular.expect(u"SMS hesabının kullanıcı adı ya da şifresi girilmemiş; mesajlar gönderilmedi."_s);
            gonder->click();
            EXPECT_FALSE(kutular.pending());
            EXPECT_EQ(kutular.shown().front().icon(), vb::Critical);
        }
        setModalHandler({});
        EXPECT_FALSE(acildi);

        auto k = kuyruk(2);
        SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"1"_s);
        EXPECT_FALSE(g.Gonder());
        EXPECT_EQ(g.gonderilen(), 0);
        EXPECT_TRUE(m_servis.istekler().isEmpty());
        EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 0);
    }
}

TEST_F(SmsTest, SendWindowLocksWhileARequestIsOut)
{
    auto k = kuyruk(250);
    m_servis.ekle(FakeSmsServer::soap(u"OK 1"_s));
    m_servis.ekle(FakeSmsServer::soap(u"ERROR 4"_s));
    Frm_SendSms *pencere = nullptr;
    int istekSirasinda = 0;
    SmsGonderim::Gonderici::setBekleyici([&](const std::function<void()> &istek) {
        // While the request is out: no button, no closing.
        ++istekSirasinda;
        EXPECT_FALSE(pencere->Cmd_SendSMS->isEnabled());
        EXPECT_FALSE(pencere->Cmd_Exit->isEnabled());
        EXPECT_TRUE(pencere->Picture1->isVisibleTo(pencere));
        pencere->reject();
        EXPECT_EQ(pencere->result(), 0);
        EXPECT_TRUE(pencere->gonderiyor());
        istek();
    });
    setModalHandler([&](QDialog *d) {
        pencere = qobject_cast<Frm_SendSms *>(d);
        EXPECT_NE(pencere, nullptr);
        EXPECT_EQ(pencere->windowTitle(), u"SMS Gönder"_s);
        EXPECT_EQ(pencere->Lbl_SMSCount->text(), u"250"_s);
        pencere->Cmd_SendSMS->click();
        EXPECT_EQ(pencere->StatusBar1->currentMessage(), u"Kullanıcı Adı/Şifresi Hatalı!"_s);
        EXPECT_EQ(pencere->Lbl_SMSGonderilen->text(), u"100"_s);
        EXPECT_EQ(pencere->Lbl_SMSGonderilemeyen->text(), u"150"_s);
        EXPECT_TRUE(pencere->Frame2->isVisibleTo(pencere));
        EXPECT_TRUE(pencere->Cmd_SendSMS->isEnabled());
        pencere->Cmd_SendSMS->click();
        EXPECT_EQ(pencere->StatusBar1->currentMessage(), u"Mesaj Gönderildi."_s);
        EXPECT_EQ(pencere->Lbl_SMSGonderilemeyen->text(), u"0"_s);
        EXPECT_FALSE(pencere->Cmd_SendSMS->isEnabled());
        EXPECT_TRUE(pencere->Cmd_Exit->isEnabled());
        return 0;
    });
    EXPECT_TRUE(SmsGonderimPenceresiAc(*k, 3, u"DO"_s, nullptr));
    setModalHandler({});
    SmsGonderim::Gonderici::setBekleyici({});
    EXPECT_EQ(istekSirasinda, 4);
    EXPECT_EQ(m_servis.istekler().size(), 4);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 250);
}

TEST_F(SmsTest, ComposingWindowSendsNothingTwiceAndAsksAboutUnknownMessages)
{
    SmsGonderim::GecmisiTemizle();
    gKurumAd = u"Kurs"_s;
    gSmsPaket = 1; // a common message goes to two numbers a request
    for (int i = 1; i <= 3; ++i)
        ogrenciEkle(i, u"Ad"_s + QString::number(i), u"Soyad"_s, u"12"_s, u"A"_s,
                    u"0555 100 00 0"_s + QString::number(i), u""_s);
    const QString ucuncu = Module_SMSPN::GsmNumaraDuzenle(u"0555 100 00 03"_s);
    frm_SMS_herkese h;
    h.spr1->SetText(1, 1, u"1"_s);
    h.SinifOgrencileriGetir();
    ASSERT_EQ(h.spr2->MaxRows(), 3);
    h.mesajtxt->setPlainText(u"Yarin deneme sinavi var"_s);
    m_servis.ekle(FakeSmsServer::soap(u"OK 1"_s));
    m_servis.ekle({200, {}, true, 0}); // the second request's connection drops: no answer

    int pencereler = 0;
    const auto bas = [&](const std::function<void(Frm_SendSms &)> &surucu) {
        setModalHandler([&](QDialog *d) {
            ++pencereler;
            auto *p = qobject_cast<Frm_SendSms *>(d);
            EXPECT_NE(p, nullptr);
            if (p)
                surucu(*p);
            return 0;
        });
        h.Command2->click();
        setModalHandler({});
    };

    // First press: the first request is accepted, the second one's fate is unknown.
    bas([&](Frm_SendSms &p) {
        EXPECT_EQ(p.Lbl_SMSCount->text(), u"3"_s);
        p.Cmd_SendSMS->click();
        EXPECT_EQ(p.StatusBar1->currentMessage(), SmsGonderim::BilinmiyorMetni());
        EXPECT_EQ(p.vaSpread1->GetText(1, Module_SMSPN::kDurum), u"1"_s);
        EXPECT_EQ(p.vaSpread1->GetText(3, Module_SMSPN::kDurum), SmsGonderim::kBilinmiyor);
        EXPECT_TRUE(p.Frame2->isVisibleTo(&p));
        EXPECT_TRUE(p.Cmd_SendSMS->isEnabled());
        EXPECT_EQ(p.Lbl_SMSGonderilen->text(), u"2"_s);
    });
    ASSERT_EQ(m_servis.istekler().size(), 2);

    // Second press: the two accepted messages stay out, the unknown one is shown and asked
    // about; No sends nothing.
    m_servis.setVarsayilan(FakeSmsServer::soap(u"OK 2"_s));
    {
        MsgBoxScript kutular;
        kutular.expect(u"2 mesaj aynı numaralara daha önce gönderildi"_s, vb::No);
        kutular.expect(u"cevabı gelmedi"_s, vb::No);
        bas([&](Frm_SendSms &p) {
            EXPECT_EQ(p.Lbl_SMSCount->text(), u"1"_s);
            EXPECT_EQ(p.vaSpread1->GetText(1, Module_SMSPN::kGsm), ucuncu);
            EXPECT_EQ(p.vaSpread1->GetText(1, Module_SMSPN::kDurum), SmsGonderim::kBilinmiyor);
            EXPECT_TRUE(p.StatusBar1->currentMessage().contains(u"2 mesaj"_s));
            p.Cmd_SendSMS->click();
            EXPECT_EQ(p.vaSpread1->GetText(1, Module_SMSPN::kDurum), SmsGonderim::kBilinmiyor);
        });
        ASSERT_EQ(kutular.count(), 2);
        for (const MsgBoxRequest &kutu : kutular.shown()) {
            EXPECT_EQ(kutu.buttons(), vb::YesNoCancel);
            EXPECT_EQ(kutu.defaultAnswer(), vb::No);
        }
    }
    EXPECT_EQ(m_servis.istekler().size(), 2);

    // Third press: Yes sends the unknown message again, and it alone.
    {
        MsgBoxScript kutular;
        kutular.expect(u"daha önce gönderildi"_s, vb::No);
        kutular.expect(u"cevabı gelmedi"_s, vb::Yes);
        bas([&](Frm_SendSms &p) {
            p.Cmd_SendSMS->click();
            EXPECT_EQ(p.StatusBar1->currentMessage(), u"Mesaj Gönderildi."_s);
            EXPECT_EQ(p.vaSpread1->GetText(1, Module_SMSPN::kDurum), u"1"_s);
            EXPECT_FALSE(p.Cmd_SendSMS->isEnabled());
        });
    }
    ASSERT_EQ(m_servis.istekler().size(), 3);
    EXPECT_EQ(m_servis.istekler().last().alan(u"gsms"_s), ucuncu);

    // Fourth press: everything went; the question says so, and No opens no window.
    {
        MsgBoxScript kutular;
        kutular.expect(u"Seçili öğrencilerin bu mesajları aynı numaralara daha önce gönderildi (3 mesaj)"_s,
                       vb::No);
        bas([&](Frm_SendSms &) {});
        ASSERT_EQ(kutular.count(), 1);
        EXPECT_EQ(kutular.shown().front().buttons(), vb::YesNo);
        EXPECT_EQ(kutular.shown().front().defaultAnswer(), vb::No);
    }
    EXPECT_EQ(pencereler, 3);
    EXPECT_EQ(m_servis.istekler().size(), 3);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 4);
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM SMSDetay WHERE Sonuc='Bilinmiyor'"_s).toInt(), 1);

    // Fifth press: the officer sends the same message again on purpose.
    {
        MsgBoxScript kutular;
        kutular.expect(u"daha önce gönderildi"_s, vb::Yes);
        bas([&](Frm_SendSms &p) {
            EXPECT_EQ(p.Lbl_SMSCount->text(), u"3"_s);
            EXPECT_EQ(p.vaSpread1->GetText(3, Module_SMSPN::kDurum), u""_s);
            p.Cmd_SendSMS->click();
            EXPECT_EQ(p.Lbl_SMSGonderilemeyen->text(), u"0"_s);
        });
    }
    EXPECT_EQ(m_servis.istekler().size(), 5);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 7);

    // A new text goes to everyone.
    h.mesajtxt->setPlainText(u"Sinav ertelendi"_s);
    bas([&](Frm_SendSms &p) { EXPECT_EQ(p.Lbl_SMSCount->text(), u"3"_s); });
}

TEST_F(SmsTest, AfterARestartTheLogStillAsksBeforeAnythingGoesAgain)
{
    const struct
    {
        const char *ad;
        FakeSmsServer::Yanit yanit;
    } durumlar[] = {
        {"connection dropped", {200, {}, true, 0}},
        {"garbled answer", {200, "\x1f\x8bOK 2<soap:Env", false, 0}},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM SMSDetay"_s));
        SmsGonderim::GecmisiTemizle();
        gSmsPaket = 2;
        FakeSmsServer servis;
        servisAdresi(servis.adres());
        servis.ekle(FakeSmsServer::soap(u"OK 1"_s));
        servis.ekle(d.yanit);
        setModalHandler([](QDialog *d) {
            qobject_cast<Frm_SendSms *>(d)->Cmd_SendSMS->click();
            return 0;
        });
        auto ilk = kuyruk(4);
        EXPECT_TRUE(SmsKuyrugunuGonder(*ilk, 3, u"DO"_s, nullptr));
        ASSERT_EQ(servis.istekler().size(), 2);

        // A new start of the program: nothing in memory, the same common database.
        SmsGonderim::GecmisiTemizle();
        KorvenModule::CloseSabitMDB();
        ASSERT_TRUE(KorvenModule::OpenSabitMDB());
        servis.setVarsayilan(FakeSmsServer::soap(u"OK 3"_s));

        // The same four messages: the two accepted ones are asked about, the two unknown ones
        // come marked and go only after their own question.
        MsgBoxScript kutular;
        kutular.expect(u"2 mesaj aynı numaralara daha önce gönderildi"_s, vb::No);
        kutular.expect(u"2 mesajın önceki gönderiminde"_s, vb::Cancel);
        kutular.expect(u"2 mesajın önceki gönderiminde"_s, vb::Yes);
        setModalHandler([&](QDialog *d) {
            auto *p = qobject_cast<Frm_SendSms *>(d);
            EXPECT_EQ(p->vaSpread1->MaxRows(), 2);
            EXPECT_EQ(p->vaSpread1->GetText(1, Module_SMSPN::kGsm), ilk->GetText(3, Module_SMSPN::kGsm));
            EXPECT_EQ(p->vaSpread1->GetText(1, Module_SMSPN::kDurum), SmsGonderim::kBilinmiyor);
            EXPECT_EQ(p->vaSpread1->GetText(2, Module_SMSPN::kDurum), SmsGonderim::kBilinmiyor);
            p->Cmd_SendSMS->click();
            EXPECT_EQ(servis.istekler().size(), 2); // cancelled: no request
            p->Cmd_SendSMS->click();
            EXPECT_EQ(p->vaSpread1->GetText(2, Module_SMSPN::kDurum), u"1"_s);
            return 0;
        });
        auto yeni = kuyruk(4);
        EXPECT_TRUE(SmsKuyrugunuGonder(*yeni, 3, u"DO"_s, nullptr));
        setModalHandler({});
        EXPECT_EQ(kutular.count(), 3);
        ASSERT_EQ(servis.istekler().size(), 3);
        EXPECT_EQ(servis.istekler().last().alan(u"gsms"_s), servis.istekler().at(1).alan(u"gsms"_s));
    }
}

// The send window sends the results the list held when the students were got: it asks at its own
// press and again before each request. Once the exam was scored again with other values or another
// program changed the ratio in the exam file, nothing more goes: the box says how many went, that
// the rest were not sent, and why; the button stays off and the result list is emptied.
TEST_F(SmsTest, ResultSendAsksBeforeEachRequestAndStopsOnOldResults)
{
    gKurumAd = u"Kurs"_s;
    gSmsPaket = 1; // one message a request
    for (int i = 1; i <= 3; ++i)
        ogrenciEkle(i, u"Ad"_s + QString::number(i), u"Soyad"_s, u"12"_s, u"A"_s,
                    u"0555 100 00 0"_s + QString::number(i), u""_s);
    sonuclariYaz();
    const auto yenidenHesaplandi = [&] {
        ASSERT_TRUE(sinavDb().exec(u"UPDATE Puanlar SET Puan = 290"_s));
        sonuclariKaydet(sinavDb());
    };
    const auto oranDegisti = [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, &sinavDb())); };
    const struct
    {
        const char *ad;
        int giden; // requests that go before the change
        std::function<void()> degistir;
        QString basi; // the box's lead
        QString neden;
    } durumlar[] = {
        {"nothing changes", 3, {}, {}, {}},
        {"scored again before the press", 0, yenidenHesaplandi, u"Hiçbir SMS gönderilmedi.\r\n\r\n"_s,
         u"Liste hazırlandıktan sonra sınavın sonuçları değişti"_s},
        {"scored again after the first request", 1, yenidenHesaplandi,
         u"Gönderim durduruldu: 1 SMS gönderildi, kalan 2 SMS gönderilmedi.\r\n\r\n"_s,
         u"Liste hazırlandıktan sonra sınavın sonuçları değişti"_s},
        {"ratio changed after the second request", 2, oranDegisti,
         u"Gönderim durduruldu: 2 SMS gönderildi, kalan 1 SMS gönderilmedi.\r\n\r\n"_s,
         u"sınavın sonuçları güncel değil"_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        SmsGonderim::GecmisiTemizle();
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM SMSDetay"_s));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, &sinavDb()));
        ASSERT_TRUE(sinavDb().exec(u"UPDATE Puanlar SET Puan = 300"_s));
        sonuclariKaydet(sinavDb());
        FakeSmsServer servis;
        servisAdresi(servis.adres());
        servis.setVarsayilan(FakeSmsServer::soap(u"OK 1"_s));

        frm_SMS_SinavSonuc s;
        s.spr1->SetText(1, 1, u"1"_s);
        s.Command5->click();
        ASSERT_EQ(s.SprOgrenci->MaxRows(), 3);

        int istekler = 0;
        SmsGonderim::Gonderici::setBekleyici([&](const std::function<void()> &istek) {
            istek();
            if (++istekler == d.giden && d.degistir)
                d.degistir();
        });
        MsgBoxScript kutular;
        if (!d.neden.isEmpty())
            kutular.expect(d.neden);
        bool acildi = false;
        setModalHandler([&](QDialog *pencere) {
            acildi = true;
            auto *p = qobject_cast<Frm_SendSms *>(pencere);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            EXPECT_EQ(p->Lbl_SMSCount->text(), u"3"_s);
            if (d.giden == 0)
                d.degistir();
            p->Cmd_SendSMS->click();
            EXPECT_EQ(p->Lbl_SMSGonderilen->text(), QString::number(d.giden));
            for (int r = 1; r <= 3; ++r)
                EXPECT_EQ(p->vaSpread1->GetText(r, Module_SMSPN::kDurum), r <= d.giden ? u"1"_s : u""_s) << r;
            if (d.neden.isEmpty())
                return 0;
            EXPECT_FALSE(p->Cmd_SendSMS->isEnabled());
            EXPECT_EQ(p->StatusBar1->currentMessage(),
                      u"Mesajlardaki sonuçlar artık güncel olmadığı için kalan %1 SMS gönderilmedi."_s.arg(
                          3 - d.giden));
            // Nothing of the rest goes from this window, however it is pressed.
            p->Cmd_SendSMS_Click();
            return 0;
        });
        s.Command2->click();
        setModalHandler({});
        SmsGonderim::Gonderici::setBekleyici({});
        EXPECT_TRUE(acildi);
        EXPECT_FALSE(kutular.pending());
        ASSERT_EQ(kutular.count(), d.neden.isEmpty() ? 0 : 1);
        if (!d.neden.isEmpty()) {
            EXPECT_TRUE(kutular.texts().front().startsWith(d.basi)) << kutular.texts().front().toStdString();
            EXPECT_EQ(kutular.titles().front(), u"Açıklama"_s);
            EXPECT_EQ(s.SprOgrenci->MaxRows(), 0);
        }
        // Every message that went carries the results as the list held them.
        ASSERT_EQ(servis.istekler().size(), d.giden);
        for (const FakeSmsServer::Istek &istek : servis.istekler()) {
            EXPECT_TRUE(istek.alan(u"messages"_s).contains(u":300"_s))
                << istek.alan(u"messages"_s).toStdString();
        }
        EXPECT_EQ(logSatirlari(u"SMSDetay"_s), d.giden);
    }
}

// A commit between two requests makes the send's next check read the results afresh, as the check's
// step of the send under its progress window. "Durdur" there stops the send and names no cause the
// check did not find: the status bar says what went, the button stays on and the list stays; the
// next press sends the rest.
TEST_F(SmsTest, AStopInTheSendsCheckStopsTheSendWithoutCallingTheResultsOld)
{
    gKurumAd = u"Kurs"_s;
    gSmsPaket = 1; // one message a request
    for (int i = 1; i <= 3; ++i)
        ogrenciEkle(i, u"Ad"_s + QString::number(i), u"Soyad"_s, u"12"_s, u"A"_s,
                    u"0555 100 00 0"_s + QString::number(i), u""_s);
    sonuclariYaz();
    // The send book is the program's: what another case of this process sent is not this one's.
    SmsGonderim::GecmisiTemizle();
    FakeSmsServer servis;
    servisAdresi(servis.adres());
    servis.setVarsayilan(FakeSmsServer::soap(u"OK 1"_s));

    frm_SMS_SinavSonuc s;
    s.spr1->SetText(1, 1, u"1"_s);
    s.Command5->click();
    ASSERT_EQ(s.SprOgrenci->MaxRows(), 3);

    int istekler = 0;
    SmsGonderim::Gonderici::setBekleyici([&](const std::function<void()> &istek) {
        istek();
        if (++istekler == 1) {
            ASSERT_TRUE(baskaBirYazim(sinavDb()));
        }
    });
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    MsgBoxScript kutular;
    setModalHandler([&](QDialog *pencere) {
        auto *p = qobject_cast<Frm_SendSms *>(pencere);
        EXPECT_NE(p, nullptr);
        if (!p)
            return 0;
        {
            IlerlemeSirasi sira(denetim);
            p->Cmd_SendSMS->click();
            EXPECT_EQ(sira.basliklar(), QStringList{denetim});
        }
        EXPECT_EQ(p->Lbl_SMSGonderilen->text(), u"1"_s);
        EXPECT_EQ(p->StatusBar1->currentMessage(),
                  u"Gönderim durduruldu: 1 SMS gönderildi, kalan 2 SMS gönderilmedi."_s);
        EXPECT_TRUE(p->Cmd_SendSMS->isEnabled());
        p->Cmd_SendSMS->click();
        EXPECT_EQ(p->Lbl_SMSGonderilen->text(), u"3"_s);
        return 0;
    });
    s.Command2->click();
    setModalHandler({});
    SmsGonderim::Gonderici::setBekleyici({});
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_EQ(s.SprOgrenci->MaxRows(), 3);
    EXPECT_EQ(servis.istekler().size(), 3);
}
