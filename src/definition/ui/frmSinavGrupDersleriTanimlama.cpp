/*
 * Shows the sub-subjects of one grouped subject in a grid and opens an editor for the active row.
 * The caller assigns the public members after construction, so the grid is filled at the first
 * show and not in the constructor. The fill is kept in m_pencere, which the editor can reach
 * through pencere(), and altDersKaydedildi() marks that something was saved. When the window
 * closes with that mark set, done() has the parent's question count written to the exam file and
 * calls ustDersGuncellendi if the number differs from SoruSayisi.
 */
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/GrupDersleri.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavGrupDersGiris.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Columns of the group-subject grid.
enum GrupDersSutunu { kKod = 1, kAd = 2, kSoruSayisi = 3, kDersID = 4, kSutunSayisi = 4 };

} // namespace

frmSinavGrupDersleriTanimlama::frmSinavGrupDersleriTanimlama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSinavGrupDersleriTanimlama"_s);
    setWindowTitle(u"Test Deslerini Tanımlama"_s);
    lblBaslik = new QLabel(u"Grup Derslerini Tanımlama"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    sprDersler = new SpreadGrid(this);
    sprDersler->setAccessibleName(lblBaslik->text()); // the heading over it names it
    sprDersler->setObjectName(u"sprDersler"_s);
    sprDersler->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    // The lower header row holds the fixed titles below; the upper one is left for the subject's
    // name, which is not known yet.
    sprDersler->SetColHeaderRows(2);
    sprDersler->SetMaxCols(kSutunSayisi);
    sprDersler->SetHeaderText(2, kKod, u"Ders Kodu"_s);
    sprDersler->SetHeaderText(2, kAd, u"Ders Adı"_s);
    sprDersler->SetHeaderText(2, kSoruSayisi, u"Soru Sayısı"_s);
    sprDersler->SetHeaderText(2, kDersID, u"Ders ID"_s);
    // The hidden column keeps the sub-subject's id in its row, where cmdDuzenle_Click reads it
    // back.
    sprDersler->SetColHidden(kDersID, true);
    cmdYeni = new QPushButton(u"Ders Ekle"_s, this);
    cmdYeni->setObjectName(u"cmdYeni"_s);
    cmdDuzenle = new QPushButton(u"Ders Düzelt"_s, this);
    cmdDuzenle->setObjectName(u"cmdDuzenle"_s);
    CmdSil = new QPushButton(u"Ders Sil"_s, this);
    CmdSil->setObjectName(u"CmdSil"_s);
    cmdCikis = new QPushButton(u"Çıkış"_s, this);
    cmdCikis->setObjectName(u"cmdCikis"_s);
    // No click handler is connected for adding or deleting, so both buttons stay disabled.
    cmdYeni->setEnabled(false);
    CmdSil->setEnabled(false);

    auto *d = new QHBoxLayout;
    for (QPushButton *b : {cmdYeni, cmdDuzenle, CmdSil})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addWidget(sprDersler, 1);
    v->addLayout(d);

    connect(cmdDuzenle, &QPushButton::clicked, this, &frmSinavGrupDersleriTanimlama::cmdDuzenle_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    connect(sprDersler, &SpreadGrid::DblClick, this, [this](int row, int col) {
        // Data cells count from 1, so a double click reported on row or column 0 opens nothing.
        if (row >= 1 && col >= 1)
            cmdDuzenle_Click();
    });
    connect(sprDersler, &SpreadGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers, bool *handled) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            *handled = true;
            cmdDuzenle_Click();
        }
    });
}

void frmSinavGrupDersleriTanimlama::showEvent(QShowEvent *event)
{
    // The members are set after construction: the grid is filled when the window appears.
    if (!m_yuklendi) {
        // A window can be shown again after being hidden; the flag keeps a later show from
        // centring it and filling the grid a second time.
        m_yuklendi = true;
        KorvenModule::FormuOrtala(this);
        DersleriSpreadeYaz();
    }
    QDialog::showEvent(event);
}

void frmSinavGrupDersleriTanimlama::DersleriSpreadeYaz()
{
    sprDersler->SetHeaderText(1, kKod, DersAdi);
    // Emptied before the file is opened, so a failed open leaves no rows from an earlier fill.
    sprDersler->SetMaxRows(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // The result must stay in the member: the reference below points into it, and pencere() hands
    // out the same data after this method has returned.
    m_pencere = GrupDersleri::PencereyiDoldur(*db, DersID);
    const QList<GrupDersleri::AltDers> &dersler = m_pencere.dersler;
    sprDersler->SetMaxRows(int(dersler.size()));
    // Grid rows count from 1 and the list from 0, so row 1 shows dersler.at(0).
    for (int r = 1; r <= dersler.size(); ++r) {
        const GrupDersleri::AltDers &d = dersler.at(r - 1);
        sprDersler->SetText(r, kKod, d.dersKod);
        sprDersler->SetText(r, kAd, d.dersAd);
        sprDersler->SetText(r, kSoruSayisi, d.soruSayisi);
        sprDersler->SetText(r, kDersID, d.dersID);
    }
}

void frmSinavGrupDersleriTanimlama::cmdDuzenle_Click()
{
    // On an empty grid MaxRows() is 0, so the test below refuses whatever row is reported.
    const int r = sprDersler->ActiveRow();
    if (r < 1 || r > sprDersler->MaxRows())
        return;
    frmSinavGrupDersGiris dlg(this, this);
    // The editor starts from the texts on the grid, not from a new read of the file.
    dlg.ID = int(Val(sprDersler->GetText(r, kDersID)));
    dlg.Kod = sprDersler->GetText(r, kKod).trimmed();
    dlg.Ad = sprDersler->GetText(r, kAd).trimmed();
    dlg.SORU_ADET = int(Val(sprDersler->GetText(r, kSoruSayisi)));
    dlg.TestID = TestID;
    showModal(&dlg);
}

// Accepting and rejecting a QDialog both end in done(), so the count is written whether the window
// is left by the exit button, Escape or the title bar.
void frmSinavGrupDersleriTanimlama::done(int result)
{
    // Nothing saved here, nothing written on closing: a count the file holds, even one that is
    // not its sub-subjects' sum, keeps its key. Without the write right nothing was saved either.
    if (m_kaydedildi && YazmaYetkisi::Oku(this)) {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        bool eskidi = false;
        bool yazildi = false;
        QString reddi;
        // A file that could not be opened counts as Hata; reddi is then still empty and the box
        // falls back to the general text with the subject's name.
        const GrupDersleri::Sonuc s =
            db ? GrupDersleri::UstDersSoruSayisiYaz(*db, gSinavTuru, DersID, &eskidi, &reddi,
                                                    DefinitionUi::KesimeEvet, &yazildi)
               : GrupDersleri::Sonuc::Hata;
        if (s == GrupDersleri::Sonuc::Hata || s == GrupDersleri::Sonuc::Reddedildi) {
            // The sub-subjects stand as saved; the group keeps its count and the box says why.
            MsgBox(reddi.isEmpty() ? DersAdi + u" dersi soru sayıları güncellenemedi!"_s : reddi,
                   vb::Critical, u"DİKKAT"_s);
        } else if (yazildi) {
            EskidiyseSoyle(eskidi);
        }
        // The subjects window shows the parent's count as the saves here left it.
        const int sayi = db ? SinavTanimlari::SoruSayisi(*db, DersID).value_or(SoruSayisi) : SoruSayisi;
        // With no file or no count found, sayi equals SoruSayisi and nothing is announced. With 20
        // in the member and 25 in the file, the member becomes 25 first, so a callback that reads
        // it sees the new number.
        if (sayi != SoruSayisi) {
            SoruSayisi = sayi;
            if (ustDersGuncellendi)
                ustDersGuncellendi();
        }
    }
    // Reached on success and failure alike: a count that could not be written does not keep the
    // window open.
    QDialog::done(result);
}
