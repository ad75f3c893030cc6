/*
 * Draws a progress bar from filled rectangles, through a proxy style that uygula sets on that one
 * bar. drawControl takes over the whole bar and its contents and passes other elements to the base
 * style. Groove and frame are painted first, then the part done or the moving block, then the
 * text, so that each layer lies over the one before.
 */
#include "core/ui/DuzCubuk.h"

#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {

class DuzCubukStili : public QProxyStyle
{
public:
    // The block's steps from one end of the groove to the other.
    static constexpr int Adimlar = 20;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *cubuk = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
        if (!cubuk || (element != CE_ProgressBar && element != CE_ProgressBarContents)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionProgressBar parca = *cubuk;
        if (element == CE_ProgressBar) {
            // The whole bar where the style lays out its groove: the groove's ground and its
            // frame, one pixel wide, filled as rectangles too.
            parca.rect = subElementRect(SE_ProgressBarGroove, cubuk, widget);
            const QRect r = parca.rect;
            painter->fillRect(r, parca.palette.base());
            const QBrush cerceve = parca.palette.mid();
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), cerceve);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), cerceve);
            painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), cerceve);
            painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), cerceve);
        }
        // One pixel in from each side, so the fill does not cover the frame.
        const QRect oluk = parca.rect.adjusted(1, 1, -1, -1);
        QRect dolu;
        if (parca.minimum == 0 && parca.maximum == 0) {
            const int blok = std::max(oluk.width() / 4, 1);
            // The counter modulo 21 gives steps 0 to 20, so the block reaches both ends: in a
            // groove 100 wide it is 25 wide, and its offset runs from 0 to 75 * 20 / 20 = 75.
            const int x = oluk.left() + (oluk.width() - blok) * (m_adim++ % (Adimlar + 1)) / Adimlar;
            dolu = QRect(x, oluk.top(), blok, oluk.height());
        } else {
            const qint64 aralik = qint64(parca.maximum) - parca.minimum;
            // Progress below the minimum, as after a reset, counts as nothing done. With a range
            // of 0 to 200, progress 50 fills 25 of 100 pixels.
            const qint64 biten = std::clamp<qint64>(qint64(parca.progress) - parca.minimum, 0, aralik);
            const int en = aralik > 0 ? int(oluk.width() * biten / aralik) : oluk.width();
            // Mirrors the filled part for a right-to-left bar.
            dolu = QStyle::visualRect(parca.direction, oluk, QRect(oluk.topLeft(), QSize(en, oluk.height())));
        }
        if (!dolu.isEmpty())
            painter->fillRect(dolu, parca.palette.highlight());
        // A bar that shows its share: the style's own text over the rectangles.
        if (element == CE_ProgressBar && cubuk->textVisible) {
            QStyleOptionProgressBar yazi = *cubuk;
            yazi.rect = subElementRect(SE_ProgressBarLabel, cubuk, widget);
            QProxyStyle::drawControl(CE_ProgressBarLabel, &yazi, painter, widget);
        }
    }

private:
    mutable int m_adim = 0;
};

} // namespace

namespace DuzCubuk {

void uygula(QProgressBar *cubuk)
{
    auto *stil = new DuzCubukStili;
    // setStyle() does not take ownership, so the bar is made the parent. One style for each bar
    // also keeps the step counters apart.
    stil->setParent(cubuk);
    cubuk->setStyle(stil);
}

} // namespace DuzCubuk
