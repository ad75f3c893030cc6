// Phone numbers, text folding, parts and the queue rows.

#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Module_SMSPN;

namespace {

// Checks how a text message is prepared before it enters the sending queue: phone numbers are
// brought to one dialling form, letters are folded to plain ones, long texts are cut into numbered
// parts, and one queue row is laid per recipient and part. The number rules read three globals,
// which are set afresh before each test, so a test may change them without restoring them. The
// first tests call each step alone; the queue test then runs them together on a one-student grid.
class SmsHazirlama : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSmsNumaraHane = 7;
        gSmsOnekHane = 3;
        gSmsUlkeKodu = u"90"_s;
    }
};

// A caller's grid of one student: parent's number in column 5, student's in 6.
std::unique_ptr<SpreadModel> ogrenci(const QString &veli, const QString &ogr)
{
    auto grid = std::make_unique<SpreadModel>(1, 6);
    grid->SetText(1, 5, veli);
    grid->SetText(1, 6, ogr);
    return grid;
}

// One string per queue row: the recipient's mark and the last three characters of the message.
// That is enough to tell the part marks apart ("V 1/3"), and an unsplit "Merhaba Veli" ends in
// "eli".
QStringList satirlar(const SpreadModel &kuyruk)
{
    QStringList s;
    for (int r = 1; r <= kuyruk.MaxRows(); ++r)
        s.append(kuyruk.GetText(r, kVeliStatu) + u' ' + kuyruk.GetText(r, kMesaj).right(3));
    return s;
}

} // namespace

TEST_F(SmsHazirlama, NumbersTakeTheLastDigitsBehindCountryCode)
{
    // The lengths 7 and 3 add up to the ten digits kept from the end, which "00" and the country
    // code then precede. Nine digits give an empty result rather than a short number, and a
    // leading star gives one although ten digits follow it.
    const struct
    {
        QString girdi;
        QString beklenen;
    } durumlar[] = {
        {u"0 (555) 123 45 67"_s, u"00905551234567"_s},
        {u"+90 555 123 45 67"_s, u"00905551234567"_s},
        {u"5551234567"_s, u"00905551234567"_s},
        {u"*05551234567"_s, u""_s},
        {u""_s, u""_s},
        {u"555123456"_s, u""_s},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(GsmNumaraDuzenle(d.girdi), d.beklenen) << d.girdi.toStdString();

    gSmsNumaraHane = 0;
    EXPECT_EQ(GsmNumaraDuzenle(u"5551234567"_s), u""_s);
}

TEST_F(SmsHazirlama, FoldingReplacesLettersAndMarksInPlace)
{
    QString metin = u"Şeker'li ~ C:\\x"_s;
    // The argument itself is rewritten as well as returned, so both are compared. The apostrophe
    // and the tilde become blanks, which leaves three blanks before "C".
    EXPECT_EQ(SmsMetinDuzenle(metin), u"Seker li   C:/x"_s);
    EXPECT_EQ(metin, u"Seker li   C:/x"_s);

    QString satirlar = u"ĞğÜüİıçÇÖö a\r\nb\rc\nd"_s;
    // Only the pair \r\n turns into one blank; a lone \r or \n stays.
    EXPECT_EQ(SmsMetinDuzenle(satirlar), u"GgUuIicCOo a b\rc\nd"_s);
}

TEST_F(SmsHazirlama, LongTextsAreCutIntoMarkedParts)
{
    EXPECT_EQ(SmsParcala(QString(160, u'a')), QStringList{QString(160, u'a')});
    // A text of up to 160 characters goes out unmarked. One more and each part carries at most 155
    // characters of text before its mark, so 161 leaves six for the second.
    EXPECT_EQ(SmsParcala(QString(161, u'a')), (QStringList{QString(155, u'a') + u" 1/2"_s, u"aaaaaa 2/2"_s}));

    // A blank among the last ten characters of a part ends it there.
    const QString kelimeli = QString(150, u'a') + u' ' + QString(20, u'b');
    EXPECT_EQ(SmsParcala(kelimeli),
              (QStringList{QString(150, u'a') + u" 1/2"_s, QString(20, u'b') + u" 2/2"_s}));

    // The last character alone still makes its own part.
    const QStringList uc = SmsParcala(QString(311, u'a'));
    ASSERT_EQ(uc.size(), 3);
    EXPECT_EQ(uc.at(2), u"a 3/3"_s);
}

TEST_F(SmsHazirlama, PartsEndBetweenWordsWheneverThePartHasABlank)
{
    // A result message whose 155th character falls inside a score: the blank before the score
    // is eleven characters back, beyond the usual look of ten.
    const QString sonuc =
        u"Deneme Kurs Ayse Ornek in12NoluSinavSonucu  YGS1:312.456 YGS2:298.125 YGS3:301.25 YGS4:287.525 "
        "YGS5:305.875 YGS6:290.125 MF1:110.525 MF2:120.255 MF3:103.043 MF4:103.426 TM1:250.75 TM2:260.5 "
        "TM3:255.125 TS1:240.875 TS2:230.5 Basarilar dileriz"_s;
    // Pins the sample's layout: the score fills positions 145 to 155, so a plain cut after 155
    // characters would leave its last digit to the next part. The cut goes back to the blank at
    // 144, which neither part keeps.
    ASSERT_EQ(sonuc.mid(145, 11), u"MF3:103.043"_s);
    EXPECT_EQ(SmsParcala(sonuc), (QStringList{sonuc.left(144) + u" 1/2"_s, sonuc.mid(145) + u" 2/2"_s}));

    const auto kelimeler = [](const QString &metin) { return metin.split(u' ', Qt::SkipEmptyParts); };
    const QString uzunKelime = QString(140, u'a') + u' ' + QString(30, u'b') + u' ' + QString(40, u'c');
    // After the first full part the rest begins with its only blank. Breaking there would give an
    // empty part, and the 200 letters cannot fit one part anyway.
    const QString bosluklaBaslayan = QString(155, u'a') + u' ' + QString(200, u'b');
    const struct
    {
        const char *ad;
        QString metin;
        int parca;
        bool kelimelerTam; // every word fits a part
    } durumlar[] = {
        {"score at the cut", sonuc, 2, true},
        {"long word at the cut", uzunKelime, 2, true},
        {"blank right after a full part", QString(155, u'a') + u" bbbbbbbbbb"_s, 2, true},
        {"no blank but the one a part starts with", bosluklaBaslayan, 3, false},
        {"no blank at all", QString(320, u'x'), 3, false},
    };
    for (const auto &d : durumlar) {
        const QStringList parcalar = SmsParcala(d.metin);
        ASSERT_EQ(parcalar.size(), d.parca) << d.ad;
        QStringList okunan;
        for (qsizetype k = 0; k < parcalar.size(); ++k) {
            const QString isaret = u' ' + QString::number(k + 1) + u'/' + QString::number(d.parca);
            ASSERT_TRUE(parcalar[k].endsWith(isaret)) << d.ad;
            const QString govde = parcalar[k].chopped(isaret.size());
            EXPECT_FALSE(govde.isEmpty()) << d.ad;
            EXPECT_LE(govde.size(), 155) << d.ad;
            // Comparing words rather than raw text lets the blanks dropped at the cuts go
            // unnoticed.
            okunan += kelimeler(govde);
        }
        // A word that fits a part reaches the reader whole.
        if (d.kelimelerTam) {
            EXPECT_EQ(okunan, kelimeler(d.metin)) << d.ad;
        }
        EXPECT_EQ(SmsParcala(d.metin), parcalar) << d.ad;
    }
}

TEST_F(SmsHazirlama, QueueRowsPerRecipientAndPart)
{
    const QString uzun = QString(320, u'x');
    {
        auto kuyruk = YeniKuyruk();
        const auto grid = ogrenci(u"05551234567"_s, u"05327654321"_s);
        SmsKuyrugaEkle(*kuyruk, *grid, Hepsi, 1, 5, 6, 5, 42, u"Ayse"_s, u"Ornek"_s, u"12A"_s, uzun);
        // 320 characters make parts of 155, 155 and 10, and all the parent's rows come before the
        // student's, so row 4 is the student's first.
        EXPECT_EQ(satirlar(*kuyruk),
                  (QStringList{u"V 1/3"_s, u"V 2/3"_s, u"V 3/3"_s, u"O 1/3"_s, u"O 2/3"_s, u"O 3/3"_s}));
        EXPECT_EQ(kuyruk->GetText(1, kOgrNo), u"42"_s);
        EXPECT_EQ(kuyruk->GetText(1, kGsm), u"00905551234567"_s);
        EXPECT_EQ(kuyruk->GetText(4, kGsm), u"00905327654321"_s);
        EXPECT_EQ(kuyruk->GetText(1, kDurum), u""_s);
        EXPECT_EQ(kuyruk->GetText(1, kAktifSatir), u"1"_s);
    }
    // With Hepsi, two spellings of one number become equal once formatted and give a single row,
    // the parent's. Herhangi takes the student only when the parent has no usable number, while
    // Veli does not fall back and queues nothing.
    const struct
    {
        int mode;
        QString veli;
        QString ogr;
        QStringList beklenen;
    } durumlar[] = {
        {Hepsi, u"0555 123 45 67"_s, u"+90 555 1234567"_s, {u"V eli"_s}},
        {Herhangi, u""_s, u"05551234567"_s, {u"O eli"_s}},
        {Herhangi, u"05551234567"_s, u"05327654321"_s, {u"V eli"_s}},
        {Veli, u"*05551234567"_s, u"05327654321"_s, {}},
        {Ogrenci, u"05551234567"_s, u"05327654321"_s, {u"O eli"_s}},
    };
    for (const auto &d : durumlar) {
        auto kuyruk = YeniKuyruk();
        const auto grid = ogrenci(d.veli, d.ogr);
        SmsKuyrugaEkle(*kuyruk, *grid, d.mode, 1, 5, 6, 5, 1, u"A"_s, u"B"_s, u"12A"_s, u"Merhaba Veli"_s);
        EXPECT_EQ(satirlar(*kuyruk), d.beklenen) << d.mode << ' ' << d.veli.toStdString();
    }
}

TEST_F(SmsHazirlama, RunIdsAreDateTimeAndDistinct)
{
    const QString a = YeniKayitID();
    const QString b = YeniKayitID();
    // Two calls in a row will mostly fall within the same second, so a time to the second alone
    // would not keep the ids apart.
    EXPECT_NE(a, b);
    EXPECT_GE(a.size(), 15);
}
