/*
 * Tests reading and writing the external aircraft library file through BuildAircraftLibrary and
 * WriteExternalLibrary, with either the POSIX file layer or ScriptedFiles, which injects errno
 * failures into it. Reading loads the complete records after the file's first line into the group
 * that starts at index 169, after the 168 built-in records, and shows a box for each failure;
 * ShowFileError and FileErrorCode map errno values onto numbered codes and their boxes. When
 * start-up did not load a file in full, the first rewrite keeps a copy of it beside the library
 * before writing. A failed write leaves the earlier bytes whole, and in a folder shared as /tmp
 * is, a link another user made is neither kept nor written through.
 */
#include "aircraft_library.h"
#include "current_gear.h"
#include "external_library.h"
#include "failing_disk.h"
#include "file_access.h"
#include "file_size_limit.h"
#include "numtext.h"
#include "other_user.h"
#include "temp_folder.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using modFileProcedures::LibraryFiles;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// One record as the writer lays it out, from its field texts.
std::string recordText(const std::string& name, int wheels, const std::string& gross = "100000")
{
    // Right-justifies a field text in 12 characters, as the writer's columns are; every text
    // passed here is at most 12 long.
    auto f = [](const std::string& t) { return std::string(12 - t.size(), ' ') + t; };
    // Lines are: units, name, gross weight, main gears, percent on main, wheel count, an X Y line
    // per wheel, tire pressure, then X min, X max, NX and Y min, Y max, NY.
    std::string r = "English Units\r\n" + name + "\r\n" + f(gross) + "\r\n" + f("2") + "\r\n" +
                    f("95.000") + "\r\n" + f(std::to_string(wheels)) + "\r\n";
    for (int j = 1; j <= wheels; ++j)
        r += f(std::to_string(j) + ".000") + f("-13.500") + "\r\n";
    r += f("200.000") + "\r\n" + f("0.000") + f("0.000") + f("0") + "\r\n" + f("-13.000") +
         f("0.000") + f("6") + "\r\n";
    return r;
}

// n two-wheel records named Gear firstNumber, Gear firstNumber + 1 and so on.
std::string records(int n, int firstNumber = 1)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += recordText("Gear " + std::to_string(firstNumber + i), 2);
    return s;
}

// The generic box for a read failure whose code has no box of its own.
std::vector<std::string> readErrorLines(int code, const std::string& path)
{
    return {"Error # " + std::to_string(code) + " occurred reading",
            "file " + path + ".",
            "",
            "It may have been caused by a corrupted file or by",
            "a file with incorrect format. Please check the file.",
            "",
            "If the error occurred during startup, try loading",
            "another job or create a new job. Repair or delete",
            "the bad job file as soon as possible."};
}

// Each test gets its own temporary folder as the program folder, and a fresh library.
struct LibraryFixture : ::testing::Test {
    std::unique_ptr<AircraftLibrary> lib = std::make_unique<AircraftLibrary>();
    CurrentGear gear;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    TempFolder folder;

    std::string path() const { return folder.file("AircraftLibrary.Ext"); }

    // The build reads the library from the folder; gAppDir is set after it, so later writes go to
    // the same folder.
    void build(LibraryFiles& files = modFileProcedures::PosixLibraryFiles())
    {
        modGearEdit::BuildAircraftLibrary(*lib, gear, world, box, folder.path(), files);
        world.gAppDir = folder.path() + "/";
    }
    // The built-in records fill indexes 1 to 168, so the external group's size is the count less
    // 168.
    int external() const { return lib->gAircraftCount - 168; }

    // Appends the aircraft at the end of the external group.
    void add(const std::string& name, std::vector<std::pair<float, float>> wheels,
             float gross = 100000, float pct = 95, float mainGears = 2)
    {
        // The new record takes the next index; tire pressure 200, Y min -13 and NY 6 match what
        // recordText writes, so a written and reread record compares equal.
        int i = ++lib->gAircraftCount;
        lib->gACName[i] = name;
        lib->gACGrossWeight[i] = gross;
        lib->gACMainGears[i] = mainGears;
        lib->gACPctOnMain[i] = pct;
        lib->gACWheelCount[i] = static_cast<int16_t>(wheels.size());
        for (size_t j = 0; j < wheels.size(); ++j) {
            lib->gACWheelX[i][j + 1] = wheels[j].first;
            lib->gACWheelY[i][j + 1] = wheels[j].second;
        }
        lib->gACTirePressure[i] = 200;
        lib->gACGridYMin[i] = -13;
        lib->gACGridNY[i] = 6;
    }
};

// ---- Reading -------------------------------------------------------------

struct ReadCase {
    const char* what;
    const char* file;      // nullptr: no file at all
    std::string bytes;
    // External aircraft expected after the build.
    int loaded;
    std::string title;     // empty: no box
    int errorCode;         // for the "Error # " box
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadFiles : public LibraryFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadFiles, LoadsCompleteRecordsAndShowsTheBoxesOfItsFailures)
{
    const auto& c = GetParam();
    if (c.file)
        folder.write(c.file, c.bytes);
    build();
    EXPECT_EQ(external(), c.loaded);
    // The external group starts at 169 whatever the file holds.
    EXPECT_EQ(lib->gGroupStart[7], 169);
    if (c.title.empty()) {
        // The message is built only when the expectation fails, which means a box was shown.
        EXPECT_TRUE(box.shown.empty()) << box.shown.front().title;
        return;
    }
    ASSERT_FALSE(box.shown.empty());
    const auto& last = box.shown.back();
    EXPECT_EQ(last.title, c.title);
    // Cases with a code show the generic read box, with OK and no icon.
    if (c.errorCode) {
        EXPECT_EQ(last.lines, readErrorLines(c.errorCode, path()));
        EXPECT_EQ(last.buttons, MsgButtons::OK);
        EXPECT_EQ(last.icon, MsgIcon::None);
    }
    if (c.title == "Too Many Sections") {
        EXPECT_EQ(last.lines, (std::vector<std::string>{
                                  "The maximum number of aircraft allowed is 200.",
                                  "The external library file exceeds this value.",
                                  "No more aircraft will be loaded."}));
        EXPECT_EQ(last.icon, MsgIcon::None);
    }
}

// The library's file name in the program folder, for reading and writing alike.
const std::string kName = "AircraftLibrary.Ext";

// A missing file loads nothing and shows File Error; an empty or format-only file loads nothing
// silently, and the first line is never checked. 32 external records fill the 200 places (168 +
// 32), and a 33rd raises Too Many Sections. A record of 25 or of 0 wheels stops reading with code
// 9, a wheel count of 40000 with 6, a non-number with 13 and an overlong line with 75, keeping the
// records before. A record cut short is dropped silently, and line feeds alone or commas between
// numbers read as well.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadFiles,
    ::testing::Values(
        ReadCase{"NoFile", nullptr, "", 0, "File Error", 0},
        ReadCase{"ZeroBytes", kName.c_str(), "", 0, "", 0},
        ReadCase{"FormatLineOnly", kName.c_str(), "Format1\r\n", 0, "", 0},
        ReadCase{"AnyFirstLine", kName.c_str(), "Format9 whatever", 0, "", 0},
        ReadCase{"ThirtyTwoRecords", kName.c_str(), "Format1\r\n" + records(32), 32, "", 0},
        ReadCase{"ThirtyThreeRecords", kName.c_str(), "Format1\r\n" + records(33), 32,
                 "Too Many Sections", 0},
        ReadCase{"TwentyFiveWheels", kName.c_str(),
                 "Format1\r\n" + records(2) + recordText("Big", 25) + records(1, 9), 2,
                 "File Error", 9},
        ReadCase{"NoWheels", kName.c_str(), "Format1\r\n" + records(1) + recordText("None", 0), 1,
                 "File Error", 9},
        ReadCase{"WheelCountTooLarge", kName.c_str(),
                 "Format1\r\n" + records(1) + recordText("Huge", 40000), 1, "File Error", 6},
        ReadCase{"NotANumber", kName.c_str(),
                 "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00"), 1, "File Error", 13},
        ReadCase{"EndsInsideARecord", kName.c_str(),
                 "Format1\r\n" + records(2) + recordText("Cut", 2).substr(0, 60), 2, "", 0},
        ReadCase{"EndsAfterTheNameLine", kName.c_str(),
                 "Format1\r\n" + records(3) + "English Units\r\nHalf\r\n", 3, "", 0},
        ReadCase{"BlankLinesAtTheEnd", kName.c_str(), "Format1\r\n" + records(2) + "\r\n\r\n\r\n",
                 2, "", 0},
        ReadCase{"LineFeedsOnly", kName.c_str(), "Format1\n" + std::string("English Units\nLF\n"
                 "100000\n2\n95\n1\n0 0\n200\n0 0 0\n0 0 0\n"), 1, "", 0},
        ReadCase{"LongestLine", kName.c_str(),
                 "Format1\r\n" + recordText(std::string(modFileProcedures::kMaxLibraryLine, 'n'), 2),
                 1, "", 0},
        ReadCase{"LineBeyondTheLongest", kName.c_str(),
                 "Format1\r\n" + records(2) +
                     recordText(std::string(modFileProcedures::kMaxLibraryLine + 1, 'n'), 2) +
                     records(1, 3),
                 2, "File Error", 75},
        ReadCase{"NumbersOnOneLineWithCommas", kName.c_str(),
                 "Format1\r\nEnglish Units\r\nCommas\r\n100000,2,95,1,0,0,200,0,0,0,0,0,0\r\n", 1,
                 "", 0}),
    [](const auto& info) { return std::string(info.param.what); });

// A missing file gives code 53's box alone, with a warning icon and OK.
TEST_F(LibraryFixture, MissingFileShowsCannotFindOnce)
{
    build();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, std::vector<std::string>{"Cannot find " + path() + "."});
    EXPECT_EQ(box.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(box.shown[0].buttons, MsgButtons::OK);
}

TEST_F(LibraryFixture, RecordFieldsAndDefaults)
{
    // The second record puts several numbers on one line, which reads the same as one per line.
    folder.write(kName, "Format1\r\n" + recordText("  Leading, with, commas", 2) +
                            "Metric\r\nSecond\r\n 98765.5 3 66.4 1\r\n-1.25 2.5\r\n"
                            "150\r\n -10 10 7\r\n -20 20 9\r\n");
    build();
    ASSERT_EQ(external(), 2);
    const auto& L = *lib;
    // The name line is kept whole, leading blanks and commas included.
    EXPECT_EQ(L.gACName[169], "  Leading, with, commas");
    EXPECT_EQ(L.gACGrossWeight[169], 100000.0f);
    EXPECT_EQ(L.gACMainGears[169], 2.0f);
    EXPECT_EQ(L.gACPctOnMain[169], 95.0f);
    EXPECT_EQ(L.gACWheelCount[169], 2);
    EXPECT_EQ(L.gACWheelX[169][2], 2.0f);
    EXPECT_EQ(L.gACWheelY[169][2], -13.5f);
    EXPECT_EQ(L.gACTirePressure[169], 200.0f);
    EXPECT_EQ(L.gACGridYMin[169], -13.0);
    EXPECT_EQ(L.gACGridNY[169], 6.0);
    // Fields the file does not hold take defaults: alpha 0, coverages 10000 and an empty gear
    // code.
    EXPECT_EQ(L.gACAlpha[169], 0.0);
    EXPECT_EQ(L.gACCoverages[169], 10000.0);
    EXPECT_EQ(L.gACGearCode[169], "");
    EXPECT_EQ(L.gACName[170], "Second");
    EXPECT_EQ(L.gACGrossWeight[170], 98765.5f);
    EXPECT_EQ(L.gACMainGears[170], 3.0f);
    EXPECT_EQ(L.gACPctOnMain[170], 66.4f);
    EXPECT_EQ(L.gACWheelX[170][1], -1.25f);
    EXPECT_EQ(L.gACWheelY[170][1], 2.5f);
    EXPECT_EQ(L.gACGridXMin[170], -10.0);
    EXPECT_EQ(L.gACGridNX[170], 7.0);
    EXPECT_EQ(L.gACGridNY[170], 9.0);
    EXPECT_EQ(gear.gUnitsText, "Metric") << "the units line of the last record read";
}

// ---- File errors -----------------------------------------------------------

struct ErrorBoxCase {
    int16_t code;
    std::string text; // "@" stands for the path
    MsgButtons buttons;
};

using modFileProcedures::FileErrorChoice;

TEST(ShowFileError, EveryCodeOfItsOwn)
{
    const std::string path = "/p/AircraftLibrary.Ext";
    // Codes 52 and 64 share one text, 68 alone offers Retry and Cancel, and every box is titled
    // File Error with a warning icon.
    const ErrorBoxCase cases[] = {
        {52, "@ path or file name is illegal.", MsgButtons::OK},
        {64, "@ path or file name is illegal.", MsgButtons::OK},
        {53, "Cannot find @.", MsgButtons::OK},
        {54, "Can't open @ for that type of access.", MsgButtons::OK},
        {55, "@ is already open.", MsgButtons::OK},
        {57, "The disk is full.", MsgButtons::OK},
        {68, "The disk appears to be unavailable.", MsgButtons::RetryCancel},
        {71, "The disk is not ready.", MsgButtons::OK},
        {76, "The path for @ doesn't exist.", MsgButtons::OK},
    };
    for (const auto& c : cases) {
        platform::ScriptedMessageBox box;
        modWorld::WorldState world;
        // The answer fits the buttons, and every one of these answers gives Stop.
        const MsgResult answer = c.buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
        box.script = {answer};
        EXPECT_EQ(modFileProcedures::ShowFileError(c.code, path, world, box), FileErrorChoice::Stop) << c.code;
        ASSERT_EQ(box.shown.size(), 1u);
        std::string text = c.text;
        // The path replaces the @ marker.
        if (auto at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, path);
        EXPECT_EQ(box.shown[0].lines, std::vector<std::string>{text}) << c.code;
        EXPECT_EQ(box.shown[0].title, "File Error");
        EXPECT_EQ(box.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(box.shown[0].buttons, c.buttons) << c.code;
        EXPECT_EQ(world.gMsgAnswer, answer) << c.code;
    }
}

TEST(ShowFileError, RetryAndCodesWithoutABox)
{
    platform::ScriptedMessageBox box;
    modWorld::WorldState world;
    box.script = {MsgResult::Retry};
    // Code 68 answered Retry gives Retry, and the answer is kept in the world state.
    EXPECT_EQ(modFileProcedures::ShowFileError(68, "f", world, box), FileErrorChoice::Retry);
    EXPECT_EQ(world.gMsgAnswer, MsgResult::Retry);
    // These codes leave the box to the caller: nothing more is shown, as the count of 1 after the
    // loop checks.
    for (int16_t code : {6, 9, 13, 61, 67, 70, 75}) {
        EXPECT_EQ(modFileProcedures::ShowFileError(code, "f", world, box), FileErrorChoice::NoBoxOfItsOwn) << code;
    }
    EXPECT_EQ(box.shown.size(), 1u);
}

TEST(FileErrorCode, PlatformFailuresMapOntoTheCodes)
{
    TempFolder folder;
    const std::string inFolder = folder.file("AircraftLibrary.Ext");
    const std::string noFolder = folder.file("missing/AircraftLibrary.Ext");
    using modFileProcedures::FileErrorCode;
    // A missing file maps to 53 when its folder exists, and to 76 when the folder is missing too.
    EXPECT_EQ(FileErrorCode(ENOENT, inFolder), 53);
    EXPECT_EQ(FileErrorCode(ENOENT, noFolder), 76);
    EXPECT_EQ(FileErrorCode(ENOTDIR, noFolder), 76);
    // No space, a file too big and an I/O error all map to 57, the disk-full box.
    EXPECT_EQ(FileErrorCode(ENOSPC, inFolder), 57);
    EXPECT_EQ(FileErrorCode(EFBIG, inFolder), 57);
    EXPECT_EQ(FileErrorCode(EIO, inFolder), 57);
    // Refused access is 70, an unavailable device 68, an overlong name 52 and a directory in the
    // file's place 75.
    EXPECT_EQ(FileErrorCode(EACCES, inFolder), 70);
    EXPECT_EQ(FileErrorCode(ENAMETOOLONG, inFolder), 52);
    EXPECT_EQ(FileErrorCode(ENODEV, inFolder), 68);
    EXPECT_EQ(FileErrorCode(EISDIR, inFolder), 75);
}

// A library that is one endless line costs no memory: that line is the
// first, which the reader never looks at.
TEST_F(LibraryFixture, AFileOfOneEndlessLineIsReadWithoutHoldingIt)
{
    // The file is made empty first, then grown in place.
    folder.write(kName, "");
    std::filesystem::resize_file(path(), std::uintmax_t{256} << 20); // NUL bytes, no line feed
    // A non-empty string shows that the read replaces what was there.
    std::string content = "earlier";
    EXPECT_EQ(modFileProcedures::PosixLibraryFiles().readLibrary(path(), content), 0);
    EXPECT_TRUE(content.empty());

    // A first line of 1 MiB is skipped; the content starts at the line break after it.
    folder.write(kName, std::string(1 << 20, 'F') + "\r\n" + records(1));
    EXPECT_EQ(modFileProcedures::PosixLibraryFiles().readLibrary(path(), content), 0);
    EXPECT_EQ(content, "\r\n" + records(1));
    // The build then loads the one record that follows.
    build();
    EXPECT_EQ(external(), 1);
    EXPECT_TRUE(box.shown.empty());
}

// Neither a pipe nor a device holds a library: start-up must not wait on
// one or read one without end.
TEST_F(LibraryFixture, ALibraryThatIsNoFileIsNotRead)
{
    // Each pass removes the library and puts a FIFO or a link to /dev/null in its place.
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link to a device");
        std::filesystem::remove(path());
        if (pipe)
            ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
        else
            std::filesystem::create_symlink("/dev/null", path());
        box.shown.clear();
        // A fresh library each pass, so the external count starts from zero.
        lib = std::make_unique<AircraftLibrary>();
        build();
        EXPECT_EQ(external(), 0);
        ASSERT_EQ(box.shown.size(), 1u);
        // Either one is refused with code 75 and the generic read box, and nothing is loaded.
        EXPECT_EQ(box.shown[0].lines, readErrorLines(75, path()));
    }
}

// Fails each call with the next scripted errno (0 succeeds by the real files).
// A read failure may come after some bytes (readErrorAfter of them).
struct ScriptedFiles : LibraryFiles {
    std::vector<int> readErrors, replaceErrors;
    size_t readErrorAfter = 0;
    int reads = 0, replaces = 0;
    int readLibrary(const std::string& path, std::string& content) override
    {
        // The nth call takes the nth scripted errno; calls past the script get 0.
        int err = reads < static_cast<int>(readErrors.size()) ? readErrors[reads] : 0;
        ++reads;
        // The real read runs even when an error is scripted, so a failure can hand back a prefix
        // of the file.
        int r = modFileProcedures::PosixLibraryFiles().readLibrary(path, content);
        if (err) {
            // Keeps at most readErrorAfter bytes, as a read that failed part way would.
            content.resize(std::min(readErrorAfter, content.size()));
            return err;
        }
        return r;
    }
    int replace(const std::string& path, const std::string& content,
                std::vector<platform::KeptEarlier>& kept) override
    {
        int err = replaces < static_cast<int>(replaceErrors.size()) ? replaceErrors[replaces] : 0;
        ++replaces;
        // A scripted error skips the real replace, so the file on disk is untouched.
        return err ? err : modFileProcedures::PosixLibraryFiles().replace(path, content, kept);
    }
    std::vector<int> keepErrors;
    int keeps = 0;
    int keepCopy(const std::string& path, std::string& keptPath) override
    {
        int err = keeps < static_cast<int>(keepErrors.size()) ? keepErrors[keeps] : 0;
        ++keeps;
        if (err) {
            // A failing keep still reports the name the copy would have had.
            keptPath = path + ".bak";
            return err;
        }
        return modFileProcedures::PosixLibraryFiles().keepCopy(path, keptPath);
    }
};

TEST_F(LibraryFixture, ReadRetryOnAnUnavailableDeviceRepeatsTheOpen)
{
    folder.write(kName, "Format1\r\n" + records(1));
    ScriptedFiles files;
    // ENODEV maps to 68, the code with Retry; two Retry answers give three reads, the last of
    // which succeeds.
    files.readErrors = {ENODEV, ENODEV};
    box.script = {MsgResult::Retry, MsgResult::Retry};
    build(files);
    EXPECT_EQ(files.reads, 3);
    EXPECT_EQ(external(), 1);
    EXPECT_EQ(box.shown.size(), 2u);
}

TEST_F(LibraryFixture, ReadFailureWithoutABoxOfItsOwnShowsTheGenericBox)
{
    folder.write(kName, "Format1\r\n" + records(1));
    ScriptedFiles files;
    // EACCES maps to 70, which has no box of its own, so the generic read box is shown.
    files.readErrors = {EACCES};
    build(files);
    EXPECT_EQ(external(), 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, readErrorLines(70, path()));
}

TEST_F(LibraryFixture, ReadFailurePartWayKeepsTheRecordsBeforeIt)
{
    const std::string text = "Format1\r\n" + records(3);
    folder.write(kName, text);
    ScriptedFiles files;
    files.readErrors = {EIO};
    // EIO maps to 57; the read stops 20 bytes past the second record's name, so only record 1 is
    // complete and loaded, and only the disk-full box is shown.
    files.readErrorAfter = text.find("Gear 2") + 20; // inside the second record
    build(files);
    EXPECT_EQ(external(), 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, std::vector<std::string>{"The disk is full."});
}

// ---- A file start-up could not load in full ---------------------------------

struct KeepFixture : LibraryFixture {
    // What the library commands do after a change: rewrite the file.
    void rewrite(LibraryFiles& files = modFileProcedures::PosixLibraryFiles())
    {
        gear.gUnitsText = "English Units"; // as the aircraft selection of start-up sets it
        // Only the boxes of the rewrite are checked.
        box.shown.clear();
        modFileProcedures::WriteExternalLibrary(*lib, gear, world, box, files);
    }
    // The information box the first rewrite shows when it keeps a copy at kept.
    std::vector<std::string> keptBoxLines(const std::string& kept) const
    {
        return {"Start-up could not load every aircraft of", path() + ".", "",
                "Before it is rewritten, the file is kept as it was in", kept + ".", "",
                "The aircraft that were not loaded are in that file."};
    }
};

struct KeepCase {
    const char* what;
    std::string bytes;
    int readError; // errno of the file layer at the first read, 0 none
    bool kept;
    int loaded; // records(loaded) is what the rewrite writes
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.what; }

class KeepFiles : public KeepFixture, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepFiles, TheFirstRewriteKeepsAFileThatWasNotLoadedInFull)
{
    const auto& c = GetParam();
    // Failures come from the file's bytes or one scripted read error; the rewrite itself uses the
    // real file layer.
    folder.write(kName, c.bytes);
    ScriptedFiles files;
    if (c.readError)
        files.readErrors = {c.readError};
    build(files);
    rewrite();
    // The copy is named with .bak when no file of that name exists.
    const bool kept = std::filesystem::exists(path() + ".bak");
    EXPECT_EQ(kept, c.kept);
    if (c.kept) {
        EXPECT_EQ(folder.read(kName + ".bak"), c.bytes) << "the copy holds the file as it was";
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "External Library");
        EXPECT_EQ(box.shown[0].icon, MsgIcon::Information);
        EXPECT_EQ(box.shown[0].lines, keptBoxLines(path() + ".bak"));
    } else {
        EXPECT_TRUE(box.shown.empty()) << box.shown.front().lines.front();
    }
    // The rewritten file holds the format line and only the records start-up loaded.
    EXPECT_EQ(folder.read(kName), "Format1\r\n" + records(c.loaded));

    // Only the first rewrite keeps the file.
    rewrite();
    EXPECT_TRUE(box.shown.empty());
    // No second copy is made.
    EXPECT_FALSE(std::filesystem::exists(path() + ".bak2"));
    if (c.kept) {
        EXPECT_EQ(folder.read(kName + ".bak"), c.bytes);
    }
}

// A damaged number, 25 wheels, a 33rd record, a refused read, a cut record or a trailing units
// line each makes the first rewrite keep a copy; a file read in full, or one ending in empty or
// blank-only lines, does not.
INSTANTIATE_TEST_SUITE_P(
    Files, KeepFiles,
    ::testing::Values(
        KeepCase{"SecondRecordDamaged",
                 "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00") + records(2, 3), 0, true, 1},
        KeepCase{"SecondRecordWithTwentyFiveWheels",
                 "Format1\r\n" + records(1) + recordText("Big", 25) + records(1, 3), 0, true, 1},
        KeepCase{"ThirtyThreeRecords", "Format1\r\n" + records(33), 0, true, 32},
        KeepCase{"UnreadableFile", "Format1\r\n" + records(2), EACCES, true, 0},
        KeepCase{"ReadInFull", "Format1\r\n" + records(3), 0, false, 3},
        KeepCase{"EndsInsideARecord", "Format1\r\n" + records(2) + recordText("Cut", 2).substr(0, 60),
                 0, true, 2},
        KeepCase{"EndsAfterAUnitsLine", "Format1\r\n" + records(2) + "English Units\r\n", 0, true, 2},
        KeepCase{"BlankLinesAtTheEnd", "Format1\r\n" + records(2) + "\r\n\r\n", 0, false, 2},
        KeepCase{"LinesOfBlanksAtTheEnd", "Format1\r\n" + records(2) + "  \r\n\t\r\n ", 0, false, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(KeepFixture, AnEarlierCopyIsNeverReplaced)
{
    const std::string damaged = "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00");
    folder.write(kName, damaged);
    // With .bak and .bak2 taken, the copy goes to .bak3 and neither earlier copy changes.
    folder.write(kName + ".bak", "an earlier copy");
    folder.write(kName + ".bak2", "another earlier copy");
    build();
    rewrite();
    EXPECT_EQ(folder.read(kName + ".bak"), "an earlier copy");
    EXPECT_EQ(folder.read(kName + ".bak2"), "another earlier copy");
    EXPECT_EQ(folder.read(kName + ".bak3"), damaged);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, keptBoxLines(path() + ".bak3"));
}

TEST_F(KeepFixture, AFileThatCannotBeKeptIsNotRewritten)
{
    const std::string damaged = "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00");
    folder.write(kName, damaged);
    build();
    ScriptedFiles files;
    // The keep fails once with ENOSPC: the disk-full box is shown, replace is never called and the
    // damaged file stays as it was.
    files.keepErrors = {ENOSPC};
    rewrite(files);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, std::vector<std::string>{"The disk is full."});
    EXPECT_EQ(files.replaces, 0);
    EXPECT_EQ(folder.read(kName), damaged);

    // The next change tries again.
    rewrite(files);
    // The second attempt's keep succeeds, so the copy is made and the file is replaced once.
    EXPECT_EQ(folder.read(kName + ".bak"), damaged);
    EXPECT_EQ(files.replaces, 1);
}

TEST_F(KeepFixture, ALinkedFileIsKeptWithItsTargetsBytes)
{
    TempFolder shared;
    const std::string damaged = "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00");
    shared.write(kName, damaged);
    std::filesystem::remove(path());
    // The library is a link to a file in another folder.
    std::filesystem::create_symlink(shared.file(kName), path());
    build();
    rewrite();
    // The copy, beside the link, holds the target's bytes; the target is rewritten and the link
    // remains a link.
    EXPECT_EQ(folder.read(kName + ".bak"), damaged);
    EXPECT_EQ(shared.read(kName), "Format1\r\n" + records(1));
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
}

// A file with two names is rewritten in place: a copy that were a third name
// would be rewritten with it.
TEST_F(KeepFixture, AFileWithASecondNameIsKeptAsACopyOfItsBytes)
{
    const std::string damaged = "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00");
    folder.write(kName, damaged);
    // A second hard link to the library file.
    ASSERT_EQ(::link(path().c_str(), folder.file("second").c_str()), 0);
    build();
    rewrite();
    // The copy has bytes of its own, so the rewrite leaves it as the damaged file was.
    EXPECT_EQ(folder.read(kName + ".bak"), damaged);
    EXPECT_EQ(folder.read(kName), "Format1\r\n" + records(1));
    EXPECT_EQ(folder.read("second"), "Format1\r\n" + records(1)) << "both names see the save";
}

// The copy is no more open than the library: a private library's copy is
// private too, and an access list or a note goes with it.
TEST_F(KeepFixture, TheCopyHasTheLibrarysModeGroupAndAttributes)
{
    struct Row {
        const char* name;
        mode_t mode;
        bool sharedGroup;  // the library's group is one the saver is in (root only)
        bool accessList;   // an access list granting user 1234, and a note
    };
    // Rows cover a private file, a group-readable one in a group the test user is in, one readable
    // by all, and one with an access list and a user attribute.
    for (const Row& r : {Row{"private", 0600, false, false}, Row{"group readable", 0640, true, false},
                         Row{"readable by all", 0644, false, false},
                         Row{"with an access list and a note", 0660, false, true}}) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove(path());
        std::filesystem::remove(path() + ".bak");
        folder.write(kName, "Format1\r\n" + records(1));
        if (r.sharedGroup) {
            if (!testsupport::CanChangeIds())
                continue; // a group of another's: root's to give
            // Changes only the group: an owner of -1 leaves the owner as it is.
            ASSERT_EQ(::chown(path().c_str(), static_cast<uid_t>(-1), testsupport::kSharedGroup), 0);
        }
        ASSERT_EQ(::chmod(path().c_str(), r.mode), 0);
        if (r.accessList) {
            // A file system that refuses extended attributes skips the test with the reason it
            // gives.
            for (auto [name, value] : {std::pair{testsupport::kAccessListAttribute,
                                                 testsupport::AccessListGranting(1234, 6)},
                                       std::pair{"user.note", std::string("shared with 1234")}})
                if (std::string why = testsupport::SetAttribute(path(), name, value); !why.empty())
                    GTEST_SKIP() << why;
        }
        struct stat lib{};
        ASSERT_EQ(::stat(path().c_str(), &lib), 0);

        std::string kept;
        // keepCopy is called directly on the real file layer and names the copy path() plus .bak.
        ASSERT_EQ(modFileProcedures::PosixLibraryFiles().keepCopy(path(), kept), 0);
        ASSERT_EQ(kept, path() + ".bak");
        struct stat copy{};
        ASSERT_EQ(::stat(kept.c_str(), &copy), 0);
        // Only permission bits are compared, together with the group and every extended attribute.
        EXPECT_EQ(copy.st_mode & 07777, r.mode);
        EXPECT_EQ(copy.st_gid, lib.st_gid);
        EXPECT_EQ(testsupport::Attributes(kept), testsupport::Attributes(path()));
        EXPECT_EQ(folder.read(kName + ".bak"), folder.read(kName));
    }
}

// The saver is not in the library's group: the copy cannot have it, and so
// has no group bits.
TEST_F(KeepFixture, ACopyThatCannotHaveTheLibrarysGroupHasNoGroupBits)
{
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to give the library a group its owner is not in";
    using namespace testsupport;
    // The folder belongs to user A, and the library to A but to a group A is not in, with mode
    // 0664.
    ASSERT_EQ(::chown(folder.path().c_str(), kUserA, kGroupOfA), 0);
    folder.write(kName, "Format1\r\n" + records(1));
    ASSERT_EQ(::chown(path().c_str(), kUserA, kSharedGroup), 0);
    ASSERT_EQ(::chmod(path().c_str(), 0664), 0);
    // keepCopy runs as A, and its result is returned from the step.
    EXPECT_EQ(AsUser(kUserA, kGroupOfA, {},
                     [&] {
                         std::string kept;
                         return modFileProcedures::PosixLibraryFiles().keepCopy(path(), kept);
                     }),
              0);
    struct stat copy{};
    ASSERT_EQ(::stat((path() + ".bak").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_uid, kUserA);
    EXPECT_EQ(copy.st_gid, kGroupOfA);
    // 0664 loses its group bits and becomes 0604, since the copy's group is A's own.
    EXPECT_EQ(copy.st_mode & 07777, 0604u);
}

TEST_F(KeepFixture, APipeInTheLibrarysPlaceIsNeitherKeptNorWritten)
{
    ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
    build();
    lib->gAircraftCount = 169; // an aircraft added since start-up
    lib->gACName[169] = "Added";
    rewrite();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, (std::vector<std::string>{"Error # 75 occurred writing",
                                                            "file " + path() + "."}));
    EXPECT_TRUE(std::filesystem::is_fifo(path()));
    EXPECT_FALSE(std::filesystem::exists(path() + ".bak"));

    // Once a file stands there again, the change is written.
    std::filesystem::remove(path());
    rewrite();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_NE(folder.read(kName).find("Added"), std::string::npos);
}

TEST_F(KeepFixture, AFileRemovedSinceStartUpIsRewrittenWithoutACopy)
{
    folder.write(kName, "Format1\r\n" + records(1) + recordText("Bad", 2, "12x00"));
    build();
    std::filesystem::remove(path());
    rewrite();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(path() + ".bak"));
    EXPECT_EQ(folder.read(kName), "Format1\r\n" + records(1));
}

// ---- A program folder shared as /tmp is -------------------------------------

// The program folder is root's and shared as /tmp is (1777). The library
// there is a link to a private file in user A's home, made by A or planted
// by B to turn the program onto A's file. The steps run as A.
struct SharedFolderFixture : KeepFixture {
    TempFolder home;
    const std::string ownBytes = "Format1\r\n" + records(2);

    std::string ownFile() const { return home.file("gears.lib"); }

    // A's file as it was, and the library a link to it that owner made.
    void linkTheLibraryAs(uid_t owner)
    {
        using namespace testsupport;
        // Empties the program folder, so each row starts with only the link.
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(e.path());
        // Sticky and writable by all, as /tmp is.
        ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
        ASSERT_EQ(::chown(home.path().c_str(), kUserA, kGroupOfA), 0);
        home.write("gears.lib", ownBytes);
        ASSERT_EQ(::chown(ownFile().c_str(), kUserA, kGroupOfA), 0);
        ASSERT_EQ(::chmod(ownFile().c_str(), 0600), 0);
        // The link is made as owner, so its owner differs between rows.
        ASSERT_TRUE(LinkOf(owner, GroupOf(owner), ownFile(), path()));
    }
    int asA(const std::function<int()>& step) const
    {
        // Runs step as user A and returns its result; 254 means becoming A failed, as the messages
        // below read.
        return testsupport::AsUser(testsupport::kUserA, testsupport::kGroupOfA, {}, step);
    }
    // Every name in the program folder.
    std::vector<std::string> names() const { return NamesIn(folder.path()); }
};

TEST_F(SharedFolderFixture, OnlyTheUsersOwnLinkIsFollowedToKeepACopy)
{
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    using namespace testsupport;
    struct Row {
        const char* name;
        uid_t owner;
        int error;        // keepCopy's, as A
        std::string copy; // the bytes of the .bak; empty: no file but the library
    };
    // B's link is refused with EACCES and no copy; A's own link is followed and A's file copied.
    for (const Row& r : {Row{"a link B planted", kUserB, EACCES, ""},
                         Row{"A's own link", kUserA, 0, ownBytes}}) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(linkTheLibraryAs(r.owner));
        EXPECT_EQ(asA([&] {
                      std::string kept;
                      return modFileProcedures::PosixLibraryFiles().keepCopy(path(), kept);
                  }),
                  r.error)
            << "keepCopy's errno as A (254: could not become A)";
        // A's file keeps its bytes in both rows.
        EXPECT_EQ(home.read("gears.lib"), ownBytes);
        if (r.copy.empty()) {
            EXPECT_EQ(names(), std::vector<std::string>{kName});
        } else {
            EXPECT_EQ(names(), (std::vector<std::string>{kName, kName + ".bak"}));
            EXPECT_EQ(folder.read(kName + ".bak"), r.copy);
        }
    }
}

// Start-up that may not follow the link loads nothing, and so must not let
// the next save keep, or write over, the file the link leads to.
TEST_F(SharedFolderFixture, StartUpAndTheNextSaveFollowOnlyTheUsersOwnLink)
{
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    using namespace testsupport;
    struct Row {
        const char* name;
        uid_t owner;
        std::vector<std::string> readBox;  // the lines of start-up's one box; empty: none
        int loaded;
        std::vector<std::string> writeBox; // the lines of the save's one box; empty: none
        std::string after;                 // A's file after the save
    };
    // B's link: start-up gets code 70 and loads nothing, and the save is refused with the write
    // box of 70, so A's file is unchanged. A's link: both records load, and the save appends the
    // added one to A's file.
    const std::vector<Row> rows = {
        {"a link B planted", kUserB, readErrorLines(70, path()), 0,
         {"Error # 70 occurred writing", "file " + path() + "."}, ownBytes},
        {"A's own link", kUserA, {}, 2, {}, ownBytes + recordText("Added", 2)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(linkTheLibraryAs(r.owner));
        // Boxes of the generic kind, which have no icon.
        auto showsAlone = [&](const std::vector<std::string>& lines) {
            if (lines.empty())
                return box.shown.empty();
            return box.shown.size() == 1 && box.shown[0].title == "File Error" &&
                   box.shown[0].icon == MsgIcon::None && box.shown[0].lines == lines;
        };
        // The child's memory is its own: it checks what start-up and the
        // save left there itself.
        const int failed = asA([&] {
            // The step returns the number of the first check that failed, or 0.
            build();
            if (!showsAlone(r.readBox))
                return 1;
            if (external() != r.loaded)
                return 2;
            add("Added", {{1, -13.5f}, {2, -13.5f}}); // as recordText("Added", 2) lays it out
            rewrite();
            if (!showsAlone(r.writeBox))
                return 3;
            // The added aircraft stays in memory in both rows.
            return lib->gACName[lib->gAircraftCount] == "Added" ? 0 : 4;
        });
        EXPECT_EQ(failed, 0) << "1: start-up's box, 2: the aircraft loaded, 3: the save's box, "
                                "4: the added aircraft gone from memory, 254: could not become A";
        // Read outside A's step: the file as the save left it.
        EXPECT_EQ(home.read("gears.lib"), r.after);
        EXPECT_TRUE(std::filesystem::is_symlink(path()));
        EXPECT_EQ(std::filesystem::read_symlink(path()).string(), ownFile());
        EXPECT_EQ(names(), std::vector<std::string>{kName}) << "no copy kept";
    }
}

// ---- Writing ---------------------------------------------------------------

struct WriterFixture : LibraryFixture {
    // Saved here and restored in TearDown, since the number settings are process-wide.
    platform::NumberSettings saved = platform::numberSettings();
    void SetUp() override
    {
        platform::numberSettings() = {".", ","};
        // Each test starts from an empty external group.
        folder.write(kName, "Format1\r\n");
        build();
        // The units text is written as the first line of each record.
        gear.gUnitsText = "English Units";
    }
    void TearDown() override { platform::numberSettings() = saved; }

    void write() { modFileProcedures::WriteExternalLibrary(*lib, gear, world, box); }
    // The one box shown: the generic write box, as for a refusal of rights.
    void expectTheGenericWriteBoxAlone() const
    {
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "File Error");
        EXPECT_EQ(box.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(box.shown[0].lines, (std::vector<std::string>{"Error # 70 occurred writing",
                                                                "file " + path() + "."}));
    }
    std::vector<std::string> leftovers() const
    {
        // Names in the folder besides the library: copies or temporary files a write left behind.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename() != kName)
                names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(WriterFixture, EmptyGroupIsTheFormatLineAlone)
{
    // A group with no aircraft writes only the format line and shows no box.
    write();
    EXPECT_EQ(folder.read(kName), "Format1\r\n");
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(WriterFixture, TwoWheelRecordIsElevenLines)
{
    // Units and name lines, four single values, a line per wheel, the tire pressure and two grid
    // lines make 11 lines.
    add("Two", {{0, -13.5f}, {0, 13.5f}});
    write();
    EXPECT_EQ(folder.read(kName), "Format1\r\n"
                                  "English Units\r\n"
                                  "Two\r\n"
                                  "      100000\r\n"
                                  "           2\r\n"
                                  "      95.000\r\n"
                                  "           2\r\n"
                                  "       0.000     -13.500\r\n"
                                  "       0.000      13.500\r\n"
                                  "     200.000\r\n"
                                  "       0.000       0.000           0\r\n"
                                  "     -13.000       0.000           6\r\n");
    // The write leaves no temporary file behind.
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WriterFixture, FieldWidths)
{
    // 12 characters get one blank (13 in all); 11 characters one blank too.
    add("Wide", {{-1234567, 1234567}});
    write();
    std::string text = folder.read(kName);
    // -1234567.000 is 12 characters and gets one blank; 1234567.000 is 11 and is padded to 12.
    EXPECT_NE(text.find("\r\n -1234567.000 1234567.000\r\n"), std::string::npos) << text;
}

TEST_F(WriterFixture, WholeNumberFieldsRoundAndReadBackAsWritten)
{
    // 100000.6 writes 100001 and 2.5 main gears write 3; 95.4996 writes 95.500, and -0.0005 writes
    // -0.001.
    add("Fractions", {{0.0004f, -0.0005f}}, 100000.6f, 95.4996f, 2.5f);
    write();
    std::string text = folder.read(kName);
    EXPECT_NE(text.find("\r\n      100001\r\n           3\r\n      95.500\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n       0.000      -0.001\r\n"), std::string::npos) << text;

    // Rereading gives back the rounded values as written, not the ones held before the write.
    auto again = std::make_unique<AircraftLibrary>();
    CurrentGear g;
    modGearEdit::BuildAircraftLibrary(*again, g, world, box, folder.path());
    ASSERT_EQ(again->gAircraftCount, 169);
    EXPECT_EQ(again->gACGrossWeight[169], 100001.0f);
    EXPECT_EQ(again->gACMainGears[169], 3.0f);
    EXPECT_EQ(again->gACPctOnMain[169], 95.5f);
}

TEST_F(WriterFixture, DecimalCommaSettingsStillWritePoints)
{
    // Decimal comma with point grouping: the file still uses points and no grouping.
    platform::numberSettings() = {",", "."};
    add("Comma", {{1.5f, -2.25f}}, 1234567, 95.5f);
    write();
    std::string text = folder.read(kName);
    EXPECT_NE(text.find("\r\n     1234567\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n      95.500\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n       1.500      -2.250\r\n"), std::string::npos) << text;
}

TEST_F(WriterFixture, RoundTripKeepsNamesAndValues)
{
    // Names with leading blanks, with commas and of letters only, with 4, 1 and 1 wheels.
    add("   Blanks first", {{0, -27.5f}, {0, 27.5f}, {78, -27.5f}, {78, 27.5f}});
    add("Commas, here, and, there", {{11.5f, 42.5f}});
    add("ZZZZZZZZZZZZZZZZZZZ", {{-57, 0}});
    write();
    auto again = std::make_unique<AircraftLibrary>();
    CurrentGear g;
    modGearEdit::BuildAircraftLibrary(*again, g, world, box, folder.path());
    ASSERT_EQ(again->gAircraftCount, 171);
    for (int i = 169; i <= 171; ++i) {
        EXPECT_EQ(again->gACName[i], lib->gACName[i]);
        EXPECT_EQ(again->gACWheelCount[i], lib->gACWheelCount[i]);
        for (int j = 1; j <= lib->gACWheelCount[i]; ++j) {
            EXPECT_EQ(again->gACWheelX[i][j], lib->gACWheelX[i][j]);
            EXPECT_EQ(again->gACWheelY[i][j], lib->gACWheelY[i][j]);
        }
        EXPECT_EQ(again->gACGridNY[i], 6.0);
    }
    // The reread sets the gear's units text from the last record.
    EXPECT_EQ(g.gUnitsText, "English Units");
    EXPECT_TRUE(box.shown.empty());
}

// The first library file gets the mode the user's umask gives new files; a
// library already there keeps its own.
TEST_F(WriterFixture, ANewLibraryFollowsTheUmaskAndAnEarlierOneKeepsItsMode)
{
    using testsupport::UmaskSetTo;
    ::removexattr(folder.path().c_str(), testsupport::kDefaultAccessListAttribute);
    // The folder's default access list is removed first, so only the umask decides a new file's
    // mode: 077 gives 0600 and 027 gives 0640, while an earlier 0644 file keeps 0644 under 077.
    struct Row {
        mode_t umask;
        bool earlier;
        mode_t mode;
    };
    for (const Row& r : {Row{077, false, 0600}, Row{027, false, 0640}, Row{077, true, 0644}}) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << r.umask
                                        << (r.earlier ? ", earlier file" : ", new file"));
        std::filesystem::remove(path());
        if (r.earlier) {
            folder.write(kName, "Format1\r\n");
            ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
        }
        {
            // The umask is set only for this write and restored at the end of the block.
            const UmaskSetTo mask(r.umask);
            write();
        }
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(folder.read(kName), "Format1\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, r.mode);
    }
}

TEST_F(WriterFixture, FailingWriteKeepsThePreviousFileWhole)
{
    add("Kept", {{0, -13.5f}, {0, 13.5f}});
    write();
    const std::string before = folder.read(kName);
    ASSERT_GT(before.size(), 100u);
    // Twenty more three-wheel records take the new file well past 512 bytes.
    for (int k = 0; k < 20; ++k)
        add("More " + std::to_string(k), {{0, 1}, {2, 3}, {4, 5}});

    // The file layer refuses every byte beyond the limit: a write that fails
    // part-way through the new file.
    {
        testsupport::FileSizeLimit limit(512);
        write();
    }

    // The earlier file is whole, no temporary file is left, and the disk-full box is shown.
    EXPECT_EQ(folder.read(kName), before);
    EXPECT_TRUE(leftovers().empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, std::vector<std::string>{"The disk is full."});
    EXPECT_EQ(box.shown[0].title, "File Error");
    EXPECT_EQ(lib->gAircraftCount, 169 + 20) << "the group in memory keeps the change";
}

// A library with a second name is written in place; the disk fails part way
// and again when the earlier bytes are written back. The box, its own or the
// generic one, says where they are.
TEST_F(WriterFixture, AFailingDiskKeepsTheEarlierBytesAndTheBoxSaysWhere)
{
    struct Row {
        const char* name;
        int error;
        std::vector<std::string> partText; // the box as it stands without a kept copy
    };
    // EIO maps to a code with a box of its own; ESTALE falls to the generic write box with code
    // 75.
    const std::vector<Row> rows = {
        {"a box of its own", EIO, {"The disk is full."}},
        {"the generic box", ESTALE, {"Error # 75 occurred writing", "file " + path() + "."}}};
    add("Kept", {{0, -13.5f}, {0, 13.5f}});
    write();
    // A second name makes the write go in place.
    ASSERT_EQ(::link(path().c_str(), folder.file("second").c_str()), 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Copies from the row before are removed; the second name stays.
        for (const std::string& name : leftovers())
            if (name != "second")
                std::filesystem::remove(folder.file(name));
        // A write with no failure comes first, so before is the file as it stands.
        write();
        const std::string before = folder.read(kName);
        add("Added", {{0, 0}, {10, 0}});
        box.shown.clear();
        {
            // The limit lies 10 bytes past the earlier content, and the new content, one record
            // longer, runs past it.
            testsupport::FailingDisk disk(path(), before.size() + 10, r.error);
            write();
        }
        std::vector<std::string> copies;
        for (const std::string& name : leftovers())
            if (name != "second")
                copies.push_back(folder.file(name));
        ASSERT_EQ(copies.size(), 1u);
        // Exactly one copy, named with .earlier., holds the earlier bytes, and the box adds its
        // path after the row's text.
        EXPECT_EQ(ReadFile(copies[0]), before);
        EXPECT_EQ(std::filesystem::path(copies[0]).filename().string().rfind(kName + ".earlier.", 0), 0u);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "File Error");
        std::vector<std::string> lines = r.partText;
        lines.insert(lines.end(), {"", "The earlier content of", path(), "is kept in", copies[0] + "."});
        EXPECT_EQ(box.shown[0].lines, lines);
    }
}

TEST_F(WriterFixture, MissingProgramFolderShowsThePathBox)
{
    // A program folder that does not exist gives code 76's box for the library path under it.
    world.gAppDir = folder.file("gone") + "/";
    write();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines,
              std::vector<std::string>{"The path for " + folder.file("gone/AircraftLibrary.Ext") +
                                       " doesn't exist."});
}

TEST_F(WriterFixture, FailureWithoutABoxOfItsOwnShowsTheGenericWriteBox)
{
    ScriptedFiles files;
    // EACCES on replace maps to 70 and the generic write box.
    files.replaceErrors = {EACCES};
    modFileProcedures::WriteExternalLibrary(*lib, gear, world, box, files);
    expectTheGenericWriteBoxAlone();
}

TEST_F(WriterFixture, ALinkedLibraryIsReplacedAtItsTargetAndTheLinkStays)
{
    TempFolder shared;
    shared.write(kName, "Format1\r\n");
    std::filesystem::remove(path());
    std::filesystem::create_symlink(shared.file(kName), path());
    add("Shared", {{0, 0}});
    write();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    // The write replaced the target and kept the link, leaving no temporary file in the program
    // folder.
    EXPECT_EQ(std::filesystem::read_symlink(path()).string(), shared.file(kName));
    EXPECT_EQ(shared.read(kName), "Format1\r\n"
                                  "English Units\r\nShared\r\n      100000\r\n           2\r\n"
                                  "      95.000\r\n           1\r\n       0.000       0.000\r\n"
                                  "     200.000\r\n       0.000       0.000           0\r\n"
                                  "     -13.000       0.000           6\r\n");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(WriterFixture, AReadOnlyLibraryIsRefusedAsAWriteInPlaceWouldBe)
{
    const std::string before = folder.read(kName);
    // A library without write permission is refused with the generic write box; file and folder
    // are untouched and the aircraft stays in memory.
    ASSERT_EQ(::chmod(path().c_str(), 0444), 0);
    add("Refused", {{0, 0}});
    write();
    expectTheGenericWriteBoxAlone();
    EXPECT_EQ(folder.read(kName), before);
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(lib->gACName[lib->gAircraftCount], "Refused") << "the group in memory keeps the change";

    // Once the user allows writing again, the next change is written.
    ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
    box.shown.clear();
    // With writing allowed again, the next write succeeds.
    write();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_NE(folder.read(kName).find("Refused"), std::string::npos);
}

// A program folder shared as /tmp is (root's, 1777), where another user has
// made the library a link to a file of the one who saves.
TEST_F(WriterFixture, ALibraryLinkAnotherUserPlantedInASharedFolderIsRefused)
{
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    TempFolder home;
    home.write("thesis.txt", "thesis");
    // The folder is sticky and writable by all; B owns the link to a file in another folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    std::filesystem::remove(path());
    ASSERT_TRUE(testsupport::LinkOf(testsupport::kUserB, testsupport::kGroupOfB, home.file("thesis.txt"),
                                    path()));
    add("Refused", {{0, 0}});
    write();
    // The write is refused with code 70; the file the link leads to keeps its bytes and the link
    // stays.
    expectTheGenericWriteBoxAlone();
    EXPECT_EQ(home.read("thesis.txt"), "thesis");
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(lib->gACName[lib->gAircraftCount], "Refused") << "the group in memory keeps the change";
}

TEST_F(WriterFixture, RetryRepeatsTheWriteAndCancelStops)
{
    add("Retried", {{0, 0}});
    ScriptedFiles files;
    // Two ENODEV failures answered Retry give three replace calls, the last one real.
    files.replaceErrors = {ENODEV, ENODEV};
    box.script = {MsgResult::Retry, MsgResult::Retry};
    modFileProcedures::WriteExternalLibrary(*lib, gear, world, box, files);
    EXPECT_EQ(files.replaces, 3);
    EXPECT_NE(folder.read(kName).find("Retried"), std::string::npos);

    ScriptedFiles failing;
    failing.replaceErrors = {ENODEV};
    box.shown.clear();
    // Cancel stops after one attempt, and the change is not written.
    box.script = {MsgResult::Cancel};
    lib->gACName[169] = "Changed";
    modFileProcedures::WriteExternalLibrary(*lib, gear, world, box, failing);
    EXPECT_EQ(failing.replaces, 1);
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(folder.read(kName).find("Changed"), std::string::npos);
}

// ---- Text routines ---------------------------------------------------------

TEST(TextRoutines, RightJustify)
{
    // A text shorter than the width is padded to it; one as long as the width or longer gets one
    // blank, and the width grows to its length plus one, so 12345 at width 3 gives width 6.
    struct {
        int16_t width;
        const char* text;
        const char* result;
        int16_t widthAfter;
    } cases[] = {{12, "100000", "      100000", 12},
                 {12, "1234567.000", " 1234567.000", 12},
                 {12, "-1234567.000", " -1234567.000", 13},
                 {3, "12345", " 12345", 6},
                 {5, "", "     ", 5}};
    for (const auto& c : cases) {
        int16_t w = c.width;
        // The width is passed by reference and comes back updated.
        EXPECT_EQ(modWorld::RightJustify(w, c.text), c.result) << c.text;
        EXPECT_EQ(w, c.widthAfter) << c.text;
    }
}

TEST(TextRoutines, CommaToPoint)
{
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"95,500", "95.500"}, {",,a,", "..a."}, {"none", "none"}, {"", ""}}) {
        // Every comma becomes a point, in place; a text without commas is unchanged.
        modFileProcedures::CommaToPoint(in);
        EXPECT_EQ(in, out);
    }
}

} // namespace
