#include "reports/ui/ChartImage.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace ChartImage {

QImage render(QChart *chart, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (!chart)
        return image;
    // A chart draws itself only inside a scene.
    QGraphicsScene scene;
    QGraphicsScene *previous = chart->scene();
    const QSizeF previousSize = chart->size();
    const QPointF previousPos = chart->pos();
    const QChart::AnimationOptions previousAnimation = chart->animationOptions();
    if (previous)
        previous->removeItem(chart);
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setPos(0, 0);
    chart->resize(QSizeF(pixels));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)), scene.sceneRect());
    painter.end();
    scene.removeItem(chart);
    // A chart shown on screen as well goes back to its view as it was.
    chart->resize(previousSize);
    chart->setPos(previousPos);
    chart->setAnimationOptions(previousAnimation);
    if (previous)
        previous->addItem(chart);
    return image;
}

} // namespace ChartImage
