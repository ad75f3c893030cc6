#pragma once

// The browser of the year's national-results pool: lists the records under three prefix
// filters, marks rows, adds, changes and deletes records through the editor, fetches the marked
// rows' official results and prints the marked rows.

#include "core/ui/RunGuard.h"
#include "national/YgsHavuzu.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class FrmYgsSonuc : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmYgsSonuc)

public:
    explicit FrmYgsSonuc(QWidget *owner = nullptr);

    // Reloads the whole grid from the pool with the current filters.
    void YgsSonucListele();
    void YgsSonucEkle();
    void YgsSonucDegistir();
    void YgsSonucSil();
    void InternettenYgsGetir();
    void CmdIsaret_Click();
    void cmdYazdir_Click();
    void CmdTopluBilgi_Click();

    // The marked rows, in grid order (their 24 cells).
    QList<YgsSonucModule::HavuzSatiri> isaretliSatirlar() const;

    // The editor's answer: the key it saved, or empty.
    QString UTcKimlikNo;
    QString ATcKimlikNo;

    QLabel *Label1;
    QLineEdit *TxtTcKimlikNo;
    QLineEdit *TxtAdi;
    QLineEdit *TxtSoyadi;
    SpreadGrid *SpPuan;
    QPushButton *CmdIsaret;
    QPushButton *CmdYGSGetir;
    QPushButton *CmdEkle;
    QPushButton *CmdDegistir;
    QPushButton *CmdSil;
    QPushButton *CmdTopluBilgi;
    QPushButton *cmdYazdir;
    QPushButton *cmdCikis;

    // A fetch is going on.
    bool calisiyor() const { return m_calisma.running(); }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void calismaDurumu(bool calisiyor);
    void satiriYaz(int row, const YgsSonucModule::HavuzSatiri &cells);
    YgsSonucModule::HavuzSatiri satiriOku(int row) const;
    // Rewrites columns 2 to 24 of a row from the pool record under key (nothing when missing).
    bool satiriYenile(Db &pool, Db *exam, const QString &key, int row);
    // Opens the editor for a key (empty: a new record); the key it saved, or empty.
    QString editoruAc(const QString &key);

    QString sIsaretDurumu = QStringLiteral("1");

    RunGuard m_calisma{[this] { YgsSonucListele(); }, [this](bool b) { calismaDurumu(b); }};
};
