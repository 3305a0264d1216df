/*
 * Serialises the external group of the aircraft library as CR LF text and writes it over the
 * library file, with retry boxes on failure. ExternalLibraryText walks the group record by record
 * and builds each line with appendLine from masked fields. WriteExternalLibrary first has
 * keepUnloadedAircraft copy the old file aside while world.gExternalFileNotLoaded is set. It then
 * builds the text once and hands it to files.replace until the write succeeds or the user stops
 * retrying. Both failure paths share reportWriteFailure, which turns an errno into the program's
 * file error boxes.
 */
#include "external_library.h"

#include "numtext.h"

#include <cerrno>
#include <initializer_list>

namespace modFileProcedures {

namespace {

// Single-precision fields are formatted from their single-precision value.
template <class T> std::string field(T value, std::string_view mask)
{
    return platform::formatMask(value, mask);
}
// The int16_t wheel count is passed to formatMask as an int.
std::string field(int16_t value, std::string_view mask)
{
    return platform::formatMask(static_cast<int>(value), mask);
}

// Fields right-justified to 12 characters, "," made "." whatever the number
// settings, CR LF at the end.
void appendLine(std::string& out, std::initializer_list<std::string> fields)
{
    std::string line;
    for (const auto& text : fields) {
        int16_t width = 12;
        line += modWorld::RightJustify(width, text);
    }
    // The replacement runs after padding, so it cannot change a field's width, and a number
    // setting that prints a decimal comma still yields points in the file.
    CommaToPoint(line);
    out += line;
    out += "\r\n";
}

} // namespace

// Emits the "Format1" header, then, for each index from the external group's start through
// gAircraftCount, a record of several lines: units, name, gross weight, main gear count, percent
// on main, wheel count, one X Y line per wheel, tire pressure, then X and Y grid lines of min, max
// and division count. An empty group, whose start lies above the count, yields only the header.
std::string ExternalLibraryText(const AircraftLibrary& lib, const CurrentGear& gear)
{
    std::string out = "Format1\r\n";
    for (int i = lib.gGroupStart[lib.gExternalGroup]; i <= lib.gAircraftCount; ++i) {
        // Every record gets the current gear's units text, not a value of its own.
        out += gear.gUnitsText + "\r\n";
        out += lib.gACName[i] + "\r\n";
        appendLine(out, {field(lib.gACGrossWeight[i], "0")});
        appendLine(out, {field(lib.gACMainGears[i], "0")});
        appendLine(out, {field(lib.gACPctOnMain[i], "0.000")});
        appendLine(out, {field(lib.gACWheelCount[i], "0")});
        // Wheels are 1-based: a record of 3 wheels writes 3 two-field lines, each 24 characters
        // plus CR LF.
        for (int j = 1; j <= lib.gACWheelCount[i]; ++j)
            appendLine(out, {field(lib.gACWheelX[i][j], "0.000"),
                             field(lib.gACWheelY[i][j], "0.000")});
        appendLine(out, {field(lib.gACTirePressure[i], "0.000")});
        appendLine(out, {field(lib.gACGridXMin[i], "0.000"),
                         field(lib.gACGridXMax[i], "0.000"),
                         field(lib.gACGridNX[i], "0")});
        appendLine(out, {field(lib.gACGridYMin[i], "0.000"),
                         field(lib.gACGridYMax[i], "0.000"),
                         field(lib.gACGridNY[i], "0")});
    }
    return out;
}

namespace {

// Shows the boxes of a failed write, telling where the earlier content of a
// file that could not be given it back is kept; true when the user asked to
// retry.
bool reportWriteFailure(int err, const std::string& path, modWorld::WorldState& world,
                        platform::MessageBoxPort& box,
                        const std::vector<platform::KeptEarlier>& kept = {})
{
    // The program's numbered error for this errno is used both by the dedicated box and by the
    // fallback text.
    const int16_t code = FileErrorCode(err, path);
    const std::string where = platform::KeptEarlierText(kept);
    const FileErrorChoice choice = ShowFileError(code, path, world, box, where);
    // When ShowFileError has no box for this code, a generic OK box names the code and the path,
    // and its answer is kept in world.gMsgAnswer.
    if (choice == FileErrorChoice::NoBoxOfItsOwn)
        world.gMsgAnswer = box.show("Error # " + std::to_string(code) + " occurred writing\r\nfile " +
                                        path + "." + where,
                                    platform::MsgButtons::OK, platform::MsgIcon::None, "File Error");
    return choice == FileErrorChoice::Retry;
}

// Keeps the file that start-up could not load in full beside it and says
// where. False when it could not be kept.
bool keepUnloadedAircraft(const std::string& path, modWorld::WorldState& world,
                          platform::MessageBoxPort& box, LibraryFiles& files)
{
    std::string kept;
    for (;;) {
        // keepCopy fills kept with the copy's path, so both the failure box and the closing
        // message show that path rather than the library file.
        const int err = files.keepCopy(path, kept);
        if (err == 0)
            break;
        if (err == ENOENT) { // the file is gone: nothing left to keep
            world.gExternalFileNotLoaded = false;
            return true;
        }
        // Declining a retry returns false, and WriteExternalLibrary then leaves the file
        // untouched.
        if (!reportWriteFailure(err, kept, world, box))
            return false;
    }
    // Clearing the flag makes later writes skip the copy, so the file as it stood before the first
    // rewrite is the one kept.
    world.gExternalFileNotLoaded = false;
    world.gMsgAnswer = box.show("Start-up could not load every aircraft of\r\n" + path +
                                    ".\r\n\r\n"
                                    "Before it is rewritten, the file is kept as it was in\r\n" +
                                    kept +
                                    ".\r\n\r\n"
                                    "The aircraft that were not loaded are in that file.",
                                platform::MsgButtons::OK, platform::MsgIcon::Information,
                                "External Library");
    return true;
}

} // namespace

void WriteExternalLibrary(const AircraftLibrary& lib, const CurrentGear& gear,
                          modWorld::WorldState& world, platform::MessageBoxPort& box,
                          LibraryFiles& files)
{
    const std::string path = ExternalLibraryPath(world.gAppDir);
    // A false result stops here, so while the flag is set the file is never overwritten before the
    // copy exists or the file is found gone.
    if (world.gExternalFileNotLoaded && !keepUnloadedAircraft(path, world, box, files))
        return;
    // The text is built once, and every retry sends the same bytes.
    const std::string text = ExternalLibraryText(lib, gear);
    for (;;) {
        // A fresh list on each attempt, so the failure box names only what this attempt kept.
        std::vector<platform::KeptEarlier> kept;
        const int err = files.replace(path, text, kept);
        if (err == 0 || !reportWriteFailure(err, path, world, box, kept))
            return;
    }
}

} // namespace modFileProcedures
