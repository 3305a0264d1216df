/*
 * Wheel edits of the current gear, and the plot-editing state machine that drives them. An Arm
 * function or ToggleSelection sets gWheelEditMode, and PressOnPlot then acts on it: it starts a
 * rubber band for Move and Add, removes the nearest wheel for Remove, or picks it for Select.
 * MoveOnPlot builds the coordinate read-outs and drags the band, and ReleaseOnPlot ends the band,
 * adds or moves the wheel and clears the selection. gPrevWheelEditMode carries a finished Select
 * pick to PickedWheelCanBeEdited until EndPickedWheelPrompt or ClearWheelSelection replaces it.
 */
#include "wheel_edits.h"

#include "current_gear.h"
#include "numtext.h"

#include <cmath>

namespace modGearEdit {

namespace {

// The & marks the mnemonic letter, which is l in both captions.
constexpr std::string_view kSelectCaption = "Se&lect";
constexpr std::string_view kDeselectCaption = "Dese&lect";

// The mode of the finished action becomes the previous one.
void finishAction(GearEditState& edit)
{
    edit.gPrevWheelEditMode = edit.gWheelEditMode;
    edit.gWheelEditMode = WheelEditMode::None;
}

// FindNearestWheel gets v before h because the plot's vertical place is the gear X; the distance
// it returns is not used. The picked wheel's coordinates are copied here for the read-outs.
void pickNearest(GearEditState& e, const CurrentGear& g, float h, float v)
{
    double distance = 0;
    FindNearestWheel(g.gGearX, g.gGearY, g.gWheelCount, v, h, distance, e.gNearestWheel);
    e.gPickedWheel = e.gNearestWheel;
    e.gPickedX = g.gGearX[size_t(e.gPickedWheel)];
    e.gPickedY = g.gGearY[size_t(e.gPickedWheel)];
}

void startBand(GearEditState& e, float h, float v)
{
    // The band starts at the pointer's place rounded down, so v = 12.7 gives gearX 12, while
    // MoveOnPlot rounds to the nearest inch.
    e.gRubberBand = {true, std::floor(v), std::floor(h)};
}

std::string inches(std::string_view name, double value, std::string_view mask, std::string_view unit)
{
    return std::string(name) + platform::formatMask(value, mask) + std::string(unit);
}

} // namespace

bool WheelCanBeRemoved(const CurrentGear& gear)
{
    // Only a count of exactly one is refused.
    return gear.gWheelCount != 1;
}

void RemoveWheel(CurrentGear& gear, int16_t wheel)
{
    // The last place keeps its old wheel; nothing reads beyond gWheelCount.
    for (int i = wheel; i < gear.gWheelCount; ++i) {
        // For example, with three wheels, removing wheel 1 copies wheel 2 into place 1 and wheel 3
        // into place 2, and the count then drops to 2.
        gear.gGearX[size_t(i)] = gear.gGearX[size_t(i + 1)];
        gear.gGearY[size_t(i)] = gear.gGearY[size_t(i + 1)];
    }
    gear.gWheelCount -= 1;
}

int16_t AddWheel(CurrentGear& gear, double x, double y)
{
    if (gear.gWheelCount >= CurrentGear::kMaxWheels)
        return 0;
    // The count rises first, so MoveWheel writes the new last place, which has number count.
    gear.gWheelCount += 1;
    MoveWheel(gear, gear.gWheelCount, x, y);
    return gear.gWheelCount;
}

void MoveWheel(CurrentGear& gear, int16_t wheel, double x, double y)
{
    // The wheel number is the array index itself, since wheels are numbered from 1.
    gear.gGearX[size_t(wheel)] = x;
    gear.gGearY[size_t(wheel)] = y;
}

std::string_view SelectButtonCaption(const GearEditState& edit)
{
    return edit.gSelecting ? kDeselectCaption : kSelectCaption;
}

void ClearWheelSelection(GearEditState& edit)
{
    // StartWheelIndex 0 means no wheel is picked, so no cross is drawn.
    edit.StartWheelIndex = 0;
    edit.gSelecting = false;
    edit.gWheelEditMode = WheelEditMode::None;
    edit.gPrevWheelEditMode = WheelEditMode::None;
}

void ArmMove(GearEditState& edit) { edit.gWheelEditMode = WheelEditMode::Move; }

void ArmAdd(GearEditState& edit) { edit.gWheelEditMode = WheelEditMode::Add; }

void ArmRemove(GearEditState& edit, const CurrentGear& gear, modWorld::WorldState& world,
               platform::MessageBoxPort& box)
{
    if (!WheelCanBeRemoved(gear)) {
        world.gMsgAnswer = box.show("The gear has only one wheel.\r\nThe wheel cannot be removed.",
                                    platform::MsgButtons::OK, platform::MsgIcon::None, "Removing a Wheel");
        return;
    }
    edit.gWheelEditMode = WheelEditMode::Remove;
}

bool ToggleSelection(GearEditState& edit)
{
    if (edit.gSelecting) {
        ClearWheelSelection(edit);
        return true;
    }
    edit.gPrevWheelEditMode = edit.gWheelEditMode;
    edit.gWheelEditMode = WheelEditMode::Select;
    edit.gSelecting = true;
    return false;
}

PlotPress PressOnPlot(GearEditState& e, CurrentGear& g, float h, float v)
{
    switch (e.gWheelEditMode) {
    // Move records the nearest wheel at the press, so the release moves that wheel wherever the
    // band ends.
    case WheelEditMode::Move:
        pickNearest(e, g, h, v);
        startBand(e, h, v);
        return PlotPress::MoveStarted;
    case WheelEditMode::Add:
        startBand(e, h, v);
        return PlotPress::AddStarted;
    case WheelEditMode::Remove:
        pickNearest(e, g, h, v);
        // gNearestWheel was set by pickNearest just above; the wheels after it shift down one
        // number.
        RemoveWheel(g, e.gNearestWheel);
        ClearWheelSelection(e); // both modes end as None
        return PlotPress::WheelRemoved;
    case WheelEditMode::Select:
        pickNearest(e, g, h, v);
        // The picked wheel's number marks where the cross goes.
        e.StartWheelIndex = e.gNearestWheel;
        // finishAction leaves Select as the previous mode, which PickedWheelCanBeEdited tests,
        // while gSelecting stays true.
        finishAction(e); // the selection stays under way
        return PlotPress::WheelPicked;
    default:
        return PlotPress::Nothing;
    }
}

PlotMove MoveOnPlot(GearEditState& e, float h, float v)
{
    // For example, h = 7.5 gives 8 and v = 2.5 gives 2; the X read-out comes from v and the Y
    // read-out from h.
    const float hr = std::nearbyint(h);
    const float vr = std::nearbyint(v);
    PlotMove m;
    m.xText = inches("  X = ", double(vr), "0.0", " in");
    m.yText = inches("  Y = ", double(hr), "0.0", " in");
    if (e.gRubberBand.on) {
        m.bandMoved = true;
        // The band's old place is copied before it is updated, so the result holds where the band
        // was and gRubberBand holds where it is now.
        m.from = e.gRubberBand;
        e.gRubberBand.gearX = vr;
        e.gRubberBand.gearY = hr;
    }
    return m;
}

PlotReleaseResult ReleaseOnPlot(GearEditState& e, CurrentGear& g)
{
    if (!e.gRubberBand.on)
        return {};
    // The band is switched off before it is copied, so the result's band reads as off too.
    e.gRubberBand.on = false;
    PlotReleaseResult r{PlotRelease::Dropped, e.gRubberBand};
    if (e.gWheelEditMode == WheelEditMode::Add) {
        const int16_t added = AddWheel(g, e.gRubberBand.gearX, e.gRubberBand.gearY);
        // A full gear leaves the wheels unchanged; the box itself is shown by ShowGearFull, not
        // here.
        if (added == 0)
            r.what = PlotRelease::GearFull;
        else
            e.gNearestWheel = added;
    } else if (e.gWheelEditMode == WheelEditMode::Move) {
        // This moves the wheel recorded at the press to the band's last place.
        MoveWheel(g, e.gNearestWheel, e.gRubberBand.gearX, e.gRubberBand.gearY);
    }
    ClearWheelSelection(e); // both modes end as None
    return r;
}

void ShowGearFull(modWorld::WorldState& world, platform::MessageBoxPort& box)
{
    world.gMsgAnswer = box.show("The gear already has " + std::to_string(CurrentGear::kMaxWheels) +
                                    " wheels.\r\nNo wheel can be added.",
                                platform::MsgButtons::OK, platform::MsgIcon::None, "Adding a Wheel");
}

SelectedWheelTexts PickedWheelTexts(const GearEditState& e)
{
    return {inches("X Sel. = ", e.gPickedX, "#,##0.00", "in"),
            inches("Y Sel. = ", e.gPickedY, "#,##0.00", "in")};
}

bool PickedWheelCanBeEdited(const GearEditState& edit)
{
    // True after a select pick, since finishAction leaves Select as the previous mode;
    // ClearWheelSelection and EndPickedWheelPrompt end it.
    return edit.gPrevWheelEditMode == WheelEditMode::Select;
}

void EndPickedWheelPrompt(GearEditState& edit)
{
    // AfterSelectedWheelPrompt differs from Select, so a second prompt needs a new pick.
    edit.gPrevWheelEditMode = WheelEditMode::AfterSelectedWheelPrompt;
}

} // namespace modGearEdit
