/*
 * Fixtures for the mesh tests. `MakeGear` loads GearData into a CurrentGear placed at the pavement
 * model's Xcg and Ycg, then converts it into mesh input. Model's constructor builds its gear this
 * way and calls `prepare`, which computes the footprint and then sets up the layers for mesh
 * creation. `MatchesGolden` compares generated text with a file under MESHDECK_GOLDEN_DIR, or
 * rewrites that file when TAVROL_UPDATE_GOLDEN is "1".
 */
#include "mesh_fixtures.h"

#include "mesh_driver.h"
#include "slab_placement.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace meshtest {

MeshGearInput MakeGear(const GearData& data, PavementModel& pm)
{
    CurrentGear gear;
    testgears::LoadGear(gear, data, pm.Xcg, pm.Ycg);
    return MeshGearInputFrom(gear);
}

GearData Swl50() { return GearData{{{0, 0}}, 50000, 100, 1, 180}; }

Model::Model(const GearData& data)
{
    // The gear is built from `pm`'s centre of gravity before the footprint is computed from it.
    gear = MakeGear(data, pm);
    prepare();
}

void Model::prepare()
{
    // Runs in this order: footprint first, then mesh preparation from `pm`.
    pavement::ComputeFootprint(pm, gear);
    modAutoMesh::PrepareCreateMesh(pm, layerSet, layers);
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& name)
{
    const std::string path = std::string(MESHDECK_GOLDEN_DIR) + "/" + name;
    // In update mode the actual text replaces the golden file and the check passes.
    if (const char* update = std::getenv("TAVROL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "golden written";
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure() << "missing golden file " << path;
    const std::string expected = ReadFile(path);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // First differing line, both sides shown with their line ends.
    size_t pos = 0, lineNo = 1;
    while (pos < expected.size() && pos < actual.size() && expected[pos] == actual[pos]) {
        if (expected[pos] == '\n')
            ++lineNo;
        ++pos;
    }
    // Returns the whole line holding position p, searching back to the previous line end.
    const auto lineAt = [](const std::string& s, size_t p) {
        size_t b = 0;
        if (p > 0) {
            const size_t q = s.rfind('\n', p - 1);
            b = q == std::string::npos ? 0 : q + 1;
        }
        // If one side ends where the other goes on, its line is shown as "<end of file>".
        if (b >= s.size())
            return std::string("<end of file>");
        const size_t e = s.find('\n', b);
        const std::string l = s.substr(b, e == std::string::npos ? std::string::npos : e - b + 1);
        std::string shown;
        for (char c : l)
            shown += c == '\r' ? std::string("<CR>") : c == '\n' ? std::string("<LF>") : std::string(1, c);
        return shown;
    };
    return ::testing::AssertionFailure()
           << name << " differs at line " << lineNo << "\n  golden: [" << lineAt(expected, pos)
           << "]\n  actual: [" << lineAt(actual, pos) << "]";
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

} // namespace meshtest
