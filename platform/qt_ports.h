// Qt implementations of the platform ports.
#pragma once

#include "ports.h"

class QImage;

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

class QtProcessStarter : public ProcessStarter {
public:
    bool startDetached(const std::string& program, std::string& error) override;
};

// The desktop's clipboard, holding one picture.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // Replaces what the clipboard holds by the picture.
    virtual void setImage(const QImage& image) = 0;
};

class QtClipboard : public ClipboardPort {
public:
    void setImage(const QImage& image) override;
};

// Takes the user's decimal and thousands separators from the system locale.
void loadNumberSettingsFromLocale();

} // namespace platform
