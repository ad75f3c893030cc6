/*
 * Lets the user tick classes, pick one of six lists and turn the active exam's answers into a
 * result grid that a registered hook then presents. A print click passes the checks of
 * cmdYazdir_Click, goes through one of three thin wrappers into hesapla, which rereads settings
 * and key and fills SpKonuOrt, and ends in raporAc, which hands the window itself to the hook.
 * Hooks are shared by the whole process and must be registered before a click can open anything.
 * The guard m_calisma refuses a second run and a close during a run, and calls Form_Load again
 * when the active exam changes.
 */
#include "analysis/ui/frmKonuAnalizi.h"

#include "analysis/ui/KonuGrafikleri.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/YazilanDosya.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// A function-local static is built at its first use, so hooks can be registered during start-up
// whatever order the program's other statics are initialised in.
std::map<int, frmKonuAnalizi::Kanca> &listeKancalari()
{
    static std::map<int, frmKonuAnalizi::Kanca> kancalar;
    return kancalar;
}

// Empty until a hook is set. cmdWebSonuc_Click tests it before the call, because calling an empty
// std::function throws.
frmKonuAnalizi::Kanca &webKancasi()
{
    static frmKonuAnalizi::Kanca kanca;
    return kanca;
}

// The index is the list kind itself: listeTuru returns it, cmdYazdir_Click switches on it and the
// hooks are keyed by it. Reordering the captions without those places would print a different list
// than the one chosen.
const char16_t *const ListeBasliklari[6] = {
    u"Konulara Verilen Doğru Cevapların % Başarısı",
    u"Konular Bazında Sınıfların % Net Başarı Sıralaması",
    u"Ders Bazında Konuların Sınıflara Göre Başarı Grafiği",
    u"Netlere Göre Konu Analizi",
    u"Konu Analizleri (Öğrenci Bazında)",
    u"Konu Analizleri (Sınıf Bazında)",
};

} // namespace

// A second registration for the same kind replaces the first. The number is not checked here, but
// listeTuru yields just 0 to 5, so a hook under another number is never looked up.
void frmKonuAnalizi::setListeKancasi(int listeTuru, Kanca kanca)
{
    listeKancalari()[listeTuru] = std::move(kanca);
}

void frmKonuAnalizi::setWebSonucKancasi(Kanca kanca)
{
    webKancasi() = std::move(kanca);
}

// Afterwards the web button does nothing, and a list is still computed but opens no report.
void frmKonuAnalizi::clearKancalar()
{
    listeKancalari().clear();
    webKancasi() = nullptr;
}

frmKonuAnalizi::frmKonuAnalizi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmKonuAnalizi"_s);
    setWindowTitle(u"Konu Analizi"_s);
    resize(680, 560);

    // Key by topic, top band.
    auto *fraCevap = named(new QGroupBox(this), u"fraCevap"_s);
    txtSinavKodu = named(new QLineEdit(fraCevap), u"txtSinavKodu"_s);
    txtSinavAdi = named(new QLineEdit(fraCevap), u"txtSinavAdi"_s);
    txtSinavKodu->setReadOnly(true);
    txtSinavAdi->setReadOnly(true);
    txtSinavKodu->setMaximumWidth(60);
    CmdAktar = named(new QPushButton(u"Aktar"_s, fraCevap), u"CmdAktar"_s);
    SpCevap = named(new SpreadGrid(fraCevap), u"SpCevap"_s);
    SpCevap->setAccessibleName(u"Cevap Anahtarı"_s);
    SpCevap->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    // The export copy has no grid on the screen: anahtariKur fills it and CmdAktar_Click writes it
    // to the file. The window is its parent and frees it.
    spCevapExcell = new SpreadModel(this);
    spCevapExcell->setObjectName(u"spCevapExcell"_s);
    auto *ust = new QHBoxLayout;
    auto *lblSinavKodu = new QLabel(u"Sınav Kodu :"_s, fraCevap);
    auto *lblSinavAdi = new QLabel(u"Sınav Adı :"_s, fraCevap);
    WindowHelpers::etiketle(lblSinavKodu, txtSinavKodu);
    WindowHelpers::etiketle(lblSinavAdi, txtSinavAdi);
    ust->addWidget(lblSinavKodu);
    ust->addWidget(txtSinavKodu);
    ust->addWidget(lblSinavAdi);
    ust->addWidget(txtSinavAdi, 1);
    ust->addWidget(CmdAktar);
    auto *cevapLayout = new QVBoxLayout(fraCevap);
    cevapLayout->addLayout(ust);
    cevapLayout->addWidget(SpCevap, 1);

    // Classes.
    fraSinif = named(new QGroupBox(u"Sınıf Seçimi"_s, this), u"fraSinif"_s);
    SpSinif = named(new SpreadGrid(fraSinif), u"SpSinif"_s);
    KonuAnalizi::SinifKolonlariKur(*SpSinif->sheet());
    SpSinif->SetCheckCell(-1, SinifListesi::SutunTik);
    // Locks the columns after the tick, so a class row can be ticked but not edited. The loop
    // relies on the column numbers from SutunEtiket to SutunKacKisi being consecutive.
    for (int c = SinifListesi::SutunEtiket; c <= SinifListesi::SutunKacKisi; ++c)
        SpSinif->SetLock(-1, c, true);
    SpSinif->SetColHidden(SinifListesi::SutunSinif, true);
    SpSinif->SetColHidden(SinifListesi::SutunSube, true);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 10);
    SpSinif->SetColHidden(SinifListesi::SutunKacKisi, false); // this window shows each class's size
    SpSinif->SetColWidth(SinifListesi::SutunKacKisi, 7);
    ColumnFit::readable(SpSinif);
    const WindowHelpers::TikResimleri sinifTik = WindowHelpers::TikResimleriEkle(
        fraSinif, SpSinif, SinifListesi::SutunTik, u"picSelectAll"_s, u"picSelectNone"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAll = sinifTik.hepsi;
    picSelectNone = sinifTik.hicbiri;
    auto *resimler = new QHBoxLayout;
    resimler->addWidget(picSelectAll);
    resimler->addWidget(picSelectNone);
    resimler->addStretch();
    auto *sinifLayout = new QVBoxLayout(fraSinif);
    sinifLayout->addLayout(resimler);
    sinifLayout->addWidget(SpSinif, 1);

    // List kinds and basis.
    fraListe = named(new QGroupBox(u"Liste Seçimi"_s, this), u"fraListe"_s);
    auto *listeLayout = new QVBoxLayout(fraListe);
    for (int i = 0; i < 6; ++i) {
        // The six buttons share fraListe as parent, which makes Qt treat them as one exclusive
        // group. OpTest and OpDers have their own parent, so choosing a basis leaves the list kind
        // alone.
        opListeSecimi[i] = named(new QRadioButton(QString::fromUtf16(ListeBasliklari[i]), fraListe),
                                 u"opListeSecimi"_s + QString::number(i));
        listeLayout->addWidget(opListeSecimi[i]);
    }
    fraTestDers = named(new QGroupBox(u"Test/Ders Seçimi"_s, this), u"fraTestDers"_s);
    OpTest = named(new QRadioButton(u"Test Bazında"_s, fraTestDers), u"OpTest"_s);
    OpDers = named(new QRadioButton(u"Ders Bazında"_s, fraTestDers), u"OpDers"_s);
    auto *temelLayout = new QHBoxLayout(fraTestDers);
    temelLayout->addWidget(OpTest);
    temelLayout->addWidget(OpDers);

    cmdWebSonuc = named(new QPushButton(u"Web Sonuç"_s, this), u"cmdWebSonuc"_s);
    cmdYazdir = named(new QPushButton(u"Yazdır"_s, this), u"cmdYazdir"_s);
    cmd_cikis = named(new QPushButton(u"Çı&kış"_s, this), u"cmd_cikis"_s);
    // In a QDialog a push button is an auto-default one unless told otherwise, and Enter pressed
    // in a field could then start a run or an export.
    for (QPushButton *b : {CmdAktar, cmdWebSonuc, cmdYazdir, cmd_cikis}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
    }

    // The result grid exists as a model only. Its columns are set once here; later code clears
    // rows and leaves the columns standing.
    SpKonuOrt = new SpreadModel(this);
    SpKonuOrt->setObjectName(u"SpKonuOrt"_s);
    KonuAnalizi::SonucKolonlariKur(*SpKonuOrt);

    auto *alt = new QHBoxLayout;
    alt->addWidget(cmdWebSonuc);
    alt->addWidget(fraTestDers, 1);
    alt->addWidget(cmdYazdir);
    alt->addWidget(cmd_cikis);
    auto *sag = new QVBoxLayout;
    sag->addWidget(fraListe);
    sag->addLayout(alt);
    auto *orta = new QHBoxLayout;
    orta->addWidget(fraSinif);
    orta->addLayout(sag, 1);
    auto *ana = new QVBoxLayout(this);
    ana->addWidget(fraCevap, 1);
    ana->addLayout(orta);
    // A subject's and a topic's names ("Temel Matematik", "Paragrafta Anlam, Ana Düşünce ve
    // Yardımcı Düşünceler") take the room the booklets' columns leave, the window opening at its
    // screen's size for them.
    ColumnFit::fillRest(SpCevap, {KonuAnalizi::AnahtarDersAd, KonuAnalizi::AnahtarKonuAd});
    fillAvailableArea(this);
    // One button of each group is checked from the start, and a click cannot uncheck an exclusive
    // radio button without checking another, so listeTuru finds a choice.
    opListeSecimi[0]->setChecked(true);
    OpTest->setChecked(true);

    connect(cmdYazdir, &QPushButton::clicked, this, &frmKonuAnalizi::cmdYazdir_Click);
    connect(cmdWebSonuc, &QPushButton::clicked, this, &frmKonuAnalizi::cmdWebSonuc_Click);
    connect(CmdAktar, &QPushButton::clicked, this, &frmKonuAnalizi::CmdAktar_Click);
    connect(cmd_cikis, &QPushButton::clicked, this, &QDialog::reject);
    // From here on a change of exam can lead to Form_Load, so the widgets and models it touches
    // have to exist before this call.
    m_calisma.followActiveExam(this);

    Form_Load();
    // A reader finds every button before the cells of the key and the class list.
    OkumaSirasi::sonaAl({SpSinif, SpCevap});
}

frmKonuAnalizi::~frmKonuAnalizi() = default;

// Serves both the first load and the reload after a change of exam, which is why it drops the
// results and charts of the previous exam first. The classes are loaded even when the key could
// not be.
void frmKonuAnalizi::Form_Load()
{
    txtSinavKodu->setText(QString::number(gSinavKod));
    txtSinavAdi->setText(gSinavAd);
    SpKonuOrt->SetMaxRows(0);
    cw.clear();
    KonuluCevapAnahtariniYukle();
    SiniflariYukle();
}

// An exam file that does not open is not reported here: the settings keep their defaults and
// anahtariKur gets a null database, which leaves an empty key and returns false.
bool frmKonuAnalizi::KonuluCevapAnahtariniYukle()
{
    Genel_Ayarlar::KumSaati kum;
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    // The booklets a run scores are the exam's count as its file holds it; a file whose settings
    // cannot be read gives no key.
    KorvenModule::ExamSettings ayarlar;
    if (db && !KorvenModule::readExamSettings(*db, ayarlar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmKonuAnalizi.KonuluCevapAnahtariniYukle"_s);
        anahtariKur(nullptr, 1);
        return false;
    }
    // A count of 0 becomes 1, so the key has columns for at least one booklet; a count of 4 stays
    // 4.
    return anahtariKur(db.get(), std::max(1, ayarlar.kitapcikSayisi));
}

// Sets the booklet count before anything can fail, so m_kitapcikSayisi agrees with the columns of
// SpCevap even when the key stays empty. The columns are rebuilt because the count differs between
// exams: n = 2 gives an order and an answer column for booklet 1 and the same pair for booklet 2.
bool frmKonuAnalizi::anahtariKur(Db *db, int n)
{
    m_kitapcikSayisi = n;
    KonuAnalizi::AnahtarKolonlariKur(*SpCevap->sheet(), n);
    SpCevap->SetColWidth(KonuAnalizi::AnahtarDersAd, 16);
    SpCevap->SetColWidth(KonuAnalizi::AnahtarDersID, 8);
    SpCevap->SetColWidth(KonuAnalizi::AnahtarKonuAd, 24);
    SpCevap->SetColWidth(KonuAnalizi::AnahtarKonuID, 8);
    for (int k = 1; k <= n; ++k) {
        SpCevap->SetColWidth(KonuAnalizi::AnahtarSiraKolonu(k), 9);
        SpCevap->SetColWidth(KonuAnalizi::AnahtarCevapKolonu(k), 12);
    }
    ColumnFit::readable(SpCevap); // "Doğru Cevap" reads whole
    // Emptied before the read, so a failed load cannot leave the previous key behind for an
    // export.
    spCevapExcell->SetMaxRows(0);
    if (!db)
        return false;
    if (!KonuAnalizi::CevapAnahtariYukle(*db, n, *SpCevap->sheet())) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmKonuAnalizi.KonuluCevapAnahtariniYukle"_s);
        // A failed read may have filled some rows already, and part of a key must not pass for the
        // whole.
        SpCevap->SetMaxRows(0);
        return false;
    }
    KonuAnalizi::AnahtarKopyasiHazirla(*SpCevap->sheet(), n, *spCevapExcell);
    return true;
}

// Starts from an empty list and the "select all" picture, so a failed open or read shows no
// classes of the previous exam. A reload builds the rows anew, and ticks set earlier are gone.
void frmKonuAnalizi::SiniflariYukle()
{
    SpSinif->SetMaxRows(0);
    picSelectNone->hide();
    picSelectAll->show();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<KonuAnalizi::SinifSatiri> siniflar;
    // Read into a list of its own first; the grid is filled once the whole read has succeeded.
    if (!KonuAnalizi::SiniflariOku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmKonuAnalizi.SiniflariYukle"_s);
        return;
    }
    KonuAnalizi::SinifTablosuDoldur(*SpSinif->sheet(), siniflar);
}

int frmKonuAnalizi::listeTuru() const
{
    for (int i = 0; i < 6; ++i)
        if (opListeSecimi[i]->isChecked())
            return i;
    return 0;
}

// SpCevap is not in the list: it is read-only and can stay scrollable during a run.
void frmKonuAnalizi::calismaDurumu(bool calisiyor)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{cmdYazdir, cmdWebSonuc, CmdAktar, fraListe, fraTestDers, SpSinif,
                                          picSelectAll, picSelectNone, cmd_cikis})
        w->setEnabled(!calisiyor);
}

// The common path of the three computations; `hesap` picks the calculation and `yordam` names the
// caller in the error box. It returns false when a run is already going on, a read fails, the user
// stops the reading of the results, the exam changed meanwhile or no rows came out, so a caller
// needs just the one test before it opens a report.
bool frmKonuAnalizi::hesapla(Hesap hesap, const QString &yordam, bool liste)
{
    if (m_calisma.running())
        return false;
    // Cleared before the first thing that can fail, so an early return leaves no rows of the
    // previous list behind.
    SpKonuOrt->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    // The ratio, the booklets and the key by topic as the exam holds them now, as a scoring run
    // reads them: the key loaded when the window opened may have changed since.
    KorvenModule::ExamSettings ayarlar;
    if (!KorvenModule::readExamSettings(*db, ayarlar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, yordam);
        return false;
    }
    // Kept for the caller: the web-result files take their exam number and course folder from here
    // after the computation, and so match the settings it ran with.
    m_ayarlar = ayarlar;
    RunGuard::Scope calisma(m_calisma);
    {
        Genel_Ayarlar::KumSaati kum;
        if (!anahtariKur(db.get(), std::max(1, ayarlar.kitapcikSayisi)))
            return false;
    }
    KonuAnalizi::Girdi girdi;
    girdi.kitapcikSayisi = m_kitapcikSayisi;
    // Taken from the grid that anahtariKur has just rebuilt, so the rows and the booklet count
    // belong together.
    girdi.anahtar = KonuAnalizi::AnahtarSatirlari(*SpCevap->sheet(), girdi.kitapcikSayisi);
    girdi.siniflar = KonuAnalizi::SeciliSiniflar(*SpSinif->sheet());
    girdi.dersBazinda = OpDers->isChecked();
    girdi.k = ayarlar.yanlisDogruOrani;

    KonuAnalizi::Sonuc sonuc;
    {
        Genel_Ayarlar::KumSaati kum;
        IslemIlerlemesi ilerleme;
        // What a list carries of the results is read before the computation, in its own step: a
        // whole school's results, under the run's window and its stop.
        if (liste) {
            // An empty optional ends the run before the computation, with SpKonuOrt still empty.
            std::optional<DigerSinavlar::Okuma> okuma = EtkinSinavOkumasi(*db, ilerleme);
            if (!okuma)
                return false;
            m_sonuclar = std::move(*okuma);
        }
        sonuc = hesap(*db, girdi, ilerleme, *SpKonuOrt);
    }
    // Ended before the error box, so the controls are usable again by then. A true result means
    // the window was reloaded for another exam; the computed rows belong to the former one and
    // must not be printed.
    const bool yenilendi = calisma.end();
    if (sonuc == KonuAnalizi::Sonuc::Hata)
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, yordam);
    if (yenilendi)
        return false;

    return SpKonuOrt->MaxRows() > 0;
}

bool frmKonuAnalizi::TopluKonuAnaliziHesapla(bool liste)
{
    return hesapla(&KonuAnalizi::TopluKonuAnaliziHesapla, u"frmKonuAnalizi.TopluKonuAnaliziHesapla"_s, liste);
}

bool frmKonuAnalizi::SinifKonuAnaliziHesapla(bool liste)
{
    return hesapla(&KonuAnalizi::SinifKonuAnaliziHesapla, u"frmKonuAnalizi.SinifKonuAnaliziHesapla"_s, liste);
}

// `liste` stays false for the web-result files, which need the rows of SpKonuOrt but not the
// results a printed list carries.
bool frmKonuAnalizi::OgrenciKonuAnaliziHesapla(bool liste)
{
    return hesapla(&KonuAnalizi::OgrenciKonuAnaliziHesapla, u"frmKonuAnalizi.OgrenciKonuAnaliziHesapla"_s,
                   liste);
}

// Draws from whatever SpKonuOrt holds, so it has to run after SinifKonuAnaliziHesapla and before
// the hook of list 2 takes the charts from `cw`. bounded(255) gives numbers from 0 to 254.
void frmKonuAnalizi::KonuGrafikleriniCiz()
{
    Genel_Ayarlar::KumSaati kum;
    auto *rastgele = QRandomGenerator::global();
    cw = KonuGrafikleri::Ciz(
        KonuAnalizi::GrafikVerileri(*SpKonuOrt, [rastgele] { return int(rastgele->bounded(255)); }));
}

// Uses find, not the index operator, so asking for a kind without a hook adds no entry. An entry
// holding an empty function is passed over as well.
void frmKonuAnalizi::raporAc(int tur)
{
    const auto it = listeKancalari().find(tur);
    if (it != listeKancalari().end() && it->second)
        it->second(*this);
}

void frmKonuAnalizi::cmdYazdir_Click()
{
    if (m_calisma.running())
        return;
    const int tur = listeTuru();
    // The lists count topics: a key without any says so at once (the threshold scan of list 3
    // has its own window and says it there).
    if (tur != 3
        && !KonuAnalizi::KonuluSoruVar(KonuAnalizi::AnahtarSatirlari(*SpCevap->sheet(), m_kitapcikSayisi))) {
        // The refused list must not leave the rows of an earlier one in the grid.
        SpKonuOrt->SetMaxRows(0);
        MsgBox(KonuAnalizi::KonusuzAnahtarMesaji, vb::Information | vb::OKOnly, u"Açıklama"_s);
        return;
    }
    // With no class ticked the lists would count no one and print "0.00" as if it were a result.
    if (tur != 3 && !sinifIsaretli(u"Liste almak"_s))
        return;
    switch (tur) {
    case 0:
        if (TopluKonuAnaliziHesapla(true))
            raporAc(0);
        break;
    // Kinds 1, 2 and 5 share the class computation and differ in the step after it. Kind 1 goes to
    // its report as computed, kind 2 draws the charts first, and kind 5 sorts the rows by class
    // first.
    case 1:
    case 2:
    case 5:
        if (!SinifKonuAnaliziHesapla(true))
            break;
        if (tur == 2)
            KonuGrafikleriniCiz();
        else if (tur == 5)
            KonuAnalizi::SinifBazindaSirala(*SpKonuOrt);
        raporAc(tur);
        break;
    case 4:
        if (OgrenciKonuAnaliziHesapla(true))
            raporAc(4);
        break;
    // Nothing is computed here: the window this hook opens makes its own scan, and it reads the
    // subject basis from OpDers of this window.
    case 3: raporAc(3); break;
    default: break;
    }
}

// `is` opens the message: "Liste almak" gives "Liste almak için önce en az bir sınıf
// işaretleyiniz." The old result rows are dropped along with the refusal.
bool frmKonuAnalizi::sinifIsaretli(const QString &is)
{
    if (!KonuAnalizi::SeciliSiniflar(*SpSinif->sheet()).isEmpty())
        return true;
    SpKonuOrt->SetMaxRows(0);
    MsgBox(is + u" için önce en az bir sınıf işaretleyiniz."_s, vb::Exclamation, u"Dikkat !"_s);
    return false;
}

// Checks no classes and computes nothing itself; that is left to the hook, which calls back into
// this window.
void frmKonuAnalizi::cmdWebSonuc_Click()
{
    if (m_calisma.running())
        return;
    if (webKancasi())
        webKancasi()(*this);
}

void frmKonuAnalizi::CmdAktar_Click()
{
    if (m_calisma.running())
        return;
    const QString yol =
        FileDialogs::saveFile(this, u"Kaydet"_s, QDir(gProgramYolu).filePath(KonuAnalizi::AktarimDosyaAdi()),
                              u"Excel (*.xlsx)"_s)
            .trimmed();
    // A cancelled dialog gives an empty path, and trimming makes a path of blanks count as one.
    if (yol.isEmpty())
        return;
    // Paints the area the file dialog covered at once, because the loading and writing below keep
    // the event loop from doing it.
    repaint();
    // The key as the exam holds it now, not as the window loaded it.
    if (!KonuluCevapAnahtariniYukle())
        return;
    QString hata;
    if (!KonuAnalizi::AnahtarAktar(*spCevapExcell, yol, &hata)) {
        MsgBox(u"Konulu cevap anahtarı dosyaya yazılamadı:\r\n"_s + hata, vb::Critical, u"Aktar"_s);
        return;
    }
    // The file is already written at this point, so a failure to open it is just a warning.
    if (const Result<void> acildi = YazilanDosya::Ac(yol, u"Excel"_s); !acildi)
        MsgBox(acildi.error(), vb::Exclamation, u"Açıklama"_s);
}

void frmKonuAnalizi::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

// The exit button and Escape arrive here. Escape works even while calismaDurumu has the button
// disabled, so the guard has to be asked again.
void frmKonuAnalizi::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
