// Stand-in for the outside mesh generator library. The real generator turns
// the mesh deck and the mesh parameter file into the solver's input deck; this
// one only checks that both are there and writes a deck that our stand-in
// solver understands: the two files copied into counted blocks.
#include "standin_deck.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kArgumentLength = 72;

// The job path less a four-character extension, as the parameter file is named.
std::string jobBase(const std::string& job)
{
    const size_t n = job.size();
    return n >= 4 && job[n - 4] == '.' ? job.substr(0, n - 4) : job;
}

bool writeDeck(const std::string& job, const std::vector<std::string>& parameters,
               const std::vector<std::string>& deck)
{
    // Written under a temporary name and renamed, so that whoever waits for
    // the deck never sees it half written.
    const std::string temporary = job + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << standin::kDeckTitle << "\r\n";
        out << standin::kParametersBlock << ' ' << parameters.size() << "\r\n";
        for (const std::string& l : parameters)
            out << l << "\r\n";
        out << standin::kMeshDeckBlock << ' ' << deck.size() << "\r\n";
        for (const std::string& l : deck)
            out << l << "\r\n";
        out << standin::kDeckEnd << "\r\n";
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), job.c_str()) == 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void TOLMECMAIN(const char* padded)
{
    if (!padded)
        return;
    std::string job(padded, strnlen(padded, kArgumentLength));
    while (!job.empty() && job.back() == '#')
        job.pop_back();

    std::vector<std::string> deck, parameters;
    if (!standin::readLines(job + ".ing", deck)) {
        std::fprintf(stderr, "TOLMECMAIN: mesh deck %s.ing not found\n", job.c_str());
        return;
    }
    if (!standin::readLines(jobBase(job) + ".rgd", parameters)) {
        std::fprintf(stderr, "TOLMECMAIN: mesh parameter file %s.rgd not found\n",
                     jobBase(job).c_str());
        return;
    }
    if (!writeDeck(job, parameters, deck))
        std::fprintf(stderr, "TOLMECMAIN: solver deck %s could not be written\n", job.c_str());
}
