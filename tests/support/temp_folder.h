// A fresh temporary folder per test, removed with its files afterwards.
#pragma once

#include "file_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The names in folder, sorted.
inline std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    // directory_iterator gives no set order, so the names are sorted to let tests compare whole
    // lists.
    std::sort(out.begin(), out.end());
    return out;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrol-test-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place and makes the folder with mode 0700; when
        // it fails the constructor throws, so no TempFolder ever holds an unmade path.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing; a folder that cannot be
        // removed is simply left.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& bytes) const
    {
        // trunc replaces any earlier content, and binary keeps the bytes unchanged.
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string read(const std::string& name) const { return ReadFile(file(name)); }

private:
    std::filesystem::path path_;
};
