/*
 * Manages the topics of one subject at a time in the active exam. The combo box chooses the
 * subject, and KonulariSpreadeYaz reads its topics into the grid, whose hidden column carries the
 * topic ids that editing and deleting need. Adding and editing go through girisAc and the entry
 * dialog; deletions ask first, and then the grid is read again. A separate frame takes another
 * exam's number and copies that exam's topics through konuAktar. Each action opens the database
 * for itself, so the stored data and not the grid is what counts.
 */
#include "definition/ui/frmKonuTanimlama.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/KonuIslemleri.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmKonuGiris.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Columns of the topic grid.
enum KonuSutunu { kKonuKod = 1, kKonuAd = 2, kKonuID = 3, kSutunSayisi = 3 };

} // namespace

frmKonuTanimlama::frmKonuTanimlama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmKonuTanimlama"_s);
    setWindowTitle(u"Konu Tanımlama"_s);
    lblBaslik = new QLabel(u"Konu Tanımlama"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    cmbDersler = new QComboBox(this);
    cmbDersler->setObjectName(u"cmbDersler"_s);
    sprKonular = new SpreadGrid(this);
    sprKonular->setObjectName(u"sprKonular"_s);
    sprKonular->setAccessibleName(u"Konular"_s);
    sprKonular->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    sprKonular->SetMaxCols(kSutunSayisi);
    sprKonular->SetText(0, kKonuKod, u"Konu Kodu"_s);
    sprKonular->SetText(0, kKonuAd, u"Konu Adı"_s);
    sprKonular->SetText(0, kKonuID, u"Gizli KonuID"_s);
    // The id stays readable through the grid although the user does not see the column.
    sprKonular->SetColHidden(kKonuID, true);
    sprKonular->SetColWidth(kKonuAd, 50);
    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"Konu Ekle"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Konu Düzelt"_s);
    Command1 = WindowHelpers::Dugme(this, u"Command1"_s, u"Konu Al"_s);
    cmdSil = WindowHelpers::Dugme(this, u"cmdSil"_s, u"Konu Sil"_s);
    cmdTumunuSil = WindowHelpers::Dugme(this, u"cmdTumunuSil"_s, u"Tümünü Sil"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(u"Text1"_s);
    Command2 = WindowHelpers::Dugme(this, u"Command2"_s, u"Tamam"_s);
    Command3 = WindowHelpers::Dugme(this, u"Command3"_s, u"İptal"_s);
    auto *fh = new QHBoxLayout(Frame1);
    auto *lblSinavNo = new QLabel(u"Konuları alınacak sınavın Sınav Numarasını giriniz:"_s, Frame1);
    WindowHelpers::etiketle(lblSinavNo, Text1);
    fh->addWidget(lblSinavNo);
    fh->addWidget(Text1);
    // Adding the two buttons to the frame's layout makes the frame their parent, so they are shown
    // and hidden together with it.
    fh->addWidget(Command2);
    fh->addWidget(Command3);
    Frame1->hide();

    auto *ders = new QHBoxLayout;
    auto *lblDers = new QLabel(u"Ders Seçimi :"_s, this);
    WindowHelpers::etiketle(lblDers, cmbDersler);
    lblDers->setObjectName(u"lblDers"_s);
    ders->addWidget(lblDers);
    ders->addWidget(cmbDersler, 1);
    auto *d = new QHBoxLayout;
    for (QPushButton *b : {cmdYeni, cmdDuzenle, Command1, cmdSil, cmdTumunuSil})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(ders);
    v->addWidget(sprKonular, 1);
    v->addWidget(Frame1);
    v->addLayout(d);
    resize(640, 480);

    connect(cmbDersler, &QComboBox::currentIndexChanged, this, &frmKonuTanimlama::KonulariSpreadeYaz);
    connect(cmdYeni, &QPushButton::clicked, this, &frmKonuTanimlama::cmdYeni_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmKonuTanimlama::cmdDuzenle_Click);
    connect(cmdSil, &QPushButton::clicked, this, &frmKonuTanimlama::cmdSil_Click);
    connect(cmdTumunuSil, &QPushButton::clicked, this, &frmKonuTanimlama::cmdTumunuSil_Click);
    // Opens the number entry only; nothing is copied until Command2 is pressed.
    connect(Command1, &QPushButton::clicked, Frame1, &QWidget::show);
    connect(Command2, &QPushButton::clicked, this, &frmKonuTanimlama::Command2_Click);
    connect(Command3, &QPushButton::clicked, Frame1, &QWidget::hide);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    DefinitionUi::KayitListesiTuslari(
        sprKonular, [this] { cmdYeni_Click(); }, [this] { cmdDuzenle_Click(); }, [this] { cmdSil_Click(); });

    KorvenModule::FormuOrtala(this);
    // Comes last because it fills the combo box and the grid, which must exist by then.
    KonuDersleriniDoldur();
}

// Gives 0 when no subject is chosen; callers that must have a subject test the combo box's index
// themselves.
int frmKonuTanimlama::seciliDersID() const
{
    return cmbDersler->currentIndex() < 0 ? 0 : cmbDersler->currentData().toInt();
}

void frmKonuTanimlama::KonuDersleriniDoldur()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<KonuIslemleri::DersSecenek> dersler = KonuIslemleri::KonuDersleri(*db, gSinavTuru);
    // The subjects are already in the list, and KonulariSpreadeYaz opens the same database again
    // below.
    db.reset();
    // Adding the first item to an empty combo box makes it current and would start a grid refill,
    // as would clearing a filled box. With the signals blocked, the single call at the end does
    // the work once.
    const QSignalBlocker b(cmbDersler);
    cmbDersler->clear();
    for (const KonuIslemleri::DersSecenek &d : dersler)
        cmbDersler->addItem(d.metin, d.dersID);
    cmbDersler->setCurrentIndex(cmbDersler->count() > 0 ? 0 : -1);
    KonulariSpreadeYaz();
}

void frmKonuTanimlama::KonulariSpreadeYaz()
{
    // Cleared before the checks, so having no subject, or a database that does not open, leaves an
    // empty grid instead of another subject's topics.
    sprKonular->SetMaxRows(0);
    if (cmbDersler->currentIndex() < 0)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // The subject is given both by its id and by a code taken from the visible combo text, so the
    // wording of the items is also input to this read and cannot be changed for display alone.
    const QList<KonuIslemleri::KonuSatir> konular = KonuIslemleri::KonulariOku(
        *db, seciliDersID(), KonuIslemleri::DersKoduMetinden(cmbDersler->currentText()));
    sprKonular->SetMaxRows(int(konular.size()));
    for (int r = 1; r <= konular.size(); ++r) {
        sprKonular->SetText(r, kKonuKod, konular.at(r - 1).konuKod);
        sprKonular->SetText(r, kKonuAd, konular.at(r - 1).konuAd);
        sprKonular->SetText(r, kKonuID, konular.at(r - 1).konuID);
    }
}

// Opens the entry dialog for the chosen subject: id 0 adds a topic, a larger id edits that one.
// Write permission is not tested here because the dialog tests it when the user saves.
void frmKonuTanimlama::girisAc(int id, const QString &kod, const QString &ad)
{
    if (cmbDersler->currentIndex() < 0)
        return;
    frmKonuGiris dlg(this);
    dlg.DersID = seciliDersID();
    dlg.ID = id;
    dlg.Kod = kod;
    dlg.Ad = ad;
    // Refills the grid while the dialog is still open, so topics added one after another appear at
    // once.
    dlg.kaydedildi = [this] { KonulariSpreadeYaz(); };
    showModal(&dlg);
}

void frmKonuTanimlama::cmdYeni_Click()
{
    girisAc(0, QString(), QString());
}

// Column 3 is the hidden id, 1 the code and 2 the name; the topic picker's grid orders its columns
// differently.
void frmKonuTanimlama::cmdDuzenle_Click()
{
    const int r = sprKonular->ActiveRow();
    girisAc(int(Val(DefinitionUi::SatirHucresi(sprKonular, r, 3))),
            DefinitionUi::SatirHucresi(sprKonular, r, 1), DefinitionUi::SatirHucresi(sprKonular, r, 2));
}

void frmKonuTanimlama::cmdSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int r = sprKonular->ActiveRow();
    if (MsgBox(DefinitionUi::SatirHucresi(sprKonular, r, 2)
                   + u" konusunu silmek istediğinize emin misiniz?"_s,
               vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    const int konuID = int(Val(DefinitionUi::SatirHucresi(sprKonular, r, 3)));
    // An empty id cell gives 0, which stands for no stored topic, so nothing is deleted.
    if (konuID == 0)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (!KonuIslemleri::KonuSil(*db, konuID))
        MsgBox(KonuIslemleri::SilinemediMesaji(*db, u"frmKonuTanimlama.cmdSil_Click"_s), vb::Critical,
               u"DİKKAT"_s);
    db.reset();
    // Read again after a failure too, so the grid shows what is really stored.
    KonulariSpreadeYaz();
    // Deleting the last of 8 rows selects row 7; when no row is left, nothing is selected.
    const int hedef = std::min(r, sprKonular->MaxRows());
    if (hedef > 0)
        sprKonular->SetActiveCell(hedef, kKonuKod);
}

// Deletes the topics of the chosen subject, not those of the whole exam. The question names the
// subject from the combo box, while the delete goes by its id.
void frmKonuTanimlama::cmdTumunuSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (cmbDersler->currentIndex() < 0)
        return;
    if (MsgBox(cmbDersler->currentText() + u" dersinin tüm konularını silmek istediğinize emin misiniz?"_s,
               vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (!KonuIslemleri::DersKonulariniSil(*db, seciliDersID()))
        MsgBox(KonuIslemleri::SilinemediMesaji(*db, u"frmKonuTanimlama.cmdTumunuSil_Click"_s, true),
               vb::Critical, u"DİKKAT"_s);
    db.reset();
    KonulariSpreadeYaz();
}

// Copies topics from the exam whose number was typed into the active exam. The number is checked
// first, then the source is opened, then the user is asked, and the target is opened last, so an
// early return leaves the active exam untouched.
void frmKonuTanimlama::konuAktar()
{
    const int kaynakID = CInt(Val(Text1->text()));
    KonuIslemleri::AktarSonuc s =
        KonuIslemleri::KonuAktarKontrol(kaynakID, gSinavID, KorvenModule::SinavMDBYolu(kaynakID));
    // A missing number ends the copy without a message; the other refusals are explained to the
    // user.
    if (s == KonuIslemleri::AktarSonuc::NumaraYok)
        return;
    if (s != KonuIslemleri::AktarSonuc::Tamam) {
        MsgBox(KonuIslemleri::AktarMesaji(s, kaynakID), vb::Critical, u"DİKKAT"_s);
        return;
    }
    // The source is opened (and brought up to date) before anything of the active exam changes.
    std::unique_ptr<Db> kaynak = KorvenModule::OpenSinavMDB(kaynakID);
    if (!kaynak)
        return;
    if (MsgBox(KonuIslemleri::AktarSorusu(kaynakID), vb::YesNo | vb::Question | vb::DefaultButton2,
               u"DİKKAT"_s)
        != vb::Yes)
        return;
    std::unique_ptr<Db> hedef = KorvenModule::OpenSinavMDB(gSinavID);
    if (!hedef)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The target comes first and the source second; swapping them would reverse the direction of
    // the copy.
    const bool ok = KonuIslemleri::KonuAktar(*hedef, *kaynak);
    // Restored before the result is tested, so the error message does not appear under the wait
    // cursor and the override set above is undone on both outcomes.
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        MsgBox(KonuIslemleri::AktarMesaji(KonuIslemleri::AktarSonuc::Hata, kaynakID), vb::Critical,
               u"DİKKAT"_s);
        return;
    }
    // Hidden only after a successful copy; after a refusal the frame and the typed number stay for
    // another try.
    Frame1->hide();
}

void frmKonuTanimlama::Command2_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    konuAktar();
    // Runs whatever the outcome, as konuAktar reports none. Both of its connections are closed by
    // then, because they end with that method.
    KonulariSpreadeYaz();
}
