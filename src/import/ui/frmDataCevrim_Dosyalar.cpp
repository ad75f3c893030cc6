// The reader-file grids of the import wizard's first step: the files listed for the exam, picked,
// ticked and stored.

#include "import/ui/frmDataCevrim.h"
#include "core/ui/WindowHelpers.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "definition/SinavAyarlari.h"
#include "import/AcikUcluAktarim.h"
#include "import/DatDosyasi.h"
#include "import/KursOgrenciVerisi.h"
#include "scoring/PuanHesabiModule.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/YazmaYetkisi.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Prepares an empty grid of 13 columns that both file lists share. Row 0 takes the captions, and
// row -1 addresses a whole column, so the cell types and limits set here while there are no rows
// hold for the rows added later. acikUclu only chooses the table and field that limit the path's
// length. The exam-group items are not set here but in SinavGrubuListesiDoldur, as they depend on
// the active exam.
void frmDataCevrim::dosyaGridiHazirla(SpreadGrid *grid, bool acikUclu)
{
    grid->SetMaxRows(0);
    grid->SetMaxCols(13);
    const QStringList basliklar{u"OptikDosyaID"_s,
                                u"Optik Dosya"_s,
                                u" "_s,
                                u"Gizli IlID"_s,
                                u"Il Adı"_s,
                                u"Gizli IlçeID"_s,
                                u"İlçe Adı"_s,
                                u"Gizli KurumID"_s,
                                u"Kurum Kod"_s,
                                u"Kurum Adı"_s,
                                u"Sınıf"_s,
                                u"Sınav Grubu"_s,
                                u" "_s};
    for (int c = 1; c <= 13; ++c)
        grid->SetText(0, c, basliklar.at(c - 1));
    // Columns 4 to 10 keep their places though they are hidden, so that cSinif, cGrup and cIsaret
    // stay at 11, 12 and 13. Removing one would shift these constants.
    for (int c = 4; c <= 10; ++c)
        grid->SetColHidden(c, true);
    grid->SetColHidden(cId, true);
    const QString tablo = acikUclu ? u"OptikDosyalarAU"_s : u"OptikDosyalar"_s;
    ColumnLimits::limit(*grid->sheet(), -1, cYol, tablo, acikUclu ? u"optikDosyaYol"_s : u"OptikDosyaYol"_s);
    ColumnLimits::limit(*grid->sheet(), -1, cSinif, u"OptikDosyalarAU"_s, u"Sinif"_s);
    grid->SetButtonCell(-1, cSec, u"Seç"_s);
    grid->SetCheckCell(-1, cIsaret);
    grid->SetColWidth(cYol, 90);
    grid->SetColWidth(cSec, 5);
    grid->SetColWidth(cSinif, 8);
    grid->SetColWidth(cGrup, 30);
    grid->SetColWidth(cIsaret, 3);
}

// Loads the window for the exam in gSinavID. The group items must be in the grids before the lists
// are loaded, because dosyalariYaz sets a row's group only where its cell has items. The saved
// state is taken after both loads; taken earlier, the loaded files themselves would count as
// unsaved edits.
void frmDataCevrim::Form_Load()
{
    m_sinav.yuklendi();
    AdimGoster(1);
    SinavGrubuListesiDoldur();
    DatDosyalariYukle();
    // Stays false when the exam's database does not open, which hides the open-ended controls and
    // leaves their list out of the checks in DatSecimiHatali.
    m_acikUcluVar = false;
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID)) {
        m_acikUcluVar = AcikUcluAktarim::AcikUcluAnahtarVar(*db);
        AUDosyalariYukle();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Label5, vaSpread1, Picture1, Picture2, vaSpread2})
        w->setVisible(m_acikUcluVar);
    picSelectNone->hide();
    // Comes after the loop above, which shows Picture2 again when the exam has open-ended
    // questions.
    Picture2->hide();
    ChkSil->setChecked(false);
    dosyalarKaydedildi();
    // The save button starts enabled, and DatSecimiHatali takes that as changes to be saved, even
    // though dosyaDegisikligiVar finds no difference right after a load.
    KaydetAktifYap(true);
    KorvenModule::FormuOrtala(this);
}

// Shows one step's frame and hides the other two. The number is not checked: a value outside 1 to
// 3 is stored and leaves all three frames hidden.
void frmDataCevrim::AdimGoster(int n)
{
    m_adim = n;
    fraDatSecimEkran->setVisible(n == 1);
    fraParametreAyarEkran->setVisible(n == 2);
    fraDataCevrimEkran->setVisible(n == 3);
}

void frmDataCevrim::SinavGrubuListesiDoldur()
{
    const QStringList items = DatListeleri::SinavGrubuListesi(gSinavTuru, gYDilSinavi);
    sprDatlar->SetComboCell(-1, cGrup, items);
    // With exam type 1 the open-ended grid offers no groups, so dosyalariYaz and satirHazirla
    // leave its group cells alone.
    vaSpread1->SetComboCell(-1, cGrup, gSinavTuru == 1 ? QStringList() : items);
    // The exam-group cell shows its longest item whole, beside the list's arrow.
    for (SpreadGrid *g : {sprDatlar, vaSpread1})
        sutunuSigdir(g, cGrup, items, 30, 24);
}

// Widens a column (never below `enAz` characters) so the widest of the texts fits with `pay`
// pixels to spare.
void frmDataCevrim::sutunuSigdir(SpreadGrid *grid, int sutun, const QStringList &metinler, int enAz, int pay)
{
    const QFontMetrics fm(grid->font());
    int en = 0;
    for (const QString &m : metinler)
        en = std::max(en, fm.horizontalAdvance(m));
    // At least 1, so that the division below cannot be by zero.
    const double karakter = std::max(1, fm.averageCharWidth());
    // Pixels turned into characters and rounded up. With an average character of 7 pixels, a 200
    // pixel text and 24 to spare give 224 / 7 = 32 characters; a 150 pixel text gives 25, which a
    // minimum of 30 raises to 30.
    grid->SetColWidth(sutun, std::max<double>(enAz, std::ceil((en + pay) / karakter)));
}

// A new row of a file grid: the pick button's caption and the first exam group.
void frmDataCevrim::satirHazirla(SpreadGrid *grid, int row)
{
    grid->SetText(row, cSec, u"Seç"_s);
    // Only a row without a choice gets the first group, so calling this for a row already filled
    // keeps its group.
    if (grid->GetComboCount(row, cGrup) > 0 && grid->GetComboIndex(row, cGrup) < 0)
        grid->SetComboIndex(row, cGrup, 0);
}

// Replaces the grid's rows with the list and adds one blank row for the next pick: two files make
// three rows. File i of the list stands in row i + 1.
void frmDataCevrim::dosyalariYaz(SpreadGrid *grid, const QList<DatListeleri::Dosya> &dosyalar)
{
    // Down to no rows first, so that no text, tick or group of the former list stays in a row used
    // again.
    grid->SetMaxRows(0);
    grid->SetMaxRows(int(dosyalar.size()) + 1);
    for (int i = 0; i < dosyalar.size(); ++i) {
        const DatListeleri::Dosya &d = dosyalar.at(i);
        // A file without a number yet shows an empty key cell instead of 0.
        grid->SetText(i + 1, cId, d.id > 0 ? QString::number(d.id) : QString());
        grid->SetText(i + 1, cYol, d.yol);
        grid->SetText(i + 1, cSinif, d.sinif);
        if (grid->GetComboCount(i + 1, cGrup) > 0)
            grid->SetComboIndex(i + 1, cGrup, d.sinavGrubu);
        grid->SetChecked(i + 1, cIsaret, d.secili);
    }
    // Runs over the blank last row too, which the loop above does not reach, and gives the first
    // group to a row whose group is still unset.
    for (int r = 1; r <= grid->MaxRows(); ++r)
        satirHazirla(grid, r);
}

// Reads every row, blank ones included, so that entry i always belongs to row i + 1; listeyiKaydet
// relies on this to put the numbers back. A row without a chosen group reads as group 0.
QList<DatListeleri::Dosya> frmDataCevrim::dosyalariOku(const SpreadGrid *grid) const
{
    QList<DatListeleri::Dosya> out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out.append({OptikDuzen::BasSayi(grid->GetText(r, cId)), grid->GetText(r, cYol).trimmed(),
                    grid->GetText(r, cSinif).trimmed(), std::max(0, grid->GetComboIndex(r, cGrup)),
                    grid->IsChecked(r, cIsaret)});
    return out;
}

// Leaves out rows without a path, so a blank row added with Enter, or a tick or class in such a
// row, does not count as a change.
QList<DatListeleri::Dosya> frmDataCevrim::kayitliHali(const SpreadGrid *grid) const
{
    QList<DatListeleri::Dosya> out;
    for (DatListeleri::Dosya d : dosyalariOku(grid)) {
        if (d.yol.isEmpty())
            continue;
        d.id = 0; // numbered by the save
        d.sinif = d.sinif.trimmed();
        out.append(d);
    }
    return out;
}

// To be called once the grids and the stored lists agree. Called with edits still unsaved, it
// would make dosyaDegisikligiVar report none, and they would be lost without a question.
void frmDataCevrim::dosyalarKaydedildi()
{
    m_kayitliDat = kayitliHali(sprDatlar);
    m_kayitliAU = kayitliHali(vaSpread1);
}

bool frmDataCevrim::dosyaDegisikligiVar() const
{
    const auto ayni = [](const QList<DatListeleri::Dosya> &a, const QList<DatListeleri::Dosya> &b) {
        // Both ends are given, so lists of different lengths compare as unequal without reading
        // past the shorter one. Rows are compared by position: the same files in another order
        // count as a change.
        return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                          [](const DatListeleri::Dosya &x, const DatListeleri::Dosya &y) {
                              return x.yol == y.yol && x.sinif == y.sinif && x.sinavGrubu == y.sinavGrubu
                                     && x.secili == y.secili;
                          });
    };
    return !ayni(kayitliHali(sprDatlar), m_kayitliDat) || !ayni(kayitliHali(vaSpread1), m_kayitliAU);
}

QList<DatListeleri::Dosya> frmDataCevrim::datDosyalari() const
{
    return dosyalariOku(sprDatlar);
}

QList<DatListeleri::Dosya> frmDataCevrim::auDosyalari() const
{
    return dosyalariOku(vaSpread1);
}

// If the database does not open, the list stays empty and the grid is still rewritten, so the
// files of the exam shown before do not remain.
void frmDataCevrim::DatDosyalariYukle()
{
    QList<DatListeleri::Dosya> dosyalar;
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID)) {
        // Counted from the same list that fills the grid's group cells, so the count agrees with
        // the items offered.
        const int grupSayisi = int(DatListeleri::SinavGrubuListesi(gSinavTuru, gYDilSinavi).size());
        if (!DatListeleri::DatDosyalariYukle(*db, grupSayisi, dosyalar))
            MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmDataCevrim.DatDosyalariYukle"_s), vb::Critical,
                   u"DİKKAT!"_s);
    }
    dosyalariYaz(sprDatlar, dosyalar);
}

void frmDataCevrim::AUDosyalariYukle()
{
    QList<DatListeleri::Dosya> dosyalar;
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID)) {
        const int grupSayisi =
            gSinavTuru == 1 ? 1 : int(DatListeleri::SinavGrubuListesi(2, gYDilSinavi).size());
        if (!DatListeleri::AUDosyalariYukle(*db, grupSayisi, dosyalar))
            MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmDataCevrim.Form_Load"_s), vb::Critical,
                   u"DİKKAT!"_s);
    }
    dosyalariYaz(vaSpread1, dosyalar);
}

// The button's enabled state is itself the record of pending changes: KaydetAktifMi reads it back,
// and DatSecimiHatali decides by it whether to ask. Disabling the button for another reason would
// also skip that question.
void frmDataCevrim::KaydetAktifYap(bool aktif)
{
    cmdDatDosyalariKaydet->setEnabled(aktif);
}

bool frmDataCevrim::KaydetAktifMi() const
{
    return cmdDatDosyalariKaydet->isEnabled();
}

// Ticks or unticks the whole list, then swaps the two buttons: arkada is hidden and onde takes its
// place.
void frmDataCevrim::tumunuIsaretle(SpreadGrid *grid, bool isaret, QToolButton *onde, QToolButton *arkada)
{
    // Every row that holds a file, the last one too when a file was picked into it; a row without
    // a path is no file to tick.
    for (int r = 1; r <= grid->MaxRows(); ++r)
        grid->SetChecked(r, cIsaret, isaret && !grid->GetText(r, cYol).trimmed().isEmpty());
    arkada->hide();
    onde->show();
}

// Enter on the last row adds a prepared row below it: in row 3 of 3 it makes row 4. Whatever the
// key, the save button is enabled.
void frmDataCevrim::gridTusu(SpreadGrid *grid, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (grid->ActiveRow() == grid->MaxRows()) {
            grid->SetMaxRows(grid->MaxRows() + 1);
            satirHazirla(grid, grid->MaxRows());
        }
    }
    KaydetAktifYap(true);
}

// Lets the user pick the file of one row. The cell is written only after the checks have passed,
// so a cancelled dialog, a missing file or one already listed leaves the row and the save button
// as they were.
void frmDataCevrim::dosyaSec(SpreadGrid *grid, int row)
{
    const QString simdiki = grid->GetText(row, cYol).trimmed();
    const QString secilen =
        FileDialogs::openFile(this, u"Optik Dosya Seçimi"_s, simdiki,
                              u"Optik Dosyalar (*.[Dd][Aa][Tt] *.[Tt][Xx][Tt]);;Tüm Dosyalar (*)"_s);
    if (secilen.isEmpty())
        return; // a cancelled dialog leaves the row as it is
    if (!QFileInfo(secilen).isFile()) {
        MsgBox(
            u"Belirtilen klasörde böyle bir dosya bulunamadı. Lütfen dosya yolunu doğru seçtiğinide emin olun!"_s,
            vb::Critical, u"DİKKAT!"_s);
        return;
    }
    if (DatListeleri::DatDosyaVarmi(datDosyalari(), secilen)) {
        MsgBox(u"Bu Optik Dosyası zaten seçilmiş. Lütfen başka bir Optik Dosyası seçiniz!"_s, vb::Critical,
               u"DİKKAT!"_s);
        return;
    }
    grid->SetText(row, cYol, secilen.trimmed());
    KaydetAktifYap(true);
}

// Returns true when the wizard must stay at step 1. Answering No to the question is enough for
// that; Yes only goes on to check the lists and stores nothing here.
bool frmDataCevrim::DatSecimiHatali()
{
    if (KaydetAktifMi()) {
        const int cevap =
            MsgBox(u"Yapmış olduğunuz değişiklikleri kaydetmeden, bir sonraki adıma geçemezsiniz. "
                   u"Bilgileri şimdi kaydetmek ister misiniz?"_s,
                   vb::YesNo | vb::Question | vb::DefaultButton1, u"DİKKAT!"_s);
        if (cevap == vb::No)
            return true;
    }
    QString hata = DatListeleri::DatSecimiHatasi(datDosyalari());
    // The open-ended list is checked only when the exam has such questions and the reader files
    // passed, so one message at most is shown.
    if (hata.isEmpty() && m_acikUcluVar)
        hata = DatListeleri::AUSecimiHatasi(auDosyalari());
    if (hata.isEmpty())
        return false;
    MsgBox(hata, vb::Critical, u"DİKKAT!"_s);
    return true;
}

// One file list of the wizard saved by `kaydet`; the numbers the rows got come back into the
// grid's key column.
bool frmDataCevrim::listeyiKaydet(SpreadGrid *grid, bool (*kaydet)(Db &, int, QList<DatListeleri::Dosya> &),
                                  const QString &yer)
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    // kaydet receives the list by reference and writes the new numbers into it. Its entries must
    // keep their order, since the loop below matches them to the rows by position.
    QList<DatListeleri::Dosya> dosyalar = dosyalariOku(grid);
    if (!kaydet(*db, gKurumID, dosyalar)) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, yer), vb::Critical, u"DİKKAT!"_s);
        return false;
    }
    for (int i = 0; i < dosyalar.size(); ++i)
        grid->SetText(i + 1, cId, dosyalar.at(i).id > 0 ? QString::number(dosyalar.at(i).id) : QString());
    return true;
}

bool frmDataCevrim::DatDosyalariKaydet()
{
    return listeyiKaydet(sprDatlar, &DatListeleri::DatDosyalariKaydet, u"frmDataCevrim.DatDosyalariKaydet"_s);
}

bool frmDataCevrim::AUDosyalariKaydet()
{
    return listeyiKaydet(vaSpread1, &DatListeleri::AUDosyalariKaydet, u"frmDataCevrim.AUDosyalariKaydet"_s);
}

// Removes the rows without a path from both grids, then adds one prepared row at the end of each
// for the next pick.
void frmDataCevrim::BosSatirlariSil()
{
    for (SpreadGrid *g : {sprDatlar, vaSpread1}) {
        // From the last row up, because deleting a row moves those below it. Going down, the
        // second of two blank rows in a row would be passed over.
        for (int r = g->MaxRows(); r >= 1; --r)
            if (g->GetText(r, cYol).trimmed().isEmpty())
                g->DeleteRows(r, 1);
        g->SetMaxRows(g->MaxRows() + 1);
        satirHazirla(g, g->MaxRows());
    }
}
