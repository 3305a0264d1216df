// The two commands of the mesh tab: Create Mesh (prepare, write the mesh
// files, call the mesh generator) and Run Analysis (wait for the solver deck,
// start the solver), with the binding of both outside programs. The tab only
// shows what these decide.
#pragma once

#include "mesh_driver.h"
#include "mesh_state.h"
#include "pavement_model.h"
#include "ports.h"

#include <functional>
#include <string>
#include <string_view>

namespace modAutoMesh {

// Names in the program folder. The mesh generator writes the solver deck
// under the job name.
inline constexpr std::string_view kMeshGeneratorLibrary = "libtolmec3.so";
inline constexpr std::string_view kMeshGeneratorEntry = "TOLMECMAIN";
inline constexpr std::string_view kSolverProgram = "Korvel";
inline constexpr std::string_view kSolverDeck = kJobName;

// Pads the job path with "#" to the generator's 72 characters and calls its
// entry. A generator that cannot be reached is reported in a message box and
// gives false.
bool RunMeshGenerator(const std::string& jobPath, platform::LibraryEntry& generator,
                      platform::MessageBoxPort& box);

// What the mesh tab shows: which of its commands can be pressed, and whether
// the editing controls (wheel and library commands, the lists, the parameter
// grid, the job controls) are locked, with Exit as the default button.
struct MeshCommandState {
    bool createMeshEnabled = true;
    bool runAnalysisEnabled = false;
    bool editingLocked = false;

    bool operator==(const MeshCommandState&) const = default;
};

enum class CreateMeshResult {
    Refused,              // the driver refused; its message is shown, nothing changed
    GeneratorUnreachable, // files written, the generator could not be called
    GeneratorRan,         // files written and the generator has finished
};

// Create Mesh for the job path. show gets the command state each time it
// changes: once the files are written, before the generator runs, and again
// when the generator could not be called (Create Mesh can then be pressed
// again; the other locks stay).
CreateMeshResult CreateMesh(const std::string& jobPath, const MeshControls& controls,
                            PavementModel& pm, const LayerSet& layerSet,
                            const MeshGearInput& gear, SlabGear& slab, MeshData& mesh,
                            platform::MessageBoxPort& box, platform::LibraryEntry& generator,
                            const std::function<void(const MeshCommandState&)>& show);

enum class RunAnalysisResult {
    Started,    // the solver runs; Run Analysis is disabled and Exit highlighted
    Stopped,    // keepWaiting said no (the window is closing)
    StartFailed // reported in a message box; Run Analysis stays enabled
};

// Run Analysis: yields to the event loop until the solver deck exists in the
// program folder, then starts the solver there. keepWaiting is asked after
// every yield.
RunAnalysisResult RunAnalysis(const std::string& programFolder, platform::FileProbe& files,
                              platform::EventPump& events, platform::ProcessStarter& processes,
                              platform::MessageBoxPort& box,
                              const std::function<bool()>& keepWaiting);

} // namespace modAutoMesh
