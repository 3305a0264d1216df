// The main window's recorded design layout, taken once at start-up and used to
// move the controls that follow a change of the window size.
#pragma once

namespace modAMMain {

// All values in twips.
struct MainLayout {
    bool gLayoutReady = false;
    bool gSmallScreen = false;
    double gDesignHeight = 0;
    double gDesignWidth = 0;
    // Where the controls that follow the window size stood in the design.
    double lstLibFileHeight = 0;
    double lblMessageTop = 0;
    double lblMessageLeft = 0;
    double GrdParmsTop = 0;
    double GrdParmsLeft = 0;
    double cmdHelpTop = 0;
    double cmdHelpLeft = 0;
    double fraEditWheelsLeft = 0;
    double fraLibraryFunctionsLeft = 0;
    double fraFilNmLeft = 0;
    double fraFilNmTop = 0;
    double cmdExitTop = 0;
    double cmdExitLeft = 0;
    double picGearHeight = 0;
    double picGearWidth = 0;
};

} // namespace modAMMain
