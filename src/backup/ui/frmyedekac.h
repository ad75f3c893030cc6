#pragma once

// The restore window: puts a backup archive (a file on disk, or joined from floppy pieces)
// back over the program's databases. It opens locked until the backup access word is typed;
// without a backup folder (none taken here yet, or the data folder lost) it opens with every
// control usable, so an archive kept elsewhere can be chosen and restored.
// After a restore that put the files back its property "yedekAcildi" is true; the main window
// that opened it reads it, then reloads the institution and year and asks for the exam. A
// refused, failed or cancelled restore leaves it false.

#include "backup/ui/BackupUi.h"
#include "core/ui/RunGuard.h"

#include <QDialog>
#include <QVector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

// The controls shared with the other backup window come from BackupUi::WindowParts.
class frmyedekac : public QDialog, public BackupUi::WindowParts
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmyedekac)
    Q_PROPERTY(bool yedekAcildi READ yedekAcildi)

public:
    explicit frmyedekac(QWidget *parent = nullptr);

    QGroupBox *Frame3 = nullptr; // mediumFrame
    QGroupBox *Frame2 = nullptr; // slotFrame
    SpreadGrid *vaSpread1 = nullptr;
    QPushButton *cmdYedekAc = nullptr;

    // Set by a restore that put the files back: the main window then reloads the institution
    // and asks for the exam.
    bool yedekAcildi() const { return m_yedekAcildi; }
    bool calisiyor() const { return m_calisma.running(); }

public slots:
    void reject() override;
    void cmdYedekAc_Click();

private slots:
    void Form_Load();
    void cmdYedekAl_Click(int index);
    void cmdCikis_Click();
    void Command1_Click();
    void Option2_Click();
    void Option3_Click();
    void Picture2_Click(int index);
    void txtSifre_KeyPress();
    void vaSpread1_DblClick(int row, int col);

private:
    void listele(const QString &folder);
    // The disk mode's list: the backup folder, or without one the folder chosen with "...".
    void diskListesi();
    // Every control usable: after the access word, or at once when there is no backup folder.
    void acil();
    void yedekAcDugmesi();
    bool tempdircontrol();
    QString disketbirlestir();
    // Restores the archive and says how it went; true when the files were put back.
    bool unzipfile(const QString &arsiv);
    QString onayMetni(const QString &arsiv) const;
    void yuzde(int percent);

    RunGuard m_calisma;
    bool m_acik = false;
    // Whether the backup folder was there when the window opened, and the folder the disk list
    // shows ("" while there is none to show).
    bool m_yedekKlasoruVar = false;
    QString m_diskKlasoru;
    bool m_yedekAcildi = false;
};
