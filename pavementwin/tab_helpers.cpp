#include "tab_helpers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace pavementwin {

void setButtonColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

bool EventRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!keyPress)
            break;
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab moves the focus; it is no character for the box to filter.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            break;
        int code = 0;
        if (k->key() == Qt::Key_Backspace)
            code = kBackspace;
        else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            code = kEnter;
        else if (!k->text().isEmpty() && k->text().at(0).unicode() != 0x7f)
            code = k->text().at(0).unicode();
        else
            break; // no character (the window system gives Delete a DEL): not filtered
        if (keyPress(code) == 0)
            return true;
        break;
    }
    case QEvent::FocusOut: {
        // Another window taking over (a message box, another program) leaves
        // the control the focus within its window: the control is not left.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (lostFocus && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            lostFocus();
        break;
    }
    case QEvent::FocusIn:
        if (gotFocus && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            gotFocus();
        break;
    case QEvent::MouseButtonRelease:
        if (click && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            click();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

EventRouter* routeEvents(QWidget* w)
{
    auto* r = new EventRouter(w);
    w->installEventFilter(r);
    return r;
}

namespace {

class WheelNeedsFocus : public QObject {
public:
    explicit WheelNeedsFocus(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreWheelWithoutFocus(QWidget* w)
{
    w->installEventFilter(new WheelNeedsFocus(w));
}

} // namespace pavementwin
