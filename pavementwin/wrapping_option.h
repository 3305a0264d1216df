// Option button and command button whose caption wraps within their width,
// as the long formulation captions and the narrow buttons need.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A caption too wide for the button breaks into lines at its blanks. Enter
// presses the button while it has the focus, as Space does.
class WrappingPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};
