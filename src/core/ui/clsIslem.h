#pragma once

// Progress of one long operation, run on the window thread:
//
//     clsIslem islem;
//     islem.setBaslik(u"Öğrenci Sınıf Sıralaması"_s);
//     islem.setAciklama(u"... Lütfen işlemin bitmesini bekleyiniz."_s);
//     islem.setToplamIslem(n);
//     islem.setBitenIslem(0);
//     islem.Goster();
//     for (...) {
//         ... one step ...
//         islem.setBitenIslem(islem.BitenIslem() + 1);   // yields: repaints, "Durdur" clicks
//         if (islem.Durdur()) { release what is open; islem.Kapat(); return; }
//     }
//     islem.Kapat();
//
// The window is created by the first write of Baslik, Aciklama or ToplamIslem (it centres
// itself and turns the hourglass on) and shown by Goster; Kapat closes it and turns the
// hourglass off. Only a BitenIslem write copies the stop button's flag into Durdur.
// While the window is up the program's other windows still take input at every step:
// callers disable their own commands so they are not started twice.

#include <QString>

#include <memory>

class frmIslem;

class clsIslem
{
public:
    clsIslem();
    ~clsIslem(); // closes a window that was never closed
    clsIslem(const clsIslem &) = delete;
    clsIslem &operator=(const clsIslem &) = delete;

    QString Baslik() const { return sBaslik; }
    void setBaslik(const QString &baslik);
    QString Aciklama() const { return sAciklama; }
    void setAciklama(const QString &aciklama);
    // Steps done. Writing yields once to the window system, rewrites the percentage line
    // "İşlem Yüzdesi :  %p  (n / t)" (when the total is above 0), moves the bar (a count
    // outside 0..total is shown at the nearest end) and copies the stop request.
    long BitenIslem() const { return lBitenIslem; }
    void setBitenIslem(long biten);
    // Total steps; 0 keeps the percentage line as it is and moves the bar on its own (a count not
    // known).
    long ToplamIslem() const { return lToplamIslem; }
    void setToplamIslem(long toplam);
    bool Durdur() const { return bDurdur; }
    void setDurdur(bool durdur) { bDurdur = durdur; }

    void Goster();
    // Closes the window and repaints at once what it covered: the run may work on for a while
    // before the event loop's next turn, and the windows under it must not keep its picture.
    void Kapat();

    // A new step in the same window: its stop request is clear and "Durdur" can be pressed again.
    void yeniAdim();
    // "Durdur" takes a press (true) or is drawn grey (a step that must run to its end).
    void setDurdurulabilir(bool durdurulabilir);
    // Between two steps of a run, work no step counts (a sort, the commit): the window keeps its
    // title and says the run goes on, the bar moves on its own and "Durdur" is grey.
    void adimArasi();

    // The window (nullptr before the first write and after Kapat); for tests and callers
    // that need to place it.
    frmIslem *Pencere() const { return m_form.get(); }

    // The percentage line for n of t steps.
    static QString YuzdeMetni(long biten, long toplam);

private:
    frmIslem *form();
    void repaintNow();

    QString sBaslik;
    QString sAciklama;
    long lBitenIslem = 0;
    long lToplamIslem = 0;
    bool bDurdur = false;
    bool m_closed = false;
    std::unique_ptr<frmIslem> m_form;
};
