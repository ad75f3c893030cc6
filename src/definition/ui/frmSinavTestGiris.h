#pragma once

// The test editor: code and name of one test.

#include "definition/ui/CodeNameEntryDialog.h"

class frmSinavTestGiris : public CodeNameEntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavTestGiris)

public:
    explicit frmSinavTestGiris(QWidget *owner = nullptr);

    // Set by the caller before Yukle().
    int ID = 0;
    QString Kod;
    QString Ad;

    // Fills the captions and boxes from the members (the window's load).
    void Yukle();

private slots:
    void cmdTamam_Click();
};
