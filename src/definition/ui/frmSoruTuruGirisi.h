/*
 * Extends the shared code-and-name dialog with the record and list window a caller sets before
 * showing it; an ID of 0 means a new record.
 */
#pragma once

// Adds or changes one question type of the institution.

#include "definition/ui/CodeNameEntryDialog.h"

class frmSoruTuruTanimlama;

class frmSoruTuruGirisi : public CodeNameEntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSoruTuruGirisi)

public:
    explicit frmSoruTuruGirisi(QWidget *parent = nullptr);

    frmSoruTuruTanimlama *frmForm = nullptr;
    int ID = 0;
    QString Kod;
    QString Ad;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdTamam_Click();
};
