// Placing the controls of a form: positions and sizes are kept in twips
// (1/1440 inch, 15 twips per pixel at 96 dots per inch), plus the colours and
// fonts the forms share.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>
#include <string_view>

namespace twips {

inline constexpr double kPerPixel = 15.0;

inline int toPx(double tw) { return int(std::lround(tw / kPerPixel)); }
inline double fromPx(double px) { return px * kPerPixel; }
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}
inline void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(rect(left, top, width, height));
}

} // namespace twips

namespace platform {

inline const QColor kLightYellow(255, 255, 192);

// The core's texts are UTF-8.
inline QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A control with the object name the tests and the handlers look it up by.
template <class W>
W* make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QFont boldFont(const QWidget* w, double points)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(points);
    return f;
}

inline void fillBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace platform
