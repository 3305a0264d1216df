// Files and console of the post-processor. Files are opened by name in open-
// or-create mode and carry a unit number for the failure report.
#pragma once

#include "failure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vestrin {

// Where the run's files lie; empty means the working directory, so that the
// files are opened by their bare names.
std::string filePathIn(const std::string& folder, const std::string& name);
// Full path of a file for failure reports.
std::string fullPathOf(const std::string& path);

// Sequential line reader. A line ends at a line feed; a carriage return just
// before it is not part of the line, one at the end of the file is. Lines are
// views into the reader's buffer, valid until the next read.
class LineReader {
public:
    // Bytes asked of the file at a time; the buffer never grows beyond them.
    static constexpr std::size_t kChunk = std::size_t(1) << 20;
    // A line keeps at most this many characters; the rest up to its line feed
    // is skipped. Every layout ends within the first hundred columns.
    static constexpr std::size_t kKeptLine = 64 * 1024;
    static_assert(kKeptLine < kChunk, "a kept line leaves room to read on");

    LineReader(const std::string& path, int unit);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    std::string_view next();        // fails with end of file when no line is left
    std::int64_t lineNumber() const { return line_; }
    int unit() const { return unit_; }
    const std::string& fullPath() const { return fullPath_; }
    void close();

    [[noreturn]] void fail(FailureCode code, const std::string& detail) const;

private:
    void awaitWriter();
    bool refill();
    std::string_view take(std::size_t len, std::size_t nextBegin);

    int fd_ = -1;
    int unit_;
    std::string fullPath_;
    std::vector<char> buf_;
    std::size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
    std::int64_t line_ = 0;
};

// Buffered writer of a plot file; lines end in CR LF.
class TextWriter {
public:
    TextWriter(const std::string& path, int unit);
    ~TextWriter();  // closes, keeping what was written
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Room for n more characters; commit() what was filled in.
    char* reserve(std::size_t n)
    {
        if (capacity_ - used_ < n)
            makeRoom(n);
        return buf_.get() + used_;
    }
    void commit(std::size_t n) { used_ += n; }
    void write(std::string_view text);
    void writeLine(std::string_view text)
    {
        char* p = reserve(text.size() + 2);
        text.copy(p, text.size());
        p[text.size()] = '\r';
        p[text.size() + 1] = '\n';
        commit(text.size() + 2);
    }
    // Characters written so far, buffered ones included.
    std::uint64_t offset() const { return flushed_ + used_; }
    // Appends characters from..from+n of what was written already, read back
    // from the file piece by piece. False, with nothing written, when the file
    // cannot be read back (it is not a regular file).
    bool repeat(std::uint64_t from, std::uint64_t n);
    void close();
    int unit() const { return unit_; }

private:
    void makeRoom(std::size_t n);
    void flush();
    void writeAll(const char* data, std::size_t n);
    bool openReadBack();

    int fd_ = -1;
    int readFd_ = -1;       // the same file, for repeat()
    bool readBackTried_ = false;
    int unit_;
    std::string path_;
    std::string fullPath_;
    std::unique_ptr<char[]> buf_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::uint64_t flushed_ = 0;
};

// The console dialogue: lines out, one number in.
class Console {
public:
    virtual ~Console() = default;
    // Writes a complete line; the line end is added.
    virtual void writeLine(std::string_view text) = 0;
    // Reads the next input line without its line end; false at end of input.
    virtual bool readLine(std::string& line) = 0;
};

// Standard input and output. Waiting for input, or for a console that takes no
// more output, ends at once on a console event.
class StdConsole : public Console {
public:
    void writeLine(std::string_view text) override;
    bool readLine(std::string& line) override;
    // Failure messages and event messages; errors writing them are ignored.
    static void writeError(std::string_view text);

private:
    void take(std::string_view chunk);

    std::string pending_;
    bool eof_ = false;
    bool skipping_ = false;  // the rest of a line beyond its kept part is dropped
};

}  // namespace vestrin
