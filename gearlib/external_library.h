// The external aircraft library file "AircraftLibrary.Ext" in the program
// folder: the aircraft of the external group, the only user data kept
// between runs.
#pragma once

#include "file_replace.h"
#include "gear_types.h"
#include "mod_world.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modFileProcedures {

inline constexpr std::string_view kExternalLibraryName = "AircraftLibrary.Ext";

// The longest line after the first that the library file may hold: far more
// than a name typed into the input box, and small beside memory.
inline constexpr size_t kMaxLibraryLine = 64 * 1024;

// The bytes of the library file. Results are 0 or an errno value.
class LibraryFiles {
public:
    virtual ~LibraryFiles() = default;
    // Reads the file for the reader, which never looks at the first line:
    // that line comes without its characters, its line end alone. A later
    // line longer than kMaxLibraryLine ends the read with EOVERFLOW. A pipe or
    // a device is refused unread (ENOTSUP), a folder with EISDIR. On a
    // failure, content holds the bytes read before it.
    virtual int readLibrary(const std::string& path, std::string& content) = 0;
    // Replaces the file by content as platform::ReplaceFileContent does: a
    // failure leaves the old file whole, or else kept names the copy of its
    // earlier bytes; the file keeps its owner, group, attributes and names, a
    // symbolic link stays and its target is replaced, and a read-only file is
    // refused (EACCES), as writing it in place would be.
    virtual int replace(const std::string& path, const std::string& content,
                        std::vector<platform::KeptEarlier>& kept) = 0;
    // Keeps a copy of the file's bytes under the first free name of path +
    // ".bak", ".bak2", ".bak3", ...; an earlier copy is never replaced. The
    // copy is no more open than the file: its mode, group and attributes, and
    // without the group's or anyone's bits where those cannot be its own.
    // keptPath gets the copy's name, on a failure the name that was tried
    // (path itself when the file cannot be read). ENOENT: no file.
    virtual int keepCopy(const std::string& path, std::string& keptPath) = 0;
};

// The desktop's file layer.
LibraryFiles& PosixLibraryFiles();

// Folder joined with the file name by exactly one "/".
std::string ExternalLibraryPath(const std::string& folder);

// File error codes shown by ShowFileError.
namespace FileError {
inline constexpr int16_t Overflow = 6;           // number too large for its field
inline constexpr int16_t OutOfBounds = 9;        // beyond a table bound (25th wheel)
inline constexpr int16_t TypeMismatch = 13;      // a field that holds no number
inline constexpr int16_t BadFileName = 52;
inline constexpr int16_t BadFileNumber = 64; // shown as a bad file name
inline constexpr int16_t FileNotFound = 53;
inline constexpr int16_t BadFileMode = 54;
inline constexpr int16_t AlreadyOpen = 55;
inline constexpr int16_t DeviceIO = 57;
inline constexpr int16_t TooManyFiles = 67;
inline constexpr int16_t DeviceUnavailable = 68;
inline constexpr int16_t PermissionDenied = 70;
inline constexpr int16_t DiskNotReady = 71;
inline constexpr int16_t PathFileAccess = 75;
inline constexpr int16_t PathNotFound = 76;
} // namespace FileError

// Maps an errno value of an operation on path onto the file error codes.
int16_t FileErrorCode(int err, const std::string& path);

// What the user chose in a file error box.
enum class FileErrorChoice {
    Retry,    // repeat the failing step
    Stop,     // OK or Cancel
    NoBoxOfItsOwn, // nothing was shown; the caller shows its generic box
};

// Shows the box of a file error code (warning icon, title "File Error"),
// with after following its text. The box result goes into world.gMsgAnswer.
FileErrorChoice ShowFileError(int16_t code, const std::string& path, modWorld::WorldState& world,
                              platform::MessageBoxPort& box, const std::string& after = {});

// Appends the file's aircraft at count + 1 onward, raising count by one per
// complete record, never beyond 200. The units line of each record goes into
// gear.gUnitsText. Reports its own failures and always returns; when it stops
// before the end of an existing file, sets world.gExternalFileNotLoaded.
void ReadExternalLibrary(AircraftLibrary& lib, int16_t& count, CurrentGear& gear,
                         modWorld::WorldState& world, platform::MessageBoxPort& box,
                         const std::string& programFolder,
                         LibraryFiles& files = PosixLibraryFiles());

// The file text of the external group: "Format1", then one record per
// aircraft, every line ending in CR LF.
std::string ExternalLibraryText(const AircraftLibrary& lib, const CurrentGear& gear);

// Rewrites the file world.gAppDir + "AircraftLibrary.Ext" from the external
// group. Reports its own failures; the library in memory is never changed.
// A file that start-up could not load in full is first kept beside it, and a
// box says where; if it cannot be kept, the file is not rewritten.
void WriteExternalLibrary(const AircraftLibrary& lib, const CurrentGear& gear,
                          modWorld::WorldState& world, platform::MessageBoxPort& box,
                          LibraryFiles& files = PosixLibraryFiles());

// Replaces every "," by ".".
void CommaToPoint(std::string& text);

} // namespace modFileProcedures
