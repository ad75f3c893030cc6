#pragma once

// The unsaved edits of a window when the active exam changes. Edits belong to the exam they were
// made in and are never saved into another. Before the active exam changes
// (`etkinSinaviDegistir`), every open window holding unsaved edits is asked, while its exam is
// still the active one, whether they are saved first: Yes runs the window's own save (a save
// refused or failed keeps the exam as it is), No leaves them (the window then loads the new
// exam), Cancel changes nothing. After the change every window without edits loads the exam
// active now.
//
// A change that reaches a window with edits unasked (none of the program's own: the restore
// closes the windows first) asks after the fact whether the window closes without them: Yes
// closes it, No keeps it as it is, the edits on the screen, and refuses to save them (with a
// word) until it is closed and opened again.
//
//     SinavDegisimi m_sinav{this, {[this] { return m_degisti; }, [this] { Form_Load(); },
//                                  [this] { m_degisti = false; QDialog::reject(); },
//                                  [this] { return Kaydet(); }}};
//     Form_Load():   m_sinav.yuklendi();
//     a save:        if (m_sinav.kayitReddi()) return false;
//     the exit:      if (!m_sinav.kapanabilir()) return;   // before the window's own question

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class SinavDegisimi : public QObject
{
public:
    struct Kancalar
    {
        std::function<bool()> degisiklikVar; // the window holds unsaved edits
        std::function<void()> yukle;         // loads the window for the active exam
        std::function<void()> kapat;         // closes the window, its edits dropped
        std::function<bool()> kaydet;        // saves the edits into the active exam: true when stored
    };

    // `kendisiIzler` false: the window calls sinavDegisti() itself, where it does more on a change.
    SinavDegisimi(QWidget *pencere, Kancalar kancalar, bool kendisiIzler = true);
    ~SinavDegisimi() override;

    // Makes exam `sinavID` the active one, after asking every window with unsaved edits of
    // another exam (see above). False when the exam stays: a window's Cancel, a save that did not
    // store its edits, or an activation that failed (it has said why).
    // `aktifEt` makes the exam active (tests give their own).
    static bool etkinSinaviDegistir(int sinavID, const std::function<bool(int)> &aktifEt = {});
    // The question put to a window with unsaved edits before the change.
    static QString kayitSorusu(const QString &pencereAdi);

    // The window holds the active exam now.
    void yuklendi();
    // The window's contents belong to an exam that is no longer the active one.
    bool baskaSinav() const;
    // The active exam changed: load it (also when the user left the edits before the change), or
    // ask about edits nobody asked about before.
    void sinavDegisti();
    // True, after saying so, when the edits on the screen belong to another exam than the active
    // one: the save they would go to is refused.
    bool kayitReddi();
    // Whether the window may close: with edits of another exam it asks whether to leave them.
    bool kapanabilir();

private:
    // Asks before a change to `sinavID`; false when the exam stays.
    static bool sor(int sinavID);

    QPointer<QWidget> m_pencere;
    Kancalar m_kancalar;
    int m_sinavID = 0;
    int m_yil = 0;
    // The user left the edits for a change to another exam: the change loads the window.
    bool m_birakildi = false;
};
