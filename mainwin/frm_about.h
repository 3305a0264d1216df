// The About box, shown without blocking the main window.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A non-modal About box whose geometry is fixed in twips.
class frmAboutTavrol : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutTavrol(QWidget* mainWindow);

    void Form_Load();
    void Cmd_OK_Click();

    QLabel* lblTavrol = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblCredits = nullptr;
    QPushButton* Cmd_OK = nullptr;

protected:
    void closeEvent(QCloseEvent*) override;

private:
    void Form_Unload();
    // The window the box centres over; it is also the dialog's Qt parent.
    QWidget* main_;
};
