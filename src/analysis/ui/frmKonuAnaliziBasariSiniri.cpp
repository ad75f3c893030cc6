/*
 * Scans the exam for the ticked topics and classes against a success limit and hands the sorted
 * rows to the report hook of the chosen grouping. Form_Load fills both grids and the remembered
 * limit; a print click stores the limit where the user may, then NetlereGoreKonuAnaliziHesapla
 * checks the ticks, runs the scan into SpSonuc under the run guard, sorts and calls the hook. The
 * subject basis is not chosen here but read from the open topic-analysis window at load time. If
 * the exam changes during a scan, its result is dropped.
 */
#include "analysis/ui/frmKonuAnaliziBasariSiniri.h"

#include "analysis/KonuAnalizi.h"
#include "analysis/NetlereGoreKonuAnalizi.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/Forms.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "definition/ui/DefinitionUi.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/IzgaraTakibi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/YazmaYetkisi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;
using WindowHelpers::named;
namespace N = NetlereGoreKonuAnalizi;

namespace {

// Keyed by the grouping, 0 for topics and 1 for students. Built at its first use, so registration
// does not depend on the initialisation order of other statics.
std::map<int, frmKonuAnaliziBasariSiniri::Kanca> &kancalar()
{
    static std::map<int, frmKonuAnaliziBasariSiniri::Kanca> k;
    return k;
}

} // namespace

// Registering a grouping again replaces its hook. The hook is called with this window and the
// limit the scan used.
void frmKonuAnaliziBasariSiniri::setRaporKancasi(int gruplama, Kanca kanca)
{
    kancalar()[gruplama] = std::move(kanca);
}

// A scan still runs after this, but no report opens at its end.
void frmKonuAnaliziBasariSiniri::clearKancalar()
{
    kancalar().clear();
}

frmKonuAnaliziBasariSiniri::frmKonuAnaliziBasariSiniri(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmKonuAnaliziBasariSiniri"_s);
    setWindowTitle(u"Netlere Göre Konu Analizi"_s);
    resize(520, 470);

    spKonular = named(new SpreadGrid(this), u"spKonular"_s);
    spKonular->setAccessibleName(u"Konular"_s);
    N::KonuKolonlariKur(*spKonular->sheet());
    spKonular->SetCheckCell(-1, N::KonuTik);
    // Columns count from 1, so KonuSutunSayisi is also the number of the last column and the loop
    // includes it. Just the tick before KonuDersAd stays open to the user.
    for (int c = N::KonuDersAd; c <= N::KonuSutunSayisi; ++c)
        spKonular->SetLock(-1, c, true);
    // Hidden but still filled: the scan gets this same sheet, so the columns must stay in it.
    for (int c : {N::KonuDersID, N::KonuKonuID, N::KonuSiraIcin})
        spKonular->SetColHidden(c, true);
    spKonular->SetColWidth(N::KonuTik, 3);
    spKonular->SetColWidth(N::KonuDersAd, 18);
    spKonular->SetColWidth(N::KonuKonuAd, 30);
    // A subject's and a topic's names take the room the tick leaves before they end in "…".
    ColumnFit::fillRest(spKonular, {N::KonuDersAd, N::KonuKonuAd});
    fillAvailableArea(this);
    const WindowHelpers::TikResimleri konuTik = WindowHelpers::TikResimleriEkle(
        this, spKonular, N::KonuTik, u"picKonuSelectAll"_s, u"picKonuSelectNone"_s,
        u"Tüm konuları işaretle"_s, u"Hiçbir konuyu işaretleme"_s);
    picKonuSelectAll = konuTik.hepsi;
    picKonuSelectNone = konuTik.hicbiri;

    fraSinif = named(new QGroupBox(u"Sınıf Seçimi"_s, this), u"fraSinif"_s);
    SpSinif = named(new SpreadGrid(fraSinif), u"SpSinif"_s);
    KonuAnalizi::SinifKolonlariKur(*SpSinif->sheet());
    SpSinif->SetCheckCell(-1, SinifListesi::SutunTik);
    for (int c = SinifListesi::SutunEtiket; c <= SinifListesi::SutunKacKisi; ++c)
        SpSinif->SetLock(-1, c, true);
    for (int c : {SinifListesi::SutunSinif, SinifListesi::SutunSube, SinifListesi::SutunKacKisi})
        SpSinif->SetColHidden(c, true);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 12);
    const WindowHelpers::TikResimleri sinifTik = WindowHelpers::TikResimleriEkle(
        fraSinif, SpSinif, SinifListesi::SutunTik, u"picSinifSelectAll"_s, u"picSinifSelectNone"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSinifSelectAll = sinifTik.hepsi;
    picSinifSelectNone = sinifTik.hicbiri;
    auto *sinifResimleri = new QHBoxLayout;
    sinifResimleri->addWidget(picSinifSelectAll);
    sinifResimleri->addWidget(picSinifSelectNone);
    sinifResimleri->addStretch();
    auto *sinifLayout = new QVBoxLayout(fraSinif);
    sinifLayout->addLayout(sinifResimleri);
    sinifLayout->addWidget(SpSinif, 1);

    auto *Label9 = named(new QLabel(u"% Başarı Değeri Sınırı : "_s, this), u"Label9"_s);
    mskAltDeger = WindowHelpers::MaskeliKutu(this, u"mskAltDeger"_s, 2, 2);
    mskAltDeger->setMaximumWidth(70);
    WindowHelpers::etiketle(Label9, mskAltDeger);
    // These two have the window as parent and the grouping buttons have Frame5, so Qt keeps them
    // as two exclusive groups that do not uncheck each other.
    optdeger[0] = named(new QRadioButton(u"Sınırdan &küçük değerler"_s, this), u"optdeger0"_s);
    optdeger[1] = named(new QRadioButton(u"Sınırdan &BÜYÜK ve EŞİT Değerler"_s, this), u"optdeger1"_s);
    auto *Frame5 = named(new QGroupBox(this), u"Frame5"_s);
    optSiralama[0] = named(new QRadioButton(u"Konu Bazında"_s, Frame5), u"optSiralama0"_s);
    optSiralama[1] =
        named(new QRadioButton(u"Seçilen Konulara Göre Öğrenci Bazında"_s, Frame5), u"optSiralama1"_s);
    ChkSayfaBasi = named(new QCheckBox(u"Her Öğrencide Sayfa Başı"_s, Frame5), u"ChkSayfaBasi"_s);
    auto *secenekLayout = new QVBoxLayout(Frame5);
    secenekLayout->addWidget(optSiralama[0]);
    secenekLayout->addWidget(optSiralama[1]);
    auto *sayfaBasi = new QHBoxLayout;
    sayfaBasi->addSpacing(20);
    sayfaBasi->addWidget(ChkSayfaBasi);
    secenekLayout->addLayout(sayfaBasi);

    cmdYazdir = named(new QPushButton(u"&Yazdır"_s, this), u"cmdYazdir"_s);
    cmdCikis = named(new QPushButton(u"Çı&kış"_s, this), u"cmdCikis"_s);
    // Keeps Enter in the limit box from pressing a button and starting a scan by accident.
    for (QPushButton *b : {cmdYazdir, cmdCikis}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(48);
    }
    SpSonuc = new SpreadModel(this);
    SpSonuc->setObjectName(u"SpSonuc"_s);
    N::SonucKolonlariKur(*SpSonuc);

    auto *konuBasi = new QHBoxLayout;
    konuBasi->addWidget(picKonuSelectAll);
    konuBasi->addWidget(picKonuSelectNone);
    konuBasi->addStretch();
    auto *esik = new QHBoxLayout;
    esik->addWidget(Label9);
    esik->addWidget(mskAltDeger);
    esik->addStretch();
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(cmdYazdir);
    dugmeler->addWidget(cmdCikis);
    auto *sag = new QVBoxLayout;
    sag->addLayout(esik);
    sag->addWidget(optdeger[0]);
    sag->addWidget(optdeger[1]);
    sag->addWidget(Frame5);
    sag->addStretch();
    sag->addLayout(dugmeler);
    auto *alt = new QHBoxLayout;
    alt->addWidget(fraSinif);
    alt->addLayout(sag, 1);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(konuBasi);
    ana->addWidget(spKonular, 1);
    ana->addLayout(alt);

    optdeger[0]->setChecked(true);
    optSiralama[0]->setChecked(true);
    // Set by hand because the connection below does not exist yet when optSiralama[0] is checked,
    // so its signal is not heard.
    ChkSayfaBasi->setEnabled(false);

    // A page break per student makes sense only in the grouping by student. The box is just
    // disabled with the other grouping; its tick is kept.
    connect(optSiralama[0], &QRadioButton::toggled, this, [this](bool on) { ChkSayfaBasi->setEnabled(!on); });
    connect(cmdYazdir, &QPushButton::clicked, this, &frmKonuAnaliziBasariSiniri::cmdYazdir_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // Follows the exam only once the widgets are built, since a reload fills them.
    m_calisma.followActiveExam(this);

    Form_Load();
}

frmKonuAnaliziBasariSiniri::~frmKonuAnaliziBasariSiniri() = default;

// Result rows go first, so nothing from an earlier load stays beside new classes and topics.
void frmKonuAnaliziBasariSiniri::Form_Load()
{
    SpSonuc->SetMaxRows(0);
    SiniflariYukle();
    BilgileriGetir();
}

// The list is emptied and the pictures reset before the exam is opened, so a failure leaves no
// classes rather than old ones. The rows are put in only after the read has succeeded.
void frmKonuAnaliziBasariSiniri::SiniflariYukle()
{
    SpSinif->SetMaxRows(0);
    picSinifSelectNone->hide();
    picSinifSelectAll->show();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<KonuAnalizi::SinifSatiri> siniflar;
    if (!KonuAnalizi::SiniflariOku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmKonuAnaliziBasariSiniri.SiniflariYukle"_s);
        return;
    }
    KonuAnalizi::SinifTablosuDoldur(*SpSinif->sheet(), siniflar);
}

// Loads the limit and the topics. The stored limit passes through N::Esik and N::EsikMetni in both
// branches, so the box shows it in one format whether or not the exam could be opened.
void frmKonuAnaliziBasariSiniri::BilgileriGetir()
{
    Genel_Ayarlar::KumSaati kum;
    spKonular->SetMaxRows(0);
    picKonuSelectNone->hide();
    picKonuSelectAll->show();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db) {
        mskAltDeger->setText(N::EsikMetni(N::Esik(KorvenModule::GenelDegerOku(N::EsikAyari))));
        return;
    }
    mskAltDeger->setText(N::EsikMetni(N::Esik(KorvenModule::GenelDegerOku(N::EsikAyari, db.get()))));
    // The cast gives null when that window is not open, and the topics are then loaded on the test
    // basis. The choice is read at load time, so switching OpDers later does not change the topics
    // listed here until the next load.
    const auto *konuAnalizi = qobject_cast<frmKonuAnalizi *>(Forms::find(u"frmKonuAnalizi"_s));
    const bool altDers = konuAnalizi && konuAnalizi->OpDers->isChecked();
    if (!N::KonulariYukle(*db, altDers, *spKonular->sheet())) {
        // Removes the rows a broken read may have left, so that nobody ticks topics from part of a
        // list.
        spKonular->SetMaxRows(0);
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmKonuAnaliziBasariSiniri.BilgileriGetir"_s);
    }
}

// The limit box and the radio buttons are not in the list and stay usable during a scan. The scan
// works from the limit and direction copied before it started.
void frmKonuAnaliziBasariSiniri::calismaDurumu(bool calisiyor)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{cmdYazdir, cmdCikis, picKonuSelectAll, picKonuSelectNone,
                                          picSinifSelectAll, picSinifSelectNone, SpSinif, spKonular})
        w->setEnabled(!calisiyor);
}

void frmKonuAnaliziBasariSiniri::cmdYazdir_Click()
{
    if (m_calisma.running())
        return;
    {
        // The handle lives in this block only, so it is released before the scan opens its own.
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return;
        // Remembered only for a user who may change the exam's settings; the analysis runs either way.
        if (YazmaYetkisi::Oku(this)
            && !KorvenModule::GenelDegerYaz(N::EsikAyari, mskAltDeger->displayText(), db.get(),
                                            N::EsikAyarAdi)) {
            // A limit that should have been stored but was not stops the click here, before the
            // scan.
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmKonuAnaliziBasariSiniri.cmdYazdir_Click"_s);
            return;
        }
    }
    NetlereGoreKonuAnaliziHesapla();
}

// Collects the input, refuses a scan without a ticked topic or class, then runs, sorts and
// reports. The refusals come before the guard's scope opens, so they disable nothing.
void frmKonuAnaliziBasariSiniri::NetlereGoreKonuAnaliziHesapla()
{
    if (m_calisma.running())
        return;
    SpSonuc->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    N::Girdi girdi;
    // Goes through the same N::Esik as the stored value did on load, so the box and the setting
    // are read by one rule.
    girdi.esik = N::Esik(mskAltDeger->displayText());
    // True asks for values under the limit, false for those equal to it or above, as the captions
    // say: with a limit of 50, a value of exactly 50 belongs to the second choice.
    girdi.kucuk = optdeger[0]->isChecked();
    // The ratio as the exam holds it now, as a scoring run reads it.
    KorvenModule::ExamSettings ayarlar;
    if (!KorvenModule::readExamSettings(*db, ayarlar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db,
                                              u"frmKonuAnaliziBasariSiniri.NetlereGoreKonuAnaliziHesapla"_s);
        return;
    }
    girdi.k = ayarlar.yanlisDogruOrani;
    girdi.siniflar = KonuAnalizi::SeciliSiniflar(*SpSinif->sheet());
    // One tick is enough, so the loop ends at the first: with row 3 ticked it reads rows 1 to 3
    // and no further.
    bool konuVar = false;
    for (int r = 1; r <= spKonular->sheet()->MaxRows() && !konuVar; ++r)
        konuVar = spKonular->sheet()->GetText(r, N::KonuTik) == u"1";
    if (!konuVar) {
        MsgBox(u"Konu Analizi İçin En Az 1 Konu Seçilmelidir."_s, vb::Information | vb::OKOnly,
               u"Açıklama"_s);
        return;
    }
    if (girdi.siniflar.isEmpty()) {
        MsgBox(u"Konu Analizi İçin En Az 1 Sınıf Seçilmelidir."_s, vb::Information | vb::OKOnly,
               u"Açıklama"_s);
        return;
    }
    // Kept apart from the box, which can be edited while the scan runs, so the report names the
    // limit that was really used.
    m_esik = girdi.esik;

    RunGuard::Scope calisma(m_calisma);
    KonuAnalizi::Sonuc sonuc;
    {
        Genel_Ayarlar::KumSaati kum;
        IslemIlerlemesi ilerleme;
        // What the report carries of the results is read before the scan, in its own step: a whole
        // school's results, under the run's window and its stop.
        std::optional<DigerSinavlar::Okuma> okuma = EtkinSinavOkumasi(*db, ilerleme);
        // Without this reading there is no scan, and SpSonuc stays empty.
        if (!okuma)
            return;
        m_sonuclar = std::move(*okuma);
        // The topic grid follows the scan row by row, on the screen at a progress window's pace.
        IzgaraTakibi takip(spKonular);
        // The scan reports the row it is at, and making that row's cell the active one lets the
        // user see the progress in the grid. The grid is disabled for the user at that time, not
        // for the code.
        sonuc = N::Tara(*db, *spKonular->sheet(), girdi, ilerleme, *SpSonuc, [&](int i) {
            spKonular->SetActiveCell(i, N::KonuDersAd);
            takip.adim();
        });
    }
    // Called after the block, so the wait cursor and the progress window are gone before a message
    // or a report appears.
    const bool yenilendi = calisma.end();
    if (sonuc == KonuAnalizi::Sonuc::Hata) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db,
                                              u"FrmKonuAnaliziBasariSiniri.NetlereGoreKonuAnaliziHesapla"_s);
        return;
    }
    // The window has been reloaded for another exam, and a report now would mix its head with rows
    // of the former one.
    if (yenilendi) {
        return;
    }
    // Read after the scan because it affects only the sorting and the report; a choice changed
    // while the scan ran therefore still counts.
    const int gruplama = optSiralama[1]->isChecked() ? 1 : 0;
    if (gruplama == 0)
        N::KonuyaGoreSirala(*SpSonuc);
    else
        N::OgrenciyeGoreSirala(*SpSonuc);
    // The rows must be sorted by now, in the order that belongs to this grouping. A grouping
    // without a hook, or with an empty one, opens nothing.
    const auto it = kancalar().find(gruplama);
    if (it != kancalar().end() && it->second)
        it->second(*this, m_esik);
}

// When the guard refuses, the base class is not called and the window stays open under the running
// scan.
void frmKonuAnaliziBasariSiniri::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

// Escape gets here even while the exit button is disabled, so the guard is asked on this path too.
void frmKonuAnaliziBasariSiniri::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
