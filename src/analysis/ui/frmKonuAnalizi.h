#pragma once

// The topic-analysis window (command L7, "Konu Analizi"): the active exam's answer key by topic
// (SpCevap, its export copy spCevapExcell and "Aktar"), the classes with tick boxes (SpSinif),
// six list kinds and the subject / sub-subject basis. "Yazdır" runs the computation of the
// chosen list into the shared result grid SpKonuOrt and opens that list's report through the
// hook registered for its kind; an empty result opens nothing. List 2 draws the class success
// charts into `cw` first. During a run the commands, options and ticks are disabled and the
// window refuses to close. A change of the active exam reloads head, key and classes; every
// computation and "Aktar" read the key again, so a key changed since the window opened is the one
// they take, as a new window would.

#include "analysis/KonuAnalizi.h"
#include "core/DigerSinavlar.h"
#include "core/KorvenModule.h"
#include "core/ui/RunGuard.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;
class SpreadModel;

class frmKonuAnalizi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKonuAnalizi)

public:
    explicit frmKonuAnalizi(QWidget *parent = nullptr);
    ~frmKonuAnalizi() override;

    // What opens a list kind's report (0..5) or writes the web-result files. A kind without a
    // hook opens nothing.
    using Kanca = std::function<void(frmKonuAnalizi &)>;
    static void setListeKancasi(int listeTuru, Kanca kanca);
    static void setWebSonucKancasi(Kanca kanca);
    static void clearKancalar();

    QLineEdit *txtSinavKodu = nullptr;
    QLineEdit *txtSinavAdi = nullptr;
    QPushButton *CmdAktar = nullptr;
    SpreadGrid *SpCevap = nullptr;
    SpreadModel *spCevapExcell = nullptr;
    QGroupBox *fraSinif = nullptr;
    SpreadGrid *SpSinif = nullptr;
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;
    QGroupBox *fraListe = nullptr;
    QRadioButton *opListeSecimi[6] = {};
    QGroupBox *fraTestDers = nullptr;
    QRadioButton *OpTest = nullptr;
    QRadioButton *OpDers = nullptr;
    QPushButton *cmdWebSonuc = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmd_cikis = nullptr;
    // The shared result grid (not shown) and the class success charts of the last list 2.
    SpreadModel *SpKonuOrt = nullptr;
    QList<QImage> cw;

    int listeTuru() const;
    bool calisiyor() const { return m_calisma.running(); }
    // The window's run guard, for a run that lives outside the window (the web-result files).
    RunGuard &calisma() { return m_calisma; }

    // Builds the key by topic from the exam as it is now; false when it could not be read (said).
    bool KonuluCevapAnahtariniYukle();
    // The booklet count the key by topic was built with: the exam's, as a scoring run reads it.
    int anahtarKitapcikSayisi() const { return m_kitapcikSayisi; }
    // The exam's settings the last computation read from its file (ratio, booklets, the web
    // results' exam number and course folder).
    const KorvenModule::ExamSettings &hesapAyarlari() const { return m_ayarlar; }
    void SiniflariYukle();
    // The computations into SpKonuOrt; true when it holds rows afterwards. For a list to print
    // (`liste`), what the list carries of the results (`sonuclar`) is read first, in the same run.
    bool TopluKonuAnaliziHesapla(bool liste = false);
    bool SinifKonuAnaliziHesapla(bool liste = false);
    bool OgrenciKonuAnaliziHesapla(bool liste = false);
    // The active exam's results as the last computation for a list read them, before it computed.
    const DigerSinavlar::Okuma &sonuclar() const { return m_sonuclar; }
    void KonuGrafikleriniCiz();
    // True when a class is ticked; else says "<is> için önce en az bir sınıf işaretleyiniz."
    bool sinifIsaretli(const QString &is);
    // Disables the commands, options and ticks while a run goes on (the run guard's busy call; the
    // guard refuses the close).
    void calismaDurumu(bool calisiyor);

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void cmdYazdir_Click();
    void cmdWebSonuc_Click();
    void CmdAktar_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    using Hesap = KonuAnalizi::Sonuc (*)(Db &, const KonuAnalizi::Girdi &, RunProgress &, SpreadModel &);
    bool hesapla(Hesap hesap, const QString &yordam, bool liste);
    // Builds the key by topic of `n` booklets from `db` (none: empty); false when it could not be
    // read (said here).
    bool anahtariKur(Db *db, int n);
    void raporAc(int listeTuru);

    RunGuard m_calisma{[this] { Form_Load(); }, [this](bool b) { calismaDurumu(b); }};
    int m_kitapcikSayisi = 1;
    KorvenModule::ExamSettings m_ayarlar;
    DigerSinavlar::Okuma m_sonuclar;
};
