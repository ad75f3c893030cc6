/*
 * Gives the definition windows their common behaviour: opening the exam's database, wiring grid
 * keys and double clicks, the matching buttons, and the message boxes around loading, saving and
 * deleting. The grid helpers copy their callbacks into connections that last as long as the grid,
 * so whatever a callback captures must live that long too. StandartDegerleriYukle joins several
 * steps: the question, the database, the loader it was given, and the messages.
 */
#include "definition/ui/DefinitionUi.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "definition/SinavAyarlari.h"
#include "definition/SinavTanimlari.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace DefinitionUi {

std::unique_ptr<Db> SinavDbAc()
{
    // Opens the exam that gSinavID names at the time of the call. The caller owns the connection
    // and must test for null.
    return KorvenModule::OpenSinavMDB(gSinavID);
}

void KayitListesiTuslari(SpreadGrid *grid, std::function<void()> ekle, std::function<void()> duzenle,
                         std::function<void()> sil)
{
    QObject::connect(grid, &SpreadGrid::DblClick, grid, [duzenle](int row, int col) {
        // Cells count from 1, so a double click at row or column 0 starts no edit.
        if (row >= 1 && col >= 1)
            duzenle();
    });
    QObject::connect(grid, &SpreadGrid::KeyDown, grid,
                     [ekle, duzenle, sil](int key, Qt::KeyboardModifiers, bool *handled) {
                         // Other keys return before `handled` is set and so stay with the grid.
                         if (key == Qt::Key_Insert)
                             ekle();
                         else if (key == Qt::Key_Delete)
                             sil();
                         else if (key == Qt::Key_Return || key == Qt::Key_Enter)
                             duzenle();
                         else
                             return;
                         *handled = true;
                     });
}

EslestirmeSecimi EslestirmeSecimi::Olustur(QGroupBox *cerceve)
{
    EslestirmeSecimi e;
    e.opTCKimlikNo = named(new QRadioButton(u"T.C. Kimlik No"_s, cerceve), u"opTCKimlikNo"_s);
    e.OpNumara = named(new QRadioButton(u"Numara"_s, cerceve), u"OpNumara"_s);
    e.opNumaraAdSoyad = named(new QRadioButton(u"Numara - Ad - Soyad "_s, cerceve), u"opNumaraAdSoyad"_s);
    // Created with the frame as parent, the layout becomes the frame's own. The frame also owns
    // the buttons; the returned struct only points to them.
    auto *satir = new QHBoxLayout(cerceve);
    satir->addWidget(e.opTCKimlikNo);
    satir->addWidget(e.OpNumara);
    satir->addWidget(e.opNumaraAdSoyad);
    return e;
}

void EslestirmeSecimi::Goster(int sekil) const
{
    for (QRadioButton *r : {opTCKimlikNo, OpNumara, opNumaraAdSoyad}) {
        // An exclusive button cannot be cleared while it is the marked one.
        r->setAutoExclusive(false);
        r->setChecked(false);
        // Needed again before the marking below, so that a later click on one button clears the
        // others.
        r->setAutoExclusive(true);
    }
    // A value that matches none of the three leaves all buttons unmarked.
    if (sekil == ESLESTIRME_TC)
        opTCKimlikNo->setChecked(true);
    else if (sekil == ESLESTIRME_NUMARA)
        OpNumara->setChecked(true);
    else if (sekil == ESLESTIRME_NUMARA_AD_SOYAD)
        opNumaraAdSoyad->setChecked(true);
}

int EslestirmeSecimi::Deger() const
{
    // With no button marked the answer is ESLESTIRME_NUMARA_AD_SOYAD, so an unknown value passed
    // to Goster does not come back from here.
    return opTCKimlikNo->isChecked() ? ESLESTIRME_TC
           : OpNumara->isChecked()   ? ESLESTIRME_NUMARA
                                     : ESLESTIRME_NUMARA_AD_SOYAD;
}

QString SatirHucresi(const SpreadGrid *grid, int row, int col)
{
    // In a grid of five rows, 0 and 6 both give an empty text, so callers can pass the current row
    // without checking it.
    return row >= 1 && row <= grid->MaxRows() ? grid->GetText(row, col) : QString();
}

void SabitListeTuslari(SpreadGrid *grid, std::function<void()> ac)
{
    QObject::connect(grid, &SpreadGrid::DblClick, grid, [ac](int row, int col) {
        if (row >= 1 && col >= 1)
            ac();
    });
    QObject::connect(
        grid, &SpreadGrid::KeyDown, grid, [ac](int key, Qt::KeyboardModifiers mods, bool *handled) {
            // Enter opens the entry. Ctrl+Insert and Ctrl+Delete are reported as handled without
            // doing anything, which keeps the grid from acting on them; without Ctrl both keys
            // pass through.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                *handled = true;
                ac();
            } else if ((mods & Qt::ControlModifier) && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
                *handled = true;
            }
        });
}

bool KabulEdildi(QWidget *form, const SinavTanimlari::Sonuc &s)
{
    if (s.ok)
        return true;
    // A refusal without a text is still a refusal, only no box is shown.
    if (s.mesaj.isEmpty())
        return false;
    MsgBox(s.mesaj, vb::Critical | vb::OKOnly, s.baslik);
    // `odak` is an object name, looked up among the form's children after the box has closed; if
    // none matches, the focus is left alone.
    if (QWidget *w = form->findChild<QWidget *>(s.odak))
        w->setFocus();
    return false;
}

bool KesimeEvet(const QString &soru)
{
    // The second button, No, is the default, so pressing Enter out of habit does not confirm.
    return MsgBox(soru, vb::YesNo | vb::Exclamation | vb::DefaultButton2, u"DİKKAT"_s) == vb::Yes;
}

bool StandartDegerleriYukle(const std::function<bool(Db &, bool *, QString *)> &yukle)
{
    if (MsgBox(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::YesNo | vb::Question, u"UYARI"_s)
        != vb::Yes)
        return false;
    std::unique_ptr<Db> db = SinavDbAc();
    if (!db)
        return false;
    bool eskidi = false;
    QString reddi;
    // The loader's own refusal text comes first; only without one is the database error shown,
    // asked for while the connection is still open.
    if (!yukle(*db, &eskidi, &reddi))
        MsgBox(!reddi.isEmpty() ? reddi
                                : u"Standart değerler yüklenemedi: "_s
                                      + Genel_Ayarlar::VeritabaniHatasi(*db, u"StandartDegerleriYukle"_s),
               vb::Critical, u"DİKKAT"_s);
    EskidiyseSoyle(eskidi);
    // True means that the loader ran, not that it succeeded; false means the user declined or the
    // database did not open.
    return true;
}

} // namespace DefinitionUi
