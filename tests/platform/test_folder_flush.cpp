// Whether a replacement reaches the disk can only be seen in the calls it
// makes: this program puts its own fsync and rename in front of the system's
// and records them in order. Its rename can also refuse, as at a mount point.
#include "file_replace.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

struct Call {
    bool isRename;
    ino_t inode;  // fsync: the inode flushed
    bool folder;  // fsync: the inode is a folder
};

bool gRecording = false;
std::vector<Call> gCalls;
std::function<void(ino_t)> gAtFsync; // runs before each recorded fsync
bool gFolderFlushFails = false;      // a folder's fsync fails with EIO
int gRenameError = 0;                // every rename fails with this errno

} // namespace

extern "C" int fsync(int fd)
{
    if (gRecording) {
        struct stat st{};
        ::fstat(fd, &st);
        gCalls.push_back({false, st.st_ino, S_ISDIR(st.st_mode)});
        if (gAtFsync)
            gAtFsync(st.st_ino);
        if (gFolderFlushFails && S_ISDIR(st.st_mode)) {
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to)
{
    if (gRecording)
        gCalls.push_back({true, 0, false});
    if (gRenameError != 0) {
        errno = gRenameError;
        return -1;
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

ino_t inodeOf(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// The calls of one replacement.
template <class Step> std::vector<Call> record(Step step)
{
    gCalls.clear();
    gRecording = true;
    step();
    gRecording = false;
    return gCalls;
}

TEST(FolderFlush, TheFolderIsFlushedOnceAfterTheLastRename)
{
    struct Row {
        const char* name;
        bool earlierFiles;
        bool pair;
    };
    for (const Row& r : {Row{"a new file", false, false}, Row{"a replaced file", true, false},
                         Row{"a new pair", false, true}, Row{"a replaced pair", true, true}}) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        if (r.earlierFiles) {
            folder.write("a", "old a");
            folder.write("b", "old b");
        }
        std::vector<platform::FileReplacement> files = {{folder.file("a"), "new a"}};
        if (r.pair)
            files.push_back({folder.file("b"), "new b"});
        size_t failed = 0;
        const std::vector<Call> calls =
            record([&] { ASSERT_EQ(platform::ReplaceFilesTogether(files, failed), 0); });

        ASSERT_FALSE(calls.empty());
        const Call& last = calls.back();
        EXPECT_FALSE(last.isRename);
        EXPECT_TRUE(last.folder);
        EXPECT_EQ(last.inode, inodeOf(folder.path()));
        size_t renames = 0, folderFlushes = 0;
        for (const Call& c : calls) {
            renames += c.isRename;
            folderFlushes += !c.isRename && c.folder;
        }
        EXPECT_EQ(renames, files.size());
        EXPECT_EQ(folderFlushes, 1u);
    }
}

TEST(FolderFlush, ALinkedFileFlushesTheFolderOfItsTarget)
{
    TempFolder root;
    std::filesystem::create_directory(root.file("shared"));
    std::filesystem::create_directory(root.file("program"));
    root.write("shared/lib.txt", "old");
    std::filesystem::create_symlink(root.file("shared/lib.txt"), root.file("program/lib.txt"));
    const std::vector<Call> calls = record(
        [&] { ASSERT_EQ(platform::ReplaceFileContent(root.file("program/lib.txt"), "new"), 0); });
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().folder);
    EXPECT_EQ(calls.back().inode, inodeOf(root.file("shared")));
}

// The renamed file holds the new content, but it may not be on the disk: the
// save is not reported as done.
TEST(FolderFlush, AFailedFolderFlushIsReported)
{
    TempFolder folder;
    folder.write("a", "old");
    gFolderFlushFails = true;
    const std::vector<Call> calls =
        record([&] { EXPECT_EQ(platform::ReplaceFileContent(folder.file("a"), "new"), EIO); });
    gFolderFlushFails = false;
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().folder);
    EXPECT_EQ(folder.read("a"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Written in place, the file is flushed itself, and while it is written a
// flushed copy of its earlier bytes stands beside it.
TEST(FolderFlush, AFileWrittenInPlaceHasAFlushedSafetyCopyWhileItIsWritten)
{
    TempFolder folder;
    folder.write("a", "old");
    ASSERT_EQ(::link(folder.file("a").c_str(), folder.file("a2").c_str()), 0);
    const ino_t file = inodeOf(folder.file("a"));
    std::vector<std::string> besideAtFileFlush;
    gAtFsync = [&](ino_t flushed) {
        if (flushed != file)
            return;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename() != "a" && e.path().filename() != "a2")
                besideAtFileFlush.push_back(ReadFile(e.path().string()));
    };
    const std::vector<Call> calls =
        record([&] { ASSERT_EQ(platform::ReplaceFileContent(folder.file("a"), "new"), 0); });
    gAtFsync = nullptr;

    EXPECT_EQ(besideAtFileFlush, std::vector<std::string>{"old"});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].folder) << "the safety copy";
    EXPECT_NE(calls[0].inode, file);
    EXPECT_TRUE(calls[1].folder) << "the safety copy's name";
    EXPECT_EQ(calls[1].inode, inodeOf(folder.path()));
    EXPECT_EQ(calls[2].inode, file);
    for (const Call& c : calls)
        EXPECT_FALSE(c.isRename);
    EXPECT_EQ(folder.read("a2"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2)
        << "the safety copy is gone";
}

// A mount point that the file's look did not give away still takes no
// rename: the file is written in place.
TEST(RefusedRename, AFileThatTakesNoRenameIsWrittenInPlace)
{
    for (int err : {EBUSY, EXDEV}) {
        SCOPED_TRACE(err);
        TempFolder folder;
        folder.write("a", "old");
        const ino_t before = inodeOf(folder.file("a"));
        gRenameError = err;
        const int result = platform::ReplaceFileContent(folder.file("a"), "new");
        gRenameError = 0;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(folder.read("a"), "new");
        EXPECT_EQ(inodeOf(folder.file("a")), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

} // namespace
