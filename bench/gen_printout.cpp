// Writes a solver printout of a pavement-like model for the benchmark: nine
// slabs in a 3 x 3 layout, joined by joint springs, on one foundation block
// under a sliding interface; for "block_e" and "block_f", one block close to
// the node limit, so one region; or, for "curves", one small block that
// declares the most load curves the count field holds. Prints the model's
// counts and the size of the post-processor's persistent tables for those
// counts.
#include "solver_printout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using solver_printout::PrintoutModel;

namespace {

struct Size {
    const char* name;
    int slab;       // elements along each slab side
    int slabLayers;
    int foundationLayers;
};

// "default": nine slabs of 30 x 30 elements on their foundation; "limit":
// close to the 99,999 nodes that the printout's five-column counts allow;
// "tenth": a tenth of the limit's elements.
const Size kSizes[] = {
    {"default", 30, 2, 3},
    {"tenth", 10, 1, 9},
    {"limit", 16, 1, 38},
};

// 100 nodes and 99,999 load curves: a small printout whose model plot file
// has node lines of over 6 MB each.
void buildCurvesModel(PrintoutModel& m)
{
    solver_printout::appendBlock(m, 4, 4, 3, 0.0, 0.0, 0.0, 75.0, 75.0, -14.0 / 3);
    m.loadCurves = 99999;
    m.loads = {{1, 3, 1, -2500.0}, {2, 1, 50000, 125.5}, {100, 2, 99999, 7.25}};
    m.steps = 1;
}

// Two steps of made-up displacements and stresses, six elements to a page.
void setTwoSteps(PrintoutModel& m)
{
    m.steps = 2;
    m.nodalResult = [](int s, int n) {
        return std::array<double, 4>{1e-4 * std::sin(n * 0.01) * s, 2e-4 * std::cos(n * 0.013),
                                     -3e-3 * (1.0 + std::sin(n * 0.007)) * s, 70.0 + s};
    };
    m.stress = [](int s, int e, int p) {
        std::array<double, 7> v{};
        for (int c = 0; c < 7; ++c)
            v[std::size_t(c)] = 123.4 * std::sin(e * 0.003 + p * 0.7 + c) * s + (c == 6 ? 300.0 : 0.0);
        return v;
    };
    m.elementsPerPage = 6;
}

void buildSlabsModel(PrintoutModel& m, const Size& size)
{
    const int k = size.slab;
    const double h = 300.0 / k;  // element size, model units
    // Slab (i, j) occupies [i, i+1] x [j, j+1] slab widths, with 0.02 joints.
    std::vector<int> slabFirstNode;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            slabFirstNode.push_back(int(m.nodes.size()) + 1);
            solver_printout::appendBlock(m, k, k, size.slabLayers, i * 300.02, j * 300.02, 0.0, h, h,
                                          -14.0 / size.slabLayers);
        }
    const int slabElements = int(m.elements.size());
    solver_printout::appendBlock(m, 3 * k, 3 * k, size.foundationLayers, 0.0, 0.0, -14.0,
                                  900.04 / (3 * k), 900.04 / (3 * k), -60.0 / size.foundationLayers);
    // Joint springs between facing edge nodes of neighbouring slabs.
    m.discrete = true;
    m.springMaterialDirections = {3, 1};
    const int perLayer = (k + 1) * (k + 1);
    auto slabNode = [&](int slab, int x, int y, int z) {
        return slabFirstNode[std::size_t(slab)] + x + (k + 1) * y + perLayer * z;
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int s = 3 * j + i;
            for (int z = 0; z <= size.slabLayers; ++z)
                for (int t = 0; t <= k; ++t) {
                    if (i < 2)
                        m.springs.push_back({slabNode(s, k, t, z), slabNode(s + 1, 0, t, z), 1});
                    if (j < 2)
                        m.springs.push_back({slabNode(s, t, k, z), slabNode(s + 3, t, 0, z), 2});
                }
        }
    m.slides = {{slabElements / size.slabLayers, 9 * k * k}};
    // Gear loads on the top of the middle slab's edge.
    m.loadCurves = 1;
    for (int t = k / 3; t < 2 * k / 3; ++t)
        m.loads.push_back({slabNode(4, 1, t, 0), 3, 1, -2500.0});
    m.temperatureProfile = true;
    for (int n = 1; n <= int(m.nodes.size()); ++n)
        m.temperatures.push_back({n, 70.0 + (n % 97) * 0.125, 0.0});
    setTwoSteps(m);
}

// One block of 60 x 60 x 25 elements: 96,746 nodes, 90,000 elements in one
// region, with gear loads on its top and a temperature profile.
void buildBlockModel(PrintoutModel& m)
{
    const int k = 60, layers = 25;
    solver_printout::appendBlock(m, k, k, layers, 0.0, 0.0, 0.0, 900.04 / k, 900.04 / k,
                                  -74.0 / layers);
    m.loadCurves = 1;
    for (int t = k / 3; t < 2 * k / 3; ++t)
        m.loads.push_back({1 + t + (k + 1) * (k / 2), 3, 1, -2500.0});
    m.temperatureProfile = true;
    for (int n = 1; n <= int(m.nodes.size()); ++n)
        m.temperatures.push_back({n, 70.0 + (n % 97) * 0.125, 0.0});
    setTwoSteps(m);
}

// Writes the printout with every stress field as a plain decimal (%11.3f) of
// the model's value in place of the exponent form. Stress rows are the
// 95-column rows of "hex" points, in step, element and point order.
void writeWithDecimalStresses(const PrintoutModel& m, std::FILE* out)
{
    const std::string text = solver_printout::printoutText(m);
    const long elements = long(m.elements.size());
    long row = 0;
    std::string chunk;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string_view line(text.data() + at, end - at);
        if (line.size() == 95 && line.substr(7, 11) == "   hex     ") {
            const int p = int(row % 8) + 1, e = int(row / 8 % elements) + 1,
                      s = int(row / (8 * elements)) + 1;
            const std::array<double, 7> v = m.stress(s, e, p);
            char buf[128];
            const int len = std::snprintf(buf, sizeof buf, "%.18s%11.3f%11.3f%11.3f%11.3f%11.3f%11.3f%11.3f\n",
                                          line.data(), v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
            chunk.append(buf, std::size_t(len));
            ++row;
        } else {
            chunk.append(line);
            chunk += '\n';
        }
        if (chunk.size() > (1u << 20)) {
            std::fwrite(chunk.data(), 1, chunk.size(), out);
            chunk.clear();
        }
        at = end + 1;
    }
    std::fwrite(chunk.data(), 1, chunk.size(), out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s default|tenth|limit|block_e|block_f|curves PRINTOUT\n", argv[0]);
        return 2;
    }
    const Size* size = nullptr;
    for (const Size& s : kSizes)
        if (std::strcmp(argv[1], s.name) == 0)
            size = &s;
    PrintoutModel m;
    const bool decimalStresses = std::strcmp(argv[1], "block_f") == 0;
    if (size != nullptr) {
        buildSlabsModel(m, *size);
    } else if (decimalStresses || std::strcmp(argv[1], "block_e") == 0) {
        buildBlockModel(m);
    } else if (std::strcmp(argv[1], "curves") == 0) {
        buildCurvesModel(m);
    } else {
        std::fprintf(stderr, "unknown size %s\n", argv[1]);
        return 2;
    }

    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    if (decimalStresses)
        writeWithDecimalStresses(m, out);
    else
        solver_printout::writePrintout(m, out);
    if (std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    const long long nodes = long(m.nodes.size()), elements = long(m.elements.size());
    const long long springs = long(m.springs.size()), steps = m.steps, curves = m.loadCurves;
    // The post-processor's model and result tables for these counts, which
    // live for the whole run.
    const long long tables = nodes * (3 * 8 + 4 + 4 * 8 * steps + 7 * 8 * steps + 3 * 8 * curves + 8) +
                             elements * (8 * 4 + 4 + 4) + springs * (3 * 4) +
                             long(m.springMaterialDirections.size()) * 4 + 10 * 4;
    std::printf("nodes %lld elements %lld springs %lld steps %lld curves %lld tables_bytes %lld\n",
                nodes, elements, springs, steps, curves, tables);
    return 0;
}

