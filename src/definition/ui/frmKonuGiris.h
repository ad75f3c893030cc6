#pragma once

// Adds one topic to a subject of the active exam or changes one topic.

#include "core/AyarKaydi.h"
#include "definition/ui/CodeNameEntryDialog.h"

#include <functional>

class frmKonuGiris : public CodeNameEntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKonuGiris)

public:
    explicit frmKonuGiris(QWidget *parent = nullptr);

    int DersID = 0;
    int ID = 0;
    QString Kod;
    QString Ad;
    // Runs after each save (the topics window refills its grid).
    std::function<void()> kaydedildi;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdTamam_Click();

private:
    AyarKaydi::HucreAnlik m_anlik; // a stored topic as the dialog was filled
};
