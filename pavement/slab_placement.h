// Tire footprint of the current gear and its placement on the loaded slab.
#pragma once

#include "pavement_model.h"

#include <string_view>

namespace pavement {

// Footprint of one tire from the load per wheel and the tire pressure:
// the PCA rectangle (0.6 L by 0.8712 L, L = sqrt(A / 0.5227)) or a square of
// area A. Sets WhlWidth and WhlLength (inches, double precision).
void ComputeFootprint(PavementModel& pm, const MeshGearInput& gear);

inline constexpr std::string_view kHexAngleMessage =
    "Available for Shell Elements only - For Hex Elements use '0' or '90' from the drop box";

struct GearPlacement {
    // False for a gear of more than SlabGear::kMaxWheels wheels: the slab
    // stays as it was (the mesh driver refuses such a gear with a message of
    // its own).
    bool placed = false;
    // An angle other than 0 and 90 with hexahedral elements: the caller shows
    // kHexAngleMessage (OK, no icon, no title). Set whether placed or not.
    bool angleWarning = false;
};

// Places the wheels of the gear on the slab: tire sizes, gear extents and the
// wheel centres relative to the centroid, moved to the loaded edge and by the
// offsets. An angle other than 0 and 90 places the gear as for 90.
GearPlacement PositionGear(const PavementModel& pm, const MeshGearInput& gear, SlabGear& slab);

// The steps of the placement that the mesh sizing shares. PlaceAtLoadedEdge
// sets the tire sizes, the wheel centres relative to the centroid (the gear's
// lateral axis along slab x when GearParallel, else its longitudinal axis),
// the gear extents, and moves the wheels so the first tire edge lies on the
// loaded edge. MoveByOffsets then adds the gear offsets. Both take a gear of
// at most SlabGear::kMaxWheels wheels.
void PlaceAtLoadedEdge(const PavementModel& pm, const MeshGearInput& gear, SlabGear& slab);
void MoveByOffsets(const PavementModel& pm, int16_t wheelCount, SlabGear& slab);

} // namespace pavement
