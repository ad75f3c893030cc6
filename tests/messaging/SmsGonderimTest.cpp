// Sending a queue in batches: sizes, texts per request, stops, marks and the log.

#include "SmsFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SMSWebService.h"
#include "messaging/SmsGonderim.h"
#include "MsgBoxScript.h"

using namespace Qt::StringLiterals;
using namespace Module_SMSPN;

namespace {

QList<int> numaraSayilari(const QList<FakeSmsServer::Istek> &istekler)
{
    QList<int> s;
    for (const auto &i : istekler)
        s.append(int(i.alan(u"gsms"_s).split(QChar(0x00AE)).size()));
    return s;
}

int isaretli(const SpreadModel &k)
{
    int n = 0;
    for (int r = 1; r <= k.MaxRows(); ++r)
        n += k.GetText(r, kDurum) == u"1" ? 1 : 0;
    return n;
}

} // namespace

TEST_F(SmsTest, BatchesFollowMethodAndPackageSize)
{
    const struct
    {
        int method;
        int paket;
        int satir;
        QList<int> beklenen;
        QString methodAdi;
    } durumlar[] = {
        {3, 100, 250, {100, 100, 50}, u"MULTIPLE"_s},
        {5, 100, 250, {200, 50}, u"DISTRIBUTED"_s},
        {3, 0, 3, {1, 1, 1}, u"MULTIPLE"_s},  // a package size below 1 counts as 1
        {5, 40000, 3, {3}, u"DISTRIBUTED"_s}, // and one above 16383 as 16383
        {1, 100, 1, {1}, u"SEND"_s},
        {3, 100, 1, {1}, u"SEND"_s}, // one row goes as SEND whatever was asked
    };
    for (const auto &d : durumlar) {
        FakeSmsServer servis;
        servisAdresi(servis.adres());
        gSmsPaket = d.paket;
        auto k = kuyruk(d.satir);
        SmsGonderim::Gonderici g(*k, d.method, u"DO"_s, u"R"_s);
        EXPECT_TRUE(g.Gonder());
        EXPECT_EQ(numaraSayilari(servis.istekler()), d.beklenen) << d.method << ' ' << d.satir;
        EXPECT_EQ(servis.istekler().front().alan(u"method"_s), d.methodAdi);
        EXPECT_EQ(isaretli(*k), d.satir);
        if (d.method == 5) {
            EXPECT_EQ(servis.istekler().front().alan(u"messages"_s), u"Deneme"_s);
        }
        if (d.method == 3 && d.satir == 250) {
            EXPECT_EQ(servis.istekler().front().alan(u"messages"_s).split(QChar(0x00AE)).size(), 100);
        }
    }
}

TEST_F(SmsTest, RefusedBatchStopsAndAPressSendsTheRest)
{
    MsgBoxScript kutular;
    auto k = kuyruk(250);
    m_servis.ekle(FakeSmsServer::soap(u"OK 1"_s));
    m_servis.ekle(FakeSmsServer::soap(u"ERROR 4"_s));
    SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
    QString durum;
    SmsGonderim::Gonderici::Gozlemci goz;
    goz.cevap = [&](bool, const QString &d) { durum = d; };
    EXPECT_FALSE(g.Gonder(goz));
    EXPECT_EQ(durum, u"Kullanıcı Adı/Şifresi Hatalı!"_s);
    EXPECT_EQ(isaretli(*k), 100);
    EXPECT_EQ(k->GetText(100, kDurum), u"1"_s);
    EXPECT_EQ(k->GetText(101, kDurum), u""_s);
    EXPECT_EQ(logSatirlari(u"SMSLog"_s), 1);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 100);
    EXPECT_EQ(g.toplam(), 250);
    EXPECT_EQ(g.gonderilen(), 100);
    EXPECT_EQ(g.kalan(), 150);

    m_servis.ekle(FakeSmsServer::soap(u"OK 2"_s));
    m_servis.ekle(FakeSmsServer::soap(u"OK 3"_s));
    EXPECT_TRUE(g.Gonder(goz));
    EXPECT_EQ(numaraSayilari(m_servis.istekler()), (QList<int>{100, 100, 100, 50}));
    EXPECT_EQ(m_servis.istekler().at(2).alan(u"gsms"_s).left(14), k->GetText(101, kGsm));
    EXPECT_EQ(isaretli(*k), 250);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 250);
    EXPECT_EQ(g.kalan(), 0);

    // A trailing blank makes the refusal unknown.
    auto tek = kuyruk(2);
    m_servis.ekle(FakeSmsServer::soap(u"ERROR 4 "_s));
    SmsGonderim::Gonderici g2(*tek, 3, u"DO"_s, u"R"_s);
    EXPECT_FALSE(g2.Gonder(goz));
    EXPECT_EQ(durum, u"Mesaj Gönderilemedi."_s);
}

TEST_F(SmsTest, DistributedSendsEachTextToItsOwnNumbers)
{
    // Three recipients of a two-part text, queued as the composing window does.
    SpreadModel grid(3, 6);
    for (int r = 1; r <= 3; ++r)
        grid.SetText(r, 5, QString(u"0555 100 00 0"_s + QString::number(r)));
    auto k = YeniKuyruk();
    const QString metin = QString(150, u'a') + u' ' + QString(100, u'b');
    for (int r = 1; r <= 3; ++r)
        SmsKuyrugaEkle(*k, grid, Veli, r, 5, 6, 5, r, u"A"_s, u"B"_s, u"12A"_s, metin);
    ASSERT_EQ(k->MaxRows(), 6);

    SmsGonderim::Gonderici g(*k, 5, u"DO"_s, u"R"_s);
    EXPECT_TRUE(g.Gonder());
    const auto istekler = m_servis.istekler();
    ASSERT_EQ(istekler.size(), 2);
    EXPECT_EQ(numaraSayilari(istekler), (QList<int>{3, 3}));
    EXPECT_EQ(istekler[0].alan(u"messages"_s), QString(150, u'a') + u" 1/2"_s);
    EXPECT_EQ(istekler[1].alan(u"messages"_s), QString(100, u'b') + u" 2/2"_s);
    EXPECT_EQ(istekler[0].alan(u"gsms"_s), istekler[1].alan(u"gsms"_s));
}

TEST_F(SmsTest, FailedRequestsMarkAndLogNothing)
{
    const struct
    {
        const char *ad;
        FakeSmsServer::Yanit yanit;
    } durumlar[] = {
        {"html page starting OK", {200, "OK 1<html></html>", false}},
        {"status 500", {500, FakeSmsServer::soap(u"OK 1"_s).govde, false}},
        {"no answer", {200, {}, true}},
    };
    for (const auto &d : durumlar) {
        m_servis.ekle(d.yanit);
        auto k = kuyruk(3);
        SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
        QString durum;
        EXPECT_FALSE(g.Gonder({{}, [&](bool, const QString &s) { durum = s; }, {}})) << d.ad;
        EXPECT_EQ(durum, u"Mesaj Gönderilemedi."_s) << d.ad;
        EXPECT_EQ(isaretli(*k), 0) << d.ad;
    }
    servisAdresi(FakeSmsServer::kapaliAdres());
    auto k = kuyruk(3);
    SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
    EXPECT_FALSE(g.Gonder());
    EXPECT_EQ(isaretli(*k), 0);
    EXPECT_EQ(logSatirlari(u"SMSLog"_s), 0);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 0);
}

TEST_F(SmsTest, UnwritableLogShowsTheBoxAndNeverResends)
{
    for (const QString &tablo : {u"SMSLog"_s, u"SMSDetay"_s}) {
        ASSERT_TRUE(gAnaVeritabani->exec(u"CREATE TRIGGER log_red BEFORE INSERT ON "_s + tablo
                                         + u" BEGIN SELECT RAISE(ABORT, 'kapali'); END"_s));
        MsgBoxScript kutular;
        kutular.expect(u"SMSSession_Kayit"_s, vb::OK);
        auto k = kuyruk(3);
        const auto once = m_servis.istekler().size();
        SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
        EXPECT_TRUE(g.Gonder());
        EXPECT_EQ(kutular.count(), 1);
        EXPECT_FALSE(kutular.texts().front().contains(u"kapali"_s)); // the engine's words stay in the log
        EXPECT_EQ(isaretli(*k), 3);
        // One transaction: no request row without its messages, no message without its request.
        EXPECT_EQ(logSatirlari(u"SMSLog"_s), 0);
        EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 0);
        EXPECT_TRUE(g.Gonder());
        EXPECT_EQ(m_servis.istekler().size(), once + 1) << tablo.toStdString();
        ASSERT_TRUE(gAnaVeritabani->exec(u"DROP TRIGGER log_red"_s));
    }
}

TEST_F(SmsTest, LongMessagesAreLoggedCut)
{
    auto k = kuyruk(2, QString(300, u'm'));
    SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
    EXPECT_TRUE(g.Gonder());
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT MAX(LENGTH(Mesaj)) FROM SMSDetay"_s).toInt(), 249);
    EXPECT_EQ(k->GetText(1, kMesaj).size(), 300);
}
