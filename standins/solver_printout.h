// Writes solver printouts in the layout the post-processor reads, from a small
// description of a model and its results: the printout of the solver stand-in,
// the post-processor's test fixtures and the benchmark's large printouts.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace solver_printout {

struct NodeRow {
    int constraint = 0;
    double x = 0.0, y = 0.0, z = 0.0;
};

struct SpringRow {
    int node1 = 0, node2 = 0, material = 1;
};

struct LoadRow {
    int node = 0, direction = 0, curve = 0;
    double value = 0.0;
};

struct TemperatureRow {
    int node = 0;
    double first = 0.0, second = 0.0;
};

struct SlideInterface {
    int firstListRows = 0, secondListRows = 0;
};

// First 17 characters of every page's title line.
inline const std::string kPageTitle = "1  Rigid pavement model  -  solver printout";

struct PrintoutModel {
    std::vector<NodeRow> nodes;
    std::vector<std::array<int, 8>> elements;
    bool discrete = false;
    std::vector<int> springMaterialDirections;
    std::vector<SpringRow> springs;
    std::vector<SlideInterface> slides;
    int loadCurves = 1;
    std::vector<LoadRow> loads;
    bool temperatureProfile = false;
    std::vector<TemperatureRow> temperatures;  // in printed order
    int steps = 1;
    // Results; absent ones print as zeros.
    std::function<std::array<double, 4>(int step, int node)> nodalResult;
    std::function<std::array<double, 7>(int step, int element, int point)> stress;

    // Layout.
    int elementsPerPage = 5;        // element blocks per page of a step's element printout
    bool pageTitleSection = true;   // the page-title section at the top
    bool trimmedKeys = false;       // key lines hold the key alone, trailing blanks cut
    bool tailAfterLastPage = true;  // the tail lines also after a table's last page
    std::map<std::string, int> fillerBefore;  // extra lines before a key line
    // Counts printed in place of the true ones.
    std::optional<int> printedNodes, printedElements, printedSteps, printedSprings;
};

// Section keys, 17 characters each.
namespace keys {
inline const std::string kTitle = " *      The incom";
inline const std::string kCard2 = " CONTROL CARD # 2";
inline const std::string kCard3 = " CONTROL CARD # 3";
inline const std::string kCard4 = " CONTROL CARD # 4";
inline const std::string kCard7 = " CONTROL CARD # 7";
inline const std::string kNodes = " NODAL POINT data";
inline const std::string kElements = " HEXAHEDERON ELEM";
inline const std::string kDiscrete = " DISCRETE ELEMENT";
inline const std::string kSpringTypes = " spring-damper ty";
inline const std::string kSlides = " d e f i n i t i ";
inline const std::string kLoads = " CONCENTRATED NOD";
inline const std::string kTemperatures = " TEMPERATURE PROF";
inline const std::string kNodalPrintout = " n o d a l   p r ";
inline const std::string kElementPrintout = " e l e m e n t   ";
inline const std::string kDiscretePrintout = " d i s c r e t e ";
}  // namespace keys

std::string printoutText(const PrintoutModel& model);
void writePrintout(const PrintoutModel& model, std::FILE* out);

// Appends a box of nx x ny x nz hexahedral elements and its own nodes, numbered
// after those already in the model.
void appendBlock(PrintoutModel& model, int nx, int ny, int nz, double x0, double y0, double z0,
                 double dx, double dy, double dz);

}  // namespace solver_printout
