// A label that reports clicks, for the selected-wheel read-outs: a press and
// a release of the left button over the label, as a click of any control.
#pragma once

#include <QLabel>
#include <QMouseEvent>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        if (e->button() == Qt::LeftButton) {
            pressed_ = true;
            e->accept(); // the release comes back here
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            pressed_ = false;
        QLabel::mouseReleaseEvent(e);
        if (click)
            emit clicked();
    }

private:
    bool pressed_ = false;
};
