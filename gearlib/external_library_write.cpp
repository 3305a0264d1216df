#include "external_library.h"

#include "numtext.h"

#include <initializer_list>

namespace modFileProcedures {

namespace {

// Single-precision fields are formatted from their single-precision value.
template <class T> std::string field(T value, std::string_view mask)
{
    return platform::formatMask(value, mask);
}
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
    CommaToPoint(line);
    out += line;
    out += "\r\n";
}

} // namespace

std::string ExternalLibraryText(const AircraftLibrary& lib, const CurrentGear& gear)
{
    std::string out = "Format1\r\n";
    for (int i = lib.gGroupStart[lib.gExternalGroup]; i <= lib.gAircraftCount; ++i) {
        out += gear.gUnitsText + "\r\n";
        out += lib.gACName[i] + "\r\n";
        appendLine(out, {field(lib.gACGrossWeight[i], "0")});
        appendLine(out, {field(lib.gACMainGears[i], "0")});
        appendLine(out, {field(lib.gACPctOnMain[i], "0.000")});
        appendLine(out, {field(lib.gACWheelCount[i], "0")});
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

void WriteExternalLibrary(const AircraftLibrary& lib, const CurrentGear& gear,
                          modWorld::WorldState& world, platform::MessageBoxPort& box,
                          LibraryFiles& files)
{
    const std::string path = ExternalLibraryPath(world.gAppDir);
    const std::string text = ExternalLibraryText(lib, gear);
    for (;;) {
        int err = files.replace(path, text);
        if (err == 0)
            return;
        int16_t code = FileErrorCode(err, path);
        int16_t r = ShowFileError(code, path, world, box);
        if (r == 0)
            continue;
        if (r == 3) {
            world.gMsgAnswer = box.show("Error # " + std::to_string(code) +
                                            " occurred writing\r\nfile " + path + ".",
                                        platform::MsgButtons::OK, platform::MsgIcon::None,
                                        "File Error");
        }
        return;
    }
}

} // namespace modFileProcedures
