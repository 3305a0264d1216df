// Qt implementations of the platform ports.
#pragma once

#include "ports.h"

namespace platform {

class QtMessageBox : public MessageBoxPort {
public:
    MsgResult show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                   std::string_view title) override;
};

class QtInputBox : public InputBoxPort {
public:
    std::string ask(std::string_view prompt, std::string_view title,
                    std::string_view defaultText) override;
};

class QtScreen : public ScreenPort {
public:
    ScreenSize size() const override;
};

class QtEventPump : public EventPump {
public:
    void processEvents() override;
    void waitForEvents() override;
};

class QtFolders : public FolderPort {
public:
    std::string programFolder() const override;
    bool setCurrentDirectory(const std::string& path) override;
    std::string currentDirectory() const override;
};

// Opens the help file with the desktop's viewer; says so when none can.
class QtHelp : public HelpPort {
public:
    void showHelp(const std::string& helpFile) override;
};

// Takes the user's decimal and thousands separators from the system locale.
void loadNumberSettingsFromLocale();

} // namespace platform
