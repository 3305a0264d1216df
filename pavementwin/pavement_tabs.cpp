/*
 * Builds the controls of the pavement, joint and mesh tabs inside three given frames, wires their
 * events to handler methods, and keeps the shared PavementModel, layer set and slab sketch in step
 * with them. VarAsg copies box values into the model and VarInit writes model values back into the
 * boxes. ELPGrid rebuilds the layer grid from the model; a grid click opens or refills one
 * frmProperty dialog, whose OK writes back through storeLayerValue. Number boxes hold the value
 * they show on gaining focus, and their lost-focus handlers correct typed text against it.
 * DrawGear redraws the slab sketch after size, angle, offset and load case changes.
 */
#include "pavement_tabs.h"

#include "frm_property.h"
#include "job_controls.h"
#include "layer_grid.h"
#include "mesh_driver.h"
#include "numtext.h"
#include "pavement_inputs.h"
#include "slab_picture.h"
#include "slab_placement.h"
#include "slab_sketch.h"
#include "tab_helpers.h"
#include "value_combo.h"
#include "wrapping_option.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <optional>

using namespace pavementwin;
using platform::generalText;

namespace {

// Captions taller than 300 units wrap; shorter ones stay on one line. Every size and position in
// this file is in the units place() takes.
QLabel* label(QWidget* parent, const char* name, const char* caption, double left, double top,
              double width, double height, double points = 9.75)
{
    auto* l = make<QLabel>(parent, name);
    l->setText(QString::fromLatin1(caption));
    l->setFont(boldFont(parent->window(), points));
    l->setWordWrap(height > 300);
    place(l, left, top, width, height);
    return l;
}

ValueCombo* combo(QWidget* parent, const char* name, const char* text,
                  std::initializer_list<const char*> list, double left, double top, double width,
                  double height)
{
    // The font comes from the window, not the parent, so a box inside a frame does not take that
    // frame's bold 12-point title font.
    auto* c = make<ValueCombo>(parent, name);
    c->setFont(parent->window()->font());
    for (const char* entry : list)
        c->addItem(QString::fromLatin1(entry));
    c->showValueText(QString::fromLatin1(text));
    // A wheel turned over a box the user is not working in must not change
    // its value: the wheel gives no focus, and without the focus it is ignored.
    c->setFocusPolicy(Qt::StrongFocus);
    ignoreWheelWithoutFocus(c);
    place(c, left, top, width, height);
    return c;
}

QLineEdit* textBox(QWidget* parent, const char* name, const char* text, double left, double top,
                   double width, double height)
{
    auto* e = make<QLineEdit>(parent, name);
    e->setText(QString::fromLatin1(text));
    e->setFont(parent->window()->font());
    place(e, left, top, width, height);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, double left,
                    double top, double width, double height, double points)
{
    // The caption wraps within the width. autoDefault is off, so in a dialog, gaining the focus
    // would not make the button the default button.
    auto* b = make<WrappingPushButton>(parent, name);
    b->setText(QString::fromLatin1(caption));
    b->setFont(boldFont(parent->window(), points));
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, const QColor& color,
                 double left, double top, double width, double height)
{
    auto* g = make<QGroupBox>(parent, name);
    g->setTitle(QString::fromLatin1(caption));
    QFont f = boldFont(parent->window(), 12);
    g->setFont(f);
    // The style sheet colors only the title subcontrol, so the controls inside keep their own
    // colors.
    g->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(color.name()));
    place(g, left, top, width, height);
    return g;
}

template <class B>
B* option(QWidget* parent, const char* name, const char* caption, double left, double top,
          double width, double height)
{
    // Works for any button type that has setText. The caption gets the window's regular font, not
    // a bold one.
    auto* b = make<B>(parent, name);
    b->setText(QString::fromLatin1(caption));
    b->setFont(parent->window()->font());
    place(b, left, top, width, height);
    return b;
}

// An empty optional means the text held no number; the callers here then keep the model value
// unchanged.
std::optional<float> number(const QString& text) { return pavement::FieldNumber(s(text)); }

std::optional<float> number(const QComboBox* c) { return number(c->currentText()); }
std::optional<float> number(const QLineEdit* e) { return number(e->text()); }

void tell(platform::MessageBoxPort& box, const std::string& text)
{
    box.show(text, platform::MsgButtons::OK, platform::MsgIcon::None, "");
}

} // namespace

PavementTabs::PavementTabs(QFrame* pavementFrame, QFrame* jointFrame, QFrame* meshFrame,
                           PavementModel& pm, LayerSet& layers, const CurrentGear& gear,
                           SlabGear& slab, modAutoMesh::MeshData& mesh, PavementPorts ports,
                           AirplaneTabHooks hooks, QObject* parent)
    : QObject(parent), pm_(pm), layers_(layers), gear_(gear), slab_(slab), mesh_(mesh),
      ports_(ports), hooks_(std::move(hooks))
{
    // Order matters: connectControls reads every control pointer the three build methods set, so
    // it runs last.
    setObjectName(QStringLiteral("PavementTabs"));
    buildPavementTab(pavementFrame);
    buildJointTab(jointFrame);
    buildMeshTab(meshFrame);
    connectControls();
}

PavementTabs::~PavementTabs()
{
    // This is set first. The analysis wait in cmdAnalysis_Click checks this flag, and its QPointer
    // to this object is only cleared later, by the QObject destructor.
    waitCancelled_ = true;
    // The controls outlive this object inside their frames; their focus and
    // key events must no longer reach it.
    for (const QPointer<EventRouter>& r : routers_)
        if (r) {
            r->keyPress = nullptr;
            r->lostFocus = nullptr;
            r->gotFocus = nullptr;
            r->click = nullptr;
        }
    // unload on a dialog that is already unloaded returns at once. The dialog's Store callback
    // also holds a QPointer to this object.
    if (property_)
        property_->unload();
}

// ---------------------------------------------------------------- building

void PavementTabs::buildPavementTab(QFrame* tab)
{
    // No headers, scroll bars or in-place editing: values change only through the property dialog
    // that a cell click opens. The five-row height is only a start; ELPGrid sizes the grid to its
    // real rows.
    grdLayerProps = make<QTableWidget>(tab, "grdLayerProps");
    grdLayerProps->horizontalHeader()->hide();
    grdLayerProps->verticalHeader()->hide();
    grdLayerProps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdLayerProps->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdLayerProps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLayerProps->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLayerProps->setFont(tab->window()->font());
    place(grdLayerProps, 720, 480, 6000, 5 * 348);

    cmdAddALayer = button(tab, "cmdAddALayer", "Add Layer", 720, 3000, 3000, 375, 9.75);
    cmdDeleteALayer = button(tab, "cmdDeleteALayer", "Delete Layer", 3720, 3000, 3000, 375, 9.75);

    picSlab = make<SlabPicture>(tab, "picSlab");
    place(picSlab, 8520, 480, 2895, 2895);
    picSlab->setBackColor(kLightYellow);
    // The axis labels sit inside the sketch, with its light yellow behind them; DrawGear moves
    // them to the outline every time it draws.
    lblX = label(picSlab, "lblX", "X", 2568, 1148, 255, 255, 8.25);
    lblY = label(picSlab, "lblY", "Y", 568, 148, 255, 255, 8.25);
    for (QLabel* l : {lblX, lblY})
        fillBackground(l, kLightYellow);
    lblGearPosition = label(tab, "lblGearPosition", "Gear Position", 8760, 3600, 2415, 375, 12);
    lblGearPosition->setAlignment(Qt::AlignCenter);

    fraDims = frame(tab, "fraDims", "Slab Dimensions", QColor(0, 0, 255), 8280, 4320, 3255, 2415);
    lblDimx = label(fraDims, "lblDimx", "X Dimension (ft):", 120, 600, 1695, 375);
    lblDimx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both slab dimensions share one entry list, and each starts at 25.
    const std::initializer_list<const char*> sizes{"15", "18.75", "20", "25", "30", "50"};
    cmbDimx = combo(fraDims, "cmbDimx", "25", sizes, 2160, 600, 855, 315);
    lblDimy = label(fraDims, "lblDimy", "Y Dimension (ft):", 120, 1200, 1815, 375);
    cmbDimy = combo(fraDims, "cmbDimy", "25", sizes, 2160, 1200, 855, 315);
    lblMesh = label(fraDims, "lblMesh", "Slab Element Divisions", 120, 1680, 1695, 495);
    cmbMesh = combo(fraDims, "cmbMesh", "30", {"15", "20", "25", "30", "35", "40"}, 2160, 1800,
                    855, 315);
    for (QWidget* w : {static_cast<QWidget*>(lblMesh), static_cast<QWidget*>(cmbMesh)})
        w->setToolTip(QStringLiteral("A higher number means a finer PCC slab mesh."));

    fraMesh = frame(tab, "fraMesh", "Mesh Options", QColor(255, 0, 0), 360, 4320, 3255, 2415);
    // Only the hex option is usable. The shell option and the overlay box start disabled, and
    // OptHex_Click enables the overlay box once the hex option is checked.
    OptHex = option<WrappingRadioButton>(
        fraMesh, "OptHex", "Hex Elements with Incompatible Modes Formulation (Default)", 120, 360,
        2895, 735);
    OptShell = option<WrappingRadioButton>(fraMesh, "OptShell", "Shell Element Formulation", 120,
                                           1080, 2895, 615);
    OptShell->setEnabled(false);
    ChkOverlay = option<QCheckBox>(fraMesh, "ChkOverlay", "PCC Overlay", 120, 1800, 2895, 495);
    ChkOverlay->setEnabled(false);

    fraLoad = frame(tab, "fraLoad", "Loading", tab->palette().color(QPalette::Highlight), 3960,
                    4320, 3975, 3855);
    lblLoadCase = label(fraLoad, "lblLoadCase", "Select Load Case:", 120, 360, 2175, 255);
    optInterior = option<QRadioButton>(fraLoad, "optInterior", "Interior Load", 240, 720, 1935, 255);
    // Interior load is disabled; entering tab 2 always checks the edge load.
    optInterior->setEnabled(false);
    optEdge = option<QRadioButton>(fraLoad, "optEdge", "Edge Load", 240, 1080, 1695, 255);
    lblAngle = label(fraLoad, "lblAngle", "Angle (degrees):", 120, 1440, 1815, 255);
    lblAngle->setAlignment(Qt::AlignCenter);
    cmbAngle = combo(fraLoad, "cmbAngle", "0",
                     {"0", "10", "15", "20", "30", "40", "45", "50", "60", "70", "75", "80", "90"},
                     2040, 1440, 975, 315);
    lblPosition = label(fraLoad, "lblPosition", "Position Gear Relative to Slab Edge:", 120, 2040,
                        3255, 495);
    lblPosition->setToolTip(QStringLiteral("For the (0,0) offset, the gear is positioned so that "
                                           "the tire edge coincides with the edge of the slab."));
    const QString offsetTip = QStringLiteral("Enter offset in the range [-150, 150]");
    txtXCoord = textBox(fraLoad, "txtXCoord", "0", 120, 2640, 615, 285);
    lblXOffset = label(fraLoad, "lblXOffset", "Gear x-offset (inches)", 840, 2640, 1935, 255, 8.25);
    txtYCoord = textBox(fraLoad, "txtYCoord", "0", 120, 3000, 615, 285);
    lblYOffset = label(fraLoad, "lblYOffset", "Gear y-offset (inches)", 840, 3000, 1935, 255, 8.25);
    for (QWidget* w : {static_cast<QWidget*>(txtXCoord), static_cast<QWidget*>(lblXOffset),
                       static_cast<QWidget*>(txtYCoord), static_cast<QWidget*>(lblYOffset)})
        w->setToolTip(offsetTip);
    // The y offset starts disabled. optEdge_Click resets it to 0 and enables it, and OptHex_Click
    // disables it again.
    txtYCoord->setEnabled(false);
    lblYOffset->setEnabled(false);

    // The foundation choice is fixed; its frame is never shown.
    fraFoundation = frame(tab, "fraFoundation", "Foundation Options", QColor(0, 0, 0), 8280, 6840,
                          3255, 1335);
    optSubgrade = option<QRadioButton>(fraFoundation, "optSubgrade", "Infinite Element Foundation",
                                       120, 360, 2895, 255);
    optWinkler = option<QRadioButton>(fraFoundation, "optWinkler", "Winkler Foundation", 120, 720,
                                      2895, 255);
    optWinkler->setEnabled(false);
    fraFoundation->hide();
}

void PavementTabs::buildJointTab(QFrame* tab)
{
    fraDowel = frame(tab, "fraDowel", "Dowel Bar Data", QColor(0x80, 0, 0x80), 360, 240, 4095, 3735);
    // One row per dowel input. The three rows differ only in names, caption, entries, starting
    // text and top.
    struct Row {
        const char* labelName;
        const char* caption;
        const char* comboName;
        const char* text;
        std::initializer_list<const char*> list;
        double top;
    };
    // These defaults must outlive rows, whose text fields point into these strings through
    // c_str().
    static const pavement::DowelInputs start;
    const Row rows[] = {
        {"lblDowelDiameter", "Dowel Bar Diameter (in):", "cmbDowelDiameter",
         start.cmbDowelDiameter.c_str(),
         {"0.5", "0.625", "0.75", "0.875", "1.0", "1.125", "1.25", "1.375", "1.5"}, 360},
        {"lblDowelSpacing", "Dowel Bar Spacing (in):", "cmbDowelSpacing",
         start.cmbDowelSpacing.c_str(),
         {"6", "9", "12", "15", "18", "21", "24"}, 720},
        {"lblJointOpening", "Joint Opening (in):", "cmbJointOpening",
         start.cmbJointOpening.c_str(),
         {"0.125", "0.25", "0.375", "0.50", "0.625"}, 1080},
    };
    // Addresses of the three member pointers, in the same order as rows, so the loop stores each
    // new combo in its own field.
    ValueCombo** boxes[] = {&cmbDowelDiameter, &cmbDowelSpacing, &cmbJointOpening};
    for (size_t i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        QLabel* l = label(fraDowel, r.labelName, r.caption, 120, r.top, 2535, 255);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *boxes[i] = combo(fraDowel, r.comboName, r.text, r.list, 3000, r.top, 855, 315);
    }
    label(fraDowel, "lblPlacement", "Method of Dowel Bar Placement:", 120, 1680, 3735, 255);
    optFresh = option<WrappingRadioButton>(fraDowel, "optFresh", "Bar placed in fresh concrete",
                                           360, 2160, 1455, 375);
    optDrilled = option<WrappingRadioButton>(fraDowel, "optDrilled", "Bar placed in drilled holes",
                                             2280, 2160, 1335, 375);
    optFresh->setChecked(true);
    label(fraDowel, "lblJntStf", "Equivalent Joint Stiffness (psi):", 120, 2880, 3615, 255);
    // The box stays empty until Form_Load writes the starting joint stiffness.
    txtJntStf = textBox(fraDowel, "txtJntStf", "", 120, 3240, 1455, 285);
    cmdRestore = button(tab, "cmdRestore", "Restore Defaults", 360, 4200, 1335, 615, 9.75);
}

void PavementTabs::buildMeshTab(QFrame* tab)
{
    fraFilNm = make<QGroupBox>(tab, "fraFilNm");
    fraFilNm->setTitle(QStringLiteral("Korvel Input File"));
    place(fraFilNm, 240, 480, 6015, 7575);
    auto heading = [this](const char* name, const char* caption, double top) {
        QLabel* l = label(fraFilNm, name, caption, 120, top, 5775, 255);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        fillBackground(l, kLightYellow);
    };
    heading("lblDrive", "Drive", 240);
    Drive1 = make<DriveListBox>(fraFilNm, "Drive1");
    place(Drive1, 120, 480, 5775, 315);
    heading("lblDirectory", "Directory", 840);
    Dir1 = make<DirListBox>(fraFilNm, "Dir1");
    place(Dir1, 120, 1080, 5775, 5265);
    heading("lblFileName", "File Name", 6840);
    txtFilNm = textBox(fraFilNm, "txtFilNm", "", 120, 7080, 5775, 285);
    // The drive, folder and file name are set by code only (Form_Load, Dir1_Change), so they stay
    // disabled. showMeshCommands disables them again, along with their frame, once editing locks.
    for (QWidget* w : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1),
                       static_cast<QWidget*>(txtFilNm)})
        w->setEnabled(false);

    // The ampersand makes M, and A on the next button, the Alt shortcut letter. Analysis stays
    // disabled until showMeshCommands reports it ready.
    cmdMesh = button(tab, "cmdMesh", "Create &Mesh", 6720, 2400, 2655, 735, 12);
    cmdAnalysis = button(tab, "cmdAnalysis", "Run &Analysis", 6720, 3480, 2655, 735, 12);
    cmdAnalysis->setEnabled(false);
}

EventRouter* PavementTabs::route(QWidget* w)
{
    // Each router is kept by QPointer, so the destructor can clear its callbacks and skip any
    // router already destroyed.
    EventRouter* r = routeEvents(w);
    routers_.emplace_back(r);
    return r;
}

void PavementTabs::connectControls()
{
    // Combo boxes: typing is Change, picking from the list is Click.
    struct ComboWiring {
        ValueCombo* box;
        std::function<void()> change;
        std::function<void()> click;
        std::function<int(int)> key;
        std::function<void()> lostFocus;
    };
    // Only the slab size and angle boxes get key and lost-focus handlers; the three dowel boxes
    // react just to typing and picking.
    const ComboWiring combos[] = {
        {cmbDimx, [this] { cmbDimx_Change(); }, [this] { cmbDimx_Click(); },
         [this](int k) { return cmbDimx_KeyPress(k); }, [this] { cmbDimx_LostFocus(); }},
        {cmbDimy, [this] { cmbDimy_Change(); }, [this] { cmbDimy_Click(); },
         [this](int k) { return cmbDimy_KeyPress(k); }, [this] { cmbDimy_LostFocus(); }},
        {cmbAngle, [this] { cmbAngle_Change(); }, [this] { cmbAngle_Click(); },
         [this](int k) { return cmbAngle_KeyPress(k); }, [this] { cmbAngle_LostFocus(); }},
        {cmbDowelDiameter, [this] { cmbDowelDiameter_Change(); },
         [this] { cmbDowelDiameter_Click(); }, nullptr, nullptr},
        {cmbDowelSpacing, [this] { cmbDowelSpacing_Change(); }, [this] { cmbDowelSpacing_Click(); },
         nullptr, nullptr},
        {cmbJointOpening, [this] { cmbJointOpening_Change(); }, [this] { cmbJointOpening_Click(); },
         nullptr, nullptr},
    };
    // A number box holds the value it shows as it gets the focus.
    auto holdOnFocus = [this](EventRouter* r, auto* box) {
        // holdValue keeps only the first value per box until a lost-focus handler releases it.
        // Text with no number holds nothing, and the lost-focus handler then falls back to the
        // model value.
        r->gotFocus = [this, box] { holdValue(box, number(box)); };
    };
    for (const ComboWiring& w : combos) {
        w.box->onChange = w.change;
        // The function is copied out so the connection owns it; w refers into the local array,
        // which is gone once this method returns.
        auto click = w.click;
        // activated fires whenever the user picks an entry, even the one already shown, so the
        // Click handler runs then too.
        connect(w.box, &QComboBox::activated, this, [click] { click(); });
        if (w.key || w.lostFocus) {
            // An editable combo box keeps the focus itself and hands keys and
            // focus changes to its line edit directly, past any filter there.
            EventRouter* r = route(w.box);
            r->keyPress = w.key;
            r->lostFocus = w.lostFocus;
            holdOnFocus(r, w.box);
        }
    }

    // The two offset boxes also react to a click; the joint stiffness box has only key and
    // lost-focus handlers.
    EventRouter* x = route(txtXCoord);
    x->keyPress = [this](int k) { return txtXCoord_KeyPress(k); };
    x->lostFocus = [this] { txtXCoord_LostFocus(); };
    x->click = [this] { txtXCoord_Click(); };
    EventRouter* y = route(txtYCoord);
    y->keyPress = [this](int k) { return txtYCoord_KeyPress(k); };
    y->lostFocus = [this] { txtYCoord_LostFocus(); };
    y->click = [this] { txtYCoord_Click(); };
    EventRouter* j = route(txtJntStf);
    j->keyPress = [this](int k) { return txtJntStf_KeyPress(k); };
    j->lostFocus = [this] { txtJntStf_LostFocus(); };
    holdOnFocus(x, txtXCoord);
    holdOnFocus(y, txtYCoord);
    holdOnFocus(j, txtJntStf);

    // Options raise their handler when they become selected, from code too.
    auto whenSelected = [this](QRadioButton* b, std::function<void()> handler) {
        // toggled fires on both check and uncheck, and only checking runs the handler.
        // setChecked(true) on a button that is already checked emits nothing, so the handler does
        // not run again.
        connect(b, &QRadioButton::toggled, this, [handler](bool on) {
            if (on)
                handler();
        });
    };
    whenSelected(OptHex, [this] { OptHex_Click(); });
    whenSelected(optEdge, [this] { optEdge_Click(); });
    whenSelected(optSubgrade, [this] { optSubgrade_Click(); });
    whenSelected(optFresh, [this] { optFresh_Click(); });
    whenSelected(optDrilled, [this] { optDrilled_Click(); });
    // Both checking and unchecking run ChkOverlay_Click, which reads the new state from the box.
    connect(ChkOverlay, &QCheckBox::toggled, this, [this] { ChkOverlay_Click(); });

    // The handler reads the grid's current cell, not the row and column the signal carries.
    connect(grdLayerProps, &QTableWidget::cellClicked, this, [this] { grdLayerProps_Click(); });
    connect(cmdAddALayer, &QPushButton::clicked, this, [this] { cmdAddALayer_Click(); });
    connect(cmdDeleteALayer, &QPushButton::clicked, this, [this] { cmdDeleteALayer_Click(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cmdMesh, &QPushButton::clicked, this, [this] { cmdMesh_Click(); });
    connect(cmdAnalysis, &QPushButton::clicked, this, [this] { cmdAnalysis_Click(); });
    connect(Dir1, &DirListBox::pathChanged, this, [this] { Dir1_Change(); });
}

void PavementTabs::setText(QLineEdit* e, const std::string& text)
{
    // The text is written only when it differs, so an unchanged box is left as it is.
    if (e->text() != q(text))
        e->setText(q(text));
}

// ---------------------------------------------------------------- load and tabs

void PavementTabs::Form_Load()
{
    // The grid is built from the model before anything reads it back.
    ELPGrid();
    Dir1->setPath(q(ports_.folders.currentDirectory()));
    setText(txtFilNm, std::string(modAutoMesh::kJobName));
    setText(txtJntStf, generalText(kStartJointStiffness));
    // Checking the hex option runs OptHex_Click through its toggled connection. Unchecking the
    // overlay box runs ChkOverlay_Click only if the box was checked.
    OptHex->setChecked(true);
    ChkOverlay->setChecked(false);
}

void PavementTabs::TabEntered(int tab)
{
    // Tab 1 reads the boxes into the model. Tabs 3 and 4 read the boxes and then write the model
    // back, so a box whose text holds no number shows the model's value again. Other tab numbers
    // do nothing.
    switch (tab) {
    case 1:
        VarAsg();
        break;
    case 2:
        // If the edge load is not yet checked, checking it runs optEdge_Click, which sets the y
        // offset box to 0. The last two lines of this case then show the model's offsets instead.
        optEdge->setChecked(true);
        optInterior->setChecked(false);
        DrawGear();
        optSubgrade->setChecked(true);
        VarInit();
        setText(txtYCoord, generalText(pm_.YCoord));
        setText(txtXCoord, generalText(pm_.XCoord));
        break;
    case 3:
    case 4:
        VarAsg();
        VarInit();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- layer grid

void PavementTabs::ELPGrid()
{
    // A rebuilt grid no longer holds the cell an open dialog was filled for.
    if (property_ && !property_->unloaded())
        property_->unload();

    // The shape is saved so that later reads, stores and cell clicks use the layer count and
    // overlay state this grid was drawn with, even after the model or the check box changes.
    const pavement::LayerGridShape shape{pm_.NumberOfLayers, ChkOverlay->isChecked()};
    gridShape_ = shape;
    pavement::RebuildLayerGrid(layers_, gridEdits_, shape);
    const int n = shape.layers;
    const bool overlay = shape.overlay;
    QTableWidget* g = grdLayerProps;
    g->clear();
    // The grid has one row more than there are layers.
    g->setRowCount(n + 1);
    g->setColumnCount(4);
    // The frame width is the column sum: 1500+1400+1700+1400 = 6000, or 6300 when the overlay
    // widens the first column to 1800. With 3 layers, the height is 4 × 348 = 1392.
    const double widths[] = {overlay ? 1800.0 : 1500.0, 1400, 1700, 1400};
    for (int c = 0; c < 4; ++c)
        g->setColumnWidth(c, toPx(widths[c]));
    for (int r = 0; r <= n; ++r)
        g->setRowHeight(r, toPx(348));
    // The grid keeps its position; only its size changes.
    const QRect at = g->geometry();
    g->setGeometry(at.x(), at.y(), toPx(overlay ? 6300 : 6000), toPx((n + 1) * 348.0));

    for (int r = 0; r <= n; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(q(pavement::LayerGridText(layers_, shape, r, c)));
            // Columns 1 to 3 are right-aligned; column 0 keeps the default alignment.
            if (c >= 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
}

void PavementTabs::VarAsg()
{
    // A box whose text holds no number leaves its model field as it was.
    if (auto v = number(cmbDimx))
        pm_.XDimension = *v;
    if (auto v = number(cmbDimy))
        pm_.YDimension = *v;
    if (auto v = number(cmbAngle))
        pm_.GearAngle = *v;
    if (auto v = number(txtJntStf))
        pm_.EqJStf = *v;

    // The grid is read back with the saved shape, not the current state of the overlay check box.
    pavement::ReadBackLayerGrid(layers_, gridEdits_, gridShape_);
}

void PavementTabs::VarInit()
{
    // Each box shows the model value in generalText form; the grid is left as it is.
    cmbDimx->setValueText(q(generalText(pm_.XDimension)));
    cmbDimy->setValueText(q(generalText(pm_.YDimension)));
    cmbAngle->setValueText(q(generalText(pm_.GearAngle)));
    setText(txtJntStf, generalText(pm_.EqJStf));
}

frmProperty* PavementTabs::propertyDialog() const
{
    // Returns null both when no dialog has been made and when the last one is unloaded but not yet
    // deleted.
    return property_ && !property_->unloaded() ? property_.data() : nullptr;
}

void PavementTabs::grdLayerProps_Click()
{
    const int r = grdLayerProps->currentRow();
    const int c = grdLayerProps->currentColumn();
    const pavement::LayerGridShape shape = gridShape_;
    // Cells are classified by the saved shape: a None cell does nothing, and a fixed thickness
    // cell only shows a message.
    switch (pavement::KindOfLayerCell(shape, r, c)) {
    case pavement::LayerCell::None:
        return;
    case pavement::LayerCell::FixedThickness:
        tell(ports_.msg, std::string(pavement::kSubgradeThicknessMessage));
        return;
    case pavement::LayerCell::Value:
        break;
    }
    const QTableWidgetItem* item = grdLayerProps->item(r, c);
    // A cell with no item opens the dialog with empty text.
    const std::string cellText = item ? s(item->text()) : std::string();
    const pavement::LayerPrompt prompt = pavement::PromptForLayerCell(shape, r, c);

    // An open dialog is refilled for the new cell rather than a second one being opened.
    if (!property_ || property_->unloaded()) {
        // The dialog can outlive this object; through the QPointer, an OK pressed after that
        // stores nothing.
        QPointer<PavementTabs> self(this);
        property_ = new frmProperty(
            pm_,
            [self](int row, int column, const std::string& text) {
                if (self)
                    self->storeLayerValue(row, column, text);
            },
            grdLayerProps->window());
        property_->Form_Load();
    }
    // The range is set before fill. The dialog reads MinVal and MaxVal from the model when its
    // value box loses focus or OK is pressed, so a refilled dialog bounds the value to the new
    // cell's range.
    pm_.MinVal = prompt.minVal;
    pm_.MaxVal = prompt.maxVal;
    property_->fill(r, c, prompt.label, prompt.range, prompt.list, cellText);
}

void PavementTabs::storeLayerValue(int row, int column, const std::string& text)
{
    QTableWidgetItem* item = grdLayerProps->item(row, column);
    const std::optional<float> value = pavement::FieldNumber(text);
    // Text that FieldNumber rejects, or a cell that no longer exists, stores nothing and leaves
    // the cell text alone.
    if (!item || !value)
        return;
    pavement::StoreLayerValue(layers_, gridEdits_, gridShape_, row, column, *value);
    // The cell keeps the text as the user typed it ("20000.50").
    item->setText(q(text));
}

void PavementTabs::cmdAddALayer_Click()
{
    // VarAsg runs first, so the boxes and grid reach the model before the layer count changes and
    // ELPGrid rebuilds from it.
    VarAsg();
    pavement::AddLayer(pm_);
    ELPGrid();
}

void PavementTabs::cmdDeleteALayer_Click()
{
    VarAsg();
    // DeleteLayer also gets the overlay state; otherwise the order is the same as when adding a
    // layer.
    pavement::DeleteLayer(pm_, ChkOverlay->isChecked());
    ELPGrid();
}

void PavementTabs::ChkOverlay_Click()
{
    // The grid still shows the rows of the earlier overlay state.
    VarAsg();
    pavement::SetOverlay(pm_, ChkOverlay->isChecked());
    ELPGrid();
}

// ---------------------------------------------------------------- slab size and angle

int PavementTabs::cmbDimx_KeyPress(int k) { return pavement::NumberBoxKey(k); }
int PavementTabs::cmbDimy_KeyPress(int k) { return pavement::NumberBoxKey(k); }
int PavementTabs::cmbAngle_KeyPress(int k) { return pavement::NumberBoxKey(k); }

void PavementTabs::cmbDimx_Change()
{
    // Text with no number changes neither the dimension nor the sketch.
    if (auto v = number(cmbDimx)) {
        pm_.XDimension = *v;
        DrawGear();
    }
}
// Picking an entry does the same as typing.
void PavementTabs::cmbDimx_Click() { cmbDimx_Change(); }
void PavementTabs::cmbDimy_Change()
{
    if (auto v = number(cmbDimy)) {
        pm_.YDimension = *v;
        DrawGear();
    }
}
void PavementTabs::cmbDimy_Click() { cmbDimy_Change(); }

void PavementTabs::holdValue(const QWidget* box, std::optional<float> shown)
{
    // try_emplace keeps the first value held for a box, so a later focus before release does not
    // replace it.
    if (shown)
        held_.try_emplace(box, *shown);
}

float PavementTabs::heldValue(const QWidget* box, float modelValue) const
{
    // When nothing is held, the model value stands in.
    const auto it = held_.find(box);
    return it == held_.end() ? modelValue : it->second;
}

float PavementTabs::releaseHeldValue(const QWidget* box, float modelValue)
{
    // The value is read and forgotten in one step, so the next focus holds a fresh value.
    const float value = heldValue(box, modelValue);
    held_.erase(box);
    return value;
}

void PavementTabs::slabSizeLostFocus(ValueCombo* box, float& variable)
{
    // variable is the model field itself. Each correction text is written in turn, so the box ends
    // on the last one, and an empty list leaves the typed text. The box's number, if it has one,
    // then goes into the model, and the sketch is redrawn.
    const float held = releaseHeldValue(box, variable);
    for (const std::string& text : pavement::SlabSizeCorrections(s(box->currentText()), held))
        box->setValueText(q(text));
    if (auto v = number(box))
        variable = *v;
    DrawGear();
}

void PavementTabs::cmbDimx_LostFocus() { slabSizeLostFocus(cmbDimx, pm_.XDimension); }
void PavementTabs::cmbDimy_LostFocus() { slabSizeLostFocus(cmbDimy, pm_.YDimension); }

void PavementTabs::cmbAngle_Change()
{
    // The current angle is passed to TypedGearAngle along with the typed text. A redraw happens
    // only when TypedAngleRedraws returns true for the new angle.
    pavement::SetGearAngle(pm_, pavement::TypedGearAngle(s(cmbAngle->currentText()), pm_.GearAngle));
    if (pavement::TypedAngleRedraws(pm_.GearAngle))
        DrawGear();
}

void PavementTabs::cmbAngle_Click()
{
    // A pick with no number keeps the current angle.
    pavement::SetGearAngle(pm_, number(cmbAngle).value_or(pm_.GearAngle));
    DrawGear();
}

void PavementTabs::cmbAngle_LostFocus()
{
    // The steps follow the same order as for the slab sizes: release the held angle, write each
    // correction, then store the angle and redraw.
    const float held = releaseHeldValue(cmbAngle, pm_.GearAngle);
    for (const std::string& text : pavement::GearAngleCorrections(s(cmbAngle->currentText()), held))
        cmbAngle->setValueText(q(text));
    pavement::SetGearAngle(pm_, number(cmbAngle).value_or(pm_.GearAngle));
    DrawGear();
}

// ---------------------------------------------------------------- gear offsets

void PavementTabs::enterOffset(QLineEdit* box, pavement::OffsetEvent event)
{
    // Any box other than txtXCoord is taken as the y box.
    const bool x = box == txtXCoord;
    const float offset = x ? pm_.XCoord : pm_.YCoord;
    // Only lost focus releases the held value. Click and Enter just read it, so the value held at
    // focus still backs the later lost-focus correction.
    const float held = event == pavement::OffsetEvent::LostFocus ? releaseHeldValue(box, offset)
                                                                 : heldValue(box, offset);
    setText(box, pavement::EnterGearOffset(pm_, x ? pavement::OffsetBox::X : pavement::OffsetBox::Y,
                                           event, s(box->text()), held));
}

void PavementTabs::txtXCoord_Click()
{
    enterOffset(txtXCoord, pavement::OffsetEvent::Click);
    // This also applies the angle box, which draws the sketch; the sketch is then drawn again.
    cmbAngle_Click();
    DrawGear();
}

int PavementTabs::txtXCoord_KeyPress(int k)
{
    // OffsetBoxKey may change the key. Enter applies the offset at once, and the key is returned
    // either way.
    k = pavement::OffsetBoxKey(k);
    if (k == kEnter) {
        enterOffset(txtXCoord, pavement::OffsetEvent::Enter);
        DrawGear();
    }
    return k;
}

void PavementTabs::txtXCoord_LostFocus()
{
    enterOffset(txtXCoord, pavement::OffsetEvent::LostFocus);
    // VarAsg runs after the offset, so the other boxes and the grid also reach the model before
    // the redraw.
    VarAsg();
    DrawGear();
}

void PavementTabs::txtYCoord_Click()
{
    enterOffset(txtYCoord, pavement::OffsetEvent::Click);
    cmbAngle_Click();
    DrawGear();
}

int PavementTabs::txtYCoord_KeyPress(int k)
{
    k = pavement::OffsetBoxKey(k);
    if (k == kEnter) {
        enterOffset(txtYCoord, pavement::OffsetEvent::Enter);
        DrawGear();
    }
    return k;
}

void PavementTabs::txtYCoord_LostFocus()
{
    enterOffset(txtYCoord, pavement::OffsetEvent::LostFocus);
    VarAsg();
    DrawGear();
}

// ---------------------------------------------------------------- options

void PavementTabs::optEdge_Click()
{
    pm_.EdgeLoad = true;
    // Each hook is optional and runs only when it is set.
    if (hooks_.resetAllowSymmetry)
        hooks_.resetAllowSymmetry();
    cmbAngle->setEnabled(true);
    lblAngle->setEnabled(true);
    // For the edge load, the y offset is cleared to 0 and made editable.
    setText(txtYCoord, "0");
    txtYCoord->setEnabled(true);
    lblYOffset->setEnabled(true);
    if (hooks_.plotGear)
        hooks_.plotGear();
    DrawGear();
}

void PavementTabs::OptHex_Click()
{
    // This disables the y offset again; optEdge_Click is what enables it.
    pm_.Modes = true;
    ChkOverlay->setEnabled(true);
    lblYOffset->setEnabled(false);
    txtYCoord->setEnabled(false);
}

void PavementTabs::optSubgrade_Click()
{
    // The Winkler option is disabled, so this is the only foundation that can be selected.
    if (optSubgrade->isChecked()) {
        pm_.Winkler = false;
        pm_.InfiniteElement = true;
    }
}

void PavementTabs::Dir1_Change()
{
    // Any folder change resets the file name to the job name.
    setText(txtFilNm, std::string(modAutoMesh::kJobName));
}

// ---------------------------------------------------------------- slab sketch

void PavementTabs::DrawGear()
{
    SlabPicture* pic = picSlab;
    // Everything is cleared and drawn again each time: the outline in blue at width 3, the axis
    // labels moved to it, the axes in the picture's fore color, and then one box per footprint.
    pic->cls();

    const pavement::SlabSketchFrame frame = pavement::SketchSlabOutline(pm_);
    const QColor blue(0, 0, 255);
    for (const pavement::SketchLine& l : frame.edges)
        pic->line(l.x1, l.y1, l.x2, l.y2, blue, 3);
    lblX->move(toPx(frame.xLabelLeft), toPx(frame.xLabelTop));
    lblY->move(toPx(frame.yLabelLeft), toPx(frame.yLabelTop));
    for (const pavement::SketchLine& l : frame.axes)
        pic->line(l.x1, l.y1, l.x2, l.y2, pic->foreColor(), 1);

    const pavement::SketchFootprintsResult feet =
        pavement::SketchFootprints(pm_, MeshGearInputFrom(gear_), slab_);
    // The angle warning comes with the footprints, so it shows at every redraw that reports it.
    if (feet.angleWarning)
        ports_.msg.show(pavement::kHexAngleMessage, platform::MsgButtons::OK,
                        platform::MsgIcon::None, "");
    for (const pavement::SketchBox& b : feet.boxes)
        pic->box(b.left, b.top, b.width, b.height);
}

// ---------------------------------------------------------------- joint stiffness

pavement::DowelInputs PavementTabs::dowelInputs() const
{
    // The box texts are passed as they stand, unparsed.
    pavement::DowelInputs in;
    in.cmbDowelDiameter = s(cmbDowelDiameter->currentText());
    in.cmbDowelSpacing = s(cmbDowelSpacing->currentText());
    in.cmbJointOpening = s(cmbJointOpening->currentText());
    in.optDrilled = optDrilled->isChecked();
    return in;
}

void PavementTabs::ComputeKJoint()
{
    // The model gets the new stiffness first, and then the box shows it.
    pavement::ComputeKJoint(pm_, dowelInputs());
    setText(txtJntStf, generalText(pm_.EqJStf));
}

void PavementTabs::cmdRestore_Click()
{
    // Resets the dowel boxes and the placement to the DowelInputs defaults, and sets the stiffness
    // straight to its starting value without ComputeKJoint.
    const pavement::DowelInputs start;
    cmbDowelDiameter->setValueText(q(start.cmbDowelDiameter));
    cmbDowelSpacing->setValueText(q(start.cmbDowelSpacing));
    cmbJointOpening->setValueText(q(start.cmbJointOpening));
    optFresh->setChecked(!start.optDrilled);
    pm_.EqJStf = kStartJointStiffness;
    setText(txtJntStf, generalText(pm_.EqJStf));
}

int PavementTabs::txtJntStf_KeyPress(int k)
{
    // Every key press also copies the boxes and the grid into the model.
    const int passed = pavement::NumberBoxKey(k);
    VarAsg();
    return passed;
}

void PavementTabs::txtJntStf_LostFocus()
{
    const float held = releaseHeldValue(txtJntStf, pm_.EqJStf);
    // The box is rewritten only when a correction is returned.
    if (const auto text = pavement::JointStiffnessCorrection(s(txtJntStf->text()), held))
        setText(txtJntStf, *text);
    VarAsg();
}

// ---------------------------------------------------------------- mesh and analysis

std::string PavementTabs::jobPath() const
{
    return modAutoMesh::JobPath(s(Dir1->path()), s(txtFilNm->text()));
}

void PavementTabs::cmdMesh_Click()
{
    modAutoMesh::MeshControls controls;
    controls.cmbMesh = s(cmbMesh->currentText());
    // Symmetry is false when no hook is set.
    controls.ChkAllowSymmetry = hooks_.allowSymmetry ? hooks_.allowSymmetry() : false;
    // CreateMesh reports button states through the callback, and showMeshCommands applies them.
    modAutoMesh::CreateMesh(jobPath(), controls, pm_, layers_, MeshGearInputFrom(gear_), slab_,
                            mesh_, ports_.msg, ports_.generator,
                            [this](const modAutoMesh::MeshCommandState& state) {
                                showMeshCommands(state);
                            });
}

void PavementTabs::showMeshCommands(const modAutoMesh::MeshCommandState& state)
{
    cmdMesh->setEnabled(state.createMeshEnabled);
    // A disabled mesh button also loses its color.
    if (!state.createMeshEnabled)
        setButtonColor(cmdMesh, buttonFace());
    // The lock is applied only once: editingLocked_ keeps lockGearEditing from running again on
    // later reports.
    if (state.editingLocked && !editingLocked_) {
        editingLocked_ = true;
        if (hooks_.lockGearEditing)
            hooks_.lockGearEditing();
        for (QWidget* w : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1),
                           static_cast<QWidget*>(txtFilNm), static_cast<QWidget*>(fraFilNm)})
            w->setEnabled(false);
    }
    cmdAnalysis->setEnabled(state.runAnalysisEnabled);
    // The analysis button is cyan when ready and plain otherwise. Focus goes to it when it is
    // enabled, and to the mesh button otherwise.
    setButtonColor(cmdAnalysis, state.runAnalysisEnabled ? kReadyCyan : buttonFace());
    (state.runAnalysisEnabled ? cmdAnalysis : cmdMesh)->setFocus();
}

void PavementTabs::cmdAnalysis_Click()
{
    // A second press while waiting would start the solver twice.
    if (waiting_)
        return;
    waiting_ = true;
    waitCancelled_ = false;
    QPointer<PavementTabs> self(this);
    // RunAnalysis is given a keep-waiting test that turns false once this object is gone or its
    // destructor has set waitCancelled_. self is captured by reference and lives for the whole
    // call.
    const auto result = modAutoMesh::RunAnalysis(
        ports_.folders.programFolder(), ports_.files, ports_.events, ports_.processes, ports_.msg,
        [&self] { return !self.isNull() && !self->waitCancelled_; });
    if (self.isNull())
        return; // the window went away during the wait
    // The flag is cleared for every result; only a started analysis makes the button plain and
    // disables it.
    waiting_ = false;
    if (result != modAutoMesh::RunAnalysisResult::Started)
        return;
    setButtonColor(cmdAnalysis, buttonFace());
    cmdAnalysis->setEnabled(false);
    if (hooks_.highlightExit)
        hooks_.highlightExit();
}
