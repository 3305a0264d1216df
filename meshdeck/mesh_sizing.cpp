#include "mesh_sizing.h"

#include "numtext.h"
#include "slab_placement.h"

#include <cmath>

namespace modAutoMesh {

long RoundHalfEven(double v)
{
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<long>(std::nearbyint(v));
}

namespace {

long evenCountAbove(long c) { return c % 2 == 0 ? c + 2 : c + 3; }

// Coarse element size for a scale factor; thresholds are single precision.
float coarseSizeFor(float s, const std::array<float, 13>& table)
{
    struct Row {
        float threshold;
        int entry;
    };
    static constexpr Row rows[] = {{2.0f, 11},    {1.2f, 10},    {1.1f, 9},   {1.0f, 8},
                                   {0.91667f, 1}, {0.83333f, 2}, {0.75f, 3},  {0.66667f, 4},
                                   {0.58333f, 5}, {0.5f, 6}};
    if (s >= 3.0f)
        return table[12];
    for (const Row& r : rows)
        if (s > r.threshold)
            return table[static_cast<size_t>(r.entry)];
    return table[7];
}

void setSizesY(MeshState& ms, double medium)
{
    ms.gMediumY = static_cast<float>(medium);
    ms.gCoarseY = static_cast<float>(3.0 * ms.gMediumY);
    ms.gFineY = ms.gMediumY / 2;
    ++ms.sizeChanges;
}

void setSizesX(MeshState& ms, double medium)
{
    ms.gMediumX = static_cast<float>(medium);
    ms.gCoarseX = static_cast<float>(3.0 * ms.gMediumX);
    ms.gFineX = ms.gMediumX / 2;
    ++ms.sizeChanges;
}

} // namespace

void InitMeshSizes(const PavementModel& pm, MeshState& ms)
{
    ms.gSlabCount = 9;
    ms.gFoundationCutoff = static_cast<float>(platform::parseFieldNumber(pm.Cutoff).value_or(0.0));
    static constexpr int divisions[12] = {12, 11, 10, 9, 8, 7, 6, 13, 14, 15, 24, 30};
    for (size_t i = 1; i <= 12; ++i)
        ms.gSizeTable[i] = static_cast<float>(300.0 / divisions[i - 1]);
    ms.gFineBeyondX = 360.02;
    ms.gFineBeyondY = 190.02;
    ms.gCoarseX = coarseSizeFor(pm.XScaleFactor, ms.gSizeTable);
    ms.gCoarseY = coarseSizeFor(pm.YScaleFactor, ms.gSizeTable);
    ms.gMediumX = ms.gCoarseX / 3;
    ms.gFineX = ms.gCoarseX / 6;
    ms.gMediumY = ms.gCoarseY / 3;
    ms.gFineY = ms.gCoarseY / 6;
}

bool ComputeMeshZones(const PavementModel& pm, const MeshGearInput& gear, bool allowSymmetry,
                      SlabGear& slab, MeshState& ms, int maxPasses)
{
    const int nw = gear.gWheelCount;
    if (nw < 0 || nw > SlabGear::kMaxWheels)
        return false;
    ms.sizeChanges = 0;

    // For the angles 0 and 90 the wheels are placed afresh. Other angles keep
    // what the slab sketch placed, which holds the offsets already; they are
    // added once more all the same.
    if (pm.GearParallel || pm.GearAngle == 90) {
        pavement::PlaceAtLoadedEdge(pm, gear, slab);
        const int16_t mirror = pm.GearParallel ? gear.gMirrorPairsY : gear.gMirrorPairsX;
        if (mirror == gear.gWheelCount)
            slab.gHalfSymmetry = true;
    } else {
        slab.gHalfSymmetry = false;
    }
    if (!allowSymmetry || pm.LogicalYOffset || pm.LogicalXOffset)
        slab.gHalfSymmetry = false;
    pavement::MoveByOffsets(pm, gear.gWheelCount, slab);

    // The zones are sized in turn; a zone that does not fit its joint changes
    // the element sizes or widens the gear and sends the sizing back to an
    // earlier zone. The extents are inches, the zones model units.
    ms.gFineEndX = static_cast<float>((double(slab.gGearExtentX) + 30) / pm.XScaleFactor);
    enum class Zone { ZonesX, FineEndY, ZonesY, BeyondTransverseJoint };
    Zone step = Zone::ZonesX;
    long n = 0, m = 0;
    for (int pass = 0; pass < maxPasses; ++pass) {
        switch (step) {
        case Zone::ZonesX: {
            n = RoundHalfEven(double(ms.gFineEndX) / ms.gMediumX);
            ms.gFineEndX = static_cast<float>(double(evenCountAbove(n)) * ms.gMediumX);
            ms.gTransitionEndX =
                static_cast<float>(double(RoundHalfEven((n + 2) / 3.0) + 1) * ms.gCoarseX);
            step = Zone::FineEndY;
            break;
        }
        case Zone::FineEndY: {
            ms.gFineEndY = ZoneValue::single((double(slab.gGearExtentY) / 2 + 30) / pm.YScaleFactor);
            if (pm.LogicalYOffset)
                ms.gFineEndY = ZoneValue::single(180);
            step = Zone::ZonesY;
            break;
        }
        case Zone::ZonesY: {
            m = RoundHalfEven(ms.gFineEndY.value / ms.gMediumY);
            if (ms.gFineEndY.value > 150) {
                // The medium y size must divide 150 into a multiple of 6 elements.
                const double q = 150.0 / ms.gMediumY;
                const long k = RoundHalfEven(q);
                long j = 0;
                if (std::fabs(q - double(k)) >= 0.01)
                    j = k;
                else if (k % 2 != 0)
                    j = k + 3;
                else if (k % 3 != 0)
                    j = k + 2;
                if (j != 0) {
                    setSizesY(ms, 150.0 / double(j));
                    break; // the y zones again with the new sizes, the fine end kept
                }
            }
            ms.gFineEndY = ZoneValue::single(double(evenCountAbove(m)) * ms.gMediumY);
            const long coarseCount = RoundHalfEven((m + 2) / 3.0);
            ms.gCoarseFineEndY = ZoneValue::single(double(coarseCount) * ms.gCoarseY);
            ms.gTransitionEndY = static_cast<float>(double(coarseCount + 1) * ms.gCoarseY);
            if (ms.gCoarseFineEndY.value == 150) {
                // A coarse zone ending on the joint: widen the gear.
                slab.gGearExtentY = static_cast<float>(double(slab.gGearExtentY) + 10);
                step = Zone::FineEndY;
                break;
            }
            if (ms.gTransitionEndY >= 150) {
                const long k = RoundHalfEven(150.0 / ms.gMediumY);
                if (k % 6 != 0) {
                    setSizesY(ms, 150.0 / double(k + 2));
                    break; // the y zones again with the new sizes, from the rounded fine end
                }
                ms.gTransitionEndY = 0;
                ms.gFineBeyondY = ms.gFineEndY.value + 0.02;
                if (ms.gFineBeyondY < 150) {
                    slab.gGearExtentY = static_cast<float>(double(slab.gGearExtentY) + 10);
                    step = Zone::FineEndY;
                    break;
                }
                ms.gFineEndY = ZoneValue::dbl(150);
                ms.gCoarseFineEndY = ZoneValue::dbl(150);
            }
            step = Zone::BeyondTransverseJoint;
            break;
        }
        case Zone::BeyondTransverseJoint: {
            if (ms.gTransitionEndX > 270) {
                const long k = RoundHalfEven(300.0 / ms.gMediumX);
                long j = 0;
                if (k % 2 != 0)
                    j = k + 3;
                else if (k % 6 != 0)
                    j = k + 2;
                if (j != 0) {
                    setSizesX(ms, 300.0 / double(j));
                    step = Zone::ZonesX;
                    break;
                }
                ms.gFineBeyondX = 300.02 + 30.0 / pm.XScaleFactor;
                if (double(ms.gFineEndX) + 0.02 > ms.gFineBeyondX)
                    ms.gFineBeyondX = double(ms.gFineEndX) + 0.02;
                const long p = RoundHalfEven((ms.gFineBeyondX - 300.02) / ms.gMediumX);
                ms.gFineBeyondX = double(evenCountAbove(p)) * ms.gMediumX + 300.02;
                ms.gTransitionEndX = 0;
            }
            return true;
        }
        }
    }
    return false;
}

void ComputeInterfaceParams(const PavementModel& pm, MeshState& ms)
{
    const float coefficient = static_cast<float>(pm.IFParam / 10.0);
    ms.gIFPenalty = 10;
    ms.gIFRatio = coefficient < 0.001f ? 0.001f : coefficient;
}

} // namespace modAutoMesh
