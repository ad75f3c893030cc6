#pragma once

// The per-subject net lists (command L10): ticked subjects (top-level or leaf) and classes, and
// four list kinds: the student nets of every subject or of every class and subject
// (arDersNetleriOgrenci, arDersNetleriSinif), the class success per subject
// (arDersNetAnaliziSinif) and its chart (arDersNetAnaliziSinifGrafik). The result grid SpSonuc
// is a working grid without a view and cw the chart pictures. While a list is being made the
// window takes no input and does not close.

#include "lists/NetListeleri.h"
#include "core/DigerSinavlar.h"
#include "core/ui/RunGuard.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRandomGenerator>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;
class SpreadModel;

class frmDersNetListesi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmDersNetListesi)

public:
    explicit frmDersNetListesi(QWidget *parent = nullptr);
    ~frmDersNetListesi() override;

    void SinifListesiniYukle();
    void DersListesiniYukle();
    void OgrenciNetListesiniHazirla();
    void SinifNetAnaliziHazirla();

    QLabel *lblBaslik;
    SpreadGrid *SpDers;
    QToolButton *picSelectAll;
    QToolButton *picSelectNone;
    SpreadGrid *SpSinif;
    QToolButton *picSelectAllSinif;
    QToolButton *picSelectNoneSinif;
    QRadioButton *OpTest;
    QRadioButton *OpDers;
    std::array<QRadioButton *, 4> OpListe{};
    QPushButton *liste_al;
    QPushButton *cmd_cikis;
    std::unique_ptr<SpreadModel> SpSonuc;
    QList<QImage> cw;

    // The bar colours of the chart; tests seed it.
    QRandomGenerator rastgele;

    bool calisiyor() const { return m_calisma.running(); }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void yukle();
    void liste_al_Click();
    NetListeleri::ListeTuru listeTuru() const;
    QList<NetListeleri::SeciliDers> seciliDersler() const;
    QList<SinifListesi::Sinif> seciliSiniflar() const;
    // Runs a computation with the window's input off; false when it failed or was stopped, or
    // did not start because the exam's results are not ready (then `baslamadi` is set). `sonra`,
    // when given, orders what the computation left as the run's last step, under its window (false:
    // stopped there).
    bool calistir(NetListeleri::Durum (*hesap)(Db &, const QList<NetListeleri::SeciliDers> &,
                                               const QList<SinifListesi::Sinif> &, RunProgress &,
                                               SpreadModel &),
                  const QList<NetListeleri::SeciliDers> &dersler, const QList<SinifListesi::Sinif> &siniflar,
                  const QString &yordam, bool *baslamadi = nullptr,
                  const std::function<bool(RunProgress &)> &sonra = {});
    void calismaDurumu(bool calisiyor);

    // The results the last computation read, taken before it: its preview asks them again.
    DigerSinavlar::Okuma m_sonuclar;
    RunGuard m_calisma{[this] { yukle(); }, [this](bool b) { calismaDurumu(b); }};
};
