#include "external_library.h"

#include "file_replace.h"
#include "link_rule.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modFileProcedures {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// The file at path opened for reading, if it is a regular file: a pipe or a
// device is refused unread (ENOTSUP), so that it cannot stop start-up. Links
// are followed by the rule for shared folders, so that another user's link
// cannot make the library, or its kept copy, one of the user's own files.
int openRegularFile(const std::string& path, int& fd)
{
    fd = platform::OpenByRule(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st{};
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR
                                             : !S_ISREG(st.st_mode) ? ENOTSUP
                                                                     : 0;
    if (err != 0) {
        ::close(fd);
        fd = -1;
    }
    return err;
}

class PosixFiles final : public LibraryFiles {
public:
    int readLibrary(const std::string& path, std::string& content) override
    {
        content.clear();
        int fd = -1;
        if (int err = openRegularFile(path, fd))
            return err;
        int err = readLines(fd, content);
        if (::close(fd) != 0 && err == 0)
            err = errno;
        return err;
    }

    int replace(const std::string& path, const std::string& content,
                std::vector<platform::KeptEarlier>& kept) override
    {
        return platform::ReplaceFileContent(path, content, &kept);
    }

    int keepCopy(const std::string& path, std::string& keptPath) override
    {
        keptPath = path;
        int in = -1;
        if (int err = openRegularFile(path, in))
            return err;
        int err = EEXIST;
        for (int n = 1; n <= kMaxKeptCopies && err == EEXIST; ++n) {
            keptPath = path + ".bak" + (n == 1 ? std::string() : std::to_string(n));
            // A copy of the bytes (those of a link's target), not a second name:
            // a file with two names is rewritten in place, and the copy with it.
            err = copyTo(in, keptPath);
        }
        ::close(in);
        return err;
    }

private:
    static constexpr int kMaxKeptCopies = 999;

    // The bytes of the first line, which the reader never looks at, are
    // dropped as they come (its line end stays), so one endless line costs no
    // memory; a later line beyond kMaxLibraryLine ends the read with
    // EOVERFLOW, content ending where that line starts.
    static int readLines(int fd, std::string& content)
    {
        bool inFirstLine = true;
        size_t lineStart = 0;
        int err = 0;
        const int readErr = platform::ReadChunks(fd, [&](std::string_view chunk) {
            if (inFirstLine) {
                const size_t end = chunk.find_first_of("\r\n");
                if (end == std::string_view::npos)
                    return true;
                inFirstLine = false;
                chunk.remove_prefix(end);
            }
            const size_t from = content.size();
            content.append(chunk);
            for (size_t k = from; k < content.size(); ++k) {
                if (content[k] == '\r' || content[k] == '\n') {
                    lineStart = k + 1;
                } else if (k - lineStart >= kMaxLibraryLine) {
                    content.resize(lineStart);
                    err = EOVERFLOW;
                    return false;
                }
            }
            return true;
        });
        return err ? err : readErr;
    }

    // A new file named to with all of in's bytes, on the disk, no more open
    // than in; EEXIST when the name is taken.
    static int copyTo(int in, const std::string& to)
    {
        struct stat st{};
        if (::fstat(in, &st) != 0)
            return errno;
        // The user alone may open it until it has the file's group and attributes.
        int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0)
            return errno;
        int err = 0;
        for (off_t at = 0;;) {
            ssize_t n = ::sendfile(out, in, &at, 1 << 20);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                err = n < 0 ? errno : 0;
                break;
            }
        }
        if (err == 0)
            err = takeAccessOf(in, st, out);
        if (err == 0 && ::fsync(out) != 0)
            err = errno;
        if (::close(out) != 0 && err == 0)
            err = errno;
        if (err != 0)
            ::unlink(to.c_str());
        return err;
    }

    // The file's mode, group and attributes (its access list among them); the
    // group's bits go where the group cannot be the file's, and everyone's
    // but the user's where the attributes cannot be.
    static int takeAccessOf(int from, const struct stat& st, int out)
    {
        mode_t mode = st.st_mode & 0777;
        struct stat now{};
        if (::fstat(out, &now) != 0)
            return errno;
        if (now.st_gid != st.st_gid && ::fchown(out, static_cast<uid_t>(-1), st.st_gid) != 0)
            mode &= ~mode_t(070);
        if (!platform::TakeAttributes(from, out))
            mode &= 0700;
        return ::fchmod(out, mode) == 0 ? 0 : errno;
    }
};

bool folderExists(const std::string& path)
{
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat st{};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string numberText(long v) { return std::to_string(v); }

// Reads the library file's text the way the file layer's sequential input
// does: whole lines, and number fields that end at a blank, a comma or the
// line end.
class FieldReader {
public:
    enum class Status { Ok, End, Failed };

    explicit FieldReader(const std::string& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    size_t position() const { return pos_; }
    void seek(size_t pos) { pos_ = pos; }
    bool blankFrom(size_t pos) const
    {
        return text_.find_first_not_of(" \t\r\n", pos) == std::string::npos;
    }

    Status line(std::string& out)
    {
        if (atEnd())
            return Status::End;
        size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string::npos) {
            out = text_.substr(pos_);
            pos_ = text_.size();
            return Status::Ok;
        }
        out = text_.substr(pos_, end - pos_);
        pos_ = end;
        skipLineEnd();
        return Status::Ok;
    }

    // The next number field; code gets the error code of a field that is no
    // number or does not fit a double.
    Status number(double& value, int16_t& code)
    {
        while (!atEnd() && isSpace(text_[pos_]))
            ++pos_;
        if (atEnd())
            return Status::End;
        size_t start = pos_;
        while (!atEnd() && !isSpace(text_[pos_]) && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        std::string_view field(text_.data() + start, pos_ - start);
        // What follows the field: blanks, then one comma or one line end.
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
        if (!atEnd() && text_[pos_] == ',')
            ++pos_;
        else
            skipLineEnd();
        return parse(field, value, code) ? Status::Ok : Status::Failed;
    }

private:
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || isLineEnd(c); }

    void skipLineEnd()
    {
        if (atEnd())
            return;
        if (text_[pos_] == '\r') {
            ++pos_;
            if (!atEnd() && text_[pos_] == '\n')
                ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
    }

    static bool parse(std::string_view field, double& value, int16_t& code)
    {
        code = FileError::TypeMismatch;
        bool negative = false;
        if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
            negative = field[0] == '-';
            field.remove_prefix(1);
        }
        if (field.empty() || field[0] == '+' || field[0] == '-')
            return false;
        double v = 0;
        auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        if (ec == std::errc::result_out_of_range) {
            code = FileError::Overflow;
            return false;
        }
        if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v))
            return false;
        value = negative ? -v : v;
        return true;
    }

    const std::string& text_;
    size_t pos_ = 0;
};

bool toSingle(double v, float& out, int16_t& code)
{
    if (std::fabs(v) > std::numeric_limits<float>::max()) {
        code = FileError::Overflow;
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool toInteger(double v, int16_t& out, int16_t& code)
{
    double r = std::nearbyint(v); // half to even
    if (r < -32768.0 || r > 32767.0) {
        code = FileError::Overflow;
        return false;
    }
    out = static_cast<int16_t>(r);
    return true;
}

enum class RecordResult { Complete, Ended, Failed };

// Reads one record of the file into rec, which enters the library only when complete.
RecordResult readRecord(FieldReader& in, AircraftRecord& rec, std::string& units, int16_t& code)
{
    using S = FieldReader::Status;
    if (in.line(units) != S::Ok || in.line(rec.name) != S::Ok)
        return RecordResult::Ended;

    double v = 0;
    auto next = [&](double& out) {
        S s = in.number(out, code);
        return s == S::Ok ? RecordResult::Complete
                          : (s == S::End ? RecordResult::Ended : RecordResult::Failed);
    };
    auto single = [&](float& out) {
        RecordResult r = next(v);
        if (r == RecordResult::Complete && !toSingle(v, out, code))
            return RecordResult::Failed;
        return r;
    };
#define TRY(expr)                                                                                  \
    do {                                                                                           \
        RecordResult r_ = (expr);                                                                  \
        if (r_ != RecordResult::Complete)                                                          \
            return r_;                                                                             \
    } while (0)
    TRY(single(rec.grossWeight));
    TRY(single(rec.mainGears));
    TRY(single(rec.pctOnMain));
    TRY(next(v));
    if (!toInteger(v, rec.wheelCount, code))
        return RecordResult::Failed;
    // A gear without wheels has no load per wheel and no centroid.
    if (rec.wheelCount < 1) {
        code = FileError::OutOfBounds;
        return RecordResult::Failed;
    }
    for (int j = 1; j <= rec.wheelCount; ++j) {
        float x = 0, y = 0;
        TRY(single(x));
        if (j > AircraftLibrary::kMaxWheels) {
            code = FileError::OutOfBounds;
            return RecordResult::Failed;
        }
        rec.x[j] = x;
        TRY(single(y));
        rec.y[j] = y;
    }
    TRY(single(rec.tirePressure));
    for (double* g : {&rec.gridXMin, &rec.gridXMax, &rec.gridNX, &rec.gridYMin, &rec.gridYMax,
                      &rec.gridNY})
        TRY(next(*g));
#undef TRY
    return RecordResult::Complete;
}

void showReadError(int16_t code, const std::string& path, modWorld::WorldState& world,
                   platform::MessageBoxPort& box)
{
    std::string text = "Error # " + numberText(code) + " occurred reading\r\n" + "file " + path +
                       ".\r\n"
                       "\r\n"
                       "It may have been caused by a corrupted file or by\r\n"
                       "a file with incorrect format. Please check the file.\r\n"
                       "\r\n"
                       "If the error occurred during startup, try loading\r\n"
                       "another job or create a new job. Repair or delete\r\n"
                       "the bad job file as soon as possible.";
    world.gMsgAnswer = box.show(text, MsgButtons::OK, MsgIcon::None, "File Error");
}

// Shows the boxes of a failure; true when the user asked to retry.
bool reportReadFailure(int16_t code, const std::string& path, modWorld::WorldState& world,
                       platform::MessageBoxPort& box)
{
    const FileErrorChoice choice = ShowFileError(code, path, world, box);
    if (choice == FileErrorChoice::NoBoxOfItsOwn)
        showReadError(code, path, world, box);
    return choice == FileErrorChoice::Retry;
}

} // namespace

LibraryFiles& PosixLibraryFiles()
{
    static PosixFiles files;
    return files;
}

std::string ExternalLibraryPath(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!path.empty() && path != "/")
        path += '/';
    return path + std::string(kExternalLibraryName);
}

int16_t FileErrorCode(int err, const std::string& path)
{
    switch (err) {
    case ENOENT:
        return folderExists(path) ? FileError::FileNotFound : FileError::PathNotFound;
    case ENOTDIR:
        return FileError::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return FileError::BadFileName;
    case EBADF:
        return FileError::BadFileMode;
    case ETXTBSY:
        return FileError::AlreadyOpen;
    case EIO:
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DeviceIO;
    case EMFILE:
    case ENFILE:
        return FileError::TooManyFiles;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return FileError::DeviceUnavailable;
    case EACCES:
    case EPERM:
        return FileError::PermissionDenied;
    case EBUSY:
    case EAGAIN:
        return FileError::DiskNotReady;
    default:
        return FileError::PathFileAccess;
    }
}

FileErrorChoice ShowFileError(int16_t code, const std::string& path, modWorld::WorldState& world,
                              platform::MessageBoxPort& box, const std::string& after)
{
    std::string text;
    MsgButtons buttons = MsgButtons::OK;
    switch (code) {
    case FileError::BadFileName:
    case FileError::BadFileNumber: text = path + " path or file name is illegal."; break;
    case FileError::FileNotFound: text = "Cannot find " + path + "."; break;
    case FileError::BadFileMode: text = "Can't open " + path + " for that type of access."; break;
    case FileError::AlreadyOpen: text = path + " is already open."; break;
    case FileError::DeviceIO: text = "The disk is full."; break;
    case FileError::DeviceUnavailable:
        text = "The disk appears to be unavailable.";
        buttons = MsgButtons::RetryCancel;
        break;
    case FileError::DiskNotReady: text = "The disk is not ready."; break;
    case FileError::PathNotFound: text = "The path for " + path + " doesn't exist."; break;
    default: return FileErrorChoice::NoBoxOfItsOwn;
    }
    text += after;
    world.gMsgAnswer = box.show(text, buttons, MsgIcon::Warning, "File Error");
    return world.gMsgAnswer == MsgResult::Retry ? FileErrorChoice::Retry : FileErrorChoice::Stop;
}

void ReadExternalLibrary(AircraftLibrary& lib, int16_t& count, CurrentGear& gear,
                         modWorld::WorldState& world, platform::MessageBoxPort& box,
                         const std::string& programFolder, LibraryFiles& files)
{
    const std::string path = ExternalLibraryPath(programFolder);
    std::string text;
    int err = 0;
    for (;;) {
        err = files.readLibrary(path, text);
        if (err == 0 || !text.empty())
            break; // a failure after some bytes is reported where the bytes run out
        const int16_t code = FileErrorCode(err, path);
        if (!reportReadFailure(code, path, world, box)) {
            // A file that is there but could not be read holds aircraft all the same.
            world.gExternalFileNotLoaded =
                code != FileError::FileNotFound && code != FileError::PathNotFound;
            return;
        }
    }
    if (text.empty())
        return; // an empty file: an empty group, no message

    FieldReader in(text);
    std::string first;
    in.line(first); // the format line is not compared with anything

    for (;;) {
        const size_t recordStart = in.position();
        int16_t code = 0;
        RecordResult r = RecordResult::Complete;
        // An external aircraft has no gear code, spacings or alpha of its own.
        AircraftRecord rec;
        rec.coverages = kLibraryCoverages;
        if (in.atEnd()) {
            r = RecordResult::Ended;
        } else if (count + 1 > AircraftLibrary::kMaxAircraft) {
            std::string msg = "The maximum number of aircraft allowed is " +
                              numberText(AircraftLibrary::kMaxAircraft) +
                              ".\r\n"
                              "The external library file exceeds this value.\r\n"
                              "No more aircraft will be loaded.";
            world.gMsgAnswer = box.show(msg, MsgButtons::OK, MsgIcon::None, "Too Many Sections");
            world.gExternalFileNotLoaded = true;
            break;
        } else {
            r = readRecord(in, rec, gear.gUnitsText, code);
        }
        if (r == RecordResult::Ended && err != 0) {
            // The bytes ran out because the file layer failed, not at the file's end.
            code = FileErrorCode(err, path);
            r = RecordResult::Failed;
        }
        if (r == RecordResult::Ended) {
            // A record cut short by the end of the file is dropped; unless only
            // blank lines were left, it is the user's and the file is kept.
            if (!in.blankFrom(recordStart))
                world.gExternalFileNotLoaded = true;
            break;
        }
        if (r == RecordResult::Failed) {
            if (!reportReadFailure(code, path, world, box)) {
                world.gExternalFileNotLoaded = true;
                break;
            }
            if (err != 0)
                err = files.readLibrary(path, text);
            in.seek(recordStart);
            continue;
        }
        ++count;
        SetRecord(lib, count, rec);
    }
}

void CommaToPoint(std::string& text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
}

} // namespace modFileProcedures
