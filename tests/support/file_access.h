// What the user sets up around a file beside its mode: access lists,
// extended attributes, mounts. Where the machine cannot set one up, the
// helpers say why, for the test to skip.
#pragma once

#include "other_user.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace testsupport {

// The process's umask as a test sets it, and as it was again afterwards.
class UmaskSetTo {
public:
    explicit UmaskSetTo(mode_t mask) : was_(::umask(mask)) {}
    ~UmaskSetTo() { ::umask(was_); }
    UmaskSetTo(const UmaskSetTo&) = delete;
    UmaskSetTo& operator=(const UmaskSetTo&) = delete;

private:
    mode_t was_;
};

inline constexpr const char* kAccessListAttribute = "system.posix_acl_access";
inline constexpr const char* kDefaultAccessListAttribute = "system.posix_acl_default";

// An access list in the system's stored form: the owner rw, the owning
// group groupPerms, others nothing, and user gets perms (4 read, 2 write,
// 1 run); the mask, which the mode's group bits show, is rw.
inline std::string AccessListGranting(uint32_t user, uint16_t perms, uint16_t groupPerms = 4)
{
    std::string bytes;
    auto put = [&](uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    };
    const uint32_t none = 0xffffffffu;
    put(2, 4); // version
    entry(0x01, 6, none);          // owner
    entry(0x02, perms, user);      // the named user
    entry(0x04, groupPerms, none); // owning group
    entry(0x10, 6, none);          // mask
    entry(0x20, 0, none);          // others
    return bytes;
}

// The attribute's value, or "" with errno set when the file has none.
inline std::string Attribute(const std::string& path, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return value;
}

// Every extended attribute of the file, by name.
inline std::map<std::string, std::string> Attributes(const std::string& path)
{
    std::map<std::string, std::string> out;
    std::string names(65536, '\0');
    const ssize_t n = ::listxattr(path.c_str(), names.data(), names.size());
    names.resize(n < 0 ? 0 : static_cast<size_t>(n));
    for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        out[name] = Attribute(path, name.c_str());
    }
    return out;
}

// Sets the attribute; "" when done, else why the file system refused.
inline std::string SetAttribute(const std::string& path, const char* name, const std::string& value)
{
    if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0)
        return {};
    return std::string("the file system takes no ") + name + ": " + std::strerror(errno);
}

// step's result in a child process with a mount namespace of its own, so
// that its mounts vanish with it, as InChild gives it.
inline int InOwnMounts(const std::function<int()>& step)
{
    return InChild(
        [] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        },
        step);
}

} // namespace testsupport
