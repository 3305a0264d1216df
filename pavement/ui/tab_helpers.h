// Small helpers shared by the pavement tabs and the layer property dialog:
// twips placement, fonts, and the key and focus events the handlers follow.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>
#include <functional>
#include <string>

namespace pavement_ui {

// Window positions are in twips; 15 twips per pixel.
inline constexpr double kTwipsPerPixel = 15.0;
inline int toPx(double tw) { return int(std::lround(tw / kTwipsPerPixel)); }
inline QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}
inline void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

inline const QColor kLightYellow(0xFF, 0xFF, 0xC0); // &H00C0FFFF&
inline const QColor kReadyCyan(128, 255, 255);      // &HFFFF80

QFont boldFont(const QWidget* w, double points);
void setBackground(QWidget* w, const QColor& c);
void setButtonColor(QWidget* w, const QColor& c);
QColor buttonFace();

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& t) { return t.toStdString(); }

// Key codes as the handlers see them: the typed character, 8 for backspace,
// 13 for Enter; 0 means the key is dropped.
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline bool isDigitKey(int k) { return k >= '0' && k <= '9'; }

// Routes the character keys of a widget through a handler that may drop them,
// its focus loss (not to its own popup) to another, and its mouse click to a
// third. Keys that type no character (arrows, Delete, Tab) are not filtered.
class EventRouter : public QObject {
public:
    std::function<int(int)> keyPress;
    std::function<void()> lostFocus;
    std::function<void()> click;

    explicit EventRouter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
};

EventRouter* routeEvents(QWidget* w);

} // namespace pavement_ui
