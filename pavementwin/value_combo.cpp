#include "value_combo.h"

#include <QLineEdit>

namespace pavementwin {

ValueCombo::ValueCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The handlers read exactly what was typed: no completion from the list.
    setCompleter(nullptr);
    // The selection follows the typed text before the handler sees it.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        showValueText(typed);
        if (onChange)
            onChange();
    });
}

void ValueCombo::setValueText(const QString& text)
{
    const bool changed = currentText() != text;
    showValueText(text);
    if (changed && onChange)
        onChange();
}

void ValueCombo::showValueText(const QString& text)
{
    const int match = findText(text, Qt::MatchExactly);
    if (currentIndex() == match && currentText() == text)
        return;
    QLineEdit* edit = lineEdit();
    const bool typed = currentText() == text;
    const int cursor = edit->cursorPosition();
    setCurrentIndex(match); // without a match this empties the text
    if (currentText() != text) {
        setEditText(text);
        if (typed)
            edit->setCursorPosition(cursor);
    }
}

} // namespace pavementwin
