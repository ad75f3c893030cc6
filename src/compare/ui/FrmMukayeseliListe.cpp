/*
 * Builds the average net window and runs its path from subject list to printed report. Form_Load
 * empties the window and loads the classes, then DersleriYukle fills the subject list and sets
 * m_ids and m_adlar, the item lists that the computation, the sorting and the result headings
 * share. OrtalamalariHesapla fills the result grid from the ticked classes, and choosing another
 * subject only sorts that grid again. CmdPrint_Click computes first if the grid is empty, and
 * otherwise checks the list against m_okuma, which the computation passed to its results check.
 */
#include "compare/ui/FrmMukayeseliListe.h"

#include "compare/ui/CompareWindows.h"
#include "compare/arMukayeseliListe.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/ColumnFit.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;
namespace SO = SinifOrtalamalari;

namespace {
// Columns of the subject grid.
enum DersSutunu { DersID = 1, DersAd = 2 };
} // namespace

// Builds the controls, then the connections, and loads data last, because Form_Load writes to the
// grids and reads the radio buttons.
FrmMukayeseliListe::FrmMukayeseliListe(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmMukayeseliListe"_s);
    setWindowTitle(u"Ortalama Ders Netlerine Göre Sınıf Başarı Listesi"_s);
    resize(1100, 640);

    fraSinif = new SinifCercevesi(this);
    SpSinif = fraSinif->SpSinif;

    fraSecim = named(new QGroupBox(u"Test / Ders Seçimi"_s, this), u"fraSecim"_s);
    OpTest = named(new QRadioButton(u"Testler"_s, fraSecim), u"OpTest"_s);
    OpDers = named(new QRadioButton(u"Dersler"_s, fraSecim), u"OpDers"_s);
    auto *secimLayout = new QVBoxLayout(fraSecim);
    secimLayout->addWidget(OpTest);
    secimLayout->addWidget(OpDers);
    secimLayout->addStretch();
    // One button must be checked before the first load, as DersleriYukle reads OpDers to pick the
    // level. setChecked does not emit clicked, so this loads nothing by itself.
    OpTest->setChecked(true);

    fraDers = named(new QGroupBox(u" Ders Sıralaması "_s, this), u"fraDers"_s);
    SpDers = named(new SpreadGrid(fraDers), u"SpDers"_s);
    SpDers->SetMaxCols(DersAd);
    SpDers->SetText(0, DersID, u"Ders ID"_s);
    SpDers->SetText(0, DersAd, u"Ders Adı"_s);
    SpDers->SetLock(-1, -1, true);
    // The ID column is hidden but needed: kalem() reads it to find the subject's item.
    SpDers->SetColHidden(DersID, true);
    SpDers->SetColWidth(DersAd, 25);
    SpDers->SetRowHeadersShow(false);
    SpDers->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    // A subject's name takes the list's whole width and wraps where even that is too narrow.
    ColumnFit::fillRest(SpDers, DersAd);
    ColumnFit::wrap(SpDers, DersAd);
    lblDers = named(new QLabel(fraDers), u"lblDers"_s);
    QFont kalin = lblDers->font();
    kalin.setBold(true);
    lblDers->setFont(kalin);
    auto *dersLayout = new QVBoxLayout(fraDers);
    dersLayout->addWidget(lblDers);
    dersLayout->addWidget(SpDers, 1);
    fraDers->setFixedWidth(300);

    auto *fraSonuc = named(new QGroupBox(u"Sonuçlar"_s, this), u"fraSonuc"_s);
    SpMukayese = named(new SpreadGrid(fraSonuc), u"SpMukayese"_s);
    SpMukayese->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    // A subject's name over its average and rank ("Temel Matematik") reads whole.
    ColumnFit::readable(SpMukayese);
    auto *sonucLayout = new QVBoxLayout(fraSonuc);
    sonucLayout->addWidget(SpMukayese);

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
    ust->addWidget(fraSecim);
    ust->addWidget(fraDers);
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

    connect(OpTest, &QRadioButton::clicked, this, &FrmMukayeseliListe::DersleriYukle);
    connect(OpDers, &QRadioButton::clicked, this, &FrmMukayeseliListe::DersleriYukle);
    // The signal's second argument is the row being entered, which is the subject to sort by.
    connect(SpDers, &SpreadGrid::LeaveRow, this, [this](int, int yeni) { dersSecildi(yeni); });
    connect(cmdHesapla, &QPushButton::clicked, this, &FrmMukayeseliListe::OrtalamalariHesapla);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmMukayeseliListe::CmdPrint_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    // SinavBaglami outlives the window; with this as the receiver, Qt drops the connection when
    // the window is destroyed.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &FrmMukayeseliListe::Form_Load);

    Form_Load();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpSinif, SpDers, SpMukayese});
}

// Runs at opening and at each change of the active exam. The result rows go first, since they
// belong to the exam before. A failed read of the classes shows its box and the subjects are still
// loaded; if the exam's database does not open, the lists stay empty.
void FrmMukayeseliListe::Form_Load()
{
    SpMukayese->SetMaxRows(0);
    fraSinif->bosalt();
    // Every value other than 2 is shown as YGS.
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    if (const auto db = KorvenModule::OpenSinavMDB(gSinavID)) {
        if (!fraSinif->SiniflariYukle(*db))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmMukayeseliListe.SiniflariYukle"_s);
    }
    DersleriYukle();
}

// Reloads the subjects for the chosen level and everything that depends on them. The old rows,
// label and IDs are cleared before the read, so a failure cannot leave the other level's subjects
// standing.
void FrmMukayeseliListe::DersleriYukle()
{
    const bool dersler = OpDers->isChecked();
    SpDers->SetMaxRows(0);
    lblDers->clear();
    m_ids.clear();
    QList<SO::Kalem> liste;
    if (const auto db = KorvenModule::OpenSinavMDB(gSinavID)) {
        // The second read is skipped when the first fails, so one failure shows one box.
        if (!SO::SinavinDersIDleri(*db, gSinavTuru, dersler, m_ids)
            || !SO::DersleriOku(*db, gSinavTuru, dersler, liste))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmMukayeseliListe.DersleriYukle"_s);
    }
    SpDers->SetMaxRows(int(liste.size()));
    for (int r = 1; r <= liste.size(); ++r) {
        SpDers->SetText(r, DersID, liste[r - 1].id);
        SpDers->SetText(r, DersAd, liste[r - 1].ad);
    }
    if (!liste.isEmpty()) {
        // The label is set directly rather than left to the row change, so it names the first
        // subject whatever the grid signals.
        lblDers->setText(liste.first().ad);
        SpDers->SetActiveCell(1, DersAd);
    }
    // The names are matched to m_ids, so this waits until both lists are read, and the result
    // grid, which is set up from the names, comes after it.
    m_adlar = SO::KalemAdlari(m_ids, liste);
    SO::SonucIzgarasiniHazirla(*SpMukayese->sheet(), SO::Tur::Net, m_adlar);
}

// Goes by the subject's ID and not by its row number, because the list's order need not be that of
// the items. A row outside the list gives 0, which covers an empty list too.
int FrmMukayeseliListe::kalem(int satir) const
{
    if (satir < 1 || satir > SpDers->MaxRows())
        return 0;
    return SO::KalemNo(m_ids, CInt(Val(SpDers->GetText(satir, DersID))));
}

// Sorts the rows already in the result grid by the subject entered; nothing is read from the
// database or computed again. A row outside the list changes neither the label nor the order.
void FrmMukayeseliListe::dersSecildi(int satir)
{
    if (satir < 1 || satir > SpDers->MaxRows())
        return;
    lblDers->setText(SpDers->GetText(satir, DersAd));
    SO::SonuclariSirala(*SpMukayese->sheet(), SO::Tur::Net, kalem(satir));
}

// Returns true only for Tamam, and CmdPrint_Click goes on to print on that answer alone. Without a
// database it returns false before anything is computed.
bool FrmMukayeseliListe::OrtalamalariHesapla()
{
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    // The outcome and the list for the closing message are declared outside the block, because
    // they are used after the progress window is gone.
    SO::Sonuc sonuc;
    QStringList sonucsuz;
    {
        // A run from the press: the check and the reading of the results are its first step, under
        // its progress window, which stands on while the averages are computed.
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        // m_okuma is handed over here so that CmdPrint_Click can later ask whether the results
        // have changed since this computation.
        if (!SonuclarHazir(*db, u"FrmMukayeseliListe.OrtalamalariHesapla"_s, ilerleme, m_okuma))
            return false;
        SO::Girdi girdi;
        girdi.tur = SO::Tur::Net;
        girdi.ids = m_ids;
        girdi.adlar = m_adlar;
        girdi.siniflar = fraSinif->seciliSiniflar();
        // The list comes out ordered by the subject of the active row, the one lblDers names; with
        // no subject this is 0.
        girdi.siralama = kalem(SpDers->sheet()->ActiveRow());
        Genel_Ayarlar::KumSaati kum;
        sonuc = SO::OrtalamalariHesapla(*db, girdi, *SpMukayese->sheet(), &sonucsuz);
    }
    // The progress window and the hourglass end with the block above, so they are gone before a
    // message box opens.
    switch (sonuc) {
    case SO::Sonuc::Hata:
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"FrmMukayeseliListe.OrtalamalariHesapla"_s);
        return false;
    case SO::Sonuc::SinifYok:
        MsgBox(u"Karşılaştırmalı Başarı Listesi İçin Sınıf Seçiniz."_s, vb::Critical, u"Açıklama"_s);
        return false;
    case SO::Sonuc::Tamam:
        MsgBox(SO::TamamlandiMesaji(sonucsuz), vb::Information, u"Açıklama"_s);
        return true;
    }
    // Reached only by a value outside the three cases; it counts as not computed.
    return false;
}

void FrmMukayeseliListe::CmdPrint_Click()
{
    // A list computed before the exam's results changed is never printed; a refused computation
    // opens no preview; a stop in the check keeps the list (it found nothing of the results).
    if (SpMukayese->MaxRows() > 0) {
        const Denetim denetim = DigerSinavlarDegismediMi(m_okuma);
        if (denetim == Denetim::Durduruldu)
            return;
        if (denetim == Denetim::Degisti)
            SpMukayese->SetMaxRows(0);
    } else if (!OrtalamalariHesapla()) {
        return;
    }
    // Catches both a list just emptied because the results changed, and a computation that
    // succeeded but listed nothing. After a change the user has to compute again.
    if (SpMukayese->MaxRows() == 0)
        return;
    // Girdi refers to the grid's sheet but copies the subject's name, so it must not outlive this
    // window's grid.
    const arMukayeseliListe::Girdi girdi{*SpMukayese->sheet(), lblDers->text()};
    const bool dersler = OpDers->isChecked();
    // Exam type and subject level together pick one of four reports, each with its own columns; an
    // exam type other than 1 or 2 opens no preview.
    if (gSinavTuru == 1 && !dersler)
        ReportViewer::showModal(std::make_unique<arMukayeseliListeYGS>(girdi), this, m_okuma);
    else if (gSinavTuru == 1)
        ReportViewer::showModal(std::make_unique<arMukayeseliListeYGSDers>(girdi), this, m_okuma);
    else if (gSinavTuru == 2 && !dersler)
        ReportViewer::showModal(std::make_unique<arMukayeseliListeLYS>(girdi), this, m_okuma);
    else if (gSinavTuru == 2)
        ReportViewer::showModal(std::make_unique<arMukayeseliListeLYSDers>(girdi), this, m_okuma);
}

// reject is virtual, so the exit button, though connected to QDialog::reject, and the Escape key
// both arrive here.
void FrmMukayeseliListe::reject()
{
    QDialog::reject();
}
