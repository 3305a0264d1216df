// Option button and check box whose caption wraps within their width, as the
// long formulation captions need.
#pragma once

#include <QCheckBox>
#include <QRadioButton>

class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override;
};
