#pragma once

// Small pieces the windows of every subsystem share: a control with its objectName in one
// expression, whole-text selection on focus, the masked number box, Enter moving on under a
// condition, a button that leaves Enter to the dialog, the heading label and the tick pictures
// of a grid. The class picker (SinifCercevesi), the run guard (RunGuard) and the column fitting
// (ColumnFit) stand beside them in core/ui.

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;
class SpreadGrid;

namespace WindowHelpers {

// A new control with its objectName, in one expression.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The label names the box: it becomes the label's buddy (its shortcut moves there) and a screen
// reader reads the label's text, without the shortcut's '&' and a closing ':', as the box's name.
void etiketle(QLabel *label, QWidget *box);

// A list shown without its column header (a tree of one column): a screen reader reads the header
// first, hidden or not, so it carries the list's name (its accessible name, set before), not the
// number a tree's header has of its own ("1").
void BasliksizListe(QTreeWidget *liste);

// The box selects its whole text whenever it gets the focus.
void TumunuSec(QLineEdit *edit);

// A masked number box: `digitsBefore` digits, ".", `digitsAfter` digits, "_" for unfilled
// positions. Its text as shown is read with displayText().
// Its empty places are settled (MaskeliSayi) before any command can read it: when it loses the
// focus, and while it keeps the focus, before a shortcut or accelerator runs and when a control
// outside it is pressed.
QLineEdit *MaskeliKutu(QWidget *parent, const QString &objectName, int digitsBefore, int digitsAfter);
// Shows in a masked number box the number it is read as ("110.___" becomes "110.000").
void MaskeliKutuyuTamamla(QLineEdit *edit);

// Enter in `from` moves the focus to `to()` when `when()` holds; the key is consumed either way.
void EnterIleGec(QWidget *from, std::function<bool()> when, std::function<QWidget *()> to);

// A button that does not take Enter for itself in a dialog.
QPushButton *Dugme(QWidget *parent, const QString &objectName, const QString &caption);

// The heading label at the top of a window (lblBaslik): bold and larger than the text under it.
QLabel *Baslik(QWidget *parent, const QString &text);

// The two tick pictures at the head of a grid's tick column, sharing one place: the one shown
// ticks ("1") or clears ("0") that column in every row and puts the other in its place. Which one
// shows follows the list (at the next turn of the event loop after its rows or ticks change):
// clear-all while every row is ticked, tick-all otherwise, so its caption always says what its
// press will do. The caller lays both out side by side.
struct TikResimleri
{
    QToolButton *hepsi;
    QToolButton *hicbiri;
};
TikResimleri TikResimleriEkle(QWidget *parent, SpreadGrid *grid, int col, const QString &hepsiAdi,
                              const QString &hicbiriAdi, const QString &hepsiIpucu,
                              const QString &hicbiriIpucu);

} // namespace WindowHelpers
