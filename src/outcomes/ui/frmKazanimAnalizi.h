#pragma once

// The outcome analysis window (command L8, "Sınav Kazanım Analizi"): ticked subjects (tests or
// subjects with their question blocks) and classes, the analysis (by question and outcome, or by
// outcome) and the student grouping (pooled, per class, per student); "&Hesapla" fills the result
// grid SpKazanim row by row, "Yazdır" prints it (arKazanimAnaliziGenel). Every change of the
// selection empties the results. While a run goes on the window takes no input and does not
// close; a change of the active exam reloads both lists (after a run has ended).

#include "outcomes/KazanimAnalizi.h"
#include "core/ui/RunGuard.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

class frmKazanimAnalizi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKazanimAnalizi)

public:
    explicit frmKazanimAnalizi(QWidget *parent = nullptr);
    ~frmKazanimAnalizi() override;

    void DersleriYukle();
    void SiniflariYukle();

    QRadioButton *OpGenel;
    QRadioButton *OpKazanim;
    QRadioButton *OpSinifToplu;
    QRadioButton *OpSinifAyri;
    QRadioButton *OpOgrenciAyri;
    QRadioButton *OpTest;
    QRadioButton *OpDers;
    QCheckBox *ChkDersSayfa;
    SpreadGrid *SpDers;
    QToolButton *picSelectAll1;
    QToolButton *picSelectNone1;
    SpreadGrid *SpSinif;
    QToolButton *picSelectAll;
    QToolButton *picSelectNone;
    SpreadGrid *SpKazanim;
    QPushButton *cmdHesapla;
    QPushButton *cmdYazdir;
    QPushButton *cmdStep1Cikis;

    // Called after a new result row is made active, at most every IlerlemeTemposu::AralikMs (the
    // first and the last row always): lets the window system process its pending events. Tests
    // replace it to act in the middle of a run.
    std::function<void()> bekle;

    bool calisiyor() const { return m_calisma.running(); }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Sonuc { Tamam, SinavYok, Durdu };

    void yukle();
    void sonuclariBosalt();
    void cmdHesapla_Click();
    void cmdYazdir_Click();
    Sonuc hesapla(KazanimAnalizi::Analiz analiz, KazanimAnalizi::Gruplama gruplama);
    void calismaDurumu(bool calisiyor);

    RunGuard m_calisma{[this] { yukle(); }, [this](bool b) { calismaDurumu(b); }};
};
