// Writers of the mesh parameter file and of the mesh deck. Each appends its
// lines, every one ending in CR LF, to the text it is given; the driver puts
// the texts into the files.
#pragma once

#include "mesh_state.h"
#include "pavement_model.h"

#include <cstdint>
#include <optional>
#include <string>

namespace modAutoMesh {

// The text of the divisions box, read the two ways the files use it.
struct SlabDivisions {
    float number = 30; // the text as a single-precision number: element size 300 / number
    int32_t d = 30;    // the text rounded to the nearest integer, ties to even
};

// The deck carries d + 1 in 16-bit counts.
inline constexpr int32_t kMaxSlabDivisions = 32766;

// The divisions of a text that is a number (point decimal) whose d is from 1
// to kMaxSlabDivisions, else nothing: a smaller d would divide by zero, a
// larger one overflow the deck's counts.
std::optional<SlabDivisions> ParseDivisions(const std::string& text);

// The mesh parameter file: N + 16 lines for N wheels. Sets gSymmetryCode and
// gFoundationCode.
void WriteMeshParameterFile(std::string& out, const PavementModel& pm, const MeshGearInput& gear,
                            const SlabDivisions& divisions, const SlabGear& slab, MeshState& ms);

// Title, control lines, sliding interfaces and material blocks, "endmat".
void WriteMeshDeckHeader(std::string& out, const MeshLayers& layers, bool overlay,
                         const SlabGear& slab, const MeshState& ms);

// Parameter block and the slab parts (with their overlay parts) of the edge model.
void WriteEdgeHexSlabs(std::string& out, const MeshLayers& layers, bool overlay, int32_t divisions,
                       const SlabGear& slab, const MeshState& ms);

// Parameter block, the base/subbase part and the subgrade parts.
void WriteEdgeFoundation(std::string& out, const MeshLayers& layers, int16_t numberOfLayers,
                         bool overlay, const SlabGear& slab, const MeshState& ms);

void WriteMeshDeckTrailer(std::string& out);

} // namespace modAutoMesh
