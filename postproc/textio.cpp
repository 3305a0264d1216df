#include "textio.h"

#include "failure.h"
#include "link_rule.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vestrin {

namespace {

constexpr std::size_t kWriteChunk = 256 * 1024;

std::string errnoText(int err) { return std::strerror(err); }

// Waits until fd is ready for `events`, with the console events let through
// only while waiting: a file or console that stays silent must not hold off an
// event, not even one that came just before the wait. Returns ppoll's result.
int waitLettingEventsThrough(int fd, short events)
{
    sigset_t consoleEvents, old;
    sigemptyset(&consoleEvents);
    sigaddset(&consoleEvents, SIGINT);
    sigaddset(&consoleEvents, SIGQUIT);
    sigaddset(&consoleEvents, SIGHUP);
    sigprocmask(SIG_BLOCK, &consoleEvents, &old);
    int ready = -1;
    int err = EINTR;
    if (pendingConsoleEvent() == 0) {
        struct pollfd pfd {fd, events, 0};
        ready = ::ppoll(&pfd, 1, nullptr, &old);
        err = errno;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    checkConsoleEvent();
    errno = err;
    return ready;
}

}  // namespace

std::string filePathIn(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string fullPathOf(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// ---- LineReader

LineReader::LineReader(const std::string& path, int unit) : unit_(unit), fullPath_(fullPathOf(path))
{
    TraceFrame frame("OpenFile");
    // Open or create, for reading only: a missing input becomes an empty file
    // whose first read fails as an end of file, and a FIFO ends once its writer
    // has closed it, which it never would with us as a writer too. A FIFO's
    // writer is waited for after the open, where a console event that came
    // just before the wait is not missed as it would be in a blocking open.
    // Links are followed by the rule for shared folders, here as for every
    // file opened by its name, so that another user's link cannot turn the
    // run onto the user's own files.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    fd_ = platform::OpenByRule(path, flags | O_CREAT, 0666);
    // Where it cannot be created, a missing input is reported as missing.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = platform::OpenByRule(path, flags);
    if (fd_ < 0)
        throw RunFailure(FailureCode::OpenFailed, unit_, fullPath_, 0, errnoText(errno));
    try {
        buf_.resize(kChunk);
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && S_ISFIFO(st.st_mode))
            awaitWriter();
        // From here reads wait, for a silent writer too.
        const int status = ::fcntl(fd_, F_GETFL);
        if (status < 0 || ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) < 0)
            throw RunFailure(FailureCode::OpenFailed, unit_, fullPath_, 0, errnoText(errno));
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
}

// Opened without waiting, a FIFO is waited on until a writer has written to
// it or closed it: a blocking read of a FIFO that has had no writer yet would
// give 0 at once, and Linux reports its hangup only once a writer has gone.
void LineReader::awaitWriter()
{
    while (waitLettingEventsThrough(fd_, POLLIN) < 0) {
        if (errno != EINTR)
            throw RunFailure(FailureCode::ReadFailed, unit_, fullPath_, 1, errnoText(errno));
    }
}

LineReader::~LineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void LineReader::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::vector<char>().swap(buf_);
}

void LineReader::fail(FailureCode code, const std::string& detail) const
{
    throw RunFailure(code, unit_, fullPath_, line_, detail);
}

bool LineReader::refill()
{
    if (begin_ > 0) {
        std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
        if (got > 0) {
            end_ += std::size_t(got);
            return true;
        }
        if (got == 0) {
            eof_ = true;
            return false;
        }
        if (errno == EINTR) {
            checkConsoleEvent();
            continue;
        }
        throw RunFailure(FailureCode::ReadFailed, unit_, fullPath_, line_ + 1, errnoText(errno));
    }
}

std::string_view LineReader::take(std::size_t len, std::size_t nextBegin)
{
    const std::string_view line(buf_.data() + begin_, std::min(len, kKeptLine));
    begin_ = nextBegin;
    ++line_;
    return line;
}

std::string_view LineReader::next()
{
    checkConsoleEvent();
    std::size_t scanFrom = begin_;
    bool cut = false;  // characters after the kept ones were dropped
    for (;;) {
        const char* base = buf_.data();
        const void* nl = std::memchr(base + scanFrom, '\n', end_ - scanFrom);
        if (nl != nullptr) {
            const std::size_t pos = std::size_t(static_cast<const char*>(nl) - base);
            std::size_t len = pos - begin_;
            if (!cut && len > 0 && base[pos - 1] == '\r')
                --len;
            return take(len, pos + 1);
        }
        if (eof_ || fd_ < 0) {
            // A last line without its line feed keeps a carriage return at its end.
            if (begin_ < end_)
                return take(end_ - begin_, end_);
            throw RunFailure(FailureCode::EndOfFile, unit_, fullPath_, line_ + 1, "");
        }
        if (end_ - begin_ > kKeptLine) {  // an overlong line: skip on to its line feed
            end_ = begin_ + kKeptLine;
            cut = true;
        }
        const std::size_t scanned = end_ - begin_;
        checkConsoleEvent();  // a line without end must not hold off Ctrl+C
        refill();
        scanFrom = begin_ + scanned;
    }
}

// ---- TextWriter

TextWriter::TextWriter(const std::string& path, int unit)
    : unit_(unit), path_(path), fullPath_(fullPathOf(path))
{
    TraceFrame frame("OpenFile");
    // An existing file is overwritten and ends after the last line written.
    fd_ = platform::OpenByRule(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw RunFailure(FailureCode::OpenFailed, unit_, fullPath_, 0, errnoText(errno));
    buf_ = std::make_unique_for_overwrite<char[]>(kWriteChunk);
    capacity_ = kWriteChunk;
}

TextWriter::~TextWriter()
{
    if (readFd_ >= 0)
        ::close(readFd_);
    if (fd_ < 0)
        return;
    // Keep what was written when a failure or a console event ends the run.
    try {
        flush();
    } catch (...) {
    }
    ::close(fd_);
}

void TextWriter::writeAll(const char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t put = ::write(fd_, data, n);
        if (put > 0) {
            data += put;
            n -= std::size_t(put);
            flushed_ += std::uint64_t(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        const int err = put < 0 ? errno : ENOSPC;
        throw RunFailure(FailureCode::WriteFailed, unit_, fullPath_, 0, errnoText(err));
    }
}

void TextWriter::flush()
{
    if (used_ == 0)
        return;
    const std::size_t n = used_;
    used_ = 0;
    writeAll(buf_.get(), n);
}

void TextWriter::makeRoom(std::size_t n)
{
    checkConsoleEvent();
    flush();
    if (capacity_ < n) {
        buf_ = std::make_unique_for_overwrite<char[]>(n);
        capacity_ = n;
    }
}

void TextWriter::write(std::string_view text)
{
    char* p = reserve(text.size());
    text.copy(p, text.size());
    commit(text.size());
}

bool TextWriter::openReadBack()
{
    if (readBackTried_)
        return readFd_ >= 0;
    readBackTried_ = true;
    struct stat written {}, read {};
    if (::fstat(fd_, &written) != 0 || !S_ISREG(written.st_mode))
        return false;
    const int fd = platform::OpenByRule(path_, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &read) != 0 || read.st_dev != written.st_dev || read.st_ino != written.st_ino) {
        ::close(fd);  // renamed or replaced since it was opened
        return false;
    }
    readFd_ = fd;
    return true;
}

bool TextWriter::repeat(std::uint64_t from, std::uint64_t n)
{
    if (!openReadBack())
        return false;
    flush();
    while (n > 0) {
        checkConsoleEvent();
        const std::size_t piece = n < capacity_ ? std::size_t(n) : capacity_;
        const ssize_t got = ::pread(readFd_, buf_.get(), piece, off_t(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)  // 0: the file was cut short meanwhile
            throw RunFailure(FailureCode::ReadFailed, unit_, fullPath_, 0,
                             errnoText(got < 0 ? errno : EIO));
        writeAll(buf_.get(), std::size_t(got));
        from += std::uint64_t(got);
        n -= std::uint64_t(got);
    }
    return true;
}

void TextWriter::close()
{
    if (fd_ < 0)
        return;
    flush();
    if (readFd_ >= 0) {
        ::close(readFd_);
        readFd_ = -1;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw RunFailure(FailureCode::WriteFailed, unit_, fullPath_, 0, errnoText(errno));
}

// ---- StdConsole

namespace {

// Writes all of text to fd, retrying interrupted writes; 0 or the error.
// waitFirst waits until the console can take more before each write.
int writeAll(int fd, std::string_view text, bool waitFirst)
{
    const char* p = text.data();
    std::size_t n = text.size();
    while (n > 0) {
        if (waitFirst)
            waitLettingEventsThrough(fd, POLLOUT);  // a failure shows in the write after it
        const ssize_t put = ::write(fd, p, n);
        if (put > 0) {
            p += put;
            n -= std::size_t(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            return put < 0 ? errno : EIO;
        }
    }
    return 0;
}

} // namespace

void StdConsole::writeLine(std::string_view text)
{
    std::string out(text);
    out += '\n';
    if (const int err = writeAll(STDOUT_FILENO, out, true))
        throw RunFailure(FailureCode::WriteFailed, 6, "standard output", 0, errnoText(err));
}

void StdConsole::writeError(std::string_view text)
{
    // Nothing is left to report a failing error stream to.
    writeAll(STDERR_FILENO, text, false);
}

// An input line keeps its first LineReader::kKeptLine characters, as a
// printout line does, so that endless input costs no memory.
void StdConsole::take(std::string_view chunk)
{
    if (skipping_) {
        const std::size_t nl = chunk.find('\n');
        if (nl == std::string_view::npos)
            return;
        skipping_ = false;
        chunk.remove_prefix(nl);
    }
    pending_.append(chunk);
    if (pending_.size() > LineReader::kKeptLine && pending_.find('\n') == std::string::npos) {
        pending_.resize(LineReader::kKeptLine);
        skipping_ = true;
    }
}

bool StdConsole::readLine(std::string& line)
{
    for (;;) {
        const std::size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            line.assign(pending_, 0, nl);
            pending_.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        if (eof_) {
            if (pending_.empty())
                return false;
            line.swap(pending_);
            pending_.clear();
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        if (waitLettingEventsThrough(STDIN_FILENO, POLLIN) < 0 && errno == EINTR)
            continue;
        // Not pollable (rare), or ready: read.
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got > 0) {
            take(std::string_view(chunk, std::size_t(got)));
        } else if (got == 0) {
            eof_ = true;
        } else if (errno == EINTR) {
            checkConsoleEvent();
        } else if (errno == EBADF) {
            eof_ = true;  // no standard input at all
        } else {
            throw RunFailure(FailureCode::ReadFailed, 5, "standard input", 0, errnoText(errno));
        }
    }
}

}  // namespace vestrin
