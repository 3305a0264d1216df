// The one program object: every program-wide value of the interactive program.
#pragma once

#include "main_layout.h"

#include <string>

struct TavrolProgram {
    modAMMain::MainLayout layout;

    // Program folder with one trailing "/"; file names are built from it.
    std::string gAppDir;
    std::string helpFile;
    std::string jobName;
};
