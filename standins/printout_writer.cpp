/*
 * Builds a whole solver printout in memory from a PrintModel: a header of counts, node coordinates
 * and element corner lists in pages, any concentrated loads, then for each time step the nodal
 * results and the stresses at eight points per element, ending with a termination line. Out
 * gathers every line into one string and pads sections with dot lines. appendBrickBlock fills the
 * model with a regular block before printoutText is called. Results come from the model's optional
 * callbacks; where one is unset, zeros are printed.
 */
#include "printout_writer.h"

#include <cstdarg>

namespace standin {

namespace {

// Every page starts with this title; the element printout breaks pages with it.
const std::string kPageTitle = "1  Rigid pavement model  -  Korvel stand-in printout";
// With 147 rows, paged gives pages of 50, 50 and 47, with tail lines after the first two pages
// only.
constexpr int kRowsPerPage = 50;
// The stress printout repeats the page title after every fifth element except the last one.
constexpr int kElementsPerPage = 5;

class Out {
public:
    void line(const std::string& s)
    {
        text_ += s;
        text_ += '\n';
    }
    void linef(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char buf[512];
        va_list args;
        va_start(args, format);
        // A formatted line longer than 511 characters is cut short by vsnprintf.
        std::vsnprintf(buf, sizeof buf, format, args);
        va_end(args);
        line(buf);
    }
    void filler(int n)
    {
        for (int i = 0; i < n; ++i)
            line("     .");
    }
    // Count line: text in columns 1-60, the count in 61-65.
    void count(const char* text, int n) { linef("%-60.60s%5d", text, n); }

    // n rows in pages: head lines before every page, tail lines after every
    // page but the last.
    template <class Row>
    void paged(int n, int head, int tail, Row&& row)
    {
        // A page boundary falls at each multiple of kRowsPerPage; the tail check stops filler
        // after the final page, even when n is an exact multiple.
        for (int first = 0; first < n; first += kRowsPerPage) {
            filler(head);
            for (int i = first; i < n && i < first + kRowsPerPage; ++i)
                row(i);
            if (first + kRowsPerPage < n)
                filler(tail);
        }
    }

    // Moving the text out leaves Out's string valid but unspecified, so take is meant to be called
    // once, at the end.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

void writeStep(const PrintModel& m, int s, Out& out)
{
    // The step number follows the text with no space, giving "step1".
    out.line(" n o d a l   p r i n t o u t   f o r   t i m e   s t e p" + std::to_string(s));
    // Node numbers in the printout are 1-based, and nodalResult gets the step and that 1-based
    // number.
    out.paged(int(m.nodes.size()), 2, 6, [&](int i) {
        std::array<double, 4> v{};
        if (m.nodalResult)
            v = m.nodalResult(s, i + 1);
        out.linef("%6d%14.5E%13.5E%13.5E%13.5E", i + 1, v[0], v[1], v[2], v[3]);
    });
    out.line(" e l e m e n t   s t r e s s   c a l c u l a t i o n s");
    out.filler(4);
    const int ne = int(m.elements.size());
    for (int e = 1; e <= ne; ++e) {
        for (int p = 1; p <= 8; ++p) {
            std::array<double, 7> v{};
            if (m.stress)
                v = m.stress(s, e, p);
            out.linef("%7d%-11s%11.4E%11.4E%11.4E%11.4E%11.4E%11.4E%11.4E", p, "   hex", v[0], v[1],
                      v[2], v[3], v[4], v[5], v[6]);
        }
        out.line("");
        // With 72 elements, the title comes after elements 5, 10 and so on up to 70, but not after
        // 72.
        if (e % kElementsPerPage == 0 && e < ne) {
            out.line(kPageTitle);
            out.filler(9);
        } else {
            out.line("");
        }
    }
}

} // namespace

void appendBrickBlock(PrintModel& model, int nx, int ny, int nz, double x0, double y0, double z0,
                      double dx, double dy, double dz)
{
    const int base = int(model.nodes.size());
    // Node numbers run with x fastest, then y, then z, after the nodes already in the model; with
    // base 0 and nx = ny = 6, id(1, 2, 0) is 1 + 1 + 7 * 2 = 16.
    auto id = [&](int i, int j, int k) { return base + 1 + i + (nx + 1) * (j + (ny + 1) * k); };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                model.nodes.push_back({0, x0 + i * dx, y0 + j * dy, z0 + k * dz});
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                model.elements.push_back({id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k),
                                          id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1),
                                          id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)});
}

std::string printoutText(const PrintModel& m)
{
    Out out;
    out.line("1");
    out.line("     Korvel stand-in solver");
    out.line(" *      The incoming data is summarised on the following pages      *");
    out.filler(2);
    out.line(kPageTitle);

    out.line(" CONTROL CARD # 2   model size");
    out.filler(7);
    out.count("     number of nodal points . . . . . . . . . . . . . .", int(m.nodes.size()));
    out.filler(1);
    out.count("     number of hexahedral elements  . . . . . . . . . .", int(m.elements.size()));
    out.filler(7);
    out.count("     number of sliding interfaces . . . . . . . . . . .", 0);
    out.filler(3);
    out.count("     discrete elements (0 = none) . . . . . . . . . . .", 0);
    out.line(" CONTROL CARD # 3   time steps");
    out.filler(3);
    out.count("     number of time steps . . . . . . . . . . . . . . .", m.steps);
    out.line(" CONTROL CARD # 4   loads");
    out.filler(3);
    out.count("     number of load curves  . . . . . . . . . . . . . .", 1);
    out.filler(3);
    out.count("     number of concentrated nodal loads . . . . . . . .", int(m.loads.size()));
    out.line(" CONTROL CARD # 7   temperatures");
    out.filler(17);
    out.count("     temperature profile (0 = none) . . . . . . . . . .", 0);

    out.line(" NODAL POINT data  (n o d a l   c o o r d i n a t e s)");
    out.paged(int(m.nodes.size()), 3, 6, [&](int i) {
        const PrintNode& r = m.nodes[size_t(i)];
        out.linef("%8d%8d%17.4f%20.4f%20.4f", i + 1, r.constraint, r.x, r.y, r.z);
    });
    out.line(" HEXAHEDERON ELEMENTS");
    out.paged(int(m.elements.size()), 3, 6, [&](int e) {
        const auto& c = m.elements[size_t(e)];
        out.linef("%7d%7d%8d%8d%8d%8d%8d%8d%8d%8d", e + 1, 1, c[0], c[1], c[2], c[3], c[4], c[5],
                  c[6], c[7]);
    });
    // Without loads the section is left out, while the load count line above still prints 0.
    if (!m.loads.empty()) {
        out.line(" CONCENTRATED NODAL LOADS");
        out.filler(2);
        for (const PrintLoad& l : m.loads)
            out.linef("%9d%11d%9d%17.4f", l.node, l.direction, l.curve, l.value);
    }
    // Steps are numbered from 1, and none are printed when m.steps is 0 or less.
    for (int s = 1; s <= m.steps; ++s)
        writeStep(m, s, out);
    out.line("     normal termination");
    return out.take();
}

} // namespace standin
