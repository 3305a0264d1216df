// The editable combo boxes of the pavement tabs and the layer property dialog.
#pragma once

#include <QComboBox>
#include <QString>

#include <functional>

namespace pavementwin {

// An editable combo box whose list selection follows its text, so the arrow
// keys, the wheel and the opened list step from the value shown. Its change
// handler runs when the user types and when code sets a new text, never for
// a text it already shows.
class ValueCombo : public QComboBox {
public:
    explicit ValueCombo(QWidget* parent = nullptr);

    std::function<void()> onChange;

    // Shows text and raises onChange when the text changes.
    void setValueText(const QString& text);
    // Shows text without raising onChange: the box's start text.
    void showValueText(const QString& text);
};

} // namespace pavementwin
