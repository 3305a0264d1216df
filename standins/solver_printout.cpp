/*
 * Renders a PrintoutModel as the solver's fixed-column printout, either into a string or into a
 * FILE. Writer walks the model once in a fixed order: title, control-card counts, node and element
 * tables, the optional discrete, sliding-interface, load and temperature sections, then a nodal,
 * element and optional discrete block for each time step, and a closing line. Every line goes
 * through a Sink, which buffers the text and, when it has a file, writes it out in chunks.
 * appendBlock fills a model with a regular brick mesh whose node numbers match its element
 * corners.
 */
#include "solver_printout.h"

#include <cstdarg>
#include <cstring>

namespace solver_printout {

namespace {

// Collects output lines in text_. With a null file it only accumulates, so take() returns the
// whole printout. With a file it writes out whenever more than 1 MiB is buffered, and once more on
// destruction.
class Sink {
public:
    explicit Sink(std::FILE* file) : file_(file) {}
    ~Sink() { flush(); }

    void line(const std::string& text)
    {
        text_ += text;
        text_ += '\n';
        if (file_ != nullptr && text_.size() > (1u << 20))
            flush();
    }
    void linef(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // vsnprintf truncates a formatted line to the 511 characters the buffer holds. The widest
        // rows built here, the stress rows, are about 95 characters.
        char buf[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf, sizeof buf, format, args);
        va_end(args);
        line(buf);
    }
    // Emits n padding lines, each five blanks and a dot, wherever the layout needs a fixed number
    // of lines between its rows.
    void filler(int n)
    {
        for (int i = 0; i < n; ++i)
            line("     .");
    }
    // Moves the buffer out. With a file, anything already flushed is no longer in text_, so only
    // the string form relies on this.
    std::string take() { return std::move(text_); }
    void flush()
    {
        if (file_ != nullptr && !text_.empty()) {
            std::fwrite(text_.data(), 1, text_.size(), file_);
            text_.clear();
        }
    }

private:
    std::FILE* file_;
    std::string text_;
};

class Writer {
public:
    Writer(const PrintoutModel& m, Sink& out) : m_(m), out_(out) {}

    // Writes a 17-character section key, after the number of filler lines that fillerBefore gives
    // for that key. With trimmedKeys the rest of the header is dropped and the key's trailing
    // blanks are cut, so kSlides prints as " d e f i n i t i".
    void key(const std::string& key17, const char* rest)
    {
        auto it = m_.fillerBefore.find(key17);
        if (it != m_.fillerBefore.end())
            out_.filler(it->second);
        if (m_.trimmedKeys) {
            std::string k = key17;
            while (!k.empty() && k.back() == ' ')
                k.pop_back();
            out_.line(k);
        } else {
            out_.line(key17 + rest);
        }
    }

    // Count line: text in columns 1-60, count in 61-65.
    void countLine(const char* text, int count) { out_.linef("%-60.60s%5d", text, count); }
    // The precision in %-51.51s both pads and cuts the text to exactly 51 characters, so the count
    // always starts in the same column. The slide form does the same with 46 and 8.
    void discreteCountLine(const char* text, int count) { out_.linef("%-51.51s%7d", text, count); }
    void slideCountLine(const char* text, int count) { out_.linef("%-46.46s%8d", text, count); }

    // Prints n rows in pages of page rows. Each page opens with head filler lines and ends with
    // tail filler lines, except the last page, which gets them only when tailAfterLastPage is set.
    // For n = 120 and page = 50 the pages hold 50, 50 and 20 rows. The first == 0 test and the
    // break make an empty table still print one page with no rows.
    template <class Row>
    void paged(int n, int page, int head, int tail, Row&& row)
    {
        for (int first = 0; first < n || first == 0; first += page) {
            out_.filler(head);
            for (int i = first; i < n && i < first + page; ++i)
                row(i);
            if (first + page < n || m_.tailAfterLastPage)
                out_.filler(tail);
            if (n <= 0)
                break;
        }
    }

    void write()
    {
        // The printed* overrides change only the numbers in the count lines. The tables and the
        // step loop still use the real sizes of nodes, elements, springs and steps.
        const int nn = m_.printedNodes.value_or(int(m_.nodes.size()));
        const int ne = m_.printedElements.value_or(int(m_.elements.size()));
        const int ns = m_.printedSteps.value_or(m_.steps);
        const int nsp = m_.printedSprings.value_or(int(m_.springs.size()));
        out_.line("1");
        out_.line("     pavement model, solver run");
        if (m_.pageTitleSection) {
            key(keys::kTitle, "ing data is summarised on the following pages      *");
            out_.filler(2);
            out_.line(kPageTitle);
        }
        key(keys::kCard2, "   model size");
        out_.filler(7);
        countLine("     number of nodal points . . . . . . . . . . . . . .", nn);
        out_.filler(1);
        countLine("     number of hexahedral elements  . . . . . . . . . .", ne);
        out_.filler(7);
        countLine("     number of sliding interfaces . . . . . . . . . . .", int(m_.slides.size()));
        out_.filler(3);
        countLine("     discrete elements (0 = none) . . . . . . . . . . .", m_.discrete ? 1 : 0);
        key(keys::kCard3, "   time steps");
        out_.filler(3);
        countLine("     number of time steps . . . . . . . . . . . . . . .", ns);
        key(keys::kCard4, "   loads");
        out_.filler(3);
        countLine("     number of load curves  . . . . . . . . . . . . . .", m_.loadCurves);
        out_.filler(3);
        countLine("     number of concentrated nodal loads . . . . . . . .", int(m_.loads.size()));
        key(keys::kCard7, "   temperatures");
        out_.filler(17);
        countLine("     temperature profile (0 = none) . . . . . . . . . .",
                  m_.temperatureProfile ? 1 : 0);

        key(keys::kNodes, " (n o d a l   c o o r d i n a t e s)");
        // Node rows carry a 1-based node number, the constraint code and the coordinates, 50 nodes
        // to a page.
        paged(int(m_.nodes.size()), 50, 3, 6, [&](int i) {
            const NodeRow& r = m_.nodes[std::size_t(i)];
            out_.linef("%8d%8d%17.4f%20.4f%20.4f", i + 1, r.constraint, r.x, r.y, r.z);
        });
        key(keys::kElements, "ENTS");
        paged(int(m_.elements.size()), 50, 3, 6, [&](int e) {
            const auto& c = m_.elements[std::size_t(e)];
            // Each element row holds its 1-based number, a constant 1 and the eight corner node
            // numbers as stored.
            out_.linef("%7d%7d%8d%8d%8d%8d%8d%8d%8d%8d", e + 1, 1, c[0], c[1], c[2], c[3], c[4],
                       c[5], c[6], c[7]);
        });
        if (m_.discrete) {
            key(keys::kDiscrete, "S");
            out_.filler(1);
            discreteCountLine("     number of discrete element materials . . . .",
                              int(m_.springMaterialDirections.size()));
            out_.filler(1);
            discreteCountLine("     number of discrete elements  . . . . . . . .", nsp);
            key(keys::kSpringTypes, "pe materials");
            // One block per spring material, with its direction code. The stiffness is always
            // 1000.0, and each spring row ends with the constant 1.0.
            for (int d : m_.springMaterialDirections) {
                out_.filler(2);
                out_.linef("%-41.41s%12.4f", "     stiffness . . . . . . . . . . . . .", 1000.0);
                out_.linef("%-41.41s%5d", "     direction code  . . . . . . . . . .", d);
                out_.filler(3);
            }
            paged(int(m_.springs.size()), 50, 4, 1, [&](int j) {
                const SpringRow& s = m_.springs[std::size_t(j)];
                out_.linef("%13d%7d%7d%7d%19.6f", j + 1, s.node1, s.node2, s.material, 1.0);
            });
        }
        if (!m_.slides.empty()) {
            key(keys::kSlides, "o n   o f   s l i d i n g   i n t e r f a c e s");
            // Segment numbers run on across all interfaces. The rows carry the fixed columns 1-4
            // for the first side and 5-8 for the second. The count lines give the second side
            // before the first, while the rows list the first side first.
            int segment = 0;
            for (const SlideInterface& s : m_.slides) {
                out_.filler(2);
                slideCountLine("     number of segments, second side  . . .", s.secondListRows);
                slideCountLine("     number of segments, first side . . . .", s.firstListRows);
                out_.filler(1);
                out_.filler(3);
                for (int i = 0; i < s.firstListRows; ++i)
                    out_.linef("%7d%9d%9d%9d%9d", ++segment, 1, 2, 3, 4);
                out_.filler(3);
                for (int i = 0; i < s.secondListRows; ++i)
                    out_.linef("%7d%9d%9d%9d%9d", ++segment, 5, 6, 7, 8);
                out_.filler(6);
            }
        }
        if (!m_.loads.empty()) {
            key(keys::kLoads, "AL LOADS");
            out_.filler(2);
            // Loads are listed in model order in a single run, without paging.
            for (const LoadRow& l : m_.loads)
                out_.linef("%9d%11d%9d%17.4f", l.node, l.direction, l.curve, l.value);
        }
        if (m_.temperatureProfile) {
            key(keys::kTemperatures, "ILE");
            paged(int(m_.temperatures.size()), 50, 4, 6, [&](int i) {
                const TemperatureRow& t = m_.temperatures[std::size_t(i)];
                out_.linef("%9d%18.7f%18.7f", t.node, t.first, t.second);
            });
        }
        // Steps are numbered from 1, and each one gets a full set of result blocks.
        for (int s = 1; s <= m_.steps; ++s)
            writeStep(s);
        out_.line("     normal termination");
    }

    // Writes the results of step s. The callbacks receive 1-based step, node, element and point
    // numbers, and an empty callback yields zeros.
    void writeStep(int s)
    {
        key(keys::kNodalPrintout, "i n t o u t   f o r   t i m e   s t e p");
        paged(int(m_.nodes.size()), 50, 2, 6, [&](int i) {
            std::array<double, 4> v{};
            if (m_.nodalResult)
                v = m_.nodalResult(s, i + 1);
            out_.linef("%6d%14.5E%13.5E%13.5E%13.5E", i + 1, v[0], v[1], v[2], v[3]);
        });
        key(keys::kElementPrintout, "s t r e s s   c a l c u l a t i o n s");
        out_.filler(4);
        const int ne = int(m_.elements.size());
        // Each element gets eight rows, one per integration point. A blank line follows, and then
        // either a second blank line or a page break.
        for (int e = 1; e <= ne; ++e) {
            for (int p = 1; p <= 8; ++p) {
                std::array<double, 7> v{};
                if (m_.stress)
                    v = m_.stress(s, e, p);
                out_.linef("%7d%-11s%11.4E%11.4E%11.4E%11.4E%11.4E%11.4E%11.4E", p, "   hex", v[0],
                           v[1], v[2], v[3], v[4], v[5], v[6]);
            }
            out_.line("");
            // A break follows every elementsPerPage-th element but never the last element. With 5
            // per page and 12 elements, breaks come after elements 5 and 10. A zero or negative
            // elementsPerPage gives no breaks at all.
            const bool pageBreak = m_.elementsPerPage > 0 && e % m_.elementsPerPage == 0 && e < ne;
            if (pageBreak) {
                out_.line(kPageTitle);
                out_.filler(5);
                out_.filler(4);
            } else {
                out_.line("");
            }
        }
        if (m_.discrete) {
            key(keys::kDiscretePrintout, "  e l e m e n t   r e s u l t s");
            // Spring results are paged 40 to a page and print zeros throughout.
            paged(int(m_.springs.size()), 40, 4, 6, [&](int j) {
                out_.linef("%11d%8d%17.5E%16.5E%17.5E", j + 1, 1, 0.0, 0.0, 0.0);
            });
        }
    }

private:
    const PrintoutModel& m_;
    Sink& out_;
};

}  // namespace

// The Sink has no file, so take() moves out the whole text. Its destructor's flush then finds no
// file and writes nothing.
std::string printoutText(const PrintoutModel& model)
{
    Sink sink(nullptr);
    Writer(model, sink).write();
    return sink.take();
}

// The text reaches out in chunks as the buffer passes 1 MiB. The rest is written when sink goes
// out of scope, so the file is complete only once this returns. out is left open.
void writePrintout(const PrintoutModel& model, std::FILE* out)
{
    Sink sink(out);
    Writer(model, sink).write();
}

void appendBlock(PrintoutModel& model, int nx, int ny, int nz, double x0, double y0, double z0,
                 double dx, double dy, double dz)
{
    const int base = int(model.nodes.size());  // node numbers base + 1 ...
    // Gives the node number of grid point (i, j, k): i varies fastest, then j, then k, and
    // numbering starts after the base nodes already in the model. This matches the push order of
    // the loop below, which adds every node free (constraint 0).
    auto id = [&](int i, int j, int k) { return base + 1 + i + (nx + 1) * (j + (ny + 1) * k); };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                model.nodes.push_back({0, x0 + i * dx, y0 + j * dy, z0 + k * dz});
    // Corners go round the bottom face as (i,j), (i+1,j), (i+1,j+1), (i,j+1), then the same on the
    // top face. A 1x1x1 block in an empty model gets nodes 1-8 and the element {1, 2, 4, 3, 5, 6,
    // 8, 7}.
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                model.elements.push_back({id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k),
                                          id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1),
                                          id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)});
}

}  // namespace solver_printout
