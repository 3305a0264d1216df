// The face every form of the program is drawn in. The program and the tests
// that measure its captions both take it from here.
#pragma once

#include <QFont>

namespace program_font {

QFont face();
// Makes face() the application's font; call once the application exists.
void use();

} // namespace program_font
