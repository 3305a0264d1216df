// A list box whose highlight always stands on its current entry. A click
// handler may put the current entry back (a cancelled save prompt); the
// press or key that raised it must not then highlight the entry it moved to.
#pragma once

#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>

class ListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QListWidget::mousePressEvent(e);
        highlightCurrent();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QListWidget::mouseReleaseEvent(e);
        highlightCurrent();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        QListWidget::keyPressEvent(e);
        highlightCurrent();
    }

private:
    void highlightCurrent()
    {
        // Reselecting the current entry changes no row and raises no click.
        if (QListWidgetItem* it = currentItem(); it && !it->isSelected())
            setCurrentItem(it);
    }
};
