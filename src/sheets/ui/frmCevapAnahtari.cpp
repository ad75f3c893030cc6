#include "sheets/ui/frmCevapAnahtari.h"
#include "core/RunPacing.h"
#include "sheets/ui/frmCevapAnahtariAU.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ElidingLabel.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/GenelModuleUi.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "definition/KonuIslemleri.h"
#include "definition/ui/frmKonuTanimlama.h"
#include "definition/ui/frmSoruTuruTanimlama.h"
#include "reports/ui/CevapAnahtariBasimi.h"
#include "sheets/AnahtarAktarimi.h"
#include "sheets/CalismaKitabi.h"
#include "sheets/ui/frmCevapOptikDattan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace AnahtarIzgarasi;

namespace {

frmCevapAnahtari::KazanimSecici &kazanimSecici()
{
    static frmCevapAnahtari::KazanimSecici secici;
    return secici;
}

const QString kDegisiklikSorusu = u"Değişen bilgileri kaydetmek istiyor musunuz?"_s;
const QString kKayitRutini = u"frmCevapAnahtari cmdKaydet"_s;

// The active exam's booklets as its file holds them, as the run that scores the key reads them
// (memory may hold another copy's older count); memory's only when the file cannot be read.
SinavBilgisi aktifSinav()
{
    SinavBilgisi s{gSinavTuru, gKitapcikSayisi, gCevapSecenekSayisi};
    KorvenModule::ExamSettings ayarlar;
    if (const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        db && KorvenModule::readExamSettings(*db, ayarlar))
        s.kitapcikSayisi = ayarlar.kitapcikSayisi;
    return s;
}

QPushButton *dugme(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// What to rename when a workbook's first worksheet has another name.
QString sayfaAdiDuzeltmesi(const QString &ad)
{
    const QString simdiki = ad.isEmpty() ? u"boş"_s : u"\""_s + ad + u"\""_s;
    return u"Dosyanın ilk çalışma sayfasının adı "_s + simdiki
           + u". Bu sayfanın adını \"SinavKonulari\" (ya da \"Sayfa1\", \"Sheet1\") olarak değiştirip "
             "dosyayı kaydedin, sonra yeniden aktarın."_s;
}

} // namespace

void frmCevapAnahtari::setKazanimSecici(KazanimSecici secici)
{
    kazanimSecici() = std::move(secici);
}

frmCevapAnahtari::frmCevapAnahtari(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmCevapAnahtari"_s);
    setWindowTitle(u"Cevap Anahtarı Girişi"_s);
    lblBaslik = new QLabel(u"Cevap Anahtarı Girişi"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    QFont f = lblBaslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblBaslik->setFont(f);
    lblTest = new QLabel(u"Test Seçimi :"_s, this);
    lblTest->setObjectName(u"lblTest"_s);
    cmbTestler = new QComboBox(this);
    cmbTestler->setObjectName(u"cmbTestler"_s);
    cmbTestler->setMinimumWidth(220);
    WindowHelpers::etiketle(lblTest, cmbTestler);

    sprCevaplar = new SpreadGrid(this);
    sprCevaplar->setObjectName(u"sprCevaplar"_s);
    sprCevaplar->setAccessibleName(u"Cevap Anahtarı"_s);
    m_izgara = std::make_unique<Izgara>(*sprCevaplar->sheet(), aktifSinav());
    m_izgara->Duzenle();
    // A subject's, a topic's, a question type's and an outcome's names take the room the answers
    // leave, the window opening at its screen's size for them.
    ColumnFit::fillRest(sprCevaplar, {SUT_DERS_AD, SUT_KONU_AD, SUT_SORU_TURU, SUT_KAZANIM_ETIKET});
    // Its captions and booklet choosers stand in its first two rows.
    ColumnFit::captionRows(sprCevaplar, ILK_SORU_SATIRI - 1);

    fraKitapcik = new QGroupBox(u"Kitapçık Seç"_s, this);
    fraKitapcik->setObjectName(u"fraKitapcik"_s);
    cmbKitapcik = new QComboBox(fraKitapcik);
    cmbKitapcik->setObjectName(u"cmbKitapcik"_s);
    cmbKitapcik->setAccessibleName(fraKitapcik->title());
    cmdYazdir = dugme(fraKitapcik, u"cmdYazdir"_s, u"Yazdır"_s);
    auto *kl = new QHBoxLayout(fraKitapcik);
    kl->addWidget(cmbKitapcik, 1);
    kl->addWidget(cmdYazdir);

    chkBKitapcigiDoldur = new QCheckBox(u"Diğer Kitapçıkları A Kitapçığına göre doldur."_s, this);
    chkBKitapcigiDoldur->setObjectName(u"chkBKitapcigiDoldur"_s);
    cmdKaydet = dugme(this, u"cmdKaydet"_s, u"Kaydet"_s);
    CmdAktar = dugme(this, u"CmdAktar"_s, u"Excel Dosya"_s);
    cmdOptikDat = dugme(this, u"cmdOptikDat"_s, u"Optik Dat"_s);
    cmdOptikDat->setToolTip(u"Optik dat dosyasında cevap anahtarı girişi"_s);
    cmdKonuTanimlama = dugme(this, u"cmdKonuTanimlama"_s, u"Konu Tanımlama"_s);
    Command1 = dugme(this, u"Command1"_s, u"Soru Türü Tanımlama"_s);
    Command3 = dugme(this, u"Command3"_s, u"Açık Uçlu Sorular"_s);
    cmdKopyala = dugme(this, u"cmdKopyala"_s, u"C. Anh. Kopyala"_s);
    cmdCikis = dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    frameCevapAnahtariKopyala = new QFrame(this);
    frameCevapAnahtariKopyala->setObjectName(u"frameCevapAnahtariKopyala"_s);
    frameCevapAnahtariKopyala->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(u"Önceki Sınavlardan Cevap Anahtarı Kopyalama"_s, frameCevapAnahtariKopyala);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    // The dots of "Ö" reach above the font's ascent: a few pixels of room over the first line.
    Label1->setContentsMargins(0, 3, 0, 0);
    Label2 = new QLabel(u"Sınav Seçiniz : "_s, frameCevapAnahtariKopyala);
    Label2->setObjectName(u"Label2"_s);
    cmbSinav = new ElidingComboBox(frameCevapAnahtariKopyala);
    cmbSinav->setObjectName(u"cmbSinav"_s);
    WindowHelpers::etiketle(Label2, cmbSinav);
    // A long exam name neither widens the panel over the grid nor is cut mid-word: the box ends
    // it in "…" with the whole name as its tooltip, the open list shows it whole.
    cmbSinav->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbSinav->setMinimumContentsLength(20);
    cmdTamam = dugme(frameCevapAnahtariKopyala, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = dugme(frameCevapAnahtariKopyala, u"cmdIptal"_s, u"İptal"_s);
    auto *fl = new QVBoxLayout(frameCevapAnahtariKopyala);
    fl->addWidget(Label1);
    fl->addWidget(Label2);
    fl->addWidget(cmbSinav);
    auto *fd = new QHBoxLayout;
    fd->addStretch();
    fd->addWidget(cmdTamam);
    fd->addWidget(cmdIptal);
    fl->addLayout(fd);
    frameCevapAnahtariKopyala->hide();

    auto *ust = new QHBoxLayout;
    ust->addWidget(lblBaslik);
    ust->addStretch();
    ust->addWidget(lblTest);
    ust->addWidget(cmbTestler);
    auto *sag = new QVBoxLayout;
    sag->addWidget(fraKitapcik);
    for (QPushButton *b : {CmdAktar, cmdOptikDat, cmdKonuTanimlama, Command1, Command3, cmdKopyala})
        sag->addWidget(b);
    sag->addWidget(frameCevapAnahtariKopyala);
    sag->addStretch();
    auto *orta = new QHBoxLayout;
    orta->addWidget(sprCevaplar, 1);
    orta->addLayout(sag);
    auto *alt = new QHBoxLayout;
    alt->addWidget(chkBKitapcigiDoldur);
    alt->addStretch();
    alt->addWidget(cmdKaydet);
    alt->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addLayout(orta, 1);
    v->addLayout(alt);
    resize(1200, 760);
    fillAvailableArea(this);

    connect(cmbTestler, &QComboBox::currentIndexChanged, this, &frmCevapAnahtari::cmbTestler_Click);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmCevapAnahtari::cmdKaydet_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmCevapAnahtari::cmdCikis_Click);
    connect(cmdKonuTanimlama, &QPushButton::clicked, this, &frmCevapAnahtari::cmdKonuTanimlama_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCevapAnahtari::Command1_Click);
    connect(CmdAktar, &QPushButton::clicked, this, &frmCevapAnahtari::CmdAktar_Click);
    connect(cmdOptikDat, &QPushButton::clicked, this, &frmCevapAnahtari::cmdOptikDat_Click);
    connect(Command3, &QPushButton::clicked, this, &frmCevapAnahtari::Command3_Click);
    connect(cmdYazdir, &QPushButton::clicked, this,
            [this] { CevapAnahtariniYazdir(this, cmbKitapcik->currentData().toInt()); });
    connect(cmdKopyala, &QPushButton::clicked, this, [this] { frameCevapAnahtariKopyala->show(); });
    connect(cmdTamam, &QPushButton::clicked, this, [this] {
        CevapAnahtariniKopyala();
        cmdIptal->click();
    });
    connect(cmdIptal, &QPushButton::clicked, frameCevapAnahtariKopyala, &QWidget::hide);
    // A booklet chosen in a panel's header renames the panel's columns for a screen reader.
    connect(sprCevaplar->sheet(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &tl) {
        if (tl.row() == 0)
            m_izgara->SutunBasliklariniYaz();
    });
    connect(sprCevaplar, &SpreadGrid::Change, this, &frmCevapAnahtari::sprCevaplar_Change);
    connect(sprCevaplar, &SpreadGrid::ComboCloseUp, this, &frmCevapAnahtari::sprCevaplar_ComboCloseUp);
    connect(sprCevaplar, &SpreadGrid::ButtonClicked, this, &frmCevapAnahtari::sprCevaplar_ButtonClicked);
    connect(sprCevaplar, &SpreadGrid::Click, this, &frmCevapAnahtari::sprCevaplar_Click);
    connect(sprCevaplar, &SpreadGrid::LeaveCell, this, &frmCevapAnahtari::sprCevaplar_LeaveCell);
    connect(sprCevaplar, &SpreadGrid::KeyPress, this, &frmCevapAnahtari::sprCevaplar_KeyPress);
    connect(sprCevaplar, &SpreadGrid::KeyUp, this, &frmCevapAnahtari::sprCevaplar_KeyUp);

    KorvenModule::FormuOrtala(this);
    cmdKaydet->setEnabled(false);
    m_sinav.yuklendi();
    KitapcikBasliklariniHazirla();
    KopyaSinavlariniDoldur();
    // The key of a long exam holds thousands of cells: a reader finds every button before them.
    OkumaSirasi::sonaAl(sprCevaplar);
}

frmCevapAnahtari::~frmCevapAnahtari()
{
    // An editor still open commits as the window goes; nothing of the window may answer it.
    sprCevaplar->disconnect(this);
}

void frmCevapAnahtari::Command3_Click()
{
    frmCevapAnahtariAU dlg(this);
    showModal(&dlg);
    // Without unsaved edits the grid shows the open-ended rows as now stored, so that a later
    // save here keeps them.
    if (!cmdKaydet->isEnabled())
        TestiYenidenYukle();
}

void frmCevapAnahtari::hazirDegil(const QString &baslik)
{
    MsgBox(u"\""_s + baslik + u"\" bu sürümde henüz hazır değil."_s, vb::Information, u"Açıklama"_s);
}

// ---- Booklets, tests and rows ------------------------------------------------------------

void frmCevapAnahtari::KitapcikBasliklariniHazirla()
{
    m_izgara->KitapcikBasliklariniHazirla();
    m_ilkKitapcik = m_izgara->BasliktakiKitapcik(SUT_SIRA1);
    CevapTestleriniComboyaDoldur();
    KitapciklariComboyaDoldur();
}

void frmCevapAnahtari::CevapTestleriniComboyaDoldur()
{
    {
        const QSignalBlocker block(cmbTestler);
        cmbTestler->clear();
        m_testID = 0;
        if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID)) {
            for (const AnahtarIzgarasi::AnahtarTesti &t : AnahtarIzgarasi::AnahtarTestleri(*db, gSinavTuru))
                cmbTestler->addItem(t.testAd, t.testID);
        }
        if (cmbTestler->count() > 0)
            cmbTestler->setCurrentIndex(0);
    }
    if (cmbTestler->count() > 0) {
        cmbTestler_Click();
    } else {
        sprCevaplar->SetMaxRows(2);
    }
}

void frmCevapAnahtari::KitapciklariComboyaDoldur()
{
    cmbKitapcik->clear();
    cmbKitapcik->addItem(u"Tüm Kitapçıklar"_s, -1);
    for (int k = 1; k <= m_izgara->sinav().kitapcikSayisi; ++k)
        cmbKitapcik->addItem(QString(QChar(char16_t(64 + k))) + u" Kitapçığı"_s, k);
    cmbKitapcik->setCurrentIndex(0);
}

void frmCevapAnahtari::CevapAnahtariSpreadiniHazirla()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (!m_izgara->SatirlariKur(*db, gAnaVeritabani, cmbTestler->currentData().toInt()))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmCevapAnahtari"_s);
}

void frmCevapAnahtari::CevapAnahtariniYukle()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (!m_izgara->Yukle(*db)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"CevapAnahtariniYukle"_s);
        return;
    }
    YerleriSoyle(*db);
}

void frmCevapAnahtari::YerleriSoyle(Db &db)
{
    // A key stored with two questions at one place (an older file, a copy) is named as it shows:
    // the scoring run refuses it until the officer mends it here.
    QString uyari;
    if (!m_izgara->YerleriOku(db, uyari))
        Genel_Ayarlar::VeritabaniHatasiGoster(db, u"CevapAnahtariniYukle"_s);
    else if (!uyari.isEmpty())
        MsgBox(uyari, vb::Exclamation, u"DİKKAT"_s);
}

bool frmCevapAnahtari::degisiklikSor(bool *devam)
{
    // Answers whether the change may go on: Cancel and a failed save keep the edits.
    *devam = true;
    if (!cmdKaydet->isEnabled())
        return true;
    // Edits of another exam stay as they are until the window closes.
    if (m_sinav.kayitReddi()) {
        *devam = false;
        return false;
    }
    const int cevap = MsgBox(kDegisiklikSorusu, vb::YesNoCancel | vb::Information, u"DİKKAT"_s);
    if (cevap == vb::Cancel) {
        *devam = false;
        return false;
    }
    if (cevap == vb::Yes) {
        if (!cmdKaydet_Click()) {
            *devam = false;
            return false;
        }
    } else {
        cmdKaydet->setEnabled(false);
    }
    return true;
}

void frmCevapAnahtari::cmbTestler_Click()
{
    if (m_testGeriAliniyor)
        return;
    editoruKapat();
    bool devam = true;
    degisiklikSor(&devam);
    if (!devam) {
        m_testGeriAliniyor = true;
        GenelModule::ComboItemDataSec(cmbTestler, m_testID);
        m_testGeriAliniyor = false;
        return;
    }
    TestiYenidenYukle();
}

void frmCevapAnahtari::TestiYenidenYukle()
{
    CevapAnahtariSpreadiniHazirla();
    CevapAnahtariniYukle();
    m_izgara->hatirlananKitapcik = m_izgara->BasliktakiKitapcik(SUT_SIRA2);
    m_ilkKitapcik = m_izgara->BasliktakiKitapcik(SUT_SIRA1);
    m_testID = cmbTestler->currentData().toInt();
}

void frmCevapAnahtari::SinavBaglamiDegisti()
{
    // Without unsaved edits: the window shows the exam active now.
    editoruKapat();
    cmdKaydet->setEnabled(false);
    m_sinav.yuklendi();
    m_izgara->setSinav(aktifSinav());
    KitapcikBasliklariniHazirla();
    KopyaSinavlariniDoldur();
}

// ---- Key workbook --------------------------------------------------------------------------

void frmCevapAnahtari::CmdAktar_Click()
{
    // Unsaved edits are settled before the file is opened: the import writes over the cells it
    // reads, and edits that were answered No must not reach a later save with the imported ones.
    editoruKapat();
    const bool degisiklikVardi = cmdKaydet->isEnabled();
    bool devam = true;
    degisiklikSor(&devam);
    if (!devam)
        return;
    if (degisiklikVardi)
        TestiYenidenYukle();
    // The first filter shows every kind the import reads, so a .csv is seen and taken as it is.
    const QString yol = FileDialogs::openFile(
        this, u"Aktarılacak kaynak excel dosyasını seçiniz"_s, {},
        u"*.xls, *.csv (*.xls *.XLS *.csv *.CSV);;*.xls (*.xls *.XLS);;*.csv (*.csv *.CSV)"_s);
    if (yol.isEmpty())
        return;
    CalismaKitabi::Sayfa sayfa;
    CalismaKitabi::Okuma okuma;
    {
        Genel_Ayarlar::KumSaati kum;
        okuma = CalismaKitabi::IlkSayfayiOku(yol, sayfa);
    }
    switch (okuma) {
    case CalismaKitabi::Okuma::Tamam: break;
    case CalismaKitabi::Okuma::Okunamadi:
        MsgBox(
            u"Seçilen dosya okunamadı. Dosyanın bir Excel (.xls) ya da .csv dosyası olduğundan emin olun."_s,
            vb::Critical);
        return;
    case CalismaKitabi::Okuma::Bozuk:
        MsgBox(u"Seçilen dosya bozuk, okunamadı:\n"_s + yol
                   + u"\n\nDosyayı Excel ile açıp yeniden kaydederek ya da .csv olarak kaydederek deneyin."_s,
               vb::Critical);
        return;
    case CalismaKitabi::Okuma::CokBuyuk:
        MsgBox(u"Seçilen dosya bir cevap anahtarı için çok büyük:\n"_s + yol
                   + u"\n\nCevap anahtarı .csv dosyası en fazla "_s
                   + QString::number(CalismaKitabi::EN_COK_CSV_BAYT / (1024 * 1024))
                   + u" MB olabilir; dosyada yalnızca anahtarın satırları bulunmalıdır."_s,
               vb::Critical);
        return;
    case CalismaKitabi::Okuma::OkuyucuYok:
        MsgBox(u"Excel dosyalarını okuyan yardımcı program bulunamadı:\n"_s + CalismaKitabi::xlsOkuyucu()
                   + u"\n\nProgramı yeniden kurun ya da anahtarı .csv olarak kaydedip aktarın."_s,
               vb::Critical);
        return;
    }
    if (!SayfaUygunMu(sayfa)) {
        MsgBox(
            u" Excel Dosyası İstenilen Formata Uyun Değil (Çalışma Sayfası Adı  SinavKonulari Olmalıdır)\n\n"_s
                + sayfaAdiDuzeltmesi(sayfa.ad),
            vb::Information);
        return;
    }
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db) {
        MsgBox(u"Sınav Datasına Bağlanılamadı Lütfen Kontrol Ediniz"_s, vb::Critical);
        return;
    }
    QList<KitapDersi> dersler;
    if (!KitapDersleri(*db, gSinavTuru, dersler)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmCevapAnahtari CmdAktar"_s);
        return;
    }
    if (!KitapDerslereUyuyorMu(sayfa, dersler)) {
        MsgBox(u"soru Sayısı İle Cevap Sayıları Eşit Değil Lütfen Kontrol Ediniz"_s, vb::Critical);
        return;
    }
    const int testID = cmbTestler->currentData().toInt();
    if (const Result<void> sigar = KitapHucreleriniDenetle(sayfa, dersler, testID, *m_izgara); !sigar) {
        MsgBox(sigar.error(), vb::Critical);
        return;
    }
    if (KitaptanYaz(sayfa, dersler, testID, m_izgara->model()) > 0)
        cmdKaydet->setEnabled(true);
}

// ---- Key from reader key lines ---------------------------------------------------------

void frmCevapAnahtari::cmdOptikDat_Click()
{
    // Unsaved edits are settled first: the grid is rebuilt from the stored key afterwards, and
    // a save then would write the old grid over the key just read.
    editoruKapat();
    bool devam = true;
    degisiklikSor(&devam);
    if (!devam)
        return;
    frmCevapOptikDattan dlg(this);
    showModal(&dlg);
    if (!dlg.bTamam)
        return;
    cmbTestler_Click();
    cmdKaydet->setEnabled(false);
}

// ---- Key copy from another exam ------------------------------------------------------------

void frmCevapAnahtari::KopyaSinavlariniDoldur()
{
    cmbSinav->clear();
    if (!gAnaVeritabani || gSinavID <= 0)
        return;
    for (const AnahtarIzgarasi::KopyaKaynagi &k :
         AnahtarIzgarasi::KopyaKaynaklari(*gAnaVeritabani, gSinavTuru, gSinavID, gYil)) {
        const QDate tarih = k.sinavTarih.toDate();
        const QString tarihMetni = tarih.isValid() ? formatDate(tarih) : INFRA::N_NULL(k.sinavTarih);
        cmbSinav->addItem(tarihMetni + u" "_s + k.sinavKod + u" - "_s + k.sinavAd, k.sinavID);
    }
    if (cmbSinav->count() > 0)
        cmbSinav->setCurrentIndex(0);
}

void frmCevapAnahtari::CevapAnahtariniKopyala()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (cmbSinav->currentIndex() < 0)
        return;
    const int kaynakID = cmbSinav->currentData().toInt();
    // The source is only read: a missing file is refused, never made from the template (an
    // empty key would then replace the active one).
    std::unique_ptr<Db> kaynak = KorvenModule::SinavMDBOku(kaynakID, gYil);
    if (!kaynak) {
        MsgBox(u"Seçilen sınavın veri dosyası bulunamadı. Cevap anahtarı kopyalanamadı."_s, vb::Critical,
               u"DİKKAT"_s);
        return;
    }
    // Unsaved edits are settled before the copy: a save after it would write the old grid
    // over the copied key.
    editoruKapat();
    bool devam = true;
    degisiklikSor(&devam);
    if (!devam)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (MsgBox(u"Seçtiğiniz sınava ait cevap anahtarının yüklenmesini istiyor musunuz?"_s,
               vb::YesNo | vb::Information)
        != vb::Yes)
        return;
    QString hata;
    bool eskidi = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString yerReddi;
    const bool ok = AnahtariKopyala(*db, *kaynak, &hata, &eskidi, &yerReddi);
    QApplication::restoreOverrideCursor();
    db.reset();
    kaynak.reset();
    if (!ok && !yerReddi.isEmpty()) {
        MsgBox(yerReddi, vb::Critical, u"DİKKAT"_s);
        return;
    }
    if (!ok) {
        Genel_Ayarlar::VeritabaniHatasiGoster(hata, u"frmCevapAnahtari CevapAnahtariniKopyala"_s);
        return;
    }
    cmdKaydet->setEnabled(false);
    KitapcikBasliklariniHazirla();
    EskidiyseSoyle(eskidi);
}

// ---- Buttons ---------------------------------------------------------------------------

void frmCevapAnahtari::cmdCikis_Click()
{
    editoruKapat();
    if (!m_sinav.kapanabilir())
        return;
    if (cmdKaydet->isEnabled() && !m_sinav.baskaSinav()) {
        const int cevap = MsgBox(kDegisiklikSorusu, vb::YesNoCancel | vb::Information, u"DİKKAT"_s);
        if (cevap == vb::Cancel)
            return;
        if (cevap == vb::Yes && !cmdKaydet_Click())
            return;
    }
    QDialog::reject();
}

void frmCevapAnahtari::reject()
{
    cmdCikis_Click();
}

void frmCevapAnahtari::cmdKonuTanimlama_Click()
{
    const int r = sprCevaplar->ActiveRow(), c = sprCevaplar->ActiveCol();
    frmKonuTanimlama dlg(this);
    showModal(&dlg);
    cmbTestler_Click();
    if (r > 0 && c > 0)
        sprCevaplar->SetActiveCell(r, c);
}

void frmCevapAnahtari::Command1_Click()
{
    const int r = sprCevaplar->ActiveRow(), c = sprCevaplar->ActiveCol();
    frmSoruTuruTanimlama dlg(this);
    showModal(&dlg);
    cmbTestler_Click();
    if (r > 0 && c > 0)
        sprCevaplar->SetActiveCell(r, c);
}

bool frmCevapAnahtari::kaydedilmemisVar()
{
    editoruKapat();
    return cmdKaydet->isEnabled();
}

void frmCevapAnahtari::degisikliklerleKapat()
{
    cmdKaydet->setEnabled(false);
    QDialog::reject();
}

void frmCevapAnahtari::editoruKapat()
{
    // An open cell editor hands its text to the grid first, as leaving the cell would.
    if (sprCevaplar->ActiveRow() > 0
        && sprCevaplar->IsEditing(sprCevaplar->ActiveRow(), sprCevaplar->ActiveCol()))
        sprCevaplar->SetEditMode(false);
}

bool frmCevapAnahtari::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return false;
    editoruKapat();
    if (m_sinav.kayitReddi())
        return false;
    // The question comes before anything is written, so the save is one transaction.
    bool turet = false;
    if (chkBKitapcigiDoldur->isChecked() && m_izgara->sinav().kitapcikSayisi > 1)
        turet =
            MsgBox(
                u"Diğer kitapçıkların cevap şıklarının A kitapçığına göre doldurulumasını istiyor musunuz?"_s,
                vb::YesNo | vb::Exclamation | vb::DefaultButton1, u"UYARI"_s)
            == vb::Yes;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    QString hata;
    bool eskidi = false;
    QList<AyarKaydi::CakisanAyar> cakisanlar;
    QString yerReddi;
    bool kaydedildi = false;
    {
        Genel_Ayarlar::KumSaati kum;
        kaydedildi = m_izgara->Kaydet(*db, m_testID, turet, &hata, &eskidi, &cakisanlar, &yerReddi);
    }
    if (!kaydedildi && !yerReddi.isEmpty()) {
        // Nothing was written; the grid keeps the officer's places to mend them.
        MsgBox(yerReddi, vb::Critical, u"DİKKAT"_s);
        return false;
    }
    if (!kaydedildi && !cakisanlar.isEmpty()) {
        // Another desk changed what the officer changed: nothing was written, and the grid shows
        // the file's values there.
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"cevap anahtarının şu değerleri"_s), vb::Exclamation,
               u"DİKKAT"_s);
        return false;
    }
    if (!kaydedildi) {
        Genel_Ayarlar::VeritabaniHatasiGoster(hata, kKayitRutini);
        return false;
    }
    if (turet && !m_izgara->Yukle(*db))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"CevapAnahtariniYukle"_s);
    cmdKaydet->setEnabled(false);
    EskidiyseSoyle(eskidi);
    return true;
}

// ---- Topic lookups ---------------------------------------------------------------------

bool frmCevapAnahtari::KonuVarmiAd(Db &db, const QString &sKonuAd, int lDersID, int &lKonuID)
{
    return KonuIslemleri::KonuVarmiAd(db, sKonuAd, lDersID, lKonuID);
}

QString frmCevapAnahtari::KonuKodBul(Db &db, int lDersID)
{
    return KonuIslemleri::KonuKodBul(db, lDersID);
}

bool frmCevapAnahtari::KonuKaydet(Db &db, int lDersID, const QString &sKonuAd, int &lKonuID)
{
    return KonuIslemleri::KonuKaydet(db, lDersID, sKonuAd, lKonuID);
}

// ---- Grid events -----------------------------------------------------------------------

void frmCevapAnahtari::sprCevaplar_Change(int row, int col)
{
    // A pick also closes its list: the close-up that follows runs the cell procedure.
    if (sprCevaplar->ComboPicking())
        return;
    if (col == SUT_KONU_AD || col == SUT_SIRA1 || col == SUT_CEVAP1 || col == SUT_SIRA2 || col == SUT_CEVAP2
        || col == SUT_KAZANIMLAR)
        HucreProseduru(row, col);
}

void frmCevapAnahtari::sprCevaplar_ComboCloseUp(int row, int col)
{
    HucreProseduru(row, col);
}

void frmCevapAnahtari::HucreProseduru(int row, int col)
{
    Izgara &g = *m_izgara;
    if (row == 1) {
        if (col != SUT_SIRA1 && col != SUT_SIRA2)
            return;
        const int yeni = g.BasliktakiKitapcik(col);
        const int eski = col == SUT_SIRA1 ? m_ilkKitapcik : g.hatirlananKitapcik;
        if (yeni == eski)
            return;
        if (cmdKaydet->isEnabled()) {
            const int cevap = MsgBox(kDegisiklikSorusu,
                                     vb::YesNoCancel | vb::Information | vb::DefaultButton1, u"DİKKAT"_s);
            if (cevap == vb::Cancel) {
                g.BaslikKitapciginiSec(col, eski);
                return;
            }
            if (cevap == vb::Yes) {
                // The edits belong to the booklet they were loaded for.
                g.BaslikKitapciginiSec(col, eski);
                const bool kaydedildi = cmdKaydet_Click();
                if (!kaydedildi)
                    return;
                g.BaslikKitapciginiSec(col, yeni);
            } else {
                cmdKaydet->setEnabled(false);
            }
        }
        if (col == SUT_SIRA1)
            m_ilkKitapcik = yeni;
        else
            g.hatirlananKitapcik = yeni;
        CevapAnahtariniYukle();
        return;
    }
    if (row < ILK_SORU_SATIRI)
        return;
    cmdKaydet->setEnabled(true);
    g.HucreDegisti(row, col, chkBKitapcigiDoldur->isChecked());
}

void frmCevapAnahtari::sprCevaplar_ButtonClicked(int row, int col, int state)
{
    if (col != SUT_ACIK_UCLU || row < ILK_SORU_SATIRI)
        return;
    m_izgara->AcikUcluAyarla(row, state == 1);
    // The tick turns the question open-ended or back: a change of the key like any other, saved
    // by "Kaydet" and asked about before it is dropped.
    cmdKaydet->setEnabled(true);
    sprCevaplar->viewport()->update();
}

void frmCevapAnahtari::sprCevaplar_Click(int row, int col)
{
    if (col == SUT_KAZANIM_ETIKET && row >= ILK_SORU_SATIRI)
        KazanimSec(row);
}

void frmCevapAnahtari::KazanimSec(int row)
{
    // An open-ended row's outcome is a number; the picker's GUIDs do not fit it.
    if (sprCevaplar->GetText(row, SUT_ACIK_UCLU) == u"1")
        return;
    if (!kazanimSecici()) {
        hazirDegil(u"Kazanımlar"_s);
        return;
    }
    KazanimGUIDs = sprCevaplar->GetText(row, SUT_KAZANIMLAR);
    const QString eski = KazanimGUIDs;
    kazanimSecici()(*this, sprCevaplar->GetText(row, SUT_DERS_AD));
    if (KazanimGUIDs == eski)
        return;
    sprCevaplar->SetText(row, SUT_KAZANIMLAR, KazanimGUIDs);
    sprCevaplar->SetText(row, SUT_KAZANIM_ETIKET, KazanimGUIDs.isEmpty() ? u"Ekle"_s : u"Detay"_s);
    KazanimGUIDs.clear();
    cmdKaydet->setEnabled(true);
}

void frmCevapAnahtari::sprCevaplar_LeaveCell(int row, int col, int, int, bool *)
{
    // A new topic is stored at once; without the write right the key's save refuses it later.
    if (col != SUT_KONU_AD || row < ILK_SORU_SATIRI || !YazmaYetkisi::Oku(this))
        return;
    // The cell may still be in its editor: the typed name is the one to create.
    const QString yazilan = sprCevaplar->GetText(row, col);
    if (yazilan != sprCevaplar->sheet()->GetText(row, col))
        sprCevaplar->sheet()->SetText(row, col, yazilan);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (m_izgara->KonuOlustur(*db, row) == KonuSonucu::Hata)
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"KonuKaydet"_s);
}

void frmCevapAnahtari::sprCevaplar_KeyPress(int *keyAscii)
{
    if (sprCevaplar->ActiveCol() == SUT_SIRA2)
        *keyAscii = KorvenModule::SayiTusu(*keyAscii);
}

void frmCevapAnahtari::sprCevaplar_KeyUp(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left
        || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        return;
    const int r = sprCevaplar->ActiveRow(), c = sprCevaplar->ActiveCol();
    if (r < ILK_SORU_SATIRI)
        return;
    if (c == SUT_CEVAP1 || c == SUT_CEVAP2) {
        if (m_izgara->IlerlemeliMi(r, c, key) && r < sprCevaplar->MaxRows())
            GenelModule::SetSprActiveCell(sprCevaplar, r + 1, c);
        return;
    }
    if (c != SUT_KONU_AD)
        return;
    const Tamamlama t = m_izgara->KonuTamamla(r, sprCevaplar->GetText(r, c));
    if (!t.bulundu)
        return;
    sprCevaplar->SetText(r, c, t.metin);
    RunPacing::wholeTurn();
    sprCevaplar->SetSelStart(t.selStart);
    sprCevaplar->SetSelLength(t.selLength);
}
