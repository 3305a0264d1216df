// The mesh driver: path check, sizing, the mesh parameter file, then the mesh
// deck; and the preparation that Create Mesh does before calling it.
#pragma once

#include "mesh_state.h"
#include "pavement_model.h"
#include "ports.h"

#include <string>
#include <string_view>

namespace modAutoMesh {

inline constexpr std::string_view kJobName = "korvelin";
inline constexpr size_t kMaxJobPathLength = 68;
inline constexpr size_t kGeneratorArgumentLength = 72;

inline constexpr std::string_view kPathTooLongMessage = "Error - Path Name Too Long";
inline constexpr std::string_view kOverlapMessage =
    "Fine Mesh Overlap Longitudinal Joint Not Available Yet";
inline constexpr std::string_view kSlabTooSmallMessage = "Slab Too Small - Increase y-Dimension.";

// Create Mesh before the driver: load case, infinite-element foundation,
// scale factors (dimension / 25, stored single) and the copy of all seven
// layer slots into the writers' arrays.
void PrepareCreateMesh(PavementModel& pm, const LayerSet& layerSet, MeshLayers& layers);

// The job folder and name joined by one "/".
std::string JobPath(const std::string& folder, std::string_view name = kJobName);

// The job path padded with "#" to the generator's 72 characters.
std::string PadJobPath(const std::string& jobPath);

// Refuses a job path of 69 or more bytes with kPathTooLongMessage and
// gPathError, leaving rgdPath unchanged. Otherwise sets gJobBaseLength and
// gJobBase (the path less a four-character extension "*.xxx") and returns
// gJobBase + ".rgd" in rgdPath.
void CheckMeshPath(const std::string& jobPath, std::string& rgdPath, MeshState& ms,
                   MeshErrorFlags& flags, platform::MessageBoxPort& box);

// Writes korvelin.rgd and korvelin.ing for the job path. Every refusal shows
// its message and sets one flag; the result is true only when both files were
// written completely, and then both are replaced together: a failure leaves
// the earlier pair as it was. In the overlap case the parameter file is written and
// the deck holds the header only.
bool GenerateMeshDeck(const std::string& jobPath, const PavementModel& pm, const MeshLayers& layers,
                      const MeshGearInput& gear, const MeshControls& controls, SlabGear& slab,
                      MeshState& ms, MeshErrorFlags& flags, platform::MessageBoxPort& box);

} // namespace modAutoMesh
