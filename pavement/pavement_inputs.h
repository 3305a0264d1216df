// Rules of the entry fields of the pavement tabs and the layer property
// dialog: which keys a number box takes, how a field's text reads as a number,
// and the bounds of the slab size, the gear angle, the gear offsets and the
// joint stiffness.
#pragma once

#include "pavement_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavement {

// Key codes as the key handlers see them: the typed character, kBackspace for
// backspace, kEnter for Enter.
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;

// The key a number box (slab size, gear angle, joint stiffness, layer value)
// lets through: digits, backspace and '.'; any other key gives 0 (dropped).
int NumberBoxKey(int key);
// The offset boxes take '-' and Enter as well.
int OffsetBoxKey(int key);

// An entry field's or a grid cell's text as a number: "." as the decimal
// point, no grouping; a value beyond single precision is no number.
std::optional<float> FieldNumber(std::string_view text);

// The number boxes below are left with no number in them (empty, "." alone)
// however they were emptied: each then shows again the value it held when it
// got the focus (held), and that value goes through the box's bounds.

// A slab size box (cmbDimx, cmbDimy) left: the texts it is set to, in turn.
// A text that is no number goes back to the held size; then a size above 75
// becomes "75", one below 12.5 "12.5".
std::vector<std::string> SlabSizeCorrections(std::string_view text, float heldSize);

// The gear angle as it is typed: an empty text or "." reads as 0, a text that
// is no number keeps the angle.
float TypedGearAngle(std::string_view text, float angle);
// A typed angle redraws the sketch only from 0 to 90.
bool TypedAngleRedraws(float angle);
// The angle box left: the texts it is set to, in turn. An empty text becomes
// "0", one that is no number the held angle; then an angle below 0 becomes
// "0", one above 90 "90".
std::vector<std::string> GearAngleCorrections(std::string_view text, float heldAngle);
// GearAngle, and GearParallel with it.
void SetGearAngle(PavementModel& pm, float angle);

enum class OffsetBox { X, Y };
enum class OffsetEvent { Click, Enter, LostFocus };

// An offset box (txtXCoord, txtYCoord) clicked, Enter pressed in it, or left:
// its bounds applied to its text, the offset read into XCoord or YCoord.
// Returns the text the box shows then. The bounds are -150 and 150, and an
// extra one of MaxXOffset (MaxYOffset), which a click into the box sets to
// 150; the x-offset obeys it only on a click, the y-offset always, taking 150
// while its box was never clicked. A text that is no number ("", "-", "1-2")
// gives way to the held offset, which then goes through the same bounds.
// Leaving the box also sets LogicalXOffset (LogicalYOffset).
std::string EnterGearOffset(PavementModel& pm, OffsetBox box, OffsetEvent event,
                            std::string_view text, float heldOffset);

inline constexpr float kMinJointStiffness = 1000;

// The joint stiffness box (txtJntStf) left: the text it is set to, or nothing
// when it keeps its text. A text that is no number goes back to the held
// stiffness; a stiffness below kMinJointStiffness becomes "1000".
std::optional<std::string> JointStiffnessCorrection(std::string_view text, float heldStiffness);

} // namespace pavement
