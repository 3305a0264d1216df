// Names the rows of a GoogleTest table after their case's own `name`, with
// every character a test name cannot hold turned into "_":
// INSTANTIATE_TEST_SUITE_P(Rows, SomeTable, ::testing::ValuesIn(kCases), CaseName());
#pragma once

#include <cctype>
#include <string>

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};
