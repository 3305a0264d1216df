// Test doubles of the platform ports: they answer from a script and record
// every call, so tests can assert exact texts.
#pragma once

#include "ports.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct RecordedBox {
    std::string title;
    std::vector<std::string> lines; // the text split at CR LF
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
};

std::vector<std::string> splitCrLf(std::string_view text);

// Answers with the scripted results in order; once the script is used up it
// answers the first button of the set (OK, Yes, Abort, Retry).
class ScriptedMessageBox : public MessageBoxPort {
public:
    std::deque<MsgResult> script;
    std::vector<RecordedBox> shown;

    MsgResult show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                   std::string_view title) override;

    // The lines of every box shown, one after the other.
    std::vector<std::string> allLines() const
    {
        std::vector<std::string> all;
        for (const RecordedBox& b : shown)
            all.insert(all.end(), b.lines.begin(), b.lines.end());
        return all;
    }
};

struct RecordedPrompt {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

class ScriptedInputBox : public InputBoxPort {
public:
    std::deque<std::string> script; // empty once used up: Cancel
    std::vector<RecordedPrompt> asked;

    std::string ask(std::string_view prompt, std::string_view title,
                    std::string_view defaultText) override;
};

class FixedScreen : public ScreenPort {
public:
    explicit FixedScreen(int w = 1024, int h = 768) : s_{w, h} {}
    ScreenSize size() const override { return s_; }
    ScreenSize s_;
};

class CountingEventPump : public EventPump {
public:
    int calls = 0;
    void processEvents() override { ++calls; }
};

class FakeFolders : public FolderPort {
public:
    std::string program;
    std::string current;
    std::string programFolder() const override { return program; }
    bool setCurrentDirectory(const std::string& path) override { current = path; return true; }
    std::string currentDirectory() const override { return current; }
};

class RecordingHelp : public HelpPort {
public:
    std::vector<std::string> opened;
    void showHelp(const std::string& helpFile) override { opened.push_back(helpFile); }
};

// Answers "missing" for the first missingAnswers questions, then "present".
class ScriptedFileProbe : public FileProbe {
public:
    int missingAnswers = 0;
    std::vector<std::string> asked;
    bool exists(const std::string& path) override
    {
        asked.push_back(path);
        if (missingAnswers > 0) {
            --missingAnswers;
            return false;
        }
        return true;
    }
};

class RecordingProcessStarter : public ProcessStarter {
public:
    std::vector<std::string> started;
    std::string failWith; // non-empty: refuse with this reason
    bool startDetached(const std::string& program, std::string& error) override
    {
        if (!failWith.empty()) {
            error = failWith;
            return false;
        }
        started.push_back(program);
        return true;
    }
};

class RecordingLibraryEntry : public LibraryEntry {
public:
    std::vector<std::string> arguments;
    std::string failWith;                             // non-empty: unreachable, with this reason
    std::function<void(const std::string&)> effect;   // what the library does
    bool call(const std::string& argument, std::string& error) override
    {
        if (!failWith.empty()) {
            error = failWith;
            return false;
        }
        arguments.push_back(argument);
        if (effect)
            effect(argument);
        return true;
    }
};

// An event pump that runs a hook on every pass (a user acting during a wait).
class HookedEventPump : public EventPump {
public:
    int calls = 0;
    std::function<void(int call)> onPass;
    void processEvents() override
    {
        ++calls;
        if (onPass)
            onPass(calls);
    }
};

} // namespace platform
