#include "backup/ui/YedekAnimasyonu.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kKareMs = 50;  // one picture every 50 ms
constexpr int kTurKare = 24; // a page's flight from the folder into the archive, in pictures
constexpr int kSayfa = 3;    // pages in the air at once, evenly apart

void klasorCiz(QPainter &p, const QRectF &r, const QColor &cizgi)
{
    const qreal sekme = r.height() * 0.22;
    QPainterPath yol;
    yol.moveTo(r.left(), r.top());
    yol.lineTo(r.left() + r.width() * 0.35, r.top());
    yol.lineTo(r.left() + r.width() * 0.45, r.top() + sekme);
    yol.lineTo(r.right(), r.top() + sekme);
    yol.lineTo(r.right(), r.bottom());
    yol.lineTo(r.left(), r.bottom());
    yol.closeSubpath();
    p.setPen(QPen(cizgi, 1.2));
    p.setBrush(QColor(238, 196, 84));
    p.drawPath(yol);
}

void sayfaCiz(QPainter &p, const QPointF &merkez, qreal olcek, qreal aci, const QColor &cizgi)
{
    p.save();
    p.translate(merkez);
    p.rotate(aci);
    p.scale(olcek, olcek);
    p.setPen(QPen(cizgi, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-5, -6.5, 10, 13));
    p.setPen(QPen(QColor(130, 130, 130), 0.8));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(-3, -3.5 + 3 * i), QPointF(3, -3.5 + 3 * i));
    p.restore();
}

// A box with a lid and a zip down its front.
void arsivCiz(QPainter &p, const QRectF &r, const QColor &cizgi)
{
    p.setPen(QPen(cizgi, 1.2));
    p.setBrush(QColor(150, 110, 70));
    p.drawRect(r);
    p.setBrush(QColor(118, 84, 50));
    p.drawRect(QRectF(r.left() - 2, r.top() - 4, r.width() + 4, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 232, 232));
    const qreal x = r.center().x();
    for (qreal y = r.top() + 2; y + 4 <= r.bottom(); y += 4) {
        p.drawRect(QRectF(x - 2, y, 2, 2));
        p.drawRect(QRectF(x, y + 2, 2, 2));
    }
}

} // namespace

YedekAnimasyonu::YedekAnimasyonu(QWidget *parent)
    : QWidget(parent)
{
    // Its place stays kept while it is hidden, so the window does not move when a run starts.
    QSizePolicy yer(QSizePolicy::Fixed, QSizePolicy::Fixed);
    yer.setRetainSizeWhenHidden(true);
    setSizePolicy(yer);
    setAccessibleName(QStringLiteral("İşlem sürüyor"));
    m_zamanlayici.setInterval(kKareMs);
    connect(&m_zamanlayici, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    hide();
}

void YedekAnimasyonu::baslat()
{
    m_sure.start();
    m_zamanlayici.start();
    show();
    update();
}

void YedekAnimasyonu::durdur()
{
    m_zamanlayici.stop();
    hide();
}

int YedekAnimasyonu::kare() const
{
    return oynuyor() ? int(m_sure.elapsed() / kKareMs) : 0;
}

QSize YedekAnimasyonu::sizeHint() const
{
    return {120, 48};
}

void YedekAnimasyonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The window is disabled while it runs; the picture keeps its colours.
    const QColor cizgi = palette().color(QPalette::Active, QPalette::WindowText);
    const qreal w = width(), h = height();
    const qreal kutu = std::min(w * 0.3, h * 0.75);
    const QRectF klasor(4, h - 4 - kutu * 0.72, kutu, kutu * 0.72);
    const QRectF arsiv(w - 4 - kutu * 0.8, h - 4 - kutu * 0.6, kutu * 0.8, kutu * 0.6);
    klasorCiz(p, klasor, cizgi);
    const QPointF bas(klasor.center().x(), klasor.top() + 4);
    const QPointF son(arsiv.center().x(), arsiv.top() + 3);
    const qreal yay = std::max<qreal>(0, std::min(bas.y(), son.y()) - 8);
    const int k = kare();
    for (int i = 0; i < kSayfa; ++i) {
        const qreal t = qreal((k + i * kTurKare / kSayfa) % kTurKare) / kTurKare;
        const QPointF nokta(bas.x() + (son.x() - bas.x()) * t,
                            bas.y() + (son.y() - bas.y()) * t - std::sin(t * std::numbers::pi) * yay);
        sayfaCiz(p, nokta, 1.0 - 0.35 * t, -25 + 50 * t, cizgi);
    }
    // The archive is drawn over the pages, so they drop into it.
    arsivCiz(p, arsiv, cizgi);
}
