#include "link_rule.h"
#include "open_seam.h"
#include "other_user.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::OpenByRule;
using namespace testsupport;

namespace {

// How the programs open a file by its name: to read it, to write it anew, and
// to write over one that is there already.
constexpr int kRead = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
constexpr int kOverwrite = O_WRONLY | O_TRUNC | O_CLOEXEC;

// 0, or the errno value of opening path by the rule with flags and then
// reading it (the content must then be want) or writing "new" to it.
int openAndUse(const std::string& path, int flags, const std::string& want)
{
    const bool write = (flags & O_ACCMODE) != O_RDONLY;
    const int fd = OpenByRule(path, flags, 0666);
    if (fd < 0)
        return errno;
    std::string text(64, '\0');
    const ssize_t n = write ? ::write(fd, "new", 3) : ::read(fd, text.data(), text.size());
    ::close(fd);
    if (n < 0)
        return errno;
    return write || text.substr(0, static_cast<size_t>(n)) == want ? 0 : EILSEQ;
}

// The program folder is root's and 1777 unless a row says otherwise; A opens.
TEST(OpenByRule, ALinkInAStickyFolderIsFollowedOnlyWhereItIsTheUsersOwnOrTheFolderOwners)
{
    if (!CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    struct Row {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        std::vector<PlantedLink> links; // the first is the one opened
        int flags;
        int result;
        const char* written; // on a successful write: the file of A's home that gets "new"
    };
    const PlantedLink bToThesis{"kvlhsp", kUserB, "@/home/thesis.txt"};
    const std::vector<Row> rows = {
        {"B's link, read", 0, 01777, {bToThesis}, kRead, EACCES, nullptr},
        {"B's link, written", 0, 01777, {bToThesis}, kWrite, EACCES, nullptr},
        {"B's dangling link into A's home, written", 0, 01777, {{"kvlhsp", kUserB, "@/home/new.txt"}}, kWrite,
         EACCES, nullptr},
        {"B's link as the second hop of A's own", 0, 01777,
         {{"kvlhsp", kUserA, "planted"}, {"planted", kUserB, "@/home/thesis.txt"}}, kRead, EACCES, nullptr},
        {"A's own link, read", 0, 01777, {{"kvlhsp", kUserA, "@/home/thesis.txt"}}, kRead, 0, nullptr},
        {"A's own chain into another folder, written", 0, 01777,
         {{"kvlhsp", kUserA, "@/home/next"}, {"../home/next", kUserA, "thesis.txt"}}, kWrite, 0, "thesis.txt"},
        {"A's own dangling link, written", 0, 01777, {{"kvlhsp", kUserA, "@/home/new.txt"}}, kWrite, 0,
         "new.txt"},
        {"the folder owner's link", kUserB, 01777, {bToThesis}, kRead, 0, nullptr},
        {"B's link in a folder writable by all but not sticky", 0, 0777, {bToThesis}, kWrite, 0, "thesis.txt"},
        {"B's link in a sticky folder only its owner writes", 0, 01775, {bToThesis}, kRead, 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        ASSERT_TRUE(MakeSharedFolderScene(root.path(), r.folderOwner, r.folderMode, r.links));
        const std::string home = root.file("home");
        std::vector<std::string> homeBefore = NamesIn(home);

        const std::string opened = root.file("program/") + r.links[0].name;
        const int result =
            AsUser(kUserA, kGroupOfA, {}, [&] { return openAndUse(opened, r.flags, "thesis"); });
        EXPECT_EQ(result, r.result);
        EXPECT_TRUE(fs::is_symlink(opened)) << "the link stays";
        if (r.written) {
            EXPECT_EQ(root.read(std::string("home/") + r.written), "new");
            if (std::find(homeBefore.begin(), homeBefore.end(), r.written) == homeBefore.end())
                homeBefore.push_back(r.written);
            std::sort(homeBefore.begin(), homeBefore.end());
        } else {
            EXPECT_EQ(root.read("home/thesis.txt"), "thesis");
        }
        EXPECT_EQ(NamesIn(home), homeBefore) << "nothing made in A's home but the file written";
    }
}

// A link put at the name after the walk found none there, just before the
// open: the open does not follow it, and the rule judges it as any other.
// Some systems refuse by themselves to create a file through another user's
// link in a sticky folder; the rows that do not create reach the rule there too.
TEST(OpenByRule, ALinkPutAtTheNameAfterTheWalkIsJudgedByTheRule)
{
    struct Row {
        const char* name;
        bool othersLink; // the link is user B's; the user's own otherwise
        int flags;
        int result;
    };
    // The rows that need root come last, so that without root the others still run.
    const Row rows[] = {
        {"the user's own link, read", false, kRead, 0},
        {"the user's own link, written", false, kWrite, 0},
        {"another user's link, read", true, kRead, EACCES},
        {"another user's link, written over", true, kOverwrite, EACCES},
        {"another user's link, written", true, kWrite, EACCES},
    };
    for (const Row& r : rows) {
        if (r.othersLink && !CanChangeIds())
            GTEST_SKIP() << "needs root to make a link another user owns";
        SCOPED_TRACE(r.name);
        TempFolder shared, home;
        ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
        home.write("results.txt", "results");
        const std::string name = shared.file("model_load.dat");
        OpenSeam seam([&](const std::string& path, int) { return path == name; },
                      [&] {
                          if (r.othersLink)
                              LinkOf(kUserB, kGroupOfB, home.file("results.txt"), name);
                          else
                              fs::create_symlink(home.file("results.txt"), name);
                      });
        EXPECT_EQ(openAndUse(name, r.flags, "results"), r.result);
        EXPECT_TRUE(seam.ran());
        EXPECT_TRUE(fs::is_symlink(name));
        const bool written = r.result == 0 && r.flags != kRead;
        EXPECT_EQ(home.read("results.txt"), written ? "new" : "results");
    }
}

} // namespace
