#pragma once

#include <QDialog>

// Starts the outside updater over the network and ends the program (command I4).
class frmVersiyonGuncelleInternet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmVersiyonGuncelleInternet)

public:
    explicit frmVersiyonGuncelleInternet(QWidget *parent = nullptr);
    ~frmVersiyonGuncelleInternet() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdGuncelle_Click();
    void cmdCikis_Click();
};
