/*
 * Both buttons let the style draw the frame and indicator with the caption emptied. They then draw
 * the caption themselves, word-wrapped, in the palette's text colour for the enabled or disabled
 * state.
 */
#include "wrapping_option.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

void WrappingRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    p.drawControl(QStyle::CE_RadioButton, opt);
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, this);
    // The caption starts 5 pixels right of the indicator, spans the rest of the width and is
    // centred vertically.
    const QRect textRect(indicator.right() + 5, 0, width() - indicator.right() - 5, height());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::WindowText));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
               caption);
}

void WrappingPushButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::ButtonText));
    // A 2 pixel margin keeps the wrapped text off the button's frame.
    p.drawText(rect().adjusted(2, 2, -2, -2),
               Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

void WrappingPushButton::keyPressEvent(QKeyEvent* e)
{
    // Outside a dialog a button without the auto-default role ignores Enter.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Only Enter with no modifier but the keypad's counts. Repeats of a held key are accepted but
    // do not click again.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(e);
}
