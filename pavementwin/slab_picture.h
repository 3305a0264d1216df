// The slab sketch's picture: draws in twips onto an image that the widget
// shows. Keeps the outlines of the last drawing's footprints for inspection.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <vector>

class SlabPicture : public QWidget {
    Q_OBJECT
public:
    explicit SlabPicture(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    QColor foreColor() const { return fore_; }

    void cls();
    // Line from (x1, y1) to (x2, y2) in twips, width in pixels.
    void line(double x1, double y1, double x2, double y2, const QColor& c, int width);
    // Unfilled rectangle in the foreground colour, width 1, in twips.
    void box(double left, double top, double width, double height);
    // Rectangles drawn since the last clear, in twips.
    const std::vector<QRectF>& boxes() const { return boxes_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image_;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
    std::vector<QRectF> boxes_;
};
