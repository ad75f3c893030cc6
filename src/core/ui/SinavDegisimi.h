#pragma once

// The unsaved edits of a window when the active exam changes under it. Edits belong to the exam
// they were made in and are never saved into another. On a change, a window without unsaved
// edits loads the exam active now; a window with some asks whether it closes without them: Yes
// closes it, No keeps it as it is, the edits on the screen, and refuses to save them (with a
// word) until it is closed and opened again.
//
//     SinavDegisimi m_sinav{{[this] { return m_degisti; }, [this] { Form_Load(); },
//                            [this] { m_degisti = false; QDialog::reject(); }}};
//     Form_Load():   m_sinav.yuklendi();
//     a save:        if (m_sinav.kayitReddi()) return false;
//     the exit:      if (!m_sinav.kapanabilir()) return;   // before the window's own question

#include <QObject>

#include <functional>

class SinavDegisimi : public QObject
{
public:
    struct Kancalar
    {
        std::function<bool()> degisiklikVar; // the window holds unsaved edits
        std::function<void()> yukle;         // loads the window for the active exam
        std::function<void()> kapat;         // closes the window, its edits dropped
    };

    // `kendisiIzler` false: the window calls sinavDegisti() itself, where it does more on a change.
    explicit SinavDegisimi(Kancalar kancalar, bool kendisiIzler = true);

    // The window holds the active exam now.
    void yuklendi();
    // The window's contents belong to an exam that is no longer the active one.
    bool baskaSinav() const;
    // The active exam changed: load it, or ask about the edits.
    void sinavDegisti();
    // True, after saying so, when the edits on the screen belong to another exam than the active
    // one: the save they would go to is refused.
    bool kayitReddi();
    // Whether the window may close: with edits of another exam it asks whether to leave them.
    bool kapanabilir();

private:
    Kancalar m_kancalar;
    int m_sinavID = 0;
    int m_yil = 0;
};
