// A started main window on test doubles, with its program folder in a
// temporary directory.
#pragma once

#include "frm_gear.h"
#include "mod_am_main.h"
#include "tavrol_program.h"
#include "test_doubles.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

// Members are destroyed in reverse order, so window goes first, before the ports and program it
// was given. dir is declared first, so the temporary folder exists before the constructor body
// writes to it.
struct Harness {
    // externalLibrary: contents of AircraftLibrary.Ext, or none for no file.
    explicit Harness(int screenWidth = 1024, int screenHeight = 768, const char* externalLibrary = "Format1\r\n",
                     const QString& folderSuffix = QString())
        : screen(screenWidth, screenHeight)
    {
        // A null externalLibrary writes no file, so the start-up sees no external library.
        if (externalLibrary) {
            QFile f(dir.filePath("AircraftLibrary.Ext"));
            f.open(QIODevice::WriteOnly);
            f.write(externalLibrary);
        }
        // folderSuffix is appended to the temporary path to form the program folder.
        folders.program = (dir.path() + folderSuffix).toStdString();
        window = std::make_unique<frmGear>(program, WindowPorts{msg, input, screen, folders, events, help, files, processes, generator, clipboard});
        // Main runs inside the constructor, so every test gets a window that has already started.
        modAMMain::Main(*window);
    }

    // Returns the external file as it is now on disk. If the file does not exist, the open fails
    // and the result is an empty string.
    std::string externalFile() const
    {
        QFile f(dir.filePath("AircraftLibrary.Ext"));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }

    QTemporaryDir dir;
    platform::ScriptedMessageBox msg;
    platform::ScriptedInputBox input;
    platform::FixedScreen screen;
    platform::FakeFolders folders;
    platform::CountingEventPump events;
    platform::RecordingHelp help;
    platform::ScriptedFileProbe files;
    platform::RecordingProcessStarter processes;
    platform::RecordingLibraryEntry generator;
    platform::QtClipboard clipboard;
    TavrolProgram program;
    std::unique_ptr<frmGear> window;
};
