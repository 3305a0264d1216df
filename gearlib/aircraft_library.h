// The built-in aircraft library: 168 aircraft in six groups, then the
// external group filled from the external library file.
#pragma once

#include "external_library.h"
#include "gear_types.h"

#include <string>

namespace modGearEdit {

// Fills an empty library: groups 1 to 6 with the built-in aircraft, opens
// group 7 "External Library" at index 169 and reads the external library
// file of programFolder into it. Boxes of the reader show through box.
void BuildAircraftLibrary(AircraftLibrary& lib, CurrentGear& gear, modWorld::WorldState& world,
                          platform::MessageBoxPort& box, const std::string& programFolder,
                          modFileProcedures::LibraryFiles& files =
                              modFileProcedures::PosixLibraryFiles());

} // namespace modGearEdit
