#include "cards/ui/frmSinavSonucBelgeleri.h"

#include "core/RunPacing.h"
#include "core/ui/IslemIlerlemesi.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KarneDosyalari.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "reports/RaporParametreModule.h"
#include "cards/KarneMatbu.h"
#include "cards/KarneRaporu.h"
#include "cards/KarneTasarimlari.h"
#include "reportengine/ReportExport.h"
#include "reports/ui/ReportPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

frmSinavSonucBelgeleri::EPostaGonderici &gonderici()
{
    static frmSinavSonucBelgeleri::EPostaGonderici g;
    return g;
}

frmSinavSonucBelgeleri::PdfYazici &pdfYazici()
{
    static frmSinavSonucBelgeleri::PdfYazici y;
    return y;
}

void hazirDegil(const QString &baslik)
{
    MsgBox(u"\""_s + baslik + u"\" bu sürümde henüz hazır değil."_s, vb::Information, u"Açıklama"_s);
}

// A select pair: the two tick pictures at one place in a grid's header, untick-all in front. The
// window has two pairs: a screen reader hears each with its list (`listenin`: "Sınıfların").
WindowHelpers::TikResimleri seciciCifti(QGridLayout *yer, QWidget *parent, SpreadGrid *grid,
                                        const QString &tumuAdi, const QString &hicbiriAdi,
                                        const QString &listenin)
{
    const WindowHelpers::TikResimleri r = WindowHelpers::TikResimleriEkle(
        parent, grid, 1, tumuAdi, hicbiriAdi, u"Tümünü işaretle"_s, u"Hiçbirini işaretleme"_s);
    r.hepsi->setAccessibleName(listenin + u" tümünü işaretle"_s);
    r.hicbiri->setAccessibleName(listenin + u" hiçbirini işaretleme"_s);
    yer->addWidget(r.hepsi, 0, 0, Qt::AlignLeft);
    yer->addWidget(r.hicbiri, 0, 0, Qt::AlignLeft);
    yer->addWidget(grid, 1, 0);
    yer->setRowStretch(1, 1);
    r.hepsi->hide();
    r.hicbiri->show();
    return r;
}

// At the press of "Yazdır" or the e-mail command: the results may have become old since the list
// was filled (a key, a setting or a sheet changed here or in another program). The cards read the
// results when they are made, so the check is made here, every time: an exam whose results are
// not current now prints and sends nothing, and a ticked student whose results are not current is
// named and, when the officer goes on without him, unticked, so he gets no card.
// With the check comes what the cards are made from, as it stands now: the active exam's results
// and, on the pre-printed card, the earlier exams' it shows; where the cards go out (the preview's
// tools, the e-mail's send) they are asked whether they still stand. A whole school's results are
// read for it, so it is the first step of the press's run, under its progress window and its stop
// (the caller's run: its controls off, a reader's calls served). Nothing when the cards are not to
// be made (a box has said why, or the run was stopped).
std::optional<DigerSinavlar::Okuma> kartSonuclari(SpreadModel &ogrenciler, const QString &yer,
                                                  Karne::KartTuru tur)
{
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return std::nullopt;
    const auto isaretli = [&ogrenciler] {
        QList<qint64> ogrenciIdleri;
        for (int r = 1; r <= ogrenciler.MaxRows(); ++r)
            if (ogrenciler.GetText(r, Karne::SutunTik) == u"1")
                ogrenciIdleri.append(qint64(Val(ogrenciler.GetText(r, Karne::SutunOgrenciID))));
        return ogrenciIdleri;
    };
    DigerOkumasi oncekiler;
    if (tur == Karne::KartTuru::MatbuKonulu && (gSinavTuru == 1 || gSinavTuru == 2))
        oncekiler = [] {
            return Karne::oncekiSinavDurumu(gSinavTuru == 1 ? Karne::MatbuTur::YGS : Karne::MatbuTur::LYS);
        };
    QList<qint64> disarida;
    DigerSinavlar::Okuma okuma;
    {
        IslemIlerlemesi ilerleme;
        if (!SonuclarHazir(*db, yer, isaretli, disarida, ilerleme, okuma, oncekiler))
            return std::nullopt;
    }
    for (int r = 1; r <= ogrenciler.MaxRows() && !disarida.isEmpty(); ++r)
        if (ogrenciler.GetText(r, Karne::SutunTik) == u"1"
            && disarida.contains(qint64(Val(ogrenciler.GetText(r, Karne::SutunOgrenciID)))))
            ogrenciler.SetText(r, Karne::SutunTik, u"0"_s);
    if (Karne::seciliSatirSayisi(ogrenciler) == 0)
        return std::nullopt;
    return okuma;
}

} // namespace

void frmSinavSonucBelgeleri::setEPostaGonderici(EPostaGonderici g)
{
    gonderici() = std::move(g);
}

bool frmSinavSonucBelgeleri::ePostaGondericiVar()
{
    return bool(gonderici());
}

void frmSinavSonucBelgeleri::setPdfYazici(PdfYazici y)
{
    pdfYazici() = std::move(y);
}

frmSinavSonucBelgeleri::frmSinavSonucBelgeleri(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSinavSonucBelgeleri"_s);
    setWindowTitle(u"Sınav Sonuç Belgeleri"_s);
    resize(1180, 680);

    // Classes, left.
    fraSiniflar = named(new QGroupBox(u"Sınıflar"_s, this), u"fraSiniflar"_s);
    spSinif = named(new SpreadGrid(fraSiniflar), u"SpSinif"_s);
    Karne::sinifKolonlariniKur(*spSinif->sheet());
    const WindowHelpers::TikResimleri sinifTik =
        seciciCifti(new QGridLayout(fraSiniflar), fraSiniflar, spSinif, u"picSelectAllSinif"_s,
                    u"picSelectNoneSinif"_s, u"Sınıfların"_s);
    picSelectAllSinif = sinifTik.hepsi;
    picSelectNoneSinif = sinifTik.hicbiri;

    LblSinavTuru = named(new QLabel(this), u"LblSinavTuru"_s);
    QFont f = LblSinavTuru->font();
    f.setBold(true);
    f.setPointSize(36);
    LblSinavTuru->setFont(f);
    LblSinavTuru->setAlignment(Qt::AlignCenter);
    CmdGoster = WindowHelpers::Dugme(this, u"CmdGoster"_s, u"Öğrencileri Göster"_s);

    // List choices: sort, card kind, page option.
    fraListeSecimleri = named(new QGroupBox(u"Liste Seçimleri"_s, this), u"fraListeSecimleri"_s);
    fraSiralama = named(new QGroupBox(u"Sıralama"_s, fraListeSecimleri), u"fraSiralama"_s);
    ChkSinif = named(new QCheckBox(u"Sınıfa Göre"_s, fraSiralama), u"ChkSinif"_s);
    OpNumara = named(new QRadioButton(u"Numaraya Göre"_s, fraSiralama), u"OpNumara"_s);
    OpAdi = named(new QRadioButton(u"Adına Göre"_s, fraSiralama), u"OpAdi"_s);
    OpSoyadi = named(new QRadioButton(u"Soyadına Göre"_s, fraSiralama), u"OpSoyadi"_s);
    ChkSinif->setChecked(true);
    OpNumara->setChecked(true);
    auto siralama = new QVBoxLayout(fraSiralama);
    for (QWidget *w : std::initializer_list<QWidget *>{ChkSinif, OpNumara, OpAdi, OpSoyadi})
        siralama->addWidget(w);
    siralama->addStretch();

    // The two groups without a caption of their own are read by what they choose, not by the
    // caption of the frame around them.
    fraKartTuru = named(new QGroupBox(fraListeSecimleri), u"fraKartTuru"_s);
    fraKartTuru->setAccessibleName(u"Sonuç Belgesi Türü"_s);
    const auto kart = [this](Karne::KartTuru t, const QString &ad) {
        return named(new QRadioButton(Karne::kartTuruBasligi(t), fraKartTuru), ad);
    };
    OpSonucDuzTest = kart(Karne::KartTuru::DuzTest, u"OpSonucDuzTest"_s);
    OpSonucDuzDers = kart(Karne::KartTuru::DuzDers, u"OpSonucDuzDers"_s);
    OpSonucDuzKonuluTest = kart(Karne::KartTuru::DuzKonuluTest, u"OpSonucDuzKonuluTest"_s);
    OpSonucDuzKonuluDers = kart(Karne::KartTuru::DuzKonuluDers, u"OpSonucDuzKonuluDers"_s);
    OpSonucMatbuKonulu = kart(Karne::KartTuru::MatbuKonulu, u"OpSonucMatbuKonulu"_s);
    OpSonucDuzTest->setChecked(true);
    auto kartlar = new QVBoxLayout(fraKartTuru);
    for (QRadioButton *b :
         {OpSonucDuzTest, OpSonucDuzDers, OpSonucDuzKonuluTest, OpSonucDuzKonuluDers, OpSonucMatbuKonulu}) {
        kartlar->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] {
            sayfaSeceneginiUygula(Karne::kartTuruSecildi(gSinavTuru, kartTuru(), sayfaSecenegi()));
        });
    }

    fraSayfa = named(new QGroupBox(fraListeSecimleri), u"fraSayfa"_s);
    fraSayfa->setAccessibleName(u"Sayfadaki Öğrenci Sayısı"_s);
    opSayfadaBir = named(new QRadioButton(u"Her Sayfada 1 Öğrenci"_s, fraSayfa), u"OpSayfadaBir"_s);
    opSayfadaIki = named(new QRadioButton(u"Her Sayfada 2 Öğrenci"_s, fraSayfa), u"OpSayfadaIki"_s);
    opSayfadaBir->setChecked(true);
    auto sayfa = new QVBoxLayout(fraSayfa);
    sayfa->addWidget(opSayfadaBir);
    sayfa->addWidget(opSayfadaIki);
    sayfa->addStretch();

    // Side by side under the student grid: the grid keeps the window's width for its columns.
    auto secimler = new QHBoxLayout(fraListeSecimleri);
    secimler->addWidget(fraSiralama);
    secimler->addWidget(fraKartTuru);
    secimler->addWidget(fraSayfa);
    secimler->addStretch();

    // Students. The grid and its tick pictures stand in the window itself, not in a box of their
    // own: a reader then meets the pictures with the other buttons, before the class list.
    spOgrenci = named(new SpreadGrid(this), u"SpOgrenci"_s);
    Karne::ogrenciKolonlariniKur(*spOgrenci->sheet());
    // A parent's address, where the results go, takes the room the other columns leave, so the
    // grid reads without scrolling sideways; one too long for it ends in "…" with the whole
    // address as its tooltip.
    ColumnFit::fillRest(spOgrenci, Karne::SutunEPosta);
    spOgrenci->setAccessibleName(u"Öğrenciler"_s); // no caption stands over it
    auto ogrenciYeri = new QGridLayout;
    const WindowHelpers::TikResimleri ogrenciTik =
        seciciCifti(ogrenciYeri, this, spOgrenci, u"picSelectAll"_s, u"picSelectNone"_s, u"Öğrencilerin"_s);
    picSelectAll = ogrenciTik.hepsi;
    picSelectNone = ogrenciTik.hicbiri;

    EMailGonder =
        WindowHelpers::Dugme(this, u"EMailGonder"_s, u"Sonuç Belgelerini Velilere E-Posta İle Gönder"_s);
    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Yazdır"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto sol = new QVBoxLayout;
    sol->addWidget(fraSiniflar, 1);
    sol->addWidget(LblSinavTuru);
    sol->addWidget(CmdGoster);
    auto dugmeler = new QHBoxLayout;
    dugmeler->addWidget(EMailGonder);
    dugmeler->addStretch();
    dugmeler->addWidget(cmdYazdir);
    dugmeler->addWidget(cmdCikis);
    auto orta = new QVBoxLayout;
    orta->addLayout(ogrenciYeri, 1);
    orta->addWidget(fraListeSecimleri, 0);
    orta->addLayout(dugmeler);
    auto ana = new QHBoxLayout(this);
    ana->addLayout(sol, 0);
    ana->addLayout(orta, 1);

    connect(CmdGoster, &QPushButton::clicked, this, &frmSinavSonucBelgeleri::CmdGoster_Click);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{ChkSinif, OpNumara, OpAdi, OpSoyadi})
        connect(b, &QAbstractButton::clicked, this, &frmSinavSonucBelgeleri::SonucTablosuSirala);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmSinavSonucBelgeleri::cmdYazdir_Click);
    connect(EMailGonder, &QPushButton::clicked, this, &frmSinavSonucBelgeleri::EMailGonder_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    m_calisma.followActiveExam(this);

    Form_Load();
    placeOnShow(this);
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({spSinif, spOgrenci});
}

void frmSinavSonucBelgeleri::Form_Load()
{
    spSinif->SetMaxRows(0);
    spOgrenci->SetMaxRows(0);
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    // Another exam may be of the other type: its page rule follows the chosen card kind.
    sayfaSeceneginiUygula(gSinavTuru == 2 ? Karne::yuklemedeSayfaSecenegi(gSinavTuru, sayfaSecenegi())
                                          : Karne::kartTuruSecildi(gSinavTuru, kartTuru(), sayfaSecenegi()));
    SiniflariYukle();
}

void frmSinavSonucBelgeleri::SiniflariYukle()
{
    spSinif->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (!Karne::SiniflariYukle(*db, *spSinif->sheet())) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinavSonucBelgeleri.SiniflariYukle"_s);
        return;
    }
    picSelectAllSinif->hide();
    picSelectNoneSinif->show();
}

void frmSinavSonucBelgeleri::OgrencileriYukle()
{
    // The check of a whole school's results and the rows laid of every class ticked are a wait at a
    // press: a screen reader's calls are served within it.
    const RunPacing::RunCalls okuma;
    spOgrenci->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    {
        // A whole school's students are a run: the check of the results is its first step (the
        // first after a scoring reads them all), then its progress window counts the students;
        // "Durdur" leaves the list empty, and the rest of the program waits (RunGate).
        IslemIlerlemesi ilerleme;
        if (!SonuclarHazir(*db, u"frmSinavSonucBelgeleri.OgrencileriYukle"_s, ilerleme, nullptr))
            return;
        ilerleme.begin(u"Öğrenciler Yükleniyor"_s,
                       u"Öğrenci bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s, 0);
        bool yuklendi;
        {
            const SpreadGrid::FillHold dolum(spOgrenci);
            yuklendi = Karne::OgrencileriYukle(*db, *spSinif->sheet(), *spOgrenci->sheet(), &ilerleme);
        }
        if (!yuklendi) {
            ilerleme.end();
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinavSonucBelgeleri.OgrencileriYukle"_s);
            return;
        }
        picSelectAll->hide();
        picSelectNone->show();
        SonucTablosuSirala();
    }
}

void frmSinavSonucBelgeleri::SonucTablosuSirala()
{
    Genel_Ayarlar::KumSaati kum;
    const SonucSiralama secenek = OpAdi->isChecked()      ? SonucSiralama::Adi
                                  : OpSoyadi->isChecked() ? SonucSiralama::Soyadi
                                                          : SonucSiralama::Numara;
    Karne::SonucTablosuSirala(*spOgrenci->sheet(), secenek, ChkSinif->isChecked());
}

void frmSinavSonucBelgeleri::CmdGoster_Click()
{
    if (m_calisma.running())
        return;
    Genel_Ayarlar::KumSaati kum;
    OgrencileriYukle();
}

void frmSinavSonucBelgeleri::cmdYazdir_Click()
{
    if (m_calisma.running())
        return;
    if (Karne::seciliSatirSayisi(*spOgrenci->sheet()) == 0) {
        MsgBox(u"Sınav Sonuç Belgesi Basılacak Öğrencileri İşaretleyiniz!\r\nListe Alma İşlemi Yapılamadı."_s,
               vb::Critical, u"Açıklama"_s);
        return;
    }
    std::optional<DigerSinavlar::Okuma> sonuclar;
    {
        // A run from the press: its progress window stands before the results are read, the
        // window's controls are off and a screen reader's calls are served while they are read.
        RunGuard::Scope calisma(m_calisma);
        {
            const RunPacing::RunCalls okuma;
            sonuclar =
                kartSonuclari(*spOgrenci->sheet(), u"frmSinavSonucBelgeleri.cmdYazdir_Click"_s, kartTuru());
        }
        // The exam changed meanwhile: what was read is the other exam's; the window loads anew.
        if (calisma.end() || !sonuclar)
            return;
    }
    const QString ad =
        Karne::tasarimAdi(kartTuru(), gSinavTuru, Karne::rukVar(gProgramYolu), Karne::Amac::Yazdir);
    const Karne::TasarimUretici uret = Karne::tasarim(ad);
    if (!uret) {
        hazirDegil(Karne::kartTuruBasligi(kartTuru()));
        return;
    }
    // The pre-printed card shows scores of earlier exams: those it cannot take are named first.
    if (const QString disarida = sonuclar->Metin(); !disarida.isEmpty())
        MsgBox(u"Belgelerdeki önceki sınav puanları için:\r\n"_s + disarida, vb::Information, u"Açıklama"_s);
    std::unique_ptr<KarneRaporu> rapor = uret(*this);
    // The preview's run paces itself, and the preview's life is no run of this window.
    ReportViewer::showModal(std::move(rapor), this, std::move(*sonuclar));
}

void frmSinavSonucBelgeleri::EMailGonder_Click()
{
    if (m_calisma.running())
        return;
    if (!gonderici()) {
        hazirDegil(u"E-MAİL GÖNDER"_s);
        return;
    }
    const QString klasor = KarneDosyalari::klasor();
    QDir().mkpath(klasor);
    if (Karne::seciliSatirSayisi(*spOgrenci->sheet()) == 0) {
        MsgBox(u"Öğrenci seçim işlemi yapılmamış. Lütfen öğrenci seçtikten sonra tekrar deneyiniz."_s,
               vb::Exclamation, u"Dikkat"_s);
        return;
    }
    if (Karne::ePostaliSeciliSayisi(*spOgrenci->sheet()) == 0) {
        MsgBox(u"Seçilen öğrencilerin hiçbirinin veli e-posta adresi kayıtlı değil; sonuç belgeleri e-posta "
               u"ile gönderilemez. Veli e-posta adresleri \"Öğrenci Girişi\" bölümünde girilir."_s,
               vb::Exclamation, u"Dikkat"_s);
        return;
    }
    // The exam of the press: what the check reads is of this one, and so is every card.
    const int sinavID = gSinavID;
    // One run from the press: the check and the reading of the results (its first step), then the
    // cards.
    RunGuard::Scope calisma(m_calisma);
    std::optional<DigerSinavlar::Okuma> sonuclar;
    {
        const RunPacing::RunCalls okuma;
        sonuclar =
            kartSonuclari(*spOgrenci->sheet(), u"frmSinavSonucBelgeleri.EMailGonder_Click"_s, kartTuru());
    }
    // The exam changed meanwhile: what was read is the other exam's; the window loads anew as the
    // run's scope ends.
    if (m_calisma.reloadPending() || !sonuclar || Karne::ePostaliSeciliSayisi(*spOgrenci->sheet()) == 0)
        return;
    const Karne::TasarimUretici uret =
        Karne::tasarim(Karne::tasarimAdi(kartTuru(), gSinavTuru, false, Karne::Amac::Pdf));
    if (!uret) {
        hazirDegil(Karne::kartTuruBasligi(kartTuru()));
        return;
    }

    Karne::PdfIsi is;
    is.klasor = klasor;
    is.sinavTarih = gSinavTarih;
    is.sinavKod = gSinavKod;
    is.sinavTuru = gSinavTuru;
    // A card reads the active exam: once another exam is active, the students left get no card
    // (they are named with the failed ones), never one made from the other exam's rows.
    is.uret = [this, &uret, sinavID]() -> std::unique_ptr<Report> {
        if (gSinavID != sinavID)
            return nullptr;
        return uret(*this);
    };
    is.yaz = [](const Report &r, const QString &yol) {
        if (pdfYazici())
            return pdfYazici()(r, yol);
        return ReportExport::writePdf(r.pages(), yol, r.tag);
    };
    Karne::PdfSonucu sonuc;
    {
        // The cards are the run's next step, under its window from the check on: each card's
        // reading serves a screen reader's calls, and "Durdur" sends nothing.
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        is.ilerleme = &ilerleme;
        RaporParametreModule::YaziciUyarisiBirKez yaziciUyarisi;
        sonuc = Karne::KarnePdfleriHazirla(*spOgrenci->sheet(), is);
    }
    calisma.end();
    if (sonuc.durduruldu)
        return;

    if (!sonuc.hazirlanamayanlar.isEmpty())
        MsgBox(u"Sonuç belgesi hazırlanamayan öğrenciler:\r\n"_s + sonuc.hazirlanamayanlar.join(u"\r\n"_s),
               vb::Exclamation, u"Dikkat"_s);
    // The e-mail run gets its own copy of the hook: it may be replaced while the window is open.
    const EPostaGonderici g = gonderici();
    if (g)
        g(this, sonuc.satirlar, *sonuclar);
    // The files hold the students' results: none stays behind once they are sent.
    Karne::PdfleriTemizle(*spOgrenci->sheet(), sonuc.dosyalar);
}

void frmSinavSonucBelgeleri::calismaDurumu(bool calisiyor)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{fraSiniflar, CmdGoster, fraListeSecimleri, spOgrenci, picSelectAll,
                                          picSelectNone, EMailGonder, cmdYazdir, cmdCikis})
        w->setEnabled(!calisiyor);
}

void frmSinavSonucBelgeleri::sayfaSeceneginiUygula(Karne::SayfaSecenegi s)
{
    opSayfadaBir->setEnabled(s.etkin);
    opSayfadaIki->setEnabled(s.etkin);
    (s.bir ? opSayfadaBir : opSayfadaIki)->setChecked(true);
}

Karne::SayfaSecenegi frmSinavSonucBelgeleri::sayfaSecenegi() const
{
    return {opSayfadaBir->isEnabled(), !opSayfadaIki->isChecked()};
}

Karne::KartTuru frmSinavSonucBelgeleri::kartTuru() const
{
    if (OpSonucDuzDers->isChecked())
        return Karne::KartTuru::DuzDers;
    if (OpSonucDuzKonuluTest->isChecked())
        return Karne::KartTuru::DuzKonuluTest;
    if (OpSonucDuzKonuluDers->isChecked())
        return Karne::KartTuru::DuzKonuluDers;
    if (OpSonucMatbuKonulu->isChecked())
        return Karne::KartTuru::MatbuKonulu;
    return Karne::KartTuru::DuzTest;
}

const SpreadModel &frmSinavSonucBelgeleri::SpOgrenci() const
{
    return *spOgrenci->sheet();
}

const SpreadModel &frmSinavSonucBelgeleri::SpSinif() const
{
    return *spSinif->sheet();
}

bool frmSinavSonucBelgeleri::OpSayfadaBir() const
{
    return opSayfadaBir->isChecked();
}

bool frmSinavSonucBelgeleri::OpSayfadaIki() const
{
    return opSayfadaIki->isChecked();
}

void frmSinavSonucBelgeleri::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && CmdGoster->isEnabled())
        CmdGoster->setFocus();
}

void frmSinavSonucBelgeleri::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

void frmSinavSonucBelgeleri::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
