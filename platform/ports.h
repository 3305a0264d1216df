// Interfaces to what the desktop provides. Computation code depends only on
// these; the window build supplies Qt implementations, tests supply doubles.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Warning, Information };
// Values as the desktop's message box returns them.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Lines of a message text are separated by CR LF. An empty title means the
// program's default title.
class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    virtual MsgResult show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                           std::string_view title) = 0;
};

// Returns the typed text, or an empty text on Cancel.
class InputBoxPort {
public:
    virtual ~InputBoxPort() = default;
    virtual std::string ask(std::string_view prompt, std::string_view title,
                            std::string_view defaultText) = 0;
};

struct ScreenSize {
    int widthPx = 0;
    int heightPx = 0;
};

class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual ScreenSize size() const = 0;
};

// Processes pending window events so long waits keep the window responsive.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Waits a moment for window events and processes them: the step of a
    // wait loop, so it does not spin the processor.
    virtual void waitForEvents() { processEvents(); }
};

// The program folder (the executable's folder) and the current directory.
class FolderPort {
public:
    virtual ~FolderPort() = default;
    virtual std::string programFolder() const = 0;
    virtual bool setCurrentDirectory(const std::string& path) = 0;
    virtual std::string currentDirectory() const = 0;
};

// Opens a help file at its start page.
class HelpPort {
public:
    virtual ~HelpPort() = default;
    virtual void showHelp(const std::string& helpFile) = 0;
};

class FileProbe {
public:
    virtual ~FileProbe() = default;
    virtual bool exists(const std::string& path) = 0;
};

// Starts a program as a separate process, no arguments, not waited for; the
// working directory is inherited.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // False, with the reason in error, when the program could not be started.
    virtual bool startDetached(const std::string& program, std::string& error) = 0;
};

// An entry of an outside library that takes one NUL-terminated 8-bit string
// and returns when its work is done.
class LibraryEntry {
public:
    virtual ~LibraryEntry() = default;
    // False, with the reason in error, when the entry could not be reached.
    virtual bool call(const std::string& argument, std::string& error) = 0;
};

// Default title shown when a message box has none of its own.
inline constexpr std::string_view kDefaultTitle = "Tavrol";

} // namespace platform
