// Small helpers shared by the pavement tabs and the layer property dialog:
// twips placement, fonts, and the key and focus events the handlers follow.
#pragma once

#include "form_layout.h"
#include "pavement_inputs.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>
#include <functional>
#include <string>

namespace pavementwin {

using platform::boldFont;
using platform::fillBackground;
using platform::kLightYellow;
using platform::make;
using platform::q;
using twips::place;
using twips::toPx;

inline const QColor kReadyCyan(128, 255, 255);

void setButtonColor(QWidget* w, const QColor& c);
QColor buttonFace();

inline std::string s(const QString& t) { return t.toStdString(); }

// Key codes as the handlers see them (0 means the key is dropped).
using pavement::kBackspace;
using pavement::kEnter;

// Routes the character keys of a widget through a handler that may drop them,
// its focus loss (not to its own popup nor to another window) to another, its
// focus gain (not back from its own popup) to a third, and its mouse click to
// a fourth. Keys that type no character (arrows, Delete, Tab) are not
// filtered.
class EventRouter : public QObject {
public:
    std::function<int(int)> keyPress;
    std::function<void()> lostFocus;
    std::function<void()> gotFocus;
    std::function<void()> click;

    explicit EventRouter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
};

EventRouter* routeEvents(QWidget* w);

// Wheel events over the widget are ignored (left to its parents) while it
// does not have the keyboard focus.
void ignoreWheelWithoutFocus(QWidget* w);

} // namespace pavementwin
