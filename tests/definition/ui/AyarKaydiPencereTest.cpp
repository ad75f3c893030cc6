// A settings window left open while a second desk saves the same exam's settings into its file:
// the save writes only what the officer changed on screen since the window was filled, and refuses,
// naming the setting, where the file changed that same setting to another value meanwhile.

#include "definition/ui/frmSinavAyarlar.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"
#include "definition/ui/frmSinavPuanTipGiris.h"
#include "definition/ui/frmYGSSinavBaglantisi.h"

#include "SinavPencereFixture.h"
#include "MsgBoxScript.h"
#include "OtherDesk.h"
#include "core/ui/SpreadGrid.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "definition/SinavAyarlari.h"
#include "definition/SinavTanimlari.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Satirlar = QList<QPair<int, QString>>;
using Secimler = QList<QPair<QString, QString>>; // a control's name and the text it shows

// One row of the tables that the settings and the YGS link tests walk. A pair in Satirlar is a
// setting's number and its text in the file. The expected lists name just the settings and
// controls that matter to the row, so a value left out of them is not checked there.
struct Durum
{
    const char *ad;
    Satirlar baskaMasa;     // what the second desk saves while the window stands open
    Secimler memur;         // what the officer chooses on screen before "Kaydet"
    QStringList kutu;       // the words of the refusal ("DİKKAT"); empty: no box
    Satirlar dosyada;       // the file after the save
    Secimler ekranda;       // the screen after the save
    Satirlar ikinciKayitta; // the file after a second "Kaydet" with nothing changed
};

// Puts the officer's choice into the control of that name, trying a combo box first and then a
// line edit. A text the list lacks gives index -1 and fails here, before it could clear the
// selection. The ASSERT leaves this helper alone, so the calling test goes on after the recorded
// failure.
void sec(QWidget *w, const QString &ad, const QString &metin)
{
    if (auto *liste = w->findChild<QComboBox *>(ad)) {
        const int i = liste->findText(metin);
        ASSERT_GE(i, 0) << metin.toStdString();
        liste->setCurrentIndex(i);
    } else if (auto *kutu = w->findChild<QLineEdit *>(ad)) {
        kutu->setText(metin);
    } else {
        FAIL() << ad.toStdString();
    }
}

// Reads what the officer would see. displayText includes the mask's characters for a masked net
// box, so expected texts are written in the mask's form. An unknown name records a failure and
// yields an empty string.
QString goster(QWidget *w, const QString &ad)
{
    if (auto *liste = w->findChild<QComboBox *>(ad))
        return liste->currentText();
    if (auto *kutu = w->findChild<QLineEdit *>(ad))
        return kutu->displayText();
    ADD_FAILURE() << ad.toStdString();
    return {};
}

// Plays both sides of a clash: yaz stands in for the other desk and for the starting state, kaydet
// presses the window's save, and dosyaSoyle then reads the file back rather than trusting the
// window.
class AyarKaydiPencereTest : public SinavPencereTest
{
protected:
    // Writes through a database object fetched anew for every value and released after it, so
    // nothing here keeps the exam file open while the window saves.
    void yaz(const Satirlar &satirlar)
    {
        for (const auto &[alan, deger] : satirlar)
            ASSERT_TRUE(KorvenModule::GenelDegerYaz(alan, deger, sinav().get()));
    }
    // Presses "Kaydet" and checks the refusal. An empty list means that no box is expected.
    // Otherwise its first string is what the script waits for, and every string, the first
    // included, must stand in the text shown.
    void kaydet(QWidget *w, const QStringList &kutu)
    {
        // The script has to exist and know its box before the click, because click() runs the
        // whole save, box included, before it returns.
        MsgBoxScript boxes;
        if (!kutu.isEmpty())
            boxes.expect(kutu.first());
        c<QPushButton>(w, u"cmdKaydet"_s)->click();
        if (kutu.isEmpty())
            return;
        // Stops here unless exactly one box came; reading the first shown box below needs the list
        // not to be empty.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
        for (const QString &s : kutu)
            EXPECT_TRUE(boxes.shown().at(0).text.contains(s)) << s.toStdString();
    }
    // Compares as std::string so that a failure prints readable text, and adds the setting's
    // number because the values alone, such as "1", would not tell which one differed.
    void dosyaSoyle(const Satirlar &beklenen)
    {
        for (const auto &[alan, deger] : beklenen)
            EXPECT_EQ(ayar(alan).toStdString(), deger.toStdString()) << "setting " << alan;
    }
};

// The opening words that the refusals of the settings window and of the YGS link window share. It
// stands first in a row's list, which makes it the text the scripted box is matched by.
const QString kCakisma = u"Bu pencere açıldıktan sonra sınavın şu ayarları başka bir yerden değiştirilmiş"_s;

TEST_F(AyarKaydiPencereTest, SettingsWindowWritesWhatTheOfficerChangedAndNamesWhatTheFileChangedToo)
{
    const QString tumu = u"Tüm puanlar gösterilsin"_s;
    const QString osym = u"Puanlar ÖSYM standartlarına göre gösterilsin"_s;
    // The rows start from booklets 1, ratio 4 and view 0. In the third row the ratio goes from 4
    // to 3 in the file and to 5 on screen, so the save is refused and the view stays 0. The screen
    // then takes the file's 3 but keeps the officer's view, and the second save writes view 1
    // beside ratio 3.
    const Durum durumlar[] = {
        {"the officer changed one setting",
         {},
         {{u"cmbPuanGorunumu"_s, osym}},
         {},
         {{GD_PUAN_GORUNUMU, u"1"_s}, {GD_KITAPCIK_SAYISI, u"1"_s}, {GD_KAC_YANLIS, u"4"_s}},
         {{u"cmbPuanGorunumu"_s, osym}, {u"cmbKitapcikAdet"_s, u"1"_s}},
         {{GD_PUAN_GORUNUMU, u"1"_s}}},
        {"the other desk changed others: they stand and the screen shows them",
         {{GD_KITAPCIK_SAYISI, u"2"_s}, {GD_KAC_YANLIS, u"3"_s}},
         {{u"cmbPuanGorunumu"_s, osym}},
         {},
         {{GD_PUAN_GORUNUMU, u"1"_s}, {GD_KITAPCIK_SAYISI, u"2"_s}, {GD_KAC_YANLIS, u"3"_s}},
         {{u"cmbKitapcikAdet"_s, u"2"_s}, {u"cmbKacYanlis"_s, u"3"_s}, {u"cmbPuanGorunumu"_s, osym}},
         {{GD_KITAPCIK_SAYISI, u"2"_s}, {GD_KAC_YANLIS, u"3"_s}}},
        {"both changed the ratio, differently: nothing is written until the officer has seen it",
         {{GD_KAC_YANLIS, u"3"_s}},
         {{u"cmbKacYanlis"_s, u"5"_s}, {u"cmbPuanGorunumu"_s, osym}},
         {kCakisma, u"Kaç yanlış bir doğru götürür: dosyada \"3\", sizin seçiminiz \"5\""_s},
         {{GD_KAC_YANLIS, u"3"_s}, {GD_PUAN_GORUNUMU, u"0"_s}},
         {{u"cmbKacYanlis"_s, u"3"_s}, {u"cmbPuanGorunumu"_s, osym}},
         {{GD_KAC_YANLIS, u"3"_s}, {GD_PUAN_GORUNUMU, u"1"_s}}},
        {"both changed the booklets alike",
         {{GD_KITAPCIK_SAYISI, u"2"_s}},
         {{u"cmbKitapcikAdet"_s, u"2"_s}, {u"cmbPuanGorunumu"_s, osym}},
         {},
         {{GD_KITAPCIK_SAYISI, u"2"_s}, {GD_PUAN_GORUNUMU, u"1"_s}, {GD_KAC_YANLIS, u"4"_s}},
         {{u"cmbKitapcikAdet"_s, u"2"_s}},
         {{GD_KITAPCIK_SAYISI, u"2"_s}}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Brings the file back to the common start, since the row before left its own values in
        // it. The globals below get the same numbers, so that file and memory agree when the
        // window is filled.
        yaz({{GD_KITAPCIK_SAYISI, u"1"_s}, {GD_KAC_YANLIS, u"4"_s}, {GD_PUAN_GORUNUMU, u"0"_s}});
        gKitapcikSayisi = 1;
        gYanlisDogruOrani = 4;
        gPuanGorunumu = 0;
        // Built after the reset and before the other desk's write: the values it is filled with
        // here are the base that both sides' changes are measured from.
        frmSinavAyarlar w;
        // A precondition of the rows: the view must start on the other text, or choosing the ÖSYM
        // view would be no change and nothing would have to be written.
        ASSERT_EQ(goster(&w, u"cmbPuanGorunumu"_s), tumu);
        yaz(d.baskaMasa);
        for (const auto &[ad, metin] : d.memur)
            sec(&w, ad, metin);
        // Covers both outcomes: with an empty list the save should pass quietly, otherwise it
        // should end in the refusal described by the row.
        kaydet(&w, d.kutu);
        dosyaSoyle(d.dosyada);
        for (const auto &[ad, metin] : d.ekranda)
            EXPECT_EQ(goster(&w, ad).toStdString(), metin.toStdString()) << ad.toStdString();
        // Memory goes by the file, never by a value the screen held unchanged.
        EXPECT_EQ(gKitapcikSayisi, ayar(GD_KITAPCIK_SAYISI).toInt());
        EXPECT_EQ(gYanlisDogruOrani, ayar(GD_KAC_YANLIS).toInt());
        EXPECT_EQ(gPuanGorunumu, ayar(GD_PUAN_GORUNUMU).toInt());

        // The second save proves that the first one moved the window's base along. In the second
        // row a stale base would bring booklets 1 and ratio 4 back over the other desk's 2 and 3.
        kaydet(&w, {});
        dosyaSoyle(d.ikinciKayitta);
    }
}

TEST_F(AyarKaydiPencereTest, YgsLinkWindowWritesWhatTheOfficerChangedAndNamesWhatTheFileChangedToo)
{
    gSinavTuru = SINAV_TURU_LYS;
    const QString sabit = u"Sabit YGS Değerleri Kullan"_s;
    const QString elle = u"Elle girilen YGS Puanlarını Kullan"_s;
    // Also serves as a mark: the loop compares a row's other-desk list with this one by value to
    // decide whether the scores file is written and whether it should exist afterwards.
    const Satirlar elleKaydi = {{GD_YGS_BAGLANTI_SEKLI, u"0"_s}}; // with YGS_puan.ini written beside it
    // Nets are compared as text in the mask's form, so 12.5 is "012.50" here. In the last row the
    // officer types a net and does not touch the link type, yet the refusal is about the link
    // type: the screen still says the fixed values while the file has moved to the manual scores.
    // The typed net stays on screen and the file keeps "010.00".
    const Durum durumlar[] = {
        {"the officer changed one net",
         {},
         {{u"mskTurkceNet"_s, u"012.50"_s}},
         {},
         {{GD_YGS_NET_TURKCE, u"012.50"_s}, {GD_YGS_NET_FEN, u"040.00"_s}},
         {{u"mskTurkceNet"_s, u"012.50"_s}},
         {{GD_YGS_NET_TURKCE, u"012.50"_s}}},
        {"the other desk changed another net: it stands and the screen shows it",
         {{GD_YGS_NET_FEN, u"044.00"_s}},
         {{u"mskTurkceNet"_s, u"012.50"_s}},
         {},
         {{GD_YGS_NET_TURKCE, u"012.50"_s}, {GD_YGS_NET_FEN, u"044.00"_s}},
         {{u"mskFenNet"_s, u"044.00"_s}, {u"mskTurkceNet"_s, u"012.50"_s}},
         {{GD_YGS_NET_FEN, u"044.00"_s}}},
        {"both changed the same net, differently",
         {{GD_YGS_NET_TURKCE, u"015.00"_s}},
         {{u"mskTurkceNet"_s, u"012.50"_s}, {u"mskFenNet"_s, u"041.00"_s}},
         {kCakisma, u"Türkçe Net: dosyada \"015.00\", sizin seçiminiz \"012.50\""_s},
         {{GD_YGS_NET_TURKCE, u"015.00"_s}, {GD_YGS_NET_FEN, u"040.00"_s}},
         {{u"mskTurkceNet"_s, u"015.00"_s}, {u"mskFenNet"_s, u"041.00"_s}},
         {{GD_YGS_NET_TURKCE, u"015.00"_s}, {GD_YGS_NET_FEN, u"041.00"_s}}},
        {"both changed the same net alike",
         {{GD_YGS_NET_TURKCE, u"015.00"_s}},
         {{u"mskTurkceNet"_s, u"015.00"_s}},
         {},
         {{GD_YGS_NET_TURKCE, u"015.00"_s}, {GD_YGS_BAGLANTI_SEKLI, u"1"_s}},
         {{u"mskTurkceNet"_s, u"015.00"_s}},
         {{GD_YGS_NET_TURKCE, u"015.00"_s}}},
        {"the other desk chose the manual scores: they stand and the screen shows them",
         elleKaydi,
         {},
         {},
         {{GD_YGS_BAGLANTI_SEKLI, u"0"_s}},
         {{u"cmbBaglantiSekli"_s, elle}, {u"SabitPuan0"_s, u"250"_s}},
         {{GD_YGS_BAGLANTI_SEKLI, u"0"_s}}},
        {"the other desk chose the manual scores while the officer typed a net",
         elleKaydi,
         {{u"mskTurkceNet"_s, u"012.50"_s}},
         {kCakisma, u"Sınavın YGS Bağlantı Şekli: dosyada \"" + elle + u"\", sizin seçiminiz \"" + sabit},
         {{GD_YGS_BAGLANTI_SEKLI, u"0"_s}, {GD_YGS_NET_TURKCE, u"010.00"_s}},
         {{u"cmbBaglantiSekli"_s, elle}, {u"mskTurkceNet"_s, u"012.50"_s}},
         {{GD_YGS_BAGLANTI_SEKLI, u"0"_s}}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Removes a scores file left by an earlier row; otherwise the existence checks below would
        // speak about that row and not about this one.
        QFile::remove(path(u"YGS_puan.ini"_s));
        yaz({{GD_YGS_BAGLANTI_SEKLI, u"1"_s},
             {GD_YGS_ESLESTIRME, u"0"_s},
             {GD_YGS_NET_TURKCE, u"010.00"_s},
             {GD_YGS_NET_MATEMATIK, u"020.00"_s},
             {GD_YGS_NET_SOSYAL, u"030.00"_s},
             {GD_YGS_NET_FEN, u"040.00"_s}});
        gYgsBaglantiSekli = 1;
        frmYGSSinavBaglantisi w;
        // The window must start on the fixed YGS values, because the rows with the manual scores
        // rely on the other desk changing just that.
        ASSERT_EQ(goster(&w, u"cmbBaglantiSekli"_s), sabit);
        // Completes the other desk's save, which consists of the setting and of this file with six
        // scores. The first line, 250, is what the row expects in SabitPuan0 once the window has
        // taken the file's state over.
        if (d.baskaMasa == elleKaydi)
            writeFile(u"YGS_puan.ini"_s, "250\r\n260\r\n270\r\n280\r\n290\r\n300\r\n");
        yaz(d.baskaMasa);
        for (const auto &[ad, metin] : d.memur)
            sec(&w, ad, metin);
        kaydet(&w, d.kutu);
        dosyaSoyle(d.dosyada);
        for (const auto &[ad, metin] : d.ekranda)
            EXPECT_EQ(goster(&w, ad).toStdString(), metin.toStdString()) << ad.toStdString();
        // The file may exist just where the other desk wrote it: a save made under the fixed
        // values must not create one, and the refused save must not delete the other desk's.
        EXPECT_EQ(QFile::exists(path(u"YGS_puan.ini"_s)), d.baskaMasa == elleKaydi);
        EXPECT_EQ(gYgsBaglantiSekli, ayar(GD_YGS_BAGLANTI_SEKLI).toInt());

        kaydet(&w, {});
        dosyaSoyle(d.ikinciKayitta);
        // Checked again because the second save runs with whatever link type the screen took over
        // from the file, and it must leave the scores file as it is in either mode.
        EXPECT_EQ(QFile::exists(path(u"YGS_puan.ini"_s)), d.baskaMasa == elleKaydi);
    }
}

} // namespace

// The weights window left open while a second desk (a process of its own) saves the same exam's
// weights: the save writes the cells the officer changed, and refuses, naming the cell, one the
// other desk changed to another value.
TEST_F(AyarKaydiPencereTest, WeightsWindowWritesTheCellsTheOfficerChangedAndNamesWhatTheFileChangedToo)
{
    // Hides the namespace's Durum inside this test, since weights are addressed by grid cells and
    // not by setting numbers.
    struct Durum
    {
        const char *ad;
        int digerSutun; // the other desk's cell on row 1, and its value
        const char *digerDeger;
        bool cakisma;
        const char *hucre11, *hucre12, *hucre21; // the file's cells (row, column) after the save
    };
    // The officer enters 5 at (1,1) and 3 at (2,1) in every row, over weights of 0. When the other
    // desk puts 7 at (1,2), the file ends with 5, 7 and 3. When it puts 7 at (1,1), that cell
    // clashes and the whole save stops, so (2,1) stays 0 in the file although nobody else touched
    // it.
    const Durum durumlar[] = {
        {"the other desk changed another cell: both stand", 2, "7", false, "5", "7", "3"},
        {"both changed one cell alike", 1, "5", false, "5", "0", "3"},
        {"both changed one cell otherwise: nothing is written", 1, "7", true, "7", "0", "0"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Zeroes the weights before the window reads them, so that each cell's base is 0 and the
        // rows do not inherit one another's values.
        ASSERT_TRUE(sinav()->exec(u"UPDATE Katsayilar SET Deger = 0"_s));
        frmSinavKatsayiTanimlama w;
        auto *grid = c<SpreadGrid>(&w, u"sprKatsayilar"_s);
        // Turns a grid position into database keys: the tag of the row's header cell is the score
        // type's ID, and the tag of the column's header cell is the subject's ID.
        const auto id = [&](int r, int col) {
            return QPair<int, int>{grid->GetTag(r, 0).toInt(), grid->GetTag(0, col).toInt()};
        };
        // Reads a cell's weight from the file itself. Should a pair have several records, the
        // descending order puts the one with the highest KatsayiID first.
        const auto dosyada = [&](int r, int col) {
            return sinav()
                ->scalar(
                    u"SELECT Deger FROM Katsayilar WHERE PuanTipID = ? AND DersID = ? ORDER BY KatsayiID DESC"_s,
                    {id(r, col).first, id(r, col).second})
                .toString();
        };
        // Runs after the window is filled and before the officer's entries. The path is made
        // absolute so that it holds in the other process whatever its working directory is. The
        // answer "written" proves that the clash was really set up.
        EXPECT_EQ(otherDeskSavesWeight(QFileInfo(sinav()->path()).absoluteFilePath(),
                                       id(1, d.digerSutun).first, id(1, d.digerSutun).second,
                                       QString::fromUtf8(d.digerDeger)),
                  u"written"_s);
        grid->SetText(1, 1, u"5"_s);
        grid->SetText(2, 1, u"3"_s);
        if (d.cakisma)
            kaydet(&w, {u"Bu pencere açıldıktan sonra şu katsayılar başka bir yerden değiştirilmiş"_s,
                        u"katsayısı: dosyada \"7\", sizin seçiminiz \"5\""_s});
        else
            kaydet(&w, {});
        EXPECT_EQ(dosyada(1, 1), QString::fromUtf8(d.hucre11));
        EXPECT_EQ(dosyada(1, 2), QString::fromUtf8(d.hucre12));
        EXPECT_EQ(dosyada(2, 1), QString::fromUtf8(d.hucre21));
        // The screen shows the other desk's value; the officer's other change stays on it.
        EXPECT_EQ(grid->GetText(1, d.digerSutun), QString::fromUtf8(d.digerDeger));
        // This holds after a refusal too: the officer does not have to enter the 3 again, although
        // the file still has 0 there.
        EXPECT_EQ(grid->GetText(2, 1), u"3"_s);
    }
}

// A score type's dialog left open while another desk (a connection of its own) saves the same
// score type: the save writes what the officer changed, and refuses, naming it, a value the other
// desk changed otherwise.
TEST_F(AyarKaydiPencereTest, ScoreTypeDialogWritesWhatTheOfficerChangedAndNamesAClash)
{
    // The officer's change is the same in both rows, the name "Sayısal", so a row describes just
    // the other desk's save and its outcome.
    struct Durum
    {
        const char *ad;
        const char *digerAd, *digerEnBuyuk; // the other desk's save
        const char *tipAd, *enBuyuk;        // the file after the officer's save of the name "Sayısal"
        const char *kutu;                   // the refusal's line; empty: none
    };
    // In the first row the other desk leaves the name at "YGS-1" and lowers the highest score from
    // 500 to 450, so the two changes do not meet. In the second both turn "YGS-1" into something
    // else, and the file keeps the name that was saved first.
    const Durum durumlar[] = {
        {"the other desk changed the highest score: both stand", "YGS-1", "450", "Sayısal", "450", ""},
        {"both changed the name otherwise: nothing is written", "Eşit Ağırlık", "500", "Eşit Ağırlık", "500",
         "Puan Tip Adı: dosyada \"Eşit Ağırlık\", sizin seçiminiz \"Sayısal\""},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(sinav()->exec(u"UPDATE PuanTipler SET PuanTipKod = 'YGS-1', PuanTipAd = 'YGS-1', "
                                  u"EnBuyukPuan = 500, EnKucukPuan = 100 "
                                  "WHERE PuanTipID = 1"_s));
        // Must hold the same values as the UPDATE above. It fills the dialog and is also the other
        // desk's starting state, so both sides begin from what the file has.
        const SinavTanimlari::PuanTip dolu{1, u"YGS-1"_s, u"YGS-1"_s, 500, 100};
        frmSinavPuanTipGiris w;
        w.ID = 1;
        w.Kod = dolu.kod;
        w.Ad = dolu.ad;
        w.EnBuyukPuan = dolu.enBuyukPuan;
        w.EnKucukPuan = dolu.enKucukPuan;
        // Comes after the public fields are set, because the controls are filled from them.
        w.Yukle();
        {
            // The inner block ends the other desk's connection and its snapshot before the officer
            // presses the button.
            std::unique_ptr<Db> diger = sinav();
            AyarKaydi::HucreAnlik anlik;
            // Gives the other desk a snapshot of the starting values, so its own save counts as a
            // change against them and not as a clash.
            anlik.doldu(SinavTanimlari::PuanTipDegerleri(dolu), SinavTanimlari::PuanTipDegerleri(dolu));
            ASSERT_TRUE(SinavTanimlari::PuanTipKaydet(*diger, 1, u"YGS-1"_s, QString::fromUtf8(d.digerAd),
                                                      QString::fromUtf8(d.digerEnBuyuk), u"100"_s, nullptr,
                                                      &anlik)
                            .ok);
        }
        c<QLineEdit>(&w, u"txtAd"_s)->setText(u"Sayısal"_s);
        {
            MsgBoxScript boxes;
            // Tests the first character: the table marks "no refusal" with an empty string, not
            // with a null pointer.
            if (*d.kutu)
                boxes.expect(u"Bu pencere açıldıktan sonra puan tipinin şu bilgileri"_s);
            c<QPushButton>(&w, u"cmdTamam"_s)->click();
            EXPECT_EQ(boxes.count(), *d.kutu ? 1 : 0);
            if (*d.kutu) {
                EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
                EXPECT_TRUE(boxes.shown().at(0).text.contains(QString::fromUtf8(d.kutu)));
                // After the refusal the name box holds the file's name in place of "Sayısal", so
                // the officer sees what the other desk saved.
                EXPECT_EQ(c<QLineEdit>(&w, u"txtAd"_s)->text(), QString::fromUtf8(d.tipAd));
            }
        }
        // The column name is joined into the SQL because a placeholder can stand for a value but
        // not for a column. The callers below pass fixed names.
        const auto dosya = [&](const QString &sutun) {
            return sinav()
                ->scalar(u"SELECT "_s + sutun + u" FROM PuanTipler WHERE PuanTipID = 1"_s)
                .toString();
        };
        EXPECT_EQ(dosya(u"PuanTipAd"_s), QString::fromUtf8(d.tipAd));
        EXPECT_EQ(dosya(u"EnBuyukPuan"_s), QString::fromUtf8(d.enBuyuk));
    }
}
