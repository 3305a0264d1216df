// Program-wide state of the pavement model: the layer set, the main window's
// pavement variables, the gear placed on the slab, and the gear data the
// pavement and mesh code take from the current gear.
#pragma once

#include "gear_types.h"

#include <array>
#include <cstdint>
#include <string>

// Seven layer slots: 0 overlay, 1 concrete slab, 2 base, 3 to 5 subbases,
// 6 subgrade. Moduli in psi, thicknesses in inches; the subgrade's 0 stands for
// an infinitely deep layer.
struct LayerSet {
    static constexpr int kSlots = 7;
    std::array<float, kSlots> LayerModulus{4000000.0f, 4000000.0f, 500000.0f, 75000.0f,
                                           75000.0f,   75000.0f,   15000.0f};
    std::array<float, kSlots> LayerPoisson{0.15f, 0.15f, 0.2f, 0.35f, 0.35f, 0.35f, 0.4f};
    std::array<float, kSlots> LayerThickness{12.0f, 14.0f, 8.0f, 12.0f, 12.0f, 12.0f, 0.0f};
};

// The joint stiffness at start and after Restore Defaults, psi.
inline constexpr float kStartJointStiffness = 100000;

// The main window's public variables that the pavement, joint and mesh tabs
// set and the mesh writers read, with their start values.
struct PavementModel {
    float XDimension = 25;   // ft, 12.5 to 75
    float YDimension = 25;
    float XScaleFactor = 1;  // dimension / 25
    float YScaleFactor = 1;
    float GearAngle = 0;     // degrees
    bool GearParallel = true; // GearAngle is 0
    float XCoord = 0;        // gear offsets, inches
    float YCoord = 0;
    bool LogicalXOffset = false; // |offset| > 0.001
    bool LogicalYOffset = false;
    float MaxXOffset = 0;
    float MaxYOffset = 0;
    bool EdgeLoad = true;
    bool InteriorLoad = false;
    bool Modes = true;       // hexahedral elements with incompatible modes
    bool Overlay = false;
    int16_t NumberOfLayers = 4; // grid rows, overlay and subgrade included
    bool InfiniteElement = false;
    bool Winkler = false;
    float KSubgrade = startKSubgrade();
    float EqJStf = kStartJointStiffness; // psi
    int16_t IFParam = 0;     // interface slider position; coefficient = IFParam / 10
    std::string Cutoff = "240";
    bool PCARectangle = true;
    double WhlWidth = 0;     // tire footprint, inches
    double WhlLength = 0;
    double Xcg = 0;          // wheel centroid of the current gear, inches
    double Ycg = 0;
    // Slab sketch (twips) and its scale (twips per inch).
    float SlabLeft = 0, SlabRight = 0, SlabTop = 0, SlabBottom = 0;
    float ScaleFactor = 0;
    float MinVal = 0, MaxVal = 0;

    static float startKSubgrade();
};

// What the pavement and mesh code read of the current gear. Wheels are used
// from index 1, as in the current gear.
struct MeshGearInput {
    static constexpr int kMaxWheels = CurrentGear::kMaxWheels;
    int16_t gWheelCount = 0;
    std::array<double, kMaxWheels + 1> gGearX{}; // longitudinal, inches
    std::array<double, kMaxWheels + 1> gGearY{}; // lateral, inches
    double gGrossWeight = 0;  // lbs
    double gPctOnMain = 0;    // percent of gross weight on all main gears
    double gMainGears = 0;
    double gTirePressure = 0; // psi
    int16_t gMirrorPairsX = 0;
    int16_t gMirrorPairsY = 0;
};

// Copies the fields above from any gear record that carries them under the
// same names (the current gear does).
template <class Gear>
MeshGearInput MeshGearInputFrom(const Gear& g)
{
    MeshGearInput in;
    in.gWheelCount = g.gWheelCount;
    const int n = g.gWheelCount < MeshGearInput::kMaxWheels ? g.gWheelCount
                                                            : MeshGearInput::kMaxWheels;
    for (int i = 1; i <= n; ++i) {
        in.gGearX[static_cast<size_t>(i)] = g.gGearX[static_cast<size_t>(i)];
        in.gGearY[static_cast<size_t>(i)] = g.gGearY[static_cast<size_t>(i)];
    }
    in.gGrossWeight = g.gGrossWeight;
    in.gPctOnMain = g.gPctOnMain;
    in.gMainGears = g.gMainGears;
    in.gTirePressure = g.gTirePressure;
    in.gMirrorPairsX = g.gMirrorPairsX;
    in.gMirrorPairsY = g.gMirrorPairsY;
    return in;
}

// The current gear placed on the slab, in inches: x from the loaded edge, y
// from the slab's centre line. Wheels 1 to 20.
struct SlabGear {
    static constexpr int kMaxWheels = 20;
    std::array<float, kMaxWheels + 1> gWheelX{};
    std::array<float, kMaxWheels + 1> gWheelY{};
    float gTireSizeX = 0;
    float gTireSizeY = 0;
    float gGearExtentX = 0;
    float gGearExtentY = 0;
    bool gHalfSymmetry = false;
    bool gInteriorCase = false;
};
