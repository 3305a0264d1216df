// Program-wide state of the aircraft gear library: the library arrays, the
// current gear, and the editing state the gear procedures share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Parallel arrays indexed by library index 0..200; index 0 holds no aircraft
// and slots above gAircraftCount mean nothing. Lengths in inches, weights in
// pounds, pressures in psi.
struct AircraftLibrary {
    static constexpr int kMaxAircraft = 200;
    static constexpr int kMaxWheels = 24;   // wheels of one record
    static constexpr int kMaxGroups = 10;
    static constexpr int kBuiltInCount = 168;

    template <class T> using PerAircraft = std::array<T, kMaxAircraft + 1>;
    using WheelRow = std::array<float, kMaxWheels + 1>; // wheel 0 holds none

    PerAircraft<std::string> gACName{};
    PerAircraft<float> gACGrossWeight{};
    PerAircraft<float> gACMainGears{};
    PerAircraft<float> gACPctOnMain{};   // percent of gross weight on all main gears
    PerAircraft<int16_t> gACWheelCount{};
    PerAircraft<WheelRow> gACWheelX{};   // longitudinal
    PerAircraft<WheelRow> gACWheelY{};   // lateral
    PerAircraft<float> gACTirePressure{};
    PerAircraft<double> gACAlpha{};
    PerAircraft<double> gACCoverages{};
    // Stored plot grid; a division count of 0 means the grid is computed.
    PerAircraft<double> gACGridXMin{};
    PerAircraft<double> gACGridXMax{};
    PerAircraft<double> gACGridNX{};
    PerAircraft<double> gACGridYMin{};
    PerAircraft<double> gACGridYMax{};
    PerAircraft<double> gACGridNY{};
    PerAircraft<std::string> gACGearCode{}; // empty for external aircraft
    // Inputs of the built-in layouts: load fraction of one main gear, dual and
    // tandem spacing.
    PerAircraft<float> gACGearFraction{};
    PerAircraft<float> gACSpacing1{};
    PerAircraft<float> gACSpacing4{};

    // Group g lists gGroupStart[g] .. gGroupStart[g + 1] - 1; the last group
    // ends at gAircraftCount.
    std::array<int16_t, kMaxGroups + 1> gGroupStart{};
    std::array<std::string, kMaxGroups + 1> gGroupName{};
    int16_t gGroupCount = 0;
    int16_t gExternalGroup = 7;
    int16_t gAircraftCount = 0;
    int16_t gCurrentAircraft = 0; // index the current gear was loaded from
};

// Coverages of every aircraft the library holds.
inline constexpr double kLibraryCoverages = 10000;

// One aircraft as a library record holds it, single precision where the
// library is.
struct AircraftRecord {
    std::string name;
    float grossWeight = 0;
    float mainGears = 0;
    float pctOnMain = 0;
    int16_t wheelCount = 0;
    AircraftLibrary::WheelRow x{}, y{};
    float tirePressure = 0;
    double alpha = 0;
    double coverages = 0;
    double gridXMin = 0, gridXMax = 0, gridNX = 0;
    double gridYMin = 0, gridYMax = 0, gridNY = 0;
    std::string gearCode;
    float gearFraction = 0, spacing1 = 0, spacing4 = 0;
};

// Record n as one value, and record n replaced whole.
AircraftRecord RecordAt(const AircraftLibrary& lib, int n);
void SetRecord(AircraftLibrary& lib, int n, const AircraftRecord& record);

// Copies every field of record `from` into record `to` (records move whole).
void CopyAircraftRecord(AircraftLibrary& lib, int from, int to);

// The gear being edited, plotted and meshed. Double precision where the
// library holds single.
struct CurrentGear {
    static constexpr int kMaxWheels = 56;
    using WheelArray = std::array<double, kMaxWheels + 1>; // used from 1

    std::string gAircraftName;
    std::string gUnitsText;
    int16_t gWheelCount = 0;
    WheelArray gGearX{};
    WheelArray gGearY{};
    double gGrossWeight = 0;
    double gPctOnMain = 0;
    double gMainGears = 0;
    double gTirePressure = 0;
    double gCoverages = 0;
    double gAlpha = 0;
    double gRigidCutoff = 0;
    double gGridXMin = 0, gGridXMax = 0, gGridNX = 0;
    double gGridYMin = 0, gGridYMax = 0, gGridNY = 0;
    double gContactRadius = 0;
    // Mirror counts about the axes through the wheel centroid.
    int16_t gMirrorPairsX = 0;
    int16_t gMirrorPairsY = 0;
};

namespace modGearEdit {

// What a click of the group or aircraft list does.
enum class ListClickState : int16_t {
    Check = 0,   // check the gear for changes first
    Ignore = 2,  // do nothing: a Cancel is being undone
    NoCheck = 6, // act without a check: the answer to the check is being carried out
};

// What the next press on the gear plot does, set by the wheel edit buttons.
enum class WheelEditMode : int16_t {
    None = 0,
    Move = 1,
    Add = 2,
    Remove = 3,
    Select = 4,
    AfterSelectedWheelPrompt = 6, // only as the previous mode
};

// The circle dragged over the plot by an add or a move, at a gear place in
// whole inches.
struct RubberBand {
    bool on = false;
    float gearX = 0; // longitudinal: the plot's vertical place
    float gearY = 0; // lateral: the plot's horizontal place
};

struct GearEditState {
    ListClickState gListClickState = ListClickState::Check;
    WheelEditMode gWheelEditMode = WheelEditMode::None;
    // Mode of the last finished mouse action, or AfterSelectedWheelPrompt.
    WheelEditMode gPrevWheelEditMode = WheelEditMode::None;
    // Selection of the two lists: group list entry (group - 1), group shown
    // in the aircraft list, aircraft list entry (-1 when the group is empty).
    int16_t gGroupListIndex = 0;
    int16_t gCurrentGroup = 1;
    int16_t gLastAircraftListIndex = 0;
    int16_t gNearestWheel = 0;
    int16_t gPickedWheel = 0;
    double gPickedX = 0;
    double gPickedY = 0;
    // A selection is under way, from the Select button until it is ended:
    // the button then reads "Dese&lect".
    bool gSelecting = false;
    // The wheel the plot marks with a cross, 0 for none.
    int16_t StartWheelIndex = 0;
    RubberBand gRubberBand;
};

} // namespace modGearEdit
