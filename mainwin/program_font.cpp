#include "program_font.h"

#include <QApplication>

namespace program_font {

QFont face()
{
    // The layout was drawn for a narrow sans-serif face of 8 points.
    QFont f(QStringLiteral("Nimbus Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

void use() { QApplication::setFont(face()); }

} // namespace program_font
