// Start-up of the interactive program and the main window's layout rule.
#pragma once

#include <string>

class frmGear;

namespace modAMMain {

// Runs the start-up steps and shows the window; the caller then runs the
// event loop.
void Main(frmGear& window);

void RecordMainLayout(frmGear& window);
void SetupParmsGrid(frmGear& window);
void ArrangeMainWindow(frmGear& window);

// Appends "/" to a folder name unless it already ends in one.
std::string withTrailingSlash(std::string folder);

} // namespace modAMMain
