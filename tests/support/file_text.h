// Whole files and their lines, as the tests compare what the programs write.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a text whose every line ends in CR LF. A bare LF, a stray CR or a
// last line without its line end fails the test; the line is kept all the same.
inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            ADD_FAILURE() << "text ends without CR LF: " << text.substr(start);
            lines.push_back(text.substr(start));
            break;
        }
        if (lf == start || text[lf - 1] != '\r')
            ADD_FAILURE() << "bare LF after line " << lines.size() + 1;
        const size_t end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
        std::string l = text.substr(start, end - start);
        if (l.find('\r') != std::string::npos)
            ADD_FAILURE() << "stray CR in line " << lines.size() + 1;
        lines.push_back(std::move(l));
        start = lf + 1;
    }
    return lines;
}
