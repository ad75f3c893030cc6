#include "outcomes/ui/frmKazanimAnalizi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/IzgaraTakibi.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/WindowHelpers.h"
#include "outcomes/arKazanimAnaliziGenel.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using KazanimAnalizi::Analiz;
using KazanimAnalizi::Gruplama;
using WindowHelpers::named;

namespace {

const QString kAciklama = u"Açıklama"_s;
const QString kTestSayfa = u"Her Testte Sayfa Başı Yapılsın."_s;
const QString kDersSayfa = u"Her Derste Sayfa Başı Yapılsın."_s;
// The narrowest the outcome column becomes, in characters: a line of a few words.
constexpr double kKazanimEnAz = 24;

void resimSirasi(QVBoxLayout *l, const WindowHelpers::TikResimleri &r)
{
    auto *h = new QHBoxLayout;
    h->addWidget(r.hepsi);
    h->addWidget(r.hicbiri);
    h->addStretch();
    l->addLayout(h);
}

QGroupBox *secenekCercevesi(QWidget *parent, const QString &baslik,
                            std::initializer_list<QRadioButton *> butonlar)
{
    auto *g = new QGroupBox(baslik, parent);
    auto *l = new QVBoxLayout(g);
    for (QRadioButton *b : butonlar) {
        b->setParent(g);
        l->addWidget(b);
    }
    return g;
}

} // namespace

frmKazanimAnalizi::frmKazanimAnalizi(QWidget *parent)
    : QDialog(parent)
    , bekle([] { RunPacing::wholeTurn(); })
{
    setObjectName(u"frmKazanimAnalizi"_s);
    setWindowTitle(u"Sınav Kazanım Analizi"_s);

    OpGenel = named(new QRadioButton(u"Soru Kazanım Analizi"_s), u"OpGenel"_s);
    OpKazanim = named(new QRadioButton(u"Kazanım Analizi"_s), u"OpKazanim"_s);
    OpGenel->setChecked(true);
    auto *fraAnaliz = secenekCercevesi(this, u"Soru / Kazanım Seçimi"_s, {OpGenel, OpKazanim});

    OpSinifToplu = named(new QRadioButton(u"İşaretli Sınıflar Toplu Olarak"_s), u"OpSinifToplu"_s);
    OpSinifAyri = named(new QRadioButton(u"İşaretli Sınıflar Ayrı Olarak"_s), u"OpSinifAyri"_s);
    OpOgrenciAyri = named(new QRadioButton(u"İşaretli Sınıflardaki Öğrenciler"_s), u"OpOgrenciAyri"_s);
    OpSinifToplu->setChecked(true);
    auto *fraGruplama = secenekCercevesi(this, u"Genel / Sınıf / Öğrenci Seçimi"_s,
                                         {OpSinifToplu, OpSinifAyri, OpOgrenciAyri});

    auto *fraDers = named(new QGroupBox(u" Ders Seçimi"_s, this), u"fraDers"_s);
    OpTest = named(new QRadioButton(u"Testler"_s), u"OpTest"_s);
    OpDers = named(new QRadioButton(u"Dersler"_s), u"OpDers"_s);
    OpTest->setChecked(true);
    auto *fraTestDers = secenekCercevesi(fraDers, u"Test / Ders Seçimi"_s, {OpTest, OpDers});
    ChkDersSayfa = named(new QCheckBox(kTestSayfa, fraDers), u"ChkDersSayfa"_s);
    SpDers = named(new SpreadGrid(fraDers), u"SpDers"_s);
    KazanimAnalizi::DersKolonlari(*SpDers->sheet());
    // A subject's name takes the room the tick leaves and wraps where even that is too narrow.
    ColumnFit::fillRest(SpDers, KazanimAnalizi::DersAd);
    ColumnFit::wrap(SpDers, KazanimAnalizi::DersAd);
    const auto dersResimleri = WindowHelpers::TikResimleriEkle(
        fraDers, SpDers, KazanimAnalizi::DersSec, u"picSelectAll1"_s, u"picSelectNone1"_s,
        u"Tüm dersleri işaretle"_s, u"Hiçbir dersi işaretleme"_s);
    picSelectAll1 = dersResimleri.hepsi;
    picSelectNone1 = dersResimleri.hicbiri;
    auto *dl = new QVBoxLayout(fraDers);
    dl->addWidget(fraTestDers);
    dl->addWidget(ChkDersSayfa);
    resimSirasi(dl, dersResimleri);
    dl->addWidget(SpDers, 1);

    auto *fraSinif = named(new QGroupBox(u"Sınıf Seçimi"_s, this), u"fraSinif"_s);
    SpSinif = named(new SpreadGrid(fraSinif), u"SpSinif"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıflar"_s, u"Sınıf"_s, u"Şube"_s);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3.12);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 12);
    const auto sinifResimleri = WindowHelpers::TikResimleriEkle(
        fraSinif, SpSinif, SinifListesi::SutunTik, u"picSelectAll"_s, u"picSelectNone"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAll = sinifResimleri.hepsi;
    picSelectNone = sinifResimleri.hicbiri;
    auto *sl = new QVBoxLayout(fraSinif);
    resimSirasi(sl, sinifResimleri);
    sl->addWidget(SpSinif, 1);

    auto *fraSonuc = named(new QGroupBox(this), u"fraSonuc"_s);
    SpKazanim = named(new SpreadGrid(fraSonuc), u"SpKazanim"_s);
    SpKazanim->setAccessibleName(u"Kazanım Analizi Sonuçları"_s); // apart from the option "Kazanım Analizi"
    KazanimAnalizi::SonucKolonlari(*SpKazanim->sheet());
    // The outcome takes the room the other columns leave, the class or student column beside it
    // included, so the grid reads without scrolling sideways; an outcome longer than a line of it
    // wraps onto further lines, and so does a long student line, so every row says whole which
    // outcome and whose it is.
    SpKazanim->SetColWidth(KazanimAnalizi::SutunKazanim, kKazanimEnAz);
    ColumnFit::fillRest(SpKazanim, KazanimAnalizi::SutunKazanim);
    ColumnFit::wrap(SpKazanim, KazanimAnalizi::SutunKazanim);
    ColumnFit::wrap(SpKazanim, KazanimAnalizi::SutunOgrenciBilgisi);
    auto *kl = new QVBoxLayout(fraSonuc);
    kl->addWidget(SpKazanim);

    cmdHesapla = WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s);
    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Yazdır"_s);
    cmdStep1Cikis = WindowHelpers::Dugme(this, u"cmdStep1Cikis"_s, u"Çıkış"_s);

    // The choices and the class list stand in a narrow column, the subject list in another beside
    // it: each list has the window's height, so a school's classes and an exam's subjects read
    // whole on a small screen; the results take the rest of the window.
    auto *sol = new QVBoxLayout;
    sol->addWidget(fraAnaliz);
    sol->addWidget(fraGruplama);
    sol->addWidget(fraSinif, 1);
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(cmdHesapla);
    butonlar->addWidget(cmdYazdir);
    butonlar->addWidget(cmdStep1Cikis);
    auto *sag = new QVBoxLayout;
    sag->addWidget(fraSonuc, 1);
    sag->addLayout(butonlar);
    auto *ana = new QHBoxLayout(this);
    ana->addLayout(sol, 0);
    ana->addWidget(fraDers, 0);
    ana->addLayout(sag, 1);
    resize(1180, 680);
    // The results read better the more room they have: the window takes its screen.
    fillAvailableArea(this);

    for (QRadioButton *b : {OpGenel, OpKazanim, OpSinifToplu, OpSinifAyri, OpOgrenciAyri})
        connect(b, &QRadioButton::clicked, this, &frmKazanimAnalizi::sonuclariBosalt);
    for (QToolButton *b : {picSelectAll1, picSelectNone1, picSelectAll, picSelectNone})
        connect(b, &QToolButton::clicked, this, &frmKazanimAnalizi::sonuclariBosalt);
    for (SpreadGrid *g : {SpDers, SpSinif})
        connect(g, &SpreadGrid::ButtonClicked, this, [this](int, int col, int) {
            if (col == 1)
                sonuclariBosalt();
        });
    connect(OpTest, &QRadioButton::clicked, this, [this] {
        DersleriYukle();
        ChkDersSayfa->setText(kTestSayfa);
    });
    connect(OpDers, &QRadioButton::clicked, this, [this] {
        DersleriYukle();
        ChkDersSayfa->setText(kDersSayfa);
    });
    connect(cmdHesapla, &QPushButton::clicked, this, &frmKazanimAnalizi::cmdHesapla_Click);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmKazanimAnalizi::cmdYazdir_Click);
    connect(cmdStep1Cikis, &QPushButton::clicked, this, &frmKazanimAnalizi::reject);
    // A run belongs to the exam it started on; the new exam's lists follow it.
    m_calisma.followActiveExam(this);

    KorvenModule::FormuOrtala(this);
    yukle();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpDers, SpSinif, SpKazanim});
}

frmKazanimAnalizi::~frmKazanimAnalizi() = default;

void frmKazanimAnalizi::yukle()
{
    DersleriYukle();
    SiniflariYukle();
    SpKazanim->SetMaxRows(0);
    picSelectNone->hide();
    picSelectAll->show();
}

void frmKazanimAnalizi::sonuclariBosalt()
{
    if (!m_calisma.running())
        SpKazanim->SetMaxRows(0);
}

void frmKazanimAnalizi::DersleriYukle()
{
    SpDers->SetMaxRows(0);
    picSelectNone1->hide();
    picSelectAll1->show();
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<KazanimAnalizi::Ders> dersler;
    if (!KazanimAnalizi::DersleriOku(*db, gSinavTuru, OpDers->isChecked(), dersler)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmKazanimAnalizi.DersleriYukle"_s);
        return;
    }
    KazanimAnalizi::DersleriYaz(*SpDers->sheet(), dersler);
}

void frmKazanimAnalizi::SiniflariYukle()
{
    SpSinif->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifListesi::Oku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmKazanimAnalizi.SiniflariYukle"_s);
        return;
    }
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"0"_s);
}

void frmKazanimAnalizi::calismaDurumu(bool calisiyor)
{
    for (QWidget *w : std::initializer_list<QWidget *>{OpGenel, OpKazanim, OpSinifToplu, OpSinifAyri,
                                                       OpOgrenciAyri, OpTest, OpDers, ChkDersSayfa, SpDers,
                                                       SpSinif, picSelectAll1, picSelectNone1, picSelectAll,
                                                       picSelectNone, cmdHesapla, cmdYazdir, cmdStep1Cikis})
        w->setEnabled(!calisiyor);
}

void frmKazanimAnalizi::cmdHesapla_Click()
{
    if (m_calisma.running())
        return;
    if (KazanimAnalizi::SeciliDersler(*SpDers->sheet()).isEmpty()
        || SinifListesi::Secili(*SpSinif->sheet()).isEmpty()) {
        MsgBox(u"Hesaplama yapmadan önce ders ve sınıf seçilmiş olmalıdır!\r\nHesaplama işlemi yapılamadı."_s,
               vb::Information, kAciklama);
        return;
    }
    Secim secim;
    secim.dersler = KazanimAnalizi::SeciliDersler(*SpDers->sheet());
    secim.siniflar = SinifListesi::Secili(*SpSinif->sheet());
    secim.analiz = OpKazanim->isChecked() ? Analiz::Kazanim : Analiz::SoruKazanim;
    secim.gruplama = OpSinifAyri->isChecked()     ? Gruplama::SinifAyri
                     : OpOgrenciAyri->isChecked() ? Gruplama::OgrenciAyri
                                                  : Gruplama::Toplu;
    // The run belongs to the exam it started on: when that changed, the lists are loaded again.
    RunGuard::Scope calisma(m_calisma);
    const Sonuc sonuc = hesapla(secim);
    if (calisma.end())
        return;
    // A bank that did not open, or a database error, has told the user already; an exam file
    // that did not open is said as such, not as a want of outcomes.
    if (sonuc == Sonuc::SinavYok)
        MsgBox(u"Sınavın veritabanı dosyası açılamadığı için hesaplama yapılamadı!"_s, vb::Critical,
               u"DİKKAT"_s);
    else if (sonuc == Sonuc::Tamam && SpKazanim->MaxRows() < 1)
        MsgBox(u"Seçilen derslerde kazanım kayıtlı olmadığı için hesaplama yapılamadı!"_s, vb::Information,
               kAciklama);
}

frmKazanimAnalizi::Sonuc frmKazanimAnalizi::hesapla(const Secim &secim)
{
    const Analiz analiz = secim.analiz;
    const Gruplama gruplama = secim.gruplama;
    SpreadModel &sonuc = *SpKazanim->sheet();
    // The pooled runs start from an empty grid; the others empty it once the databases are open.
    const bool toplu = gruplama == Gruplama::Toplu;
    if (toplu)
        sonuc.SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return Sonuc::SinavYok;

    // Busy pointer and the bank lease for the run; each undone on every way out.
    Genel_Ayarlar::KumSaati kumSaati;

    const KorvenModule::KazanimBaglantisi banka;
    if (!banka.acik())
        return Sonuc::Durdu; // the opener has shown its box
    if (!toplu)
        sonuc.SetMaxRows(0);
    KazanimAnalizi::BlokSutunlari(sonuc, gruplama);

    const std::optional<KazanimAnalizi::Satirlar> okunan = satirlariOku(*db, secim);
    if (!okunan)
        return Sonuc::Durdu;
    m_secim = secim;
    const KazanimAnalizi::Satirlar &satirlar = *okunan;
    KazanimAnalizi::KonuSutunu(sonuc, satirlar);
    // The grid follows the rows as they come: the newest becomes the active cell (the grid
    // scrolls to it) and the window system gets its turn, at the pace of a progress window (a
    // turn repaints the whole window, and a turn per row made a class's rows by student take
    // minutes). The per-student rows by question are written before that turn.
    const bool onceYaz = analiz == Analiz::SoruKazanim && gruplama == Gruplama::OgrenciAyri;
    {
        IzgaraTakibi takip(SpKazanim, bekle);
        const qint64 toplam = satirlar.size();
        qint64 yazilan = 0;
        for (const KazanimAnalizi::Satir &s : satirlar) {
            const int r = sonuc.MaxRows() + 1;
            sonuc.SetMaxRows(r);
            if (onceYaz)
                KazanimAnalizi::SatirYaz(sonuc, r, s);
            SpKazanim->SetActiveCell(r, KazanimAnalizi::SutunDersAdi);
            takip.adim(++yazilan, toplam);
            if (!onceYaz)
                KazanimAnalizi::SatirYaz(sonuc, r, s);
        }
        if (sonuc.MaxRows() > 0)
            SpKazanim->SetActiveCell(1, KazanimAnalizi::SutunDersAdi);
    }
    return Sonuc::Tamam;
}

std::optional<KazanimAnalizi::Satirlar> frmKazanimAnalizi::satirlariOku(Db &db, const Secim &secim)
{
    const QString yordam = u"frmKazanimAnalizi.Hesapla"_s;
    const auto hataGoster = [&yordam](const QString &hata) {
        Genel_Ayarlar::VeritabaniHatasiGoster(hata, yordam);
    };
    // The booklets as a scoring run reads them: from the exam's file, never from memory.
    KorvenModule::ExamSettings ayarlar;
    if (!KorvenModule::readExamSettings(db, ayarlar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(db, yordam);
        return std::nullopt;
    }
    KazanimAnalizi::Veri veri;
    QString hata;
    if (!KazanimAnalizi::Yukle(db, *gKazanimBaglanti, secim.dersler, secim.siniflar, ayarlar.kitapcikSayisi,
                               veri, hata)) {
        hataGoster(hata);
        return std::nullopt;
    }
    return KazanimAnalizi::Hesapla(veri, secim.analiz, secim.gruplama);
}

bool frmKazanimAnalizi::sonuclarDegismedi()
{
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    std::optional<KazanimAnalizi::Satirlar> simdi;
    {
        Genel_Ayarlar::KumSaati kumSaati;
        const KorvenModule::KazanimBaglantisi banka;
        if (!banka.acik())
            return false;
        simdi = satirlariOku(*db, m_secim);
    }
    if (!simdi)
        return false;
    if (KazanimAnalizi::AyniSatirlar(*SpKazanim->sheet(), *simdi))
        return true;
    // A key, an answer, a booklet setting or an outcome changed since the computation: its rows
    // are no longer what the exam gives.
    SpKazanim->SetMaxRows(0);
    MsgBox(u"Hesaplamadan sonra sınavın bilgileri değişti; tablodaki sonuçlar artık güncel değil. "
           u"Lütfen '"_s
               + cmdHesapla->text().remove(u'&') + u"' ile yeniden hesaplayınız."_s,
           vb::Exclamation, kAciklama);
    return false;
}

void frmKazanimAnalizi::cmdYazdir_Click()
{
    if (m_calisma.running())
        return;
    if (SpKazanim->MaxRows() < 1) {
        MsgBox(u"Liste almak için ders ve sınıf seçilip 'Hesaplama' yapılmalıdır."_s, vb::Information,
               kAciklama);
        return;
    }
    if (!sonuclarDegismedi())
        return;
    QStringList secili;
    for (const SinifListesi::Sinif &s : m_secim.siniflar)
        secili.append(s.etiket());
    // The preview's own printing and writing tools ask the same as "Yazdır" at their press.
    ReportViewer::showModal(
        std::make_unique<arKazanimAnaliziGenel>(KazanimAnalizi::SonucSatirlari(*SpKazanim->sheet()), secili,
                                                SpSinif->MaxRows(), ChkDersSayfa->isChecked()),
        this, [this] { return sonuclarDegismedi(); });
}

void frmKazanimAnalizi::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

void frmKazanimAnalizi::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
