// Test doubles of the platform ports: they answer from a script and record
// every call, so tests can assert exact texts.
#pragma once

#include "ports.h"

#include <deque>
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

} // namespace platform
