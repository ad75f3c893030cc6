#pragma once

// The answer key window's tests: the key of an exam with the booklets asked for, the window opened
// on it, and a user's edits of its grid.

#include "sheets/ui/frmCevapAnahtari.h"

#include "../AnahtarFixture.h"
#include "core/ui/SpreadGrid.h"

#include <QString>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The question before edits not saved are left.
inline const QString kSoru = u"Değişen bilgileri kaydetmek istiyor musunuz?"_s;

class PencereTest : public AnahtarTest
{
protected:
    void ac(int kitapcik)
    {
        sinavAyarla(kitapcik);
        w = std::make_unique<frmCevapAnahtari>();
        grid = w->sprCevaplar;
    }
    void TearDown() override
    {
        frmCevapAnahtari::setKazanimSecici({});
        w.reset();
        AnahtarTest::TearDown();
    }
    // A user's edit of a cell: the new text, then the grid's change notification.
    void duzenle(int row, int col, const QString &text)
    {
        grid->SetText(row, col, text);
        emit grid->Change(row, col);
    }
    // A booklet picked in a chooser of row 1.
    void kitapcikSec(int col, const QString &item)
    {
        grid->SetComboIndex(1, col, grid->GetComboList(1, col).indexOf(item));
        emit grid->ComboCloseUp(1, col);
    }

    std::unique_ptr<frmCevapAnahtari> w;
    SpreadGrid *grid = nullptr;
};
