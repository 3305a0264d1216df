#include "failing_disk.h"
#include "file_access.h"
#include "file_replace.h"
#include "file_size_limit.h"
#include "open_seam.h"
#include "other_user.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

// What anyone may do with a new file while it takes the earlier file's
// owner, attributes and mode can only be seen between those steps: this
// program puts its own fchown, fchmod, fsetxattr and fremovexattr in front
// of the system's, and each calls gAfterLookStep with the file it changed.
namespace {
std::function<void(int fd)> gAfterLookStep;

int afterLookStep(int fd, long result)
{
    if (gAfterLookStep) {
        const int err = errno;
        gAfterLookStep(fd);
        errno = err;
    }
    return static_cast<int>(result);
}
} // namespace

extern "C" int fchown(int fd, uid_t uid, gid_t gid)
{
    return afterLookStep(fd, ::syscall(SYS_fchown, fd, uid, gid));
}

extern "C" int fchmod(int fd, mode_t mode) { return afterLookStep(fd, ::syscall(SYS_fchmod, fd, mode)); }

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    return afterLookStep(fd, ::syscall(SYS_fsetxattr, fd, name, value, size, flags));
}

extern "C" int fremovexattr(int fd, const char* name)
{
    return afterLookStep(fd, ::syscall(SYS_fremovexattr, fd, name));
}

// A new file's temporary name takes its random characters from getrandom,
// put in front of the system's here so that a test can interrupt it or cut it short.
namespace {
std::function<ssize_t(void* buf, size_t size)> gGetrandom;
}

extern "C" ssize_t getrandom(void* buf, size_t size, unsigned flags)
{
    if (gGetrandom)
        return gGetrandom(buf, size);
    return ::syscall(SYS_getrandom, buf, size, flags);
}

namespace fs = std::filesystem;
using platform::KeptEarlier;
using platform::ReplaceFileContent;
using platform::ReplaceFilesTogether;
using namespace testsupport;

namespace {

std::vector<std::string> names(const std::string& folder) { return NamesIn(folder); }

std::vector<std::string> names(const TempFolder& folder) { return NamesIn(folder.path()); }

TEST(ReplaceFileContent, ALinkStaysALinkAndItsTargetGetsTheContent)
{
    struct Row {
        const char* name;
        const char* linkText; // what the link holds; "@" stands for the shared folder
        bool targetExists;
    };
    const std::vector<Row> rows = {
        {"absolute link", "@/lib.txt", true},
        {"relative link", "../shared/lib.txt", true},
        {"link to a link", "@/second", true},
        {"dangling link", "@/lib.txt", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        const fs::path shared = fs::path(root.path()) / "shared", program = fs::path(root.path()) / "program";
        fs::create_directories(shared);
        fs::create_directories(program);
        if (r.targetExists)
            root.write("shared/lib.txt", "old");
        fs::create_symlink(shared / "lib.txt", shared / "second");
        std::string text = r.linkText;
        if (text[0] == '@')
            text = shared.string() + text.substr(1);
        const fs::path link = program / "lib.txt";
        fs::create_symlink(text, link);

        ASSERT_EQ(ReplaceFileContent(link.string(), "new"), 0);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), text);
        EXPECT_EQ(root.read("shared/lib.txt"), "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1)
            << "nothing written beside the link";
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2)
            << "no temporary file stays beside the target";
    }
}

TEST(ReplaceFileContent, AChainOfLinksIsFollowedAsFarAsTheSystemFollowsIt)
{
    for (int links : {platform::kMaxSymlinkHops, platform::kMaxSymlinkHops + 1}) {
        SCOPED_TRACE(links);
        TempFolder folder;
        folder.write("lib.txt", "old");
        std::string next = "lib.txt";
        for (int i = links; i >= 1; --i) {
            const std::string name = "link" + std::to_string(i);
            fs::create_symlink(next, folder.file(name));
            next = name;
        }
        const std::string first = folder.file("link1");
        const int fd = ::open(first.c_str(), O_RDONLY);
        const int openErr = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        ASSERT_EQ(openErr, links == platform::kMaxSymlinkHops ? 0 : ELOOP)
            << "the system's own limit";
        EXPECT_EQ(ReplaceFileContent(first, "new"), openErr);
        EXPECT_EQ(folder.read("lib.txt"), openErr == 0 ? "new" : "old");
        EXPECT_EQ(names(folder).size(), static_cast<size_t>(links) + 1);
    }
}

TEST(ReplaceFileContent, ALinkThatLeadsInACircleIsRefused)
{
    TempFolder folder;
    fs::create_symlink(folder.file("b"), folder.file("a"));
    fs::create_symlink(folder.file("a"), folder.file("b"));
    EXPECT_EQ(ReplaceFileContent(folder.file("a"), "new"), ELOOP);
    EXPECT_EQ(names(folder), (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceFileContent, AReadOnlyFileIsRefusedAndKept)
{
    for (mode_t mode : {0444, 0400, 0000}) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        folder.write("lib.txt", "old");
        ASSERT_EQ(::chmod(folder.file("lib.txt").c_str(), mode), 0);
        EXPECT_EQ(ReplaceFileContent(folder.file("lib.txt"), "new"), EACCES);
        struct stat st{};
        ASSERT_EQ(::stat(folder.file("lib.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        // Only root may read a file of mode 0000: open it up to read it back.
        ASSERT_EQ(::chmod(folder.file("lib.txt").c_str(), 0600), 0);
        EXPECT_EQ(folder.read("lib.txt"), "old");
        EXPECT_EQ(names(folder), std::vector<std::string>{"lib.txt"});
    }
}

TEST(ReplaceFileContent, AReplacedFileKeepsItsMode)
{
    TempFolder folder;
    folder.write("lib.txt", "old");
    ASSERT_EQ(::chmod(folder.file("lib.txt").c_str(), 0640), 0);
    ASSERT_EQ(ReplaceFileContent(folder.file("lib.txt"), "new"), 0);
    EXPECT_EQ(folder.read("lib.txt"), "new");
    EXPECT_EQ(fs::status(folder.file("lib.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplaceFilesTogether, AFailedSecondRenamePutsTheFirstFileBack)
{
    for (bool firstExisted : {true, false}) {
        SCOPED_TRACE(firstExisted);
        TempFolder folder;
        if (firstExisted)
            folder.write("a", "old a");
        fs::create_directory(folder.file("b")); // the rename over a folder fails
        size_t failed = 9;
        EXPECT_EQ(ReplaceFilesTogether({{folder.file("a"), "new a"}, {folder.file("b"), "new b"}}, failed),
                  EISDIR);
        EXPECT_EQ(failed, 1u);
        if (firstExisted) {
            EXPECT_EQ(folder.read("a"), "old a");
            EXPECT_EQ(names(folder), (std::vector<std::string>{"a", "b"}));
        } else {
            EXPECT_EQ(names(folder), std::vector<std::string>{"b"});
        }
    }
}

TEST(ReplaceFilesTogether, BothFilesAreReplacedAndNoSecondNameStays)
{
    TempFolder folder;
    folder.write("a", "old a");
    folder.write("b", "old b");
    size_t failed = 9;
    ASSERT_EQ(ReplaceFilesTogether({{folder.file("a"), "new a"}, {folder.file("b"), "new b"}}, failed), 0);
    EXPECT_EQ(folder.read("a"), "new a");
    EXPECT_EQ(folder.read("b"), "new b");
    EXPECT_EQ(names(folder), (std::vector<std::string>{"a", "b"}));
    struct stat st{};
    ASSERT_EQ(::stat(folder.file("a").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u) << "the earlier content's second name is gone";
}

TEST(ReplaceFileContent, APipeIsRefusedWithoutWaitingAndStaysAPipe)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("lib.txt").c_str(), 0644), 0);
    fs::create_symlink(folder.file("lib.txt"), folder.file("link"));
    for (const char* name : {"lib.txt", "link"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReplaceFileContent(folder.file(name), "new"), ENOTSUP);
        EXPECT_TRUE(fs::is_fifo(folder.file("lib.txt")));
        EXPECT_EQ(names(folder), (std::vector<std::string>{"lib.txt", "link"}));
    }
}

// ---- What the user set up: other names, owners, groups, closed folders -----

TEST(ReplaceFileContent, EveryNameOfAFileWithSeveralGetsTheContent)
{
    TempFolder folder;
    folder.write("lib.txt", "old");
    ASSERT_EQ(::link(folder.file("lib.txt").c_str(), folder.file("second").c_str()), 0);
    ASSERT_EQ(::chmod(folder.file("lib.txt").c_str(), 0640), 0);
    struct stat before{};
    ASSERT_EQ(::stat(folder.file("lib.txt").c_str(), &before), 0);

    ASSERT_EQ(ReplaceFileContent(folder.file("lib.txt"), "the new content"), 0);
    EXPECT_EQ(folder.read("lib.txt"), "the new content");
    EXPECT_EQ(folder.read("second"), "the new content");
    struct stat after{};
    ASSERT_EQ(::stat(folder.file("second").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(names(folder), (std::vector<std::string>{"lib.txt", "second"}));

    // A shorter content leaves nothing of the longer one behind.
    ASSERT_EQ(ReplaceFileContent(folder.file("second"), "short"), 0);
    EXPECT_EQ(folder.read("lib.txt"), "short");
}

TEST(ReplaceFileContent, AFailedWriteInPlaceGivesBackTheEarlierBytes)
{
    TempFolder folder;
    const std::string earlier(50, 'o');
    folder.write("lib.txt", earlier);
    ASSERT_EQ(::link(folder.file("lib.txt").c_str(), folder.file("second").c_str()), 0);
    std::vector<KeptEarlier> kept;
    {
        FileSizeLimit limit(100); // the write stops after 100 of 200 bytes
        EXPECT_EQ(ReplaceFileContent(folder.file("lib.txt"), std::string(200, 'n'), &kept), EFBIG);
    }
    EXPECT_TRUE(kept.empty()) << "the file holds its earlier bytes again";
    EXPECT_EQ(folder.read("lib.txt"), earlier);
    EXPECT_EQ(folder.read("second"), earlier);
    EXPECT_EQ(names(folder), (std::vector<std::string>{"lib.txt", "second"}));
}

// A library shared by a group: 664, owner A, group G, in a folder the group
// may write. Either member saves, and the file stays A's and G's.
TEST(ReplaceFileContent, ASharedFileKeepsItsOwnerAndGroupWhoeverSaves)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to give files to other users";
    TempFolder root;
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
    const std::string shared = root.file("shared"), lib = root.file("shared/lib.txt");
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kUserA, kSharedGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    root.write("shared/lib.txt", "old");
    ASSERT_EQ(::chown(lib.c_str(), kUserA, kSharedGroup), 0);
    ASSERT_EQ(::chmod(lib.c_str(), 0664), 0);

    struct Save {
        const char* who;
        uid_t uid;
        gid_t gid;
        const char* content;
    };
    for (const Save& s : {Save{"B", kUserB, kGroupOfB, "saved by B"},
                          Save{"A", kUserA, kGroupOfA, "saved by A"},
                          Save{"B again", kUserB, kGroupOfB, "saved by B again"}}) {
        SCOPED_TRACE(s.who);
        EXPECT_EQ(AsUser(s.uid, s.gid, {kSharedGroup},
                         [&] { return ReplaceFileContent(lib, s.content); }),
                  0);
        EXPECT_EQ(ReadFile(lib), s.content);
        struct stat st{};
        ASSERT_EQ(::stat(lib.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kUserA);
        EXPECT_EQ(st.st_gid, kSharedGroup);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
    }
}

// The owner's own save can take the new file's place whole: the group is one
// the owner belongs to, so the temporary file takes it.
TEST(ReplaceFileContent, TheOwnersSaveIsRenamedInWithTheFilesGroup)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to give files to other users";
    TempFolder root;
    ASSERT_EQ(::chown(root.path().c_str(), kUserA, kGroupOfA), 0);
    const std::string lib = root.file("lib.txt");
    root.write("lib.txt", "old");
    ASSERT_EQ(::chown(lib.c_str(), kUserA, kSharedGroup), 0);
    ASSERT_EQ(::chmod(lib.c_str(), 0640), 0);
    struct stat before{};
    ASSERT_EQ(::stat(lib.c_str(), &before), 0);

    EXPECT_EQ(AsUser(kUserA, kGroupOfA, {kSharedGroup}, [&] { return ReplaceFileContent(lib, "new"); }),
              0);
    EXPECT_EQ(ReadFile(lib), "new");
    struct stat after{};
    ASSERT_EQ(::stat(lib.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced whole, not written in place";
    EXPECT_EQ(after.st_uid, kUserA);
    EXPECT_EQ(after.st_gid, kSharedGroup);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// save's result where the user may write lib but not its folder, a folder
// in root: as another user where the test runs as root (lib and the files of
// also are given to that user), else with the folder made read-only.
int SaveInAClosedFolder(const TempFolder& root, const std::string& lib,
                        const std::function<int()>& save, const std::vector<std::string>& also = {})
{
    const std::string closed = fs::path(lib).parent_path().string();
    if (CanChangeIds()) {
        bool given = ::chmod(root.path().c_str(), 0755) == 0; // the folder stays root's, 755
        for (const std::string& file : also)
            given = given && ::chown(file.c_str(), kUserB, kGroupOfB) == 0;
        if (!given || ::chown(lib.c_str(), kUserB, kGroupOfB) != 0)
            return 255;
        return AsUser(kUserB, kGroupOfB, {}, save);
    }
    if (::chmod(closed.c_str(), 0555) != 0)
        return 255;
    const int result = save();
    ::chmod(closed.c_str(), 0755);
    return result;
}

// A file the user may write in a folder the user may not: writing it in place works.
TEST(ReplaceFileContent, AWritableFileInAClosedFolderIsWrittenInPlace)
{
    TempFolder root;
    const std::string closed = root.file("closed"), lib = root.file("closed/lib.txt");
    fs::create_directory(closed);
    root.write("closed/lib.txt", "old");
    auto save = [&] { return ReplaceFileContent(lib, "new"); };
    EXPECT_EQ(SaveInAClosedFolder(root, lib, save), 0);
    EXPECT_EQ(ReadFile(lib), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(closed), fs::directory_iterator()), 1);
}

// ---- A failing disk: the earlier bytes cannot be written back either -------

mode_t modeOf(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(ReplaceFileContent, AFileThatCannotGetItsEarlierBytesBackKeepsTheCopyBesideIt)
{
    TempFolder folder;
    const std::string earlier(5700, 'o'), lib = folder.file("lib.txt");
    folder.write("lib.txt", earlier);
    ASSERT_EQ(::link(lib.c_str(), folder.file("second").c_str()), 0); // written in place
    std::vector<KeptEarlier> kept;
    {
        FailingDisk disk(lib, earlier.size() + 10);
        EXPECT_EQ(ReplaceFileContent(lib, std::string(6000, 'n'), &kept), EIO);
    }
    EXPECT_NE(folder.read("lib.txt"), earlier) << "the disk failed the putting back";
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].file, lib);
    EXPECT_EQ(fs::path(kept[0].copy).parent_path(), fs::path(folder.path()));
    EXPECT_EQ(fs::path(kept[0].copy).filename().string().rfind("lib.txt.earlier.", 0), 0u);
    EXPECT_EQ(ReadFile(kept[0].copy), earlier);
    EXPECT_EQ(modeOf(kept[0].copy), 0600u);
    EXPECT_EQ(names(folder).size(), 3u) << "the file, its second name and the copy";
    EXPECT_EQ(platform::KeptEarlierText(kept),
              "\r\n\r\nThe earlier content of\r\n" + lib + "\r\nis kept in\r\n" + kept[0].copy + ".");
}

// TMPDIR as a test sets it, and as it was again afterwards.
class TmpdirSetTo {
public:
    explicit TmpdirSetTo(const char* value)
    {
        if (const char* was = std::getenv("TMPDIR"))
            was_ = was;
        if (value)
            ::setenv("TMPDIR", value, 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~TmpdirSetTo()
    {
        if (was_)
            ::setenv("TMPDIR", was_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TmpdirSetTo(const TmpdirSetTo&) = delete;
    TmpdirSetTo& operator=(const TmpdirSetTo&) = delete;

private:
    std::optional<std::string> was_;
};

std::vector<std::string> copiesOf(const std::string& folder, const std::string& name)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(name + ".earlier.", 0) == 0)
            out.push_back(e.path().string());
    return out;
}

// ---- Where the earlier bytes wait while a file is written in place ----------

// The folder the system keeps across a restart, where a copy goes when the
// file's own folder takes none.
const std::string kVarTmp = "/var/tmp";

uid_t ownerOf(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_uid;
}

// The folder takes no new file, so the earlier bytes wait in /var/tmp while
// the file is written, readable by the saver alone: a kill in the middle of
// the write leaves them there, and so does a failed putting back, whose
// result names them; a whole save removes them.
TEST(ReplaceFileContent, InAFolderThatTakesNoNewFileTheEarlierBytesWaitInVarTmp)
{
    struct Row {
        const char* name;
        int failure; // what the disk does after 100 bytes of the file; 0 nothing
        int result;
    };
    for (const Row& r : {Row{"a whole save", 0, 0}, Row{"killed in the middle of the write", kKilledThere, 255},
                         Row{"the disk fails the putting back too", EIO, EIO}}) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        // A name of the test's own, as /var/tmp is shared.
        const std::string name = fs::path(root.path()).filename().string() + ".lib";
        const std::string closed = root.file("closed"), lib = root.file("closed/" + name);
        fs::create_directory(closed);
        const std::string earlier(5000, 'o'), content(6000, 'n');
        root.write("closed/" + name, earlier);

        // The save's result, or 201 where kept does not name the one copy
        // in /var/tmp just where the putting back failed.
        auto save = [&] {
            std::optional<FailingDisk> disk;
            if (r.failure != 0)
                disk.emplace(lib, 100, r.failure);
            std::vector<KeptEarlier> kept;
            const int err = ReplaceFileContent(lib, content, &kept);
            const std::vector<std::string> copies = copiesOf(kVarTmp, name);
            const bool named =
                copies.size() == 1 && kept.size() == 1 && kept[0].file == lib && kept[0].copy == copies[0] &&
                platform::KeptEarlierText(kept) ==
                    "\r\n\r\nThe earlier content of\r\n" + lib + "\r\nis kept in\r\n" + copies[0] + ".";
            return named == (err == EIO) ? err : 201;
        };
        const int result = InChild([] { return true; }, [&] { return SaveInAClosedFolder(root, lib, save); });
        ::chmod(closed.c_str(), 0755); // a killed save leaves it closed
        const std::vector<std::string> copies = copiesOf(kVarTmp, name);
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(std::distance(fs::directory_iterator(closed), fs::directory_iterator()), 1);
        if (r.failure == 0) {
            EXPECT_EQ(ReadFile(lib), content);
            EXPECT_TRUE(copies.empty());
        } else {
            EXPECT_EQ(ReadFile(lib), content.substr(0, 100) + earlier.substr(100));
            EXPECT_EQ(copies.size(), 1u);
        }
        for (const std::string& copy : copies) {
            EXPECT_EQ(ReadFile(copy), earlier);
            EXPECT_EQ(modeOf(copy), 0600u);
            EXPECT_EQ(ownerOf(copy), CanChangeIds() ? kUserB : ::geteuid());
            fs::remove(copy);
        }
    }
}

// Mounts of a test's own mount namespace; each is false where the machine
// refuses it.
bool MountBound(const std::string& from, const std::string& at)
{
    return ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0;
}

bool MountReadOnly(const std::string& from, const std::string& at)
{
    return MountBound(from, at) &&
           ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// The file system of folder made full: it takes no byte more.
bool Fill(const std::string& folder)
{
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// How a folder that might take a copy stands in a test.
enum class Folder { Taking, ReadOnly, Full };

bool SmallTmpfsAt(const std::string& at)
{
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k,mode=1777") == 0;
}

// /var/tmp as kind says: taking files, on the disk of onDisk, which stands
// for it; read-only; or a full file system.
bool SetUpVarTmp(Folder kind, const std::string& onDisk)
{
    switch (kind) {
    case Folder::Taking: return MountBound(onDisk, kVarTmp);
    case Folder::ReadOnly: return MountReadOnly(kVarTmp, kVarTmp);
    case Folder::Full: return SmallTmpfsAt(kVarTmp) && Fill(kVarTmp);
    }
    return false;
}

// The system's temporary folder a new file system in memory, as a desktop
// keeps it, read-only or full as kind says; keep, a folder of the earlier
// one, is still seen where it stood.
bool SetUpTmp(Folder kind, const std::string& keep)
{
    const int fd = ::open(keep.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::error_code ec;
    bool done = SmallTmpfsAt(P_tmpdir) && (fs::create_directories(keep, ec), !ec) &&
                MountBound("/proc/self/fd/" + std::to_string(fd), keep);
    ::close(fd);
    if (done && kind == Folder::ReadOnly)
        done = ::mount(nullptr, P_tmpdir, nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (done && kind == Folder::Full)
        done = Fill(P_tmpdir);
    return done;
}

// The saver's home folder as kind says, so that no folder of the saver's
// own takes a file either.
bool SetUpHome(Folder kind)
{
    const char* home = std::getenv("HOME");
    if (kind == Folder::Taking || !home || std::string_view(home) == "/" || !fs::is_directory(home))
        return true;
    return kind == Folder::ReadOnly ? MountReadOnly(home, home) : SmallTmpfsAt(home) && Fill(home);
}

// A file writable over a read-only folder, so that it is written in place
// and no copy goes beside it: at, with the bytes of the file from.
bool WritableFileInAReadOnlyFolder(const std::string& from, const std::string& at)
{
    const std::string folder = fs::path(at).parent_path().string();
    return ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0 && MountReadOnly(folder, folder);
}

// Killed at any write, pwrite64, ftruncate or fsync of an in-place save, with
// /tmp in memory and gone with the kill, the file is whole, old or new, or
// its earlier bytes are in a copy in /var/tmp on the disk. Where no folder
// takes the copy, the save is refused and the file never changes. A save that
// ends leaves no copy in any folder.
TEST(ReplaceFileContent, KilledAtAnyStepOfAnInPlaceSaveTheFileIsWholeOrItsEarlierBytesAreOnTheDisk)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to mount the temporary folders";
    struct Row {
        const char* name;
        Folder varTmp; // and the home folder
        Folder tmp;    // in memory
        int result;
    };
    for (const Row& r : {Row{"/var/tmp on the disk, /tmp in memory", Folder::Taking, Folder::Taking, 0},
                         Row{"every folder read-only, TMPDIR missing", Folder::ReadOnly, Folder::ReadOnly, EROFS},
                         Row{"/var/tmp full, /tmp read-only, TMPDIR missing", Folder::Full, Folder::ReadOnly,
                             ENOSPC}}) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        for (const char* folder : {"data", "program", "disk"})
            fs::create_directory(root.file(folder));
        const std::string earlier(6000, 'o'), content(5000, 'n');
        root.write("program/lib.txt", "");
        const std::string lib = root.file("program/lib.txt");

        // The save's result, killed at call kill where that is not 0. 252
        // where a save that ended left a copy.
        auto save = [&](int kill) {
            root.write("data/lib.txt", earlier);
            return InOwnMounts([&] {
                if (!SetUpTmp(r.tmp, root.path()) || !SetUpVarTmp(r.varTmp, root.file("disk")) ||
                    !SetUpHome(r.varTmp) ||
                    !WritableFileInAReadOnlyFolder(root.file("data/lib.txt"), lib))
                    return 253;
                ::setenv("TMPDIR", root.file("gone").c_str(), 1);
                std::optional<KillAtCall> killer;
                if (kill > 0)
                    killer.emplace(kill);
                const int err = ReplaceFileContent(lib, content);
                killer.reset();
                for (const std::string& folder : {root.file("program"), kVarTmp, std::string(P_tmpdir)})
                    if (!copiesOf(folder, "lib.txt").empty())
                        return 252;
                return err;
            });
        };
        const int whole = save(0);
        if (whole == 253 || whole == 254)
            GTEST_SKIP() << "this machine gives no mount namespace of one's own";
        EXPECT_EQ(whole, r.result);
        EXPECT_EQ(root.read("data/lib.txt"), r.result == 0 ? content : earlier);

        int mixed = 0;
        for (int kill = 1; kill <= 100; ++kill) {
            const int result = save(kill);
            if (result != 255) {
                EXPECT_EQ(result, r.result) << "the save ran to its end after " << kill - 1 << " calls";
                break;
            }
            SCOPED_TRACE("killed at call " + std::to_string(kill));
            const std::string now = root.read("data/lib.txt");
            const std::vector<std::string> copies = copiesOf(root.file("disk"), "lib.txt");
            if (r.result != 0) {
                EXPECT_EQ(now, earlier) << "a refused save touched the file";
            }
            if (now != earlier && now != content) {
                ++mixed;
                EXPECT_EQ(copies.size(), 1u) << "the file is mixed and its earlier bytes are nowhere";
                for (const std::string& copy : copies) {
                    EXPECT_EQ(ReadFile(copy), earlier);
                    EXPECT_EQ(modeOf(copy), 0600u);
                    EXPECT_EQ(ownerOf(copy), ::geteuid());
                }
            }
            for (const std::string& copy : copies)
                fs::remove(copy);
        }
        if (r.result == 0) {
            EXPECT_GT(mixed, 0) << "no kill came between the write and the truncation";
        }
        EXPECT_EQ(names(root), (std::vector<std::string>{"data", "disk", "program"}));
        EXPECT_EQ(std::distance(fs::directory_iterator(root.file("data")), fs::directory_iterator()), 1);
        EXPECT_EQ(root.read("program/lib.txt"), "") << "the file under the mount is untouched";
    }
}

// Two files saved together, the first bound for a rename, the second for
// writing in place where no folder takes its copy: the pair is refused
// before either file changes.
TEST(ReplaceFilesTogether, APairWhoseFileInPlaceGetsNoCopyIsRefusedBeforeEitherChanges)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to mount the temporary folders";
    TempFolder root;
    for (const char* folder : {"open", "data", "program"})
        fs::create_directory(root.file(folder));
    root.write("open/a", "old a");
    root.write("data/b", "old b");
    root.write("program/b", "");
    struct stat before{};
    ASSERT_EQ(::stat(root.file("open/a").c_str(), &before), 0);

    const int result = InOwnMounts([&] {
        if (!SetUpTmp(Folder::ReadOnly, root.path()) || !SetUpVarTmp(Folder::ReadOnly, {}) ||
            !SetUpHome(Folder::ReadOnly) ||
            !WritableFileInAReadOnlyFolder(root.file("data/b"), root.file("program/b")))
            return 253;
        ::setenv("TMPDIR", root.file("gone").c_str(), 1);
        size_t failed = 9;
        const int err =
            ReplaceFilesTogether({{root.file("open/a"), "new a"}, {root.file("program/b"), "new b"}}, failed);
        return failed == 1 ? err : 252;
    });
    if (result == 253 || result == 254)
        GTEST_SKIP() << "this machine gives no mount namespace of one's own";
    EXPECT_EQ(result, EROFS);
    EXPECT_EQ(root.read("open/a"), "old a");
    struct stat after{};
    ASSERT_EQ(::stat(root.file("open/a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the first file was not renamed over";
    EXPECT_EQ(names(root), (std::vector<std::string>{"data", "open", "program"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(root.file("open")), fs::directory_iterator()), 1)
        << "no temporary file stays";
    EXPECT_EQ(root.read("data/b"), "old b");
}

// Where /var/tmp takes no copy either, the earlier bytes wait in TMPDIR, or
// in the system's temporary folder where TMPDIR names none that takes a
// file; a save whose putting back failed keeps them there and names them.
TEST(ReplaceFileContent, WhereVarTmpTakesNoCopyTheEarlierBytesGoToTheTemporaryFolder)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to mount /var/tmp read-only";
    struct Row {
        const char* name;
        const char* tmpdir; // "spare" stands for a folder that takes files
        bool closedSpare;   // the spare folder is made read-only
        bool inSpare;       // the copy goes to spare, else to the system's folder
    };
    for (const Row& r : {Row{"TMPDIR takes the copy", "spare", false, true},
                         Row{"TMPDIR names no folder", "spare/gone", false, false},
                         Row{"TMPDIR is not writable", "spare", true, false},
                         Row{"TMPDIR is empty", "", false, false},
                         Row{"no TMPDIR", nullptr, false, false}}) {
        SCOPED_TRACE(r.name);
        TempFolder root, spare;
        const std::string closed = root.file("closed"), lib = root.file("closed/lib.txt");
        fs::create_directory(closed);
        const std::string earlier(300, 'o');
        root.write("closed/lib.txt", earlier);
        std::string tmpdir = r.tmpdir ? r.tmpdir : "";
        if (tmpdir.rfind("spare", 0) == 0)
            tmpdir.replace(0, 5, spare.path());
        const TmpdirSetTo tmp(r.tmpdir ? tmpdir.c_str() : nullptr);
        if (r.closedSpare) {
            ASSERT_EQ(::chmod(spare.path().c_str(), 0555), 0);
        }
        const fs::path where = r.inSpare ? fs::path(spare.path()) : fs::path(P_tmpdir);

        // 0 when the one kept entry names the file and a copy of its earlier
        // bytes, readable by the saver alone, where the row says, and the text
        // for the box names that copy; the copy is then removed.
        auto save = [&] {
            std::vector<KeptEarlier> kept;
            const int err = ReplaceFileContent(lib, std::string(500, 'n'), &kept);
            if (err != EIO || kept.size() != 1 || kept[0].file != lib)
                return 201;
            const std::string copy = kept[0].copy;
            if (fs::path(copy).parent_path() != where ||
                fs::path(copy).filename().string().rfind("lib.txt.earlier.", 0) != 0)
                return 202;
            if (ReadFile(copy) != earlier || modeOf(copy) != 0600)
                return 203;
            if (platform::KeptEarlierText(kept) !=
                "\r\n\r\nThe earlier content of\r\n" + lib + "\r\nis kept in\r\n" + copy + ".")
                return 204;
            return ::unlink(copy.c_str()) == 0 ? 0 : 205;
        };
        const int result = InOwnMounts([&] {
            if (!SetUpVarTmp(Folder::ReadOnly, {}))
                return 253;
            FailingDisk disk(lib, 20);
            return SaveInAClosedFolder(root, lib, save, {spare.path()});
        });
        ::chmod(spare.path().c_str(), 0755);
        if (result == 253 || result == 254)
            GTEST_SKIP() << "this machine gives no mount namespace of one's own";
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(names(spare).empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(closed), fs::directory_iterator()), 1);
    }
}

// The first file is written in place; the second fails. The first gets its
// earlier bytes back, or, where its disk fails that too, keeps them in a copy
// that the result names.
TEST(ReplaceFilesTogether, AFileWrittenInPlaceIsPutBackOrNamedWithItsCopyWhenTheNextFails)
{
    for (bool diskFails : {false, true}) {
        SCOPED_TRACE(diskFails ? "the disk fails the putting back" : "the disk works");
        TempFolder folder;
        folder.write("a", "old a");
        ASSERT_EQ(::link(folder.file("a").c_str(), folder.file("a2").c_str()), 0);
        fs::create_directory(folder.file("b")); // the rename over a folder fails
        size_t failed = 9;
        std::vector<KeptEarlier> kept;
        auto save = [&] {
            return ReplaceFilesTogether({{folder.file("a"), "new a"}, {folder.file("b"), "new b"}},
                                        failed, &kept);
        };
        if (diskFails) {
            FailingDisk disk(folder.file("a"), 5); // the new content, and not a byte more
            EXPECT_EQ(save(), EISDIR);
        } else {
            EXPECT_EQ(save(), EISDIR);
        }
        EXPECT_EQ(failed, 1u);
        if (diskFails) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0].file, folder.file("a"));
            EXPECT_EQ(ReadFile(kept[0].copy), "old a");
            EXPECT_EQ(names(folder).size(), 4u) << "a, a2, b and the copy";
        } else {
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(folder.read("a"), "old a");
            EXPECT_EQ(folder.read("a2"), "old a");
            EXPECT_EQ(names(folder), (std::vector<std::string>{"a", "a2", "b"}));
        }
    }
}

// ---- Access lists and extended attributes ------------------------------------

TEST(ReplaceFileContent, AccessListsAndAttributesStayAsTheFileHadThem)
{
    const uint32_t grantee = 1234;
    struct Row {
        const char* name;
        bool onFile;   // the file: an access list granting the user rw, and a note
        bool onFolder; // the folder: a default list granting the user rw
    };
    for (const Row& r : {Row{"an access list and a note on the file", true, false},
                         Row{"a folder's default list that the file does not have", false, true},
                         Row{"both", true, true}}) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        const std::string lib = folder.file("lib.txt");
        folder.write("lib.txt", "old");
        if (r.onFile) {
            if (std::string why = SetAttribute(lib, kAccessListAttribute, AccessListGranting(grantee, 6));
                !why.empty())
                GTEST_SKIP() << why;
            if (std::string why = SetAttribute(lib, "user.note", "shared with 1234"); !why.empty())
                GTEST_SKIP() << why;
        }
        if (r.onFolder) {
            if (std::string why = SetAttribute(folder.path(), kDefaultAccessListAttribute,
                                               AccessListGranting(grantee, 6));
                !why.empty())
                GTEST_SKIP() << why;
        }
        const auto before = Attributes(lib);
        const mode_t modeBefore = modeOf(lib);

        ASSERT_EQ(ReplaceFileContent(lib, "new"), 0);
        EXPECT_EQ(ReadFile(lib), "new");
        EXPECT_EQ(Attributes(lib), before);
        EXPECT_EQ(modeOf(lib), modeBefore);
        EXPECT_EQ(names(folder), std::vector<std::string>{"lib.txt"});
        if (CanChangeIds()) {
            EXPECT_EQ(MayOpenAs(grantee, grantee, {}, lib, O_WRONLY), r.onFile)
                << "the user may write the file as before";
        }
    }
}

// The new content is readable at no step of its save by anyone the file
// denies: not where the file's access list is stricter than its mode, whose
// group bits show the list's mask, nor where the folder's default list, which
// the file does not have, grants a user.
TEST(ReplaceFileContent, TheNewContentIsNeverReadableByAnyoneTheFileDenies)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to try the file as a user it denies";
    struct Row {
        const char* name;
        bool listOnFile;           // the file: group::---, user 1234 rw, so the mode reads 0660
        bool defaultOnFolder;      // the folder: a default list granting the reader rw
        std::vector<gid_t> groups; // the reader's groups beside their own
    };
    for (const Row& r : {Row{"a list that denies the group its mode's bits", true, false, {kSharedGroup}},
                         Row{"a folder's default list granting the reader", false, true, {}}}) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        const std::string lib = folder.file("lib.txt");
        folder.write("lib.txt", "old");
        ASSERT_EQ(::chown(lib.c_str(), kUserA, kSharedGroup), 0);
        ASSERT_EQ(::chmod(lib.c_str(), 0640), 0);
        if (r.listOnFile) {
            if (std::string why = SetAttribute(lib, kAccessListAttribute, AccessListGranting(1234, 6, 0));
                !why.empty())
                GTEST_SKIP() << why;
            ASSERT_EQ(modeOf(lib), 0660u);
        }
        if (r.defaultOnFolder) {
            if (std::string why = SetAttribute(folder.path(), kDefaultAccessListAttribute,
                                               AccessListGranting(kUserB, 6));
                !why.empty())
                GTEST_SKIP() << why;
        }
        auto readerMayRead = [&](const std::string& path) {
            return MayOpenAs(kUserB, kGroupOfB, r.groups, path, O_RDONLY);
        };
        ASSERT_FALSE(readerMayRead(lib)) << "the file denies the reader";
        const auto attributesBefore = Attributes(lib);
        struct stat before{};
        ASSERT_EQ(::stat(lib.c_str(), &before), 0);

        std::string readable; // the steps after which the reader could read
        int steps = 0;
        gAfterLookStep = [&](int fd) {
            char path[4096];
            const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
            const std::string file(path, n < 0 ? 0 : static_cast<size_t>(n));
            if (file.rfind(lib + ".", 0) != 0)
                return;
            ++steps;
            if (readerMayRead(file))
                readable += " after step " + std::to_string(steps);
        };
        const int err = ReplaceFileContent(lib, "new");
        gAfterLookStep = nullptr;

        ASSERT_EQ(err, 0);
        EXPECT_GE(steps, 2) << "the new file took the earlier one's look step by step";
        EXPECT_EQ(readable, "") << "the reader could read the new content";
        EXPECT_EQ(ReadFile(lib), "new");
        struct stat after{};
        ASSERT_EQ(::stat(lib.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "renamed in, not written in place";
        EXPECT_EQ(Attributes(lib), attributesBefore);
        EXPECT_EQ(modeOf(lib), before.st_mode & 07777);
        EXPECT_FALSE(readerMayRead(lib));
    }
}

// A label the saving user may not give a new file: the file is written in place.
TEST(ReplaceFileContent, AnAttributeTheNewFileCannotTakeLeavesTheFileToBeWrittenInPlace)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to give a file an attribute its owner may not set";
    TempFolder root;
    ASSERT_EQ(::chown(root.path().c_str(), kUserA, kGroupOfA), 0);
    const std::string lib = root.file("lib.txt");
    root.write("lib.txt", "old");
    ASSERT_EQ(::chown(lib.c_str(), kUserA, kGroupOfA), 0);
    if (std::string why = SetAttribute(lib, "security.tavrol-test", "label"); !why.empty())
        GTEST_SKIP() << why;
    struct stat before{};
    ASSERT_EQ(::stat(lib.c_str(), &before), 0);

    EXPECT_EQ(AsUser(kUserA, kGroupOfA, {}, [&] { return ReplaceFileContent(lib, "new"); }), 0);
    EXPECT_EQ(ReadFile(lib), "new");
    EXPECT_EQ(Attribute(lib, "security.tavrol-test"), "label");
    struct stat after{};
    ASSERT_EQ(::stat(lib.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(names(root), std::vector<std::string>{"lib.txt"});
}

// ---- A file that is a mount point ---------------------------------------------

TEST(ReplaceFileContent, AFileMountedOverItsNameIsWrittenInPlace)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to mount";
    struct Row {
        const char* name;
        bool readOnlyFolder; // the program folder is mounted read-only, the file writable over it
    };
    for (const Row& r : {Row{"bound from another folder", false},
                         Row{"writable, over a read-only folder", true}}) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        const std::string data = root.file("data"), program = root.file("program");
        fs::create_directory(data);
        fs::create_directory(program);
        root.write("data/lib.txt", "old");
        root.write("program/lib.txt", "");
        const std::string lib = root.file("program/lib.txt");
        const int result = InOwnMounts([&] {
            if (r.readOnlyFolder &&
                (::mount(program.c_str(), program.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                 ::mount(nullptr, program.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
                return 253;
            if (::mount(root.file("data/lib.txt").c_str(), lib.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return 253;
            return ReplaceFileContent(lib, "new");
        });
        if (result == 253 || result == 254)
            GTEST_SKIP() << "this machine gives no mount namespace of one's own";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(root.read("data/lib.txt"), "new");
        EXPECT_EQ(root.read("program/lib.txt"), "") << "the file under the mount is untouched";
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1);
    }
}

// ---- The umask ----------------------------------------------------------------

// A new file gets the mode any program's new file gets under the umask; an
// earlier file keeps its own whatever the umask. Alone and as a pair.
TEST(ReplaceFilesTogether, ANewFileFollowsTheUmaskAndAnEarlierFileKeepsItsMode)
{
    struct Row {
        const char* name;
        mode_t umask;
        bool earlier; // the files exist, of mode 0644
        mode_t mode;
    };
    for (const Row& r : {Row{"new under 077", 077, false, 0600}, Row{"new under 027", 027, false, 0640},
                         Row{"new under 022", 022, false, 0644}, Row{"new under 002", 002, false, 0664},
                         Row{"earlier 0644 under 077", 077, true, 0644}}) {
        for (const std::vector<std::string>& files : {std::vector<std::string>{"a"}, {"a", "b"}}) {
            SCOPED_TRACE(std::string(r.name) + (files.size() == 1 ? ", alone" : ", a pair"));
            TempFolder folder;
            // A default access list taken from the folder above would set the mode instead.
            ::removexattr(folder.path().c_str(), kDefaultAccessListAttribute);
            std::vector<platform::FileReplacement> replacements;
            for (const std::string& name : files) {
                if (r.earlier) {
                    folder.write(name, "old");
                    ASSERT_EQ(::chmod(folder.file(name).c_str(), 0644), 0);
                }
                replacements.push_back({folder.file(name), "new"});
            }
            const UmaskSetTo mask(r.umask);
            size_t failed = 9;
            ASSERT_EQ(files.size() == 1 ? ReplaceFileContent(replacements[0].path, "new")
                                        : ReplaceFilesTogether(replacements, failed),
                      0);
            for (const std::string& name : files) {
                EXPECT_EQ(folder.read(name), "new");
                EXPECT_EQ(modeOf(folder.file(name)), r.mode) << name;
            }
            EXPECT_EQ(names(folder), files);
        }
    }
}

// ---- Links in a folder shared as /tmp is ---------------------------------------

// The program folder is root's and 1777 unless a row says otherwise; A saves.
TEST(ReplaceFilesTogether, ALinkInAStickyFolderIsFollowedOnlyAsTheSystemWouldFollowIt)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    struct Row {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        std::vector<PlantedLink> links; // the first is the one saved
        int slot;                // alone (-1), or the pair's first (0) or second (1) beside a new korvelin.ing
        int result;
        const char* written;     // on success: the file of A's home that gets the content
    };
    const PlantedLink bToThesis{"korvelin.rgd", kUserB, "@/home/thesis.txt"};
    const std::vector<Row> rows = {
        {"B's link to A's file", 0, 01777, {bToThesis}, -1, EACCES, nullptr},
        {"B's dangling link into A's home", 0, 01777, {{"korvelin.rgd", kUserB, "@/home/new.txt"}}, -1,
         EACCES, nullptr},
        {"B's link as a pair's first file", 0, 01777, {bToThesis}, 0, EACCES, nullptr},
        {"B's link as a pair's second file", 0, 01777, {bToThesis}, 1, EACCES, nullptr},
        {"B's link as the second hop of A's own",
         0,
         01777,
         {{"korvelin.rgd", kUserA, "planted"}, {"planted", kUserB, "@/home/thesis.txt"}},
         -1,
         EACCES,
         nullptr},
        {"A's own link", 0, 01777, {{"korvelin.rgd", kUserA, "@/home/thesis.txt"}}, -1, 0, "thesis.txt"},
        {"A's own dangling link", 0, 01777, {{"korvelin.rgd", kUserA, "@/home/new.txt"}}, -1, 0, "new.txt"},
        {"A's own link as a pair's first file", 0, 01777, {{"korvelin.rgd", kUserA, "@/home/thesis.txt"}}, 0,
         0, "thesis.txt"},
        {"the folder owner's link", kUserB, 01777, {bToThesis}, -1, 0, "thesis.txt"},
        {"B's link in a folder writable by all but not sticky", 0, 0777, {bToThesis}, -1, 0, "thesis.txt"},
        {"B's link in a sticky folder only its owner writes", 0, 01775, {bToThesis}, -1, 0, "thesis.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        ASSERT_TRUE(MakeSharedFolderScene(root.path(), r.folderOwner, r.folderMode, r.links));
        const std::string program = root.file("program");
        std::vector<std::string> expectedInProgram;
        for (const PlantedLink& l : r.links)
            expectedInProgram.push_back(l.name);

        std::vector<platform::FileReplacement> files = {{program + "/" + r.links[0].name, "new"}};
        if (r.slot >= 0)
            files.insert(files.begin() + (1 - r.slot), {program + "/korvelin.ing", "other"});
        // The child's result: the errno value, plus 64 times the failed index.
        const int result = AsUser(kUserA, kGroupOfA, {}, [&] {
            size_t failed = 0;
            const int err = ReplaceFilesTogether(files, failed);
            return err == 0 ? 0 : err + 64 * static_cast<int>(failed);
        });
        ASSERT_LT(result, 253);
        EXPECT_EQ(result % 64, r.result);
        if (r.result != 0) {
            EXPECT_EQ(result / 64, std::max(r.slot, 0)) << "the refused file is the one named";
            EXPECT_EQ(root.read("home/thesis.txt"), "thesis");
            EXPECT_EQ(names(root.file("home")), std::vector<std::string>{"thesis.txt"});
        } else {
            EXPECT_EQ(root.read(std::string("home/") + r.written), "new");
            if (r.slot >= 0) {
                EXPECT_EQ(root.read("program/korvelin.ing"), "other");
                expectedInProgram.push_back("korvelin.ing");
            }
        }
        std::sort(expectedInProgram.begin(), expectedInProgram.end());
        EXPECT_EQ(names(program), expectedInProgram) << "nothing made beside the links, nor the pair's other file";
        for (const PlantedLink& l : r.links)
            EXPECT_TRUE(fs::is_symlink(program + "/" + l.name)) << l.name << " stays a link";
    }
}

// ---- A name changed between the save's look at it and its write ------------

// Whoever may change a name (its owner, or anyone in a folder without the
// sticky bit) can swap it between the save's steps; the test does so at the
// step a row names. The save must write, and lend the look of, only the file
// it looked at.
TEST(ReplaceFilesTogether, ANameChangedSinceTheSaveLookedAtItIsRefusedAndEveryFileKeepsItsBytes)
{
    enum class When {
        InPlaceOpen, // as the file is opened to be written in place
        LookLent,    // as the earlier file is opened to lend its look to the new one
        LookTaken,   // once the new file has taken that look, before the rename
        NewFileMade, // as a new file's temporary is made, nothing having stood at the name
    };
    enum class Into { Link, File, Pipe }; // a link to "private.txt", another file, a pipe
    struct Row {
        const char* name;
        bool existed;    // "korvelin.ing" held "old" before the save
        bool secondName; // ... and had a second name, "second", so that it is written in place
        bool pair;       // saved as a pair's second file after a new "korvelin.rgd"
        When when;
        Into into;       // what the name becomes
        int result;
    };
    const std::vector<Row> rows = {
        {"written in place, made a link", true, true, false, When::InPlaceOpen, Into::Link, EACCES},
        {"written in place, made another file", true, true, false, When::InPlaceOpen, Into::File, EACCES},
        // As any file that is no regular one.
        {"written in place, made a pipe", true, true, false, When::InPlaceOpen, Into::Pipe, ENOTSUP},
        {"renamed in, made a link before it lends its look", true, false, false, When::LookLent, Into::Link,
         EACCES},
        {"renamed in, made another file before it lends its look", true, false, false, When::LookLent,
         Into::File, EACCES},
        {"renamed in, made another file once its look is taken", true, false, false, When::LookTaken,
         Into::File, EACCES},
        {"new, made a link to a file with two names", false, false, false, When::NewFileMade, Into::Link,
         EACCES},
        {"a pair's second, written in place, made a link", true, true, true, When::InPlaceOpen, Into::Link,
         EACCES},
        {"a pair's second, renamed in, made a link once its look is taken", true, false, true, When::LookTaken,
         Into::Link, EACCES},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        const std::string name = folder.file("korvelin.ing"), priv = folder.file("private.txt");
        folder.write("private.txt", "private");
        ASSERT_EQ(::link(priv.c_str(), folder.file("private.bak").c_str()), 0);
        // Where the disk takes none, the test still shows that the bytes stay.
        const bool attributes = SetAttribute(priv, "user.secret", "private's").empty();
        const auto privateAttributes = Attributes(priv);
        std::vector<std::string> expected = {"korvelin.ing", "private.bak", "private.txt"};
        if (r.existed)
            folder.write("korvelin.ing", "old");
        if (r.secondName) {
            ASSERT_EQ(::link(name.c_str(), folder.file("second").c_str()), 0);
            expected.push_back("second");
        }
        std::sort(expected.begin(), expected.end());

        bool swapped = false;
        auto swap = [&] {
            if (swapped)
                return;
            swapped = true;
            const std::string with = folder.file("swap");
            switch (r.into) {
            case Into::Link: fs::create_symlink(priv, with); break;
            case Into::File: folder.write("swap", "swapped"); break;
            case Into::Pipe: ::mkfifo(with.c_str(), 0644); break;
            }
            fs::rename(with, name);
        };
        auto at = [&](const std::string& path, int flags) {
            switch (r.when) {
            case When::InPlaceOpen: return path == name && (flags & O_ACCMODE) == O_RDWR;
            case When::LookLent: return path == name && (flags & O_PATH) != 0;
            case When::NewFileMade: return path.rfind(name + ".", 0) == 0 && (flags & O_CREAT) != 0;
            case When::LookTaken: return false;
            }
            return false;
        };
        OpenSeam seam(at, swap);
        if (r.when == When::LookTaken)
            gAfterLookStep = [&](int) { swap(); };
        std::vector<platform::FileReplacement> files = {{name, "new"}};
        if (r.pair)
            files.insert(files.begin(), {folder.file("korvelin.rgd"), "rgd"});
        size_t failed = 0;
        const int result = ReplaceFilesTogether(files, failed);
        gAfterLookStep = nullptr;

        EXPECT_TRUE(swapped) << "the name was swapped at the step named";
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(failed, files.size() - 1);
        EXPECT_EQ(folder.read("private.txt"), "private");
        EXPECT_EQ(Attributes(priv), privateAttributes);
        switch (r.into) {
        case Into::Link: EXPECT_TRUE(fs::is_symlink(name)); break;
        case Into::File: EXPECT_EQ(folder.read("korvelin.ing"), "swapped"); break;
        case Into::Pipe: EXPECT_TRUE(fs::is_fifo(name)); break;
        }
        if (r.secondName) {
            EXPECT_EQ(folder.read("second"), "old");
        }
        EXPECT_EQ(names(folder), expected) << "no temporary, second name or pair's file stays";
        if (attributes && r.into == Into::File) {
            EXPECT_EQ(Attribute(name, "user.secret"), "") << "the swapped-in file lent nothing";
        }
    }
}

// ---- The random characters of a new file's temporary name -----------------------

TEST(ReplaceFileContent, AnInterruptedRandomReadIsTriedAgainAndAShortOneFailsWithItsOwnErrno)
{
    struct Row {
        const char* name;
        std::function<ssize_t(void*, size_t, int call)> read;
        int result;
    };
    const std::vector<Row> rows = {
        {"interrupted once",
         [](void* buf, size_t size, int call) -> ssize_t {
             if (call == 1) {
                 errno = EINTR;
                 return -1;
             }
             std::fill_n(static_cast<unsigned char*>(buf), size, 7);
             return static_cast<ssize_t>(size);
         },
         0},
        // An earlier step's errno stands until the read fails: it must not be the one told.
        {"short",
         [](void* buf, size_t size, int) -> ssize_t {
             std::fill_n(static_cast<unsigned char*>(buf), size / 2, 7);
             errno = ENOENT;
             return static_cast<ssize_t>(size / 2);
         },
         ENODATA},
        {"failing",
         [](void*, size_t, int) -> ssize_t {
             errno = ENOSYS;
             return -1;
         },
         ENOSYS},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        int calls = 0;
        gGetrandom = [&](void* buf, size_t size) { return r.read(buf, size, ++calls); };
        const int result = ReplaceFileContent(folder.file("lib.txt"), "new");
        gGetrandom = nullptr;
        EXPECT_EQ(result, r.result);
        EXPECT_GE(calls, r.result == 0 ? 2 : 1);
        if (r.result == 0)
            EXPECT_EQ(folder.read("lib.txt"), "new");
        else
            EXPECT_TRUE(names(folder).empty()) << "nothing made";
    }
}

} // namespace
