// Writes the solver printout kvlhsp: control cards, node and element tables,
// concentrated loads and, per time step, the nodal and element printouts, in
// the fixed columns and pages the post-processor reads.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace standin {

struct PrintNode {
    int constraint = 0; // 0 free, 1 x, 2 y, 3 z, 4 x+y, 5 y+z, 6 x+z, 7 all
    double x = 0, y = 0, z = 0;
};

struct PrintLoad {
    int node = 0, direction = 0, curve = 1;
    double value = 0;
};

struct PrintModel {
    std::vector<PrintNode> nodes;
    std::vector<std::array<int, 8>> elements; // corner nodes, numbered from 1
    std::vector<PrintLoad> loads;
    int steps = 1;
    // Per step and node: x, y, z displacement and temperature.
    std::function<std::array<double, 4>(int step, int node)> nodalResult;
    // Per step, element and integration point: six stresses and the effective stress.
    std::function<std::array<double, 7>(int step, int element, int point)> stress;
};

// Adds an nx x ny x nz box of brick elements with its own nodes.
void appendBrickBlock(PrintModel& model, int nx, int ny, int nz, double x0, double y0, double z0,
                      double dx, double dy, double dz);

std::string printoutText(const PrintModel& model);

} // namespace standin
