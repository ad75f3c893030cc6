/*
 * Declares the entry dialog for one sub-subject, whose public fields the caller sets before
 * showing it.
 */
#pragma once

// Code, name and question count of one sub-subject.

#include "definition/ui/CodeNameEntryDialog.h"

class QLineEdit;
class frmSinavGrupDersleriTanimlama;

class frmSinavGrupDersGiris : public CodeNameEntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavGrupDersGiris)

public:
    explicit frmSinavGrupDersGiris(frmSinavGrupDersleriTanimlama *pencere, QWidget *parent = nullptr);

    // Above 0 the dialog edits an existing record.
    int ID = 0;
    int TestID = 0;
    QString Kod;
    QString Ad;
    int SORU_ADET = 0;

    QLineEdit *txtSoruAdet = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void txtSoruAdet_Change();
    void cmdTamam_Click();

private:
    // May be null; a save then has no window to report to.
    frmSinavGrupDersleriTanimlama *m_pencere;
};
