/*
 * Reads a file's lines, dropping a trailing CR from each line so that LF and CR LF files read
 * alike.
 */
#include "standin_deck.h"

#include <fstream>

namespace standin {

bool readLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // End of file ends the loop without setting badbit, so only a read error returns false.
    return !in.bad();
}

} // namespace standin
