// Mesh sizing: element sizes from the slab scale, the half-model decision and
// the fine, transition and beyond-joint zone boundaries around the gear.
#pragma once

#include "mesh_state.h"
#include "pavement_model.h"

namespace modAutoMesh {

// Coarse, medium and fine element sizes from the scale factors; constants and
// default boundaries. Cutoff that holds no number gives a cutoff of 0.
void InitMeshSizes(const PavementModel& pm, MeshState& ms);

// Passes of the sizing's returns to earlier steps before it gives up.
inline constexpr int kMaxSizingPasses = 10000;

// Places the gear on the slab (angles 0 and 90; other angles keep the sketch's
// placement), decides the half model and sizes the zones. Runs the returns to
// earlier steps until they finish; returns false, with the state as far as it
// got, when they have not finished after kMaxSizingPasses passes or the gear
// has more wheels than SlabGear holds.
bool ComputeMeshZones(const PavementModel& pm, const MeshGearInput& gear, bool allowSymmetry,
                      SlabGear& slab, MeshState& ms, int maxPasses = kMaxSizingPasses);

// Interface stiffness ratio and penalty of the sliding interfaces.
void ComputeInterfaceParams(const PavementModel& pm, MeshState& ms);

// Rounds to the nearest whole number, a half to the even neighbour.
long RoundHalfEven(double v);

} // namespace modAutoMesh
