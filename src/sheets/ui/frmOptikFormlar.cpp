/*
 * Manages the optical form layouts of the active exam: a combo chooses the layout, a grid edits
 * the start and end columns of its fields, and two side panels copy layouts or open-ended forms
 * from another exam. Most handlers open the exam's database, leave the work to OptikFormIslemleri
 * or OptikFormKopyalama and then refill the combos; refilling the layout combo also refills the
 * grid. Each complete fill of the grid takes a snapshot in m_anlik, which saving uses to notice
 * that the file has changed since. The selection is tied to the rest of the program through the
 * globals gSinavID, gOptikFormID and gSeciliAUID.
 */
#include "sheets/ui/frmOptikFormlar.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/Forms.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavAyarlari.h"
#include "sheets/OptikFormIslemleri.h"
#include "sheets/OptikFormKopyalama.h"
#include "sheets/ui/frmOptikFormEkle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using WindowHelpers::Dugme;
using WindowHelpers::named;

namespace {

// Columns of the field grid. Only kBaslama and kBitis can be typed in: kUzunluk is worked out from
// them, and the hidden kAlanID ties a row to its stored field when saving.
constexpr int kAlanAd = 1;
constexpr int kBaslama = 2;
constexpr int kBitis = 3;
constexpr int kUzunluk = 4;
constexpr int kAlanID = 5;

// Columns of the open-ended copy grid.
constexpr int kSec = 1;
constexpr int kAUAd = 2;
constexpr int kAUFormID = 3;
constexpr int kYeniAd = 4;

const QString kAUFormPenceresi = u"frmOptikFormAUEkle"_s;

} // namespace

// Needs nothing from its opener, so it loads its data itself. Form_Load stands last because it
// fills widgets that are created all through the constructor.
frmOptikFormlar::frmOptikFormlar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmOptikFormlar"_s);
    // The layouts are the optical forms command's data, also when the answer key's dialog opens
    // this window.
    YazmaYetkisi::KomutaAit(this, u"S3");
    setWindowTitle(u"Optik Form Ayarları"_s);

    lblOptikForm = named(new QLabel(u"Optik Form: "_s, this), u"lblOptikForm"_s);
    cmbOptikForm = named(new QComboBox(this), u"cmbOptikForm"_s);
    cmbOptikForm->setMinimumContentsLength(30);
    WindowHelpers::etiketle(lblOptikForm, cmbOptikForm);

    sprAlanlar = named(new SpreadGrid(this), u"sprAlanlar"_s);
    sprAlanlar->setAccessibleName(u"Optik Form Alanları"_s);
    sprAlanlar->SetMaxCols(5);
    sprAlanlar->SetMaxRows(0);
    sprAlanlar->SetText(0, kAlanAd, u"Alan Adı"_s);
    sprAlanlar->SetText(0, kBaslama, u"Başlama"_s);
    sprAlanlar->SetText(0, kBitis, u"Bitiş"_s);
    sprAlanlar->SetText(0, kUzunluk, u"Uzunluk"_s);
    sprAlanlar->SetText(0, kAlanID, u"Gizli AlanID"_s);
    sprAlanlar->SetColHidden(kAlanID, true);
    sprAlanlar->SetColWidth(kAlanAd, 26);
    // Row -1 addresses the column as a whole. The grid has no rows at this point; they come later
    // through SetMaxRows.
    for (int c : {kAlanAd, kUzunluk, kAlanID})
        sprAlanlar->SetLock(-1, c, true);
    for (int c : {kBaslama, kBitis})
        sprAlanlar->SetTextCell(-1, c, 3); // columns 0 to 999, as the field dialog takes them

    Label3 = named(new QLabel(u"Açık Uçlu Soru Formu"_s, this), u"Label3"_s);
    Combo1 = named(new QComboBox(this), u"Combo1"_s);
    Combo1->setMinimumContentsLength(24);
    WindowHelpers::etiketle(Label3, Combo1);

    cmdYeni = Dugme(this, u"cmdYeni"_s, u"Yeni Form"_s);
    cmdDuzenle = Dugme(this, u"cmdDuzenle"_s, u"Form Düzelt"_s);
    CmdSil = Dugme(this, u"CmdSil"_s, u"Form Sil"_s);
    cmdKaydet = Dugme(this, u"cmdKaydet"_s, u"Kaydet"_s);
    cmdGuncelle = Dugme(this, u"cmdGuncelle"_s, u"Orjinal Ayarlar"_s);
    cmdSinavKopyalama = Dugme(this, u"cmdSinavKopyalama"_s, u"Optik Form Kopyala"_s);
    Command2 = Dugme(this, u"Command2"_s, u"Açık Uçlu Optk Form Kopyala"_s);
    Command1 = Dugme(this, u"Command1"_s, u"Açık Uçlu Soru Formu Ekle"_s);
    cmdCikis = Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    // The layout copy panel.
    frameOptikFormKopyala = named(new QGroupBox(this), u"frameOptikFormKopyala"_s);
    lblBaslik = named(new QLabel(u"Önceki Sınavlardan Optik Form Kopyalama"_s, frameOptikFormKopyala),
                      u"lblBaslik"_s);
    QFont kalin = lblBaslik->font();
    kalin.setBold(true);
    lblBaslik->setFont(kalin);
    cmbSinav = named(new QComboBox(frameOptikFormKopyala), u"cmbSinav"_s);
    cmbOptikFormKopya = named(new QComboBox(frameOptikFormKopyala), u"cmbOptikFormKopya"_s);
    txtOptikFormAdi = named(new QLineEdit(frameOptikFormKopyala), u"txtOptikFormAdi"_s);
    ColumnLimits::limit(txtOptikFormAdi, u"OptikFormlar"_s, u"FormAd"_s);
    cmdTamam = Dugme(frameOptikFormKopyala, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = Dugme(frameOptikFormKopyala, u"cmdIptal"_s, u"İptal"_s);
    {
        auto *f = new QFormLayout;
        const auto satir = [&](const QString &metin, const QString &ad, QWidget *kutu) {
            auto *etiket = named(new QLabel(metin, frameOptikFormKopyala), ad);
            WindowHelpers::etiketle(etiket, kutu);
            f->addRow(etiket, kutu);
        };
        satir(u"Sınav Seçiniz : "_s, u"Label2"_s, cmbSinav);
        satir(u"Optik Form : "_s, u"Label1"_s, cmbOptikFormKopya);
        satir(u"Yeni Optik Formun Adı : "_s, u"lblFilitreBitisNo"_s, txtOptikFormAdi);
        auto *d = new QHBoxLayout;
        d->addStretch();
        d->addWidget(cmdTamam);
        d->addWidget(cmdIptal);
        auto *v = new QVBoxLayout(frameOptikFormKopyala);
        v->addWidget(lblBaslik);
        v->addLayout(f);
        v->addLayout(d);
        v->addStretch();
    }

    // The open-ended copy panel.
    Frame2 = named(new QGroupBox(this), u"Frame2"_s);
    Label5 = named(new QLabel(u"Önceki Sınavlardan Açık Uçlu Optik Form Kopyalama"_s, Frame2), u"Label5"_s);
    Label5->setFont(kalin);
    Combo2 = named(new QComboBox(Frame2), u"Combo2"_s);
    vaSpread1 = named(new SpreadGrid(Frame2), u"vaSpread1"_s);
    Frame2->setAccessibleName(Label5->text());
    vaSpread1->setAccessibleName(u"Açık Uçlu Formlar"_s);
    vaSpread1->SetMaxCols(4);
    vaSpread1->SetMaxRows(0);
    vaSpread1->SetText(0, kSec, QString());
    vaSpread1->SetText(0, kAUAd, u"Açık Uçlu Form Adı"_s);
    vaSpread1->SetText(0, kAUFormID, u"FormID"_s);
    vaSpread1->SetText(0, kYeniAd, u"Yeni Açık Uçlu Form Adı"_s);
    vaSpread1->SetCheckCell(-1, kSec);
    // The source form's own name is locked for comparison; only the tick and the new name beside
    // it can be changed. The hidden form ID is what Command4_Click hands to the copy.
    vaSpread1->SetLock(-1, kAUAd, true);
    vaSpread1->SetLock(-1, kAUFormID, true);
    vaSpread1->SetColHidden(kAUFormID, true);
    vaSpread1->SetTextCell(-1, kYeniAd);
    ColumnLimits::limit(*vaSpread1->sheet(), -1, kYeniAd, u"FormlarAU"_s, u"FormAdi"_s);
    vaSpread1->SetColWidth(kAUAd, 22);
    vaSpread1->SetColWidth(kYeniAd, 22);
    Check1 = named(new QCheckBox(Frame2), u"Check1"_s);
    Check1->setAccessibleName(u"Açık uçlu formların tümünü işaretle"_s);
    Command4 = Dugme(Frame2, u"Command4"_s, u"Tamam"_s);
    Command3 = Dugme(Frame2, u"Command3"_s, u"İptal"_s);
    {
        auto *s = new QHBoxLayout;
        auto *sinavEtiketi = named(new QLabel(u"Sınav Seçiniz : "_s, Frame2), u"Label6"_s);
        WindowHelpers::etiketle(sinavEtiketi, Combo2);
        s->addWidget(sinavEtiketi);
        s->addWidget(Combo2, 1);
        auto *d = new QHBoxLayout;
        d->addWidget(Check1);
        d->addStretch();
        d->addWidget(Command4);
        d->addWidget(Command3);
        auto *v = new QVBoxLayout(Frame2);
        v->addWidget(Label5);
        v->addLayout(s);
        v->addWidget(vaSpread1, 1);
        v->addLayout(d);
    }
    // Both panels start hidden. Their buttons show one and hide the other, so they never compete
    // for the space beside the grid.
    frameOptikFormKopyala->hide();
    Frame2->hide();

    auto *ust = new QHBoxLayout;
    ust->addWidget(lblOptikForm);
    ust->addWidget(cmbOptikForm, 1);
    auto *au = new QHBoxLayout;
    au->addWidget(Label3);
    au->addWidget(Combo1, 1);
    auto *dugmeler = new QVBoxLayout;
    for (QPushButton *b :
         {cmdYeni, cmdDuzenle, CmdSil, cmdKaydet, cmdGuncelle, cmdSinavKopyalama, Command2, Command1})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(cmdCikis);
    auto *sol = new QVBoxLayout;
    sol->addLayout(ust);
    sol->addWidget(sprAlanlar, 1);
    sol->addLayout(au);
    auto *ana = new QHBoxLayout(this);
    ana->addLayout(sol, 1);
    ana->addLayout(dugmeler);
    ana->addWidget(frameOptikFormKopyala);
    ana->addWidget(Frame2);
    resize(760, 520);

    // Choosing another layout reads its fields from the database and replaces the grid's content.
    // OptikFormlariComboyaDoldur blocks this signal while it fills the combo and calls the slot
    // itself.
    connect(cmbOptikForm, &QComboBox::currentIndexChanged, this,
            &frmOptikFormlar::OptikFormAlanlariniSpreadeYaz);
    // The length is not stored; it follows from the two columns and is renewed with each edit.
    // m_alanlarDegisti then stays set until the grid is refilled or a save succeeds.
    connect(sprAlanlar, &SpreadGrid::Change, this, [this](int row, int) {
        m_alanlarDegisti = true;
        sprAlanlar->SetText(row, kUzunluk,
                            OptikFormIslemleri::Uzunluk(sprAlanlar->GetText(row, kBaslama),
                                                        sprAlanlar->GetText(row, kBitis)));
    });
    connect(sprAlanlar, &SpreadGrid::LeaveCell, this,
            [this](int row, int col, int newRow, int newCol, bool *) {
                sprAlanlar_LeaveCell(row, col, newRow, newCol);
            });
    // activated is emitted for a choice made by the user, not for setCurrentIndex. The refills in
    // AUFormlariComboyaDoldur therefore do not count as a pending choice.
    connect(Combo1, &QComboBox::activated, this, [this] { m_auSecimiBekliyor = true; });
    connect(cmdKaydet, &QPushButton::clicked, this, &frmOptikFormlar::cmdKaydet_Click);
    connect(CmdSil, &QPushButton::clicked, this, &frmOptikFormlar::CmdSil_Click);
    connect(cmdYeni, &QPushButton::clicked, this, &frmOptikFormlar::cmdYeni_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmOptikFormlar::cmdDuzenle_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOptikFormlar::Command1_Click);
    connect(cmdGuncelle, &QPushButton::clicked, this, &frmOptikFormlar::cmdGuncelle_Click);
    connect(cmdSinavKopyalama, &QPushButton::clicked, this, &frmOptikFormlar::cmdSinavKopyalama_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOptikFormlar::Command2_Click);
    connect(cmbSinav, &QComboBox::currentIndexChanged, this, &frmOptikFormlar::cmbSinav_Click);
    // Offers the source layout's name as the name of the copy. Choosing another source layout
    // replaces the text, including one already typed.
    connect(cmbOptikFormKopya, &QComboBox::currentIndexChanged, this,
            [this] { txtOptikFormAdi->setText(cmbOptikFormKopya->currentText()); });
    connect(cmdTamam, &QPushButton::clicked, this, &frmOptikFormlar::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, frameOptikFormKopyala, &QWidget::hide);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &frmOptikFormlar::Combo2_Click);
    // clicked is not emitted by setChecked, so the code that clears this box when the list is
    // renewed does not run through the rows.
    connect(Check1, &QCheckBox::clicked, this, [this](bool hepsi) {
        for (int r = 1; r <= vaSpread1->MaxRows(); ++r)
            vaSpread1->SetChecked(r, kSec, hepsi);
    });
    connect(Command4, &QPushButton::clicked, this, &frmOptikFormlar::Command4_Click);
    connect(Command3, &QPushButton::clicked, Frame2, &QWidget::hide);
    connect(cmdCikis, &QPushButton::clicked, this, &frmOptikFormlar::cmdCikis_Click);

    Form_Load();
}

// Runs at construction and again whenever the active exam changes, so everything that belongs to
// an exam has to be renewed from here.
void frmOptikFormlar::Form_Load()
{
    KorvenModule::FormuOrtala(this);
    m_sinav.yuklendi();
    m_yukluSinavID = gSinavID;
    OptikFormlariComboyaDoldur();
    // Has to come before the refill. Otherwise a choice pending from the previous exam would be
    // kept if the new exam has an open-ended form of the same name.
    m_auSecimiBekliyor = false;
    AUFormlariComboyaDoldur();
}

void frmOptikFormlar::SinavBaglamiDegisti()
{
    // Without unsaved edits: the window shows the layouts of the exam active now.
    frameOptikFormKopyala->hide();
    Frame2->hide();
    Form_Load();
}

// ActivationChange arrives both when the window gains and when it loses activation; isActiveWindow
// leaves only the gain. Closing a message box or a modal dialog also brings the window back this
// way, so the refill is frequent, and AUFormlariComboyaDoldur has to preserve a choice not yet
// saved.
void frmOptikFormlar::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The open-ended forms are read again at each activation, never while a run works on the exam
    // (a click on the window during an import activates it): then once the run has ended.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RunPacing::outsideRun(this, [this] { AUFormlariComboyaDoldur(); });
}

// Gives 0 when nothing is selected, which the callers treat as nothing to do.
int frmOptikFormlar::seciliFormID() const
{
    return cmbOptikForm->currentIndex() < 0 ? 0 : cmbOptikForm->currentData().toInt();
}

// Rebuilds the list and selects gOptikFormID again, not the layout that was selected before the
// call. It ends by refilling the grid, so edits not yet saved there are dropped.
void frmOptikFormlar::OptikFormlariComboyaDoldur()
{
    {
        // Clearing, adding the first item and selecting each change the current index, and every
        // change would read the fields from the database again. The blocker holds these back, and
        // the one call at the end takes their place.
        const QSignalBlocker b(cmbOptikForm);
        cmbOptikForm->clear();
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        if (db) {
            for (const SinavAyarlari::OptikForm &f : SinavAyarlari::OptikFormlar(*db, gSinavTuru)) {
                cmbOptikForm->addItem(f.formAd, f.formID);
                if (f.formID == gOptikFormID)
                    cmbOptikForm->setCurrentIndex(cmbOptikForm->count() - 1);
            }
            // The list comes back without an error mark, so a failed read has to be asked of the
            // connection afterwards. Whatever was read stays in the combo.
            if (!db->ok())
                Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmOptikFormlar.OptikFormlariComboyaDoldur"_s);
        }
        // The active layout may be absent, for example after it was deleted; the first one is
        // shown then. With no layouts at all the index stays at -1, and the call below just
        // empties the grid.
        if (cmbOptikForm->findData(gOptikFormID) < 0 && cmbOptikForm->count() > 0)
            cmbOptikForm->setCurrentIndex(0);
    }
    OptikFormAlanlariniSpreadeYaz();
}

void frmOptikFormlar::OptikFormAlanlariniSpreadeYaz()
{
    m_alanlarDegisti = false;
    // Stays false through each early return below and turns true only after the snapshot is taken.
    // cmdKaydet_Click relies on this to know whether m_anlik belongs to what the grid shows.
    m_dolduruldu = false;
    sprAlanlar->SetMaxRows(0);
    const int formID = seciliFormID();
    if (formID <= 0)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<OptikFormIslemleri::AlanSatiri> alanlar = OptikFormIslemleri::OptikFormAlanlari(*db, formID);
    sprAlanlar->SetMaxRows(int(alanlar.size()));
    for (int r = 1; r <= alanlar.size(); ++r) {
        const OptikFormIslemleri::AlanSatiri &a = alanlar.at(r - 1);
        sprAlanlar->SetText(r, kAlanAd, a.alanAd);
        sprAlanlar->SetText(r, kBaslama, QString::number(a.baslama));
        sprAlanlar->SetText(r, kBitis, QString::number(a.bitis));
        sprAlanlar->SetText(r, kAlanID, QString::number(a.alanID));
        // Worked out from the cell texts and not from the numbers read, so the length after
        // loading follows the same route as the length after an edit.
        sprAlanlar->SetText(
            r, kUzunluk,
            OptikFormIslemleri::Uzunluk(sprAlanlar->GetText(r, kBaslama), sprAlanlar->GetText(r, kBitis)));
    }
    QList<OptikFormIslemleri::AlanSutunlari> dosyada;
    for (const OptikFormIslemleri::AlanSatiri &a : alanlar)
        dosyada.append({a.alanID, a.baslama, a.bitis});
    // The snapshot takes two sets: the values as the grid gives them back and the values as the
    // file held them. Both pass through AlanDegerleri, so they have the same keys and can be
    // compared cell by cell at the next save.
    m_anlik.doldu(ekranDegerleri(), OptikFormIslemleri::AlanDegerleri(dosyada));
    m_dolduruldu = true;
}

// Reads the grid with the same conversions that cmdKaydet_Click applies before writing, so a cell
// is compared in the form in which it would be stored. The hidden field ID, not the row number,
// identifies each pair of columns.
AyarKaydi::Hucreler frmOptikFormlar::ekranDegerleri() const
{
    QList<OptikFormIslemleri::AlanSutunlari> alanlar;
    for (int r = 1; r <= sprAlanlar->MaxRows(); ++r)
        alanlar.append({CInt(Val(sprAlanlar->GetText(r, kAlanID))),
                        OptikFormIslemleri::SutunDegeri(sprAlanlar->GetText(r, kBaslama)),
                        OptikFormIslemleri::SutunDegeri(sprAlanlar->GetText(r, kBitis))});
    return OptikFormIslemleri::AlanDegerleri(alanlar);
}

void frmOptikFormlar::sprAlanlar_LeaveCell(int row, int col, int, int newCol)
{
    const bool sutun = col == kBaslama || col == kBitis;
    const bool yeniSutun = newCol == kBaslama || newCol == kBitis;
    if (!sutun || !yeniSutun || row < 1)
        return;
    if (Val(sprAlanlar->GetText(row, kBaslama)) > Val(sprAlanlar->GetText(row, kBitis)))
        MsgBox(u"Girmiş olduğunuz sayı 1'den küçük olamaz. Lütfen geçerli bir sayı giriniz!"_s,
               vb::Critical | vb::OKOnly, u"Dikkat!"_s);
}

// Returns true when something is wrong and false when the columns can be saved, so callers stop on
// true.
bool frmOptikFormlar::AlanParametreleriniKontrolEt()
{
    QList<OptikFormIslemleri::SutunHucreleri> satirlar;
    // Every row goes in, empty ones too, because k.satir is used further down as a row number of
    // the grid. Leaving rows out would send the cursor to the wrong field.
    for (int r = 1; r <= sprAlanlar->MaxRows(); ++r)
        satirlar.append({sprAlanlar->GetText(r, kBaslama), sprAlanlar->GetText(r, kBitis)});
    const OptikFormIslemleri::KontrolSonucu k = OptikFormIslemleri::AlanParametreleriniKontrolEt(satirlar);
    using Hata = OptikFormIslemleri::KontrolSonucu::Hata;
    if (k.hata == Hata::Yok)
        return false;
    // For an empty cell only the message appears. The other errors also place the cursor on the
    // start column of the row at fault.
    if (k.hata == Hata::BosAlan) {
        MsgBox(k.mesaj(), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
    } else {
        MsgBox(k.mesaj(), vb::Exclamation | vb::OKOnly, u"DİKKAT"_s);
        sprAlanlar->SetActiveCell(k.satir, kBaslama);
    }
    return true;
}

// Returns true only when the columns were written. There are three ways out after the write: a
// database error, a clash with changes made in the file since the grid was filled, and success.
// With a snapshot, the last two both bring the file's values into the grid first.
bool frmOptikFormlar::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this) || m_sinav.kayitReddi())
        return false;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    if (AlanParametreleriniKontrolEt())
        return false;
    QList<OptikFormIslemleri::AlanSutunlari> alanlar;
    for (int r = 1; r <= sprAlanlar->MaxRows(); ++r)
        alanlar.append({CInt(Val(sprAlanlar->GetText(r, kAlanID))),
                        OptikFormIslemleri::SutunDegeri(sprAlanlar->GetText(r, kBaslama)),
                        OptikFormIslemleri::SutunDegeri(sprAlanlar->GetText(r, kBitis))});
    AyarKaydi::HucreKaydi kayit;
    // The snapshot is passed only if it belongs to the grid's present content; otherwise the call
    // gets null and has nothing to compare with. kayit brings back the cells to take from the
    // file, the clashing cells and the file's values.
    const bool yazildi = OptikFormIslemleri::AlanlariKaydet(*db, alanlar, Combo1->currentText(), gOptikFormID,
                                                            m_dolduruldu ? &m_anlik : nullptr, &kayit);
    // A clash is not a database error and must not end here, because the grid still has to take
    // over the file's values. Without a snapshot there is no merge to do, so any failure is
    // reported as an error.
    if (!yazildi && (!m_dolduruldu || kayit.sonuc != AyarKaydi::HucreKaydi::Sonuc::Cakisti)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmOptikFormlar.cmdKaydet_Click"_s);
        return false;
    }
    if (m_dolduruldu) {
        // The grid takes the file's column wherever the file changed since it was filled (a field
        // the file no longer holds keeps its row); the officer's other changes stay on it.
        const AyarKaydi::Hucreler ekranda = ekranDegerleri();
        // ekranda was read before the loop starts overwriting cells. Read later, it would show the
        // file's value twice in the message instead of the file's value beside the typed one.
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        for (const AyarKaydi::Anahtar &a : kayit.plan.dosyadan + kayit.plan.cakisanlar) {
            // a.satir holds a field ID, not a row of the grid, so the row is searched through the
            // hidden column. If field 12 stands in row 3, the search stops at r = 3; if it is not
            // in the grid, r ends one past the last row and the key is skipped.
            int r = 1;
            while (r <= sprAlanlar->MaxRows() && CInt(Val(sprAlanlar->GetText(r, kAlanID))) != a.satir)
                ++r;
            if (r > sprAlanlar->MaxRows())
                continue;
            // The key carries the database's column name. Only start and end columns are put into
            // these sets, so whatever is not AlanBaslama is the end.
            const int col = a.sutun == u"AlanBaslama" ? kBaslama : kBitis;
            const bool var = kayit.dosya.contains(a);
            // Recorded before the cell is overwritten and before fields missing from the file are
            // skipped, so a deleted field is named in the message too. The heading in row 0
            // supplies the column's name, giving an entry that ends in ", Başlama" or ", Bitiş".
            if (kayit.plan.cakisanlar.contains(a))
                cakisanlar.append({sprAlanlar->GetText(r, kAlanAd) + u", "_s + sprAlanlar->GetText(0, col),
                                   var ? kayit.dosya.value(a) : u"(silinmiş)"_s, ekranda.value(a)});
            if (!var)
                continue;
            sprAlanlar->SetText(r, col, kayit.dosya.value(a));
            sprAlanlar->SetText(r, kUzunluk,
                                OptikFormIslemleri::Uzunluk(sprAlanlar->GetText(r, kBaslama),
                                                            sprAlanlar->GetText(r, kBitis)));
        }
        // The grid is read once more because the loop has just changed it. The snapshot has to
        // follow in both cases, written or not, or the next save would compare with a state that
        // is neither on the screen nor in the file.
        m_anlik.sonra(kayit.plan, yazildi, ekranDegerleri(), kayit.dosya);
        // After a clash the flags below are left as they are: the remaining edits are still
        // unsaved, and the user can look at the renewed grid and save again.
        if (!yazildi) {
            MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"optik formun şu alanları"_s), vb::Exclamation,
                   u"DİKKAT"_s);
            return false;
        }
    }
    // The choice in Combo1 was handed over with the columns, so the next refill no longer has to
    // protect it and can follow the database.
    m_auSecimiBekliyor = false;
    m_alanlarDegisti = false;
    return true;
}

void frmOptikFormlar::CmdSil_Click()
{
    if (!YazmaYetkisiVar(this) || m_sinav.kayitReddi())
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const int formID = seciliFormID();
    if (formID <= 0)
        return;
    // Asked before the confirmation, so the user is not invited to confirm a deletion that is then
    // refused.
    if (OptikFormIslemleri::StandartForm(formID)) {
        MsgBox(u"Standart Optik formları silemezsiniz."_s, vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        return;
    }
    if (MsgBox(u"Seçili Optik Formu silmek istediğinize emin misiniz?"_s,
               vb::Critical | vb::YesNo | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    if (!OptikFormIslemleri::OptikFormSil(*db, formID))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmOptikFormlar.CmdSil_Click"_s);
    // Closes this connection before the refill opens its own. The refill also runs after a failed
    // deletion, so the combo shows what the database really holds.
    db.reset();
    OptikFormlariComboyaDoldur();
}

// Asks for no write permission here, since the editor checks it at its own "Tamam". The list is
// read again however the editor was closed.
void frmOptikFormlar::cmdYeni_Click()
{
    frmOptikFormEkle dlg(this);
    dlg.cOptikForm = std::make_shared<clsOptikForm>();
    showModal(&dlg);
    OptikFormlariComboyaDoldur();
}

void frmOptikFormlar::cmdDuzenle_Click()
{
    const int formID = seciliFormID();
    if (formID <= 0 || m_sinav.kayitReddi())
        return;
    // The layout is read in a scope of its own, so the connection is closed before the editor
    // opens. The modal window can stay open for long and opens its own connection when it saves.
    std::optional<clsOptikForm> form;
    {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return;
        form = OptikFormIslemleri::OptikFormOku(*db, formID);
    }
    if (!form) {
        OptikFormlariComboyaDoldur(); // deleted meanwhile
        return;
    }
    frmOptikFormEkle dlg(this);
    // The editor gets its own copy of the stored layout. Cancelling therefore needs no undo: the
    // copy disappears and the database was not touched.
    dlg.cOptikForm = std::make_shared<clsOptikForm>(std::move(*form));
    showModal(&dlg);
    OptikFormlariComboyaDoldur();
}

void frmOptikFormlar::Command1_Click()
{
    // The open-ended form editor, found in the window register under its name.
    QPointer<QDialog> dlg = qobject_cast<QDialog *>(Forms::create(kAUFormPenceresi, this));
    if (!dlg)
        return;
    // The dialog is known here only as a QDialog, so the value is set by its property name and not
    // through a member.
    dlg->setProperty("bYeniAlanEkleniyor", true);
    showModal(dlg);
    // The dialog can be destroyed while showModal is running. The QPointer is null in that case,
    // and a plain pointer would lead to a call on a deleted object.
    if (dlg)
        dlg->deleteLater();
    AUFormlariComboyaDoldur();
}

void frmOptikFormlar::cmdGuncelle_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (MsgBox(u"Optik Form parametrelerinizi Standart ayarlarınıza getirmek üzeresiniz. Bu işlemi "
               u"gerçekleştirirseniz, optik formunuzda sınavda tanımlı olan dersler de oluşturulacaktır. Bu "
               u"işlemi gerçekleştirmek istediğinize emin misiniz?"_s,
               vb::Question | vb::YesNo | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    // The call gets the exam type but no layout ID: it restores the default layouts of that type,
    // whichever layout is selected in the combo.
    if (!KorvenModule::VarsayilanOptikFormlar(*db, gSinavTuru, KorvenModule::UcuncuOptikForm::Yenile))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmOptikFormlar.cmdGuncelle_Click"_s);
    db.reset();
    OptikFormlariComboyaDoldur();
}

// Refills the open-ended forms without losing a choice the user has made but not saved. As a side
// effect it sets gSeciliAUID to the form linked with the active layout; without such a link the
// global keeps its value.
void frmOptikFormlar::AUFormlariComboyaDoldur()
{
    // Has to be read before clear, which empties the current text.
    const QString bekleyen = m_auSecimiBekliyor ? Combo1->currentText() : QString();
    Combo1->clear();
    Combo1->addItem(u" "_s);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    for (const OptikFormIslemleri::AUForm &f : OptikFormIslemleri::AUFormlari(*db))
        Combo1->addItem(f.formAdi);
    if (const std::optional<int> bagli = OptikFormIslemleri::SeciliAUID(*db, gOptikFormID))
        gSeciliAUID = *bagli;
    // Adding the first item made the blank entry current. Going back to -1 leaves the combo
    // without a selection unless one of the steps below finds a form.
    Combo1->setCurrentIndex(-1);
    // The pending choice is kept only while a form of that name still exists. If it was deleted or
    // renamed, the flag is dropped and the linked form is shown instead.
    if (m_auSecimiBekliyor && Combo1->findText(bekleyen) >= 0) {
        Combo1->setCurrentIndex(Combo1->findText(bekleyen));
        return;
    }
    m_auSecimiBekliyor = false;
    // When the name is not in the list findText gives -1, which leaves nothing selected.
    if (const std::optional<QString> ad = OptikFormIslemleri::AUFormAdi(*db, gSeciliAUID))
        Combo1->setCurrentIndex(Combo1->findText(*ad));
}

// Combo1 stores names without IDs, so the form's ID has to be looked up by the displayed text.
void frmOptikFormlar::aktifAUForm()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    gSeciliAUID = OptikFormIslemleri::AUFormID(*db, Combo1->currentText());
}

void frmOptikFormlar::cmdCikis_Click()
{
    // When the window no longer belongs to the active exam, Combo1 still lists the other exam's
    // forms. Looking such a name up in the active exam would put an unrelated ID into gSeciliAUID,
    // so it is left alone.
    if (!m_sinav.baskaSinav())
        aktifAUForm();
    reject();
}

// Esc and the title bar's close button also end in reject, so every one of these ways out passes
// the same check as "Çıkış". If closing is refused the window simply stays open.
void frmOptikFormlar::reject()
{
    if (m_sinav.kapanabilir())
        QDialog::reject();
}

// ---- Copies from another exam ---------------------------------------------------------------

void frmOptikFormlar::OptikSinavlariComboyaDoldur()
{
    // Without an open main database the list is empty, and both combos are merely cleared.
    const QList<OptikFormKopyalama::KaynakSinav> sinavlar =
        gAnaVeritabani ? OptikFormKopyalama::KaynakSinavlar(*gAnaVeritabani, gYil, gSinavTuru)
                       : QList<OptikFormKopyalama::KaynakSinav>();
    for (QComboBox *liste : {cmbSinav, Combo2}) {
        {
            const QSignalBlocker b(liste);
            liste->clear();
            for (const OptikFormKopyalama::KaynakSinav &s : sinavlar)
                liste->addItem(s.metin, s.sinavID);
            // The first item added becomes current by itself, and selecting index 0 again would
            // send no signal. Resetting to -1 while signals are blocked makes the selection after
            // this scope a real change from -1 to 0, which runs cmbSinav_Click or Combo2_Click and
            // fills the rest of the panel.
            liste->setCurrentIndex(-1);
        }
        if (liste->count() > 0)
            liste->setCurrentIndex(0);
    }
}

// Only ever widens: 760 becomes 1180, while a window already 1300 wide keeps its width. Hiding a
// panel does not shrink it again.
void frmOptikFormlar::genislet()
{
    // The panel stands beside the grid: room for both.
    resize(std::max(width(), 1180), height());
}

void frmOptikFormlar::cmdSinavKopyalama_Click()
{
    Frame2->hide();
    OptikSinavlariComboyaDoldur();
    frameOptikFormKopyala->show();
    frameOptikFormKopyala->raise();
    genislet();
    cmbSinav->setFocus();
}

void frmOptikFormlar::Command2_Click()
{
    frameOptikFormKopyala->hide();
    // Cleared by hand because Combo2_Click, which also does this, runs only if there is an exam to
    // select. With no source exams, rows from an earlier opening would otherwise remain.
    vaSpread1->SetMaxRows(0);
    Check1->setChecked(false);
    OptikSinavlariComboyaDoldur();
    Frame2->show();
    Frame2->raise();
    genislet();
    Combo2->setFocus();
}

// Lists the layouts of the chosen source exam that match the active exam type, and suggests the
// first one's name for the copy.
void frmOptikFormlar::cmbSinav_Click()
{
    const int sinavID = cmbSinav->currentIndex() < 0 ? 0 : cmbSinav->currentData().toInt();
    if (sinavID <= 0)
        return;
    // Held until the end of the function, so the connected lambda does not rewrite the name at
    // each index change. The name is therefore set explicitly after the first layout is selected.
    const QSignalBlocker b(cmbOptikFormKopya);
    cmbOptikFormKopya->clear();
    txtOptikFormAdi->clear();
    // Read-only: an exam whose file is missing lists nothing and is never created here.
    if (std::unique_ptr<Db> kaynak = KorvenModule::SinavMDBOku(sinavID, gYil))
        for (const SinavAyarlari::OptikForm &f : SinavAyarlari::OptikFormlar(*kaynak, gSinavTuru))
            cmbOptikFormKopya->addItem(f.formAd, f.formID);
    if (cmbOptikFormKopya->count() > 0) {
        cmbOptikFormKopya->setCurrentIndex(0);
        txtOptikFormAdi->setText(cmbOptikFormKopya->currentText());
    }
}

void frmOptikFormlar::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    using OptikFormKopyalama::Sonuc;
    const int formID = cmbOptikFormKopya->currentIndex() < 0 ? 0 : cmbOptikFormKopya->currentData().toInt();
    auto kutu = [](Sonuc s) {
        MsgBox(OptikFormKopyalama::Mesaj(s), vb::Critical | vb::OKOnly, OptikFormKopyalama::Baslik(s));
    };
    const int sinavID = cmbSinav->currentIndex() < 0 ? 0 : cmbSinav->currentData().toInt();
    // Opened before the choice is checked, because the message depends on it. With an exam chosen
    // but its file missing, formID is 0 and kaynak is null, which gives KaynakYok; with no exam
    // chosen the same formID gives SecimYok.
    std::unique_ptr<Db> kaynak = sinavID > 0 ? KorvenModule::SinavMDBOku(sinavID, gYil) : nullptr;
    if (formID <= 0) {
        // An exam without a database lists no layout: say why rather than "nothing chosen".
        kutu(sinavID > 0 && !kaynak ? Sonuc::KaynakYok : Sonuc::SecimYok);
        return;
    }
    if (!kaynak) {
        kutu(Sonuc::KaynakYok);
        return;
    }
    std::unique_ptr<Db> hedef = KorvenModule::OpenSinavMDB(gSinavID);
    if (!hedef)
        return;
    const Sonuc s = OptikFormKopyalama::OptikFormKopyala(*hedef, *kaynak, formID, txtOptikFormAdi->text());
    if (s == Sonuc::Hata) {
        // Two connections took part and either may have failed. If the target reports no error,
        // the source's error is shown.
        Genel_Ayarlar::VeritabaniHatasiGoster(hedef->ok() ? *kaynak : *hedef,
                                              u"frmOptikFormlar.cmdTamam_Click"_s);
        return;
    }
    if (s != Sonuc::Tamam) {
        kutu(s);
        return;
    }
    // Both files are released before the refill, which opens the active exam's database again.
    hedef.reset();
    kaynak.reset();
    frameOptikFormKopyala->hide();
    OptikFormlariComboyaDoldur();
}

// Renews the list for the chosen exam. Rows and the tick for all are cleared first, so an exam
// without a file shows an empty list and not the previous exam's forms.
void frmOptikFormlar::Combo2_Click()
{
    vaSpread1->SetMaxRows(0);
    Check1->setChecked(false);
    const int sinavID = Combo2->currentIndex() < 0 ? 0 : Combo2->currentData().toInt();
    if (sinavID <= 0)
        return;
    std::unique_ptr<Db> kaynak = KorvenModule::SinavMDBOku(sinavID, gYil);
    if (!kaynak)
        return;
    const QList<OptikFormIslemleri::AUForm> formlar = OptikFormIslemleri::AUFormlari(*kaynak);
    vaSpread1->SetMaxRows(int(formlar.size()));
    // Grid rows count from 1 and the list from 0, so row r shows entry r - 1. The new name starts
    // out equal to the old one and can be changed before copying.
    for (int r = 1; r <= formlar.size(); ++r) {
        const OptikFormIslemleri::AUForm &f = formlar.at(r - 1);
        vaSpread1->SetChecked(r, kSec, false);
        vaSpread1->SetText(r, kAUAd, f.formAdi);
        vaSpread1->SetText(r, kAUFormID, QString::number(f.formID));
        vaSpread1->SetText(r, kYeniAd, f.formAdi);
    }
}

void frmOptikFormlar::Command4_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    using OptikFormKopyalama::Sonuc;
    QList<OptikFormKopyalama::AUKopya> secilenler;
    // Collects the ticked rows with their hidden IDs and the names as edited, before any database
    // is opened; with nothing ticked the handler stops there.
    for (int r = 1; r <= vaSpread1->MaxRows(); ++r)
        if (vaSpread1->IsChecked(r, kSec))
            secilenler.append({CInt(Val(vaSpread1->GetText(r, kAUFormID))), vaSpread1->GetText(r, kYeniAd)});
    if (secilenler.isEmpty()) {
        MsgBox(OptikFormKopyalama::Mesaj(Sonuc::SecimYok), vb::Critical | vb::OKOnly,
               OptikFormKopyalama::Baslik(Sonuc::SecimYok));
        return;
    }
    std::unique_ptr<Db> hedef = KorvenModule::OpenSinavMDB(gSinavID);
    if (!hedef)
        return;
    // The combo needs no test for an empty selection here: rows exist only after Combo2_Click has
    // found an exam, and at least one of them is ticked.
    std::unique_ptr<Db> kaynak = KorvenModule::SinavMDBOku(Combo2->currentData().toInt(), gYil);
    if (!kaynak) {
        MsgBox(OptikFormKopyalama::Mesaj(Sonuc::KaynakYok), vb::Critical | vb::OKOnly,
               OptikFormKopyalama::Baslik(Sonuc::KaynakYok));
        return;
    }
    const OptikFormKopyalama::AUKopyaSonucu s =
        OptikFormKopyalama::AUFormlariKopyala(*hedef, *kaynak, secilenler);
    if (s.sonuc == Sonuc::Hata) {
        Genel_Ayarlar::VeritabaniHatasiGoster(hedef->ok() ? *kaynak : *hedef,
                                              u"frmOptikFormlar.Command4_Click"_s);
        return;
    }
    // Forms whose names already exist in the target are not an error of the whole copy. Each is
    // reported in its own message, and the panel then closes as after a full success.
    for (const QString &ad : s.varOlanlar)
        MsgBox(OptikFormKopyalama::VarOlanFormMesaji(ad), vb::OKOnly);
    hedef.reset();
    kaynak.reset();
    Frame2->hide();
    // Refilled after both connections are closed, so the new forms can be chosen in Combo1 at
    // once.
    AUFormlariComboyaDoldur();
    OptikFormlariComboyaDoldur();
}
