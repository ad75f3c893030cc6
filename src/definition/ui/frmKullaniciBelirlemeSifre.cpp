/*
 * Edits the program's users and their read, write and hide marks, with a user grid on the left and
 * a rights grid on the right. Moving to another user runs satiraGec, which offers to save the row
 * being left and then lets yetkileri_oku refill the marks and the snapshot m_anlik. A save goes
 * through kaydet to yetkileri_yaz, which hands row, marks and snapshot to Kaydet and merges back
 * what changed in the file meanwhile. The enabled state of KayitTus doubles as the flag for
 * unsaved changes, so filling the grids has to end by switching it off.
 */
#include "definition/ui/frmKullaniciBelirlemeSifre.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/Kullanicilar.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/KullaniciYetkileri.h"
#include "definition/arKullaniciYetkileri.h"
#include "definition/ui/DefinitionUi.h"
#include "reports/ui/ReportPreview.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using namespace KullaniciYetkileri;

namespace {

// Column 1 of the user grid carries, as its tag, the name the user's rows are stored under,
// so a renamed user is saved as a rename. Column 2 takes a new password only: stored
// passwords are hashes and are never shown.
enum KullaniciSutunu { kAd = 1, kSifre = 2, kKullaniciSutunSayisi = 2 };

// Columns of the rights grid: a group row has only its title; a program row has its tick boxes
// and, hidden, the program's code.
enum YetkiSutunu { kProgramAdi = 1, kOkuma = 2, kYazma = 3, kKod = 4, kGizle = 5, kYetkiSutunSayisi = 5 };

} // namespace

// Builds both grids, the buttons and the layout, connects the signals and loads the users last.
frmKullaniciBelirlemeSifre::frmKullaniciBelirlemeSifre(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmKullaniciBelirlemeSifre"_s);
    setWindowTitle(u"Kullanıcı Belirleme ve Şifre Verme"_s);

    fraKullanicilar = new QGroupBox(u"Kullanıcı İsimleri"_s, this);
    vaSpread1 = new SpreadGrid(fraKullanicilar);
    vaSpread1->setObjectName(u"vaSpread1"_s);
    vaSpread1->SetMaxCols(kKullaniciSutunSayisi);
    vaSpread1->SetText(0, kAd, u"Kullanıcı"_s);
    vaSpread1->SetText(0, kSifre, u"Şifresi"_s);
    vaSpread1->SetTextCell(-1, kAd);
    ColumnLimits::limit(*vaSpread1->sheet(), -1, kAd, u"Kullanici"_s, u"KullaniciAdi"_s);
    vaSpread1->SetTextCell(-1, kSifre, 50);
    vaSpread1->SetPassword(-1, kSifre, true);
    vaSpread1->SetColWidth(kAd, 15);
    vaSpread1->SetColWidth(kSifre, 10);
    ColumnFit::readable(vaSpread1);
    (new QVBoxLayout(fraKullanicilar))->addWidget(vaSpread1);

    fraProgramlar = new QGroupBox(u"Programlar"_s, this);
    vaSpread2 = new SpreadGrid(fraProgramlar);
    vaSpread2->setObjectName(u"vaSpread2"_s);
    vaSpread2->SetMaxCols(kYetkiSutunSayisi);
    const QStringList titles{u"Program Adı"_s, u"Okuma"_s, u"Yazma"_s, u"Kod"_s, u"Gizle"_s};
    // The list counts from 0 and the columns from 1, so titles[1], "Okuma", lands in column 2,
    // kOkuma. The order of the titles must stay that of the YetkiSutunu enum.
    for (int c = 0; c < titles.size(); ++c)
        vaSpread2->SetText(0, c + 1, titles[c]);
    const QList<GridSatiri> &rows = GridSatirlari();
    vaSpread2->SetMaxRows(int(rows.size()));
    // Grid row r shows rows[r - 1], because row 0 of the grid holds the titles.
    for (int r = 1; r <= rows.size(); ++r) {
        const GridSatiri &row = rows[r - 1];
        vaSpread2->SetCellType(r, kProgramAdi, SpreadGrid::CellType::Static);
        vaSpread2->SetCellType(r, kKod, SpreadGrid::CellType::Static);
        vaSpread2->SetText(r, kProgramAdi, row.baslik);
        vaSpread2->SetText(r, kKod, row.kod);
        // A group row gets static cells instead of tick boxes. The other methods tell the two
        // kinds of row apart by the cell type in kOkuma, so that column must be a Check cell on
        // program rows and nothing else on group rows.
        if (row.grup()) {
            vaSpread2->SetBold(r, kProgramAdi, true);
            for (int c : {kOkuma, kYazma, kGizle})
                vaSpread2->SetCellType(r, c, SpreadGrid::CellType::Static);
        } else {
            for (int c : {kOkuma, kYazma, kGizle})
                vaSpread2->SetCheckCell(r, c);
        }
    }
    vaSpread2->SetColWidth(kProgramAdi, 62);
    for (int c : {kOkuma, kYazma, kGizle})
        vaSpread2->SetColWidth(c, 8);
    // The code column is hidden but still in use: yetkileri_oku, ekranYetkileri and komutSatiri
    // read it to match a row with its command.
    vaSpread2->SetColHidden(kKod, true);
    (new QVBoxLayout(fraProgramlar))->addWidget(vaSpread2);

    Label1 = new QLabel(u"Kullanıcı Adı"_s, this);
    Label1->setObjectName(u"Label1"_s);
    txtKullaniciAdi = new QLabel(this);
    txtKullaniciAdi->setObjectName(u"txtKullaniciAdi"_s);
    KayitTus = WindowHelpers::Dugme(this, u"KayitTus"_s, u"K&aydet"_s);
    Command3 = WindowHelpers::Dugme(this, u"Command3"_s, u"&Yeni Kullanıcı"_s);
    Command6 = WindowHelpers::Dugme(this, u"Command6"_s, u"&Kullanıcı Sil"_s);
    Command1 = WindowHelpers::Dugme(this, u"Command1"_s, u"Okuma İş&aretli"_s);
    Command4 = WindowHelpers::Dugme(this, u"Command4"_s, u"Yazma İş&aretli"_s);
    Command7 = WindowHelpers::Dugme(this, u"Command7"_s, u"Gizle İş&aretli"_s);
    Command5 = WindowHelpers::Dugme(this, u"Command5"_s, u"&Yazdır"_s);
    Command2 = WindowHelpers::Dugme(this, u"Command2"_s, u"Çı&kış"_s);
    // A tag of "1" means that the next click ticks the whole column; kolonIsaretle flips it after
    // each run.
    for (QPushButton *b : {Command1, Command4, Command7}) {
        b->setProperty("tag", u"1"_s);
        // A column button stays pressed while it offers to clear its column.
        b->setCheckable(true);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(fraKullanicilar);
    left->addWidget(Command3);
    left->addWidget(Command6);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label1);
    nameRow->addWidget(txtKullaniciAdi, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(nameRow);
    right->addWidget(fraProgramlar);
    auto *marks = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command4, Command7})
        marks->addWidget(b);
    marks->addStretch();
    for (QPushButton *b : {KayitTus, Command5, Command2})
        marks->addWidget(b);
    right->addLayout(marks);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
    resize(980, 600);
    KorvenModule::FormuOrtala(this);

    connect(KayitTus, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::KayitTus_Click);
    connect(Command1, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command7_Click);
    connect(Command3, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmKullaniciBelirlemeSifre::Command5_Click);
    // An edit in either grid enables KayitTus, which is how the window remembers unsaved changes.
    connect(vaSpread1, &SpreadGrid::Change, this, [this](int, int) { degisti(); });
    connect(vaSpread2, &SpreadGrid::Change, this, [this](int, int) { degisti(); });
    // Clicks in the title column are left out, since they change no mark.
    connect(vaSpread2, &SpreadGrid::ButtonClicked, this, [this](int, int col, int) {
        if (col >= kOkuma)
            degisti();
    });
    // satiraGec receives the row being left and the row being entered, in that order.
    connect(vaSpread1, &SpreadGrid::LeaveRow, this, &frmKullaniciBelirlemeSifre::satiraGec);
    // The row commands of the user grid: its pop-up menu and the Insert and Delete keys.
    Satir_Islemi = new QMenu(u"Satır İşlemi"_s, this);
    Satir_Islemi->setObjectName(u"Satir_Islemi"_s);
    QAction *Satir_Ekle = Satir_Islemi->addAction(u"Satır &Ekle"_s);
    Satir_Ekle->setObjectName(u"Satir_Ekle"_s);
    Satir_Islemi->addSeparator()->setObjectName(u"Satir_Cizgi"_s);
    QAction *Satir_Sil = Satir_Islemi->addAction(u"Satir &Sil"_s);
    Satir_Sil->setObjectName(u"Satir_Sil"_s);
    connect(Satir_Ekle, &QAction::triggered, this, &frmKullaniciBelirlemeSifre::Satir_Ekle_Click);
    connect(Satir_Sil, &QAction::triggered, this, &frmKullaniciBelirlemeSifre::Satir_Sil_Click);
    vaSpread1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vaSpread1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Satir_Islemi->popup(vaSpread1->viewport()->mapToGlobal(pos)); });
    connect(vaSpread1, &SpreadGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers, bool *) {
        // Enter on the last row offers a new row for the next user. The row being typed stays
        // the active one with the marks shown for it, so nothing unsaved is dropped.
        const int n = vaSpread1->MaxRows();
        // With three rows, Enter on row 3 gives a fourth, provided row 3 has a name; without that
        // test, repeated Enter would pile up empty rows.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && n > 0 && vaSpread1->ActiveRow() == n
            && !vaSpread1->GetText(n, kAd).trimmed().isEmpty())
            vaSpread1->SetMaxRows(n + 1);
    });
    // This is a second handler on the same signal. Both run for a key press, but their keys do not
    // overlap, so the order of the two does not matter.
    connect(vaSpread1, &SpreadGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers, bool *handled) {
        // While a cell is being typed in, Insert and Delete belong to the text.
        if (vaSpread1->EditMode())
            return;
        if (key == Qt::Key_Insert) {
            *handled = true;
            Satir_Ekle_Click();
        } else if (key == Qt::Key_Delete) {
            *handled = true;
            Satir_Sil_Click();
        }
    });
    // Comes last because the load needs both grids and KayitTus to exist, and because
    // yetkileri_oku ends by disabling KayitTus, whatever the fill may have set off through the
    // connections above.
    kullanicilariYukle();
}

// Refills the user grid from the main database and shows the rights of the first row. Without an
// open database the list is simply empty.
void frmKullaniciBelirlemeSifre::kullanicilariYukle()
{
    const QStringList names =
        gAnaVeritabani ? KullaniciYetkileri::Kullanicilar(*gAnaVeritabani) : QStringList();
    vaSpread1->SetMaxRows(0);
    // At least one row is kept: with no users, qMax(1, 0) gives 1, so row 1 exists for the calls
    // below and can take the first user.
    vaSpread1->SetMaxRows(qMax(1, int(names.size())));
    for (int r = 1; r <= names.size(); ++r) {
        vaSpread1->SetText(r, kAd, names[r - 1]);
        // The tag records that this row is stored, and under which name. A row without a tag is
        // treated as a new user by yetkileri_oku and yetkileri_yaz.
        vaSpread1->SetTag(r, kAd, names[r - 1]);
    }
    vaSpread1->SetActiveCell(1, kAd);
    yetkileri_oku(1);
}

// Fills the rights grid for one row of the user grid, then takes a new snapshot and clears the
// unsaved flag. Marks not saved before the call are overwritten, so callers that want to keep them
// must save first.
void frmKullaniciBelirlemeSifre::yetkileri_oku(int row)
{
    // The rights are looked up by the tag and not by the visible text, because the name in the
    // cell may have been edited without being saved. An empty tag skips the query.
    const QString stored = vaSpread1->GetTag(row, kAd).trimmed();
    const QHash<QString, Yetki> rights = (gAnaVeritabani && !stored.isEmpty())
                                             ? YetkileriOku(*gAnaVeritabani, stored)
                                             : QHash<QString, Yetki>();
    // Every mark comes from the stored rows: a new user starts with a clean set.
    for (int r = 1; r <= vaSpread2->MaxRows(); ++r) {
        // Group rows have no boxes to set.
        if (vaSpread2->GetCellType(r, kOkuma) != SpreadGrid::CellType::Check)
            continue;
        // A command without a stored row is missing from the hash, and value() then returns a
        // default Yetki instead of failing.
        const Yetki y = rights.value(vaSpread2->GetText(r, kKod).trimmed());
        vaSpread2->SetChecked(r, kOkuma, y.okuma);
        vaSpread2->SetChecked(r, kYazma, y.yazma);
        vaSpread2->SetChecked(r, kGizle, y.gizli);
    }
    // The snapshot keeps the marks as the grid shows them next to those the file held, both under
    // the same stored name. Kaydet gets it at the next save to tell the officer's changes from
    // those made elsewhere.
    m_anlik.doldu(Degerler(stored, ekranYetkileri()), Degerler(stored, rights));
    // Must follow the fill, since setting the boxes may have enabled the button.
    KayitTus->setEnabled(false);
}

// Collects the marks of the program rows, keyed by trimmed command code; group rows are skipped.
// Were a code to appear on two rows, the lower row would win, because insert replaces an earlier
// entry.
QHash<QString, Yetki> frmKullaniciBelirlemeSifre::ekranYetkileri() const
{
    QHash<QString, Yetki> yetkiler;
    for (int r = 1; r <= vaSpread2->MaxRows(); ++r) {
        if (vaSpread2->GetCellType(r, kOkuma) != SpreadGrid::CellType::Check)
            continue;
        yetkiler.insert(vaSpread2->GetText(r, kKod).trimmed(),
                        Yetki{vaSpread2->IsChecked(r, kOkuma), vaSpread2->IsChecked(r, kYazma),
                              vaSpread2->IsChecked(r, kGizle)});
    }
    return yetkiler;
}

// Searches from the top and returns the first program row with this code. Grid rows start at 1, so
// 0 is free to mean "not found".
int frmKullaniciBelirlemeSifre::komutSatiri(const QString &kod) const
{
    for (int r = 1; r <= vaSpread2->MaxRows(); ++r) {
        if (vaSpread2->GetCellType(r, kOkuma) == SpreadGrid::CellType::Check
            && vaSpread2->GetText(r, kKod).trimmed() == kod)
            return r;
    }
    return 0;
}

bool frmKullaniciBelirlemeSifre::yetkileri_yaz()
{
    return yetkileri_yaz(vaSpread1->ActiveRow());
}

// Stores the user of the given row with the marks now in the rights grid, so the grid must still
// show that user's marks. It dereferences gAnaVeritabani, which kaydet checks beforehand. On
// success the row's tag, the snapshot and KayitTus are brought in line with the file.
bool frmKullaniciBelirlemeSifre::yetkileri_yaz(int row)
{
    KullaniciKaydi kayit;
    // The tag gives the old name and the cell the new one: tag "A" with text "B" is a rename, an
    // empty tag with text "B" is a new user.
    kayit.eskiAd = vaSpread1->GetTag(row, kAd).trimmed();
    kayit.ad = vaSpread1->GetText(row, kAd).trimmed();
    const QString sifre = vaSpread1->GetText(row, kSifre).trimmed();
    // A new user needs both a name and a password. For a stored user the name is enough, and an
    // empty password cell is accepted.
    if (kayit.ad.isEmpty() || (kayit.eskiAd.isEmpty() && sifre.isEmpty()))
        return false; // an unfinished row waits for its name and password
    // The hash is filled in only when something was typed, so an empty cell leaves sifreKaydi as
    // it was created.
    if (!sifre.isEmpty())
        kayit.sifreKaydi = Kullanicilar::SifreOzeti(sifre);
    kayit.yetkiler = ekranYetkileri();
    AyarKaydi::HucreKaydi k;
    const KayitSonucu sonuc = Kaydet(*gAnaVeritabani, kayit, &m_anlik, &k);
    // The user was deleted after this window read him, so there is nothing to merge and the method
    // stops before the grid is touched.
    if (sonuc == KayitSonucu::Silinmis) {
        MsgBox(AyarKaydi::CakismaMesaji({{u"Kullanıcı"_s, u"(silinmiş)"_s, kayit.eskiAd}}, u"şu kullanıcı"_s),
               vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    // Only a stored user has file values to compare with. The merge runs after a successful save
    // as well as after a conflict, because in both cases the file may hold marks this grid does
    // not show yet.
    if (!kayit.eskiAd.isEmpty() && (sonuc == KayitSonucu::Kaydedildi || sonuc == KayitSonucu::Cakisti)) {
        // The grid takes the file's mark wherever the file changed since it was filled; the
        // officer's other changes stay on it.
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        // Both lists are taken over into the grid, but only the entries in cakisanlar are named in
        // the message.
        for (const AyarKaydi::Anahtar &a : k.plan.dosyadan + k.plan.cakisanlar) {
            const int r = komutSatiri(KomutKodu(a));
            // Translates the database column into the grid column. Any other column gives 0 and is
            // skipped below, as is a command the grid does not show.
            const int c = a.sutun == u"KullaniciOkuma"_s   ? kOkuma
                          : a.sutun == u"KullaniciYazma"_s ? kYazma
                          : a.sutun == u"KullaniciGizli"_s ? kGizle
                                                           : 0;
            if (r == 0 || c == 0)
                continue;
            const auto isaret = [](bool b) { return b ? u"İşaretli"_s : u"İşaretsiz"_s; };
            // The officer's own mark has to be read here, before SetChecked below replaces it with
            // the file's.
            if (k.plan.cakisanlar.contains(a))
                cakisanlar.append({vaSpread2->GetText(r, kProgramAdi).trimmed() + u" ("_s
                                       + vaSpread2->GetText(0, c).trimmed() + u")"_s,
                                   isaret(k.dosya.value(a) == u"1"_s), isaret(vaSpread2->IsChecked(r, c))});
            // "1" stands for a ticked box; any other value, or a key the file lacks, clears it.
            vaSpread2->SetChecked(r, c, k.dosya.value(a) == u"1"_s);
        }
        // After a write the rows are stored under the new name, otherwise still under the old one,
        // and the snapshot has to use the name that is really in the file.
        m_anlik.sonra(k.plan, k.yazildi(), Degerler(k.yazildi() ? kayit.ad : kayit.eskiAd, ekranYetkileri()),
                      k.dosya);
        // On a conflict the grid now shows the file's marks, and KayitTus is not switched off
        // here, so the officer can look them over and save again.
        if (!k.yazildi()) {
            MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"şu yetkiler"_s), vb::Exclamation, u"DİKKAT"_s);
            return false;
        }
    }
    // By now a deleted user and a conflict have been dealt with; the outcomes left here are the
    // other refusals and errors. The database's own reason is added only for Hata.
    if (sonuc != KayitSonucu::Kaydedildi) {
        // A failed write says why in plain words; the detail goes to the error log.
        const QString neden =
            sonuc == KayitSonucu::Hata
                ? u"\r\n"_s + Genel_Ayarlar::VeritabaniHatasi(*gAnaVeritabani, u"KullaniciKaydet"_s)
                : QString();
        MsgBox(Mesaj(sonuc) + neden, vb::Critical, u"Dikkat"_s);
        return false;
    }
    // A new user is stored now: the grid as it stands is what the file holds.
    if (kayit.eskiAd.isEmpty())
        m_anlik.doldu(Degerler(kayit.ad, kayit.yetkiler), Degerler(kayit.ad, kayit.yetkiler));
    // The logged-in user keeps his rights in the main window under his new name.
    if (!kayit.eskiAd.isEmpty() && turkishCompare(kayit.eskiAd, gKullaniciAdi.trimmed()) == 0)
        gKullaniciAdi = kayit.ad;
    // The password is not kept on screen once it is stored.
    vaSpread1->SetText(row, kSifre, QString());
    // The tag must follow the stored name. With the old tag kept, the next save of this row would
    // count as a new user or as a rename from a name that is gone.
    vaSpread1->SetTag(row, kAd, kayit.ad);
    vaSpread1->SetText(row, kAd, kayit.ad);
    // Comes after the cell updates above, which may enable the button again through the Change
    // signal.
    KayitTus->setEnabled(false);
    return true;
}

// Gate in front of yetkileri_yaz: the right to write is checked first, then that a database is
// open. The && keeps yetkileri_yaz from running with a null pointer.
bool frmKullaniciBelirlemeSifre::kaydet(int row)
{
    if (!YazmaYetkisiVar(this))
        return false;
    return gAnaVeritabani && yetkileri_yaz(row);
}

void frmKullaniciBelirlemeSifre::KayitTus_Click()
{
    // The result is not needed here: a failed save leaves KayitTus enabled, so the changes still
    // count as unsaved.
    kaydet(vaSpread1->ActiveRow());
}

void frmKullaniciBelirlemeSifre::degisti()
{
    KayitTus->setEnabled(true);
}

// Ticks or clears one column of the rights grid for all program rows, switching between the two
// with each click. With tag "1", a click on the "Okuma" button ticks every box in column 2, sets
// the tag to "0" and changes the caption to "İşaretsiz"; the next click clears the column and
// restores tag and caption.
void frmKullaniciBelirlemeSifre::kolonIsaretle(QPushButton *button, int col, QStringView name)
{
    if (vaSpread2->MaxRows() < 1)
        return;
    // Set directly, so the column counts as changed even if every box already had the wanted
    // state.
    KayitTus->setEnabled(true);
    const bool set = button->property("tag").toString() == u"1"_s;
    for (int r = 1; r <= vaSpread2->MaxRows(); ++r) {
        if (vaSpread2->GetCellType(r, col) == SpreadGrid::CellType::Check)
            vaSpread2->SetChecked(r, col, set);
    }
    const QString tag = set ? u"0"_s : u"1"_s;
    button->setProperty("tag", tag);
    button->setText(tag == u"1"_s ? name.toString() + u" İş&aretli  "_s : name.toString() + u" İş&aretsiz"_s);
    // The click has already toggled the checkable button by itself; setting the state from the tag
    // keeps look and meaning together.
    button->setChecked(tag != u"1"_s);
}

// Adds an empty row at the end and makes it active, unless the last row is still without a name.
void frmKullaniciBelirlemeSifre::Command3_Click()
{
    const int n = vaSpread1->MaxRows();
    if (n > 0 && vaSpread1->GetText(n, kAd).trimmed().isEmpty())
        return; // an empty row is already waiting
    vaSpread1->SetMaxRows(n + 1);
    vaSpread1->SetActiveCell(n + 1, kAd);
    txtKullaniciAdi->clear();
    // The new row has no tag, so this clears the marks and starts a snapshot for a user without a
    // stored name.
    yetkileri_oku(n + 1);
    vaSpread1->SetEditMode(true);
}

// Removes the user of the active row. A stored user is deleted from the database first and his row
// goes only if that worked; a row that was never stored just leaves the grid, and one without any
// name goes without a question.
void frmKullaniciBelirlemeSifre::Command6_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (vaSpread1->MaxRows() < 1)
        return;
    const int row = vaSpread1->ActiveRow();
    if (row < 1 || row > vaSpread1->MaxRows())
        return;
    const QString stored = vaSpread1->GetTag(row, kAd).trimmed();
    const QString shown = vaSpread1->GetText(row, kAd).trimmed();
    // The question names the stored user, even when the cell has been edited, because that is the
    // one Sil deletes.
    const QString name = stored.isEmpty() ? shown : stored;
    if (!name.isEmpty()) {
        if (MsgBox(u"'"_s + name + u"' Kullanıcısını Silmek İstediğinizden Eminmisiniz ?"_s,
                   vb::YesNo | vb::DefaultButton2)
            != vb::Yes)
            return;
        if (!stored.isEmpty()) {
            // Held in an optional so that reset() can end it before a message box opens.
            std::optional<Genel_Ayarlar::KumSaati> kumSaati(std::in_place);
            const SilmeSonucu sonuc =
                gAnaVeritabani ? Sil(*gAnaVeritabani, stored, gKullaniciAdi) : SilmeSonucu::Hata;
            kumSaati.reset();
            // A null database also ends up here as Hata. VeritabaniHatasi needs a database to ask,
            // so in that case the general text of Mesaj is used.
            if (sonuc == SilmeSonucu::Hata) {
                const QString neden =
                    gAnaVeritabani ? Genel_Ayarlar::VeritabaniHatasi(*gAnaVeritabani, u"KullaniciSil"_s)
                                   : Mesaj(sonuc);
                MsgBox(u"Hata Oluştu : "_s + neden, vb::OKOnly, u"Dikkat"_s);
                return;
            }
            if (sonuc != SilmeSonucu::Silindi) {
                MsgBox(Mesaj(sonuc), vb::Critical, u"Dikkat"_s);
                return;
            }
        }
    }
    // Unsaved changes went with the user; leaving his row must not offer to store them again.
    KayitTus->setEnabled(false);
    vaSpread1->DeleteRows(row, 1);
    if (vaSpread1->MaxRows() > 0) {
        // The following user moves up into the same row number. If the last row was deleted, the
        // selection goes to the new last one: row 4 of 4 leaves three rows, and qMin(4, 3) gives
        // 3.
        const int next = qMin(row, vaSpread1->MaxRows());
        vaSpread1->SetActiveCell(next, kAd);
        txtKullaniciAdi->setText(vaSpread1->GetText(next, kAd));
        yetkileri_oku(next);
    }
}

void frmKullaniciBelirlemeSifre::Command5_Click()
{
    // Prints the rights as the grid shows them, for the user of the active row.
    QList<arKullaniciYetkileri::Satir> satirlar;
    for (int r = 1; r <= vaSpread2->MaxRows(); ++r) {
        // The !grup tests below keep IsChecked away from group rows, whose cells are not tick
        // boxes.
        const bool grup = vaSpread2->GetCellType(r, kOkuma) != SpreadGrid::CellType::Check;
        satirlar.append({vaSpread2->GetText(r, kProgramAdi).trimmed(), grup,
                         !grup && vaSpread2->IsChecked(r, kOkuma), !grup && vaSpread2->IsChecked(r, kYazma),
                         !grup && vaSpread2->IsChecked(r, kGizle)});
    }
    const int row = vaSpread1->ActiveRow();
    // The name is taken from the cell, so the printout carries it as typed, also before it is
    // saved.
    const QString ad = row >= 1 ? vaSpread1->GetText(row, kAd).trimmed() : QString();
    ReportViewer::showModal(std::make_unique<arKullaniciYetkileri>(ad, satirlar), this);
}

// Inserts an empty row at the active position and moves to it by way of satiraGec, so unsaved
// changes get the usual question.
void frmKullaniciBelirlemeSifre::Satir_Ekle_Click()
{
    const int row = vaSpread1->ActiveRow();
    if (vaSpread1->MaxRows() < 1 || row < 1)
        return;
    // The empty row takes the place of the active one; the user shown so far moves down and
    // is left as when another row is chosen.
    vaSpread1->InsertRows(row, 1);
    vaSpread1->SetActiveCell(0, 0); // the view's cursor moved down with the old row
    vaSpread1->SetActiveCell(row, kAd);
    // With row 2 active, the new row becomes row 2 and its former user row 3. The call is then
    // satiraGec(3, 2), and a save goes to row 3, where that user now stands.
    satiraGec(row + 1, row);
    vaSpread1->SetEditMode(true);
}

void frmKullaniciBelirlemeSifre::Satir_Sil_Click()
{
    // The last remaining row is not deleted from the menu or by the Delete key.
    if (vaSpread1->MaxRows() > 1)
        Command6_Click(); // deleting a user always asks first
}

void frmKullaniciBelirlemeSifre::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    vaSpread2->setFocus();
}

// Handles the change from one user row to another. The move goes ahead whatever the answer to the
// question is.
void frmKullaniciBelirlemeSifre::satiraGec(int oldRow, int newRow)
{
    // There is nothing to do without a target row, or when the row stays the same.
    if (newRow < 1 || newRow == oldRow)
        return;
    if (KayitTus->isEnabled()
        && MsgBox(u"Değişiklikler Kaydedilsin Mi?"_s, vb::YesNo | vb::Question, u"Değişiklik Yaptınız"_s)
               == vb::Yes) {
        kaydet(oldRow); // the save works on the row being left
    }
    txtKullaniciAdi->setText(vaSpread1->GetText(newRow, kAd));
    // Must come after the save: kaydet reads the rights grid and the snapshot, and this call
    // overwrites both with those of the new row.
    yetkileri_oku(newRow);
}

// Asks about unsaved changes before closing. The question has to be put here, because closeEvent
// accepts without asking.
void frmKullaniciBelirlemeSifre::Command2_Click()
{
    if (KayitTus->isEnabled()
        && MsgBox(u"Değişiklikler Kaydedilsin mi?"_s, vb::YesNo | vb::Question, u"Dikkat"_s) == vb::Yes)
        kaydet(vaSpread1->ActiveRow());
    close();
}

void frmKullaniciBelirlemeSifre::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar discards unsaved changes, as it always has.
    event->accept();
}
