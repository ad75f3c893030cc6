#pragma once

// Topic list over several exams (opened modally from the past-exams window): the exams of the
// active exam's kind of every year; ticking one adds its topics and students to the two lists
// (unticking takes them out again); "Göster" sums the ticked students' answers on the ticked
// topics over the ticked exams into the result grid, with a "Durdur" button while it runs, and
// "Yazdır" prints it. A list stopped with "Durdur" says so over the grid and is not printed.
// Escape, like the close box, does not close the window while the run goes on. Students are told
// apart by the key the past-exams window was left on
// (identity number, number, or first name and surname), so namesakes stay two rows.

#include "core/ui/RunGuard.h"
#include "history/GecmisSinavlar.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class FrmGecmisSivanlarKonuAnalizListesi : public QDialog
{
    Q_OBJECT

public:
    explicit FrmGecmisSivanlarKonuAnalizListesi(
        QWidget *parent = nullptr, GecmisSinavlar::Anahtar kimlik = GecmisSinavlar::Anahtar::TCKimlik);
    ~FrmGecmisSivanlarKonuAnalizListesi() override;

    bool calisiyor() const { return m_calisma.running(); }

    QFrame *FrmAna, *FrmYazdir, *FrmBekle;
    QLabel *Label1, *Label2, *Label3, *Label4, *LblDurum, *LblEksik;
    SpreadGrid *SpSinavlar, *SpDerslerKonular, *SpOgrenciler, *SpYazdir;
    QLineEdit *TxtKacYanlis;
    QPushButton *CmdTSecKonu, *Command1, *CmdGoster, *CmdKapat, *CmdYazdir, *CmdYazdirKapat, *CmdDurdur;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private slots:
    void CmdGoster_Click();
    void CmdYazdir_Click();
    void CmdYazdirKapat_Click();

private:
    void SinavlariListele();
    void SinavTiklandi(int satir);
    void bekleYerlestir();
    // Shows or takes away the note that the list was stopped, and lets "Yazdır" print or not.
    void eksikGoster(bool eksik);

    GecmisSinavlar::Anahtar m_kimlik;
    bool m_durdur = false;
    bool m_eksik = false;         // the list shown was stopped before it was whole
    DigerSinavlar::Okuma m_okuma; // the exams the sums were computed from, as they were then
    RunGuard m_calisma;
};
