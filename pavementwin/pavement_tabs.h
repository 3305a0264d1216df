// The "Pavement Structure", "Joint Modeling" and "3D Mesh Generation" tabs of
// the main window: their controls, the layer grid with its property dialog,
// the slab sketch, Create Mesh and Run Analysis.
#pragma once

#include "gear_types.h"
#include "joint_stiffness.h"
#include "layer_grid.h"
#include "mesh_commands.h"
#include "mesh_state.h"
#include "pavement_inputs.h"
#include "pavement_model.h"
#include "ports.h"
#include "value_combo.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class DirListBox;
class DriveListBox;
class SlabPicture;
class frmProperty;
namespace pavementwin { class EventRouter; }

struct PavementPorts {
    platform::MessageBoxPort& msg;
    platform::EventPump& events;
    platform::FolderPort& folders;
    platform::FileProbe& files;
    platform::ProcessStarter& processes;
    platform::LibraryEntry& generator;
};

// What the pavement tabs need of the "Airplane Selection" tab. Empty hooks do
// nothing (false for allowSymmetry).
struct AirplaneTabHooks {
    std::function<void()> plotGear;           // the gear plot
    std::function<bool()> allowSymmetry;      // ChkAllowSymmetry is checked
    std::function<void()> resetAllowSymmetry; // ChkAllowSymmetry enabled and unchecked
    // After a successful Create Mesh: Exit becomes the default button, and the
    // wheel and library buttons with their frames, both lists and the
    // parameter grid are disabled.
    std::function<void()> lockGearEditing;
    // After the solver has started: Exit turns light cyan (RGB 128, 255, 255) and gets the focus.
    std::function<void()> highlightExit;
};

class PavementTabs : public QObject {
    Q_OBJECT
public:
    // The tabs read and set the program's structs: the pavement model and
    // layer set, the gear on the slab and the mesh structs; the current gear
    // is only read.
    PavementTabs(QFrame* pavementFrame, QFrame* jointFrame, QFrame* meshFrame, PavementModel& pm,
                 LayerSet& layers, const CurrentGear& gear, SlabGear& slab,
                 modAutoMesh::MeshData& mesh, PavementPorts ports, AirplaneTabHooks hooks,
                 QObject* parent = nullptr);
    ~PavementTabs() override;

    // The main window's load: layer grid, job folder and name, joint
    // stiffness text, hexahedral formulation, overlay box unchecked.
    void Form_Load();
    // Entry of tab 1 to 4, after the frames have been switched.
    void TabEntered(int tab);
    // Ends a wait of Run Analysis (the main window is closing).
    void cancelAnalysisWait() { waitCancelled_ = true; }

    // Public methods of the main window.
    void ELPGrid();
    void VarAsg();
    void VarInit();
    void DrawGear();
    void ComputeKJoint();
    void cmdMesh_Click();
    void cmdAnalysis_Click();

    // Layer grid and dialog.
    void grdLayerProps_Click();
    void cmdAddALayer_Click();
    void cmdDeleteALayer_Click();
    void ChkOverlay_Click();
    frmProperty* propertyDialog() const;

    // Slab size, load case and gear position. KeyPress handlers return the
    // key, or 0 when it is dropped.
    void cmbDimx_Change();
    void cmbDimx_Click();
    int cmbDimx_KeyPress(int keyAscii);
    void cmbDimx_LostFocus();
    void cmbDimy_Change();
    void cmbDimy_Click();
    int cmbDimy_KeyPress(int keyAscii);
    void cmbDimy_LostFocus();
    void cmbAngle_Change();
    void cmbAngle_Click();
    int cmbAngle_KeyPress(int keyAscii);
    void cmbAngle_LostFocus();
    void txtXCoord_Click();
    int txtXCoord_KeyPress(int keyAscii);
    void txtXCoord_LostFocus();
    void txtYCoord_Click();
    int txtYCoord_KeyPress(int keyAscii);
    void txtYCoord_LostFocus();
    void optEdge_Click();
    void OptHex_Click();
    void optSubgrade_Click();
    void Dir1_Change();

    // Joint stiffness.
    void cmbDowelDiameter_Change() { ComputeKJoint(); }
    void cmbDowelDiameter_Click() { ComputeKJoint(); }
    void cmbDowelSpacing_Change() { ComputeKJoint(); }
    void cmbDowelSpacing_Click() { ComputeKJoint(); }
    void cmbJointOpening_Change() { ComputeKJoint(); }
    void cmbJointOpening_Click() { ComputeKJoint(); }
    void optFresh_Click() { ComputeKJoint(); }
    void optDrilled_Click() { ComputeKJoint(); }
    void cmdRestore_Click();
    int txtJntStf_KeyPress(int keyAscii);
    void txtJntStf_LostFocus();

    // The job path: the directory list's folder and the job name box.
    std::string jobPath() const;

    // "Pavement Structure" (Frame1(2)).
    QTableWidget* grdLayerProps = nullptr;
    QPushButton* cmdAddALayer = nullptr;
    QPushButton* cmdDeleteALayer = nullptr;
    SlabPicture* picSlab = nullptr;
    QLabel* lblGearPosition = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QGroupBox* fraDims = nullptr;
    pavementwin::ValueCombo* cmbDimx = nullptr;
    pavementwin::ValueCombo* cmbDimy = nullptr;
    pavementwin::ValueCombo* cmbMesh = nullptr;
    QGroupBox* fraMesh = nullptr;
    QRadioButton* OptHex = nullptr;
    QRadioButton* OptShell = nullptr;
    QCheckBox* ChkOverlay = nullptr;
    QGroupBox* fraLoad = nullptr;
    QRadioButton* optInterior = nullptr;
    QRadioButton* optEdge = nullptr;
    QLabel* lblAngle = nullptr;
    pavementwin::ValueCombo* cmbAngle = nullptr;
    QLineEdit* txtXCoord = nullptr;
    QLineEdit* txtYCoord = nullptr;
    QLabel* lblYOffset = nullptr;
    QGroupBox* fraFoundation = nullptr; // never shown

    // "Joint Modeling" (Frame1(3)).
    QGroupBox* fraDowel = nullptr;
    pavementwin::ValueCombo* cmbDowelDiameter = nullptr;
    pavementwin::ValueCombo* cmbDowelSpacing = nullptr;
    pavementwin::ValueCombo* cmbJointOpening = nullptr;
    QRadioButton* optFresh = nullptr;
    QRadioButton* optDrilled = nullptr;
    QLineEdit* txtJntStf = nullptr;
    QPushButton* cmdRestore = nullptr;

    // "3D Mesh Generation" (Frame1(4)).
    QGroupBox* fraFilNm = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    QLineEdit* txtFilNm = nullptr;
    QPushButton* cmdMesh = nullptr;
    QPushButton* cmdAnalysis = nullptr;

private:
    // Controls that nothing outside the tabs reads.
    QLabel* lblDimx = nullptr;
    QLabel* lblDimy = nullptr;
    QLabel* lblMesh = nullptr;
    QLabel* lblLoadCase = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblXOffset = nullptr;
    QRadioButton* optSubgrade = nullptr;
    QRadioButton* optWinkler = nullptr;

    void buildPavementTab(QFrame* tab);
    void buildJointTab(QFrame* tab);
    void buildMeshTab(QFrame* tab);
    void connectControls();

    // A combo box's text is set with its setValueText, which raises its change
    // handler; the entry fields have none, and this sets only a new text.
    void setText(QLineEdit* e, const std::string& text);
    pavementwin::EventRouter* route(QWidget* w);

    // The rows the grid was last built with; the overlay box has changed
    // already when its handler reads the grid back.
    pavement::LayerGridShape gridShape_;
    // The property dialog's OK.
    void storeLayerValue(int row, int column, const std::string& text);
    // The value a number box held when it got the focus, until the box is
    // left: a box left with no number in it shows that value again. A box
    // the focus comes back to from another window keeps the value it holds.
    void holdValue(const QWidget* box, std::optional<float> shown);
    float heldValue(const QWidget* box, float modelValue) const;
    float releaseHeldValue(const QWidget* box, float modelValue);
    void slabSizeLostFocus(pavementwin::ValueCombo* box, float& variable);
    void enterOffset(QLineEdit* box, pavement::OffsetEvent event);
    pavement::DowelInputs dowelInputs() const;
    void showMeshCommands(const modAutoMesh::MeshCommandState& state);

    PavementModel& pm_;
    LayerSet& layers_;
    pavement::LayerGridEdits gridEdits_;
    const CurrentGear& gear_;
    SlabGear& slab_;
    modAutoMesh::MeshData& mesh_;
    PavementPorts ports_;
    AirplaneTabHooks hooks_;
    QPointer<frmProperty> property_;
    std::vector<QPointer<pavementwin::EventRouter>> routers_;
    std::map<const QWidget*, float> held_;
    bool editingLocked_ = false;
    bool waiting_ = false;
    bool waitCancelled_ = false;
};
