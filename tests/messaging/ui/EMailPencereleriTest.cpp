// The e-mail settings dialog and the bulk e-mail window as a user drives them.

#include "EMailPencereFixture.h"

#include "../FakeSmtpServer.h"
#include "../MailCozumu.h"
#include "../SahteTransport.h"
#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "PuanlanmisSinav.h"
#include "IlerlemeSirasi.h"
#include "KullaniciGirdisi.h"
#include "SonucOkumasi.h"

#include "core/Cp1254.h"
#include "core/RunPacing.h"
#include "core/Db.h"
#include "core/FreedElsewhere.h"
#include "core/DigerSinavlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Shell.h"
#include "core/SpreadModel.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "messaging/EMailAyarlari.h"
#include "messaging/TopluEMail.h"
#include "messaging/clsSendMAilTLS.h"
#include "messaging/ui/Frm_EMailProperties.h"
#include "messaging/ui/Frm_TopluEMail.h"
#include "messaging/ui/MessagingWindows.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QScreen>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using namespace Qt::StringLiterals;

// Takes the settings through one chain of states: defaults with no file, a refused save, an
// accepted save whose file is read raw, a second dialog that reads it back, and a save that can't
// be written. Each step relies on the file the step before left or did not leave, so the order
// matters.
TEST_F(EMailPencereTest, SettingsDialogDefaultsRefusalsAndSave)
{
    registerMessagingWindows();
    EXPECT_TRUE(Forms::isRegistered(u"Frm_EMailProperties"_s));
    {
        // The block ends this dialog's life before the file is looked at, so what the second
        // dialog shows further down has come from the disk and not from a living object.
        Frm_EMailProperties d;
        EXPECT_EQ(d.windowTitle(), u"E-Mail Bilgileri"_s);
        EXPECT_EQ(d.Txt_Smtp->text(), Frm_EMailProperties::kVarsayilanSunucu);
        EXPECT_EQ(d.Txt_Port->text(), u"25"_s);
        for (QLineEdit *e : {d.Txt_AdSoyad, d.Txt_EMail, d.Txt_UserName, d.Txt_User_Pass})
            EXPECT_TRUE(e->text().isEmpty());
        EXPECT_FALSE(d.chkSMTPAuth->isChecked() || d.chkSSL->isChecked() || d.chkZentaMail->isChecked());
        EXPECT_EQ(d.Txt_User_Pass->echoMode(), QLineEdit::Password);

        // A name of three blanks has to be refused like an empty one. The refusal leaves no trace:
        // no file is written and the dialog does not become Accepted.
        d.Txt_AdSoyad->setText(u"   "_s);
        d.Txt_EMail->setText(u"okul@example.com"_s);
        MsgBoxScript kutular;
        kutular.expect(u"E-Mail'inizin yerine ulaşması için Adınız ve Soyadınızı giriniz."_s);
        d.Cmd_Ok->click();
        EXPECT_EQ(kutular.titles(), QStringList{u"Zenta"_s});
        EXPECT_FALSE(QFile::exists(path(u"emailsmtp.ini"_s)));
        EXPECT_NE(d.result(), int(QDialog::Accepted));

        d.Txt_Smtp->setText(u"127.0.0.1"_s);
        // The dialog does not refuse a port that is no number. It is saved as typed and read back
        // as typed below; what the send makes of it is the matter of
        // PortSettingsAsTheWindowReadsThem.
        d.Txt_Port->setText(u"abc"_s);
        d.Txt_AdSoyad->setText(u"Deneme Dershanesi"_s);
        d.Txt_UserName->setText(u"okul"_s);
        d.Txt_User_Pass->setText(kSifre);
        d.chkSSL->setChecked(true);
        d.chkZentaMail->setChecked(true);
        d.Cmd_Ok->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
    const QFile::Permissions izin = QFile::permissions(path(u"emailsmtp.ini"_s));
    const QFile::Permissions digerleri = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                         | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                         | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The file carries the password in some form, so the group and other bits must all be off,
    // while the user running the program keeps read and write.
    EXPECT_EQ(izin & digerleri, QFile::Permissions());
    EXPECT_TRUE(izin.testFlags(QFileDevice::ReadUser | QFileDevice::WriteUser));
    QFile f(path(u"emailsmtp.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString metin = Cp1254::decode(f.readAll());
    // Pins the order of the keys, the CRLF line ends and the blank that follows the user name in
    // the file. The prefix stops at "UserPass=" because the stored form of the password is not
    // pinned, only that it is not the plain text.
    EXPECT_TRUE(
        metin.startsWith(u"[E-Mail Properties]\r\nSMTP=127.0.0.1\r\nPort=abc\r\nAdSoyad=Deneme Dershanesi\r\n"
                         u"E-Mail=okul@example.com\r\nUserName=okul \r\nUserPass="_s))
        << metin.toStdString();
    EXPECT_FALSE(metin.contains(kSifre));

    // The password comes back in plain from its stored form and the SSL tick survives.
    // chkZentaMail was ticked before the save too, yet a new dialog has to show it off.
    Frm_EMailProperties tekrar;
    EXPECT_EQ(tekrar.Txt_Port->text(), u"abc"_s);
    EXPECT_EQ(tekrar.Txt_User_Pass->text(), kSifre);
    EXPECT_TRUE(tekrar.chkSSL->isChecked());
    EXPECT_FALSE(tekrar.chkZentaMail->isChecked());

    // A save that fails is told and the dialog stays open.
    f.close();
    // A folder under the file's name makes the write fail even for a user whom permission bits
    // would not stop. The file is closed first because an open file can't be removed on every
    // platform.
    QFile::remove(path(u"emailsmtp.ini"_s));
    ASSERT_TRUE(QDir(path(QString())).mkdir(u"emailsmtp.ini"_s));
    MsgBoxScript kutular;
    kutular.expect(u"emailsmtp.ini"_s);
    tekrar.Cmd_Ok->click();
    EXPECT_NE(tekrar.result(), int(QDialog::Accepted));
}

// Without settings the dialog comes first; left without a sender, the press says so in one box
// before any mail: nothing goes, and no row is marked or counted as failed.
TEST_F(EMailPencereTest, WithoutSettingsTheDialogComesFirstThenNothingGoes)
{
    // No call of ayarlar here: the missing settings are the case under test. The fake transport is
    // still installed so that a mail sent by mistake would be seen in kayit.
    sahteTransport();
    const QString a = kart(u"a.pdf"_s, "A");
    const QString b = kart(u"b.pdf"_s, "B");
    QStringList liste, isaretler;
    QList<int> resimler;
    MsgBoxScript kutular;
    kutular.expect(u"Gönderen e-mail adresi girilmemiş"_s);
    topluAc({satir(u"Ali Kaya"_s, u"ali@example.com"_s, a), satir(u"Can Demir"_s, u"can@example.com"_s, b)},
            [&](Frm_TopluEMail &f) {
                // topluAc's handler met a dialog other than the bulk window, counted it and
                // rejected it, so the window opens with the settings still missing.
                EXPECT_EQ(ayarPenceresi, 1); // before the window was shown
                EXPECT_EQ(f.windowTitle(), u"E-MAİL GÖNDER"_s);
                EXPECT_EQ(f.vaSpread1->sheet()->GetText(1, 2), u"1"_s);
                EXPECT_EQ(f.vaSpread1->sheet()->GetText(2, 2), u"1"_s);
                f.Command2_Click();
                liste = durumlar(f);
                resimler = {f.resim(1), f.resim(2)};
                isaretler = {f.vaSpread1->sheet()->GetText(1, 2), f.vaSpread1->sheet()->GetText(2, 2)};
                EXPECT_EQ(f.gonderilen(), 0);
                EXPECT_EQ(f.gonderilemeyen(), 0);
            });
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(kutular.count(), 1);
    EXPECT_TRUE(kayit->gonderilen.isEmpty());
    // Picture 0 is a row the run did not touch; in the tests below 2 is a failed row and 3 a sent
    // one. Here both rows must be at 0 with their ticks still on.
    EXPECT_EQ(resimler, (QList<int>{0, 0}));
    EXPECT_EQ(isaretler, (QStringList{u"1"_s, u"1"_s}));
    EXPECT_TRUE(liste.filter(TopluEMail::kHataBasligi).isEmpty()) << liste.join(u" | "_s).toStdString();
}

TEST_F(EMailPencereTest, LoopbackRunOverStartTls)
{
    // The fake transport is not installed, so the mails go through the real one to a server on
    // this machine. This is the test that covers encryption, login and the mail's bytes together.
    FakeSmtpServer sunucu;
    SmtpTransport::setCaDosyasi(FakeSmtpServer::sertifikaKlasoru() + u"/ca.pem"_s);
    ayarlar(QString::number(sunucu.port()), true, true);
    QByteArray pdf("%PDF-1.4\r\n.\r\n");
    // The bytes run from 255 down to 0 and start over: 1000 of them are three full rounds of 256
    // and 232 more, so each byte value occurs, zero included. The lone dot on a line at the head
    // matters as well, since that is how SMTP marks the end of a mail; the attachment has to
    // arrive whole in spite of both.
    for (int i = 0; i < 1000; ++i)
        pdf += char(255 - i % 256);
    const QString a = kart(u"ayse.pdf"_s, pdf);
    const QString b = kart(u"ali.pdf"_s, "%PDF ali");
    const QString disarida = path(u"kalir.pdf"_s);
    writeFile(u"kalir.pdf"_s, "x");
    QStringList liste;
    QList<int> resimler;
    QString gonderilenEtiketi;
    topluAc({satir(u"Ayşe Örnek"_s, u" veli1@example.com "_s, a),
             satir(u"Ali Kaya"_s, u"veli2@example.com"_s, b),
             satir(u"Yok Dosya"_s, u"veli3@example.com"_s, QString()),
             satir(u"Dışarıda"_s, u"veli4@example.com"_s, disarida)},
            [&](Frm_TopluEMail &f) {
                // Row 4 is unticked by hand, so its card outside the card folder takes no part in
                // the run. Row 3 has no file path at all.
                f.vaSpread1->sheet()->SetText(4, 2, u"0"_s);
                f.Command2_Click();
                liste = durumlar(f);
                resimler = {f.resim(1), f.resim(2), f.resim(3), f.resim(4)};
                gonderilenEtiketi = f.Label2->text();
            });
    EXPECT_EQ(ayarPenceresi, 0);
    // A row with an empty path stays at 0 and is not counted, unlike a row whose path names a
    // missing file, which becomes 2 in FailedRowsAndTheRunGoesOn.
    EXPECT_EQ(resimler, (QList<int>{3, 3, 0, 0}));
    EXPECT_EQ(gonderilenEtiketi, u"2"_s);
    const auto islemler = sunucu.islemler();
    ASSERT_EQ(islemler.size(), 2);
    EXPECT_EQ(islemler[0].mailFrom, "MAIL FROM:<okul@example.com>");
    // The row's address was given with a blank on either side; the server must get it without
    // them.
    EXPECT_EQ(islemler[0].rcpt, QList<QByteArray>{"RCPT TO:<veli1@example.com>"});
    EXPECT_EQ(islemler[1].rcpt, QList<QByteArray>{"RCPT TO:<veli2@example.com>"});
    for (const auto &i : islemler) {
        EXPECT_TRUE(i.tls);
        EXPECT_TRUE(i.auth);
    }
    EXPECT_EQ(MailCozumu::baslik(islemler[0].veri, "Subject"), u"Ayşe Örnek'in YGS Sınav Sonucu"_s);
    const auto parcalar = MailCozumu::parcalar(islemler[0].veri);
    // Two parts are expected, and the second one, index 1, is the card. It is compared byte for
    // byte with what was written to the card folder.
    ASSERT_EQ(parcalar.size(), 2);
    EXPECT_EQ(parcalar[1].govde, pdf);
    EXPECT_TRUE(liste.contains(u"Gönderme Tamamlandı..."_s));

    QFile iz(path(u"mail.txt"_s));
    ASSERT_TRUE(iz.open(QIODevice::ReadOnly));
    const QByteArray izMetni = iz.readAll();
    // The trace file has one line for each mail sent, in row order, with the card's path on both
    // sides of the bar. Rows 3 and 4 leave nothing in it.
    EXPECT_EQ(izMetni, Cp1254::encode(QString(a + u'|' + a + u"\r\n"_s + b + u'|' + b + u"\r\n"_s)));

    // Nothing of the password anywhere a person or a file sees.
    EXPECT_FALSE(QString::fromLatin1(izMetni).contains(kSifre));
    for (const QString &l : liste)
        EXPECT_FALSE(l.contains(kSifre));
    EXPECT_FALSE(sunucu.acikAlinan().contains(kSifre.toUtf8()));

    // The run's cards in the card folder are gone (deleted on a thread of their own); a file
    // elsewhere stays.
    FreedElsewhere::waitForAll();
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_TRUE(QFile::exists(disarida));
}

TEST_F(EMailPencereTest, FailedRowsAndTheRunGoesOn)
{
    sahteTransport();
    ayarlar(u"25"_s);
    // One answer is queued and the first mail takes it, so the third row's mail goes through. The
    // second row fails without the transport, because its file does not exist.
    kayit->yanitlar = {u"Timeout occurred: The SMTP Host did not respond to the request"_s};
    const QString a = kart(u"a.pdf"_s, "A");
    const QString b = kart(u"b.pdf"_s, "B");
    QStringList liste;
    QList<int> resimler;
    int gonderilen = -1;
    QStringList sayaclar;
    topluAc({satir(u"Ali"_s, u"a@example.com"_s, a), satir(u"Yok"_s, u"b@example.com"_s, a + u".yok"_s),
             satir(u"Can"_s, u"c@example.com"_s, b)},
            [&](Frm_TopluEMail &f) {
                f.Command2_Click();
                liste = durumlar(f);
                resimler = {f.resim(1), f.resim(2), f.resim(3)};
                gonderilen = f.gonderilen();
                // The counters are read while the window lives, in the order sent, failed, tried,
                // and then the bar as value/maximum. With one sent and two failed of three rows
                // that gives 1, 2, 3 and 3/3.
                sayaclar = {f.Label2->text(), f.Lbl_Gonderilemeyen->text(), f.Label3->text(),
                            u"%1/%2"_s.arg(f.ProgressBar1->value()).arg(f.ProgressBar1->maximum())};
            });
    EXPECT_EQ(resimler, (QList<int>{2, 2, 3}));
    EXPECT_EQ(gonderilen, 1);
    // Every row tried moves the bar; the failed ones are counted.
    EXPECT_EQ(sayaclar, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"3/3"_s}));
    // The transport's English text must not reach the user as it is: the status names a timeout in
    // Turkish and points to the server name in the settings. filter looks for a part of the line,
    // so the rest of the wording is left free.
    EXPECT_EQ(
        liste
            .filter(u"E-mail Aşağıdaki Sebeplerden Dolayı Gönderilememiştir:\r\nZaman Aşımı. SMTP Yanıt "
                    u"Vermedi. E-Mail ayarlarında sunucu adını"_s)
            .size(),
        1);
    EXPECT_EQ(
        liste
            .filter(u"E-mail Aşağıdaki Sebeplerden Dolayı Gönderilememiştir:\r\nEPosta'ya eklenecek dosya "
                    u"bulunamadı. Karne dosyası"_s)
            .size(),
        1);
    // The record also holds the mail that failed, so Ali's is at index 0 and Can's at index 1. The
    // row without a file never got as far as the transport.
    ASSERT_EQ(kayit->gonderilen.size(), 2);
    EXPECT_EQ(kayit->gonderilen[1].second.alici, u"c@example.com"_s);
    EXPECT_EQ(kayit->gonderilen[1].first.port, 25);
}

TEST_F(EMailPencereTest, PortSettingsAsTheWindowReadsThem)
{
    sahteTransport();
    const QString a = kart(u"a.pdf"_s, "A");
    const QString b = kart(u"b.pdf"_s, "B");
    // An empty list of ports marks a setting that must be refused; the loop takes both the
    // expected box and the expected pictures from it. Text that is no number falls back to 587 for
    // both mails. The cards are made once, above: a further port that is to send needs cards of
    // its own, as a window deletes those it has sent.
    const std::pair<QString, QList<int>> durumlar[] = {
        {u"abc"_s, {587, 587}}, {u"0"_s, {}}, // nothing goes until the port is set right
    };
    for (const auto &[port, beklenen] : durumlar) {
        // kayit belongs to the test and not to the pass, so without this the second pass would
        // still see the two mails of the first.
        kayit->gonderilen.clear();
        ayarlar(port);
        QList<int> resimler;
        // A port no server has stops the press before any mail, in one box naming it.
        MsgBoxScript kutular;
        if (beklenen.isEmpty())
            kutular.expect(u"Mail sunucusunun portu \"0\" geçersiz"_s);
        topluAc({satir(u"Ali"_s, u"a@example.com"_s, a), satir(u"Can"_s, u"c@example.com"_s, b)},
                [&](Frm_TopluEMail &f) {
                    f.Command2_Click();
                    resimler = {f.resim(1), f.resim(2)};
                });
        QList<int> portlar;
        for (const auto &g : kayit->gonderilen)
            portlar << g.first.port;
        // The ports are gathered from the mails themselves, so one comparison checks both how many
        // went and where to: two entries of 587 for "abc", none for "0".
        EXPECT_EQ(portlar, beklenen) << port.toStdString();
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(resimler, beklenen.isEmpty() ? (QList<int>{0, 0}) : (QList<int>{3, 3}))
            << port.toStdString();
    }
}

TEST_F(EMailPencereTest, MarksEnterAndTheWindowStaysAfterTheRun)
{
    sahteTransport();
    ayarlar(u"25"_s);
    const QString a = kart(u"a.pdf"_s, "A");
    QList<Shell::Request> istekler;
    // setHandler gives back the handler it replaces. That one is put back after the window closes,
    // since this lambda writes to a local list and must not stay installed.
    const Shell::Handler onceki = Shell::setHandler([&](const Shell::Request &r) {
        istekler << r;
        return true;
    });
    bool kapandi = false;
    // The question mark stands for a trace file that could not be read. An empty string at the end
    // therefore proves that the file was there and had nothing in it, even though the run had no
    // row to send.
    QString izMetni = u"?"_s;
    topluAc({satir(u"Ali"_s, u"a@example.com"_s, a), satir(u"Can"_s, u"c@example.com"_s, a + u".yok"_s)},
            [&](Frm_TopluEMail &f) {
                // Enter on row 1 opens its card and Enter on row 2 opens nothing, its file being
                // absent. The double click on row 1 opens the card again, which makes the two
                // requests counted at the end, both for the same file.
                f.vaSpread1->SetActiveCell(1, 3);
                bool handled = false;
                emit f.vaSpread1->KeyDown(Qt::Key_Return, Qt::NoModifier, &handled);
                f.vaSpread1->SetActiveCell(2, 3);
                emit f.vaSpread1->KeyDown(Qt::Key_Return, Qt::NoModifier, &handled); // no such file
                emit f.vaSpread1->DblClick(1, 4);

                f.Command3_1->click(); // nothing marked: nothing sent
                // Connected before the press, so that a window closing itself at the end of the
                // run would be noticed.
                QObject::connect(&f, &QDialog::finished, [&] { kapandi = true; });
                f.Command2->click();
                EXPECT_EQ(f.toplam(), 0);
                // The window waits for the user.
                QEventLoop dongu;
                // A close that was queued or put on a short timer would not show right after the
                // click. Running the event loop for 300 ms gives it the time to happen before
                // kapandi is checked.
                QTimer::singleShot(300, &dongu, &QEventLoop::quit);
                dongu.exec();
                EXPECT_FALSE(kapandi);
                EXPECT_TRUE(f.Command1->isEnabled());
                EXPECT_TRUE(f.Command2->isEnabled());
                EXPECT_EQ(durumlar(f).value(0), u"İşaretli satır olmadığı için e-mail gönderilmedi."_s);
                QFile iz(TopluEMail::IzDosyasi::yol());
                izMetni = iz.open(QIODevice::ReadOnly) ? QString::fromLatin1(iz.readAll()) : u"?"_s;
                // Pressed by the user, Command1 does close the window, and finished has already
                // been emitted when click returns.
                f.Command1->click();
                EXPECT_TRUE(kapandi);
            });
    Shell::setHandler(onceki);
    EXPECT_TRUE(kayit->gonderilen.isEmpty());
    EXPECT_EQ(izMetni, QString());
    ASSERT_EQ(istekler.size(), 2);
    EXPECT_EQ(istekler[0].target, a);
    EXPECT_EQ(istekler[1].target, a);
}

TEST_F(EMailPencereTest, AFailedRunStaysOpenWithItsCardsUntilTheSettingsAreMended)
{
    // The server takes only the right password; the settings carry another.
    FakeSmtpServer::Ayar ayar;
    // ayarlar saves kSifre, which differs from this, so the first press fails at the login for
    // each row and the second can succeed once the password is changed.
    ayar.sifre = "dogru-sifre";
    FakeSmtpServer sunucu(ayar);
    SmtpTransport::setCaDosyasi(FakeSmtpServer::sertifikaKlasoru() + u"/ca.pem"_s);
    ayarlar(QString::number(sunucu.port()), true, true);
    const QString a = kart(u"a.pdf"_s, "%PDF a");
    const QString b = kart(u"b.pdf"_s, "%PDF b");
    QStringList ilkListe;
    QStringList ikinciListe;
    QList<int> ilkResimler;
    QList<int> ikinciResimler;
    bool kartlarDuruyor = false;
    topluAc({satir(u"Ali"_s, u"a@example.com"_s, a), satir(u"Can"_s, u"c@example.com"_s, b)},
            [&](Frm_TopluEMail &f) {
                // The first press. Lists and pictures are copied out after each press, because the
                // second run overwrites what the window shows.
                f.Command2->click();
                ilkListe = durumlar(f);
                ilkResimler = {f.resim(1), f.resim(2)};
                EXPECT_TRUE(f.Command1->isEnabled());
                EXPECT_TRUE(f.Command2->isEnabled());
                EXPECT_EQ(f.vaSpread1->sheet()->GetText(1, 2), u"1"_s); // failed rows stay marked
                // Looked at while the window is still open: the cards of a failed run have to be
                // there for the second press, and go only after the close.
                kartlarDuruyor = QFile::exists(a) && QFile::exists(b);

                // "E-Mail Ayarları": the password is mended in the settings dialog.
                setModalHandler([&](QDialog *d) {
                    auto *ayarlar = qobject_cast<Frm_EMailProperties *>(d);
                    EXPECT_NE(ayarlar, nullptr);
                    // ASSERT can't be used in a lambda that returns a value, so a wrong dialog is
                    // reported by the EXPECT above and then left by hand before the pointer is
                    // used.
                    if (!ayarlar)
                        return int(QDialog::Rejected);
                    ayarlar->Txt_User_Pass->setText(u"dogru-sifre"_s);
                    ayarlar->Cmd_Ok->click();
                    // The result is Accepted only if Cmd_Ok really saved, so a refused save is not
                    // passed off as a good one.
                    return ayarlar->result();
                });
                f.Cmd_Ayarlar->click();
                f.Command2->click();
                ikinciListe = durumlar(f);
                ikinciResimler = {f.resim(1), f.resim(2)};
                EXPECT_EQ(f.gonderilen(), 2);
                // Sent rows are unmarked: a third press sends nothing again.
                f.Command2->click();
                // With each row unmarked by the second run, the total of the third is 0, not 2.
                EXPECT_EQ(f.toplam(), 0);
                f.Command1->click();
            });
    EXPECT_EQ(ilkResimler, (QList<int>{2, 2}));
    EXPECT_TRUE(kartlarDuruyor);
    const QStringList hatalar = ilkListe.filter(TopluEMail::kHataBasligi);
    // A refused login is reported for each row on its own, and each report must name the user name
    // or password and point to the settings.
    ASSERT_EQ(hatalar.size(), 2) << ilkListe.join(u" | "_s).toStdString();
    for (const QString &h : hatalar) {
        EXPECT_TRUE(h.contains(u"kullanıcı adını veya şifreyi"_s)) << h.toStdString();
        EXPECT_TRUE(h.contains(u"E-Mail ayarlarında"_s)) << h.toStdString();
    }
    EXPECT_TRUE(ilkListe.last().startsWith(u"Gönderim bitti: 0 / 2 e-mail gönderildi."_s))
        << ilkListe.join(u" | "_s).toStdString();
    for (const QString &l : ilkListe + ikinciListe)
        EXPECT_FALSE(l.contains(u"dogru-sifre"_s) || l.contains(kSifre)) << l.toStdString();
    EXPECT_EQ(ikinciResimler, (QList<int>{3, 3}));
    EXPECT_TRUE(ikinciListe.last().startsWith(u"Gönderim bitti: 2 / 2 e-mail gönderildi."_s));
    // The server's list may also hold the sessions of the first press, which ended at the login
    // without a mail. Only entries with data are counted: two, one for each row, so the third
    // press sent nothing.
    int teslim = 0;
    for (const auto &i : sunucu.islemler())
        teslim += i.veri.isEmpty() ? 0 : 1;
    EXPECT_EQ(teslim, 2);
    // Closed: the run's cards are gone.
    FreedElsewhere::waitForAll();
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
}

TEST_F(EMailPencereTest, ATraceFileThatCannotBeMadeStopsTheRun)
{
    sahteTransport();
    ayarlar(u"25"_s);
    // A folder named mail.txt in the program folder keeps the trace file from being made. The run
    // has to stop before its first mail, since a mail sent without a trace line could not be
    // accounted for.
    ASSERT_TRUE(QDir(path(QString())).mkdir(u"mail.txt"_s));
    const QString a = kart(u"a.pdf"_s, "A");
    MsgBoxScript kutular;
    kutular.expect(u"mail.txt"_s);
    QList<int> resimler;
    topluAc({satir(u"Ali"_s, u"a@example.com"_s, a)}, [&](Frm_TopluEMail &f) {
        f.Command2_Click();
        resimler = {f.resim(1)};
    });
    // The row was not tried, so it stays at 0 and does not become a failed row.
    EXPECT_EQ(resimler, QList<int>{0});
    EXPECT_TRUE(kayit->gonderilen.isEmpty());
}

// The cards hold the results as they were when they were made: once the exam is scored again with
// other values, or another program changes the ratio in the exam file, "E-Mail Gönder" names the
// change and sends nothing, every row left as it was; while they stand, it sends.
TEST_F(EMailPencereTest, SendAsksWhetherTheCardsResultsStillStand)
{
    sahteTransport();
    ayarlar(u"25"_s);
    // The test keeps its own connection to the exam file, and through it plays whoever changes the
    // exam while the window is open.
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    puanlanmisOgrenci(*db);
    struct Degisim
    {
        // yap runs with the window open and before the press. An empty neden means that the send
        // must go through without a box; otherwise it is a part of the text the box must show.
        const char *ad;
        std::function<void()> yap;
        QString neden;
    };
    // The two changes take different ways. The new score is stored and the results are saved
    // again; the ratio goes from 4 to 3 in the exam file alone, with no new scoring, and has to be
    // noticed all the same.
    const Degisim degisimler[] = {
        {"nothing changed", [] {}, QString()},
        {"scored again with another score",
         [&] {
             ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 290"_s));
             sonuclariKaydet(*db);
         },
         u"puanları yeniden hesaplandı"_s},
        {"ratio changed in the exam file", [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get())); },
         u"cevap anahtarı veya puan hesaplamasının okuduğu sınav bilgileri değiştiği için"_s},
    };
    for (const Degisim &d : degisimler) {
        SCOPED_TRACE(d.ad);
        // Each pass starts from score 300 and ratio 4, whatever the pass before left. Both are
        // written before sonuclariKaydet and the reading comes last, so that sonuclar matches the
        // file when the window opens.
        ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 300"_s));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        sonuclariKaydet(*db);
        sonuclar = DigerSinavlar::EtkinSinav(*db);
        kayit->gonderilen.clear();
        // Made anew for each pass, because a window that has sent its card deletes it.
        const QString a = kart(u"ayse.pdf"_s, "%PDF ayse");
        topluAc({satir(u"Ayşe Örnek"_s, u"veli1@example.com"_s, a)}, [&](Frm_TopluEMail &f) {
            // The window already holds the results it was given, so the change falls between the
            // making of the cards and the press.
            d.yap();
            MsgBoxScript kutular;
            if (!d.neden.isEmpty())
                kutular.expect(d.neden);
            f.Command2->click();
            if (d.neden.isEmpty()) {
                EXPECT_EQ(kutular.count(), 0);
                EXPECT_EQ(f.resim(1), Frm_TopluEMail::Gonderildi);
                // This leaves only the driver; the count of mails after topluAc is still checked
                // for this case.
                return;
            }
            ASSERT_EQ(kutular.count(), 1);
            EXPECT_TRUE(kutular.texts().value(0).contains(u"Hiçbir e-mail gönderilmedi."_s));
            EXPECT_EQ(f.resim(1), 0);
            EXPECT_EQ(f.vaSpread1->sheet()->GetText(1, 2), u"1"_s); // still marked
        });
        // Checked outside the driver, so it holds for the whole life of the window and not only
        // for the press.
        EXPECT_EQ(kayit->gonderilen.size(), d.neden.isEmpty() ? 1 : 0);
    }
}

// A mail takes seconds, and the cards' results may change while the run goes: the window asks
// again before each mail. Once the exam is scored again with other values or another program
// changes the ratio in the exam file, no further card goes: the box names the change, how many
// went and that the rest were not sent; the unsent rows stay marked and the closing line says so.
TEST_F(EMailPencereTest, ARunStopsAtTheFirstMailWhoseCardsResultsWentOld)
{
    sahteTransport();
    ayarlar(u"25"_s);
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    puanlanmisOgrenci(*db);
    // giden is both the moment of the change and the number of mails that must have gone in the
    // end: with 2, the change is written while the second mail is out and the third must not
    // follow.
    const struct
    {
        const char *ad;
        int giden; // mails that go before the change
        std::function<void()> degistir;
        QString neden;
    } haller[] = {
        {"nothing changes", 3, {}, {}},
        {"ratio changed during the first mail", 1,
         [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get())); },
         u"cevap anahtarı veya puan hesaplamasının okuduğu sınav bilgileri değiştiği için"_s},
        {"scored again during the second mail", 2,
         [&] {
             ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 290"_s));
             sonuclariKaydet(*db);
         },
         u"puanları yeniden hesaplandı"_s},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 300"_s));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        sonuclariKaydet(*db);
        sonuclar = DigerSinavlar::EtkinSinav(*db);
        kayit->gonderilen.clear();
        // The hook runs when the mail is already in the record, so a size of 1 means the first
        // mail. A change made here is first seen by the check before the next mail. degistir is
        // tested because calling an empty std::function throws.
        kayit->gonderince = [&] {
            if (kayit->gonderilen.size() == d.giden && d.degistir)
                d.degistir();
        };
        QList<EMailSatiri> satirlar;
        for (const QString &ad : {u"Ali"_s, u"Can"_s, u"Ece"_s, u"Nur"_s})
            satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
        MsgBoxScript kutular;
        if (!d.neden.isEmpty())
            kutular.expect(d.neden);
        QList<int> resimler;
        QStringList isaretler;
        QStringList liste;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            // The gap in the middle shows that the run counts marked rows and not row numbers: the
            // total is 3, and after Can the next mail is Nur's.
            f.vaSpread1->sheet()->SetText(3, 2, u"0"_s); // Ece is not sent
            f.Command2->click();
            satirlariOku(f, 4, resimler, isaretler);
            liste = durumlar(f);
        });
        // The hook refers to locals of this pass, while kayit lives on into the next one, so it is
        // emptied here.
        kayit->gonderince = {};
        EXPECT_FALSE(kutular.pending());
        ASSERT_EQ(kutular.count(), d.neden.isEmpty() ? 0 : 1);
        ASSERT_EQ(kayit->gonderilen.size(), d.giden);
        const QList<int> hepsi{Frm_TopluEMail::Gonderildi, Frm_TopluEMail::Gonderildi, 0,
                               Frm_TopluEMail::Gonderildi};
        if (d.neden.isEmpty()) {
            EXPECT_EQ(resimler, hepsi);
            EXPECT_TRUE(liste.last().startsWith(u"Gönderim bitti: 3 / 3 e-mail gönderildi."_s));
            continue;
        }
        // Three rows were marked. A change during the first mail leaves 3 - 1 = 2 unsent, Can and
        // Nur; one during the second leaves only Nur.
        const int kalan = 3 - d.giden;
        const QString kutu = kutular.texts().front();
        EXPECT_TRUE(kutu.startsWith(u"Sonuç belgeleri hazırlandıktan sonra"_s)) << kutu.toStdString();
        EXPECT_TRUE(kutu.contains(
            u"Gönderim durduruldu: %1 e-mail gönderildi, kalan %2 e-mail gönderilmedi"_s.arg(d.giden).arg(
                kalan)))
            << kutu.toStdString();
        // The sent rows are unmarked; the unsent ones stay marked, with no picture.
        const QList<int> beklenen =
            d.giden == 1 ? QList<int>{Frm_TopluEMail::Gonderildi, 0, 0, 0}
                         : QList<int>{Frm_TopluEMail::Gonderildi, Frm_TopluEMail::Gonderildi, 0, 0};
        EXPECT_EQ(resimler, beklenen);
        // Row 3's "0" is the test's own and the other zeros are the run's. After one mail the
        // ticks read 0, 1, 0, 1, so pressing again would send Can's and Nur's cards and not Ali's
        // a second time.
        EXPECT_EQ(isaretler, d.giden == 1 ? (QStringList{u"0"_s, u"1"_s, u"0"_s, u"1"_s})
                                          : (QStringList{u"0"_s, u"0"_s, u"0"_s, u"1"_s}));
        EXPECT_TRUE(liste.last().startsWith(
            u"Gönderim durduruldu: %1 / 3 e-mail gönderildi; sonuç belgelerindeki sonuçlar artık güncel "
            u"olmadığı için kalan %2 e-mail gönderilmedi."_s.arg(d.giden)
                .arg(kalan)))
            << liste.join(u" | "_s).toStdString();
    }
}

// A commit since the cards were made (one that changes nothing of their results) makes the send
// read the results again, at the press or before the next mail: that reading is the check's step
// of the send, its progress window standing, named, before the exam's state or any stored result is
// read, the
// program's other controls waiting. "Durdur" there, or Esc or Alt+F4 on that window (its "Durdur":
// the window never goes while the check goes on), sends nothing further and shows no box; the
// status says the send stopped, and the rows not sent stay marked.
TEST_F(EMailPencereTest, TheSendReadsTheResultsAgainUnderTheChecksProgress)
{
    sahteTransport();
    ayarlar(u"25"_s);
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    puanlanmisOgrenci(*db);
    sonuclariKaydet(*db);
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    // Yok lets the check run to its end. Kapat, Esc and PencereDurdur act on the send window while
    // the check stands, IlerlemeEsc and IlerlemeKapat on the check's own progress window.
    enum Dur { Yok, Durdur, Kapat, Esc, IlerlemeEsc, IlerlemeKapat, PencereDurdur };
    const struct
    {
        // giden follows from the other two: 2 when nothing stops the check, 0 when it is stopped
        // at the press, and 1 when it is stopped before the second mail.
        const char *ad;
        bool basinda; // the commit comes before the press, else while the first mail is out
        Dur dur;
        int giden;
    } haller[] = {
        {"a commit before the press", true, Yok, 2},
        {"a commit during the first mail", false, Yok, 2},
        {"stopped in the press's check", true, Durdur, 0},
        {"stopped in the check before the second mail", false, Durdur, 1},
        // The window's close box or Esc while the check stands: no mail goes after them.
        {"closed in the press's check", true, Kapat, 0},
        {"closed in the check before the second mail", false, Kapat, 1},
        {"Esc in the check before the second mail", false, Esc, 1},
        // Esc or Alt+F4 on the check's own window are its "Durdur".
        {"Esc on the press's check", true, IlerlemeEsc, 0},
        {"Alt+F4 on the press's check", true, IlerlemeKapat, 0},
        {"Esc on the check before the second mail", false, IlerlemeEsc, 1},
        {"Alt+F4 on the check before the second mail", false, IlerlemeKapat, 1},
        // The send window's own stop (its Durdur, its close box, Esc) while the check stands
        // stops the check at once.
        {"the window's Durdur in the check before the second mail", false, PencereDurdur, 1},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        // Read before this pass's commit, so that the commit is newer than the results the window
        // holds. That is what makes the send read them again.
        sonuclar = DigerSinavlar::EtkinSinav(*db);
        kayit->gonderilen.clear();
        // Empty until yazim has run. An empty one at the end shows that the commit never took
        // place, and both are destroyed with the pass so that no watcher reaches into the next
        // case.
        std::optional<SonucOkumasi> okuma;
        std::optional<IlerlemeSirasi> sira;
        bool bekliyordu = false;
        // These two begin as true because only some of the cases set them; the others pass the
        // checks on them unchanged.
        bool ilerlemeDurdu = true; // the check's window stood after its Esc or Alt+F4
        bool denetimDurdu = true;  // the check took the send window's stop at once
        Frm_TopluEMail *pencere = nullptr;
        // Makes the commit and then sets up what waits for the check it causes. The cases that
        // stop the check wait for its progress window by title; the one that lets it finish
        // watches for the query instead.
        const auto yazim = [&] {
            ASSERT_TRUE(baskaBirYazim(*db));
            if (d.dur == Durdur)
                sira.emplace(denetim);
            else if (d.dur == IlerlemeEsc || d.dur == IlerlemeKapat)
                sira.emplace(denetim, [&, esc = d.dur == IlerlemeEsc](frmIslem &f) {
                    if (esc)
                        QTest::keyClick(&f, Qt::Key_Escape);
                    else
                        kapatmaKutusu(&f);
                    // Read right after the key or the close, while the check has not yet returned:
                    // the progress window must still be standing then.
                    ilerlemeDurdu = f.isVisible();
                });
            else if (d.dur != Yok)
                sira.emplace(denetim, [&, dur = d.dur](frmIslem &f) {
                    if (dur == Esc)
                        QTest::keyClick(pencere, Qt::Key_Escape);
                    else if (dur == PencereDurdur)
                        QTest::mouseClick(pencere->Cmd_Durdur, Qt::LeftButton);
                    else
                        pencere->close();
                    // Still inside the check, so this shows that the stop reached it at once and
                    // not only when the check had ended.
                    denetimDurdu = f.bDurdur;
                });
            else
                // The exam's state, read afresh after the commit, is the first of the results read.
                okuma.emplace([&] { bekliyordu = RunPacing::runWorking(); },
                              "SELECT EXISTS (SELECT 1 FROM Puanlar)");
        };
        kayit->gonderince = [&] {
            // Limited to the first mail: without the size test, the second mail would make another
            // commit and set the watchers up again.
            if (!d.basinda && kayit->gonderilen.size() == 1)
                yazim();
        };
        QStringList isaretler;
        QStringList liste;
        bool kapandi = false;
        MsgBoxScript kutular;
        topluAc({satir(u"Ali"_s, u"ali@example.com"_s, kart(u"ali.pdf"_s, "%PDF")),
                 satir(u"Can"_s, u"can@example.com"_s, kart(u"can.pdf"_s, "%PDF"))},
                [&](Frm_TopluEMail &f) {
                    // yazim and the actions in it are built before the window exists, so they
                    // reach it through this pointer. It has to be set before the commit and the
                    // press.
                    pencere = &f;
                    // The keys, the click and the close need a visible window to act on.
                    f.show();
                    QObject::connect(&f, &QDialog::finished, [&] { kapandi = true; });
                    if (d.basinda)
                        yazim();
                    // The whole run takes place inside this click, the check and the action on it
                    // included, so the ticks and the list can be read straight after.
                    f.Command2->click();
                    for (int r = 1; r <= 2; ++r)
                        isaretler << f.vaSpread1->sheet()->GetText(r, 2);
                    liste = durumlar(f);
                });
        kayit->gonderince = {};
        // Neither the commit, which changed no result, nor a stop by the user may bring up a
        // message box.
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(kayit->gonderilen.size(), d.giden);
        // Only the close and Esc on the send window end it. Its own "Durdur" and the stops on the
        // progress window leave it open with its rows.
        EXPECT_EQ(kapandi, d.dur == Kapat || d.dur == Esc);
        EXPECT_TRUE(ilerlemeDurdu) << "the check's window went while the check went on";
        EXPECT_TRUE(denetimDurdu) << "the check went on after the send window's stop";
        // A "Durdur" is named a stop, the rest left to send.
        const bool durdurdu =
            d.dur == Durdur || d.dur == IlerlemeEsc || d.dur == IlerlemeKapat || d.dur == PencereDurdur;
        // When one mail has gone, other lines stand before the closing one, so only the last is
        // compared, and only its beginning.
        if (durdurdu && d.giden > 0) {
            EXPECT_TRUE(liste.value(liste.size() - 1)
                            .startsWith(u"Gönderim durduruldu: 1 / 2 e-mail gönderildi; kalan 1 e-mail "
                                        u"gönderilmedi, satırları işaretli kaldı."_s))
                << liste.join(u" | "_s).toStdString();
        } else if (durdurdu) {
            // Stopped before the first mail, the closing line must be the only one in the list,
            // which is why the whole list is compared.
            EXPECT_EQ(liste,
                      QStringList{u"Gönderim durduruldu: hiçbir e-mail gönderilmedi, satırlar işaretli "
                                  u"kaldı."_s});
        }
        if (d.dur != Yok) {
            // One title in the list means the check's window came up once, and that no other
            // progress window was seen beside it.
            ASSERT_TRUE(sira);
            EXPECT_EQ(sira->basliklar(), QStringList{denetim});
        } else {
            // Without a stop the query must have been seen. At that moment the check's window had
            // to be standing under its title and RunPacing had to report a run at work.
            ASSERT_TRUE(okuma && okuma->okundu);
            EXPECT_EQ(okuma->pencere, denetim);
            EXPECT_TRUE(bekliyordu);
        }
        // Sent rows lose their tick from the top: 0, 0 after two mails, 0, 1 after one, and 1, 1
        // when nothing went.
        EXPECT_EQ(isaretler, d.giden == 2   ? (QStringList{u"0"_s, u"0"_s})
                             : d.giden == 1 ? (QStringList{u"0"_s, u"1"_s})
                                            : (QStringList{u"1"_s, u"1"_s}));
    }
}
