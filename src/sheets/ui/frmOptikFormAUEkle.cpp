/*
 * Fills a grid with the regions of one open-ended form and stores the edited grid in the exam's
 * database. Each row carries its region number in a hidden column, and rows are matched to stored
 * regions by that number, not by name or position. FormuYukle fills the grid and notes the form
 * name, the region numbers and a snapshot; kaydet turns the grid back into a region list and hands
 * it over with that snapshot. On a conflict the grid first takes over the file's regions, so the
 * user sees the current state before trying again.
 */
#include "sheets/ui/frmOptikFormAUEkle.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "sheets/AcikUcluForm.h"
#include "sheets/OptikFormIslemleri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// cGizli: the region's number (AcikUcluForm::Bolge::bolgeID).
enum : int { cAd = 1, cBas = 2, cBit = 3, cUzunluk = 4, cGizli = 5, cSil = 6 };
constexpr int kAcikSari = 13041663;

} // namespace

// Builds the widgets and connections first and loads last, since Form_Load fills the combo box and
// grid made here. The window is therefore already filled when the constructor returns.
frmOptikFormAUEkle::frmOptikFormAUEkle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmOptikFormAUEkle"_s);
    setWindowTitle(u"Optik Forma Alan Ekleme"_s);
    Label1 = named(new QLabel(u"Açık Uçlu Soru Formunun Adı"_s, this), u"Label1"_s);
    Combo1 = named(new QComboBox(this), u"Combo1"_s);
    // A form name that is not in the list can be typed. NoInsert keeps such a name as plain text,
    // which kaydet reads through currentText, instead of adding it as a list entry.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(320);
    ColumnLimits::limit(Combo1->lineEdit(), u"FormlarAU"_s, u"FormAdi"_s);
    WindowHelpers::etiketle(Label1, Combo1);
    vaSpread1 = named(new SpreadGrid(this), u"vaSpread1"_s);
    vaSpread1->setAccessibleName(u"Form Alanları"_s);
    Command1 = WindowHelpers::Dugme(this, u"Command1"_s, u"Satır Ekle"_s);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *ust = new QHBoxLayout;
    ust->addWidget(Label1);
    ust->addWidget(Combo1, 1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(Command1);
    alt->addStretch();
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addWidget(vaSpread1, 1);
    v->addLayout(alt);
    resize(640, 460);

    // Row 0 holds the headings. Grid columns count from 1 and the list from 0, so column 4 takes
    // entry 3, "Uzunluk"; the hidden number column gets an empty heading.
    vaSpread1->SetMaxCols(6);
    vaSpread1->SetMaxRows(0);
    const QStringList basliklar{u"Alan Adı"_s, u"Başlangıç"_s, u"Bitiş"_s, u"Uzunluk"_s, QString(), u"Sil"_s};
    for (int c = 1; c <= 6; ++c)
        vaSpread1->SetText(0, c, basliklar.at(c - 1));
    vaSpread1->SetColWidth(cAd, 34);
    vaSpread1->SetColWidth(cBas, 10);
    vaSpread1->SetColWidth(cBit, 10);
    vaSpread1->SetColWidth(cUzunluk, 10);
    vaSpread1->SetColHidden(cGizli, true);
    vaSpread1->SetColWidth(cSil, 8);

    // activated comes only from a choice by the user, so filling the list in code loads nothing
    // and Form_Load has to call FormuYukle itself. A typed name is loaded on Enter, not while
    // typing.
    connect(Combo1, &QComboBox::activated, this, [this](int) { FormuYukle(); });
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &frmOptikFormAUEkle::FormuYukle);
    connect(Command1, &QPushButton::clicked, this, [this] {
        vaSpread1->SetMaxRows(vaSpread1->MaxRows() + 1);
        satirHazirla(vaSpread1->MaxRows());
        // The counter is lowered before use: the first new row gets -1, the next -2. It is not
        // reset by a reload, so no number is given twice while the window lives.
        vaSpread1->SetText(vaSpread1->MaxRows(), cGizli, QString::number(--m_yeniNo));
    });
    connect(vaSpread1, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        // Only the grid row goes here. A loaded region's number stays in m_bilinen, and
        // ekranBolgeleri later reports it as removed; a new row's negative number is not in that
        // list, so it vanishes without trace.
        if (col == cSil && row >= 1)
            vaSpread1->DeleteRows(row, 1);
    });
    connect(vaSpread1, &SpreadGrid::Change, this, [this](int row, int col) {
        // Only the two position columns count. uzunlukYaz writes to the length column, so its own
        // write cannot start another round.
        if (row >= 1 && (col == cBas || col == cBit))
            uzunlukYaz(row);
    });
    connect(cmdTamam, &QPushButton::clicked, this, [this] {
        if (kaydet())
            accept();
    });
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing is saved into an exam the window was not opened for.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &QDialog::reject);

    Form_Load();
}

// The order matters: satirHazirla needs the field names and FormuYukle needs the form name in the
// combo box. m_sinavID fixes the exam the window was opened for, which kaydet compares with the
// global number.
void frmOptikFormAUEkle::Form_Load()
{
    m_sinavID = gSinavID;
    KorvenModule::FormuOrtala(this);
    AUAlanAdlariniDoldur();
    AUFormlariComboyaDoldur();
    FormuYukle();
}

void frmOptikFormAUEkle::AUAlanAdlariniDoldur()
{
    m_alanAdlari.clear();
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID))
        m_alanAdlari = AcikUcluForm::AlanAdlari(*db);
    // The blank entry comes first even when the database could not be opened, so a row can stand
    // without a name.
    m_alanAdlari.prepend(QString());
}

void frmOptikFormAUEkle::AUFormlariComboyaDoldur()
{
    Combo1->clear();
    if (std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID))
        for (const OptikFormIslemleri::AUForm &f : OptikFormIslemleri::AUFormlari(*db))
            Combo1->addItem(f.formAdi);
    // The first form is selected so that the FormuYukle call in Form_Load shows it; with no forms
    // the box stays without a selection.
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
}

// Sets the cell types of one row. The name is read before its cell becomes a list and written back
// afterwards, which is why bolgeYaz puts the name in before calling this.
void frmOptikFormAUEkle::satirHazirla(int row)
{
    QStringList adlar = m_alanAdlari;
    const QString mevcut = vaSpread1->GetText(row, cAd);
    if (!mevcut.isEmpty() && !adlar.contains(mevcut))
        adlar << mevcut; // a stored name no longer offered stays as it is
    vaSpread1->SetComboCell(row, cAd, adlar, false);
    vaSpread1->SetText(row, cAd, mevcut);
    vaSpread1->SetBackColor(row, cAd, kAcikSari);
    vaSpread1->SetTextCell(row, cBas, 5);
    vaSpread1->SetTextCell(row, cBit, 5);
    vaSpread1->SetTextCell(row, cUzunluk, 5);
    // The length is derived from the start and end texts by uzunlukYaz, so it is not open to
    // typing.
    vaSpread1->SetLock(row, cUzunluk, true);
    vaSpread1->SetBackColor(row, cUzunluk, kAcikSari);
    vaSpread1->SetButtonCell(row, cSil, u"Sil"_s);
}

void frmOptikFormAUEkle::uzunlukYaz(int row)
{
    vaSpread1->SetText(
        row, cUzunluk,
        AcikUcluForm::UzunlukMetni(vaSpread1->GetText(row, cBas), vaSpread1->GetText(row, cBit)));
}

// The name must precede satirHazirla, which adds it to the row's choices if needed; the columns
// follow once their cells exist, and the length comes last because it reads them.
void frmOptikFormAUEkle::bolgeYaz(int row, const AcikUcluForm::Bolge &b)
{
    vaSpread1->SetText(row, cAd, b.ad);
    satirHazirla(row);
    vaSpread1->SetText(row, cBas, b.baslama);
    vaSpread1->SetText(row, cBit, b.bitis);
    vaSpread1->SetText(row, cGizli, QString::number(b.bolgeID));
    uzunlukYaz(row);
}

// Drops every row, including unsaved edits, and reads the form again. If the database does not
// open, the grid stays empty and m_dolduruldu stays false, so kaydet passes no snapshot.
void frmOptikFormAUEkle::FormuYukle()
{
    vaSpread1->SetMaxRows(0);
    m_dolduruldu = false;
    m_bilinen.clear();
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    m_formAdi = Combo1->currentText();
    const QList<AcikUcluForm::Bolge> bolgeler = AcikUcluForm::FormuYukle(*db, m_formAdi);
    vaSpread1->SetMaxRows(int(bolgeler.size()));
    for (int i = 0; i < bolgeler.size(); ++i) {
        bolgeYaz(i + 1, bolgeler.at(i));
        m_bilinen.append(bolgeler.at(i).bolgeID);
    }
    // Even a reading that failed is a snapshot: a region the grid did not get is never removed.
    m_anlik.doldu(AcikUcluForm::BolgeDegerleri(ekranBolgeleri()), AcikUcluForm::BolgeDegerleri(bolgeler));
    m_dolduruldu = true;
}

// For example, a grid filled with regions 4, 7 and 9, from which 7 was deleted and to which one
// row was added, gives 4, 9, -1 and then 7 with empty texts.
QList<AcikUcluForm::Bolge> frmOptikFormAUEkle::ekranBolgeleri() const
{
    QList<AcikUcluForm::Bolge> bolgeler;
    QList<qint64> gosterilen;
    for (int r = 1; r <= vaSpread1->MaxRows(); ++r) {
        const qint64 no = vaSpread1->GetText(r, cGizli).toLongLong();
        bolgeler.append(
            {vaSpread1->GetText(r, cAd), vaSpread1->GetText(r, cBas), vaSpread1->GetText(r, cBit), no});
        gosterilen.append(no);
    }
    for (qint64 no : m_bilinen)
        if (!gosterilen.contains(no))
            bolgeler.append({QString(), QString(), QString(), no});
    return bolgeler;
}

QList<AyarKaydi::CakisanAyar> frmOptikFormAUEkle::dosyadakileriAl(const QList<AcikUcluForm::Bolge> &bolgeler,
                                                                  const AyarKaydi::HucreKaydi &kayit)
{
    // Taken from the list the refused save was given, not from the grid, because the loop below
    // rewrites rows as it goes.
    const AyarKaydi::Hucreler ekranda = AcikUcluForm::BolgeDegerleri(bolgeler);
    QList<AyarKaydi::CakisanAyar> cakisanlar;
    for (const AyarKaydi::Anahtar &k : kayit.plan.dosyadan + kayit.plan.cakisanlar) {
        const QString dosyada = kayit.dosya.value(k);
        if (kayit.plan.cakisanlar.contains(k)) {
            // A region that is gone from the file has no name there, so the message uses the one
            // on the screen.
            const QString ad = AcikUcluForm::BolgeAdi(dosyada.isEmpty() ? ekranda.value(k) : dosyada);
            cakisanlar.append({u"\""_s + ad + u"\" bölgesi"_s, AcikUcluForm::BolgeMetni(dosyada),
                               AcikUcluForm::BolgeMetni(ekranda.value(k))});
        }
        // Looks for the region's row by number. When there is none, r ends at MaxRows + 1, and the
        // tests below rely on that.
        int r = 1;
        while (r <= vaSpread1->MaxRows() && vaSpread1->GetText(r, cGizli).toLongLong() != k.satir)
            ++r;
        // An empty value means the file no longer has the region, so its row goes too, if the grid
        // still shows one.
        if (dosyada.isEmpty()) {
            if (r <= vaSpread1->MaxRows())
                vaSpread1->DeleteRows(r, 1);
            continue;
        }
        if (r > vaSpread1->MaxRows()) {
            // A region the grid does not show (removed here, or added at the other desk) goes back
            // to its stored place: before the first row of a later region or a new row.
            r = 1;
            // With rows 3, 8 and -1, region 5 stops at row 2 and goes between 3 and 8; region 9
            // stops at row 3, ahead of the new row.
            while (r <= vaSpread1->MaxRows() && vaSpread1->GetText(r, cGizli).toLongLong() > 0
                   && vaSpread1->GetText(r, cGizli).toLongLong() < k.satir)
                ++r;
            if (r > vaSpread1->MaxRows())
                vaSpread1->SetMaxRows(r);
            else
                vaSpread1->InsertRows(r, 1);
        }
        bolgeYaz(r, AcikUcluForm::BolgeOf(k.satir, dosyada));
        // From now on the region counts as known, so deleting its row later is reported as a
        // removal.
        if (!m_bilinen.contains(k.satir))
            m_bilinen.append(k.satir);
    }
    return cakisanlar;
}

bool frmOptikFormAUEkle::kaydet()
{
    if (!YazmaYetkisiVar(this))
        return false;
    // OpenSinavMDB is called with the global exam number, so this test has to come before the
    // database is opened.
    if (gSinavID != m_sinavID)
        return false;
    // An open cell editor hands its text to the grid first, as leaving the cell would.
    if (vaSpread1->ActiveRow() > 0 && vaSpread1->IsEditing(vaSpread1->ActiveRow(), vaSpread1->ActiveCol()))
        vaSpread1->SetEditMode(false);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    // Only the form the grid was filled from is compared with its snapshot; the grid saved under
    // another name is that form's regions as a whole.
    const bool kendisi = m_dolduruldu && Combo1->currentText() == m_formAdi;
    const QList<AcikUcluForm::Bolge> bolgeler = ekranBolgeleri();
    const AcikUcluForm::KayitSonucu s =
        AcikUcluForm::Kaydet(*db, Combo1->currentText(), bolgeler, kendisi ? &m_anlik : nullptr);
    if (!s.mesaj.isEmpty()) {
        MsgBox(s.mesaj, vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    if (s.cakisti()) {
        // The grid is updated before the snapshot, because the snapshot is given a fresh reading
        // of the grid next to the file's values. Returning false keeps the window open for another
        // try.
        const QList<AyarKaydi::CakisanAyar> cakisanlar = dosyadakileriAl(bolgeler, s.kayit);
        m_anlik.sonra(s.kayit.plan, false, AcikUcluForm::BolgeDegerleri(ekranBolgeleri()), s.kayit.dosya);
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"açık uçlu soru formunun şu bölgeleri"_s),
               vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    if (!s.tamam) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(s.veriHatasi, u"frmOptikFormAUEkle.kaydet"_s), vb::Critical,
               u"DİKKAT"_s);
        return false;
    }
    // The grid shows the form as stored now, its new regions with their numbers.
    FormuYukle();
    return true;
}
