#pragma once

// The item-analysis window (command L9, "Sınav Madde Analizi"): the main subjects of the active
// exam's type (SpDers; the row the cursor is on is the chosen subject), the classes with tick
// boxes (SpSinif) and the result grid (SprMadde). "&Hesapla" runs the analysis of the chosen
// subject over the ticked classes; "Yazdır" opens the report through the print hook, only while
// the result has rows. Any change of subject or ticks empties the result. During a run the
// subject list, ticks and commands are disabled and the window refuses to close. A change of
// the active exam reloads the lists.

#include "analysis/MaddeAnalizi.h"
#include "core/DigerSinavlar.h"
#include "core/ui/RunGuard.h"

#include <QByteArray>
#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class SpreadGrid;

class frmMaddeAnalizi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmMaddeAnalizi)

public:
    explicit frmMaddeAnalizi(QWidget *parent = nullptr);
    ~frmMaddeAnalizi() override;

    // What "Yazdır" opens (the item-analysis report), with the reading of the results its check
    // took at the press (what the preview carries and its tools ask); without a hook it opens
    // nothing.
    using Kanca = std::function<void(frmMaddeAnalizi &, DigerSinavlar::Okuma)>;
    static void setYazdirKancasi(Kanca kanca);

    QGroupBox *fraDers = nullptr;
    SpreadGrid *SpDers = nullptr;
    QGroupBox *fraSinif = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;
    QGroupBox *FraSecim = nullptr;
    SpreadGrid *SprMadde = nullptr;
    QLabel *lblDers = nullptr;
    QPushButton *cmdHesapla = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdStep1Cikis = nullptr;

    void DersleriYukle();
    void SiniflariYukle();
    void DersiSec(int row);
    void MaddeAnaliziHesapla();
    bool calisiyor() const { return m_calisma.running(); }

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void sonucuBosalt();
    void calismaDurumu(bool calisiyor);

    RunGuard m_calisma{[this] { Form_Load(); }, [this](bool b) { calismaDurumu(b); }};
    QByteArray m_damga; // the exam's results when the analysis was computed (DigerSinavlar::Damga)
};
