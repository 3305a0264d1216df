// A step of the test's own between two steps of the code under test: while
// an OpenSeam lives, its step runs once, just before the first open(2) call
// that match picks, and then that open goes on. A test program that links
// open_seam.cpp puts its own open() in front of the system's for this.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

class OpenSeam {
public:
    using Match = std::function<bool(const std::string& path, int flags)>;
    OpenSeam(Match match, std::function<void()> step);
    ~OpenSeam();
    OpenSeam(const OpenSeam&) = delete;
    OpenSeam& operator=(const OpenSeam&) = delete;

    bool ran() const;
};

} // namespace testsupport
