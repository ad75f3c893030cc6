// Sending a queue in batches: sizes, texts per request, stops, marks and the log.

#include "IplikYok.h"
#include "SmsFixture.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SMSWebService.h"
#include "messaging/SmsGonderim.h"
#include "MsgBoxScript.h"

#include <QThread>

#include <optional>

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
        bool iplikYok = false; // each request made on this thread, none other to be had
    } durumlar[] = {
        {3, 100, 250, {100, 100, 50}, u"MULTIPLE"_s},
        {5, 100, 250, {200, 50}, u"DISTRIBUTED"_s},
        {3, 0, 3, {1, 1, 1}, u"MULTIPLE"_s},  // a package size below 1 counts as 1
        {5, 40000, 3, {3}, u"DISTRIBUTED"_s}, // and one above 16383 as 16383
        {1, 100, 1, {1}, u"SEND"_s},
        {3, 100, 1, {1}, u"SEND"_s}, // one row goes as SEND whatever was asked
        {3, 100, 250, {100, 100, 50}, u"MULTIPLE"_s, true},
    };
    for (const auto &d : durumlar) {
        std::optional<IplikYok> yok;
        if (d.iplikYok)
            yok.emplace();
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
    // The service answered, but not with an acceptance: refused, nothing marked.
    const struct
    {
        const char *ad;
        FakeSmsServer::Yanit yanit;
    } durumlar[] = {
        {"status 500", {500, FakeSmsServer::soap(u"OK 1"_s).govde, false}},
        {"html page with status 500", {500, "OK 1<html></html>", false}},
        {"empty result", FakeSmsServer::soap(u""_s)},
    };
    for (const auto &d : durumlar) {
        m_servis.ekle(d.yanit);
        auto k = kuyruk(3);
        SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
        QString durum;
        EXPECT_FALSE(g.Gonder({{}, [&](bool, const QString &s) { durum = s; }, {}})) << d.ad;
        EXPECT_EQ(durum, u"Mesaj Gönderilemedi."_s) << d.ad;
        EXPECT_EQ(g.sonPaket(), SmsGonderim::PaketSonucu::Red) << d.ad;
        EXPECT_EQ(isaretli(*k), 0) << d.ad;
        EXPECT_EQ(g.bilinmeyen(), 0) << d.ad;
    }
    // Nothing listens: the request never left, told apart from a refusal.
    servisAdresi(FakeSmsServer::kapaliAdres());
    auto k = kuyruk(3);
    SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
    QString durum;
    EXPECT_FALSE(g.Gonder({{}, [&](bool, const QString &s) { durum = s; }, {}}));
    EXPECT_EQ(g.sonPaket(), SmsGonderim::PaketSonucu::Ulasmadi);
    EXPECT_EQ(durum, SmsGonderim::UlasmadiMetni());
    EXPECT_NE(durum, u"Mesaj Gönderilemedi."_s);
    EXPECT_TRUE(durum.contains(u"ServisAdresi"_s));
    EXPECT_EQ(isaretli(*k), 0);
    EXPECT_EQ(g.bilinmeyen(), 0);
    EXPECT_EQ(logSatirlari(u"SMSLog"_s), 0);
    EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 0);
}

TEST_F(SmsTest, UnansweredBatchIsUnknownAndGoesAgainOnlyWhenAsked)
{
    SMSWebService::CurlSmsServisi::setZamanAsimi(1);
    const QByteArray zarf = FakeSmsServer::soap(u"OK 2"_s).govde;
    const struct
    {
        const char *ad;
        FakeSmsServer::Yanit yanit;
        QString durum;
    } durumlar[] = {
        {"time-out", {200, zarf, false, 2500}, SmsGonderim::BilinmiyorMetni()},
        {"connection dropped", {200, {}, true, 0}, SmsGonderim::BilinmiyorMetni()},
        {"gateway time-out",
         {504, "<html>Gateway Time-out</html>", false, 0},
         SmsGonderim::BilinmiyorMetni()},
        // A success status with a body that is not the service's answer: it may have gone too.
        {"cut envelope",
         {200, zarf.left(zarf.indexOf("</ReceiveSMSResult>")), false, 0},
         SmsGonderim::OkunamadiMetni()},
        {"bytes that are no XML",
         {200, QByteArray("\x1f\x8b\x08\x00OK 2\xff\xfe", 10), false, 0},
         SmsGonderim::OkunamadiMetni()},
        {"html page starting OK", {200, "OK 1<html></html>", false, 0}, SmsGonderim::OkunamadiMetni()},
        {"xml of another kind", {200, "<a><b>OK 1</b></a>", false, 0}, SmsGonderim::OkunamadiMetni()},
    };
    for (const auto &d : durumlar) {
        SmsGonderim::GecmisiTemizle();
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM SMSLog"_s));
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM SMSDetay"_s));
        FakeSmsServer servis;
        servisAdresi(servis.adres());
        servis.ekle(FakeSmsServer::soap(u"OK 1"_s));
        servis.ekle(d.yanit);
        auto k = kuyruk(250);
        SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
        QList<bool> kabuller;
        QString durum;
        const SmsGonderim::Gonderici::Gozlemci goz{{},
                                                   [&](bool kabul, const QString &s) {
                                                       kabuller << kabul;
                                                       durum = s;
                                                   },
                                                   {}};
        EXPECT_FALSE(g.Gonder(goz)) << d.ad;
        EXPECT_EQ(g.sonPaket(), SmsGonderim::PaketSonucu::Bilinmiyor) << d.ad;
        EXPECT_EQ(kabuller, (QList<bool>{true, false})) << d.ad;
        EXPECT_EQ(durum, d.durum) << d.ad;
        EXPECT_EQ(isaretli(*k), 100) << d.ad;
        EXPECT_EQ(g.bilinmeyen(), 100) << d.ad;
        EXPECT_EQ(k->GetText(101, kDurum), SmsGonderim::kBilinmiyor) << d.ad;
        EXPECT_EQ(k->GetText(201, kDurum), u""_s) << d.ad;
        EXPECT_EQ(g.gonderilen(), 100) << d.ad;
        // Both batches are in the log, each with its result.
        EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM SMSLog WHERE Sonuc='0' AND SessionID='1'"_s)
                      .toInt(),
                  1)
            << d.ad;
        EXPECT_EQ(
            gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM SMSLog WHERE Sonuc='Bilinmiyor' AND SessionID=''"_s)
                .toInt(),
            1)
            << d.ad;
        EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT COUNT(*) FROM SMSDetay WHERE Sonuc='Bilinmiyor'"_s).toInt(),
                  100)
            << d.ad;

        // The stand-in serves one connection at a time: let it finish holding the timed-out one.
        QThread::msleep(unsigned(d.yanit.gecikme));
        // The next press without the unknown rows sends the rest only.
        servis.setVarsayilan(FakeSmsServer::soap(u"OK 3"_s));
        EXPECT_TRUE(g.Gonder(goz)) << d.ad;
        EXPECT_EQ(numaraSayilari(servis.istekler()), (QList<int>{100, 100, 50})) << d.ad;
        EXPECT_EQ(g.bilinmeyen(), 100) << d.ad;
        EXPECT_EQ(isaretli(*k), 150) << d.ad;

        // With them: those rows go once more, and nothing accepted goes again.
        EXPECT_TRUE(g.Gonder(goz, true)) << d.ad;
        const auto istekler = servis.istekler();
        EXPECT_EQ(numaraSayilari(istekler), (QList<int>{100, 100, 50, 100})) << d.ad;
        EXPECT_EQ(istekler.last().alan(u"gsms"_s), istekler.at(1).alan(u"gsms"_s)) << d.ad;
        EXPECT_EQ(isaretli(*k), 250) << d.ad;
        EXPECT_EQ(g.bilinmeyen(), 0) << d.ad;
        EXPECT_TRUE(g.Gonder(goz, true)) << d.ad;
        EXPECT_EQ(servis.istekler().size(), 4) << d.ad;
    }
    SMSWebService::CurlSmsServisi::setZamanAsimi(60);
}

TEST_F(SmsTest, ANewQueueLeavesOutWhatWasAcceptedAndMarksWhatIsUnknown)
{
    SmsGonderim::GecmisiTemizle();
    m_servis.ekle(FakeSmsServer::soap(u"OK 1"_s));
    m_servis.ekle({200, {}, true, 0});
    gSmsPaket = 2;
    auto k = kuyruk(5);
    SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
    EXPECT_FALSE(g.Gonder());
    ASSERT_EQ(isaretli(*k), 2);
    ASSERT_EQ(g.bilinmeyen(), 2);

    // The same messages queued again (the composing window's next press), and one with another text.
    auto yeni = kuyruk(5);
    yeni->SetText(5, kMesaj, u"Başka"_s);
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*yeni), 2);
    ASSERT_EQ(yeni->MaxRows(), 3);
    EXPECT_EQ(yeni->GetText(1, kGsm), k->GetText(3, kGsm));
    EXPECT_EQ(yeni->GetText(1, kDurum), SmsGonderim::kBilinmiyor);
    EXPECT_EQ(yeni->GetText(2, kDurum), SmsGonderim::kBilinmiyor);
    EXPECT_EQ(yeni->GetText(3, kDurum), u""_s);
    EXPECT_EQ(SmsGonderim::BilinmeyenSayisi(*yeni), 2);

    // A new start of the program knows the same from the log alone.
    SmsGonderim::GecmisiTemizle();
    auto sonra = kuyruk(5);
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*sonra), 2);
    EXPECT_EQ(SmsGonderim::BilinmeyenSayisi(*sonra), 2);
    // Asked to, the accepted ones stay in the queue to go again.
    auto yeniden = kuyruk(5);
    const SmsGonderim::Gecmis gecmis = SmsGonderim::GecmisiOku(*yeniden);
    EXPECT_EQ(gecmis.kabul, (QList<int>{1, 2}));
    EXPECT_EQ(gecmis.bilinmiyor, (QList<int>{3, 4}));
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*yeniden, gecmis, true), 0);
    EXPECT_EQ(yeniden->MaxRows(), 5);
    EXPECT_EQ(yeniden->GetText(1, kDurum), u""_s);

    // Once the unknown ones are accepted, they too stay out.
    SmsGonderim::Gonderici g2(*yeni, 3, u"DO"_s, u"R"_s);
    EXPECT_TRUE(g2.Gonder({}, true));
    auto ucuncu = kuyruk(5);
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*ucuncu), 4);
    ASSERT_EQ(ucuncu->MaxRows(), 1);
    EXPECT_EQ(ucuncu->GetText(1, kDurum), u""_s);
}

// A message cut into parts goes, or stays out, as a whole: its first part matching another
// message sent before leaves both parts in the queue (a parent never gets "... 2/2" alone); every
// part sent before takes the whole message out; one part whose send is unknown marks them all.
TEST_F(SmsTest, TheSendBookDecidesAMessageWithAllItsParts)
{
    SmsGonderim::GecmisiTemizle();
    const QString ilk = u"Sayin veli, deneme sonuclari 1/2"_s;
    const auto mesaj = [&](const QString &ikinci) {
        auto k = kuyruk(2);
        for (int r = 1; r <= 2; ++r) {
            k->SetText(r, kOgrNo, u"7"_s);
            k->SetText(r, kGsm, u"00905551234567"_s);
        }
        k->SetText(1, kMesaj, ilk);
        k->SetText(2, kMesaj, ikinci);
        return k;
    };
    // Last month's message: the same first part, another second part.
    auto eski = mesaj(u"Turkce 20 net 2/2"_s);
    SmsGonderim::Gonderici(*eski, 1, u"DO"_s, u"R"_s).Gonder();
    ASSERT_EQ(isaretli(*eski), 2);

    auto yeni = mesaj(u"Turkce 25 net 2/2"_s);
    EXPECT_EQ(SmsGonderim::Mesajlar(*yeni), (QList<QList<int>>{{1, 2}}));
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*yeni), 0);
    EXPECT_EQ(yeni->MaxRows(), 2);

    // The same message again: both parts stay out.
    auto ayni = mesaj(u"Turkce 20 net 2/2"_s);
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*ayni), 2);
    EXPECT_EQ(ayni->MaxRows(), 0);

    // One part of unknown fate: the whole message is unknown.
    ASSERT_TRUE(
        gAnaVeritabani->exec(u"INSERT INTO SMSDetay (Telefon, Mesaj, Sonuc) VALUES (?, ?, ?)"_s,
                             {u"00905551234567"_s, u"Turkce 30 net 2/2"_s, SmsGonderim::kBilinmiyor}));
    auto yarim = mesaj(u"Turkce 30 net 2/2"_s);
    EXPECT_EQ(SmsGonderim::GecmisiUygula(*yarim), 0);
    EXPECT_EQ(SmsGonderim::BilinmeyenSayisi(*yarim), 2);
}

TEST_F(SmsTest, LogKeepsDateAndTimeAlsoInAnOlderLog)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
    // A common database made before the log kept the time: a 10-character date column.
    ASSERT_TRUE(gAnaVeritabani->exec(u"DROP TABLE SMSLog"_s));
    ASSERT_TRUE(gAnaVeritabani->exec(
        u"CREATE TABLE SMSLog (KayitID TEXT(50), SessionID TEXT(100), MesajTuru TEXT(20), MesajMethod "
        u"INTEGER, "
        "Tarih TEXT(10) CHECK (length(Tarih) <= 10), MesajSayisi INTEGER, ProgramKodu INTEGER, "
        "AktifKurum TEXT(20), AktifDonem INTEGER, Sonuc TEXT(10))"_s));
    ASSERT_TRUE(gAnaVeritabani->exec(
        u"INSERT INTO SMSLog (KayitID, Tarih, Sonuc) VALUES ('eski', '2025-01-02', '0')"_s));
    auto k = kuyruk(2);
    SmsGonderim::Gonderici g(*k, 3, u"DO"_s, u"R"_s);
    EXPECT_TRUE(g.Gonder());
    Clock::setFixed(std::nullopt);
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT Tarih FROM SMSLog WHERE KayitID='R'"_s).toString(),
              u"2026-12-12 14:05:09"_s);
    EXPECT_EQ(gAnaVeritabani->scalar(u"SELECT Tarih FROM SMSLog WHERE KayitID='eski'"_s).toString(),
              u"2025-01-02"_s);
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
        // Without a log this run of the program still knows they went.
        auto tekrar = kuyruk(3);
        EXPECT_EQ(SmsGonderim::GecmisiUygula(*tekrar), 3) << tablo.toStdString();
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

// The observer is asked before each request; its no stops the run there: the batches before it
// went and are marked and logged, nothing of the rest leaves, and a later run sends only while
// the observer agrees.
TEST_F(SmsTest, TheObserverIsAskedBeforeEachRequest)
{
    gSmsPaket = 2;
    for (const int durulan : {1, 2, 3}) {
        SCOPED_TRACE(durulan);
        FakeSmsServer servis;
        servisAdresi(servis.adres());
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM SMSDetay"_s));
        auto k = kuyruk(5);
        SmsGonderim::Gonderici g(*k, 3, u"DV"_s, u"R"_s);
        int sorulan = 0;
        SmsGonderim::Gonderici::Gozlemci goz;
        goz.devam = [&] { return ++sorulan < durulan; };
        EXPECT_FALSE(g.Gonder(goz));
        EXPECT_EQ(sorulan, durulan);
        EXPECT_EQ(servis.istekler().size(), durulan - 1);
        EXPECT_EQ(isaretli(*k), 2 * (durulan - 1));
        EXPECT_EQ(g.gonderilen(), 2 * (durulan - 1));
        EXPECT_EQ(logSatirlari(u"SMSDetay"_s), 2 * (durulan - 1));
        EXPECT_EQ(k->GetText(2 * durulan - 1, kDurum), u""_s);
    }
}
