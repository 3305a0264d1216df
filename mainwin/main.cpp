#include "frm_gear.h"
#include "mesh_commands.h"
#include "posix_ports.h"
#include "mod_am_main.h"
#include "program_font.h"
#include "qt_ports.h"
#include "tavrol_program.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
    // Past a file-size limit a write must fail with its error, which the
    // file boxes report, instead of ending the program with the user's work.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    program_font::use();
    platform::loadNumberSettingsFromLocale();

    platform::QtMessageBox msg;
    platform::QtInputBox input;
    platform::QtScreen screen;
    platform::QtFolders folders;
    platform::QtEventPump events;
    platform::QtHelp help;
    platform::PosixFileProbe files;
    platform::QtProcessStarter processes;
    platform::QtClipboard clipboard;
    platform::SharedLibraryEntry generator(
        modAutoMesh::JobPath(folders.programFolder(), modAutoMesh::kMeshGeneratorLibrary),
        std::string(modAutoMesh::kMeshGeneratorEntry));

    TavrolProgram program;
    frmGear window(program, {msg, input, screen, folders, events, help, files, processes, generator, clipboard});
    modAMMain::Main(window);
    return app.exec();
}
