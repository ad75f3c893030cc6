#pragma once

// The import wizard: step 1 the reader-file and open-ended file lists, step 2 the reader-line
// layout with its sample line, step 3 the transfer run.

#include "core/ui/RunGuard.h"
#include "core/ui/SinavDegisimi.h"
#include "import/AcikUcluAktarim.h"
#include "import/DataAktarimi.h"
#include "import/DatListeleri.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class SpreadGrid;

class frmDataCevrim : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDataCevrim)

public:
    explicit frmDataCevrim(QWidget *parent = nullptr);
    ~frmDataCevrim() override;

    // Shows step n (1, 2 or 3).
    void AdimGoster(int n);
    int adim() const { return m_adim; }
    bool calisiyor() const { return m_calisma.running(); }

    // The grids as lists (ticks, paths, classes, exam groups).
    QList<DatListeleri::Dosya> datDosyalari() const;
    QList<DatListeleri::Dosya> auDosyalari() const;
    QList<OptikDuzen::Satir> parametreler() const;
    // The open-ended regions as step 2 shows them (name, start, end).
    QList<AcikUcluAktarim::Bolge> auBolgeleri() const;
    bool KaydetAktifMi() const;

    // The open-ended step of the run; replaced by the open-ended import.
    void setAcikUcluAdim(DataAktarimi::AcikUcluAdim *adim) { m_acikUclu = adim; }
    // The course-program lookup of the run; none by default.
    void setKursVerisi(DataAktarimi::KursVerisi *kurs) { m_kurs = kurs; }

    void cmdParametreler_Click();
    void cmdDatDosyalari_Click();
    void cmdAktarimBaslat_Click();
    void cmdDatDosyalariKaydet_Click();
    void cmdDurdur_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // File grid columns.
    static constexpr int cId = 1;
    static constexpr int cYol = 2;
    static constexpr int cSec = 3;
    static constexpr int cSinif = 11;
    static constexpr int cGrup = 12;
    static constexpr int cIsaret = 13;

    void Form_Load();
    void SinavGrubuListesiDoldur();
    void DatDosyalariYukle();
    void AUDosyalariYukle();
    bool DatSecimiHatali();
    bool DatDosyalariKaydet();
    bool AUDosyalariKaydet();
    bool listeyiKaydet(SpreadGrid *grid, bool (*kaydet)(Db &, int, QList<DatListeleri::Dosya> &),
                       const QString &yer);
    void BosSatirlariSil();
    void KaydetAktifYap(bool aktif);
    void ParametreleriYukle();
    void ParametreleriYukleAU();
    void OrnekSatiriGoster();
    void ornekAUDAT();
    void DataSatiriHazirla(int sutun);
    void parametreDegisti(int row, int col);
    QString ornekSatir(const QString &yol);
    void dosyaSec(SpreadGrid *grid, int row);
    void gridTusu(SpreadGrid *grid, int key);
    void dosyaGridiHazirla(SpreadGrid *grid, bool acikUclu);
    void satirHazirla(SpreadGrid *grid, int row);
    static void sutunuSigdir(SpreadGrid *grid, int sutun, const QStringList &metinler, int enAz, int pay);
    void dosyalariYaz(SpreadGrid *grid, const QList<DatListeleri::Dosya> &dosyalar);
    QList<DatListeleri::Dosya> dosyalariOku(const SpreadGrid *grid) const;
    void tumunuIsaretle(SpreadGrid *grid, bool isaret, QToolButton *onde, QToolButton *arkada);
    void komutlariAyarla();
    void sinavDegisti();
    // Loads the window for the exam active now, back at step 1.
    void yenidenYukle();
    // The file lists as a save writes them: the rows that name a file, with their ticks.
    QList<DatListeleri::Dosya> kayitliHali(const SpreadGrid *grid) const;
    // The file lists now match the file (after a load or a save).
    void dosyalarKaydedildi();
    // Paths, classes, groups or ticks picked since the lists were last loaded or saved.
    bool dosyaDegisikligiVar() const;

    int m_adim = 0;
    // Controls follow the run; a change of the exam during it is seen at its end.
    RunGuard m_calisma{{}, [this](bool) { komutlariAyarla(); }};
    QList<DatListeleri::Dosya> m_kayitliDat;
    QList<DatListeleri::Dosya> m_kayitliAU;
    // The file lists belong to the exam they were loaded for: their unsaved edits are asked
    // about before another exam becomes active (the window follows the change itself, after its
    // run).
    SinavDegisimi m_sinav{this,
                          {[this] { return dosyaDegisikligiVar(); }, [this] { yenidenYukle(); },
                           [this] {
                               dosyalarKaydedildi();
                               close();
                           },
                           [this] {
                               cmdDatDosyalariKaydet_Click();
                               return !dosyaDegisikligiVar();
                           }},
                          false};
    bool m_durdur = false;

    bool m_acikUcluVar = false;
    DataAktarimi::AcikUcluAdim m_bosAcikUclu;
    DataAktarimi::AcikUcluAdim *m_acikUclu = &m_bosAcikUclu;
    DataAktarimi::KursVerisi *m_kurs = nullptr;
    QString m_ornekAnahtar;
    QString m_ornekSatir;

    QFrame *fraDatSecimEkran;
    QFrame *fraDatlar;
    SpreadGrid *sprDatlar;
    SpreadGrid *vaSpread1;
    QToolButton *picSelectAll;
    QToolButton *picSelectNone;
    QToolButton *Picture1;
    QToolButton *Picture2;
    QLabel *Label5;
    QPushButton *cmdDatDosyalariKaydet;
    QPushButton *cmdParametreler;
    QPushButton *cmdStep1Cikis;

    QFrame *fraParametreAyarEkran;
    QFrame *fraParametreler;
    SpreadGrid *sprParametreler;
    SpreadGrid *sprDataSatir;
    SpreadGrid *vaSpread2;
    QCheckBox *ChkSil;
    QPushButton *cmdDatDosyalari;
    QPushButton *cmdAktarimBaslat;
    QPushButton *cmdStep2Cikis;

    QFrame *fraDataCevrimEkran;
    QFrame *Frame2;
    QLabel *lblAktarimBaslik;
    QLabel *Label4;
    QLabel *Label1;
    QLabel *Label3;
    QLabel *lblAktarilanDatDosyaSayisi;
    QLabel *Label2;
    QLabel *lblAktarilanOgrenciSayisi;
    QLabel *lblIslemYuzdesi;
    QProgressBar *ProgressBar1;
    QPushButton *cmdDurdur;
    QPushButton *cmdStep3Cikis;
};
