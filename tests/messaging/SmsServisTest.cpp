// The request on the wire and the reading of the answer, against a stand-in service on
// 127.0.0.1.

#include "SmsFixture.h"

#include "PuanlanmisSinav.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SMSWebService.h"
#include "messaging/SmsGonderim.h"
#include "messaging/SmsListeleri.h"
#include "MsgBoxScript.h"

#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using namespace Module_SMSPN;

namespace {

// The separator between the entries of a joined list. The envelope test below shows it on the wire
// as the bytes C2 AE, the UTF-8 form of U+00AE.
const QChar kAck = SMSWebService::kAyirici;

} // namespace

// Follows one result from the score table through the class and student lists into the queue, over
// HTTP, and back into the log tables. The steps depend on each other: scores must be stored before
// the lists are read, and the queue must be filled before the sender is built on it.
TEST_F(SmsTest, ResultMessageGoesOutAsOneRequestAndIsLogged)
{
    gSinavKod = 12;
    gKurumAd = u"Deneme Kurs"_s;
    const long id = ogrenciEkle(7, u"Ayşe"_s, u"Örnek"_s, u"12"_s, u"A"_s, u""_s, u"0 (555) 123 45 67"_s);
    // Two scores for one student. They must come out in a single message as "YGS1:312.456 sr:4
    // YGS2:298.1 sr:10", not as two queue rows.
    ASSERT_TRUE(
        sinavDb().exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraKurum) VALUES (?,1,312.456,4),"
                       "(?,2,298.1,10)"_s,
                       {qint64(id), qint64(id)}));
    sonuclariKaydet(sinavDb());

    SpreadModel siniflar(0, 4), ogrenciler(0, SmsListeleri::kSonucSutunSayisi);
    ASSERT_TRUE(SmsListeleri::SinifGetir(sinavDb(), siniflar));
    // Marks the first class. This has to come between the two fetches, because the student list is
    // drawn from the class sheet it is handed.
    siniflar.SetText(1, 1, u"1"_s);
    ASSERT_TRUE(SmsListeleri::SonucOgrencileriGetir(sinavDb(), siniflar, ogrenciler));
    SmsListeleri::SonucSecenekleri s;
    s.kurumSira = true;
    s.puanTurleri[0] = s.puanTurleri[1] = true;
    auto kuyruk = YeniKuyruk();
    SmsListeleri::SonucKuyrugu(ogrenciler, Veli, gKurumAd, u""_s, s, nullptr, *kuyruk);
    ASSERT_EQ(kuyruk->MaxRows(), 1);

    // The answer is queued before sending, as Gonder has its result by the time it returns.
    m_servis.ekle(FakeSmsServer::soap(u"OK 4711"_s));
    SmsGonderim::Gonderici g(*kuyruk, 3, u"DV"_s, u"R1"_s);
    QString durum;
    EXPECT_TRUE(g.Gonder({{}, [&](bool, const QString &d) { durum = d; }, {}}));
    EXPECT_EQ(durum, u"Mesaj Gönderildi."_s);

    const auto istekler = m_servis.istekler();
    ASSERT_EQ(istekler.size(), 1);
    const auto &istek = istekler.front();
    EXPECT_TRUE(istek.satir.startsWith("POST /Service1.asmx HTTP/1.1"));
    // Gathers the four headers of interest in the order they arrived. Others, such as those the
    // HTTP library adds, are passed over, while a wrong order or a duplicate among the four still
    // fails the comparison.
    QList<std::pair<QByteArray, QByteArray>> bizim;
    for (const auto &b : istek.basliklar) {
        if (b.first == "Content-Type" || b.first == "SOAPAction" || b.first == "POST" || b.first == "Accept")
            bizim.append(b);
    }
    // "POST" here is a header field of that name, sent besides the real request line checked
    // above.
    const QList<std::pair<QByteArray, QByteArray>> beklenen{{"Content-Type", "text/xml; charset=utf-8"},
                                                            {"SOAPAction", "http://sms.test/ReceiveSMS"},
                                                            {"POST", "/// HTTP/1.1"},
                                                            {"Accept", "text/html"}};
    EXPECT_EQ(bizim, beklenen);
    EXPECT_EQ(istek.alan(u"method"_s), u"SEND"_s); // a one-row queue
    EXPECT_EQ(istek.alan(u"mesajTuru"_s), u"DV"_s);
    // The number was entered as "0 (555) 123 45 67". Brackets and blanks go, and the leading 0
    // gives way to 0090.
    EXPECT_EQ(istek.alan(u"gsms"_s), u"00905551234567"_s);
    // Turkish letters are flattened for the wire (Ayşe to Ayse, Örnek to Ornek). The detail table
    // checked further down keeps the original spelling.
    EXPECT_EQ(istek.alan(u"messages"_s),
              u"Deneme Kurs Ayse Ornek in12NoluSinavSonucu  YGS1:312.456 sr:4 YGS2:298.1 sr:10"_s);
    EXPECT_TRUE(istek.govde.contains("<ReceiveSMS xmlns=\"http://sms.test/\">"));

    const DbRows log =
        gAnaVeritabani->query(u"SELECT SessionID, MesajMethod, ProgramKodu, MesajSayisi, MesajTuru, "
                              "KayitID, Tarih, AktifKurum, AktifDonem FROM SMSLog"_s);
    ASSERT_EQ(log.size(), 1);
    // The session number is what follows "OK " in the service's answer.
    EXPECT_EQ(log[0].value(0).toString(), u"4711"_s);
    EXPECT_EQ(log[0].value(1).toInt(), 1);
    // The sender's constructor arguments 3, "DV" and "R1" return as ProgramKodu, MesajTuru and
    // KayitID.
    EXPECT_EQ(log[0].value(2).toInt(), 3);
    EXPECT_EQ(log[0].value(3).toInt(), 1);
    EXPECT_EQ(log[0].value(4).toString(), u"DV"_s);
    EXPECT_EQ(log[0].value(5).toString(), u"R1"_s);
    EXPECT_EQ(log[0].value(6).toString().size(), 19); // date and time
    EXPECT_EQ(log[0].value(7).toString(), u"1234"_s);
    EXPECT_EQ(log[0].value(8).toInt(), gYil);
    const DbRows detay =
        gAnaVeritabani->query(u"SELECT SessionID, VeliStatu, Telefon, OgrNo, Ad, Soyad FROM SMSDetay"_s);
    ASSERT_EQ(detay.size(), 1);
    EXPECT_EQ(detay[0].value(1).toString(), u"V"_s);
    EXPECT_EQ(detay[0].value(2).toString(), u"00905551234567"_s);
    EXPECT_EQ(detay[0].value(3).toString(), u"7"_s);
    EXPECT_EQ(detay[0].value(4).toString(), u"Ayşe"_s);
    EXPECT_EQ(detay[0].value(5).toString(), u"Örnek"_s);
    // The sender writes the outcome back into the queue it was given, so the row itself shows that
    // it was sent.
    EXPECT_EQ(kuyruk->GetText(1, kDurum), u"1"_s);
    EXPECT_TRUE(gSmsGonderildi);
}

// Message texts and account fields are treated differently. In messages both kinds of quote become
// a backtick, while user name and password keep theirs, since a changed character there would be
// another password. Markup characters are escaped in both.
TEST_F(SmsTest, EnvelopeCarriesTextsAndAccountAsTyped)
{
    m_servis.setVarsayilan(FakeSmsServer::soap(u"OK 1"_s));
    const QString sonuc = SMSWebService::SmsServisCagir(
        u"o'brien"_s, u"a\"b<c"_s, u"MULTIPLE"_s, u"DO"_s,
        u"00905551111111"_s + kAck + u"00905552222222"_s + kAck + u"00905553333333"_s,
        u"Ali & Veli"_s + kAck + u"Ayse'nin \"notu\""_s + kAck + u"1 < 2 > 0"_s);
    EXPECT_EQ(sonuc, u"OK 1"_s);
    const auto istekler = m_servis.istekler();
    ASSERT_EQ(istekler.size(), 1);
    const QByteArray govde = istekler.front().govde;
    // The literals are split after \xAE on purpose: a hex escape takes in all hex digits that
    // follow, so an adjoining "00" or "A" would become part of it.
    EXPECT_TRUE(govde.contains("<gsms>00905551111111\xC2\xAE"
                               "00905552222222\xC2\xAE"
                               "00905553333333</gsms>"));
    EXPECT_TRUE(govde.contains("<messages>Ali &amp; Veli\xC2\xAE"
                               "Ayse`nin `notu`\xC2\xAE"
                               "1 &lt; 2 &gt; 0</messages>"));
    EXPECT_TRUE(govde.contains("<username>o'brien</username>"));
    EXPECT_TRUE(govde.contains("<password>a\"b&lt;c</password>"));
    // Reads to the end, which a parse error also brings about, so the loop stops either way and
    // hasError tells the two apart.
    QXmlStreamReader r(govde);
    while (!r.atEnd())
        r.readNext();
    EXPECT_FALSE(r.hasError());
}

// Runs one accepted and one refused sending, then searches status texts, message boxes, log tables
// and files for the password. The refusal is "ERROR 4", the answer whose text speaks of the user
// name and password.
TEST_F(SmsTest, PasswordReachesOnlyTheService)
{
    gSmsSifre = u"gizli'1"_s;
    MsgBoxScript kutular;
    kutular.allowAny();
    auto k = kuyruk(3);
    m_servis.ekle(FakeSmsServer::soap(u"OK 9"_s));
    m_servis.ekle(FakeSmsServer::soap(u"ERROR 4"_s));
    QStringList durumlar;
    SmsGonderim::Gonderici::Gozlemci g;
    g.cevap = [&](bool, const QString &d) { durumlar.append(d); };
    SmsGonderim::Gonderici ilk(*k, 3, u"DO"_s, u"R"_s);
    EXPECT_TRUE(ilk.Gonder(g));
    auto k2 = kuyruk(2);
    SmsGonderim::Gonderici ikinci(*k2, 3, u"DO"_s, u"R"_s);
    EXPECT_FALSE(ikinci.Gonder(g));

    EXPECT_TRUE(m_servis.istekler().front().govde.contains("<password>gizli'1</password>"));
    // Searches for the part before the apostrophe, so a copy with its quote replaced or doubled
    // would still be found.
    for (const QString &d : std::as_const(durumlar))
        EXPECT_FALSE(d.contains(u"gizli"_s));
    for (const QString &t : kutular.texts())
        EXPECT_FALSE(t.contains(u"gizli"_s));
    for (const QString &tablo : {u"SMSLog"_s, u"SMSDetay"_s}) {
        // Takes whole rows, so a column added later is searched too.
        for (const DbRow &row : gAnaVeritabani->query(u"SELECT * FROM "_s + tablo)) {
            for (const QVariant &v : row.values())
                EXPECT_FALSE(v.toString().contains(u"gizli"_s)) << tablo.toStdString();
        }
    }
    for (const QString &dosya : {u"HATALAR.MDB"_s, u"Ayarlar.ini"_s, u"Sabit.mdb"_s}) {
        QFile f(path(dosya));
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().contains("gizli")) << dosya.toStdString();
        }
    }
}

TEST_F(SmsTest, OnlyAWellFormedAcceptanceCountsAsSent)
{
    // A refusal comes back word for word, but a failed exchange gives an empty string. The status
    // 500 row carries a valid "OK 1" envelope, so the HTTP status must count before the body does.
    const struct
    {
        const char *ad;
        FakeSmsServer::Yanit yanit;
        QString sonuc;
    } durumlar[] = {
        {"acceptance", FakeSmsServer::soap(u"OK 4711"_s), u"OK 4711"_s},
        {"bare OK", FakeSmsServer::soap(u"OK"_s), u"OK"_s},
        {"refusal", FakeSmsServer::soap(u"ERROR 4"_s), u"ERROR 4"_s},
        {"html page", {200, "OK<html><body>ReceiveSMSResult>OK 1</body></html>", false}, u""_s},
        {"status 500", {500, FakeSmsServer::soap(u"OK 1"_s).govde, false}, u""_s},
        {"no answer", {200, {}, true}, u""_s},
        {"element missing", {200, "<a><b>OK 1</b></a>", false}, u""_s},
    };
    for (const auto &d : durumlar) {
        m_servis.ekle(d.yanit);
        EXPECT_EQ(SMSWebService::SmsServisCagir(u"u"_s, u"p"_s, u"SEND"_s, u"DO"_s, u"1"_s, u"t"_s), d.sonuc)
            << d.ad;
    }
    servisAdresi(FakeSmsServer::kapaliAdres());
    EXPECT_EQ(SMSWebService::SmsServisCagir(u"u"_s, u"p"_s, u"SEND"_s, u"DO"_s, u"1"_s, u"t"_s), u""_s);
}

// The difference matters for sending again: after CevapGelmedi or CevapOkunamadi the service may
// have taken the message, after Baglanamadi it cannot have.
TEST_F(SmsTest, ARequestWithoutAnswerIsToldFromOneThatNeverLeft)
{
    using SMSWebService::Ulasim;
    // Short enough for the 2500 delay of the last row to outlast it. The setting is static and
    // outlives this test, hence the reset at the end.
    SMSWebService::CurlSmsServisi::setZamanAsimi(1);
    const SMSWebService::ServisAyarlari ayarlar{m_servis.adres(), u"http://sms.test/"_s};
    // A 500 counts as an answer, but a 504 does not: there a gateway reports that it heard nothing
    // from the server behind it. Likewise an empty result element is an answer, a missing one is
    // unreadable. Cutting 20 bytes removes closing tags, so that envelope never ends properly.
    const struct
    {
        const char *ad;
        FakeSmsServer::Yanit yanit;
        Ulasim ulasim;
    } durumlar[] = {
        {"answer", FakeSmsServer::soap(u"ERROR 4"_s), Ulasim::Cevap},
        {"server error", {500, "<html/>", false, 0}, Ulasim::Cevap},
        {"result left empty", FakeSmsServer::soap(u""_s), Ulasim::Cevap},
        {"cut envelope",
         {200, FakeSmsServer::soap(u"OK 1"_s).govde.chopped(20), false, 0},
         Ulasim::CevapOkunamadi},
        {"bytes that are no XML", {200, "\x01\x02OK 1", false, 0}, Ulasim::CevapOkunamadi},
        {"element missing", {200, "<a><b>OK 1</b></a>", false, 0}, Ulasim::CevapOkunamadi},
        {"connection dropped", {200, {}, true, 0}, Ulasim::CevapGelmedi},
        {"gateway time-out", {504, "<html/>", false, 0}, Ulasim::CevapGelmedi},
        {"time-out", {200, FakeSmsServer::soap(u"OK 1"_s).govde, false, 2500}, Ulasim::CevapGelmedi}, // last:
        // the stand-in holds that connection on
    };
    for (const auto &d : durumlar) {
        m_servis.ekle(d.yanit);
        EXPECT_EQ(
            SMSWebService::SmsIstegi(ayarlar, u"u"_s, u"p"_s, u"SEND"_s, u"DO"_s, u"1"_s, u"t"_s).ulasim,
            d.ulasim)
            << d.ad;
    }
    // The second address is plain HTTP to another host, which adresIzinli rejects. It is reported
    // like a closed port, as nothing was sent in either case.
    for (const QString &adres : {FakeSmsServer::kapaliAdres(), u"http://sms.example.com/Service1.asmx"_s}) {
        EXPECT_EQ(SMSWebService::SmsIstegi({adres, u"http://sms.test/"_s}, u"u"_s, u"p"_s, u"SEND"_s, u"DO"_s,
                                           u"1"_s, u"t"_s)
                      .ulasim,
                  Ulasim::Baglanamadi)
            << adres.toStdString();
    }
    SMSWebService::CurlSmsServisi::setZamanAsimi(60);
}

TEST(SmsAdres, PlainHttpOnlyToLoopback)
{
    // The host must be the literal loopback address for plain HTTP; the name localhost is refused.
    // Credentials inside the address are refused even with https.
    const struct
    {
        QString adres;
        bool izinli;
    } durumlar[] = {
        {u"https://sms.example.com/Service1.asmx"_s, true},
        {u"http://127.0.0.1:8080/Service1.asmx"_s, true},
        {u"http://sms.example.com/Service1.asmx"_s, false},
        {u"http://localhost/Service1.asmx"_s, false},
        {u"ftp://sms.example.com/x"_s, false},
        {u"https://user:pw@sms.example.com/x"_s, false},
        {u"yok"_s, false},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(SMSWebService::CurlSmsServisi::adresIzinli(d.adres), d.izinli) << d.adres.toStdString();
}

// An accepted answer without a number gives an empty string, a refused one gives no value at all.
// Callers must therefore test the optional, not the text.
TEST(SmsCevap, SessionIdFollowsOneSeparator)
{
    using SmsGonderim::KabulOturumu;
    EXPECT_EQ(KabulOturumu(u"OK 4711"_s), std::optional<QString>(u"4711"_s));
    EXPECT_EQ(KabulOturumu(u"OK"_s), std::optional<QString>(u""_s));
    EXPECT_EQ(KabulOturumu(u"OK\t77"_s), std::optional<QString>(u"77"_s));
    // "OK" must be followed by a separator or the end, and its case counts.
    EXPECT_FALSE(KabulOturumu(u"OKAY"_s));
    EXPECT_FALSE(KabulOturumu(u"ok 1"_s));
    EXPECT_FALSE(KabulOturumu(u""_s));
    EXPECT_EQ(SmsGonderim::DurumMetni(u"ERROR 4"_s), u"Kullanıcı Adı/Şifresi Hatalı!"_s);
    // Codes are matched exactly: one trailing blank makes "ERROR 4" unknown, and it falls to the
    // general text, as an empty answer does.
    EXPECT_EQ(SmsGonderim::DurumMetni(u"ERROR 4 "_s), u"Mesaj Gönderilemedi."_s);
    EXPECT_EQ(SmsGonderim::DurumMetni(u"ERROR 2"_s), u"Mesaj miktarınız yetersiz."_s);
    EXPECT_EQ(SmsGonderim::DurumMetni(u""_s), u"Mesaj Gönderilemedi."_s);
}
