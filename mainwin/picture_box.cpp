/*
 * Keeps everything drawn in image_ and has paintEvent copy that image onto the widget, so drawings
 * persist between repaints. Drawing calls take user coordinates, which setScale defines and
 * toPixel maps onto the image. Mouse events go back through toUser and leave as signals in the
 * same units. A resize keeps the old picture in the top-left corner of a new image filled with the
 * background colour.
 */
#include "picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // paintEvent draws the image over the widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, mouseMoved would fire only while a button is held; with it, buttons can be
    // NoButton.
    setMouseTracking(true);
}

void PictureBox::setBackColor(const QColor& c)
{
    back_ = c;
    cls();
}

void PictureBox::cls()
{
    // A zero-sized widget still gets a 1x1 image, so toUser never divides by a zero width or
    // height.
    QSize s = size().expandedTo(QSize(1, 1));
    if (image_.size() != s)
        image_ = QImage(s, QImage::Format_RGB32);
    image_.fill(back_);
    update();
}

void PictureBox::setScale(double x1, double y1, double x2, double y2)
{
    sx1_ = x1;
    sy1_ = y1;
    sx2_ = x2;
    sy2_ = y2;
}

QPointF PictureBox::toPixel(double x, double y) const
{
    // With scale (0, 10) to (10, 0) on a 200x100 image, user (5, 2.5) maps to (100, 75), so y
    // grows upward. The corners must differ in each axis.
    return {(x - sx1_) / (sx2_ - sx1_) * image_.width(),
            (y - sy1_) / (sy2_ - sy1_) * image_.height()};
}

QPointF PictureBox::toUser(QPointF px) const
{
    // Exact inverse of toPixel for the same scale and image size.
    return {sx1_ + px.x() / image_.width() * (sx2_ - sx1_),
            sy1_ + px.y() / image_.height() * (sy2_ - sy1_)};
}

void PictureBox::line(double x1, double y1, double x2, double y2, const QColor& c)
{
    QPainter p(&image_);
    p.setPen(c);
    p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
    update();
}

void PictureBox::box(double x1, double y1, double x2, double y2, bool filled)
{
    QPainter p(&image_);
    p.setPen(fore_);
    p.setBrush(filled ? QBrush(fill_) : Qt::NoBrush);
    p.drawRect(QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized());
    update();
}

QRectF PictureBox::userRect(double cx, double cy, double r) const
{
    QPointF c = toPixel(cx, cy);
    // The radius is measured along x only. abs keeps it positive when x2 < x1. Scale width 10 on
    // 200 pixels with r = 1 gives 20 pixels.
    double rp = std::abs(r / (sx2_ - sx1_) * image_.width());
    return {c.x() - rp, c.y() - rp, 2 * rp, 2 * rp};
}

void PictureBox::circle(double x, double y, double r, const QColor& c)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(userRect(x, y, r));
    update();
}

void PictureBox::filledCircle(double x, double y, double r, const QColor& c)
{
    QPainter p(&image_);
    p.setPen(c);
    p.setBrush(c);
    p.drawEllipse(userRect(x, y, r));
    update();
}

void PictureBox::xorCircle(double x, double y, double r)
{
    QPainter p(&image_);
    // XOR with white inverts each pixel under the outline, which is why a second identical call
    // undoes the first.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QColor(Qt::white));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(userRect(x, y, r));
    update();
}

void PictureBox::pie(double x, double y, double r, double a0, double a1)
{
    QPainter p(&image_);
    p.setPen(fore_);
    p.setBrush(fill_);
    // QPainter takes angles in sixteenths of a degree, truncated to int: a0 = 30, a1 = 90 gives
    // start 480 and span 960.
    p.drawPie(userRect(x, y, r), int(a0 * 16), int((a1 - a0) * 16));
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    // Growing fills the new area with back_. Shrinking crops the right and bottom of the old
    // picture.
    if (image_.size() != size()) {
        QImage next(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        next.fill(back_);
        QPainter p(&next);
        p.drawImage(0, 0, image_);
        image_ = next;
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    // The image follows the widget size, so widget pixels and image pixels agree here.
    QPointF u = toUser(e->position());
    emit mousePressed(e->button(), u.x(), u.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    QPointF u = toUser(e->position());
    emit mouseMoved(e->buttons(), u.x(), u.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QPointF u = toUser(e->position());
    emit mouseReleased(e->button(), u.x(), u.y());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}
