// Windows: Arial is part of every Windows, but not of Wine. The program
// carries Liberation Sans (SIL Open Font License 1.1), with Arial's letter
// widths, and adds it to the fonts it may use when Arial is missing; the
// substitutions of the application's setup then draw the layout with it.
// A Wine without its own fonts also lacks the face of the system's dialog
// font (Tahoma for "MS Shell Dlg"): Windows then draws that font with any
// face it has, under Wine a mathematics face whose letters the text boxes
// draw as nothing. Liberation Sans stands in for it there too.
#include "layout_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QSettings>
#include <QString>

namespace window {

namespace {

const QString kCarriedFamily = QStringLiteral("Liberation Sans");

void addCarriedFonts() {
    if (QFontDatabase::hasFamily(kCarriedFamily))
        return;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(style)));
}

// The face Windows draws a font family with: the one the system's font
// substitutes name for it ("MS Shell Dlg" is drawn with Microsoft Sans Serif
// or Tahoma, a value "Tahoma,0" names a character set too), else the family.
QString faceOf(const QString& family) {
    const QSettings substitutes(
        QStringLiteral(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\FontSubstitutes)"),
        QSettings::NativeFormat);
    const QString face = substitutes.value(family).toString().section(QLatin1Char(','), 0, 0);
    return face.isEmpty() ? family : face;
}

} // namespace

void addMissingLayoutFonts() {
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
        addCarriedFonts();
}

void replaceMissingSystemFont() {
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(faceOf(font.family())))
        return;
    addCarriedFonts();
    font.setFamilies({kCarriedFamily});
    QApplication::setFont(font);
}

} // namespace window
