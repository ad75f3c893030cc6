#pragma once

// For window tests: the user picks an exam in the exam chooser ("Sınavı Değiştir") and presses
// Tamam, the way the program changes the active exam.

#include "core/ui/SpreadGrid.h"
#include "core/ui/frmSinavSecim.h"

#include <QDialog>
#include <QPushButton>

// Picks exam `sinavID` among the exams of the chooser's year; answers whether the chooser closed
// (the exam became the active one).
inline bool sinavSecimindenSec(int sinavID)
{
    frmSinavSecim secim;
    auto *grid = secim.findChild<SpreadGrid *>(QStringLiteral("sprSinavlar"));
    constexpr int kSinavIDSutunu = 5; // hidden
    for (int r = 1; grid && r <= grid->MaxRows(); ++r)
        if (grid->GetText(r, kSinavIDSutunu).toInt() == sinavID)
            grid->SetActiveCell(r, 1);
    if (auto *tamam = secim.findChild<QPushButton *>(QStringLiteral("cmdTamam")))
        tamam->click();
    return secim.result() == QDialog::Accepted;
}

// ---- The question before the change -------------------------------------------------------

#include "core/MsgBox.h"

#include <gtest/gtest.h>

#include <string>

// The three answers a window with unsaved edits can give before the change: save them into
// their own exam, leave them, or stay on the exam.
struct DegisimCevabi
{
    const char *ad;
    int cevap;
    bool degisir; // the exam changes
};
inline const DegisimCevabi kDegisimCevaplari[] = {
    {"Kaydet", vb::Yes, true}, {"Kaydetme", vb::No, true}, {"Iptal", vb::Cancel, false}};
inline std::string degisimCevabiAdi(const testing::TestParamInfo<DegisimCevabi> &i)
{
    return i.param.ad;
}

// The start of the question the window titled `baslik` is asked.
inline QString degisimSorusu(const QString &baslik)
{
    return QStringLiteral("\"") + baslik + QStringLiteral("\" penceresinde kaydedilmemiş değişiklikler var.");
}
