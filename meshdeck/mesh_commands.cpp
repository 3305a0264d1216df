/*
 * Runs the two mesh-tab commands against ports for files, events, processes, the generator library
 * and message boxes. CreateMesh prepares the layers, has GenerateMeshDeck write the files, and
 * refuses on a failed mesh or an unwritten deck. Otherwise it reports the new tab state through
 * show and then calls the generator. RunAnalysis yields to the event loop until the solver deck
 * exists, then starts the solver detached in the program folder.
 */
#include "mesh_commands.h"

namespace modAutoMesh {

bool RunMeshGenerator(const std::string& jobPath, platform::LibraryEntry& generator,
                      platform::MessageBoxPort& box)
{
    std::string error;
    // The error text is filled in only on failure and goes into the message.
    if (generator.call(PadJobPath(jobPath), error))
        return true;
    box.show("The mesh generator could not be called:\r\n" + error +
                 "\r\n\r\nThe solver input deck will not be written.",
             platform::MsgButtons::OK, platform::MsgIcon::Critical, "");
    return false;
}

CreateMeshResult CreateMesh(const std::string& jobPath, const MeshControls& controls,
                            PavementModel& pm, const LayerSet& layerSet,
                            const MeshGearInput& gear, SlabGear& slab, MeshData& mesh,
                            platform::MessageBoxPort& box, platform::LibraryEntry& generator,
                            const std::function<void(const MeshCommandState&)>& show)
{
    PrepareCreateMesh(pm, layerSet, mesh.layers);
    const bool written = GenerateMeshDeck(jobPath, pm, mesh.layers, gear, controls, slab,
                                          mesh.state, mesh.flags, box);
    // The failed-mesh flag is checked before the write result, so its message wins. A refusal
    // never calls show.
    if (mesh.flags.gMeshFailed) {
        box.show(kSlabTooSmallMessage, platform::MsgButtons::OK, platform::MsgIcon::None, "");
        return CreateMeshResult::Refused;
    }
    if (!written)
        return CreateMeshResult::Refused;

    // Sent before the call, so the tab is locked while the generator runs.
    show({.createMeshEnabled = false, .runAnalysisEnabled = true, .editingLocked = true});
    if (RunMeshGenerator(jobPath, generator, box))
        return CreateMeshResult::GeneratorRan;
    // No solver deck will come: a wait for it would never end. Once the
    // library is in place, Create Mesh can write the files and call it again.
    show({.createMeshEnabled = true, .runAnalysisEnabled = false, .editingLocked = true});
    return CreateMeshResult::GeneratorUnreachable;
}

RunAnalysisResult RunAnalysis(const std::string& programFolder, platform::FileProbe& files,
                              platform::EventPump& events, platform::ProcessStarter& processes,
                              platform::MessageBoxPort& box,
                              const std::function<bool()>& keepWaiting)
{
    // A first yield lets pending events, such as the state just shown, be handled before the wait.
    events.processEvents();
    if (!keepWaiting())
        return RunAnalysisResult::Stopped;
    const std::string deck = JobPath(programFolder, kSolverDeck);
    for (;;) {
        // Each pass yields and asks keepWaiting before looking for the deck, so a closing window
        // ends the wait even while the deck is still missing.
        events.waitForEvents();
        if (!keepWaiting())
            return RunAnalysisResult::Stopped;
        if (files.exists(deck))
            break;
    }
    // One more yield after the deck appears, before the solver starts.
    events.processEvents();
    if (!keepWaiting())
        return RunAnalysisResult::Stopped;

    const std::string program = JobPath(programFolder, kSolverProgram);
    std::string error;
    // The solver is started detached and is not waited for here.
    if (processes.startDetached(program, error))
        return RunAnalysisResult::Started;
    box.show("The solver " + program + " could not be started:\r\n" + error,
             platform::MsgButtons::OK, platform::MsgIcon::Critical, "");
    return RunAnalysisResult::StartFailed;
}

} // namespace modAutoMesh
