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

// 0, or the errno value of opening path by the rule for reading (the
// content must then be want) or for writing text, as the programs do.
int readOrWrite(const std::string& path, bool write, const std::string& want)
{
    const int fd = write ? OpenByRule(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                         : OpenByRule(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
        bool write;
        int result;
        const char* written; // on a successful write: the file of A's home that gets "new"
    };
    const PlantedLink bToThesis{"kvlhsp", kUserB, "@/home/thesis.txt"};
    const std::vector<Row> rows = {
        {"B's link, read", 0, 01777, {bToThesis}, false, EACCES, nullptr},
        {"B's link, written", 0, 01777, {bToThesis}, true, EACCES, nullptr},
        {"B's dangling link into A's home, written", 0, 01777, {{"kvlhsp", kUserB, "@/home/new.txt"}}, true,
         EACCES, nullptr},
        {"B's link as the second hop of A's own", 0, 01777,
         {{"kvlhsp", kUserA, "planted"}, {"planted", kUserB, "@/home/thesis.txt"}}, false, EACCES, nullptr},
        {"A's own link, read", 0, 01777, {{"kvlhsp", kUserA, "@/home/thesis.txt"}}, false, 0, nullptr},
        {"A's own chain into another folder, written", 0, 01777,
         {{"kvlhsp", kUserA, "@/home/next"}, {"../home/next", kUserA, "thesis.txt"}}, true, 0, "thesis.txt"},
        {"A's own dangling link, written", 0, 01777, {{"kvlhsp", kUserA, "@/home/new.txt"}}, true, 0,
         "new.txt"},
        {"the folder owner's link", kUserB, 01777, {bToThesis}, false, 0, nullptr},
        {"B's link in a folder writable by all but not sticky", 0, 0777, {bToThesis}, true, 0, "thesis.txt"},
        {"B's link in a sticky folder only its owner writes", 0, 01775, {bToThesis}, false, 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder root;
        ASSERT_TRUE(MakeSharedFolderScene(root.path(), r.folderOwner, r.folderMode, r.links));
        const std::string home = root.file("home");
        std::vector<std::string> homeBefore = NamesIn(home);

        const std::string opened = root.file("program/") + r.links[0].name;
        const int result =
            AsUser(kUserA, kGroupOfA, {}, [&] { return readOrWrite(opened, r.write, "thesis"); });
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
TEST(OpenByRule, ALinkPutAtTheNameAfterTheWalkIsJudgedByTheRule)
{
    struct Row {
        const char* name;
        bool othersLink; // the link is user B's; the user's own otherwise
        int result;
    };
    // The row that needs root comes last, so that without root the first still runs.
    for (const Row& r : {Row{"the user's own link", false, 0}, Row{"another user's link", true, EACCES}}) {
        SCOPED_TRACE(r.name);
        if (r.othersLink && !CanChangeIds())
            GTEST_SKIP() << "needs root to make a link another user owns";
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
        EXPECT_EQ(readOrWrite(name, true, ""), r.result);
        EXPECT_TRUE(seam.ran());
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(home.read("results.txt"), r.result == 0 ? "new" : "results");
    }
}

} // namespace
