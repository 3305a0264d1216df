// State of the mesh driver and its writers (module modAutoMesh).
#pragma once

#include "pavement_model.h"

#include <array>
#include <cstdint>
#include <string>

namespace modAutoMesh {

// Set by the driver after it has shown its message; cleared at its start.
struct MeshErrorFlags {
    bool gMeshFailed = false; // the fine zone overlaps the joint at x = 300 only
    bool gPathError = false;  // the job path is too long
    // Refused for another reason (divisions text, wheel count, sizing that
    // does not settle, a file that cannot be written); nothing downstream may run.
    bool gDeckError = false;
};

// The mesh writers' copy of the seven layer slots.
struct MeshLayers {
    std::array<float, 7> gLayerE{};
    std::array<float, 7> gLayerPR{};
    std::array<float, 7> gLayerThick{};
};

// Controls of the window that the mesh code reads.
struct MeshControls {
    std::string cmbMesh = "30";     // "Slab Element Divisions"
    bool ChkAllowSymmetry = false;  // "Allow Symmetry if Checked"
};

// A zone boundary held in single precision, or in double precision where the
// sizing sets a value of its own (150 at the joint); the deck prints it in the
// form of that precision.
struct ZoneValue {
    double value = 0;
    bool doublePrecision = false;

    static ZoneValue single(double v) { return {static_cast<float>(v), false}; }
    static ZoneValue dbl(double v) { return {v, true}; }
};

// Element sizes and zone boundaries in model units (one slab 300 x 300).
struct MeshState {
    int16_t gSlabCount = 9;
    float gFoundationCutoff = 0;
    std::array<float, 13> gSizeTable{}; // entries 1 to 12
    float gCoarseX = 0, gMediumX = 0, gFineX = 0;
    float gCoarseY = 0, gMediumY = 0, gFineY = 0;

    float gFineEndX = 0;
    ZoneValue gFineEndY;
    ZoneValue gCoarseFineEndY;
    float gTransitionEndX = 0;  // 0 when the fine zone runs across x = 300
    double gTransitionEndY = 0; // 0 when the fine zone runs across y = 150
    double gFineBeyondX = 0;
    double gFineBeyondY = 0;

    float gIFRatio = 0;
    float gIFPenalty = 0;
    bool gHasSubbase = false;
    int16_t gSymmetryCode = 0;
    int16_t gFoundationCode = 0;

    int16_t gJobBaseLength = 0;
    std::string gJobBase;
    std::string gRgdPath;
    std::string gIngPath;

    // Element size changes the last sizing made (x and y together).
    int sizeChanges = 0;
};

// The mesh structs the program owns beside the pavement model: filled by
// Create Mesh, read by the writers.
struct MeshData {
    MeshLayers layers;
    MeshState state;
    MeshErrorFlags flags;
};

} // namespace modAutoMesh
