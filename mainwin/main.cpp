#include "frm_gear.h"
#include "mesh_commands.h"
#include "posix_ports.h"
#include "mod_am_main.h"
#include "program_font.h"
#include "qt_ports.h"
#include "tavrol_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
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
