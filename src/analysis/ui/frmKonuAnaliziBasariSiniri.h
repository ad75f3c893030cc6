#pragma once

// The threshold topic scan window ("Netlere Göre Konu Analizi", list kind 3 of the topic-analysis
// window): ticked topics (spKonular) and classes (SpSinif), the threshold box (setting 1003,
// stored as shown on every "&Yazdır"), the side of the threshold and the grouping of the
// printout. "&Yazdır" runs the scan into SpSonuc, sorts and numbers it for the chosen grouping
// and opens that grouping's report through its hook, also when the scan found nothing. The
// lists are loaded at opening and again on a change of the active exam; during a scan the
// commands and ticks are disabled and the window refuses to close.

#include "core/DigerSinavlar.h"
#include "core/ui/RunGuard.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;
class SpreadModel;

class frmKonuAnaliziBasariSiniri : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKonuAnaliziBasariSiniri)

public:
    explicit frmKonuAnaliziBasariSiniri(QWidget *parent = nullptr);
    ~frmKonuAnaliziBasariSiniri() override;

    // What opens the report of a grouping: 0 by topic, 1 by student. It gets the window (whose
    // SpSonuc, optdeger and ChkSayfaBasi it reads) and the scan's threshold.
    using Kanca = std::function<void(frmKonuAnaliziBasariSiniri &, float netSiniri)>;
    static void setRaporKancasi(int gruplama, Kanca kanca);
    static void clearKancalar();

    SpreadGrid *spKonular = nullptr;
    QToolButton *picKonuSelectAll = nullptr;
    QToolButton *picKonuSelectNone = nullptr;
    QGroupBox *fraSinif = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSinifSelectAll = nullptr;
    QToolButton *picSinifSelectNone = nullptr;
    QLineEdit *mskAltDeger = nullptr;
    QRadioButton *optdeger[2] = {};
    QRadioButton *optSiralama[2] = {};
    QCheckBox *ChkSayfaBasi = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmdCikis = nullptr;
    SpreadModel *SpSonuc = nullptr;

    // The threshold of the last scan.
    float netSiniri() const { return m_esik; }
    // The active exam's results as the last scan read them, before it scanned: what its report carries.
    const DigerSinavlar::Okuma &sonuclar() const { return m_sonuclar; }
    bool calisiyor() const { return m_calisma.running(); }

    void SiniflariYukle();
    void BilgileriGetir();
    void NetlereGoreKonuAnaliziHesapla();

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void cmdYazdir_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void calismaDurumu(bool calisiyor);

    float m_esik = 50.0f;
    DigerSinavlar::Okuma m_sonuclar;
    RunGuard m_calisma{[this] { Form_Load(); }, [this](bool b) { calismaDurumu(b); }};
};
