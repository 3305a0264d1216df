#include "frm_gear.h"
#include "mod_am_main.h"
#include "qt_ports.h"
#include "tavrol_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::loadNumberSettingsFromLocale();

    platform::QtMessageBox msg;
    platform::QtInputBox input;
    platform::QtScreen screen;
    platform::QtFolders folders;
    platform::QtEventPump events;
    platform::QtHelp help;

    TavrolProgram program;
    frmGear window(program, {msg, input, screen, folders, events, help});
    modAMMain::Main(window);
    return app.exec();
}
