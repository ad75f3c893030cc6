/*
 * Shows the settings of the active exam, read from that exam's own database, and writes back what
 * the user changed. Form_Load leads to AyarlariGoster, which reads the settings, has Goster put
 * them into the widgets, and then records both the shown and the stored values in m_anlik.
 * ekranAyarlari is the way back, from the widgets to a settings record; the change test and the
 * save both rest on it. cmdKaydet_Click merges with the file, since another desk may have changed
 * the same exam, and then renews the program's memory, the screen and m_anlik in that order.
 * m_sinavID and m_yil hold the exam the window was filled for, and the save compares them with the
 * active one before it writes.
 */
#include "definition/ui/frmSinavAyarlar.h"

#include "core/ui/SonucDenetimi.h"
#include "core/AyarKaydi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/ShowModal.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavAyarlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmYGSSinavBaglantisi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using WindowHelpers::named;

namespace {

// Selects the item whose data equals the value. findData gives -1 when there is none, which clears
// the choice, and veri reads a cleared choice as "keep the stored value". A stored level of 8,
// with items for 0 and 9 to 12, shows an empty list and is still 8 when the screen is read back.
void secVeri(QComboBox *cmb, int deger)
{
    cmb->setCurrentIndex(cmb->findData(deger));
}

// The same for lists whose items carry no data: the number is looked up by its whole text. A
// stored booklet count of 12 is not among "1" to "10", so nothing is selected and sayiMetni hands
// back 12.
void secMetin(QComboBox *cmb, const QString &metin)
{
    cmb->setCurrentIndex(cmb->findText(metin));
}

// A list without a choice (its stored value matches no item) keeps the stored value.
int veri(QComboBox *cmb, int saklanan)
{
    return cmb->currentIndex() < 0 ? saklanan : cmb->currentData().toInt();
}

// Counterpart of veri for lists filled with texts alone, where currentData would convert to 0. The
// number comes from the item's text, so "007" is read as 7.
int sayiMetni(QComboBox *cmb, int saklanan)
{
    return cmb->currentIndex() < 0 ? saklanan : int(Val(cmb->currentText()));
}

} // namespace

// Builds the widgets and the layouts first, then connects the signals, and fills the values last.
// The lists have no items until Goster adds them.
frmSinavAyarlar::frmSinavAyarlar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSinavAyarlar"_s);
    setWindowTitle(u"Sınav Ayarları"_s);

    lblBaslik = WindowHelpers::Baslik(this, u"Sınav Ayarları"_s);

    auto liste = [this](const QString &name) { return named(new QComboBox(this), name); };
    cmbKitapcikAdet = liste(u"cmbKitapcikAdet"_s);
    cmbOptikForm = liste(u"cmbOptikForm"_s);
    cmbCevapSecenek = liste(u"cmbCevapSecenek"_s);
    cmbKacYanlis = liste(u"cmbKacYanlis"_s);
    cmbHesapSekli = liste(u"cmbHesapSekli"_s);
    cmbAOrtSSapHesapla = liste(u"cmbAOrtSSapHesapla"_s);
    cmbEnBuyukEnKucukHesapla = liste(u"cmbEnBuyukEnKucukHesapla"_s);
    cmbYDilSinavi = liste(u"cmbYDilSinavi"_s);
    cmbPuanGorunumu = liste(u"cmbPuanGorunumu"_s);
    cmbSeviye = liste(u"cmbSeviye"_s);
    cmbOgrencilerGetirmeSekli = liste(u"cmbOgrencilerGetirmeSekli"_s);
    cmbSonuclariKurumaAktar = liste(u"cmbSonuclariKurumaAktar"_s);
    cmbAktarilacakSinavNo = liste(u"cmbAktarilacakSinavNo"_s);

    fraMain = named(new QFrame(this), u"fraMain"_s);
    fraMain->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(fraMain);
    form->addRow(u"Kitapçık Sayısı :"_s, cmbKitapcikAdet);
    form->addRow(u"Optik Form :"_s, cmbOptikForm);
    form->addRow(u"Cevap Seçeneği :"_s, cmbCevapSecenek);
    form->addRow(u"Kaç yanlış bir doğru götürür :"_s, cmbKacYanlis);
    form->addRow(u"Hesaplama Şekli :"_s, cmbHesapSekli);
    form->addRow(u"A.Ort. ve S.Sapma Hesapla :"_s, cmbAOrtSSapHesapla);
    form->addRow(u"En Büyük ve En Küçük Puan Hesapla :"_s, cmbEnBuyukEnKucukHesapla);
    form->addRow(u"Yabancı Dil Sınavı :"_s, cmbYDilSinavi);
    form->addRow(u"Puanların Gösterilmesi :"_s, cmbPuanGorunumu);
    form->addRow(u"Sınıf Seviyesi :"_s, cmbSeviye);
    form->addRow(u"Öğrencileri getirme şekli :"_s, cmbOgrencilerGetirmeSekli);

    fraOgrenciGetirmeSekli = named(new QFrame(this), u"fraOgrenciGetirmeSekli"_s);
    txtKurumDataYol = named(new QLineEdit(fraOgrenciGetirmeSekli), u"txtKurumDataYol"_s);
    ColumnLimits::limit(txtKurumDataYol, u"GenelDegerler"_s, u"AlanDeger"_s);
    txtKurumDataYol->setAccessibleName(u"Kurum Data Yolu"_s); // its label stands beside the row
    cmdVoskelDataYol = named(new QPushButton(u"..."_s, fraOgrenciGetirmeSekli), u"cmdVoskelDataYol"_s);
    fraOgrenciAktar = named(new QGroupBox(u"VOSKEL Programına Öğrencileri Aktar"_s, fraOgrenciGetirmeSekli),
                            u"fraOgrenciAktar"_s);
    eslestirme = DefinitionUi::EslestirmeSecimi::Olustur(fraOgrenciAktar);
    auto *yol = new QHBoxLayout;
    yol->addWidget(txtKurumDataYol, 1);
    yol->addWidget(cmdVoskelDataYol);
    auto *kurum = new QFormLayout(fraOgrenciGetirmeSekli);
    kurum->addRow(u"Kurum Data Yolu :"_s, yol);
    kurum->addRow(u"Sonuçları Kuruma aktar :"_s, cmbSonuclariKurumaAktar);
    kurum->addRow(u"Aktarılacak Sınav No :"_s, cmbAktarilacakSinavNo);
    kurum->addRow(fraOgrenciAktar);

    cmdYgsBaglantisi = named(new QPushButton(u"YGS Bağlantısı"_s, this), u"cmdYgsBaglantisi"_s);
    cmdKaydet = named(new QPushButton(u"Kaydet"_s, this), u"cmdKaydet"_s);
    cmdCikis = named(new QPushButton(u"Çıkış"_s, this), u"cmdCikis"_s);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(cmdYgsBaglantisi);
    dugmeler->addStretch();
    dugmeler->addWidget(cmdKaydet);
    dugmeler->addWidget(cmdCikis);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(lblBaslik);
    ana->addWidget(fraMain);
    ana->addWidget(fraOgrenciGetirmeSekli);
    ana->addLayout(dugmeler);

    connect(cmbOgrencilerGetirmeSekli, &QComboBox::currentIndexChanged, this,
            &frmSinavAyarlar::cmbOgrencilerGetirmeSekli_Click);
    connect(cmdVoskelDataYol, &QPushButton::clicked, this, &frmSinavAyarlar::cmdVoskelDataYol_Click);
    connect(cmdYgsBaglantisi, &QPushButton::clicked, this, &frmSinavAyarlar::cmdYgsBaglantisi_Click);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmSinavAyarlar::cmdKaydet_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmSinavAyarlar::cmdCikis_Click);

    // Has to stay last: it ends in Goster and ekranAyarlari, which touch nearly every widget
    // created above, and eslestirme as well.
    Form_Load();
}

// Runs from the constructor, and again from the save when the active exam has changed, so
// everything it calls must bear being repeated on a filled window.
void frmSinavAyarlar::Form_Load()
{
    KorvenModule::FormuOrtala(this);
    AyarlariGoster();
}

void frmSinavAyarlar::AyarlariGoster()
{
    // Exam number and year are noted together with each filling; baskaSinavAktif compares them
    // with the globals at the save.
    m_sinavID = gSinavID;
    m_yil = gYil;
    m_sinav.yuklendi();
    // Set at every filling, because a reload can bring in an exam of another type.
    cmdYgsBaglantisi->setVisible(gSinavTuru == SINAV_TURU_LYS);
    // The settings in memory are the starting values. If the exam's database does not open, they
    // are what the window shows.
    KorvenModule::ExamSettings a = KorvenModule::currentExamSettings();
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID)) {
        if (!KorvenModule::readExamSettings(*db, a)) {
            const QString tag = u"frmSinavAyarlar.AyarlariGoster"_s;
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, tag, false);
            return;
        }
    }
    Goster(a);
    // Has to follow Goster, because ekranAyarlari reads the widgets. Both sets are recorded: what
    // the screen gives back when nobody has edited it yet, and what was stored. degisti and the
    // save measure later edits against this.
    m_anlik.doldu(SinavAyarlari::Degerler(ekranAyarlari()), SinavAyarlari::Degerler(a));
}

// Fills every list anew from the given settings. Each list is cleared first, so the second filling
// after a save does not double the items.
void frmSinavAyarlar::Goster(const KorvenModule::ExamSettings &a)
{
    // Must be set for each filling: ekranAyarlari starts from this copy and falls back on it for
    // any list left without a choice.
    m_gosterilen = a;
    // Clearing the list and adding its first item both change the current index, which would run
    // the slot on half-filled data. The signal is held back until the end of the method, and the
    // slot is called once by hand below.
    const QSignalBlocker b(cmbOgrencilerGetirmeSekli);
    cmbSeviye->clear();
    cmbSeviye->addItem(u"SEVİYE YOK"_s, 0);
    for (int s = 9; s <= 12; ++s)
        cmbSeviye->addItem(QString::number(s) + u". SINIF"_s, s);
    secVeri(cmbSeviye, a.sinifSeviyesi);

    cmbKitapcikAdet->clear();
    for (int i = 1; i <= 10; ++i)
        cmbKitapcikAdet->addItem(QString::number(i));
    secMetin(cmbKitapcikAdet, QString::number(a.kitapcikSayisi));

    // This opens the exam's database by itself; both callers of Goster have released their own
    // connection by then.
    OptikFormlariComboyaDoldur(a.optikFormID);

    cmbCevapSecenek->clear();
    for (int i = 1; i <= 5; ++i)
        cmbCevapSecenek->addItem(QString::number(i));
    secMetin(cmbCevapSecenek, QString::number(a.cevapSecenekSayisi));
    cmbKacYanlis->clear();
    for (int i = 0; i <= 5; ++i)
        cmbKacYanlis->addItem(QString::number(i));
    secMetin(cmbKacYanlis, QString::number(a.yanlisDogruOrani));

    cmbHesapSekli->clear();
    cmbHesapSekli->addItem(u"Standart ÖSYM formülüne göre"_s, 1);
    cmbHesapSekli->addItem(u"Kısa yol formülüne göre"_s, 2);
    secVeri(cmbHesapSekli, a.hesapSekli);
    cmbAOrtSSapHesapla->clear();
    cmbAOrtSSapHesapla->addItem(u"Evet, öğrencilerden hesaplansın"_s, 0);
    cmbAOrtSSapHesapla->addItem(u"Hayır, tüm adaylar değerleri kullansın"_s, 1);
    cmbAOrtSSapHesapla->addItem(u"Hayır, son sınıfta okuyan adaylar değerleri kullanılsın"_s, 2);
    secVeri(cmbAOrtSSapHesapla, a.aOrtSSapHesapla);
    cmbEnBuyukEnKucukHesapla->clear();
    cmbEnBuyukEnKucukHesapla->addItem(u"Evet, öğrencilerden hesaplansın"_s, 0);
    cmbEnBuyukEnKucukHesapla->addItem(u"Hayır, girilen değerleri kullansın"_s, 1);
    secVeri(cmbEnBuyukEnKucukHesapla, a.enBuyukEnKucukHesapla);
    cmbPuanGorunumu->clear();
    cmbPuanGorunumu->addItem(u"Tüm puanlar gösterilsin"_s, 0);
    cmbPuanGorunumu->addItem(u"Puanlar ÖSYM standartlarına göre gösterilsin"_s, 1);
    secVeri(cmbPuanGorunumu, a.puanGorunumu);
    cmbYDilSinavi->clear();
    cmbYDilSinavi->addItem(u"Evet, yabancı dil sınavı yapıyorum"_s);
    cmbYDilSinavi->addItem(u"Hayır, yabancı dil sınavı yapmıyorum"_s);
    // These two items carry no data, so their position is the value: index 0 is yes, and
    // ekranAyarlari tests for exactly that index.
    cmbYDilSinavi->setCurrentIndex(a.yDilSinavi ? 0 : 1);
    cmbOgrencilerGetirmeSekli->clear();
    cmbOgrencilerGetirmeSekli->addItem(u"Öğrencileri optik formdan getir"_s, OGRENCI_OPTIKTEN);
    cmbOgrencilerGetirmeSekli->addItem(u"Öğrencileri belirtilen dizindeki datadan getir"_s,
                                       OGRENCI_KURUM_DATASINDAN);
    secVeri(cmbOgrencilerGetirmeSekli, a.ogrencilerGetirmeSekli);
    cmbSonuclariKurumaAktar->clear();
    cmbSonuclariKurumaAktar->addItem(u"Evet, Genel Sınav olarak aktarılsın"_s, 0);
    cmbSonuclariKurumaAktar->addItem(u"Hayır, sonuçlar kuruma aktarılmasın"_s, 1);
    secVeri(cmbSonuclariKurumaAktar, a.sonuclariKurumaAktar);
    cmbAktarilacakSinavNo->clear();
    for (int i = 1; i <= 999; ++i)
        cmbAktarilacakSinavNo->addItem(Format(double(i), u"000"));
    // The items run from "001" to "999", so the index is the number less one: 7 selects index 6,
    // "007". A stored 0 or 1000 selects nothing, and sayiMetni then returns the stored number
    // unchanged.
    cmbAktarilacakSinavNo->setCurrentIndex(
        a.aktarilacakSinavNo > 0 && a.aktarilacakSinavNo <= 999 ? a.aktarilacakSinavNo - 1 : -1);
    // The blocked signal did not show or hide the institution frame for the new value, so it is
    // done here, after the list has its choice.
    cmbOgrencilerGetirmeSekli_Click();

    eslestirme.Goster(a.kurumEslestirmeSekli);
    txtKurumDataYol->setText(a.kurumDataYolu);
}

// Lists the optical forms that go with the exam's type and selects the stored one. When the
// database does not open or the query fails, the list stays empty without a choice, and the stored
// form number survives a reading of the screen.
void frmSinavAyarlar::OptikFormlariComboyaDoldur(int optikFormID)
{
    cmbOptikForm->clear();
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<SinavAyarlari::OptikForm> formlar = SinavAyarlari::OptikFormlar(*db, gSinavTuru);
    // Checked before the list is used, since an empty result alone would not tell a failed query
    // from an exam type without forms.
    if (!db->ok()) {
        const QString tag = u"frmSinavAyarlar.OptikFormlariComboyaDoldur"_s;
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, tag, false);
        return;
    }
    for (const SinavAyarlari::OptikForm &f : formlar) {
        cmbOptikForm->addItem(f.formAd, f.formID);
        if (f.formID == optikFormID)
            cmbOptikForm->setCurrentIndex(cmbOptikForm->count() - 1);
    }
    // A combo box makes the first item added to it current by itself. Without this reset, a stored
    // form 7 missing from a list of 3 and 5 would appear as form 3, and a save would take that for
    // the user's choice. With -1, veri returns 7.
    if (cmbOptikForm->count() > 0 && cmbOptikForm->findData(optikFormID) < 0)
        cmbOptikForm->setCurrentIndex(-1);
}

bool frmSinavAyarlar::baskaSinavAktif() const
{
    // The same number in another year is another exam's database.
    return gSinavID != m_sinavID || gYil != m_yil;
}

// Reads the screen through ekranAyarlari, so a list that is empty because its stored value matches
// no item yields that stored value and does not look like an edit.
bool frmSinavAyarlar::degisti() const
{
    return m_anlik.degisti(SinavAyarlari::Degerler(ekranAyarlari()));
}

// Data 0, or no choice at all, hides the institution frame. Its widgets keep their contents while
// hidden, and ekranAyarlari still reads them, so switching back and forth loses nothing.
void frmSinavAyarlar::cmbOgrencilerGetirmeSekli_Click()
{
    fraOgrenciGetirmeSekli->setVisible(veri(cmbOgrencilerGetirmeSekli, 0) != 0);
}

// An empty or blank path leaves the box as it was. The check of the folder only warns: the path is
// already in the box, stays there, and can be saved.
void frmSinavAyarlar::cmdVoskelDataYol_Click()
{
    const QString yol = INFRA::KlasorSec(
        this, u"Lütfen sınav sonuçlarının aktarılacağı öğrenci programı datasının klasörünü seçiniz!"_s);
    if (yol.trimmed().isEmpty())
        return;
    txtKurumDataYol->setText(yol);
    if (!SinavAyarlari::KurumDataKlasoruGecerli(yol))
        MsgBox(
            u"Belitrilen yolda programın veritabanı bulunamadı. Lütfen yolu doğru verdiğinize emin olun!"_s,
            vb::Exclamation | vb::OKOnly, u"DİKKAT"_s);
}

void frmSinavAyarlar::cmdYgsBaglantisi_Click()
{
    frmYGSSinavBaglantisi dlg(this);
    showModal(&dlg);
}

// Starts from the settings last shown, so a field that no widget sets passes through unchanged,
// and each list without a choice keeps its own stored value. It changes nothing, and can be called
// at any point after a filling.
KorvenModule::ExamSettings frmSinavAyarlar::ekranAyarlari() const
{
    KorvenModule::ExamSettings a = m_gosterilen;
    a.sinifSeviyesi = veri(cmbSeviye, a.sinifSeviyesi);
    a.kitapcikSayisi = sayiMetni(cmbKitapcikAdet, a.kitapcikSayisi);
    a.optikFormID = veri(cmbOptikForm, a.optikFormID);
    a.cevapSecenekSayisi = sayiMetni(cmbCevapSecenek, a.cevapSecenekSayisi);
    a.yanlisDogruOrani = sayiMetni(cmbKacYanlis, a.yanlisDogruOrani);
    a.hesapSekli = veri(cmbHesapSekli, a.hesapSekli);
    a.aOrtSSapHesapla = veri(cmbAOrtSSapHesapla, a.aOrtSSapHesapla);
    a.enBuyukEnKucukHesapla = veri(cmbEnBuyukEnKucukHesapla, a.enBuyukEnKucukHesapla);
    a.ogrencilerGetirmeSekli = veri(cmbOgrencilerGetirmeSekli, a.ogrencilerGetirmeSekli);
    a.puanGorunumu = veri(cmbPuanGorunumu, a.puanGorunumu);
    a.yDilSinavi = cmbYDilSinavi->currentIndex() == 0;
    a.kurumDataYolu = txtKurumDataYol->text();
    a.sonuclariKurumaAktar = veri(cmbSonuclariKurumaAktar, a.sonuclariKurumaAktar);
    a.aktarilacakSinavNo = sayiMetni(cmbAktarilacakSinavNo, a.aktarilacakSinavNo);
    a.kurumEslestirmeSekli = eslestirme.Deger();
    return a;
}

// Names a setting in the conflict message. The texts repeat the captions in the constructor
// without the colon, so a caption changed there must be changed here too. An ID without a name is
// shown as its number.
QString frmSinavAyarlar::ayarAdi(int alanID)
{
    switch (alanID) {
    case GD_SINIF_SEVIYESI: return u"Sınıf Seviyesi"_s;
    case GD_KITAPCIK_SAYISI: return u"Kitapçık Sayısı"_s;
    case GD_OPTIK_FORM: return u"Optik Form"_s;
    case GD_CEVAP_SECENEK: return u"Cevap Seçeneği"_s;
    case GD_KAC_YANLIS: return u"Kaç yanlış bir doğru götürür"_s;
    case GD_KURUM_DATA_YOLU: return u"Kurum Data Yolu"_s;
    case GD_HESAP_SEKLI: return u"Hesaplama Şekli"_s;
    case GD_AORT_SSAP_HESAPLA: return u"A.Ort. ve S.Sapma Hesapla"_s;
    case GD_ENBUYUK_ENKUCUK_HESAPLA: return u"En Büyük ve En Küçük Puan Hesapla"_s;
    case GD_PUAN_GORUNUMU: return u"Puanların Gösterilmesi"_s;
    case GD_YDIL_SINAVI: return u"Yabancı Dil Sınavı"_s;
    case GD_OGRENCI_GETIRME_SEKLI: return u"Öğrencileri getirme şekli"_s;
    case GD_KURUM_ESLESTIRME: return u"VOSKEL Programına Öğrencileri Aktar"_s;
    case GD_SONUCLARI_KURUMA_AKTAR: return u"Sonuçları Kuruma aktar"_s;
    case GD_AKTARILACAK_SINAV_NO: return u"Aktarılacak Sınav No"_s;
    default: return QString::number(alanID);
    }
}

// Gives the text the user sees for a setting at this moment, not a stored one. cmdKaydet_Click
// relies on that: it calls this before and after the refill to get the user's text and the file's
// text for the same setting.
QString frmSinavAyarlar::gorunen(int alanID) const
{
    QComboBox *liste = nullptr;
    switch (alanID) {
    case GD_SINIF_SEVIYESI: liste = cmbSeviye; break;
    case GD_KITAPCIK_SAYISI: liste = cmbKitapcikAdet; break;
    case GD_OPTIK_FORM: liste = cmbOptikForm; break;
    case GD_CEVAP_SECENEK: liste = cmbCevapSecenek; break;
    case GD_KAC_YANLIS: liste = cmbKacYanlis; break;
    case GD_HESAP_SEKLI: liste = cmbHesapSekli; break;
    case GD_AORT_SSAP_HESAPLA: liste = cmbAOrtSSapHesapla; break;
    case GD_ENBUYUK_ENKUCUK_HESAPLA: liste = cmbEnBuyukEnKucukHesapla; break;
    case GD_PUAN_GORUNUMU: liste = cmbPuanGorunumu; break;
    case GD_YDIL_SINAVI: liste = cmbYDilSinavi; break;
    case GD_OGRENCI_GETIRME_SEKLI: liste = cmbOgrencilerGetirmeSekli; break;
    case GD_SONUCLARI_KURUMA_AKTAR: liste = cmbSonuclariKurumaAktar; break;
    case GD_AKTARILACAK_SINAV_NO: liste = cmbAktarilacakSinavNo; break;
    case GD_KURUM_DATA_YOLU: return txtKurumDataYol->text();
    case GD_KURUM_ESLESTIRME:
        // The radio buttons have no list, so the checked button's caption is returned. With none
        // checked, the value itself is returned at the end.
        for (QRadioButton *r : {eslestirme.opTCKimlikNo, eslestirme.OpNumara, eslestirme.opNumaraAdSoyad})
            if (r->isChecked())
                return r->text().trimmed();
        break;
    default: break;
    }
    if (liste && liste->currentIndex() >= 0)
        return liste->currentText();
    // No item stands for the value: the stored number itself.
    return SinavAyarlari::Degerler(ekranAyarlari()).value(alanID);
}

// Returns true only when the settings were written. A missing write right, a changed exam, a
// database that does not open, a failed write and a conflict all give false.
bool frmSinavAyarlar::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return false;
    // Must come before the database is opened: gSinavID would lead to the newly active exam, while
    // the values on the screen belong to the former one.
    if (baskaSinavAktif()) {
        // Another exam became active since the window was filled.
        MsgBox(
            u"Aktif sınav değiştiği için ayarlar yeniden yüklendi. Lütfen ayarları kontrol edip tekrar kaydediniz."_s,
            vb::Exclamation, u"DİKKAT"_s);
        // The reload replaces any unsaved edits with the new exam's settings, and the user has to
        // press save again.
        Form_Load();
        return false;
    }
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    // Taken once, and used both for the write and for the refill further down, so both work from
    // the same values.
    const KorvenModule::ExamSettings ekran = ekranAyarlari();
    bool eskidi = false;
    const SinavAyarlari::Kayit kayit = SinavAyarlari::DegisenleriYaz(*db, m_anlik, ekran, &eskidi);
    if (kayit.sonuc == SinavAyarlari::Kayit::Sonuc::Hata) {
        // Memory keeps what the exam holds: the program goes by the file it could not change. The
        // window shows it too, so that no value it shows is one that is not in force ("Çıkış"
        // closes without a question, as after any edit). Why it failed is read first: the reading
        // below is a statement of its own.
        const QString neden = Genel_Ayarlar::VeritabaniHatasi(*db, u"frmSinavAyarlar.cmdKaydet_Click"_s);
        KorvenModule::ExamSettings dosyada;
        // Memory is replaced only if the settings could be read again; otherwise it stays as it
        // was.
        if (KorvenModule::readExamSettings(*db, dosyada))
            KorvenModule::applyExamSettings(dosyada);
        // AyarlariGoster opens the exam by itself, so this connection is released first. The
        // reason for the failure is already held as text in neden.
        db.reset();
        AyarlariGoster();
        MsgBox(u"Sınav ayarları kaydedilemedi!\r\n"_s + neden, vb::Critical, u"DİKKAT"_s);
        return false;
    }
    db.reset();
    // Memory goes by the file as the save left it: another desk's settings the screen did not
    // change are in force too.
    KorvenModule::applyExamSettings(kayit.dosyada);

    // The screen takes the file's value wherever the file changed since the window was filled;
    // the officer's other changes stay on it.
    const AyarKaydi::Plan &plan = kayit.plan;
    // Collected before Goster runs, because the refill overwrites the user's choices with the
    // file's. The file's side is left empty here and filled in afterwards.
    QList<AyarKaydi::CakisanAyar> cakisanlar;
    for (int alanID : plan.cakisanlar)
        cakisanlar.append({ayarAdi(alanID), QString(), gorunen(alanID)});
    // With nothing to take from the file, the widgets are left alone. Otherwise the refill starts
    // from the user's values and replaces just the listed settings. If the screen has 3 booklets
    // and 5 answer options, and the booklets conflict with a 4 in the file, the window then shows
    // 4 and 5, and the message sets 3 against 4.
    if (!plan.dosyadan.isEmpty() || !plan.cakisanlar.isEmpty()) {
        KorvenModule::ExamSettings gosterilecek = ekran;
        for (int alanID : plan.dosyadan + plan.cakisanlar)
            SinavAyarlari::AyariAl(gosterilecek, kayit.dosyada, alanID);
        Goster(gosterilecek);
    }
    // The entries were appended in the order of plan.cakisanlar, so the same index finds the same
    // setting. Whenever there is an entry, the refill has run, and gorunen now gives the file's
    // text.
    for (int i = 0; i < cakisanlar.size(); ++i)
        cakisanlar[i].dosyada = gorunen(plan.cakisanlar.at(i));
    const bool yazildi = kayit.sonuc == SinavAyarlari::Kayit::Sonuc::Yazildi;
    // Comes after the refill, so that the screen values recorded are the ones now shown. The next
    // save and degisti then start from this state instead of the first filling.
    m_anlik.sonra(plan, yazildi, SinavAyarlari::Degerler(ekranAyarlari()),
                  SinavAyarlari::Degerler(kayit.dosyada));
    // On a conflict, the file's values are already on the screen when the message appears. The
    // user's other edits are still there, and saving again is left to the user.
    if (!yazildi) {
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar), vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    EskidiyseSoyle(eskidi);
    return true;
}

// Leaves through reject, so the button passes the same check as the Esc key and the window's close
// button.
void frmSinavAyarlar::cmdCikis_Click()
{
    reject();
}

// Qt sends Esc and the closing of a visible dialog here too. While m_sinav does not allow closing,
// the call ends without effect and the window stays open.
void frmSinavAyarlar::reject()
{
    if (m_sinav.kapanabilir())
        QDialog::reject();
}
