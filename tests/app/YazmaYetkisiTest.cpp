// The write right holds in every window: a user logs in through the login dialog, opens the
// windows through the main window's commands as the program does, and tries what they write.
// Without the right each action is refused with the users window's message and no database
// changes; with it each goes through. A window keeps its own command's right whatever is opened
// after it.

#include "../core/ui/ShellFixture.h"
#include "PuanlanmisSinav.h"

#include "app/KomutPencereleri.h"
#include "core/ui/AccessibleActions.h"
#include "core/YgsSonucModule.h"
#include "core/ui/YazmaYetkisi.h"
#include "messaging/EMailAyarlari.h"
#include "outcomes/ui/FrmKazanimEkleDuzenle.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmRaporSayfaAyar.h"

#include <QAccessible>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QInputDialog>
#include <QMenu>

using namespace ShellTesting;
using namespace Qt::StringLiterals;

namespace {

const QString kRet = u"Değişiklik yapma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz"_s;
const QString kAcmaRet = u"Bu bölümü açma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz!"_s;

class YazmaYetkisiTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerCommandWindows();
        // As in the program: a window no command opened has no right.
        YazmaYetkisi::setKomutsuz(false);
        ASSERT_TRUE(KorvenModule::OpenKazanimMdb());
        // "yetkili" holds every right, as the first user gets them; "yetkisiz" and "misafir" may
        // open every command but change nothing.
        kullanici(u"yetkili"_s, u"p1"_s);
        for (const QString &ad : {u"yetkisiz"_s, u"misafir"_s})
            ASSERT_TRUE(gAnaVeritabani->exec(
                u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, "
                u"KullaniciProgramKodu, "
                "KullaniciOkuma, KullaniciYazma, KullaniciGizli) SELECT ?, KullaniciSifre, KullaniciProgram, "
                "KullaniciProgramKodu, -1, 0, 0 FROM Kullanici WHERE KullaniciAdi = 'yetkili'"_s,
                {ad}));
        // A second exam whose layouts differ from the template's: the source of a layout copy and
        // the exam the chooser deletes.
        m_ikinci = sinav(2011, 2, u"İkinci"_s, QDate(2011, 4, 1));
        ASSERT_TRUE(KorvenModule::SinavAktifEt(m_ikinci));
        {
            std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(m_ikinci);
            ASSERT_TRUE(db);
            ASSERT_TRUE(db->exec(u"UPDATE OptikFormlar SET FormAd = FormAd || ' (kopya)'"_s));
        }
        m_birinci = sinav(2011, 1, u"Birinci"_s, QDate(2011, 3, 1));
        ASSERT_TRUE(KorvenModule::SinavAktifEt(m_birinci));
        // The active exam's layouts differ from the standard ones, so a reset changes them.
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(m_birinci);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(u"UPDATE OptikFormlar SET FormAd = 'Eski ' || FormAd"_s));
    }
    void TearDown() override
    {
        Forms::closeAll();
        KorvenModule::CloseKazanimMdb();
        YazmaYetkisi::setKomutsuz(true);
        ShellTest::TearDown();
    }

    static void girisYap(const QString &ad)
    {
        frmLogin giris;
        setText(&giris, u"txtUserName"_s, ad);
        setText(&giris, u"txtPassword"_s, u"p1"_s);
        click(&giris, u"cmdTamam"_s);
        ASSERT_EQ(giris.result(), int(QDialog::Accepted));
        ASSERT_EQ(gKullaniciAdi, ad);
    }

    // Chooses the command in its tree and presses Enter, as a user does; the window it opened.
    static QWidget *komutAc(AnaForm &ana, const QString &anahtar)
    {
        const KomutTablosu::Komut *komut = KomutTablosu::KomutBul(anahtar);
        auto *agac = child<QTreeWidget>(&ana, u"T_"_s + QString::number(komut->grup));
        for (int i = 0; i < agac->topLevelItemCount(); ++i) {
            if (agac->topLevelItem(i)->data(0, Qt::UserRole).toString() == anahtar) {
                agac->setCurrentItem(agac->topLevelItem(i));
                key(agac, Qt::Key_Return);
                break;
            }
        }
        QWidget *w = Forms::find(komut->pencere);
        EXPECT_NE(w, nullptr) << anahtar.toStdString();
        return w;
    }

    // Every row of every database and every settings file in the program folder, with the
    // files' names.
    static QString veriDokumu()
    {
        QStringList dosyalar;
        QDirIterator it(gProgramYolu, {u"*.mdb"_s, u"*.MDB"_s, u"*.Mdb"_s, u"*.ini"_s, u"*.INI"_s},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            dosyalar << it.next();
        dosyalar.sort();
        QString dokum;
        for (const QString &dosya : std::as_const(dosyalar)) {
            dokum += dosya + u'\n';
            if (dosya.endsWith(u".ini"_s, Qt::CaseInsensitive)) {
                QFile ayarlar(dosya);
                if (ayarlar.open(QIODevice::ReadOnly))
                    dokum += QString::fromUtf8(ayarlar.readAll()) + u'\n';
                continue;
            }
            Db db;
            if (!db.open(dosya, Db::OpenMode::ReadOnly))
                continue;
            QStringList tablolar = db.tables();
            tablolar.sort();
            for (const QString &tablo : std::as_const(tablolar)) {
                dokum += tablo + u'\n';
                for (const DbRow &r : db.query(u"SELECT * FROM \""_s + tablo + u"\" ORDER BY rowid"_s)) {
                    for (int c = 0; c < r.size(); ++c)
                        dokum += r.value(c).toString() + u'|';
                    dokum += u'\n';
                }
            }
        }
        return dokum;
    }

    static int satirBul(SpreadGrid *grid, int sutun, const QString &metin)
    {
        for (int r = 1; r <= grid->MaxRows(); ++r)
            if (grid->GetText(r, sutun).trimmed() == metin)
                return r;
        return -1;
    }

    // Opens the users window and makes "misafir" the current user.
    static void misafiriSec(QWidget *w)
    {
        auto *kullanicilar = child<SpreadGrid>(w, u"vaSpread1"_s);
        const int satir = satirBul(kullanicilar, 1, u"misafir"_s);
        ASSERT_GE(satir, 1);
        kullanicilar->setCurrentIndex(kullanicilar->sheet()->index(satir - 1, 0)); // 0-based
    }

    int m_birinci = 0;
    int m_ikinci = 0;
};

class YazmaEylemi;

// A row of a user's rights for one command.
struct Hak
{
    QString anahtar;
    bool okuma = true;
    bool yazma = false;
    bool gizli = false;
};

struct Eylem
{
    const char *ad;
    // Opens what the action needs and does it; the boxes are answered by the caller's script.
    std::function<void(YazmaEylemi &, AnaForm &)> yap;
    // Boxes the window shows before the action, whoever uses it.
    QStringList onceki = {};
    // Whether the action, allowed, changes a database or a settings file (the restore finds no
    // archive to put back; that it is refused is what counts here).
    bool degistirir = true;
    // Rows the refused user holds besides reading every command without writing: the right of
    // the window a dialog is opened from, or a write mark that must not count.
    QList<Hak> yetkisizde = {};
    // Data the action needs, made before the databases are read.
    std::function<void(YazmaEylemi &)> hazirla = {};
    // The refusal the user without the right gets (title "Uyarı").
    QString ret = kRet;
    // Boxes the window shows after the refusal, whoever uses it.
    QStringList sonraki = {};
    // What the running program holds afterwards, allowed or not.
    std::function<void(bool yetkili)> sonra = {};
};

class YazmaEylemi : public YazmaYetkisiTest, public ::testing::WithParamInterface<std::tuple<int, bool>>
{
public:
    static const QList<Eylem> &eylemler();

    // The page settings of the users window's rights printout; `ayar` does what the row tries.
    static void sayfaAyari(YazmaEylemi &t, AnaForm &ana, std::function<void(frmRaporSayfaAyar *)> ayar)
    {
        QWidget *w = komutAc(ana, u"T2"_s);
        t.dialogs[u"ReportPreview"_s] = [](QDialog *d) {
            auto *onizleme = qobject_cast<ReportPreview *>(d);
            onizleme->ensureRun();
            onizleme->findChild<QAction *>(u"tool25"_s)->trigger();
        };
        t.dialogs[u"frmRaporSayfaAyar"_s] = [ayar](QDialog *d) {
            ayar(qobject_cast<frmRaporSayfaAyar *>(d));
        };
        click(w, u"Command5"_s);
    }
    static void yeniSinav(YazmaEylemi &t, AnaForm &ana)
    {
        auto &d = t.dialogs;
        d[u"frmSinavEkle"_s] = [](QDialog *ekle) {
            setText(ekle, u"txtSinavKod"_s, u"7"_s);
            setText(ekle, u"txtSinavAd"_s, u"Yeni"_s);
            setText(ekle, u"mskSinavTarih"_s, u"30.04.2011"_s);
            click(ekle, u"cmdTamam"_s);
        };
        d[u"frmSinavSecim"_s] = [](QDialog *secim) {
            click(secim, u"cmdSinavEkle"_s);
            click(secim, u"cmdIptal"_s);
        };
        child<QToolButton>(&ana, u"imgSinavDegistir"_s)->click();
    }
    static void sinaviSil(YazmaEylemi &t, AnaForm &ana)
    {
        const int ikinci = t.m_ikinci;
        t.dialogs[u"frmSinavSecim"_s] = [ikinci](QDialog *secim) {
            auto *grid = child<SpreadGrid>(secim, u"sprSinavlar"_s);
            grid->SetActiveCell(ShellTest::satirOf(grid, ikinci), 1);
            click(secim, u"cmdSinavSil"_s);
            click(secim, u"cmdIptal"_s);
        };
        child<QToolButton>(&ana, u"imgSinavDegistir"_s)->click();
    }
    static void geriYukle(YazmaEylemi &t, AnaForm &ana)
    {
        t.dialogs[u"frmyedekac"_s] = [](QDialog *d) {
            auto *sifre = child<QLineEdit>(d, u"txtSifre"_s);
            sifre->setText(gYedekSifresi); // unlocked with the access word
            emit sifre->returnPressed();
            click(d, u"cmdYedekAc"_s);
        };
        // No archive is there to put back; the main window asks for the exam again.
        t.dialogs[u"frmSinavSecim"_s] = [](QDialog *d) { click(d, u"cmdIptal"_s); };
        ana.findChild<QAction *>(u"mnu_YedekleriGeriyeYukle"_s)->trigger();
    }
};

const QString kAdresRet =
    u"Sonuç servisinin adresi tanımlı değil: Ayarlar.ini dosyasının [YGS] bölümüne SorguAdresi olarak "
    "yazılır ya da burada girilir.\r\n\r\nAdresi yalnızca \"ÖSYM YGS Sonuçları\" bölümünde değişiklik yapma "
    "yetkisi olan bir kullanıcı girebilir. Lütfen adresi yetkili bir kullanıcıya girdiriniz."_s;
const QString kYedekYok = u"Daha önce alınmış bir yedek bulunamadı"_s;
const QString kDatYok = u"Optik DAT Dosyası bulunamadı."_s;

const QList<Eylem> &YazmaEylemi::eylemler()
{
    static const QList<Eylem> tablo = {
        {"SinavAyarlariKaydet",
         [](YazmaEylemi &, AnaForm &ana) {
             QWidget *w = YazmaEylemi::komutAc(ana, u"S1"_s);
             auto *kacYanlis = child<QComboBox>(w, u"cmbKacYanlis"_s);
             kacYanlis->setCurrentIndex(kacYanlis->currentIndex() == 0 ? 1 : 0);
             click(w, u"cmdKaydet"_s);
         }},
        {"OptikFormlariStandartaDondur",
         [](YazmaEylemi &, AnaForm &ana) { click(YazmaEylemi::komutAc(ana, u"S3"_s), u"cmdGuncelle"_s); }},
        {"BilgiAktarimiOptikFormKopyala",
         [](YazmaEylemi &, AnaForm &ana) {
             QWidget *w = YazmaEylemi::komutAc(ana, u"I1"_s);
             auto *kaynak = child<QComboBox>(w, u"cmbSinavKod"_s);
             kaynak->setCurrentIndex(kaynak->findText(u"İkinci"_s, Qt::MatchContains));
             ASSERT_GE(kaynak->currentIndex(), 0);
             child<QCheckBox>(w, u"chkOptikFormTanimi"_s)->setChecked(true);
             click(w, u"cmdBilgiAktar"_s);
         }},
        {"KazanimSeviyesiEkle",
         [](YazmaEylemi &t, AnaForm &ana) {
             QWidget *w = YazmaEylemi::komutAc(ana, u"I5"_s);
             t.dialogs[u"FrmSeviyeEkleDuzenle"_s] = [](QDialog *d) {
                 auto *f = qobject_cast<FrmKazanimEkleDuzenle *>(d);
                 f->txt->setText(u"9. Sınıf"_s);
                 f->cmdKaydet->click();
             };
             click(w, u"CmdSeviyeEkle"_s);
         }},
        {"KullaniciYetkileriniKaydet",
         [](YazmaEylemi &, AnaForm &ana) {
             QWidget *w = YazmaEylemi::komutAc(ana, u"T2"_s);
             ASSERT_NO_FATAL_FAILURE(YazmaEylemi::misafiriSec(w));
             click(w, u"Command4"_s); // every write mark set
             click(w, u"KayitTus"_s);
         }},
        {"KullaniciSil",
         [](YazmaEylemi &, AnaForm &ana) {
             QWidget *w = YazmaEylemi::komutAc(ana, u"T2"_s);
             ASSERT_NO_FATAL_FAILURE(YazmaEylemi::misafiriSec(w));
             click(w, u"Command6"_s);
         }},
        {"YeniSinav", &YazmaEylemi::yeniSinav},
        {"SinaviSil", &YazmaEylemi::sinaviSil},
        {"YedegiGeriYukle", &YazmaEylemi::geriYukle, {kYedekYok}, false},

        // A write mark counts only on a row the user may open and sees.
        {.ad = "YeniSinavOkunamayanSatirinYazmaIsaretiyle",
         .yap = &YazmaEylemi::yeniSinav,
         .yetkisizde = {{u"S1"_s, false, true, false}}},
        {.ad = "SinaviSilGizliSatirinYazmaIsaretiyle",
         .yap = &YazmaEylemi::sinaviSil,
         .yetkisizde = {{u"S1"_s, true, true, true}}},
        {.ad = "YedegiGeriYukleOkunamayanSatirinYazmaIsaretiyle",
         .yap = &YazmaEylemi::geriYukle,
         .onceki = {kYedekYok},
         .degistirir = false,
         .yetkisizde = {{u"I1"_s, false, true, false}}},

        // A dialog that edits another command's data asks that command's right, whatever window
        // opened it: here the opener's right is held, the data's command's is not.
        {.ad = "CevapAnahtarininOptikDatindanOptikFormlariStandartaDondur",
         .yap =
             [](YazmaEylemi &t, AnaForm &ana) {
                 QWidget *w = YazmaEylemi::komutAc(ana, u"S4"_s);
                 t.dialogs[u"frmOptikFormlar"_s] = [](QDialog *d) { click(d, u"cmdGuncelle"_s); };
                 t.dialogs[u"frmCevapOptikDattan"_s] = [](QDialog *d) { click(d, u"cmdOptikForm"_s); };
                 click(w, u"cmdOptikDat"_s);
             },
         // No reader file is set: the dialog says so when it opens and when the forms close.
         .onceki = {kDatYok},
         .yetkisizde = {{u"S4"_s, true, true, false}},
         .sonraki = {kDatYok}},
        {.ad = "PuanHesaplamaYgsBaglantisiniKaydet",
         .yap =
             [](YazmaEylemi &t, AnaForm &ana) {
                 QWidget *w = YazmaEylemi::komutAc(ana, u"S7"_s);
                 t.dialogs[u"frmYGSSinavBaglantisi"_s] = [](QDialog *d) {
                     auto *sekil = child<QComboBox>(d, u"cmbBaglantiSekli"_s);
                     sekil->setCurrentIndex(sekil->currentIndex() == 0 ? 1 : 0);
                     click(d, u"cmdKaydet"_s);
                 };
                 click(w, u"cmdYgsBaglantisi"_s);
             },
         .yetkisizde = {{u"S7"_s, true, true, false}},
         .hazirla =
             [](YazmaEylemi &) {
                 // The link belongs to LYS exams.
                 const int lys = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2011, gKurumID, 3, u"LYS"_s,
                                                          QDate(2011, 5, 1), SINAV_TURU_LYS);
                 ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
                 ASSERT_EQ(gSinavTuru, SINAV_TURU_LYS);
             }},
        {.ad = "SonucBelgeleriTopluEPostasindanEPostaAyarlariniKaydet",
         .yap =
             [](YazmaEylemi &t, AnaForm &ana) {
                 QWidget *w = YazmaEylemi::komutAc(ana, u"L2"_s);
                 t.dialogs[u"Frm_EMailProperties"_s] = [](QDialog *d) {
                     setText(d, u"Txt_Smtp"_s, u"smtp.ornek.com"_s);
                     setText(d, u"Txt_Port"_s, u"587"_s);
                     setText(d, u"Txt_AdSoyad"_s, u"Ali Veli"_s);
                     setText(d, u"Txt_EMail"_s, u"ali@ornek.com"_s);
                     click(d, u"Cmd_Ok"_s);
                 };
                 t.dialogs[u"Frm_TopluEMail"_s] = [](QDialog *) {};
                 click(w, u"CmdGoster"_s);
                 click(w, u"EMailGonder"_s);
             },
         .yetkisizde = {{u"L2"_s, true, true, false}},
         .hazirla =
             [](YazmaEylemi &t) {
                 std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(t.m_birinci);
                 ASSERT_TRUE(db);
                 ASSERT_TRUE(
                     db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, "
                              "VeliEmail) VALUES (1, 5, 'Ayşe', 'Kuş', '10', 'A', 'anne@ornek.com')"_s));
                 // A scored exam: the window lists students with results.
                 const qint64 id = db->lastInsertId();
                 ASSERT_TRUE(
                     db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 1, 10)"_s, {id}));
                 ASSERT_TRUE(db->exec(
                     u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {id}));
                 sonuclariKaydet(*db);
             }},

        // Page settings of a report preview are stored for later runs.
        {"SayfaAyariKaydet",
         [](YazmaEylemi &t, AnaForm &ana) {
             YazmaEylemi::sayfaAyari(t, ana, [](frmRaporSayfaAyar *f) {
                 f->txtLeft->setText(u"12"_s);
                 f->cmdKaydet->click();
             });
         }},
        {"SayfaAyariGoster",
         [](YazmaEylemi &t, AnaForm &ana) {
             YazmaEylemi::sayfaAyari(t, ana, [](frmRaporSayfaAyar *f) {
                 f->txtLeft->setText(u"12"_s);
                 f->CmdGoster->click();
             });
         }},
        {"SayfaAyariCikisBosKutularla",
         [](YazmaEylemi &t, AnaForm &ana) {
             // Every margin cleared: the exit stores the margins the dialog opened with.
             YazmaEylemi::sayfaAyari(t, ana, [](frmRaporSayfaAyar *f) {
                 for (QLineEdit *kutu : {f->txtLeft, f->txtTop, f->txtRight, f->txtBottom})
                     kutu->setText(u"0"_s);
                 f->cmdCikis->click();
             });
         }},

        // The national results service's address: every later query sends identity numbers
        // and exam passwords there.
        {.ad = "SonucServisiAdresiniKaydet",
         .yap =
             [](YazmaEylemi &t, AnaForm &ana) {
                 QWidget *w = YazmaEylemi::komutAc(ana, u"S11"_s);
                 t.dialogs[u"FrmYgsSonucEkleDegistir"_s] = [&t](QDialog *d) {
                     t.dialogs[u"dlgSonucServisiAdresi"_s] = [](QDialog *g) {
                         qobject_cast<QInputDialog *>(g)->setTextValue(u"http://127.0.0.1:9/sorgu"_s);
                         g->done(QDialog::Accepted);
                     };
                     setText(d, u"TxtTcKimlik"_s, u"11111111110"_s);
                     click(d, u"CmdYGSGetir"_s);
                 };
                 auto *liste = child<SpreadGrid>(w, u"SpPuan"_s);
                 ASSERT_EQ(liste->MaxRows(), 1);
                 liste->SetActiveCell(1, 2);
                 click(w, u"CmdDegistir"_s);
             },
         .hazirla =
             [](YazmaEylemi &) {
                 ASSERT_TRUE(YgsSonucModule::YgsSonucDosyaHazirla());
                 Db db;
                 ASSERT_TRUE(db.open(YgsSonucModule::YgsSonucYolu()));
                 ASSERT_TRUE(db.exec(u"INSERT INTO YgsSonuc (TcKimlikNo, Adi, Soyadi) "
                                     "VALUES ('11111111110', 'Ali', 'Veli')"_s));
             },
         .ret = kAdresRet},

        // A refused save of the SMS account leaves the running program's account as it was.
        {.ad = "SmsHesabiniKaydet",
         .yap =
             [](YazmaEylemi &, AnaForm &ana) {
                 QWidget *w = YazmaEylemi::komutAc(ana, u"T1"_s);
                 click(w, u"Command1"_s);
                 setText(w, u"txtSMSUserName"_s, u"yeni.hesap"_s);
                 setText(w, u"txtSMSPassword"_s, u"gizli123"_s);
                 click(w, u"cmdCloseSMS"_s);
                 click(w, u"cmdKaydet"_s);
             },
         .sonra =
             [](bool yetkili) {
                 EXPECT_EQ(gSmsKullanici == u"yeni.hesap"_s, yetkili);
                 EXPECT_EQ(gSmsSifre == u"gizli123"_s, yetkili);
             }},
    };
    return tablo;
}

TEST_P(YazmaEylemi, IsRefusedWithoutTheWriteRightAndGoesThroughWithIt)
{
    const auto [sira, yetkili] = GetParam();
    const Eylem &eylem = eylemler().at(sira);
    if (!yetkili) {
        for (const Hak &hak : eylem.yetkisizde) {
            ASSERT_TRUE(gAnaVeritabani->exec(
                u"UPDATE Kullanici SET KullaniciOkuma = ?, KullaniciYazma = ?, KullaniciGizli = ? "
                "WHERE KullaniciAdi = 'yetkisiz' AND KullaniciProgramKodu = ?"_s,
                {hak.okuma ? -1 : 0, hak.yazma ? -1 : 0, hak.gizli ? -1 : 0, hak.anahtar}));
        }
    }
    if (eylem.hazirla) {
        ASSERT_NO_FATAL_FAILURE(eylem.hazirla(*this));
    }
    girisYap(yetkili ? u"yetkili"_s : u"yetkisiz"_s);
    AnaForm ana;
    ana.MenuAgaciniKur();
    const QString once = veriDokumu();
    {
        MsgBoxScript boxes;
        for (const QString &kutu : eylem.onceki)
            boxes.expect(kutu);
        if (yetkili) {
            boxes.allowAny(vb::Yes);
        } else {
            boxes.expect(eylem.ret);
            for (const QString &kutu : eylem.sonraki)
                boxes.expect(kutu);
        }
        eylem.yap(*this, ana);
        const QStringList kutular = boxes.texts().mid(eylem.onceki.size());
        if (yetkili) {
            EXPECT_FALSE(kutular.contains(eylem.ret));
        } else {
            EXPECT_EQ(kutular, QStringList{eylem.ret} + eylem.sonraki);
            EXPECT_EQ(boxes.titles().mid(eylem.onceki.size(), 1), QStringList{u"Uyarı"_s});
        }
        Forms::closeAll();
    }
    if (yetkili && eylem.degistirir)
        EXPECT_NE(veriDokumu(), once);
    else
        EXPECT_EQ(veriDokumu(), once);
    if (eylem.sonra)
        eylem.sonra(yetkili);
}

INSTANTIATE_TEST_SUITE_P(Pencereler, YazmaEylemi,
                         ::testing::Combine(::testing::Range(0, int(YazmaEylemi::eylemler().size())),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>> &info) {
                             return std::string(YazmaEylemi::eylemler().at(std::get<0>(info.param)).ad)
                                    + (std::get<1>(info.param) ? "_Yetkili" : "_Yetkisiz");
                         });

// A dialog that belongs to a command shows that command's data: whichever window opens it, it
// opens (read-only without the write mark) for a user who may open the command, and for one
// who may not it stays closed with the main window's refusal, while the window that asked for
// it goes on.
class KomutDiyalogTest;

struct KomutDiyalogu
{
    const char *ad;
    QString anahtar; // the dialog's command
    QString diyalog; // the dialog's object name
    // Opens the window that asks for the dialog, and asks for it.
    std::function<void(KomutDiyalogTest &, AnaForm &)> yap;
    // Boxes the asking window shows before and after the dialog, whoever uses it.
    QStringList onceki = {};
    QStringList sonraki = {};
    std::function<void(KomutDiyalogTest &)> hazirla = {};
    // What the asking window holds afterwards, the dialog opened or not.
    std::function<void(KomutDiyalogTest &)> sonra = {};
};

// How the user holds the dialog's command.
enum class Okuma { Okur, OkumaIsaretiYok, Gizli };

class KomutDiyalogTest : public YazmaYetkisiTest, public ::testing::WithParamInterface<std::tuple<int, Okuma>>
{
public:
    static const QList<KomutDiyalogu> &durumlar();
    int m_topluSatir = -1; // rows of the bulk e-mail window, when it opened
};

void EPostaAyarlariniKaydet()
{
    EMailAyarlari::Ayarlar a;
    a.smtp = u"smtp.ornek.com"_s;
    a.port = u"587"_s;
    a.adSoyad = u"Ali Veli"_s;
    a.eMail = u"ali@ornek.com"_s;
    ASSERT_EQ(EMailAyarlari::yaz(a), QString());
}

void VeliAdresliOgrenci(KomutDiyalogTest &)
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, "
                         "VeliEmail) VALUES (1, 5, 'Ayşe', 'Kuş', '10', 'A', 'anne@ornek.com')"_s));
    // A scored exam: the window lists students with results.
    const qint64 id = db->lastInsertId();
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 1, 10)"_s, {id}));
    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {id}));
    sonuclariKaydet(*db);
}

const QList<KomutDiyalogu> &KomutDiyalogTest::durumlar()
{
    static const auto topluEPosta = [](KomutDiyalogTest &t, AnaForm &ana, bool ayarlar) {
        QWidget *w = YazmaYetkisiTest::komutAc(ana, u"L2"_s);
        t.dialogs[u"Frm_TopluEMail"_s] = [&t, ayarlar](QDialog *d) {
            t.m_topluSatir = child<SpreadGrid>(d, u"vaSpread1"_s)->MaxRows();
            if (ayarlar)
                click(d, u"Cmd_Ayarlar"_s);
        };
        click(w, u"CmdGoster"_s);
        click(w, u"EMailGonder"_s);
    };
    static const auto topluAcildi = [](KomutDiyalogTest &t) {
        // The bulk window opens with the student whatever became of the settings.
        EXPECT_EQ(t.m_topluSatir, 1);
    };
    static const QList<KomutDiyalogu> tablo = {
        // The settings are missing: the bulk window asks for them when it opens.
        {.ad = "SonucBelgeleriTopluEPostasiEksikAyarlarla",
         .anahtar = u"T1"_s,
         .diyalog = u"Frm_EMailProperties"_s,
         .yap = [](KomutDiyalogTest &t, AnaForm &ana) { topluEPosta(t, ana, false); },
         .hazirla = &VeliAdresliOgrenci,
         .sonra = topluAcildi},
        // The settings are stored: the bulk window sends with them, and its settings button asks.
        {.ad = "SonucBelgeleriTopluEPostasininAyarDugmesi",
         .anahtar = u"T1"_s,
         .diyalog = u"Frm_EMailProperties"_s,
         .yap = [](KomutDiyalogTest &t, AnaForm &ana) { topluEPosta(t, ana, true); },
         .hazirla =
             [](KomutDiyalogTest &t) {
                 ASSERT_NO_FATAL_FAILURE(EPostaAyarlariniKaydet());
                 ASSERT_NO_FATAL_FAILURE(VeliAdresliOgrenci(t));
             },
         .sonra = topluAcildi},
        {.ad = "CevapAnahtarininOptikDatindanOptikFormlar",
         .anahtar = u"S3"_s,
         .diyalog = u"frmOptikFormlar"_s,
         .yap =
             [](KomutDiyalogTest &t, AnaForm &ana) {
                 QWidget *w = YazmaYetkisiTest::komutAc(ana, u"S4"_s);
                 t.dialogs[u"frmCevapOptikDattan"_s] = [](QDialog *d) { click(d, u"cmdOptikForm"_s); };
                 click(w, u"cmdOptikDat"_s);
             },
         // No reader file is set: the dialog says so when it opens and when the forms close.
         .onceki = {kDatYok},
         .sonraki = {kDatYok}},
        {.ad = "PuanHesaplamaYgsBaglantisi",
         .anahtar = u"S1"_s,
         .diyalog = u"frmYGSSinavBaglantisi"_s,
         .yap = [](KomutDiyalogTest &,
                   AnaForm &ana) { click(YazmaYetkisiTest::komutAc(ana, u"S7"_s), u"cmdYgsBaglantisi"_s); },
         .hazirla =
             [](KomutDiyalogTest &) {
                 // The link belongs to LYS exams.
                 const int lys = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2011, gKurumID, 3, u"LYS"_s,
                                                          QDate(2011, 5, 1), SINAV_TURU_LYS);
                 ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
             }},
    };
    return tablo;
}

TEST_P(KomutDiyalogTest, OpensOnlyForAUserWhoMayOpenItsCommand)
{
    const auto [sira, okuma] = GetParam();
    const KomutDiyalogu &durum = durumlar().at(sira);
    // "yetkisiz" may open every command but changes nothing; here he may not open the dialog's
    // command, or does not see it.
    ASSERT_TRUE(gAnaVeritabani->exec(
        u"UPDATE Kullanici SET KullaniciOkuma = ?, KullaniciGizli = ? "
        "WHERE KullaniciAdi = 'yetkisiz' AND KullaniciProgramKodu = ?"_s,
        {okuma == Okuma::OkumaIsaretiYok ? 0 : -1, okuma == Okuma::Gizli ? -1 : 0, durum.anahtar}));
    if (durum.hazirla) {
        ASSERT_NO_FATAL_FAILURE(durum.hazirla(*this));
    }
    girisYap(u"yetkisiz"_s);
    AnaForm ana;
    ana.MenuAgaciniKur();
    int acildi = 0;
    dialogs[durum.diyalog] = [&acildi](QDialog *d) {
        ++acildi;
        d->reject();
    };
    const bool acilir = okuma == Okuma::Okur;
    {
        MsgBoxScript boxes;
        for (const QString &kutu : durum.onceki)
            boxes.expect(kutu);
        if (!acilir)
            boxes.expect(kAcmaRet);
        for (const QString &kutu : durum.sonraki)
            boxes.expect(kutu);
        durum.yap(*this, ana);
        EXPECT_FALSE(boxes.pending());
        QStringList beklenen = durum.onceki;
        if (!acilir)
            beklenen << kAcmaRet;
        EXPECT_EQ(boxes.texts(), beklenen + durum.sonraki);
        if (!acilir) {
            EXPECT_EQ(boxes.titles().at(durum.onceki.size()), u"DİKKAT"_s);
        }
    }
    EXPECT_EQ(acildi, acilir ? 1 : 0);
    if (durum.sonra)
        durum.sonra(*this);
    Forms::closeAll();
}

std::string okumaAdi(Okuma o)
{
    switch (o) {
    case Okuma::Okur: return "_Okur";
    case Okuma::OkumaIsaretiYok: return "_OkumaIsaretiYok";
    case Okuma::Gizli: break;
    }
    return "_Gizli";
}

INSTANTIATE_TEST_SUITE_P(Diyaloglar, KomutDiyalogTest,
                         ::testing::Combine(::testing::Range(0, int(KomutDiyalogTest::durumlar().size())),
                                            ::testing::Values(Okuma::Okur, Okuma::OkumaIsaretiYok,
                                                              Okuma::Gizli)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Okuma>> &info) {
                             return std::string(KomutDiyalogTest::durumlar().at(std::get<0>(info.param)).ad)
                                    + okumaAdi(std::get<1>(info.param));
                         });

TEST_F(YazmaYetkisiTest, AWindowKeepsTheRightOfItsOwnCommandWhateverIsOpenedAfterIt)
{
    // Exam settings writable, the data transfer not; and the other way round.
    for (const bool ayarlarYazilir : {true, false}) {
        SCOPED_TRACE(ayarlarYazilir);
        ASSERT_TRUE(
            gAnaVeritabani->exec(u"UPDATE Kullanici SET KullaniciYazma = ? WHERE KullaniciAdi = 'misafir' "
                                 "AND KullaniciProgramKodu = 'S1'"_s,
                                 {ayarlarYazilir}));
        ASSERT_TRUE(
            gAnaVeritabani->exec(u"UPDATE Kullanici SET KullaniciYazma = ? WHERE KullaniciAdi = 'misafir' "
                                 "AND KullaniciProgramKodu = 'I1'"_s,
                                 {!ayarlarYazilir}));
        gKullaniciAdi.clear();
        girisYap(u"misafir"_s);
        AnaForm ana;
        ana.MenuAgaciniKur();
        QWidget *ayarlar = komutAc(ana, u"S1"_s);
        QWidget *aktarim = komutAc(ana, u"I1"_s);
        ASSERT_TRUE(ayarlar && aktarim);
        // Opened again after the transfer: the settings window comes forward with its own right.
        EXPECT_EQ(komutAc(ana, u"S1"_s), ayarlar);
        EXPECT_EQ(YazmaYetkisi::Oku(ayarlar), ayarlarYazilir);
        EXPECT_EQ(YazmaYetkisi::Oku(aktarim), !ayarlarYazilir);

        const QString once = veriDokumu();
        {
            MsgBoxScript boxes;
            if (!ayarlarYazilir)
                boxes.expect(kRet);
            auto *kacYanlis = child<QComboBox>(ayarlar, u"cmbKacYanlis"_s);
            kacYanlis->setCurrentIndex(kacYanlis->currentIndex() == 0 ? 1 : 0);
            click(ayarlar, u"cmdKaydet"_s);
            EXPECT_EQ(boxes.count(), ayarlarYazilir ? 0 : 1);
        }
        EXPECT_EQ(veriDokumu() != once, ayarlarYazilir);
        // A dialog the settings window opens works under the settings' right.
        {
            MsgBoxScript boxes;
            if (!ayarlarYazilir)
                boxes.expect(kRet);
            dialogs[u"frmYGSSinavBaglantisi"_s] = [](QDialog *d) { click(d, u"cmdKaydet"_s); };
            if (ayarlarYazilir)
                boxes.allowAny();
            click(ayarlar, u"cmdYgsBaglantisi"_s);
            EXPECT_EQ(boxes.texts().contains(kRet), !ayarlarYazilir);
        }
        Forms::closeAll();
    }
}

// A screen reader presses a command of the trees and gets what Enter on it gives: the command's
// window, or for a user who may not open it the refusal; under a waiting dialog nothing.
TEST_F(YazmaYetkisiTest, AScreenReaderPressesACommandAsEnterDoes)
{
    AccessibleActions::install();
    ASSERT_TRUE(
        gAnaVeritabani->exec(u"UPDATE Kullanici SET KullaniciOkuma = 0 WHERE KullaniciAdi = 'yetkisiz' "
                             "AND KullaniciProgramKodu = 'S1'"_s));
    girisYap(u"yetkisiz"_s);
    AnaForm ana;
    ana.MenuAgaciniKur();
    QStringList diyaloglar;
    const ModalHandler once = setModalHandler([&diyaloglar](QDialog *d) {
        diyaloglar << d->objectName();
        return int(QDialog::Rejected);
    });
    const auto bekle = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // The reader's item of the command, as the tree of its group shows it.
    const auto okunanOge = [&ana](const KomutTablosu::Komut &k) -> QAccessibleInterface * {
        QAccessibleInterface *t = QAccessible::queryAccessibleInterface(
            child<QTreeWidget>(&ana, u"T_"_s + QString::number(k.grup)));
        for (int i = 0; i < t->childCount(); ++i)
            if (QAccessibleInterface *c = t->child(i); c && c->text(QAccessible::Name) == k.baslik)
                return c;
        return nullptr;
    };
    // What a way of pressing the command gave: the windows open, the boxes and dialogs shown.
    const auto sonuc = [&](const KomutTablosu::Komut &k, const std::function<void()> &bas) {
        diyaloglar.clear();
        MsgBoxScript kutular;
        kutular.allowAny();
        bas();
        bekle();
        QStringList acik;
        for (const KomutTablosu::Komut &p : KomutTablosu::Komutlar())
            if (Forms::find(p.pencere) && !acik.contains(p.pencere))
                acik << p.pencere;
        const QStringList s = acik + kutular.texts() + diyaloglar;
        Forms::closeAll();
        bekle();
        EXPECT_TRUE(s.contains(k.pencere) || kutular.count() > 0) << k.anahtar.toStdString();
        return s;
    };
    int basilan = 0;
    for (const KomutTablosu::Komut &k : KomutTablosu::Komutlar()) {
        SCOPED_TRACE(k.anahtar.toStdString());
        if (!okunanOge(k))
            continue; // not in this user's trees
        ++basilan;
        const QStringList enter = sonuc(k, [&] {
            auto *agac = child<QTreeWidget>(&ana, u"T_"_s + QString::number(k.grup));
            for (int i = 0; i < agac->topLevelItemCount(); ++i)
                if (agac->topLevelItem(i)->data(0, Qt::UserRole).toString() == k.anahtar)
                    agac->setCurrentItem(agac->topLevelItem(i));
            key(agac, Qt::Key_Return);
        });
        const QStringList okuyucu = sonuc(k, [&] {
            ana.RenkBelirle(k.grup); // its group's tree shown, as the reader opens it
            QAccessibleInterface *i = okunanOge(k);
            ASSERT_NE(i, nullptr);
            ASSERT_NE(i->actionInterface(), nullptr);
            const QStringList eylemler = i->actionInterface()->actionNames();
            ASSERT_FALSE(eylemler.isEmpty());
            EXPECT_EQ(eylemler.first(), QAccessibleActionInterface::pressAction());
            i->actionInterface()->doAction(eylemler.first());
        });
        EXPECT_EQ(okuyucu, enter);
        if (k.anahtar == u"S1"_s) {
            EXPECT_TRUE(enter.contains(kAcmaRet));
        }
    }
    EXPECT_GT(basilan, 10);

    // Under a waiting dialog the press opens nothing: no mouse reaches it. A command of a group
    // whose tree the window hides opens as a click on its header and then on it would: the group
    // is shown first.
    const KomutTablosu::Komut *ayarlar = KomutTablosu::KomutBul(u"S3"_s);
    ASSERT_NE(ayarlar, nullptr);
    // Whether the reader's press of the settings command opened its window (no box either way).
    const auto ayarlarAcildi = [&] {
        MsgBoxScript kutular;
        kutular.allowAny();
        QAccessibleInterface *i = okunanOge(*ayarlar);
        EXPECT_NE(i, nullptr);
        if (i)
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        bekle();
        EXPECT_EQ(kutular.count(), 0);
        const bool acildi = Forms::find(ayarlar->pencere) != nullptr;
        Forms::closeAll();
        bekle();
        return acildi;
    };
    ana.RenkBelirle(ayarlar->grup);
    {
        QDialog engel;
        engel.setWindowModality(Qt::ApplicationModal);
        engel.show();
        EXPECT_FALSE(ayarlarAcildi());
    }
    ana.RenkBelirle(ayarlar->grup == 0 ? 1 : 0);
    EXPECT_TRUE(ayarlarAcildi());
    EXPECT_EQ(ana.onGrup(), ayarlar->grup);
    ana.RenkBelirle(ayarlar->grup);
    EXPECT_TRUE(ayarlarAcildi());
    setModalHandler(once);
}

} // namespace
