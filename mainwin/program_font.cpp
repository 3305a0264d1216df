#include "program_font.h"

#include <QApplication>

namespace program_font {

QFont face()
{
    // The forms were sized for a narrow sans-serif face of 8 points. This one
    // (fonts-liberation2) has its widths and a line height low enough for the
    // wrapped captions; the desktop's wider default face overruns the boxes.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

void use() { QApplication::setFont(face()); }

} // namespace program_font
