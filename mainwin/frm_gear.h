// The main window: the tab strip with its four tab frames and the controls of
// the "Airplane Selection" tab.
#pragma once

#include "main_layout.h"
#include "ports.h"

#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;
class PictureBox;
struct TavrolProgram;

// The ports the window reaches the desktop through.
struct WindowPorts {
    platform::MessageBoxPort& msg;
    platform::InputBoxPort& input;
    platform::ScreenPort& screen;
    platform::FolderPort& folders;
    platform::EventPump& events;
};

class frmGear : public QWidget {
    Q_OBJECT
public:
    frmGear(TavrolProgram& program, WindowPorts ports, QWidget* parent = nullptr);

    TavrolProgram& program() { return prog_; }
    WindowPorts& ports() { return ports_; }

    void Form_Load();
    void Form_Resize();
    void TabStrip1_Click();

    // Window size in twips.
    double widthTw() const;
    double heightTw() const;
    void setSizeTw(double w, double h);

    int CurrentTab = 1;

    // Controls, by their object names.
    QTabBar* TabStrip1 = nullptr;
    std::array<QFrame*, 5> Frame1{}; // tabs 1 to 4; index 0 unused
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdExit = nullptr;

    QLabel* lblACGroup = nullptr;
    QListWidget* lstACGroup = nullptr;
    QLabel* lblLibAircraft = nullptr;
    QListWidget* lstLibFile = nullptr;
    QLabel* lblXcoord = nullptr;
    QLabel* lblXSelected = nullptr;
    QLabel* lblYcoord = nullptr;
    QLabel* lblYSelected = nullptr;
    PictureBox* picGear = nullptr;
    QLabel* lblMessage = nullptr;
    QTableWidget* GrdParms = nullptr;
    QGroupBox* FraFootprint = nullptr;
    QRadioButton* OptPCARectangle = nullptr;
    QRadioButton* OptSquare = nullptr;
    QCheckBox* ChkAllowSymmetry = nullptr;
    QGroupBox* fraEditWheels = nullptr;
    QPushButton* cmdAddWheel = nullptr;
    QPushButton* cmdRemoveWheel = nullptr;
    QPushButton* cmdMoveWheel = nullptr;
    QPushButton* cmdSelectWheel = nullptr;
    QGroupBox* fraLibraryFunctions = nullptr;
    QPushButton* cmdSaveACinLibrary = nullptr;
    QPushButton* cmdAddACtoLibrary = nullptr;
    QPushButton* cmdRemoveACfromLibrary = nullptr;
    QPushButton* cmdAboutTavrol = nullptr;

    // Frame of the "3D Mesh Generation" tab's job file; moved with the window.
    QGroupBox* fraFilNm = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void buildFrame();
    void buildAirplaneSelectionTab();

    TavrolProgram& prog_;
    WindowPorts ports_;
};
