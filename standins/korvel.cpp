// Stand-in for the outside solver. Reads the solver deck korvelin in its
// working directory and writes the printout kvlhsp there. It does no finite
// element analysis: it models the loaded slab as one block of brick elements,
// puts each wheel's load on the nearest top node, and prints a smooth made-up
// deflection and stress field for one time step, so that the post-processor
// has a complete printout to read.
#include "solver_printout.h"
#include "standin_deck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Gear {
    int wheels = 0;
    double pressure = 0;
    std::vector<double> x, y; // inches on the slab
    double tireX = 0, tireY = 0;
    double scaleX = 1, scaleY = 1;
};

double number(const std::string& s, bool& ok)
{
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    ok = ok && end != s.c_str();
    return v;
}

// The mesh parameter block: wheel count, element size twice, tire pressure,
// one "x y" line per wheel, tire sizes, symmetry code, scale factors.
bool readGear(const std::vector<std::string>& p, Gear& g)
{
    bool ok = p.size() >= 4;
    if (!ok)
        return false;
    g.wheels = int(number(p[0], ok));
    g.pressure = number(p[3], ok);
    if (!ok || g.wheels < 1 || p.size() < size_t(g.wheels) + 9)
        return false;
    for (int i = 0; i < g.wheels; ++i) {
        const std::string& line = p[size_t(4 + i)];
        const size_t blank = line.find(' ', line.find_first_not_of(' '));
        g.x.push_back(number(line.substr(0, blank), ok));
        g.y.push_back(number(blank == std::string::npos ? "" : line.substr(blank), ok));
    }
    const size_t n = size_t(g.wheels);
    g.tireX = number(p[n + 4], ok);
    g.tireY = number(p[n + 5], ok);
    g.scaleX = number(p[n + 7], ok);
    g.scaleY = number(p[n + 8], ok);
    return ok;
}

bool readDeck(const std::string& path, Gear& g)
{
    std::vector<std::string> lines;
    if (!standin::readLines(path, lines) || lines.empty() || lines[0] != standin::kDeckTitle)
        return false;
    const std::string head = standin::kParametersBlock + ' ';
    if (lines.size() < 2 || lines[1].rfind(head, 0) != 0)
        return false;
    const size_t count = size_t(std::atoi(lines[1].c_str() + head.size()));
    if (lines.size() < 2 + count)
        return false;
    return readGear(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + long(count)), g);
}

} // namespace

int main()
{
    Gear g;
    if (!readDeck("korvelin", g)) {
        std::fprintf(stderr, "Korvel: korvelin is missing or is not a solver deck\n");
        return 1;
    }

    // One slab of 300 x 300 model units scaled to the slab size, 14 in thick,
    // x from the loaded edge, y from the centre line.
    constexpr int nx = 6, ny = 6, nz = 2;
    const double lx = 300 * g.scaleX, ly = 300 * g.scaleY, thick = 14;
    solver_printout::PrintoutModel m;
    solver_printout::appendBlock(m, nx, ny, nz, 0, -ly / 2, -thick, lx / nx, ly / ny, thick / nz);
    for (solver_printout::NodeRow& node : m.nodes)
        if (node.z <= -thick + 1e-9)
            node.constraint = 3; // resting on the foundation

    const double wheelLoad = g.pressure * g.tireX * g.tireY;
    std::vector<int> loaded;
    for (int i = 0; i < g.wheels; ++i) {
        int best = 0;
        double bestDistance = 1e300;
        for (size_t k = 0; k < m.nodes.size(); ++k) {
            const solver_printout::NodeRow& node = m.nodes[k];
            if (node.z < -1e-9)
                continue;
            const double d = std::hypot(node.x - g.x[size_t(i)], node.y - g.y[size_t(i)]);
            if (d < bestDistance) {
                bestDistance = d;
                best = int(k) + 1;
            }
        }
        m.loads.push_back({best, 3, 1, -wheelLoad});
        loaded.push_back(best);
    }

    const double radius = std::max(lx, ly) / 3;
    auto deflection = [&](double x, double y) {
        double w = 0;
        for (int i = 0; i < g.wheels; ++i) {
            const double r = std::hypot(x - g.x[size_t(i)], y - g.y[size_t(i)]) / radius;
            w -= 1e-7 * wheelLoad / (1 + r * r);
        }
        return w;
    };
    m.nodalResult = [&](int, int node) -> std::array<double, 4> {
        const solver_printout::NodeRow& p = m.nodes[size_t(node - 1)];
        return {0, 0, deflection(p.x, p.y), 0};
    };
    m.stress = [&](int, int element, int point) -> std::array<double, 7> {
        const auto& c = m.elements[size_t(element - 1)];
        const solver_printout::NodeRow& p = m.nodes[size_t(c[size_t(point - 1)] - 1)];
        // Bending: tension at the bottom, compression at the top.
        const double sx = -2e4 * deflection(p.x, p.y) * (p.z + thick / 2) / (thick / 2);
        return {sx, 0.8 * sx, 0, 0, 0, 0, std::fabs(sx)};
    };

    std::ofstream out("kvlhsp", std::ios::binary | std::ios::trunc);
    out << solver_printout::printoutText(m);
    if (!out.flush()) {
        std::fprintf(stderr, "Korvel: kvlhsp could not be written\n");
        return 1;
    }
    return 0;
}
