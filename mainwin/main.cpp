#include "frm_gear.h"
#include "mesh_driver.h"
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
    outside::PosixFileProbe files;
    outside::QtProcessStarter processes;
    outside::SharedLibraryMeshGenerator generator(
        modAutoMesh::JobPath(folders.programFolder(), outside::kMeshGeneratorLibrary));

    TavrolProgram program;
    frmGear window(program, {msg, input, screen, folders, events, help, files, processes, generator});
    modAMMain::Main(window);
    return app.exec();
}
