// The mail sender: checks as values are set, the pending errors, one transaction per
// recipient, and the settings store.

#include "SahteTransport.h"

#include "messaging/clsSendMAilTLS.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a sender whose transport is a recording fake. Values are set on g, Send() is
// called, and the outcome is read from kayit (what reached the transport), hatalar (the failure
// texts) and basarili (the success signals).
class GondericiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings store is redirected before the sender is built, because a sender reads
        // stored values while it is being constructed. In the other order it would pick up the
        // settings of whoever runs the tests.
        ASSERT_TRUE(m_ayarKlasoru.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ayarKlasoru.path());
        g = std::make_unique<clsSendMAilTLS>();
        // The sender takes ownership of the transport, but the record is shared, so the test can
        // still read it and script replies through it.
        g->setTransport(std::make_unique<SahteTransport>(kayit));
        QObject::connect(g.get(), &clsSendMAilTLS::SendFailed, [this](const QString &e) { hatalar << e; });
        QObject::connect(g.get(), &clsSendMAilTLS::SendSuccesful, [this] { ++basarili; });
    }

    // A sender with a good server and sender address.
    void hazir()
    {
        // The mode comes before the host because a host is checked at the moment it is set,
        // against the mode then in force, which is 3 by default.
        g->setSMTPHostValidation(0);
        g->setSMTPHost(u"127.0.0.1"_s);
        g->setFrom(u"okul@example.com"_s);
    }

    // Returns the path of a real file with the given bytes. The object is kept in m_dosyalar
    // because QTemporaryFile deletes its file on destruction, and the flush puts the bytes on disk
    // while the file stays open.
    QString dosya(const QByteArray &icerik)
    {
        auto f = std::make_unique<QTemporaryFile>();
        EXPECT_TRUE(f->open());
        f->write(icerik);
        f->flush();
        const QString yol = f->fileName();
        m_dosyalar.push_back(std::move(f));
        return yol;
    }

    // Declared ahead of g and so destroyed after it: the store's folder outlives the sender that
    // may write to it.
    QTemporaryDir m_ayarKlasoru;
    std::vector<std::unique_ptr<QTemporaryFile>> m_dosyalar;
    std::shared_ptr<SahteTransportKaydi> kayit = std::make_shared<SahteTransportKaydi>();
    std::unique_ptr<clsSendMAilTLS> g;
    QStringList hatalar;
    int basarili = 0;
};

} // namespace

TEST_F(GondericiTest, DefaultsAndPlainLets)
{
    EXPECT_EQ(g->SMTPPort(), 25);
    EXPECT_EQ(g->Delimiter(), u";"_s);
    EXPECT_EQ(g->MaxRecipients(), 100);
    EXPECT_EQ(g->SMTPHostValidation(), 3);
    EXPECT_EQ(g->ConnectTimeout(), 40);

    // Setters adjust or ignore odd values instead of reporting them: the delimiter keeps its first
    // character, -5 recipients becomes 5, and a time-out of 500 leaves the 40 in place.
    g->setDelimiter(u"ab"_s);
    EXPECT_EQ(g->Delimiter(), u"a"_s);
    g->setMaxRecipients(-5);
    EXPECT_EQ(g->MaxRecipients(), 5);
    g->setConnectTimeout(500);
    EXPECT_EQ(g->ConnectTimeout(), 40);
    g->setConnectRetry(7);
    EXPECT_EQ(g->ConnectRetry(), 7);
    // Three repairs in one value: the scheme is put in front, the backslash becomes a slash and a
    // closing slash is added.
    g->setContentBase(u"www.x.com\\img"_s);
    EXPECT_EQ(g->ContentBase(), u"http://www.x.com/img/"_s);
    g->setPriority(5);
    EXPECT_EQ(g->PriorityWord(), u"Low"_s);
    g->setPriority(4);
    EXPECT_EQ(g->PriorityWord(), u"Low"_s);
    // A leading dot is doubled, since a line with a lone dot ends an SMTP message; the receiving
    // side takes the extra dot off again.
    g->setMessage(u".satır"_s);
    EXPECT_EQ(g->Message(), u"..satır"_s);
    EXPECT_TRUE(g->sekizBit());
}

TEST_F(GondericiTest, EmptySenderAndRecipientFailOnceWithTheAddressText)
{
    // Neither the sender nor the recipient is set. Both are address errors with the same text, and
    // the failure is expected to hold that line once.
    g->setSMTPHostValidation(0);
    g->setSMTPHost(u"127.0.0.1"_s);
    g->Send();
    EXPECT_EQ(hatalar, QStringList{u"Hatalı E-Posta Adresi !!\r\n"_s});
    EXPECT_TRUE(kayit->gonderilen.isEmpty());
    EXPECT_EQ(basarili, 0);
}

TEST_F(GondericiTest, OneTransactionPerRecipient)
{
    hazir();
    // Two addresses but one display name: names are matched by position, so "Ali" goes to the
    // first address and the second gets an empty name.
    g->setRecipient(u"a@x.com;b@x.com"_s);
    g->setRecipientDisplayName(u"Ali"_s);
    g->setSubject(u"Konu"_s);
    g->Send();
    ASSERT_EQ(kayit->gonderilen.size(), 2);
    EXPECT_EQ(kayit->gonderilen[0].second.alici, u"a@x.com"_s);
    EXPECT_EQ(kayit->gonderilen[0].second.aliciAdi, u"Ali"_s);
    EXPECT_EQ(kayit->gonderilen[1].second.alici, u"b@x.com"_s);
    EXPECT_EQ(kayit->gonderilen[1].second.aliciAdi, QString());
    EXPECT_EQ(kayit->gonderilen[0].second.gonderen, u"okul@example.com"_s);
    EXPECT_EQ(kayit->gonderilen[0].first.zamanAsimi, 60);
    // Success is signalled per Send(), not per recipient: two transactions, one signal.
    EXPECT_EQ(basarili, 1);
    EXPECT_TRUE(hatalar.isEmpty());

    // A failing transaction ends the send: the later recipients get nothing.
    kayit->gonderilen.clear();
    // A non-empty reply stands for a failed transaction. The fake records the attempt before
    // failing it, hence one entry below and not zero.
    kayit->yanitlar = {u"550 5.1.1 No such user"_s};
    g->Send();
    EXPECT_EQ(kayit->gonderilen.size(), 1);
    EXPECT_EQ(hatalar, QStringList{u"550 5.1.1 No such user\r\n"_s});
    EXPECT_EQ(basarili, 1);
}

TEST_F(GondericiTest, ConfigurationErrorsStickUntilCorrected)
{
    hazir();
    g->setRecipient(u"a@x.com"_s);
    // The refused port leaves a pending error that Send() reports but does not clear, so the
    // second call fails with the same text.
    g->setSMTPPort(0);
    g->Send();
    g->Send();
    EXPECT_EQ(hatalar, (QStringList{u"Mail Server Portu Hatalıdır. (465,587,25,...)\r\n"_s,
                                    u"Mail Server Portu Hatalıdır. (465,587,25,...)\r\n"_s}));
    EXPECT_TRUE(kayit->gonderilen.isEmpty());
    // Two refusals in a row, for 0 and for 70000, are both cleared by one good port; the send that
    // follows goes through.
    g->setSMTPPort(70000);
    g->setSMTPPort(587);
    g->Send();
    ASSERT_EQ(kayit->gonderilen.size(), 1);
    EXPECT_EQ(kayit->gonderilen[0].first.port, 587);

    // A bad server name (mode 1: the domain rule) likewise, and no host at all.
    hatalar.clear();
    // Changing the mode does not replace the host already set. The next call does the checking,
    // and mode 1 turns down a name without a dot.
    g->setSMTPHostValidation(1);
    g->setSMTPHost(u"sunucu"_s);
    g->Send();
    g->Send();
    EXPECT_EQ(hatalar.size(), 2);
    // value(1) gives an empty string when the list is too short, so a missing error shows as a
    // failed comparison and not as a crash.
    EXPECT_EQ(hatalar.value(1), u"Mail Server Adını Hatalı Tanımladınız.\r\n"_s);
    g->setSMTPHost(u"mail.example.com"_s);
    g->Send();
    EXPECT_EQ(kayit->gonderilen.size(), 2);
    EXPECT_EQ(kayit->gonderilen[1].first.host, u"mail.example.com"_s);
}

TEST_F(GondericiTest, PendingAddressErrors)
{
    hazir();
    // A bad sender keeps every message back until it is set right, not the first alone; a refused
    // recipient is named on a line of its own.
    g->setFrom(u"okul@@example.com"_s);
    EXPECT_TRUE(g->gonderenHatali());
    // Now two address errors are pending with different lifetimes. The recipient's goes once a
    // good recipient is set, while the sender's stays, as the second Send() shows.
    g->setRecipient(u"a b@x.com"_s);
    g->Send();
    EXPECT_EQ(hatalar,
              QStringList{u"Hatalı E-Posta Adresi !!\r\nHatalı E-Posta Adresi !! \"a b@x.com\"\r\n"_s});
    g->setRecipient(u"a@x.com"_s);
    g->Send();
    ASSERT_EQ(hatalar.size(), 2);
    EXPECT_EQ(hatalar[1], u"Hatalı E-Posta Adresi !!\r\n"_s);
    EXPECT_TRUE(kayit->gonderilen.isEmpty());

    // A recipient with a header line of its own never reaches the transport; its line shows it
    // without the break.
    g->setFrom(u"okul@example.com"_s);
    EXPECT_FALSE(g->gonderenHatali());
    // CR and LF are each shown as a blank, which explains the two blanks in the expected text. Let
    // through, the second part would become a Bcc header of its own.
    g->setRecipient(u"a@x.com\r\nBcc: b@y.com"_s);
    g->Send();
    ASSERT_EQ(hatalar.size(), 3);
    EXPECT_EQ(hatalar[2], u"Hatalı E-Posta Adresi !! \"a@x.com  Bcc: b@y.com\"\r\n"_s);
    EXPECT_TRUE(kayit->gonderilen.isEmpty());

    // Blanks around the entries are not part of the address.
    g->setRecipient(u" a@x.com ; b@x.com"_s);
    g->Send();
    EXPECT_EQ(kayit->gonderilen.size(), 2);
}

TEST_F(GondericiTest, LineBreaksInNamesOrSubjectFailTheMessage)
{
    hazir();
    g->setRecipient(u"a@x.com"_s);
    // Each step spoils one value, and between them they cover a lone LF and a lone CR, as either
    // could break a header line.
    const std::function<void()> bozucular[] = {
        [&] { g->setSubject(u"Sonuç\nBcc: b@y.com"_s); },
        [&] { g->setRecipientDisplayName(u"Ali\rX"_s); },
        [&] { g->setFromDisplayName(u"Okul\n"_s + u"X"_s); },
    };
    // All three values are set right again before one is spoiled, so the single failure can come
    // from that value alone.
    for (const auto &boz : bozucular) {
        g->setSubject(u"Konu"_s);
        g->setRecipientDisplayName(u"Ali"_s);
        g->setFromDisplayName(u"Okul"_s);
        boz();
        hatalar.clear();
        g->Send();
        EXPECT_EQ(hatalar.size(), 1);
    }
    EXPECT_TRUE(kayit->gonderilen.isEmpty());
}

TEST_F(GondericiTest, AttachmentsPerSend)
{
    hazir();
    g->setRecipient(u"a@x.com"_s);
    // The attachment list lasts for one Send(): the second message must carry the second file
    // alone, not both.
    const QString birinci = dosya("1");
    const QString ikinci = dosya("22");
    g->setAttachment(birinci);
    g->Send();
    g->setAttachment(ikinci);
    g->Send();
    ASSERT_EQ(kayit->gonderilen.size(), 2);
    EXPECT_EQ(kayit->gonderilen[0].second.dosyalar, QStringList{birinci});
    EXPECT_EQ(kayit->gonderilen[1].second.dosyalar, QStringList{ikinci});

    // Adding a letter to a real path gives a path where no file exists. The send fails before the
    // transport is reached, so the record still holds two messages.
    g->setAttachment(birinci + u"x"_s);
    g->Send();
    EXPECT_EQ(hatalar, QStringList{u"EPosta'ya eklenecek dosya bulunamadı.\r\n"_s});
    g->setAttachment(birinci + u"x"_s);
    g->setAttachment(QString()); // takes the file message off the list
    g->Send();
    EXPECT_EQ(kayit->gonderilen.size(), 3);
    EXPECT_TRUE(kayit->gonderilen[2].second.dosyalar.isEmpty());
}

TEST_F(GondericiTest, SettingsStoreKeepsNoPassword)
{
    // A second view of the sender's own store. It is synced before each look, because both sides
    // hold values in memory for a while.
    QSettings depo(QSettings::IniFormat, QSettings::UserScope, u"vbSendMail"_s);
    g->setUsername(u"kullanici"_s);
    depo.sync();
    EXPECT_TRUE(depo.allKeys().isEmpty()); // persistence off: nothing written

    g->setPersistentSettings(true);
    // The user name is set again now that persistence is on, so the test does not rely on earlier
    // values being written at the switch.
    g->setUsername(u"kullanici"_s);
    g->setPassword(u"GizliSifre1"_s);
    g->setSMTPPort(587);
    g->setUseAuthentication(true);
    // The good 587 must survive in the store; were the refused 0 written, the next sender would
    // start with a port error.
    g->setSMTPPort(0); // refused values are not kept
    depo.sync();
    EXPECT_EQ(depo.value(u"Settings/Username"_s).toString(), u"kullanici"_s);
    EXPECT_EQ(depo.value(u"Settings/RemotePort"_s).toString(), u"587"_s);
    // True is stored as -1, not as 1 or "true", and a reader of the store has to accept that form.
    EXPECT_EQ(depo.value(u"Settings/UseAuthentication"_s).toString(), u"-1"_s);
    EXPECT_EQ(depo.value(u"Settings/PersistentSettings"_s).toString(), u"-1"_s);
    // Every stored value is searched, whatever its key, so a password kept under an unexpected
    // name is found too.
    for (const QString &k : depo.allKeys())
        EXPECT_FALSE(depo.value(k).toString().contains(u"GizliSifre1"_s)) << k.toStdString();

    // A new sender reads them back.
    clsSendMAilTLS ikinci;
    // Nothing is switched on for this sender: the stored PersistentSettings value is there when it
    // is constructed. The password was not stored, so it has to be entered again.
    EXPECT_EQ(ikinci.Username(), u"kullanici"_s);
    EXPECT_EQ(ikinci.SMTPPort(), 587);
    EXPECT_TRUE(ikinci.UseAuthentication());
    EXPECT_EQ(ikinci.Password(), QString());
}
