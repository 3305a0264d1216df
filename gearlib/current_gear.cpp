/*
 * Moves a gear between the editable current gear, held in double precision, and single-precision
 * library records. It tells whether the gear still matches the record of the current aircraft by
 * comparing at single precision. Loading and storing share one field list, and storing starts from
 * the stored record so that fields the gear lacks keep their values. The two change checks ask
 * through a message box whether to save and return a decision for the caller to carry out; the
 * list check also sets the edit state's list-click state.
 */
#include "current_gear.h"

#include "numtext.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>
#include <vector>

namespace {

// Rounds half to even to a 16-bit whole number; values beyond its range
// take the nearest bound.
double roundToInt16(double v)
{
    // NaN would pass through the clamp unchanged, so it is mapped to 0 first. nearbyint uses the
    // current rounding mode, which by default turns 2.5 into 2 and 3.5 into 4; 40000 clamps to
    // 32767.
    if (std::isnan(v))
        return 0;
    return std::clamp(std::nearbyint(v), -32768.0, 32767.0);
}

// The gear's double is narrowed before comparing, so a value widened from the record on load still
// matches, and an edit too small for single precision does not count as a change.
bool sameSingle(double current, float stored) { return static_cast<float>(current) == stored; }

} // namespace

namespace modGearEdit {

bool GearMatchesRecord(const AircraftLibrary& lib, const CurrentGear& gear, int n)
{
    // The wheel count is compared exactly and first, so only gears with the same count reach the
    // wheel loop; name, coverages and grid fields never count as a change.
    if (gear.gWheelCount != lib.gACWheelCount[n])
        return false;
    if (!sameSingle(gear.gGrossWeight, lib.gACGrossWeight[n]) ||
        !sameSingle(gear.gMainGears, lib.gACMainGears[n]) ||
        !sameSingle(gear.gPctOnMain, lib.gACPctOnMain[n]) ||
        !sameSingle(gear.gTirePressure, lib.gACTirePressure[n]))
        return false;
    // Limits the loop to the record's wheel slots even when the gear's count is larger.
    const int wheels = std::min<int>(gear.gWheelCount, AircraftLibrary::kMaxWheels);
    for (int i = 1; i <= wheels; ++i) {
        if (!sameSingle(gear.gGearX[i], lib.gACWheelX[n][i]) ||
            !sameSingle(gear.gGearY[i], lib.gACWheelY[n][i]))
            return false;
    }
    return true;
}

namespace {

// The fields the current gear shares with a library record, paired as
// f(record field, gear field) for loading the gear and for storing it. The
// wheels follow the count, at most a record's 24.
template <class Rec, class Gear, class F>
void pairGearFields(Rec& r, Gear& gear, F&& f)
{
    f(r.name, gear.gAircraftName);
    f(r.grossWeight, gear.gGrossWeight);
    f(r.mainGears, gear.gMainGears);
    f(r.pctOnMain, gear.gPctOnMain);
    f(r.wheelCount, gear.gWheelCount);
    // A negative count pairs no wheels and a count above 24 pairs only the first 24, so wheel
    // indexes stay inside a record's arrays.
    const int wheels = std::clamp<int>(gear.gWheelCount, 0, AircraftLibrary::kMaxWheels);
    for (int i = 1; i <= wheels; ++i) {
        f(r.x[i], gear.gGearX[i]);
        f(r.y[i], gear.gGearY[i]);
    }
    f(r.tirePressure, gear.gTirePressure);
    f(r.coverages, gear.gCoverages);
    f(r.gridXMin, gear.gGridXMin);
    f(r.gridXMax, gear.gGridXMax);
    f(r.gridYMin, gear.gGridYMin);
    f(r.gridYMax, gear.gGridYMax);
}

} // namespace

void LoadGearFromLibrary(const AircraftLibrary& lib, CurrentGear& gear, int16_t n)
{
    // Index 0 passes this check, as does any index from 1 to kMaxAircraft.
    assert(n >= 0 && n <= AircraftLibrary::kMaxAircraft);
    const AircraftRecord r = RecordAt(lib, n);
    // Single precision widens exactly.
    pairGearFields(r, gear, [](const auto& field, auto& value) { value = field; });
    // The grid counts are copied outside the shared list because storing rounds them instead.
    gear.gGridNX = r.gridNX;
    gear.gGridNY = r.gridNY;
    // Every load resets the rigid cutoff to 3.0; no record holds it.
    gear.gRigidCutoff = 3.0;
}

bool StoreGearInLibrary(AircraftLibrary& lib, const CurrentGear& gear, int16_t n)
{
    assert(n >= 1 && n <= AircraftLibrary::kMaxAircraft);
    // A gear with more wheels than a record holds is refused, and the record stays as it was.
    if (gear.gWheelCount > AircraftLibrary::kMaxWheels)
        return false;
    // The fields a gear does not hold stay the record's.
    AircraftRecord r = RecordAt(lib, n);
    // Grid counts are kept only for a record that already had both set; otherwise both are written
    // as 0, whatever the gear holds.
    const bool storedGrid = r.gridNX != 0 && r.gridNY != 0;
    pairGearFields(r, gear, [](auto& field, const auto& value) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(value); // doubles round to single
    });
    // Rounded and bounded to 16 bits: 12.5 becomes 12.
    r.gridNX = storedGrid ? roundToInt16(gear.gGridNX) : 0;
    r.gridNY = storedGrid ? roundToInt16(gear.gGridNY) : 0;
    SetRecord(lib, n, r);
    return true;
}

void FindNearestWheel(const CurrentGear::WheelArray& X, const CurrentGear::WheelArray& Y,
                      int16_t count, double px, double py, double& distance, int16_t& wheel)
{
    // With a count of 0 or less the loop does not run, so distance stays 1e20 and wheel keeps
    // whatever the caller passed; the strict < keeps the lower index on a tie.
    distance = 1e20;
    const int wheels = std::min<int>(count, CurrentGear::kMaxWheels);
    for (int i = 1; i <= wheels; ++i) {
        double d = std::sqrt((X[i] - px) * (X[i] - px) + (Y[i] - py) * (Y[i] - py));
        if (d < distance) {
            distance = d;
            wheel = static_cast<int16_t>(i);
        }
    }
}

namespace {

enum class SaveAnswer { Save, Drop, Cancel };

// The "Save Current Data?" box of a changed gear, with its question.
SaveAnswer askToSave(const std::string& text, modWorld::WorldState& world,
                     platform::MessageBoxPort& box)
{
    using platform::MsgResult;
    // The raw answer is also kept in world.gMsgAnswer; anything but Yes or No counts as Cancel.
    world.gMsgAnswer = box.show(text, platform::MsgButtons::YesNoCancel, platform::MsgIcon::None,
                                "Save Current Data?");
    switch (world.gMsgAnswer) {
    case MsgResult::Yes: return SaveAnswer::Save;
    case MsgResult::No: return SaveAnswer::Drop;
    default: return SaveAnswer::Cancel;
    }
}

const std::string kGearChanged = "Data for the current gear has changed.\r\n\r\n";

} // namespace

GearChangeDecision CheckGearChanged(const AircraftLibrary& lib, const CurrentGear& gear,
                                    GearEditState& edit, modWorld::WorldState& world,
                                    platform::MessageBoxPort& box)
{
    // Check stays set when the gear matches; Save and Drop switch it to NoCheck, and Cancel leaves
    // Ignore with Revert.
    edit.gListClickState = ListClickState::Check;
    if (GearMatchesRecord(lib, gear, lib.gCurrentAircraft))
        return GearChangeDecision::Proceed;

    world.gMsgText = kGearChanged + "Do you want to save the new data?";
    switch (askToSave(world.gMsgText, world, box)) {
    case SaveAnswer::Save:
        edit.gListClickState = ListClickState::NoCheck;
        return GearChangeDecision::SaveThenReload;
    case SaveAnswer::Drop:
        edit.gListClickState = ListClickState::NoCheck;
        return GearChangeDecision::Reload;
    case SaveAnswer::Cancel:
        break;
    }
    edit.gListClickState = ListClickState::Ignore;
    return GearChangeDecision::Revert;
}

ClosingDecision CheckGearChangedBeforeClosing(const AircraftLibrary& lib, const CurrentGear& gear,
                                              modWorld::WorldState& world,
                                              platform::MessageBoxPort& box)
{
    if (GearMatchesRecord(lib, gear, lib.gCurrentAircraft))
        return ClosingDecision::Close;
    // Here No closes without saving, where the list check would reload.
    switch (askToSave(kGearChanged + "Do you want to save the new data\r\nbefore returning to windows?",
                      world, box)) {
    case SaveAnswer::Save: return ClosingDecision::SaveThenClose;
    case SaveAnswer::Drop: return ClosingDecision::Close;
    case SaveAnswer::Cancel: break;
    }
    return ClosingDecision::StayOpen;
}

std::array<std::string, 5> ShowGearParameters(const CurrentGear& gear)
{
    std::array<std::string, 5> texts;
    // Each text goes to the slot named by its row constant, not in call order.
    texts[gRowGrossWeight] = platform::formatMask(gear.gGrossWeight, "#,###,##0");
    texts[gRowPctOnMain] = platform::formatMask(gear.gPctOnMain, "0.00");
    texts[gRowMainGears] = platform::formatMask(gear.gMainGears, "0");
    texts[gRowWheels] = platform::formatMask(gear.gWheelCount, "0");
    texts[gRowTirePressure] = platform::formatMask(gear.gTirePressure, "0.0");
    return texts;
}

} // namespace modGearEdit
