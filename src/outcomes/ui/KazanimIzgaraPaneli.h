#pragma once

// The six level grids of the outcome bank with their caption labels, as the bank editor and
// the outcome picker show them: the cascade on a row change, the focus colour of the grid in
// use and Left/Right moving between the grids. The grids' contents are a KazanimIzgaralari.

#include "outcomes/KazanimIzgaralari.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QWidget;
class SpreadGrid;

class KazanimIzgaraPaneli : public QObject
{
    Q_OBJECT

public:
    using Duzey = KazanimBankasi::Duzey;

    // Creates the grids and labels as children of `pencere`.
    KazanimIzgaraPaneli(QWidget *pencere, bool secimli);
    ~KazanimIzgaraPaneli() override;

    SpreadGrid *grid(Duzey d) const { return m_grid[size_t(d)]; }
    QLabel *label(Duzey d) const { return m_label[size_t(d)]; }
    KazanimIzgaralari &model() { return *m_model; }

    // Places a grid (twips) with its label 210 twips above it.
    void yerlestir(Duzey d, int left, int top, int width, int height);

    // Keys other than Left and Right, for the window: (level, Qt key) → true when handled.
    std::function<bool(Duzey, int)> tusIsle;

    static QColor odakRengi();

private:
    void odakAldi(Duzey d);
    void solSag(Duzey d, int key);

    std::array<SpreadGrid *, 6> m_grid{};
    std::array<QLabel *, 6> m_label{};
    std::unique_ptr<KazanimIzgaralari> m_model;
};

// Twips to pixels of the program's windows (15 twips a pixel).
inline int twip(int t)
{
    return t / 15;
}
