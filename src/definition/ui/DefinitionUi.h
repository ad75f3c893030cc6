#pragma once

// Small pieces the definition windows share: the keys of record lists, the matching-way
// buttons, opening the active exam's database and the standard values. The helpers of every
// subsystem's windows are in core/ui/WindowHelpers.h.

#include <QString>

#include <functional>
#include <memory>

class Db;
class QWidget;
class QLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class SpreadGrid;

namespace SinavTanimlari {
struct Sonuc;
}

namespace DefinitionUi {

// The three ways the students of two exams (or of the course program) are matched, as a row of
// option buttons in a frame: opTCKimlikNo, OpNumara and opNumaraAdSoyad.
struct EslestirmeSecimi
{
    QRadioButton *opTCKimlikNo = nullptr;
    QRadioButton *OpNumara = nullptr;
    QRadioButton *opNumaraAdSoyad = nullptr;

    static EslestirmeSecimi Olustur(QGroupBox *cerceve);
    // Marks the button of a stored way; none is marked for an unknown value.
    void Goster(int sekil) const;
    // The marked way; the last button counts when none is marked.
    int Deger() const;
};

// The active exam's database (gSinavID); nullptr after the opener's own message.
std::unique_ptr<Db> SinavDbAc();

// The keys of a list of records that the window adds, edits and deletes itself: Insert adds,
// Delete deletes, Enter or a double click on a cell edits the record of the active row.
void KayitListesiTuslari(SpreadGrid *grid, std::function<void()> ekle, std::function<void()> duzenle,
                         std::function<void()> sil);

// The keys of a fixed list whose records the window neither adds nor deletes: Enter or a double
// click on a cell opens the active row's record; Ctrl+Insert and Ctrl+Delete do nothing.
void SabitListeTuslari(SpreadGrid *grid, std::function<void()> ac);

// A cell of a listed record: with no record row active (an empty list, or no row chosen yet) the
// cells are empty, never the captions of the header row.
QString SatirHucresi(const SpreadGrid *grid, int row, int col);

// True when the exam definitions took the record; otherwise shows their refusal and puts the
// focus on the box it names. A refusal without words (the officer said no to a question of the
// save's) shows nothing.
bool KabulEdildi(QWidget *form, const SinavTanimlari::Sonuc &s);

// The officer's word before a save deletes questions of the key (AnahtarKesimi::Sorusu's text):
// Evet/Hayır, "DİKKAT", Hayır the default.
bool KesimeEvet(const QString &soru);

// Asks before loading the standard values into the active exam's database and says when loading
// failed, or when loading made the exam's results old (`yukle` tells through its second
// argument). A refusal `yukle` names through its third argument is shown as it stands. False when
// the user declined or the database did not open: the list stays as it is.
bool StandartDegerleriYukle(const std::function<bool(Db &, bool *, QString *)> &yukle);

} // namespace DefinitionUi
