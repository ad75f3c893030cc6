#include "outcomes/ui/KazanimIzgaraPaneli.h"

#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const char16_t *const kAdlar[] = {u"SpSeviye", u"SpBanka", u"SpUnite", u"SpKonu", u"SpAltKonu", u"SpKazanim"};
const char16_t *const kBasliklar[] = {u"Seviyeler", u"Dersler",     u"Üniteler",
                                      u"Konular",   u"Alt Konular", u"Kazanımlar"};
} // namespace

KazanimIzgaraPaneli::KazanimIzgaraPaneli(QWidget *pencere, bool secimli)
    : QObject(pencere)
{
    std::array<SpreadModel *, 6> modeller{};
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
        auto *g = new SpreadGrid(pencere);
        g->setObjectName(QString::fromUtf16(kAdlar[i]));
        g->SetOperationMode(SpreadGrid::OperationMode::RowMode);
        m_grid[size_t(i)] = g;
        modeller[size_t(i)] = g->sheet();
        auto *l = new QLabel(QString::fromUtf16(kBasliklar[i]), pencere);
        l->setObjectName(u"Label1_"_s + QString::number(i));
        g->setAccessibleName(l->text()); // each grid is read by the caption over it
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 192)); // &H00C0FFFF
        p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // &H00800000
        l->setPalette(p);
        // The dots of "Ü" reach above the font's ascent: a few pixels of room over the text.
        l->setContentsMargins(0, 3, 0, 0);
        m_label[size_t(i)] = l;
    }
    if (secimli)
        m_grid[size_t(Duzey::Kazanim)]->SetOperationMode(SpreadGrid::OperationMode::Normal);
    m_model = std::make_unique<KazanimIzgaralari>(modeller, secimli);
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
        const Duzey d = Duzey(i);
        SpreadGrid *g = m_grid[size_t(i)];
        // The names (an outcome is a sentence or two) read across the whole grid, and one longer
        // than a line of it wraps onto further lines: outcomes that begin alike are told apart
        // while choosing.
        ColumnFit::fillRest(g, m_model->adSutunu(d));
        ColumnFit::wrap(g, m_model->adSutunu(d));
        connect(g, &SpreadGrid::GotFocus, this, [this, d] { odakAldi(d); });
        connect(g, &SpreadGrid::LeaveRow, this, [this, d](int, int yeni) { m_model->SatirDegisti(d, yeni); });
        connect(g, &SpreadGrid::KeyDown, this, [this, d](int key, Qt::KeyboardModifiers, bool *handled) {
            if (key == Qt::Key_Left || key == Qt::Key_Right) {
                solSag(d, key);
                return;
            }
            if (tusIsle && tusIsle(d, key))
                *handled = true;
        });
    }
}

KazanimIzgaraPaneli::~KazanimIzgaraPaneli() = default;

QColor KazanimIzgaraPaneli::odakRengi()
{
    return QColor(255, 200, 150);
}

void KazanimIzgaraPaneli::yerlestir(Duzey d, int left, int top, int width, int height)
{
    // The label stands just above its grid, tall enough for the accents of capital letters; a
    // grid at the top of the window moves down so that its label starts inside the window (the
    // dots of "Ü" in "Üniteler" would be cut off above it).
    const int h = std::max(twip(195), label(d)->sizeHint().height());
    int gridTop = twip(top);
    int gridHeight = twip(height);
    if (gridTop - h - 1 < 0) {
        const int asagi = h + 1 - gridTop;
        gridTop += asagi;
        gridHeight -= asagi;
    }
    grid(d)->setGeometry(twip(left), gridTop, twip(width), gridHeight);
    label(d)->setGeometry(twip(left), gridTop - h - 1, twip(width), h);
}

void KazanimIzgaraPaneli::odakAldi(Duzey d)
{
    const QColor dugme = QApplication::palette().color(QPalette::Button);
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i)
        m_grid[size_t(i)]->SetShadowColor(i == int(d) ? odakRengi() : dugme);
}

void KazanimIzgaraPaneli::solSag(Duzey d, int key)
{
    const bool altKonuBos = !m_model->satirVar(Duzey::AltKonu);
    Duzey hedef = d;
    if (key == Qt::Key_Left) {
        if (d == Duzey::Seviye)
            return;
        hedef = Duzey(int(d) - 1);
        if (d == Duzey::Kazanim && altKonuBos)
            hedef = Duzey::Konu;
    } else {
        if (d == Duzey::Kazanim)
            return;
        hedef = Duzey(int(d) + 1);
        if (d == Duzey::Konu && altKonuBos)
            hedef = Duzey::Kazanim;
    }
    grid(hedef)->setFocus();
}
