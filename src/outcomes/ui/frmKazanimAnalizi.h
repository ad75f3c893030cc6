#pragma once

// The outcome analysis window (command L8, "Sınav Kazanım Analizi"): ticked subjects (tests or
// subjects with their question blocks) and classes, the analysis (by question and outcome, or by
// outcome) and the student grouping (pooled, per class, per student); "&Hesapla" fills the result
// grid SpKazanim row by row, "Yazdır" prints it (arKazanimAnaliziGenel) while the exam and the bank
// still give those rows for the choices it was computed with (else it says so and empties them).
// Every change of the selection empties the results. The booklet count is the exam's file's, as a
// scoring run reads it. While a run goes on the window takes no input and does not
// close; a change of the active exam reloads both lists (after a run has ended).

#include "outcomes/KazanimAnalizi.h"
#include "core/ui/RunGuard.h"

#include <QDialog>

#include <functional>
#include <optional>

class Db;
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

    // The choices a computation was made with: the print checks its rows by them.
    struct Secim
    {
        QList<KazanimAnalizi::Ders> dersler;
        QList<SinifListesi::Sinif> siniflar;
        KazanimAnalizi::Analiz analiz = KazanimAnalizi::Analiz::SoruKazanim;
        KazanimAnalizi::Gruplama gruplama = KazanimAnalizi::Gruplama::Toplu;
    };

    void yukle();
    void sonuclariBosalt();
    void cmdHesapla_Click();
    void cmdYazdir_Click();
    Sonuc hesapla(const Secim &secim);
    // The rows the exam and the bank (open) give now for `secim`; nothing when a database could
    // not be read (the error box shown).
    std::optional<KazanimAnalizi::Satirlar> satirlariOku(Db &db, const Secim &secim);
    // True while the grid holds the rows the exam gives now for the choices it was computed with;
    // otherwise the box says why and the grid is emptied.
    bool sonuclarDegismedi();
    void calismaDurumu(bool calisiyor);

    Secim m_secim;
    RunGuard m_calisma{[this] { yukle(); }, [this](bool b) { calismaDurumu(b); }};
};
