// Windows: Arial is part of every Windows, but not of Wine. The program
// carries Liberation Sans (SIL Open Font License 1.1), with Arial's letter
// widths, and adds it to the fonts it may use when Arial is missing; the
// substitutions of the application's setup then draw the layout with it.
#include "layout_fonts.h"

#include <QFontDatabase>
#include <QString>

namespace window {

void addMissingLayoutFonts() {
    if (QFontDatabase::hasFamily(QStringLiteral("Arial")) ||
        QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        return;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(style)));
}

} // namespace window
