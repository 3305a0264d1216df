#include "file_replace.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using platform::ReplaceFileContent;
using platform::ReplaceFilesTogether;

namespace {

std::vector<std::string> names(const TempFolder& folder)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder.path()))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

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

} // namespace
