#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of one long operation (owned by its clsIslem): title, description,
// percentage line, bar and the "Durdur" button, which only raises bDurdur.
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

    // Set by the stop button; never cleared.
    bool bDurdur = false;

    QLabel *lblBaslik;
    QLabel *lblAciklama;
    QLabel *lblIslemYuzdesi;
    QProgressBar *ProgressBar1;
    QPushButton *CmdDurdur;

private slots:
    void CmdDurdur_Click();
};
