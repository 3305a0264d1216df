// Wheel edits of the current gear: a wheel added, moved or removed, and the
// editing on the gear plot that arms and carries them out. Wheels are
// numbered from 1; coordinates are X longitudinal, Y lateral, inches. On the
// plot, h is the horizontal place (a gear Y) and v the vertical one (a gear X).
#pragma once

#include "gear_types.h"
#include "mod_world.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace modGearEdit {

// A gear keeps at least one wheel: Remove is refused on a one-wheel gear.
bool WheelCanBeRemoved(const CurrentGear& gear);

// Removes wheel `wheel`: the wheels after it move down one number, X and Y
// together, keeping their order.
void RemoveWheel(CurrentGear& gear, int16_t wheel);

// Adds a wheel at (x, y) after the others and returns its number; 0, with the
// gear unchanged, when the gear already holds CurrentGear::kMaxWheels.
int16_t AddWheel(CurrentGear& gear, double x, double y);

void MoveWheel(CurrentGear& gear, int16_t wheel, double x, double y);

// ---- Editing on the plot ----

// The Select button's caption: "Dese&lect" while a selection is under way.
std::string_view SelectButtonCaption(const GearEditState& edit);

// Ends the selection and any armed action: no cross, both modes None.
void ClearWheelSelection(GearEditState& edit);

// The Move and Add buttons arm their action for the next press.
void ArmMove(GearEditState& edit);
void ArmAdd(GearEditState& edit);
// Arms Remove; on a one-wheel gear shows the "Removing a Wheel" box instead
// and leaves the mode as it was.
void ArmRemove(GearEditState& edit, const CurrentGear& gear, modWorld::WorldState& world,
               platform::MessageBoxPort& box);

// The Select button: starts a selection, keeping the armed mode as the
// previous one, or ends the one under way (ClearWheelSelection). True when it
// ended one.
bool ToggleSelection(GearEditState& edit);

// What a left press on the plot did.
enum class PlotPress {
    Nothing,      // no action armed
    MoveStarted,  // the band starts on the pointer; wheel gNearestWheel's mark is painted over
    AddStarted,   // the band starts on the pointer
    WheelRemoved, // the nearest wheel is gone and the selection ended
    WheelPicked,  // the nearest wheel is picked and gets the cross
};
PlotPress PressOnPlot(GearEditState& edit, CurrentGear& gear, float h, float v);

// The pointer moved: its place in whole inches (a half to the even
// neighbour) for the read-out, and the band follows it.
struct PlotMove {
    std::string xText, yText; // "  X = 12.0 in"
    bool bandMoved = false;
    RubberBand from;          // where the band was, when it moved
};
PlotMove MoveOnPlot(GearEditState& edit, float h, float v);

// What a release on the plot did.
enum class PlotRelease {
    Nothing,  // no band was dragged
    Dropped,  // the band ended: the wheel added or moved there, the selection ended
    GearFull, // an add refused (ShowGearFull); the selection ended
};
struct PlotReleaseResult {
    PlotRelease what = PlotRelease::Nothing;
    RubberBand band; // the band's last place
};
PlotReleaseResult ReleaseOnPlot(GearEditState& edit, CurrentGear& gear);

// The box of an add refused because the gear holds the most wheels.
void ShowGearFull(modWorld::WorldState& world, platform::MessageBoxPort& box);

// Texts of lblXSelected and lblYSelected for the picked wheel.
struct SelectedWheelTexts {
    std::string x, y;
};
SelectedWheelTexts PickedWheelTexts(const GearEditState& edit);

// The selected-wheel prompts act only right after a select pick.
bool PickedWheelCanBeEdited(const GearEditState& edit);
// After such a prompt no pick is pending.
void EndPickedWheelPrompt(GearEditState& edit);

} // namespace modGearEdit
