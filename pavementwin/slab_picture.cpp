/*
 * Keeps an off-screen image that line and box draw onto in twips, converted to pixels by px, and
 * that paintEvent copies to the widget. cls, also run by setBackColor and on any resize, fills the
 * image with the back colour and forgets the recorded boxes, so a drawing must be redone after
 * either.
 */
#include "slab_picture.h"

#include "tab_helpers.h"

#include <QPainter>
#include <QPen>

namespace {
QPointF px(double x, double y)
{
    return QPointF(x / twips::kPerPixel, y / twips::kPerPixel);
}
} // namespace

SlabPicture::SlabPicture(QWidget* parent) : QWidget(parent)
{
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    image_.fill(back_);
}

void SlabPicture::setBackColor(const QColor& c)
{
    back_ = c;
    cls();
}

void SlabPicture::cls()
{
    // An empty widget size would give a null image, so the image is kept at least 1 by 1 for fill
    // and painting.
    const QSize sz = size().isEmpty() ? QSize(1, 1) : size();
    if (image_.size() != sz)
        image_ = QImage(sz, QImage::Format_RGB32);
    image_.fill(back_);
    boxes_.clear();
    update();
}

void SlabPicture::line(double x1, double y1, double x2, double y2, const QColor& c, int width)
{
    QPainter p(&image_);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(px(x1, y1), px(x2, y2));
    update();
}

void SlabPicture::box(double left, double top, double width, double height)
{
    boxes_.push_back(QRectF(left, top, width, height));
    QPainter p(&image_);
    p.setPen(QPen(fore_, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(px(left, top), px(left + width, top + height)));
    update();
}

void SlabPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void SlabPicture::resizeEvent(QResizeEvent*)
{
    if (image_.size() != size())
        cls();
}
