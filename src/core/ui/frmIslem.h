#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of one long operation (owned by its clsIslem): title, description,
// percentage line, bar and the "Durdur" button, which only raises bDurdur. Esc and the window
// system's close (Alt+F4) are its "Durdur" (nothing while "Durdur" is grey): the window never goes
// while its run goes on, only its owner closes it (kapat).
class frmIslem : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmIslem)

public:
    explicit frmIslem(QWidget *parent = nullptr);
    ~frmIslem() override;

    // The title over the window, also its name for a screen reader (the window has no frame to
    // carry it).
    void basligiYaz(const QString &baslik);

    // The owner's close, at the run's end: the one close the window takes.
    void kapat();

    // "Durdur" pressed on every progress window standing that takes a press: a run's stop asked
    // from its own window (its stop button, its close) while a step of it stands in one of these
    // (the send's check of the results between two mails), taken by that step at once.
    static void standingStop();

    // Set by the stop button; never cleared.
    bool bDurdur = false;

    QLabel *lblBaslik;
    QLabel *lblAciklama;
    QLabel *lblIslemYuzdesi;
    QProgressBar *ProgressBar1;
    QPushButton *CmdDurdur;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void CmdDurdur_Click();

private:
    bool m_kapanabilir = false;
};
