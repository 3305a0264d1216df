// Shared set-up of the mesh tests: the start-value model, gears, line splitting
// and the golden-file comparison.
#pragma once

#include "file_text.h"
#include "mesh_state.h"
#include "temp_folder.h"
#include "test_gears.h"
#include "pavement_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace meshtest {

using testgears::GearData;
using testgears::JointOverlapGear;
// A gear of the given wheels with the centroid and mirror counts of the
// program's gear analysis.
MeshGearInput MakeGear(const GearData& data, PavementModel& pm);

// The first aircraft of the library: one wheel, 50000 lbs on one main gear, 180 psi.
GearData Swl50();

// The model as the window leaves it at start with the given gear, after
// Create Mesh's preparation (footprint computed, layers copied).
struct Model {
    PavementModel pm;
    LayerSet layerSet;
    modAutoMesh::MeshLayers layers;
    MeshGearInput gear;
    modAutoMesh::MeshControls controls;
    SlabGear slab;
    modAutoMesh::MeshState ms;

    explicit Model(const GearData& data = Swl50());
    void prepare(); // Create Mesh's steps before the driver
};

using ::ReadFile;
using ::SplitCrLf;
void WriteFile(const std::string& path, const std::string& content);

// Compares bytes with tests/meshdeck/golden/<name>; prints the first differing
// line of both. With TAVROL_UPDATE_GOLDEN=1 in the environment it writes the
// golden file instead.
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& name);

using ::TempFolder;

bool FileExists(const std::string& path);

} // namespace meshtest
