/*
 * Lets the user find one topic by typing, and add, change or delete topics on the way. Each change
 * of the search box runs KonulariAra, which reads the matches from the active exam's database into
 * the grid. The focus stays in the box while eventFilter passes its keys to SecimTusuIsle, which
 * moves the active row. Choosing a row sets m_secildi and closes the dialog, after which FormOpen
 * reads the id and name from the grid. Each database action opens its own connection and closes it
 * before the list is read again.
 */
#include "definition/ui/frmKonuSecim.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Columns of the topic grid.
enum KonuSutunu { kKonuID = 1, kKonuKod = 2, kKonuAd = 3, kSutunSayisi = 3 };

} // namespace

frmKonuSecim::frmKonuSecim(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmKonuSecim"_s);
    setWindowTitle(u"Konu Listesi"_s);
    frmKonuArama = new QGroupBox(u"Konu Arama"_s, this);
    frmKonuArama->setObjectName(u"frmKonuArama"_s);
    lblAd = new QLabel(u"Konu Adı"_s, frmKonuArama);
    lblAd->setObjectName(u"lblAd"_s);
    txtAd = new QLineEdit(frmKonuArama);
    txtAd->setObjectName(u"txtAd"_s);
    auto *ah = new QHBoxLayout(frmKonuArama);
    ah->addWidget(lblAd);
    ah->addWidget(txtAd, 1);

    frmKonular = new QGroupBox(u"Konu Listesi"_s, this);
    frmKonular->setObjectName(u"frmKonular"_s);
    sprKonular = new SpreadGrid(frmKonular);
    sprKonular->setObjectName(u"sprKonular"_s);
    sprKonular->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    sprKonular->SetMaxCols(kSutunSayisi);
    sprKonular->SetText(0, kKonuID, u"Konu ID"_s);
    sprKonular->SetText(0, kKonuKod, u"Konu Kodu"_s);
    sprKonular->SetText(0, kKonuAd, u"Konu Adı"_s);
    sprKonular->SetColWidth(kKonuAd, 45);
    (new QVBoxLayout(frmKonular))->addWidget(sprKonular);

    cmdKaydet = WindowHelpers::Dugme(this, u"cmdKaydet"_s, u"Kaydet"_s);
    CmdSil = WindowHelpers::Dugme(this, u"CmdSil"_s, u"Konu Sil"_s);
    cmdDuzenle = WindowHelpers::Dugme(this, u"cmdDuzenle"_s, u"Konu Düzelt"_s);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"T&amam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İ&ptal"_s);
    cmdKaydet->setEnabled(false);
    auto *d = new QHBoxLayout;
    for (QPushButton *b : {cmdKaydet, CmdSil, cmdDuzenle})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(cmdTamam);
    d->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(frmKonuArama);
    v->addWidget(frmKonular, 1);
    v->addLayout(d);
    resize(600, 460);

    // Arrow, page and Enter keys typed in the search box reach the list through this filter.
    txtAd->installEventFilter(this);
    connect(txtAd, &QLineEdit::textChanged, this, &frmKonuSecim::KonulariAra);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmKonuSecim::cmdKaydet_Click);
    connect(CmdSil, &QPushButton::clicked, this, &frmKonuSecim::CmdSil_Click);
    connect(cmdDuzenle, &QPushButton::clicked, this, &frmKonuSecim::cmdDuzenle_Click);
    connect(cmdTamam, &QPushButton::clicked, this, &frmKonuSecim::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(sprKonular, &SpreadGrid::DblClick, this, [this](int, int) { cmdTamam_Click(); });
    // Enter pressed while the grid has the focus; the event filter handles Enter in the search box
    // only.
    connect(sprKonular, &SpreadGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers, bool *handled) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            *handled = true;
            cmdTamam_Click();
        }
    });
}

bool frmKonuSecim::FormOpen(QWidget *sender, int dersID, int &konuID, QString &konuAd)
{
    frmKonuSecim dlg(sender);
    KorvenModule::FormuOrtala(&dlg);
    dlg.DersID = dersID;
    {
        // Without the blocker, setting the text would run a search of its own. The explicit search
        // below is needed in any case, because an empty text changes nothing and would send no
        // signal.
        const QSignalBlocker b(dlg.txtAd);
        dlg.txtAd->setText(konuAd);
    }
    dlg.KonulariAra();
    showModal(&dlg);
    if (!dlg.m_secildi)
        return false;
    // The dialog is a local object and so outlives its closing; the grid still holds the rows and
    // the active row.
    const int r = dlg.sprKonular->ActiveRow();
    konuID = int(CDbl(INFRA::N_TVAL(dlg.sprKonular->GetText(r, kKonuID)).toString()));
    konuAd = INFRA::N_NULL(dlg.sprKonular->GetText(r, kKonuAd));
    return true;
}

// Empties the grid before opening the database, so a failed opening leaves no rows of an earlier
// search behind. The save button is enabled only after a search that ran and found nothing; a
// failed opening leaves it disabled.
void frmKonuSecim::KonulariAra()
{
    cmdKaydet->setEnabled(false);
    sprKonular->SetMaxRows(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<KonuIslemleri::KonuSatir> l = KonuIslemleri::KonulariAra(*db, txtAd->text());
    sprKonular->SetMaxRows(int(l.size()));
    // Grid rows count from 1 because row 0 holds the captions, while the list counts from 0.
    for (int r = 1; r <= l.size(); ++r) {
        sprKonular->SetText(r, kKonuID, l.at(r - 1).konuID);
        sprKonular->SetText(r, kKonuKod, l.at(r - 1).konuKod);
        sprKonular->SetText(r, kKonuAd, l.at(r - 1).konuAd);
    }
    if (l.isEmpty())
        cmdKaydet->setEnabled(true);
}

// Does no range check: callers pass a row between 1 and MaxRows.
void frmKonuSecim::satiraGit(int row)
{
    sprKonular->SetActiveCell(row, kKonuKod);
}

// The grid's rows and columns count from 1 and the sheet's indexes from 0, hence the subtractions.
// The scan stops at the first unseen row after the run has begun, so the rows further down are not
// tested.
QPair<int, int> frmKonuSecim::gorunenSatirlar() const
{
    const QRect pencere = sprKonular->viewport()->rect();
    int ilk = 0;
    int adet = 0;
    for (int r = 1; r <= sprKonular->MaxRows(); ++r) {
        const QRect hucre = sprKonular->visualRect(sprKonular->sheet()->index(r - 1, kKonuKod - 1));
        const bool gorunur = !sprKonular->isRowHidden(r - 1) && hucre.isValid() && hucre.intersects(pencere);
        if (gorunur) {
            if (ilk == 0)
                ilk = r;
            ++adet;
        } else if (ilk != 0) {
            break;
        }
    }
    return {ilk, adet};
}

// Moves the active row for a key typed in the search box. Down and Up stop at the last and first
// row instead of wrapping round.
void frmKonuSecim::SecimTusuIsle(int key)
{
    const int aktif = sprKonular->ActiveRow();
    const int n = sprKonular->MaxRows();
    switch (key) {
    case Qt::Key_Down:
        if (aktif < n)
            satiraGit(aktif + 1);
        break;
    case Qt::Key_Up:
        if (aktif > 1)
            satiraGit(aktif - 1);
        break;
    case Qt::Key_Home:
        if (n > 1)
            satiraGit(1);
        break;
    case Qt::Key_End:
        if (n > 0)
            satiraGit(n);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const auto [ilk, adet] = gorunenSatirlar();
        if (adet == 0)
            break;
        // A page is the number of rows now in view, counted from the first visible row and not
        // from the active one. With rows 5 to 14 in view, ilk is 5 and adet 10: Page Up gives
        // max(1, -5) = 1, and Page Down gives 24, or 20 in a list of 20 rows.
        if (key == Qt::Key_PageUp)
            satiraGit(std::max(1, ilk - adet));
        else
            satiraGit(std::min(n, ilk + adet - 1 + adet));
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with no active row does nothing, so a search without matches does not close the
        // picker.
        if (sprKonular->ActiveRow() > 0)
            cmdTamam_Click();
        break;
    default: break;
    }
}

// end(false) moves the caret behind the text without selecting it, so further typing adds to the
// search text instead of replacing it.
void frmKonuSecim::aramaKutusunaDon()
{
    txtAd->setFocus();
    txtAd->end(false);
}

void frmKonuSecim::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    aramaKutusunaDon();
}

void frmKonuSecim::changeEvent(QEvent *event)
{
    // Back from the topic entry window (or any other window): the user goes on typing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        aramaKutusunaDon();
    QDialog::changeEvent(event);
}

// Returning true keeps a key from the text box and from the dialog's own handling of Enter. Home
// and End are left out of that list: they move the active row and then also the caret in the box.
bool frmKonuSecim::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtAd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        SecimTusuIsle(key);
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down
            || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmKonuSecim::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    if (KonuIslemleri::SecimKonusuEkle(*db, DersID, txtAd->text()) == KonuIslemleri::SecimEkleSonuc::Hata) {
        // The engine's refusal in plain Turkish; its own words go to the error log. The text
        // stays in the box to be corrected.
        MsgBox(KonuIslemleri::GirisMesaji(KonuIslemleri::GirisSonuc::Hata, {}, {}) + u"\r\n"_s
                   + Genel_Ayarlar::VeritabaniHatasi(*db, u"frmKonuSecim.cmdKaydet_Click"_s),
               vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        aramaKutusunaDon();
        return;
    }
    // Closed first because the search opens the database again.
    db.reset();
    txtAd->clear();
    // clear() already starts a search through textChanged when the box held text; this call also
    // refills the list when the box was empty.
    KonulariAra();
}

void frmKonuSecim::CmdSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int r = sprKonular->ActiveRow();
    if (MsgBox(DefinitionUi::SatirHucresi(sprKonular, r, 3)
                   + u" konusunu silmek istediğinize emin misiniz?"_s,
               vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
        != vb::Yes)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // A delete that fails says why, and the list shows what is stored.
    if (!KonuIslemleri::KonuSil(*db, int(Val(DefinitionUi::SatirHucresi(sprKonular, r, 1)))))
        MsgBox(KonuIslemleri::SilinemediMesaji(*db, u"frmKonuSecim.CmdSil_Click"_s), vb::Critical,
               u"DİKKAT"_s);
    db.reset();
    KonulariAra();
    // Keeps the selection near the deleted row: deleting row 5 of 5 leaves 4 rows and selects row
    // 4. An emptied list gives 0 and selects nothing.
    const int hedef = std::min(r, sprKonular->MaxRows());
    if (hedef > 0)
        sprKonular->SetActiveCell(hedef, kKonuID);
}

void frmKonuSecim::cmdDuzenle_Click()
{
    const int r = sprKonular->ActiveRow();
    frmKonuGiris dlg(this);
    dlg.DersID = DersID;
    dlg.ID = int(Val(DefinitionUi::SatirHucresi(sprKonular, r, 1)));
    dlg.Kod = DefinitionUi::SatirHucresi(sprKonular, r, 2);
    dlg.Ad = DefinitionUi::SatirHucresi(sprKonular, r, 3);
    showModal(&dlg);
    // The entry dialog gets no kaydedildi callback here, so the list is read again once it has
    // closed, whether or not anything was saved.
    KonulariAra();
    // The new list may be shorter, for instance when the changed name no longer matches the search
    // text, so the old row number is checked first.
    if (r > 0 && r <= sprKonular->MaxRows())
        sprKonular->SetActiveCell(r, kKonuID);
    aramaKutusunaDon();
}

// Closes the dialog in either case; m_secildi, not the dialog's result code, tells FormOpen
// whether a row was chosen.
void frmKonuSecim::cmdTamam_Click()
{
    if (sprKonular->ActiveRow() > 0 && sprKonular->ActiveRow() <= sprKonular->MaxRows())
        m_secildi = true;
    accept();
}
