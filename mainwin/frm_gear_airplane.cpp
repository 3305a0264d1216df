// Handlers of the "Airplane Selection" tab: the aircraft lists, the gear plot,
// the parameter prompts, wheel editing and the library commands.
#include "frm_gear.h"

#include "aircraft_lists.h"
#include "click_label.h"
#include "form_layout.h"
#include "library_commands.h"
#include "picture_box.h"
#include "slab_placement.h"
#include "tavrol_program.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

using platform::q;

// Colour of the cross drawn over the selected wheel; it stays white whatever the picture's own
// colours are.
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Maps a Qt button to the window's codes: 1 left, 2 right, 4 middle. Any other button gives 0,
// which picGear_MouseDown treats like a left press because it singles out only 2.
int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

void frmGear::connectAirplaneSelectionTab()
{
    // currentRowChanged also fires with -1 when a list is cleared or loses its current entry; such
    // a row names no entry, so no click handler runs.
    connect(lstACGroup, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstACGroup_Click();
    });
    connect(lstLibFile, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstLibFile_Click();
    });
    connect(OptPCARectangle, &QRadioButton::clicked, this, [this] { OptPCARectangle_Click(); });
    connect(OptSquare, &QRadioButton::clicked, this, [this] { OptSquare_Click(); });
    connect(picGear, &PictureBox::doubleClicked, this, [this] { picGear_DblClick(); });
    connect(picGear, &PictureBox::mousePressed, this, [this](Qt::MouseButton b, double x, double y) {
        picGear_MouseDown(buttonCode(b), float(x), float(y));
    });
    connect(picGear, &PictureBox::mouseMoved, this, [this](Qt::MouseButtons b, double x, double y) {
        // A move reports every held button. Masking keeps the three known ones, and the cast turns
        // the set into one value, so only a single held button maps to its code. Left plus right
        // gives 3, which matches no case and yields 0. No button held also yields 0.
        picGear_MouseMove(buttonCode(Qt::MouseButton(int(b & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)))),
                          float(x), float(y));
    });
    connect(picGear, &PictureBox::mouseReleased, this, [this](Qt::MouseButton b, double x, double y) {
        picGear_MouseUp(buttonCode(b), float(x), float(y));
    });
    connect(GrdParms, &QTableWidget::cellClicked, this, [this](int row, int) { GrdParms_Click(row); });
    connect(lblXSelected, &ClickLabel::clicked, this, [this] { lblXSelected_Click(); });
    connect(lblYSelected, &ClickLabel::clicked, this, [this] { lblYSelected_Click(); });
    connect(cmdAddWheel, &QPushButton::clicked, this, [this] { cmdAddWheel_Click(); });
    connect(cmdMoveWheel, &QPushButton::clicked, this, [this] { cmdMoveWheel_Click(); });
    connect(cmdRemoveWheel, &QPushButton::clicked, this, [this] { cmdRemoveWheel_Click(); });
    connect(cmdSelectWheel, &QPushButton::clicked, this, [this] { cmdSelectWheel_Click(); });
    connect(cmdAddACtoLibrary, &QPushButton::clicked, this, [this] { cmdAddACtoLibrary_Click(); });
    connect(cmdSaveACinLibrary, &QPushButton::clicked, this, [this] { cmdSaveACinLibrary_Click(); });
    connect(cmdRemoveACfromLibrary, &QPushButton::clicked, this, [this] { cmdRemoveACfromLibrary_Click(); });
    connect(cmdAboutTavrol, &QPushButton::clicked, this, [this] { cmdAboutTavrol_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // An application-wide F1 opens help while any window of this application is active, not only
    // while focus is inside this form.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [this] { cmdHelp_Click(); });
}

// ---- Wheel selection captions ----

void frmGear::setWheelSelectionCaptions(std::string_view xSelected, std::string_view ySelected)
{
    // The Select button's text is always rebuilt from the current editing state. The two labels
    // take the given texts unchanged.
    cmdSelectWheel->setText(q(modGearEdit::SelectButtonCaption(prog_.edit)));
    lblXSelected->setText(q(xSelected));
    lblYSelected->setText(q(ySelected));
}

// The selection state is reset first, so the caption built next reflects the cleared state.
void frmGear::clearWheelSelection()
{
    modGearEdit::ClearWheelSelection(prog_.edit);
    setWheelSelectionCaptions("", "");
}

// ---- Lists ----

// A list click goes on without a check while an answer is carried out, and
// after a check that finds the gear unchanged. Otherwise the click ends once
// the answer has been carried out.
bool frmGear::listClickProceeds()
{
    using modGearEdit::ListClickState;
    TavrolProgram& p = prog_;
    modGearEdit::GearEditState& e = p.edit;
    // Ignore ends the click at once. This is how the clicks raised while a Cancel answer is put
    // back do nothing.
    if (e.gListClickState == ListClickState::Ignore)
        return false;
    // NoCheck lets a click through without asking. The lists' clicks that carryOut raises rely on
    // this.
    if (e.gListClickState == ListClickState::NoCheck)
        return true;
    // The gear is compared with its library record. If they differ, the user is asked what to do
    // through the message port.
    const modGearEdit::GearChangeDecision decision =
        modGearEdit::CheckGearChanged(p.lib, p.gear, e, p.world, ports_.msg);
    if (decision == modGearEdit::GearChangeDecision::Proceed)
        return true;
    // carryOut can change list rows and so raise nested clicks. Only after they have all run is
    // the state returned to Check, so the next user click is checked again.
    carryOut(decision);
    e.gListClickState = ListClickState::Check;
    return false;
}

// The lists' clicks raised here act without a check (after Yes or No) or do
// nothing (after Cancel).
void frmGear::carryOut(modGearEdit::GearChangeDecision decision)
{
    using modGearEdit::GearChangeDecision;
    TavrolProgram& p = prog_;
    const modGearEdit::GearEditState& e = p.edit;
    if (decision == GearChangeDecision::Revert) {
        // Setting a row that is already current raises no signal. Each list is moved back to its
        // kept row only when it differs, and nothing is reloaded.
        if (lstACGroup->currentRow() != e.gGroupListIndex)
            lstACGroup->setCurrentRow(e.gGroupListIndex);
        if (lstLibFile->currentRow() != e.gLastAircraftListIndex)
            lstLibFile->setCurrentRow(e.gLastAircraftListIndex);
        return;
    }
    // The entries the user's click left selected.
    const int16_t clickedAircraft = int16_t(lstLibFile->currentRow());
    const int16_t clickedGroup = int16_t(lstACGroup->currentRow());
    if (decision == GearChangeDecision::SaveThenReload)
        cmdSaveACinLibrary_Click();
    // After No the edits are dropped; after Yes the saved values are read back.
    modGearEdit::LoadGearFromLibrary(p.lib, p.gear, p.lib.gCurrentAircraft);
    // When the group row already matches, setCurrentRow would raise no signal, so the handler is
    // called directly. Otherwise setting the row raises it.
    if (lstACGroup->currentRow() == clickedGroup)
        lstACGroup_Click();
    else
        lstACGroup->setCurrentRow(clickedGroup);
    // The same rule holds for the aircraft list. The entry to restore is recomputed from the
    // clicked entry and the count of the refilled list.
    if (lstLibFile->currentRow() == clickedAircraft)
        lstLibFile_Click();
    else if (clickedAircraft >= 0) // below 0: the clicked list was empty before
        lstLibFile->setCurrentRow(
            modGearEdit::AircraftEntryAfterReload(clickedAircraft, int16_t(lstLibFile->count())));
}

void frmGear::lstACGroup_Click()
{
    if (!listClickProceeds())
        return;
    TavrolProgram& p = prog_;
    modGearEdit::GearEditState& e = p.edit;
    // List rows count from 0 and groups from 1, so row 0 selects group 1.
    e.gGroupListIndex = int16_t(lstACGroup->currentRow());
    e.gCurrentGroup = int16_t(e.gGroupListIndex + 1);

    const AircraftLibrary& lib = p.lib;
    // AircraftOfGroup gives an inclusive range of library indices. The loop below lists gACName
    // from first to last.
    const modGearEdit::GroupAircraft group = modGearEdit::AircraftOfGroup(lib, e.gCurrentGroup);
    {
        // Refilling raises no click.
        QSignalBlocker block(lstLibFile);
        lstLibFile->clear();
        for (int i = group.first; i <= group.last; ++i)
            lstLibFile->addItem(q(lib.gACName[size_t(i)]));
        // Leaving no entry current makes the later setCurrentRow(sel) a real row change. That
        // change raises lstLibFile_Click, even when sel is 0.
        lstLibFile->setCurrentRow(-1);
    }

    // A nonzero gLibSelectIndex asks for a particular library record, as set by the add and remove
    // commands. It is used for this one refill and then cleared.
    const int16_t sel =
        modGearEdit::AircraftEntryToSelect(lib, p.gLibSelectIndex, int16_t(lstLibFile->count()));
    p.gLibSelectIndex = 0;
    // The chosen entry is stored before it is selected. A value below 0 leaves the list without a
    // selection, and no aircraft is loaded.
    e.gLastAircraftListIndex = sel;
    if (sel >= 0)
        lstLibFile->setCurrentRow(sel);
}

void frmGear::lstLibFile_Click()
{
    if (!listClickProceeds())
        return;
    TavrolProgram& p = prog_;
    modGearEdit::GearEditState& e = p.edit;
    e.gLastAircraftListIndex = int16_t(lstLibFile->currentRow());
    // The list entry within the current group is turned into a library record index. That index
    // drives the load and the alpha lookup below.
    p.lib.gCurrentAircraft = modGearEdit::AircraftAtListEntry(p.lib, e.gGroupListIndex, e.gLastAircraftListIndex);
    modGearEdit::LoadGearFromLibrary(p.lib, p.gear, p.lib.gCurrentAircraft);
    // A freshly loaded aircraft is always shown in English units, whatever units were in use
    // before.
    p.gear.gUnitsText = "English Units";
    p.gear.gAlpha = p.lib.gACAlpha[size_t(p.lib.gCurrentAircraft)];
    // Wheel indices of a selection belong to the previous gear, so the selection is dropped before
    // plotting.
    clearWheelSelection();
    PlotGear();
    ports_.events.processEvents();
}

// ---- Plot ----

void frmGear::PlotGear()
{
    TavrolProgram& p = prog_;
    CurrentGear& g = p.gear;
    PictureBox& pic = *picGear;
    pic.cls();

    // AnalyzeGear fills the wheel coordinates, the wheel count and the centre of gravity into the
    // shared program state. The footprint and the plan below read these.
    modWorld::AnalyzeGear(g, p.lib, g.gGearX, g.gGearY, g.gWheelCount, p.pm.Xcg, p.pm.Ycg);
    // With no wheels, only the grid values are refreshed and the picture stays blank.
    if (g.gWheelCount >= 1) {
        pavement::ComputeFootprint(p.pm, MeshGearInputFrom(g));
        const modGearEdit::GearPlotPlan plan = modGearEdit::PlanGearPlot(
            g, p.pm.Xcg, p.pm.Ycg, {p.pm.WhlWidth, p.pm.WhlLength},
            double(pic.height()) / double(pic.width()), p.edit.StartWheelIndex);
        drawGearPlot(plan);
    }
    GraphACN();

    const std::array<std::string, 5> texts = modGearEdit::ShowGearParameters(g);
    for (int row = 0; row < 5; ++row)
        GrdParms->item(row, 1)->setText(q(texts[size_t(row)]));
    GrdParms->setCurrentCell(modGearEdit::gRowTirePressure, 1);
    ports_.events.processEvents();
}

void frmGear::drawGearPlot(const modGearEdit::GearPlotPlan& plan)
{
    PictureBox& pic = *picGear;
    const modGearEdit::GearPlotScale& s = plan.scale;
    // Every coordinate drawn afterwards is in the plan's inches, with Y across and X up.
    pic.setScale(s.left, s.top, s.right, s.bottom);
    for (const modGearEdit::PlotBox& b : plan.tires)
        pic.box(b.h1, b.v1, b.h2, b.v2, true);
    for (const modGearEdit::PlotLine& l : plan.gridLines)
        pic.line(l.h1, l.v1, l.h2, l.v2, pic.foreColor());

    // Two slices in the background colour, two filled.
    const double h = plan.centroidH, v = plan.centroidV, rc = plan.centroidRadius;
    // The fill colour is saved and put back afterwards. Later filled shapes, such as the wheel
    // mark painted on mouse release, use the original colour.
    const QColor fill = pic.fillColor();
    pic.setFillColor(pic.backColor());
    // The quadrants from 90 to 180 and from 270 to 360 degrees are blanked. The two filled
    // quadrants between them give the centroid mark its alternating look.
    pic.pie(h, v, rc, 90, 180);
    pic.pie(h, v, rc, 270, 360);
    pic.setFillColor(fill);
    pic.pie(h, v, rc, 0, 90);
    pic.pie(h, v, rc, 180, 270);
    for (const modGearEdit::PlotLine& l : plan.centroidCross)
        pic.line(l.h1, l.v1, l.h2, l.v2, pic.foreColor());

    if (plan.centroidOutline)
        pic.circle(h, v, rc, pic.backColor());
    for (const modGearEdit::PlotLine& l : plan.selectedCross)
        pic.line(l.h1, l.v1, l.h2, l.v2, kWhite);
}

void frmGear::OptPCARectangle_Click()
{
    // The footprint shape is read by ComputeFootprint, so the plot is recomputed rather than
    // merely redrawn.
    prog_.pm.PCARectangle = true;
    PlotGear();
}

void frmGear::OptSquare_Click()
{
    prog_.pm.PCARectangle = false;
    PlotGear();
}

void frmGear::picGear_DblClick()
{
    // A full redraw starts from cls and so clears any marks left by dragging or rubber bands.
    PlotGear();
}

// ---- Parameter prompts ----

modGearEdit::GearPromptPorts frmGear::gearPromptPorts()
{
    return {prog_.world, ports_.msg, ports_.input};
}

void frmGear::GrdParms_Click(int row)
{
    TavrolProgram& p = prog_;
    // An empty aircraft list (the external group without aircraft) names no
    // record: the gear keeps the one it was loaded from.
    if (lstLibFile->currentRow() >= 0)
        p.lib.gCurrentAircraft = modGearEdit::AircraftAtListEntry(
            p.lib, p.edit.gGroupListIndex, int16_t(lstLibFile->currentRow()));
    // A prompt sets the flag to nonzero only when it changed the gear. Zero means cancelled or
    // unchanged, and nothing is redrawn.
    int16_t flag = 0;
    switch (row) {
    case modGearEdit::gRowGrossWeight: modGearEdit::EditGrossLoad(flag, p.gear, p.lib, gearPromptPorts()); break;
    case modGearEdit::gRowPctOnMain: modGearEdit::EditPctOnMainGears(flag, p.gear, gearPromptPorts()); break;
    case modGearEdit::gRowMainGears: modGearEdit::EditMainGearCount(flag, p.gear, gearPromptPorts()); break;
    case modGearEdit::gRowTirePressure: modGearEdit::EditTirePressure(flag, p.gear, gearPromptPorts()); break;
    default: return; // the wheel row opens nothing
    }
    if (!flag)
        return;
    // A changed parameter can alter the wheel layout, so the plot's starting wheel index goes back
    // to 0.
    p.edit.StartWheelIndex = 0;
    ports_.events.processEvents();
    PlotGear();
}

void frmGear::lblXSelected_Click()
{
    editPickedWheel(modGearEdit::EditSelectedWheelX);
}

void frmGear::lblYSelected_Click()
{
    editPickedWheel(modGearEdit::EditSelectedWheelY);
}

// Whatever the prompt's outcome, the selection ends and the plot is redrawn.
void frmGear::editPickedWheel(WheelPrompt prompt)
{
    modGearEdit::GearEditState& e = prog_.edit;
    // When no wheel is picked or editing is not possible, the labels are clicked without effect.
    if (!modGearEdit::PickedWheelCanBeEdited(e))
        return;
    int16_t flag = 0;
    prompt(flag, prog_.gear, e.gPickedWheel, gearPromptPorts());
    modGearEdit::EndPickedWheelPrompt(e);
    lblXSelected->clear();
    lblYSelected->clear();
    // The selection mode is left through the Select button's own path, so the button's caption
    // follows the state.
    cmdSelectWheel_Click();
    PlotGear();
}

// ---- Wheel editing ----

void frmGear::cmdMoveWheel_Click() { modGearEdit::ArmMove(prog_.edit); }

void frmGear::cmdAddWheel_Click() { modGearEdit::ArmAdd(prog_.edit); }

void frmGear::cmdRemoveWheel_Click()
{
    // Removal may be refused with a message. The actual removal happens on the next press on the
    // plot.
    modGearEdit::ArmRemove(prog_.edit, prog_.gear, prog_.world, ports_.msg);
}

void frmGear::cmdSelectWheel_Click()
{
    // When ToggleSelection reports that the selection ended, the labels are cleared and the plot
    // is redrawn. When it reports a selection starting, only the caption changes.
    if (modGearEdit::ToggleSelection(prog_.edit)) {
        setWheelSelectionCaptions("", "");
        PlotGear();
    } else {
        cmdSelectWheel->setText(q(modGearEdit::SelectButtonCaption(prog_.edit)));
    }
}

void frmGear::drawRubberBand(const modGearEdit::RubberBand& band)
{
    // The circle is drawn in XOR mode, so drawing it a second time at the same place restores the
    // pixels. Its centre is given as (Y, X) because Y runs across the plot.
    picGear->xorCircle(band.gearY, band.gearX, prog_.gear.gContactRadius);
}

void frmGear::picGear_MouseDown(int button, float h, float v)
{
    // A right press copies the current picture to the clipboard and starts no editing.
    if (button == 2) {
        ports_.clipboard.setImage(picGear->image());
        return;
    }
    modGearEdit::GearEditState& e = prog_.edit;
    const CurrentGear& g = prog_.gear;
    // PressOnPlot interprets the press according to the armed mode and updates the editing state.
    // The switch only repaints for each outcome.
    switch (modGearEdit::PressOnPlot(e, prog_.gear, h, v)) {
    case modGearEdit::PlotPress::MoveStarted:
        // Erase the wheel's mark before it is dragged away.
        picGear->filledCircle(g.gGearY[size_t(e.gNearestWheel)], g.gGearX[size_t(e.gNearestWheel)],
                              g.gContactRadius, picGear->backColor());
        // This first XOR draw of the band is erased by the next move's redraw of the same band.
        drawRubberBand(e.gRubberBand);
        break;
    case modGearEdit::PlotPress::AddStarted:
        drawRubberBand(e.gRubberBand);
        break;
    case modGearEdit::PlotPress::WheelRemoved:
        setWheelSelectionCaptions("", "");
        PlotGear();
        break;
    case modGearEdit::PlotPress::WheelPicked: {
        const modGearEdit::SelectedWheelTexts t = modGearEdit::PickedWheelTexts(e);
        lblXSelected->setStyleSheet(QStringLiteral("color: black"));
        lblXSelected->setText(q(t.x));
        lblYSelected->setText(q(t.y));
        PlotGear();
        break;
    }
    case modGearEdit::PlotPress::Nothing:
        break;
    }
}

void frmGear::picGear_MouseMove(int, float h, float v)
{
    const modGearEdit::PlotMove m = modGearEdit::MoveOnPlot(prog_.edit, h, v);
    lblXcoord->setText(q(m.xText));
    lblYcoord->setText(q(m.yText));
    if (m.bandMoved) {
        // The old band is drawn again to remove it by XOR, and then the band is drawn at its new
        // place.
        drawRubberBand(m.from);
        drawRubberBand(prog_.edit.gRubberBand);
    }
}

void frmGear::picGear_MouseUp(int, float, float)
{
    const modGearEdit::PlotReleaseResult r = modGearEdit::ReleaseOnPlot(prog_.edit, prog_.gear);
    if (r.what == modGearEdit::PlotRelease::Nothing)
        return;
    // For any outcome other than Nothing, the last XOR band is covered by a filled mark before the
    // whole plot is redrawn.
    picGear->filledCircle(r.band.gearY, r.band.gearX, prog_.gear.gContactRadius, picGear->fillColor());
    if (r.what == modGearEdit::PlotRelease::GearFull)
        modGearEdit::ShowGearFull(prog_.world, ports_.msg);
    setWheelSelectionCaptions("", "");
    PlotGear();
}

// ---- Library commands ----

void frmGear::cmdAddACtoLibrary_Click()
{
    TavrolProgram& p = prog_;
    // An empty answer, whether from cancelling or from typing nothing, adds nothing.
    const std::string name = ports_.input.ask(
        "Enter a name for the aircraft.\r\n\r\nThis name will be used as the title\r\nsaved in the external library.",
        "Adding an Aircraft", "");
    if (name.empty())
        return;
    const int16_t k = modFileProcedures::AddCurrentAircraft(
        name, p.lib, p.gear, p.world, ports_.msg, [](const std::string& a, const std::string& b) {
            return QString::localeAwareCompare(QString::fromStdString(a).toCaseFolded(),
                                               QString::fromStdString(b).toCaseFolded());
        });
    // A result of 0 means no record was added. Any other value is the new record's index, which
    // the group refill then selects.
    if (k == 0)
        return;
    p.gLibSelectIndex = k;
    // The new aircraft is shown in the last group. The same-row rule as in carryOut decides
    // whether the handler runs directly.
    p.edit.gGroupListIndex = int16_t(lstACGroup->count() - 1);
    if (lstACGroup->currentRow() == p.edit.gGroupListIndex)
        lstACGroup_Click();
    else
        lstACGroup->setCurrentRow(p.edit.gGroupListIndex);
}

void frmGear::cmdSaveACinLibrary_Click()
{
    // When the current aircraft cannot be saved in place, saving falls through to adding it under
    // a new name.
    if (modFileProcedures::SaveCurrentAircraft(prog_.lib, prog_.gear, prog_.world, ports_.msg) ==
        modFileProcedures::SaveOutcome::AddInstead)
        cmdAddACtoLibrary_Click();
}

void frmGear::cmdRemoveACfromLibrary_Click()
{
    TavrolProgram& p = prog_;
    if (!modFileProcedures::RemoveAircraftFromLibrary(p.lib, p.gear, p.world, ports_.msg))
        return;
    // After a removal, the group is refilled and the entry chosen from gCurrentAircraft through
    // the one-time select index.
    p.gLibSelectIndex = p.lib.gCurrentAircraft;
    lstACGroup_Click();
}
