/*
 * The main window: a four-tab strip over four stacked frames, with the Airplane Selection tab
 * built here and the other three tabs handed to PavementTabs along with hooks back into this
 * window. The constructor builds the frames, then the selection tab's controls, then the pavement
 * tabs, in that order; Form_Load sets the start state, the program folder and the help file. A tab
 * click swaps the visible frame and tells the pavement tabs which tab was entered. Closing first
 * asks whether a changed gear must be saved, keyPressEvent routes Enter to buttons, and the About
 * box is made on demand.
 */
#include "frm_gear.h"

#include "click_label.h"
#include "frm_about.h"
#include "list_box.h"
#include "mod_am_main.h"
#include "pavement_tabs.h"
#include "picture_box.h"
#include "tavrol_program.h"
#include "form_layout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QWheelEvent>

namespace {

using platform::boldFont;
using platform::fillBackground;
using platform::kLightYellow;
using platform::make;
using twips::place;

// A boxed, centred caption on the light yellow fill used for the selection tab's headings.
QLabel* headingLabel(QWidget* parent, const char* name, const char* caption)
{
    auto* l = make<QLabel>(parent, name);
    l->setText(QString::fromLatin1(caption));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    fillBackground(l, kLightYellow);
    return l;
}

// Positions are in twips and are converted by place.
QPushButton* button(QWidget* parent, const char* name, const char* caption, double left,
                    double top, double width, double height)
{
    auto* b = make<QPushButton>(parent, name);
    b->setText(QString::fromLatin1(caption));
    place(b, left, top, width, height);
    return b;
}

// Tabs change by a click or the keyboard, not by turning the mouse wheel
// over the strip.
class TabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

} // namespace

frmGear::frmGear(TavrolProgram& program, WindowPorts ports, QWidget* parent)
    : QWidget(parent), prog_(program), ports_(ports)
{
    setObjectName(QStringLiteral("frmGear"));
    setWindowTitle(QStringLiteral("Tavrol 1.10 - Ubrek 3D FEM Rigid Pavement Analysis Tool"));
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    // buildFrame must come first, because the selection tab's controls go into Frame1[1], which it
    // creates.
    buildFrame();
    buildAirplaneSelectionTab();
    setSizeTw(11880, 8790);
    connectAirplaneSelectionTab();

    // The hooks let the pavement tabs act on this window's plot, symmetry check box, gear editing
    // and Exit button.
    AirplaneTabHooks hooks;
    hooks.plotGear = [this] { PlotGear(); };
    hooks.allowSymmetry = [this] { return ChkAllowSymmetry->isChecked(); };
    hooks.resetAllowSymmetry = [this] {
        ChkAllowSymmetry->setEnabled(true);
        ChkAllowSymmetry->setChecked(false);
    };
    hooks.lockGearEditing = [this] { lockGearEditing(); };
    hooks.highlightExit = [this] {
        QPalette pal = cmdExit->palette();
        pal.setColor(QPalette::Button, QColor(128, 255, 255)); // light cyan
        cmdExit->setPalette(pal);
        cmdExit->setFocus();
    };
    // Frames 2 to 4 go to PavementTabs, together with the program's shared model, layers, gear,
    // slab and mesh.
    pavement_ = std::make_unique<PavementTabs>(
        Frame1[2], Frame1[3], Frame1[4], prog_.pm, prog_.layers, prog_.gear, prog_.slab, prog_.mesh,
        PavementPorts{ports_.msg, ports_.events, ports_.folders, ports_.files, ports_.processes,
                      ports_.generator},
        std::move(hooks));
    // fraFilNm is created by PavementTabs and only mirrored here.
    fraFilNm = pavement_->fraFilNm;
    // Each tab frame spans the area under Exit, so raising the button keeps it above the frames'
    // contents.
    cmdExit->raise();
}

frmGear::~frmGear()
{
    // The About box goes first, then the pavement tabs, while the frames they were given still
    // exist.
    delete about_;
    pavement_.reset();
}

void frmGear::DrawGear() { pavement_->DrawGear(); }
void frmGear::VarAsg() { pavement_->VarAsg(); }
void frmGear::VarInit() { pavement_->VarInit(); }
void frmGear::ELPGrid() { pavement_->ELPGrid(); }
void frmGear::ComputeKJoint() { pavement_->ComputeKJoint(); }
void frmGear::optEdge_Click() { pavement_->optEdge_Click(); }

void frmGear::lockGearEditing()
{
    // Exit becomes the default button, which is what keyPressEvent checks before pressing it on
    // Enter.
    cmdExit->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdAddWheel, cmdRemoveWheel, cmdMoveWheel, cmdSelectWheel, fraEditWheels, cmdSaveACinLibrary,
             cmdAddACtoLibrary, cmdRemoveACfromLibrary, fraLibraryFunctions, lstACGroup, lstLibFile, GrdParms})
        w->setEnabled(false);
}

void frmGear::buildFrame()
{
    TabStrip1 = make<TabStrip>(this, "TabStrip1");
    for (const char* caption :
         {"Airplane Selection", "Pavement Structure", "Joint Modeling", "3D Mesh Generation"})
        TabStrip1->addTab(QString::fromLatin1(caption));
    TabStrip1->setExpanding(false);
    TabStrip1->setGeometry(twips::rect(0, 0, 11895, 360));
    // currentChanged fires on every change, including keyboard moves between tabs.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    // Frames are numbered 1 to 4 to match CurrentTab; all four share one place and are shown one
    // at a time.
    for (int i = 1; i <= 4; ++i) {
        auto* fr = new QFrame(this);
        fr->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
        fr->setFrameShape(QFrame::NoFrame);
        place(fr, 0, 360, 11895, 9000);
        Frame1[size_t(i)] = fr;
    }

    // Help and Exit are children of the window, not of a frame, so they stay visible on every tab.
    cmdHelp = button(this, "cmdHelp", "&Help", 9600, 8040, 975, 495);
    cmdHelp->setFont(boldFont(this, 12));
    cmdExit = button(this, "cmdExit", "E&xit", 10680, 8040, 855, 495);
    cmdExit->setFont(boldFont(this, 12));
}

void frmGear::buildAirplaneSelectionTab()
{
    QWidget* tab = Frame1[1];

    lblACGroup = headingLabel(tab, "lblACGroup", "Airplane Group");
    place(lblACGroup, 0, 240, 2415, 255);
    lstACGroup = make<ListBox>(tab, "lstACGroup");
    place(lstACGroup, 0, 480, 2415, 1425);

    lblLibAircraft = headingLabel(tab, "lblLibAircraft", "Library Airplanes");
    place(lblLibAircraft, 0, 2160, 2415, 255);
    lstLibFile = make<ListBox>(tab, "lstLibFile");
    place(lstLibFile, 0, 2400, 2415, 6015);
    for (QListWidget* l : {lstACGroup, lstLibFile}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Base, Qt::white);
        l->setPalette(p);
    }

    lblXcoord = make<QLabel>(tab, "lblXcoord");
    place(lblXcoord, 2640, 0, 1575, 255);
    // The selected-wheel read-outs are ClickLabels so that a click on them is reported.
    lblXSelected = make<ClickLabel>(tab, "lblXSelected");
    place(lblXSelected, 4320, 0, 1815, 255);
    lblYcoord = make<QLabel>(tab, "lblYcoord");
    place(lblYcoord, 6240, 0, 1575, 255);
    lblYSelected = make<ClickLabel>(tab, "lblYSelected");
    place(lblYSelected, 7920, 0, 1815, 255);

    picGear = make<PictureBox>(tab, "picGear");
    place(picGear, 2640, 240, 6975, 5655);
    picGear->setForeColor(Qt::black);
    picGear->setFillColor(Qt::black);
    picGear->setBackColor(kLightYellow);

    lblMessage = make<QLabel>(tab, "lblMessage");
    lblMessage->setText(QStringLiteral("Airplane Parameters"));
    lblMessage->setAlignment(Qt::AlignCenter);
    fillBackground(lblMessage, kLightYellow);
    place(lblMessage, 2640, 6240, 2655, 255);

    GrdParms = make<QTableWidget>(tab, "GrdParms");
    place(GrdParms, 2640, 6480, 2295, 1215);
    GrdParms->horizontalHeader()->hide();
    GrdParms->verticalHeader()->hide();
    GrdParms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrdParms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The parameter grid is display-only: no edit trigger opens a cell.
    GrdParms->setEditTriggers(QAbstractItemView::NoEditTriggers);

    FraFootprint = make<QGroupBox>(tab, "FraFootprint");
    FraFootprint->setTitle(QStringLiteral("Tire Footprint Selection"));
    place(FraFootprint, 5640, 6240, 2655, 1575);
    OptPCARectangle = make<QRadioButton>(FraFootprint, "OptPCARectangle");
    OptPCARectangle->setText(QStringLiteral("PCA Rectangle (default)"));
    place(OptPCARectangle, 120, 360, 2295, 255);
    // The PCA rectangle is the footprint chosen at start.
    OptPCARectangle->setChecked(true);
    OptSquare = make<QRadioButton>(FraFootprint, "OptSquare");
    OptSquare->setText(QStringLiteral("Square Footprint"));
    place(OptSquare, 120, 720, 2175, 255);

    ChkAllowSymmetry = make<QCheckBox>(tab, "ChkAllowSymmetry");
    ChkAllowSymmetry->setText(QStringLiteral("Allow Symmetry if Checked"));
    ChkAllowSymmetry->setToolTip(QStringLiteral(
        "If this box is unchecked, the full 9-slab mesh is generated. If checked, symmetry "
        "may be used if the gear footprint and position admit symmetry."));
    place(ChkAllowSymmetry, 5640, 7800, 2655, 495);

    fraEditWheels = make<QGroupBox>(tab, "fraEditWheels");
    fraEditWheels->setTitle(QStringLiteral("Edit Wheels"));
    place(fraEditWheels, 9840, 120, 1695, 2895);
    cmdAddWheel = button(fraEditWheels, "cmdAddWheel", "&Add", 240, 360, 1215, 495);
    cmdRemoveWheel = button(fraEditWheels, "cmdRemoveWheel", "&Remove", 240, 960, 1215, 495);
    cmdMoveWheel = button(fraEditWheels, "cmdMoveWheel", "&Move", 240, 1560, 1215, 495);
    cmdSelectWheel = button(fraEditWheels, "cmdSelectWheel", "", 240, 2160, 1215, 495);
    // The caption comes from the edit state, so it matches gSelecting from the start.
    cmdSelectWheel->setText(platform::q(modGearEdit::SelectButtonCaption(prog_.edit)));

    fraLibraryFunctions = make<QGroupBox>(tab, "fraLibraryFunctions");
    fraLibraryFunctions->setTitle(QStringLiteral("Library Functions"));
    place(fraLibraryFunctions, 9840, 3120, 1695, 2295);
    cmdSaveACinLibrary = button(fraLibraryFunctions, "cmdSaveACinLibrary", "Save", 240, 360, 1215, 495);
    cmdAddACtoLibrary = button(fraLibraryFunctions, "cmdAddACtoLibrary", "Add", 240, 960, 1215, 495);
    cmdRemoveACfromLibrary =
        button(fraLibraryFunctions, "cmdRemoveACfromLibrary", "Remove", 240, 1560, 1215, 495);

    cmdAboutTavrol = button(tab, "cmdAboutTavrol", "About", 9960, 5760, 1335, 930);
    cmdAboutTavrol->setFont(boldFont(this, 12));
}

// Window size is given in twips, the unit the layout code works in.
double frmGear::widthTw() const { return twips::fromPx(width()); }
double frmGear::heightTw() const { return twips::fromPx(height()); }

void frmGear::setSizeTw(double w, double h)
{
    resize(twips::toPx(w), twips::toPx(h));
}

void frmGear::Form_Load()
{
    TavrolProgram& p = prog_;
    // Only the first tab's frame stays visible at start.
    CurrentTab = 1;
    for (int i = 2; i <= 4; ++i)
        Frame1[size_t(i)]->hide();
    cmdExit->raise();

    // The start values of the whole pavement model and the layer set.
    p.pm = PavementModel{};
    p.layers = LayerSet{};

    // The program folder becomes the current directory; gAppDir keeps it with a trailing slash, so
    // the help file is that folder followed by Tavrol.chm.
    ports_.folders.setCurrentDirectory(ports_.folders.programFolder());
    p.world.gAppDir = modAMMain::withTrailingSlash(ports_.folders.programFolder());
    p.helpFile = p.world.gAppDir + "Tavrol.chm";

    picGear->show();
    // Auto-fill is turned off so the coordinate labels show the tab's background.
    for (QLabel* l : {static_cast<QLabel*>(lblXcoord), static_cast<QLabel*>(lblYcoord),
                      static_cast<QLabel*>(lblXSelected), static_cast<QLabel*>(lblYSelected)})
        l->setAutoFillBackground(false);

    // Layer grid, job folder and name, stiffness text, element option.
    pavement_->Form_Load();
}

void frmGear::TabStrip1_Click()
{
    // currentIndex counts from 0 while frames count from 1, so the third tab, Joint Modeling,
    // gives i = 3.
    int i = TabStrip1->currentIndex() + 1;
    if (i == CurrentTab)
        return;
    // The new frame is shown before the old one is hidden; choosing the current tab again does
    // nothing.
    Frame1[size_t(i)]->show();
    Frame1[size_t(CurrentTab)]->hide();
    CurrentTab = i;
    pavement_->TabEntered(i);
}

void frmGear::Form_Resize()
{
    // Resizes are skipped before the layout is ready and while the window is minimized.
    if (!prog_.layout.gLayoutReady || isMinimized())
        return;
    modAMMain::ArrangeMainWindow(*this);
    // The plot's scale follows the picture's new size.
    PlotGear();
}

void frmGear::cmdExit_Click()
{
    close();
}

void frmGear::closeEvent(QCloseEvent* e)
{
    // Form_QueryUnload returns true to cancel; the event is then ignored and the window stays
    // open.
    if (Form_QueryUnload()) {
        e->ignore();
        return;
    }
    // Unloading the main window ends the program with every other window.
    pavement_->cancelAnalysisWait();
    // The About box is a separate window, so it is deleted here as well.
    delete about_;
    e->accept();
}

bool frmGear::Form_QueryUnload()
{
    TavrolProgram& p = prog_;
    switch (modGearEdit::CheckGearChangedBeforeClosing(p.lib, p.gear, p.world, ports_.msg)) {
    case modGearEdit::ClosingDecision::SaveThenClose:
        // The save runs before closing, and its outcome does not change the decision to close.
        cmdSaveACinLibrary_Click();
        return false;
    case modGearEdit::ClosingDecision::Close:
        return false;
    case modGearEdit::ClosingDecision::StayOpen:
        break;
    }
    // Only StayOpen reaches this point.
    return true;
}

void frmGear::keyPressEvent(QKeyEvent* e)
{
    // Keys a control leaves unused arrive here. Enter presses the focused
    // button, or else the default button, but never from a box the user types
    // into: there Enter ends an entry, not the program. Other characters are
    // discarded.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Auto-repeat is ignored, so holding Enter presses a button only once.
    if (enter && !e->isAutoRepeat()) {
        QWidget* focus = focusWidget();
        const auto* combo = qobject_cast<const QComboBox*>(focus);
        const bool entryBox = qobject_cast<const QLineEdit*>(focus) || (combo && combo->isEditable());
        if (auto* b = qobject_cast<QPushButton*>(focus); b && b->isEnabled())
            b->click();
        else if (!entryBox && cmdExit->isDefault() && cmdExit->isEnabled())
            cmdExit->click();
    }
    // Every key is accepted, so none passes on to a parent.
    e->accept();
}

void frmGear::cmdHelp_Click()
{
    ports_.help.showHelp(prog_.helpFile);
}

void frmGear::cmdAboutTavrol_Click()
{
    // A box is created only when none is held; an open one is brought forward instead.
    if (!about_)
        about_ = new frmAboutTavrol(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void frmGear::resizeEvent(QResizeEvent*)
{
    Form_Resize();
}

void frmGear::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A state change such as a restore from minimized can leave the size unchanged, so the layout
    // that was skipped while minimized is redone here.
    if (e->type() == QEvent::WindowStateChange)
        Form_Resize();
}

frmAboutTavrol* frmGear::aboutBox() const
{
    // Null when no About box is held.
    return about_.data();
}
