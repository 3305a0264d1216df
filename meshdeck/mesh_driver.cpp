/*
 * Turns the pavement model, layer values, gear and window controls into a mesh parameter file and
 * a mesh deck for one job path. PrepareCreateMesh runs first and fills the load case, scale
 * factors and the writers' layer arrays. GenerateMeshDeck then clears the error flags, checks the
 * path through CheckMeshPath, rejects bad divisions text or wheel counts, and sizes the mesh. It
 * builds both files' text in memory and hands them to writeOrRefuse, which replaces them as a
 * pair. Each refusal shows its message through tell or refuse and sets one MeshErrorFlags flag
 * before returning false.
 */
#include "mesh_driver.h"

#include "deck_writers.h"
#include "file_replace.h"
#include "mesh_sizing.h"
#include "numtext.h"

#include <cstring>
#include <vector>

namespace modAutoMesh {

namespace {

// Shows the text with only an OK button and no icon; the answer is not read.
void tell(platform::MessageBoxPort& box, std::string_view text)
{
    box.show(text, platform::MsgButtons::OK, platform::MsgIcon::None, "");
}

// Returns false so a caller can end with `return refuse(...)`, leaving gDeckError set after the
// message was shown.
bool refuse(platform::MessageBoxPort& box, MeshErrorFlags& flags, const std::string& text)
{
    tell(box, text);
    flags.gDeckError = true;
    return false;
}

// The parameter file and the deck are replaced together or not at all, so the
// folder never holds a new parameter file beside an old deck.
bool writeOrRefuse(const std::vector<platform::FileReplacement>& files, MeshErrorFlags& flags,
                   platform::MessageBoxPort& box)
{
    // Filled by the replacement with the index of the file that failed, so the message can name
    // that file's path.
    size_t failed = 0;
    std::vector<platform::KeptEarlier> kept;
    // A nonzero result is an errno-style code, turned into text by strerror; kept lists the
    // earlier files left in place, and its text is appended to the message.
    const int err = platform::ReplaceFilesTogether(files, failed, &kept);
    if (err == 0)
        return true;
    return refuse(box, flags,
                  "The file " + files[failed].path + " could not be written:\r\n" +
                      std::strerror(err) + "\r\n\r\nNo mesh was created." +
                      platform::KeptEarlierText(kept));
}

} // namespace

void PrepareCreateMesh(PavementModel& pm, const LayerSet& layerSet, MeshLayers& layers)
{
    // The two load flags are opposites: an edge load gives InteriorLoad false, anything else true.
    pm.InteriorLoad = false;
    if (!pm.EdgeLoad)
        pm.InteriorLoad = true;
    pm.InfiniteElement = true;
    // Divided in double, then stored as float: an XDimension of 300 gives an XScaleFactor of 12.
    pm.XScaleFactor = static_cast<float>(double(pm.XDimension) / 25);
    pm.YScaleFactor = static_cast<float>(double(pm.YDimension) / 25);
    layers.gLayerE = layerSet.LayerModulus;
    layers.gLayerPR = layerSet.LayerPoisson;
    layers.gLayerThick = layerSet.LayerThickness;
}

std::string JobPath(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    // A separator is added only when missing: "jobs" and "jobs/" both give "jobs/korvelin", and an
    // empty folder gives "/korvelin".
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path.append(name);
    return path;
}

std::string PadJobPath(const std::string& jobPath)
{
    std::string padded = jobPath;
    // A 60-character path gets 12 '#' to reach 72; a path of 72 or more is returned as it is, not
    // cut.
    if (padded.size() < kGeneratorArgumentLength)
        padded.append(kGeneratorArgumentLength - padded.size(), '#');
    return padded;
}

void CheckMeshPath(const std::string& jobPath, std::string& rgdPath, MeshState& ms,
                   MeshErrorFlags& flags, platform::MessageBoxPort& box)
{
    const size_t length = jobPath.size();
    // Clamped so the cast to int16_t cannot wrap, and recorded even when the path is then refused.
    ms.gJobBaseLength = static_cast<int16_t>(length < 32767 ? length : 32767);
    if (length > kMaxJobPathLength) {
        tell(box, kPathTooLongMessage);
        flags.gPathError = true;
        return;
    }
    // "/jobs/korvelin.dat" has '.' four from the end, so the base is "/jobs/korvelin" and the rgd
    // path "/jobs/korvelin.rgd"; a path without such a dot keeps its whole text as the base.
    if (length >= 4 && jobPath[length - 4] == '.')
        ms.gJobBase = jobPath.substr(0, length - 4);
    else
        ms.gJobBase = jobPath;
    rgdPath = ms.gJobBase + ".rgd";
}

bool GenerateMeshDeck(const std::string& jobPath, const PavementModel& pm, const MeshLayers& layers,
                      const MeshGearInput& gear, const MeshControls& controls, SlabGear& slab,
                      MeshState& ms, MeshErrorFlags& flags, platform::MessageBoxPort& box)
{
    // Cleared first so flags and the half model from an earlier run cannot carry over into this
    // one.
    slab.gHalfSymmetry = false;
    flags = MeshErrorFlags{};

    CheckMeshPath(jobPath, ms.gRgdPath, ms, flags, box);
    if (flags.gPathError)
        return false;

    // Inputs the writers cannot take; refused before anything is written.
    const std::optional<SlabDivisions> divisions = ParseDivisions(controls.cmbMesh);
    if (!divisions)
        return refuse(box, flags,
                      "\"" + controls.cmbMesh +
                          "\" is not a valid number of Slab Element Divisions.\r\n"
                          "Enter a number of divisions from 1 to " +
                          std::to_string(kMaxSlabDivisions) + ".\r\n\r\nNo mesh was created.");
    if (gear.gWheelCount < 1 || gear.gWheelCount > SlabGear::kMaxWheels)
        return refuse(box, flags,
                      "The gear has " + std::to_string(gear.gWheelCount) +
                          " wheels; a mesh can be created for 1 to 20 wheels.\r\n\r\n"
                          "No mesh was created.");

    InitMeshSizes(pm, ms);
    // Example: four layers without an overlay give a subbase, while four layers with an overlay do
    // not.
    ms.gHasSubbase = pm.Overlay ? pm.NumberOfLayers > 4 : pm.NumberOfLayers > 3;
    if (!ComputeMeshZones(pm, gear, controls.ChkAllowSymmetry, slab, ms))
        return refuse(box, flags,
                      "The mesh zones could not be sized for this gear and slab.\r\n"
                      "Change the slab size or the gear position and try again.\r\n\r\n"
                      "No mesh was created.");
    if (flags.gMeshFailed)
        return false;
    ComputeInterfaceParams(pm, ms);

    std::string parameters;
    // The parameter text is built in memory; no file is touched until both texts exist.
    WriteMeshParameterFile(parameters, pm, gear, *divisions, slab, ms);

    // Built from the full job path, not from gJobBase as the rgd path is.
    ms.gIngPath = jobPath + ".ing";
    std::string deck;
    WriteMeshDeckHeader(deck, layers, pm.Overlay, slab, ms);
    // The transition ends are 0 or at least two coarse elements, never 1.
    const bool overlapAcrossXOnly = ms.gTransitionEndX < 1 && ms.gTransitionEndY > 1;
    if (!overlapAcrossXOnly) {
        WriteEdgeHexSlabs(deck, layers, pm.Overlay, divisions->d, slab, ms);
        WriteEdgeFoundation(deck, layers, pm.NumberOfLayers, pm.Overlay, slab, ms);
        WriteMeshDeckTrailer(deck);
    }
    // Refused overlap: the deck is left holding the header.
    if (!writeOrRefuse({{ms.gRgdPath, parameters}, {ms.gIngPath, deck}}, flags, box))
        return false;
    // Both files were already replaced above, so the overlap case leaves a new parameter file
    // beside a header-only deck and still returns false, flagged as gMeshFailed rather than
    // gDeckError.
    if (overlapAcrossXOnly) {
        flags.gMeshFailed = true;
        tell(box, kOverlapMessage);
        return false;
    }
    return true;
}

} // namespace modAutoMesh
