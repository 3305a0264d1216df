#include "frm_gear.h"
#include "mesh_driver.h"
#include "mod_am_main.h"
#include "qt_ports.h"
#include "tavrol_program.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The layout was drawn for a narrow sans-serif face of 8 points.
    QFont face(QStringLiteral("Nimbus Sans"));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(8.25);
    QApplication::setFont(face);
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
