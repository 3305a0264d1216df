// A picture box that keeps its drawing in a persistent image and draws in a
// user coordinate scale, as the gear plot and the slab sketch need.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor& c) { fore_ = c; }
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& c) { fill_ = c; }

    // Clears to the background colour (the image follows the widget's size).
    void cls();
    // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void setScale(double x1, double y1, double x2, double y2);
    double scaleLeft() const { return sx1_; }
    double scaleTop() const { return sy1_; }
    double scaleRight() const { return sx2_; }
    double scaleBottom() const { return sy2_; }

    QPointF toPixel(double x, double y) const;
    QPointF toUser(QPointF px) const;

    void line(double x1, double y1, double x2, double y2, const QColor& c);
    // Box outlined in the pen colour, filled with the fill colour when filled.
    void box(double x1, double y1, double x2, double y2, bool filled);
    // Circle of radius r (user units along x); without fill.
    void circle(double x, double y, double r, const QColor& c);
    // Circle filled and outlined in one colour.
    void filledCircle(double x, double y, double r, const QColor& c);
    // Circle outline in the XOR pen: drawing it twice restores the image.
    void xorCircle(double x, double y, double r);
    // Pie slice from a0 to a1 degrees counterclockwise, outlined with both radii
    // in the pen colour and filled with the fill colour.
    void pie(double x, double y, double r, double a0, double a1);

signals:
    void mousePressed(Qt::MouseButton button, double x, double y);
    void mouseMoved(Qt::MouseButtons buttons, double x, double y);
    void mouseReleased(Qt::MouseButton button, double x, double y);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QRectF userRect(double cx, double cy, double r) const;

    QImage image_;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
    QColor fill_ = Qt::black;
    double sx1_ = 0, sy1_ = 0, sx2_ = 1, sy2_ = 1;
};
