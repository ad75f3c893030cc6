// What a screen reader reads as the name of the boxes of many windows: each box is named by its
// label (combo boxes too, which Qt on Linux would name by their value), picture buttons by what
// they choose, and the rank columns of the lists by the caption they stand under.

#include "ExamFixture.h"
#include "core/ui/FirstUserDialog.h"
#include "outcomes/ui/FrmKazanimSec.h"
#include "national/ui/FrmTopluYgsOgrenciAl.h"
#include "national/ui/FrmYgsSonucEkleDegistir.h"
#include "messaging/ui/Frm_SendSms.h"
#include "messaging/ui/Frm_TopluEMail.h"
#include "definition/ui/frmKonuSecim.h"
#include "definition/ui/frmKonuTanimlama.h"
#include "core/ui/frmLogin.h"
#include "definition/ui/frmSinavDersGiris.h"
#include "definition/ui/frmSinavDersTanimlama.h"
#include "definition/ui/frmSinavPuanTipGiris.h"
#include "definition/ui/frmSinavPuanTipTanimlama.h"
#include "definition/ui/frmSinavTestTanimlama.h"
#include "definition/ui/frmSoruTuruTanimlama.h"
#include "definition/ui/frmYGSSinavBaglantisi.h"
#include "MsgBoxScript.h"
#include "OkunanAdlar.h"
#include "PencereKaydiFixture.h"

#include "analysis/ui/frmKonuAnalizi.h"
#include "analysis/ui/frmKonuAnaliziBasariSiniri.h"
#include "backup/ui/FrmBilgiAktarimi.h"
#include "compare/ui/frmSinifKarsilastirma.h"
#include "core/SinifListesi.h"
#include "core/ui/AnaForm.h"
#include "core/ui/frmSinavSecim.h"
#include "history/PuanOrtalama.h"
#include "import/ui/frmCevrilenBilgilerinKontrolu.h"
#include "reports/ui/frmSinavSonucListeleri.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "scoring/ui/frmPuanHesaplama.h"
#include "sheets/ui/frmCevapAnahtari.h"
#include "sheets/ui/frmCevapOptikDattan.h"
#include "sheets/ui/frmOptikFormlar.h"
#include "backup/ui/frmYedekAl.h"
#include "backup/ui/frmyedekac.h"
#include "compare/SinifOrtalamalari.h"
#include "core/ui/ComboAccessible.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/frmSinavEkle.h"
#include "definition/ui/frmSinavAyarlar.h"
#include "history/GecmisSinavlar.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"
#include "messaging/ui/frm_SMS_herkese.h"
#include "national/ui/FrmYgsSonuc.h"
#include "sheets/ui/frmOptikFormEkle.h"
#include "history/ui/frmGecmisSinavlar.h"
#include "history/ui/frmGecmisSinavlarPuanOrtalama.h"
#include "import/ui/frmDataCevrim.h"
#include "lists/ui/frmDersNetListesi.h"
#include "outcomes/ui/FrmKazanimDuzenle.h"
#include "outcomes/ui/FrmKazanimEkleDuzenle.h"
#include "outcomes/ui/frmKazanimAnalizi.h"
#include "scoring/ui/frmOgrenciGirisi.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/Forms.h"
#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Base of the tests that compare exact accessible names. It builds on ActiveExamTest and adds just
// the name lookup, so a test makes a window or grid, asks Qt's accessibility layer for the name,
// and compares that text with the expected caption.
class OkunanAdlarTest : public ActiveExamTest
{
protected:
    // Reads the text a screen reader would speak as the name of `w`. A widget without an
    // accessible interface gives an empty string instead of a crash, and since the names expected
    // here are not empty, the comparison in the test then fails with a readable message.
    static QString ad(QWidget *w)
    {
        // Qt keeps the interface in its own cache and frees it, so the caller must not delete it.
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    }
};

TEST_F(OkunanAdlarTest, BoxesAreReadByTheirLabels)
{
    // Must come before the first window is made and queried: Qt caches the interface of a widget
    // once it has been asked for, so a combo box queried earlier could go on answering as before.
    ComboAccessible::install();
    MsgBoxScript kutular; // what a window says as it opens (no reader file chosen yet) aside
    kutular.allowAny();
    using Yap = std::function<QWidget *()>;
    // Each row pairs a way to make a window with the boxes to look up in it. A window may stand in
    // several rows, as frmKonuAnalizi and frmyedekac do; each row then makes a new instance, so
    // rows share no state and a new box can go into either an existing row or a new one.
    const struct
    {
        // A function rather than a ready window, so that a window is built only when its row's
        // turn comes and not while the table is being filled.
        Yap yap;
        // The object name is matched exactly, letter case included: the student list is
        // "SpOgrenci" in one window and "SprOgrenci" in another. Both strings must end in a null
        // character, as a u"" literal does, because fromUtf16 is called without a length.
        std::vector<std::pair<const char16_t *, const char16_t *>> kutular; // objectName, name
    } pencereler[] = {
        {[] { return new frmSinavEkle; },
         {{u"cmbYil", u"Sınav Yılı"},
          {u"txtSinavKod", u"Sınav Kodu"},
          {u"txtSinavAd", u"Sınav Adı"},
          {u"mskSinavTarih", u"Sınav Tarihi"},
          {u"cmbSinavTuru", u"Sınav Türü"}}},
        {[] { return new frmYedekAl; },
         {{u"Picture2_0", u"Disket Simgesi"},
          {u"Picture2_1", u"Disk Simgesi"},
          {u"Txt_Path", u"Yedek Yolu"},
          {u"txtSifre", u"Şifre"}}},
        {[] { return new frmyedekac; },
         {{u"Picture2_0", u"Disket Simgesi"},
          {u"Picture2_1", u"Disk Simgesi"},
          {u"Txt_Path", u"Yedek Yolu"},
          {u"txtSifre", u"Şifre"}}},
        {[] { return new FrmYgsSonuc; },
         {{u"TxtTcKimlikNo", u"Süz: T.C.Kimlik No"},
          {u"TxtAdi", u"Süz: Adı"},
          {u"TxtSoyadi", u"Süz: Soyadı"}}},
        {[] { return new frm_SMS_herkese; },
         {{u"basliktxt", u"Başlık"},
          {u"mesajtxt", u"Mesaj"},
          {u"say", u"Mesaj uzunluğu"},
          {u"spr1", u"Sınıf Seçimi"},
          {u"spr2", u"Öğrenciler"}}},
        {[] { return new frm_SMS_SinavSonuc; },
         {{u"basliktxt", u"Başlık"},
          {u"mesajtxt", u"Mesaj"},
          {u"txtSON", u"Son"},
          {u"say", u"Mesaj uzunluğu"},
          {u"spr1", u"Sınıf Seçimi"},
          {u"SprOgrenci", u"Öğrenciler"}}},
        {[] { return new frmKonuAnalizi; },
         {{u"txtSinavKodu", u"Sınav Kodu"}, {u"txtSinavAdi", u"Sınav Adı"}}},
        {[] { return new frmKonuAnaliziBasariSiniri; }, {{u"mskAltDeger", u"% Başarı Değeri Sınırı"}}},
        {[] { return new frmOptikFormEkle; }, {{u"txtFormAd", u"Form Adı"}}},
        {[] { return new AnaForm; }, {{u"cmdSinavlar", u"Aktif Sınav"}}},
        {[] { return new frmSinavSecim; }, {{u"cmbYil", u"Yıl Seçimi"}, {u"sprSinavlar", u"Sınavlar"}}},
        {[] { return new frmOptikFormlar; },
         {{u"cmbOptikForm", u"Optik Form"},
          {u"Combo1", u"Açık Uçlu Soru Formu"},
          {u"cmbSinav", u"Sınav Seçiniz"},
          {u"sprAlanlar", u"Optik Form Alanları"}}},
        {[] { return new frmCevapAnahtari; },
         {{u"cmbTestler", u"Test Seçimi"},
          {u"cmbKitapcik", u"Kitapçık Seç"},
          {u"cmbSinav", u"Sınav Seçiniz"},
          {u"sprCevaplar", u"Cevap Anahtarı"}}},
        {[] { return new frmCevapOptikDattan; },
         {{u"TxtOptikDataYol", u"Dosya Yolu"},
          {u"txtOptikForm", u"Optik Form"},
          {u"txtOgrenciBasla", u"Öğrenci No Başlama"},
          {u"txtKitapcikBasla", u"Kitapçık Başlama"},
          {u"txtSinavGrubuBasla", u"Sınav Grubu Başlama"},
          {u"txtSinavGrubuSonuc", u"Sınav Grubu Okunması Gereken Bilgi"}}},
        {[] { return new FrmBilgiAktarimi; },
         {{u"cmbSinavKod", u"Lütfen bilgileri aktarmak istediğiniz sınavı seçinız!"}}},
        {[] { return new frmSinavSonucListeleri; }, {{u"cmbPuan", u"Sıralanacak Puan"}}},
        {[] { return new frmCevrilenBilgilerinKontrolu; }, {{u"sprBilgiler", u"Çevrilen Bilgiler"}}},
        {[] { return new frmPuanHesaplama; }, {{u"sprBilgiler", u"Puanlar"}, {u"cmbPuan", u"Puan Seçimi"}}},
        {[] { return new frmOgrenciGirisi; },
         {{u"cmbIl", u"Il"},
          {u"cmbIlce", u"Ilçe"},
          {u"cmbKurum", u"Kurum Adı"},
          {u"cmbCinsiyet", u"Cinsiyeti"},
          {u"txtNo", u"Numarası"},
          {u"txtEMail", u"Veli E-Mail"},
          {u"SabitPuan0", u"YGS - 1"},
          {u"SabitPuan5", u"YGS - 6"}}},
        {[] { return new frmSinavSonucListeleri; }, {{u"SpOgrenci", u"Öğrenci Listesi"}}},
        {[] { return new frmSinavSonucBelgeleri; }, {{u"SpOgrenci", u"Öğrenciler"}}},
        {[] { return new frmKonuAnalizi; }, {{u"SpCevap", u"Cevap Anahtarı"}}},
        {[] { return new frmKazanimAnalizi; }, {{u"SpKazanim", u"Kazanım Analizi Sonuçları"}}},
        {[] { return new FrmKazanimDuzenle; }, {{u"SpSeviye", u"Seviyeler"}, {u"SpKazanim", u"Kazanımlar"}}},
        {[] { return new frmDersNetListesi; }, {{u"SpDers", u"Test / Ders Seçimi"}}},
        {[] { return new frmGecmisSinavlar; },
         {{u"SpTip", u"Puan Tipleri"}, {u"TxtSinavSayisi", u"Değerlendirilecek Sınav Sayısı"}}},
        {[] { return new frmGecmisSinavlarPuanOrtalama; },
         {{u"SpOgrenci", u"Ortalama Puanlar"}, {u"spNet", u"Ortalama Netler"}}},
        {[] { return new frmDataCevrim; },
         {{u"sprDatlar", u"Optik Dosyalar"},
          {u"vaSpread1", u"Açık Uçlu Sorular"},
          {u"sprParametreler", u"Optik Form Alanları"},
          {u"vaSpread2", u"Açık Uçlu Soru Formu Alanları"},
          {u"sprDataSatir", u"Optik Dosyanın İlk Satırı"}}},
        {[] { return new FrmYgsSonuc; }, {{u"SpPuan", u"YGS Sonuçları"}}},
        {[] { return new frmSinifKarsilastirma; }, {{u"SpSonuc", u"Sınıf Karşılaştırma Sonuçları"}}},
        {[] { return new frmyedekac; }, {{u"vaSpread1", u"Yedeği Alınmış Bilgiler"}}},
        {[] { return new frmKonuAnaliziBasariSiniri; }, {{u"spKonular", u"Konular"}}},
        // Buttons of one caption, each read with the list it works on.
        {[] { return new frm_SMS_herkese; },
         {{u"Command3", u"Sınıflar: Tümü İşaretli"}, {u"Command4", u"Öğrenciler: Tümü İşaretli"}}},
        {[] { return new FrmKazanimDuzenle; },
         {{u"CmdSeviyeEkle", u"Seviye Ekle"},
          {u"CmdBankaDegistir", u"Ders Değiştir"},
          {u"CmdUniteSil", u"Ünite Sil"},
          {u"CmdAltKonuEkle", u"Alt Konu Ekle"},
          {u"CmdKazanimSil", u"Kazanım Sil"}}},
        {[] { return new frmSinavSonucBelgeleri; },
         {{u"picSelectAllSinif", u"Sınıfların tümünü işaretle"},
          {u"picSelectNoneSinif", u"Sınıfların hiçbirini işaretleme"},
          {u"picSelectAll", u"Öğrencilerin tümünü işaretle"},
          {u"picSelectNone", u"Öğrencilerin hiçbirini işaretleme"}}},
        {[] { return new frmyedekac; }, {{u"Command1", u"Yedek Yolunu Seç"}}},
        {[] { return new frmYedekAl; }, {{u"Command1", u"Yedek Yolunu Seç"}}},
        {[] { return new frmSinavAyarlar; },
         {{u"cmbKitapcikAdet", u"Kitapçık Sayısı"},
          {u"cmbOptikForm", u"Optik Form"},
          {u"cmbCevapSecenek", u"Cevap Seçeneği"},
          {u"cmbKacYanlis", u"Kaç yanlış bir doğru götürür"},
          {u"cmbPuanGorunumu", u"Puanların Gösterilmesi"},
          {u"cmbOgrencilerGetirmeSekli", u"Öğrencileri getirme şekli"},
          {u"cmbAktarilacakSinavNo", u"Aktarılacak Sınav No"},
          {u"txtKurumDataYol", u"Kurum Data Yolu"}}},
    };
    for (const auto &p : pencereler) {
        // Owns the window for one turn of the loop, so it is destroyed before the next row builds
        // its own. The window is never shown: the names must be right as soon as the constructor
        // is done.
        std::unique_ptr<QWidget> w(p.yap());
        for (const auto &[nesne, beklenen] : p.kutular) {
            // Adds window and box to a failure message, for example "frmYedekAl.Txt_Path" where
            // the window's object name is frmYedekAl. Without it, a failure inside the loop would
            // not tell which row it came from.
            SCOPED_TRACE(w->objectName().toStdString() + "." + QString::fromUtf16(nesne).toStdString());
            auto *kutu = w->findChild<QWidget *>(QString::fromUtf16(nesne));
            // A box that is not found ends the whole test here, as ad() cannot be given a null
            // widget; the later rows then go unchecked. A wrong name below is only recorded, and
            // the loop goes on.
            ASSERT_NE(kutu, nullptr);
            EXPECT_EQ(ad(kutu), QString::fromUtf16(beklenen));
        }
    }
}

// A combo box without a label keeps being read by its value.
TEST_F(OkunanAdlarTest, AnUnlabelledComboBoxIsReadByItsValue)
{
    ComboAccessible::install();
    QWidget w;
    // Owned by `w`, which stands on the stack, so the box goes with it and needs no delete.
    auto *kutu = new QComboBox(&w);
    kutu->addItems({u"YGS"_s, u"LYS"_s});
    // Adding items to an empty combo box selects index 0, "YGS". Moving to index 1 makes the
    // expected answer "LYS", so the check shows that the name follows the current choice and not
    // merely the first item.
    kutu->setCurrentIndex(1);
    EXPECT_EQ(ad(kutu), u"LYS"_s);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(kutu);
    // Besides the name, the interface must still present itself as a combo box, give its value and
    // report one child, so that naming boxes by their labels does not cost a reader the rest.
    EXPECT_EQ(i->role(), QAccessible::ComboBox);
    EXPECT_EQ(i->text(QAccessible::Value), u"LYS"_s);
    EXPECT_EQ(i->childCount(), 1);
}

// The rank columns stand under their item's joined caption: each reads with that caption.
TEST_F(OkunanAdlarTest, RankColumnsReadWithTheirCaption)
{
    // Collects the description of each column from left to right through the table interface,
    // whose columns count from 0. Callers search the list by caption, so these checks do not
    // depend on the position of a column.
    const auto adlar = [](SpreadGrid &g) {
        QStringList l;
        QAccessibleTableInterface *t = QAccessible::queryAccessibleInterface(&g)->tableInterface();
        for (int c = 0; c < t->columnCount(); ++c)
            l << t->columnDescription(c);
        return l;
    };
    namespace SO = SinifOrtalamalari;
    // The score layout and the net layout are built by the same call with a different `tur`, and
    // both must pass the same three checks.
    for (SO::Tur tur : {SO::Tur::Puan, SO::Tur::Net}) {
        SpreadGrid g;
        SO::SonucIzgarasiniHazirla(*g.sheet(), tur, {u"YGS-1"_s, u"YGS-2"_s});
        const QStringList l = adlar(g);
        // The two checks look at different items on purpose: the first item's own column reads as
        // plain "YGS-1", while the rank column of the second reads as "YGS-2 Sıra", its item's
        // caption joined with its own.
        EXPECT_TRUE(l.contains(u"YGS-1"_s)) << l.join(u'|').toStdString();
        EXPECT_TRUE(l.contains(u"YGS-2 Sıra"_s)) << l.join(u'|').toStdString();
        // QString compares a null string equal to an empty one, so this fails if even one column
        // has no description at all.
        EXPECT_FALSE(l.contains(QString())) << l.join(u'|').toStdString();
    }
    // The past exams' grid is a second layout with its own header code. Here the score column
    // carries a suffix too, so one type named "YGS-1" must give both "YGS-1 Puan" and "YGS-1
    // Sıra", beside a fixed column such as "Sınav Kodu".
    SpreadGrid g;
    GecmisSinavlar::Tip tip;
    tip.ad = u"YGS-1"_s;
    GecmisSinavlar::BaslikKur(*g.sheet(), GecmisSinavlar::Mod::Puan, {tip});
    const QStringList l = adlar(g);
    EXPECT_TRUE(l.contains(u"YGS-1 Puan"_s)) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(u"YGS-1 Sıra"_s)) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(u"Sınav Kodu"_s)) << l.join(u'|').toStdString();
}

// A tick column under an empty caption reads as "Seç": the class lists and the past exams' list.
TEST_F(OkunanAdlarTest, TickColumnsWithoutACaptionReadAsSec)
{
    // `shown` counts from 0, as Qt's accessible tables do, while the column constants of the lists
    // count from 1. That is why each call below subtracts 1; without it the description of the
    // next column would be read.
    const auto ad = [](SpreadGrid &g, int shown) {
        QAccessibleTableInterface *t = QAccessible::queryAccessibleInterface(&g)->tableInterface();
        return t->columnDescription(shown);
    };
    SpreadGrid siniflar;
    SinifListesi::IzgaraKolonlari(*siniflar.sheet(), u"Sınıf"_s, u"Sınıf"_s, u"Şube"_s);
    // One class, 10 A, gives the grid a row, so this case covers a filled list. The empty list is
    // covered at the end of the test.
    SinifListesi::IzgarayaYaz(*siniflar.sheet(), {{u"10"_s, u"A"_s, 3}}, u"1"_s);
    EXPECT_EQ(ad(siniflar, SinifListesi::SutunTik - 1), u"Seç"_s);
    // The captioned column is checked as well, so that "Seç" is shown to stand in for an empty
    // caption and not to replace a real one.
    EXPECT_EQ(ad(siniflar, SinifListesi::SutunEtiket - 1), u"Sınıf"_s);

    SpreadGrid sinavlar;
    PuanOrtalama::SinavTablosuKur(*sinavlar.sheet());
    PuanOrtalama::Sinav s;
    s.yil = 2011;
    s.ad = u"Deneme"_s;
    // The table is set up first and filled afterwards, here with a single exam that has just its
    // year and name set.
    PuanOrtalama::SinavTablosuDoldur(*sinavlar.sheet(), {s});
    EXPECT_EQ(ad(sinavlar, PuanOrtalama::SinavSutunSec - 1), u"Seç"_s);
    EXPECT_EQ(ad(sinavlar, PuanOrtalama::SinavSutunAd - 1), u"Sınav Adı"_s);

    // An empty list (an exam without students has no classes) reads its tick column alike.
    SpreadGrid bos;
    SinifListesi::IzgaraKolonlari(*bos.sheet(), u"Sınıf"_s, u"Sınıf"_s, u"Şube"_s);
    // Makes sure the case is what it claims to be: if setting up the columns left rows behind, the
    // checks below would merely repeat the filled case.
    ASSERT_EQ(bos.MaxRows(), 0);
    EXPECT_EQ(ad(bos, SinifListesi::SutunTik - 1), u"Seç"_s);
    EXPECT_EQ(ad(bos, SinifListesi::SutunEtiket - 1), u"Sınıf"_s);
}

// Every window as a reader meets it (OkunanAdlar): the window read as a window, and each control
// of it read by a name of its own, its caption or label, never its value.
class HerPencereninAdlariTest : public PencereKaydiTest
{
protected:
    // GoogleTest calls just the most derived SetUp, so the base version has to be called by hand
    // or the register's fixture would not be prepared. The accessible actions are installed here,
    // before a test body makes its first window.
    void SetUp() override
    {
        PencereKaydiTest::SetUp();
        AccessibleActions::install();
    }
};

// Takes the window names from the register instead of a list of its own, so a window added there
// is checked without a change here. hatalar() returns one text per problem, and an empty list
// means the window passes.
TEST_F(HerPencereninAdlariTest, EveryControlOfEveryWindowHasANameOfItsOwn)
{
    // Declared outside the loop so that it outlives the windows made with it; each of those is
    // deleted at the end of its own turn.
    QWidget sahip;
    for (const QString &ad : pencereler()) {
        std::unique_ptr<QWidget> w(Forms::create(ad, &sahip));
        // A name for which no window can be made stops the test, since hatalar() would otherwise
        // be handed a null pointer.
        ASSERT_TRUE(w) << ad.toStdString();
        const QStringList h = OkunanAdlar::hatalar(w.get());
        EXPECT_TRUE(h.isEmpty()) << ad.toStdString() << ":\n  " << h.join(u"\n  "_s).toStdString();
    }
}

// The progress window of a long run is a window too.
TEST_F(HerPencereninAdlariTest, TheProgressWindowIsReadAsAWindow)
{
    clsIslem islem;
    islem.setBaslik(u"Öğrenci Sınıf Sıralaması"_s);
    islem.setToplamIslem(3);
    // Title and total are set before the window is shown, and no step is reported as done, so the
    // window is read as it stands at the start of a run.
    islem.Goster();
    ASSERT_NE(islem.Pencere(), nullptr);
    const QStringList h = OkunanAdlar::hatalar(islem.Pencere());
    EXPECT_TRUE(h.isEmpty()) << h.join(u"\n  "_s).toStdString();
}

// The windows the register does not make: the main window, with its group headers' focus holders
// and the command trees, and the outcome bank's entry dialog of every level, which its window
// makes itself.
TEST_F(HerPencereninAdlariTest, TheMainWindowAndTheBankEntryDialogsNameEveryControl)
{
    // Uses EXPECT_NE because the ASSERT macros return without a value and cannot stand in a
    // function that returns a string. The null case is therefore handled by hand: a missing widget
    // gives an empty name, and the caller's comparison fails as well.
    const auto ad = [](QWidget *w) {
        EXPECT_NE(w, nullptr);
        return w ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) : QString();
    };
    {
        // The inner block destroys the main window before the entry dialogs are made.
        AnaForm ana;
        const QStringList h = OkunanAdlar::hatalar(&ana);
        EXPECT_TRUE(h.isEmpty()) << "AnaForm:\n  " << h.join(u"\n  "_s).toStdString();
        EXPECT_EQ(ad(ana.findChild<QWidget *>(u"Text2_1"_s)), u"Sınav İşlemleri"_s);
    }
    // Shared by the dialogs of all six levels. None of these sample texts equals a name expected
    // below, for instance "Kazanım metni" against "Kazanım", so a box read by one of them instead
    // of by its label would fail.
    KazanimIzgaralari::DiyalogBilgisi bilgi;
    bilgi.seviyeAdi = u"9. Sınıf"_s;
    bilgi.guid = u"{G}"_s;
    bilgi.ad = u"Kazanım metni"_s;
    // One row per level: the level passed to the dialog, the object name of its text box and the
    // name expected for it. The words need not match: the box of level Banka, "TxtBanka", must
    // read as "Ders".
    const struct
    {
        KazanimBankasi::Duzey duzey;
        const char16_t *kutu, *ad;
    } duzeyler[] = {
        {KazanimBankasi::Duzey::Seviye, u"TxtSeviye", u"Seviye"},
        {KazanimBankasi::Duzey::Banka, u"TxtBanka", u"Ders"},
        {KazanimBankasi::Duzey::Unite, u"TxtUnite", u"Ünite"},
        {KazanimBankasi::Duzey::Konu, u"TxtKonu", u"Konu"},
        {KazanimBankasi::Duzey::AltKonu, u"TxtAltKonu", u"Alt Konu"},
        {KazanimBankasi::Duzey::Kazanim, u"TxtKazanim", u"Kazanım"},
    };
    for (const auto &d : duzeyler) {
        // A new dialog on the stack for each level, gone at the end of the turn. It is checked
        // twice: as a whole by hatalar(), then for the exact name of its level's box, since a name
        // can be present and still be the wrong one.
        FrmKazanimEkleDuzenle f(d.duzey, bilgi);
        SCOPED_TRACE(f.objectName().toStdString());
        const QStringList h = OkunanAdlar::hatalar(&f);
        EXPECT_TRUE(h.isEmpty()) << h.join(u"\n  "_s).toStdString();
        EXPECT_EQ(ad(f.findChild<QWidget *>(QString::fromUtf16(d.kutu))), QString::fromUtf16(d.ad));
    }
}

// The dialogs a window makes itself, which the register does not know, read alike.
TEST_F(HerPencereninAdlariTest, TheDialogsAWindowMakesNameEveryControl)
{
    MsgBoxScript kutular; // what a dialog says as it opens aside
    kutular.allowAny();
    using Yap = std::function<QWidget *()>;
    // The lambdas return pointers to different classes; std::function converts each to QWidget *,
    // which lets them share one array. Some of these windows also appear in the label test above,
    // which checks the wording of chosen boxes, while here each control must have a name.
    const Yap yaplar[] = {
        [] { return new FirstUserDialog; },
        [] { return new FrmKazanimSec(u"Türkçe"_s, QString()); },
        [] { return new FrmTopluYgsOgrenciAl; },
        [] { return new FrmYgsSonucEkleDegistir; },
        [] { return new Frm_SendSms; },
        [] { return new Frm_TopluEMail; },
        [] { return new frmCevapOptikDattan; },
        [] { return new frmKonuSecim; },
        [] { return new frmKonuTanimlama; },
        [] { return new frmLogin; },
        [] { return new frmOptikFormEkle; },
        [] {
            // A test with two pairs of averages, one for each score type.
            auto *f = new frmSinavDersGiris;
            // Set before Yukle(), which takes no argument and so can learn the test to load only
            // from the object itself.
            f->TestID = 2;
            f->Yukle();
            return f;
        },
        [] { return new frmSinavDersTanimlama; },
        [] { return new frmSinavEkle; },
        [] { return new frmSinavPuanTipGiris; },
        [] { return new frmSinavPuanTipTanimlama; },
        [] { return new frmSinavSecim; },
        [] { return new frmSinavTestTanimlama; },
        [] { return new frmSoruTuruTanimlama; },
        [] { return new frmYGSSinavBaglantisi; },
    };
    for (const auto &yap : yaplar) {
        // Made without an owner, so the unique_ptr alone deletes the window. A problem in one
        // window is recorded under its object name and the loop goes on, so a single run reports
        // on the whole list.
        std::unique_ptr<QWidget> w(yap());
        const QStringList h = OkunanAdlar::hatalar(w.get());
        EXPECT_TRUE(h.isEmpty()) << w->objectName().toStdString() << ":\n  "
                                 << h.join(u"\n  "_s).toStdString();
    }
}

} // namespace
