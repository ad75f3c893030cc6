#pragma once

// The averages window (command L12, "Yapılan Sınavların Ortalamalarına Göre Karşılaştırma"):
// the exams of the active exam's year and kind (SpSinavlar), the classes (SpSinif), the list
// mode, the matching rule and the sort options. "&Hesapla" runs the chosen mode into the score
// table SpOgrenci or the nets table spNet; "Y&azdır" prints the table with the list of the mode
// and the exam kind. A mode click or the all-students tick empties both tables, a tick clicked
// in either list the score table; a sort option re-sorts the score table at once, while the
// nets table keeps the order of its run. During a run the window's input is disabled and it
// refuses to close. A change of the active exam reloads the four lists and empties both tables.

#include "history/OrtalamaRaporlari.h"
#include "history/PuanOrtalama.h"
#include "core/ui/RunGuard.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class SpreadGrid;

class frmGecmisSinavlarPuanOrtalama : public QDialog, private OrtalamaListesiKaynak
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmGecmisSinavlarPuanOrtalama)

public:
    explicit frmGecmisSinavlarPuanOrtalama(QWidget *parent = nullptr);
    ~frmGecmisSinavlarPuanOrtalama() override;

    QGroupBox *fraSinavlar = nullptr;
    SpreadGrid *SpSinavlar = nullptr;
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;
    QGroupBox *fraSuzgec = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSelectAllSinif = nullptr;
    QToolButton *picSelectNoneSinif = nullptr;
    QGroupBox *fraListe = nullptr;
    QCheckBox *chkTumOgrenciler = nullptr;
    QRadioButton *OpKarsilastir = nullptr;
    QRadioButton *OpOrtalamaPuan = nullptr;
    QRadioButton *OpOrtalamaNet = nullptr;
    QGroupBox *fraEsleme = nullptr;
    QRadioButton *OpTcKimlikEsle = nullptr;
    QRadioButton *OpNumaraEsle = nullptr;
    QRadioButton *OpAdSoyadEsle = nullptr;
    QRadioButton *OpNumaraAdSoyadEsle = nullptr;
    QGroupBox *fraSiralama = nullptr;
    QCheckBox *ChkSinifBazinda = nullptr;
    QRadioButton *OpPuan = nullptr;
    QComboBox *cmbPuanTip = nullptr;
    QRadioButton *OpNet = nullptr;
    QComboBox *cmbDers = nullptr;
    QRadioButton *OpOgrenciNo = nullptr;
    QRadioButton *OpOgrenciAd = nullptr;
    QRadioButton *OpOgrenciSoyad = nullptr;
    QStackedWidget *stkSonuc = nullptr;
    SpreadGrid *SpOgrenci = nullptr;
    SpreadGrid *spNet = nullptr;
    QPushButton *cmdHesapla = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmdCikis = nullptr;

    // The stop flag of the last run.
    bool bDurduruldu = false;
    bool calisiyor() const { return m_calisma.running(); }

    void SinavListesiniYukle();
    void SinifListesiniYukle();
    void PuanTipleriniYukle();
    void DersleriYukle();
    PuanOrtalama::Siralama siralama() const;
    PuanOrtalama::Esleme esleme() const;

public slots:
    void reject() override;
    void cmdHesapla_Click();
    void cmdYazdir_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void tablolariBosalt();
    void puanTablosunuSirala();
    void calismaDurumu(bool calisiyor);

    // What the score lists read while they run.
    const SpreadModel &puanTablosu() const override;
    bool sinifBazinda() const override;
    PuanOrtalama::SiraSecenegi siraSecenegi() const override;
    QString puanTipiMetni() const override;

    RunGuard m_calisma{[this] { Form_Load(); }, [this](bool b) { calismaDurumu(b); }};
    // The sort the nets table was last sorted with, and the subject text it named.
    PuanOrtalama::Siralama m_netSiralamasi;
    QString m_netSiralamaDersi;
    DigerSinavlar::Okuma m_okuma; // the exams the tables were computed from, as they were then
};
