#pragma once

// The check of imported records (command S6): every student of the active exam with the
// booklet and answers of each main subject, faulty cells in colour, moves between faulty rows,
// corrections through a key filter, renumbering, deleting a student and saving the changed
// rows. The rows are loaded at the first activation; "Listeyi Düzenle" only finds the faults
// again. When another exam becomes active the window reloads for it, or, holding unsaved
// changes, refuses to write into it and offers to close.

#include "core/ui/RunGuard.h"
#include "core/ui/SinavDegisimi.h"
#include "import/CevrilenBilgiler.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class frmCevrilenBilgilerinKontrolu : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCevrilenBilgilerinKontrolu)

public:
    explicit frmCevrilenBilgilerinKontrolu(QWidget *parent = nullptr);

    // The first activation builds the columns, loads the students and finds the faults; every
    // later call does nothing.
    void Form_Activate();
    // Writes the marked rows; true only when everything was stored.
    bool BilgileriKaydet();

    const CevrilenBilgiler::SutunPlani &plan() const { return m_plan; }
    const QList<CevrilenBilgiler::HataKaydi> &hataKayitlari() const { return m_hatalar; }
    bool degisiklikVar() const { return m_degisiklikVar; }
    // The exam whose rows the window shows.
    int yukluSinavID() const { return m_yukluSinavID; }

    SpreadGrid *sprBilgiler = nullptr;
    QPushButton *cmdSonrakiHata = nullptr;
    QPushButton *cmdOncekiHata = nullptr;
    QPushButton *cmdBilgiSirala = nullptr;
    QPushButton *cmdOgrenciNoEkle = nullptr;
    QPushButton *cmdSatirSil = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdCikis = nullptr;
    QPushButton *cmdKitapcik = nullptr;
    QPushButton *cmdSatirEkle = nullptr;
    QPushButton *cmdKurumKoduEkle = nullptr;
    QGroupBox *fraMain = nullptr;
    QCheckBox *chkCepTelefonuBulma = nullptr;
    QCheckBox *chkSadeceCiftKayitBul = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;

public slots:
    // Esc and the close box: the same question as "Çıkış".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cmdSonrakiHata_Click();
    void cmdOncekiHata_Click();
    void cmdBilgiSirala_Click();
    void cmdOgrenciNoEkle_Click();
    void cmdSatirSil_Click();
    void cmdKaydet_Click();
    void cmdCikis_Click();
    void SinavBaglamiDegisti();

private:
    void DersSutunlariniOlustur();
    void BilgileriYukle();
    void HatalariBul();
    void OgrenciNoEkleAyarla();
    void sprBilgiler_Change(int row, int col);
    void sprBilgiler_KeyPress(int *keyAscii);
    void sprBilgiler_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool *handled);
    void yukle();
    CevrilenBilgiler::GezinmeSecenekleri secenekler() const;
    // Selects the faulty cell of a row the moves stopped at.
    void hataliHucreyeGit(int satir);
    // True (after saying so) when the window shows another exam than the active one, or while a
    // scoring run or a reader-file import rewrites the exam.
    bool baskaSinavReddet();
    // A long run: the commands are off meanwhile; false when one is already going on.
    bool calismaBasla();
    void calismaBitti();
    void kapat();

    CevrilenBilgiler::SutunPlani m_plan;
    QList<CevrilenBilgiler::HataKaydi> m_hatalar;
    bool m_ilkAktivasyon = true;
    bool m_degisiklikVar = false;
    // A change of the exam during a run is looked at once the run has ended.
    RunGuard m_calisma{
        [this] { QTimer::singleShot(0, this, &frmCevrilenBilgilerinKontrolu::SinavBaglamiDegisti); }};
    bool m_noEkleAcik = true;

    int m_yukluSinavID = 0;
    // Unsaved edits of the exam the window shows when another becomes active.
    SinavDegisimi m_sinav{this,
                          {[this] { return m_degisiklikVar; }, [this] { yukle(); }, [this] { kapat(); },
                           [this] {
                               if (!BilgileriKaydet())
                                   return false;
                               m_degisiklikVar = false;
                               return true;
                           }},
                          false};
};
