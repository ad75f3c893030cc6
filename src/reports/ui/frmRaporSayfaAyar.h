#pragma once

// The page-setup dialog of a report: its four margins in millimetres for this computer.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class Report;

class frmRaporSayfaAyar : public QDialog
{
    Q_OBJECT

public:
    // Loads the margins of arRapor (applying them to it) when made.
    explicit frmRaporSayfaAyar(Report *arRapor, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(frmRaporSayfaAyar)

    Report *arRapor;

    QGroupBox *Frame1;
    QLineEdit *txtLeft;
    QLineEdit *txtRight;
    QLineEdit *txtTop;
    QLineEdit *txtBottom;
    QPushButton *CmdGoster;
    QPushButton *cmdKaydet;
    QPushButton *cmdCikis;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void CmdGoster_Click();
    void cmdKaydet_Click();
    void cmdCikis_Click();

private:
    void Form_Load();
    void storeAndRestart();
    int boxValue(const QLineEdit *box) const;

    int m_openLeft = 0;
    int m_openRight = 0;
    int m_openTop = 0;
    int m_openBottom = 0;
};
