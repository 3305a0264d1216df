// The one program object: every program-wide value of the interactive program.
#pragma once

#include "gear_types.h"
#include "main_layout.h"
#include "mesh_state.h"
#include "mod_world.h"
#include "pavement_model.h"

#include <cstdint>
#include <string>

struct TavrolProgram {
    modAMMain::MainLayout layout;

    AircraftLibrary lib;
    CurrentGear gear;
    modWorld::WorldState world; // gAppDir: program folder with one trailing "/"
    modGearEdit::GearEditState edit;
    // Library index the next group click selects in the aircraft list, 0 none.
    int16_t gLibSelectIndex = 0;

    PavementModel pm;
    LayerSet layers;
    SlabGear slab;
    modAutoMesh::MeshData mesh;

    std::string helpFile;
};
