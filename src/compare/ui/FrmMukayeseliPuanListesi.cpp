/*
 * Builds the average score window and links its score type list, result grid and report. Form_Load
 * runs at opening and on a change of exam: it empties the grids, sets m_ids and m_adlar and lists
 * the score types unticked. OrtalamalariHesapla collects the ticked classes and score types and
 * has the result grid filled with a block for each chosen type. CmdPrint_Click prints what the
 * grid holds and does not compute by itself; it first checks the list against m_okuma, which the
 * computation passed to its results check.
 */
#include "compare/ui/FrmMukayeseliPuanListesi.h"

#include "compare/ui/CompareWindows.h"
#include "compare/arMukayeseliPuanListesi.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SinifCercevesi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;
namespace SO = SinifOrtalamalari;

namespace {
// Columns of the score-type grid.
enum PuanSutunu { PuanSec = 1, PuanAd = 2, PuanID = 3 };
} // namespace

// Builds the controls and connections before calling Form_Load, which writes to all three grids.
FrmMukayeseliPuanListesi::FrmMukayeseliPuanListesi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmMukayeseliPuanListesi"_s);
    setWindowTitle(u"Ortalama Puanlara Göre Sınıf Başarı Listesi"_s);
    resize(1000, 640);

    fraSinif = new SinifCercevesi(this);
    SpSinif = fraSinif->SpSinif;

    fraPuan = named(new QGroupBox(u"Puan Türü Seçimi"_s, this), u"fraPuan"_s);
    SpPuan = named(new SpreadGrid(fraPuan), u"SpPuan"_s);
    SpPuan->SetMaxCols(PuanID);
    SpPuan->SetText(0, PuanSec, u"Seç"_s);
    SpPuan->SetText(0, PuanAd, u"Puan Türü"_s);
    SpPuan->SetText(0, PuanID, u"Puan Türü ID"_s);
    // The tick is kept as cell text: Form_Load writes "0" and the computation looks for "1". The
    // other two columns are locked, so only the tick can be edited.
    SpPuan->SetCheckCell(-1, PuanSec);
    SpPuan->SetLock(-1, PuanAd, true);
    SpPuan->SetLock(-1, PuanID, true);
    SpPuan->SetColWidth(PuanSec, 4);
    SpPuan->SetColWidth(PuanAd, 21);
    // Hidden from the user, but the computation finds a ticked row's item by this ID.
    SpPuan->SetColHidden(PuanID, true);
    SpPuan->SetRowHeadersShow(false);
    ChkSayfaBasi =
        named(new QCheckBox(u"Her Puan Türünde Sayfa Başı Yapılsın."_s, fraPuan), u"ChkSayfaBasi"_s);
    auto *puanLayout = new QVBoxLayout(fraPuan);
    puanLayout->addWidget(SpPuan, 1);
    puanLayout->addWidget(ChkSayfaBasi);
    fraPuan->setFixedWidth(300);

    fraSonuc = named(new QGroupBox(u"Sonuçlar"_s, this), u"fraSonuc"_s);
    SpSonuc = named(new SpreadGrid(fraSonuc), u"SpSonuc"_s);
    SpSonuc->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    auto *sonucLayout = new QVBoxLayout(fraSonuc);
    sonucLayout->addWidget(SpSonuc);

    LblSinavTuru = named(new QLabel(this), u"LblSinavTuru"_s);
    QFont f = LblSinavTuru->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    LblSinavTuru->setFont(f);
    cmdHesapla = WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s);
    CmdPrint = WindowHelpers::Dugme(this, u"CmdPrint"_s, u"Yazdır"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto *ust = new QHBoxLayout;
    ust->addWidget(fraSinif);
    ust->addWidget(fraPuan);
    ust->addStretch();
    ust->addWidget(LblSinavTuru, 0, Qt::AlignTop);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(cmdHesapla);
    dugmeler->addWidget(CmdPrint);
    dugmeler->addWidget(cmdCikis);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(fraSonuc, 1);
    ana->addLayout(dugmeler);

    connect(cmdHesapla, &QPushButton::clicked, this, &FrmMukayeseliPuanListesi::OrtalamalariHesapla);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmMukayeseliPuanListesi::CmdPrint_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // The window stays open across a change of exam and reloads itself, which also drops the ticks
    // and the results of the exam before.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &FrmMukayeseliPuanListesi::Form_Load);

    Form_Load();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpSinif, SpPuan, SpSonuc});
}

// Everything shown is emptied before the database is opened, so when it does not open, nothing of
// the former exam remains in the grids.
void FrmMukayeseliPuanListesi::Form_Load()
{
    SpSonuc->SetMaxRows(0);
    fraSinif->bosalt();
    SpPuan->SetMaxRows(0);
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    // The items depend on the exam type alone, so they are known even without a database; only the
    // names are read from it.
    m_ids = SO::PuanTipIDleri(gSinavTuru);
    QList<SO::Kalem> liste;
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    // The score types are read only after the classes were read without error, so at most one
    // error box appears. After either failure the window stays open.
    if (db) {
        if (!fraSinif->SiniflariYukle(*db))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmMukayeseliPuanListesi.SiniflariYukle"_s);
        else if (!SO::PuanTurleriniOku(*db, gSinavTuru, liste))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmMukayeseliPuanListesi.PuanTurleriniYukle"_s);
    }
    SpPuan->SetMaxRows(int(liste.size()));
    for (int r = 1; r <= liste.size(); ++r) {
        // Each load starts with no score type ticked.
        SpPuan->SetText(r, PuanSec, u"0"_s);
        SpPuan->SetText(r, PuanAd, liste[r - 1].ad);
        SpPuan->SetText(r, PuanID, liste[r - 1].id);
    }
    // Runs even when the list is empty, so the result grid is always set up for the current exam
    // type and m_adlar follows the items, as the report's headings require.
    m_adlar = SO::KalemAdlari(m_ids, liste);
    SO::SonucIzgarasiniHazirla(*SpSonuc->sheet(), SO::Tur::Puan, m_adlar);
}

// Returns nothing, unlike the net window's computation, because printing here does not start one.
// Each outcome except a database that does not open or a refused results check ends in a box shown
// below.
void FrmMukayeseliPuanListesi::OrtalamalariHesapla()
{
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // Both are needed after the block, once the progress window has closed.
    SO::Sonuc sonuc;
    QStringList sonucsuz;
    {
        // A run from the press: the check and the reading of the results are its first step, under
        // its progress window, which stands on while the averages are computed.
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        // m_okuma goes along so that printing can later tell whether the exam's results still
        // match this list.
        if (!SonuclarHazir(*db, u"FrmMukayeseliPuanListesi.OrtalamalariHesapla"_s, ilerleme, m_okuma))
            return;
        SO::Girdi girdi;
        girdi.tur = SO::Tur::Puan;
        girdi.ids = m_ids;
        girdi.adlar = m_adlar;
        girdi.siniflar = fraSinif->seciliSiniflar();
        // Turns the ticks into item numbers in the list's order. With rows 1 and 3 ticked and
        // holding items 1 and 3, bloklar becomes 1, 3. A ticked row whose ID belongs to no item is
        // passed over.
        for (int r = 1; r <= SpPuan->MaxRows(); ++r) {
            const int k = SO::KalemNo(m_ids, CInt(Val(SpPuan->GetText(r, PuanID))));
            if (SpPuan->GetText(r, PuanSec) == u"1" && k > 0)
                girdi.bloklar.append(k);
        }
        Genel_Ayarlar::KumSaati kum;
        sonuc = SO::OrtalamalariHesapla(*db, girdi, *SpSonuc->sheet(), &sonucsuz);
    }
    // The block has ended, so no progress window or hourglass stands behind these boxes.
    switch (sonuc) {
    case SO::Sonuc::Hata:
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmMukayeseliPuanListesi.OrtalamalariHesapla"_s);
        return;
    case SO::Sonuc::SinifYok:
        MsgBox(u"Karşılaştırmalı Başarı Listesi İçin Sınıf Seçiniz."_s, vb::Critical, u"Açıklama"_s);
        return;
    case SO::Sonuc::Tamam: MsgBox(SO::TamamlandiMesaji(sonucsuz), vb::Information, u"Açıklama"_s); return;
    }
}

// Takes one of two ways: a filled grid is checked for changed results, an empty one for whether
// the exam has results to show at all.
void FrmMukayeseliPuanListesi::CmdPrint_Click()
{
    // A list computed before the exam's results changed is never printed.
    if (SpSonuc->MaxRows() > 0) {
        // A stop in the check keeps them: it found nothing of the results.
        switch (DigerSinavlarDegismediMi(m_okuma)) {
        case Denetim::Degismedi: break;
        // Emptying the grid makes the user compute again before these averages can be printed; no
        // preview opens on this press.
        case Denetim::Degisti: SpSonuc->SetMaxRows(0); return;
        case Denetim::Durduruldu: return;
        }
    }
    // Nothing listed: an exam whose results cannot be shown says why and opens no preview.
    if (SpSonuc->MaxRows() == 0) {
        // When this check passes, the code goes on with an empty grid and the preview opens
        // without class rows, since FetchData ends at its first call.
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db || !SonuclarHazir(*db, u"FrmMukayeseliPuanListesi.Yazdir"_s))
            return;
    }
    // The sheet is passed by reference, the names and the page break choice by value, so the grid
    // must live as long as girdi is used.
    const arMukayeseliPuanListesi::Girdi girdi{*SpSonuc->sheet(), m_adlar, ChkSayfaBasi->isChecked()};
    // The report must match the exam type, as the two differ in the number of score types they
    // read from the grid; other types open no preview.
    if (gSinavTuru == 1)
        ReportViewer::showModal(std::make_unique<arMukayeseliPuanListesiYGS>(girdi), this, m_okuma);
    else if (gSinavTuru == 2)
        ReportViewer::showModal(std::make_unique<arMukayeseliPuanListesiLYS>(girdi), this, m_okuma);
}

// Both Escape and the exit button end here, since QDialog::reject is virtual.
void FrmMukayeseliPuanListesi::reject()
{
    QDialog::reject();
}
