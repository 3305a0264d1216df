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

// Default title shown when a message box has none of its own.
inline constexpr std::string_view kDefaultTitle = "Tavrol";

} // namespace platform
