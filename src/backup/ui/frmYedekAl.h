#pragma once

// The backup window: makes the archive of one of the nine slots in a folder on disk or in
// floppy pieces, and lists the backup folder's archives (whose names can be changed in the
// list). Everything that starts or changes a backup stays locked until the backup access word
// is typed. The main window shows it modally.

#include "backup/ui/BackupUi.h"
#include "core/ui/RunGuard.h"

#include <QDialog>
#include <QVector>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

// The controls shared with the other backup window come from BackupUi::WindowParts.
class frmYedekAl : public QDialog, public BackupUi::WindowParts
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmYedekAl)

public:
    explicit frmYedekAl(QWidget *parent = nullptr);

    QGroupBox *fraOrtam = nullptr;    // mediumFrame
    QGroupBox *fraYedekler = nullptr; // slotFrame
    QGroupBox *fraListe = nullptr;
    SpreadGrid *vaSpread1 = nullptr;

    // One backup run of slot n (1 to 9).
    void kaydet(int n);
    bool calisiyor() const { return m_calisma.running(); }

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void cmdYedekAl_Click(int index);
    void cmdCikis_Click();
    void Command1_Click();
    void Option2_Click();
    void Option3_Click();
    void Picture2_Click(int index);
    void txtSifre_KeyPress();
    void vaSpread1_Change(int row, int col);

private:
    void Yedek_Goster();
    void listele(const QString &folder);
    bool tempdirkontrol();
    bool harddiskyedek(int n);
    // False when the pieces could not be cut or the user stopped writing them.
    bool disketyedek();
    // Runs one step of writing disk i until it succeeds; false when the user cancels.
    bool diskAdimi(int i, const std::function<bool(QString *)> &adim);
    void yuzde(int percent);

    QString m_arsivAdi;
    QStringList m_disarida; // files of the data folder the run's archive left out
    QString m_hata;         // why the run made no backup, as its box tells it
    RunGuard m_calisma;
    bool m_acik = false;
};
