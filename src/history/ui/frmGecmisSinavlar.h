#pragma once

// Past exams of one student (command L11): the classes and students of the active exam, the
// school years with data, the score types or subjects, the key that finds the student again in
// other exams and how many exams to evaluate (setting 1004). "&Hesapla" fills the table of the
// student's earlier results and the chart; "Y&azdır" prints the table report or the chart
// report; "&Konu Analiz Listesi" closes the window and opens the topic list over several exams.
// The lists reload, and the table empties, when another exam becomes active.

#include "core/ui/RunGuard.h"
#include "history/GecmisSinavlar.h"

#include <QDialog>

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

class frmGecmisSinavlar : public QDialog
{
    Q_OBJECT

public:
    explicit frmGecmisSinavlar(QWidget *parent = nullptr);
    ~frmGecmisSinavlar() override;

    // What Print hands to the reports (also for tests).
    GecmisSinavlar::Mod mod() const;
    QList<GecmisSinavlar::Tip> tipler() const;
    const QList<int> &tipIdleri() const { return m_tipIdleri; }
    // The chart pictures of the last Print, one per ticked type.
    const QList<QImage> &grafikResimleri() const { return m_resimler; }
    // The chart's contents as last drawn.
    const GecmisSinavlar::EkranGrafigi &ekranGrafigi() const { return m_grafik; }
    QChart *grafik() const;

    QGroupBox *fraSinifSecim, *fraYillar, *fraTipler, *fraKarsilastir, *fraSiralama, *fraDegerlendirme;
    QGroupBox *fraOgrenci, *fraTablo, *fraGrafik, *fraListeTipi, *fraGrafikTipi;
    SpreadGrid *SpSinif, *SpOgrenci, *SpYillar, *SpTip, *SpPuan;
    QToolButton *picSelectAll, *picSelectNone, *picSelectAll1, *picSelectNone1, *picSelectAll2,
        *picSelectNone2;
    QRadioButton *OpTCKimlik, *opNumara, *opAdSoyad, *OpPuan, *OpDers;
    QRadioButton *optTablo, *optGrafik, *optLine, *optBar;
    QCheckBox *chkTabloGrafik;
    QLabel *lblFilitreBaslamaNo;
    QLineEdit *TxtSinavSayisi;
    QPushButton *cmdHesapla, *cmdYazdir, *CmdKonuAnalizListesi, *cmdCikis;
    QChartView *Chart1;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private slots:
    void cmdHesapla_Click();
    void cmdYazdir_Click();
    void CmdKonuAnalizListesi_Click();

private:
    void Yukle();
    void SinifListesiniYukle();
    void YilListesiniYukle();
    void TipleriYukle();
    void OgrenciListesiniYukle();
    void TabloyuBosalt();
    void GrafigiDoldur();
    // False (the table and chart emptied, the user told) when an exam the table read changed since.
    bool TabloGuncelMi();
    void GrafikTipiniUygula();
    void GorunumuUygula();
    GecmisSinavlar::Anahtar anahtar() const;
    // The controls off while "Hesapla" reads the exams, on again at its end.
    void calismaDurumu(bool calisiyor);

    bool m_toplu = false;
    QList<int> m_tipIdleri;
    DigerSinavlar::Okuma m_okuma; // the exams the table was computed from, as they were then
    GecmisSinavlar::EkranGrafigi m_grafik;
    QList<QImage> m_resimler;
    // "Hesapla" reads every exam by its state: a run from the press, an exam change held until its end.
    RunGuard m_calisma{[this] {
                           TabloyuBosalt();
                           Yukle();
                       },
                       [this](bool b) { calismaDurumu(b); }};
};
