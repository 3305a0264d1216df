// The main window: the tab strip with its four tab frames and the controls of
// the "Airplane Selection" tab.
#pragma once

#include "current_gear.h"
#include "gear_edits.h"
#include "gear_plot.h"
#include "wheel_edits.h"
#include "main_layout.h"
#include "ports.h"
#include "qt_ports.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

class ClickLabel;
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
class PavementTabs;
class frmAboutTavrol;
struct TavrolProgram;

// The ports the window reaches the desktop through.
struct WindowPorts {
    platform::MessageBoxPort& msg;
    platform::InputBoxPort& input;
    platform::ScreenPort& screen;
    platform::FolderPort& folders;
    platform::EventPump& events;
    platform::HelpPort& help;
    platform::FileProbe& files;
    platform::ProcessStarter& processes;
    platform::LibraryEntry& generator;
    platform::ClipboardPort& clipboard;
};

class frmGear : public QWidget {
    Q_OBJECT
public:
    frmGear(TavrolProgram& program, WindowPorts ports, QWidget* parent = nullptr);
    ~frmGear() override;

    TavrolProgram& program() { return prog_; }
    WindowPorts& ports() { return ports_; }

    // Start-up, tabs, closing, help and About.
    void Form_Load();
    void Form_Resize();
    void TabStrip1_Click();
    void cmdExit_Click();
    bool Form_QueryUnload(); // true cancels the closing
    void cmdHelp_Click();
    void cmdAboutTavrol_Click();
    frmAboutTavrol* aboutBox() const;

    // The pavement, joint and mesh tabs.
    PavementTabs& pavementTabs() { return *pavement_; }
    void DrawGear();
    void VarAsg();
    void VarInit();
    void ELPGrid();
    void ComputeKJoint();
    void optEdge_Click();

    // Lists and plot.
    void lstACGroup_Click();
    void lstLibFile_Click();
    void PlotGear();
    void GraphACN() {}
    void OptPCARectangle_Click();
    void OptSquare_Click();
    void picGear_DblClick();

    // Parameter prompts.
    void GrdParms_Click(int row);
    void lblXSelected_Click();
    void lblYSelected_Click();

    // Wheel editing. Buttons: 1 left, 2 right, 4 middle; h and v in the plot's scale.
    void cmdAddWheel_Click();
    void cmdMoveWheel_Click();
    void cmdRemoveWheel_Click();
    void cmdSelectWheel_Click();
    void picGear_MouseDown(int button, float h, float v);
    void picGear_MouseMove(int button, float h, float v);
    void picGear_MouseUp(int button, float h, float v);

    // Library commands.
    void cmdAddACtoLibrary_Click();
    void cmdSaveACinLibrary_Click();
    void cmdRemoveACfromLibrary_Click();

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
    ClickLabel* lblXSelected = nullptr;
    QLabel* lblYcoord = nullptr;
    ClickLabel* lblYSelected = nullptr;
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
    // Airplane tab controls that Create Mesh locks for good.
    void lockGearEditing();

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void buildFrame();
    void buildAirplaneSelectionTab();
    void connectAirplaneSelectionTab();
    void clearWheelSelection();
    // The Select button's caption from the editing state, and the selected-wheel labels.
    void setWheelSelectionCaptions(std::string_view xSelected, std::string_view ySelected);
    bool listClickProceeds();
    void carryOut(modGearEdit::GearChangeDecision decision);
    modGearEdit::GearPromptPorts gearPromptPorts();
    using WheelPrompt = void (*)(int16_t&, CurrentGear&, int, modGearEdit::GearPromptPorts);
    void editPickedWheel(WheelPrompt prompt);
    void drawRubberBand(const modGearEdit::RubberBand& band);
    void drawGearPlot(const modGearEdit::GearPlotPlan& plan);

    TavrolProgram& prog_;
    WindowPorts ports_;
    QPointer<frmAboutTavrol> about_;
    // Destroyed before the frames that hold its controls.
    std::unique_ptr<PavementTabs> pavement_;
};
