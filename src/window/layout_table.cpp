#include "layout_table.h"

#include <iterator>

namespace window {

namespace {

// clang-format off
const ControlSpec kControls[] = {
    {"okinfo", Kind::Button, "Form1", {16860, 360, 615, 495}, "INFO", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 66, 0, nullptr, 0},
    {"okneuanfang", Kind::Button, "Form1", {8355, 600, 660, 495}, "Neu", 0x008080FF, kDefault, {"Arial", 9, true, false, false}, 55, kGraphical, " Setzt die Auswertung  komplett zurück. Danach ist ein beliebiger Neuanfang möglich. Die Datei die die Zahlen liefert bleibt davon unberührt. ", 0},
    {"okanzahlrs", Kind::Button, "Form1", {6720, 600, 660, 495}, "OK", 0x0000C000, kDefault, {"Arial", 9, true, false, false}, 50, kGraphical, nullptr, 0},
    {"txtanzahlrs", Kind::TextBox, "Form1", {7560, 600, 615, 495}, "", 0x80000018, 0x00404040, {"Arial", 14.25, true, false, false}, 49, kCentred, " Wichtigster Parameter: Hier wird die Länge der sich wiederholenden Rotationslänge eingegeben. Praktikable Werte liegen zwischen der Anzahl  5 und 100. ", 0},
    {"okstep", Kind::Button, "Form1", {16860, 1500, 615, 375}, "Step", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 33, kDisabled, nullptr, 0},
    {"Textstep", Kind::TextBox, "Form1", {16860, 1965, 615, 375}, "36", 0x0080C0FF, 0x00404040, {"Arial", 9, true, false, false}, 32, kCentred, " Nach dem Laden einer vorhandenen Permanenz-Datei, können die Einträge anstatt in einem Rutsch, auch stepweise geladen werden. Die Länge eines Steps kann frei festgelegt werden. ", 0},
    {"Picture2", Kind::Picture, "Form1", {12810, 1200, 615, 615}, nullptr, kDefault, kDefault, kDefaultFont, 31, kHidden, nullptr, 0},
    {"Timer2", Kind::Timer, "Form1", {16920, 3270, 0, 0}, nullptr, kDefault, kDefault, kDefaultFont, -1, 0, nullptr, 0},
    {"Picture1", Kind::Picture, "Form1", {16680, 4320, 1020, 1020}, nullptr, kDefault, kDefault, kDefaultFont, 29, kHidden, nullptr, 0},
    {"Timer1", Kind::Timer, "Form1", {16920, 2880, 0, 0}, nullptr, kDefault, kDefault, kDefaultFont, -1, 0, nullptr, 0},
    {"Dialog1", Kind::FileDialog, "Form1", {16920, 2400, 0, 0}, nullptr, kDefault, kDefault, kDefaultFont, -1, 0, nullptr, 0},
    {"Labduplikat", Kind::Button, "Form1", {14160, 660, 405, 375}, "--->", kDefault, kDefault, kDefaultFont, 25, 0, " Übergibt die links generierte Zufallszahl in das Zahlen-Eingabefenster ", 0},
    {"Framedatei", Kind::Frame, "Form1", {14760, 240, 1935, 3375}, " Datei öffnen ", 0x80000003, 0x00FFFFFF, {"Arial", 8.25, true, true, false}, 12, kHidden, nullptr, 0},
    {"okloadok", Kind::Button, "Framedatei", {360, 2280, 1215, 375}, "O K", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 20, 0, nullptr, 0},
    {"Option1(1)", Kind::Option, "Framedatei", {360, 1560, 1215, 375}, " Bis Ende", 0x80000003, 0x00FF0000, {"Arial", 8.25, false, false, true}, 19, 0, nullptr, 0},
    {"Option1(0)", Kind::Option, "Framedatei", {360, 1200, 1335, 375}, " Ab Anfang", 0x80000003, 0x00FF0000, {"Arial", 8.25, false, false, true}, 18, kSelected, nullptr, 0},
    {"oklloadabbrechen", Kind::Button, "Framedatei", {360, 2760, 1215, 375}, "Abbrechen", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 13, kGraphical, " Beendet das Programm wieder  ", 0},
    {"Label12", Kind::Label, "Framedatei", {405, 478, 1215, 255}, "Anzahl Würfe", 0x80000003, 0x00FF0000, {"Arial", 8.25, true, false, false}, 17, 0, nullptr, 0},
    {"labanzahl", Kind::Label, "Framedatei", {360, 720, 1215, 330}, "", 0x00C0FFC0, 0x00404040, {"Arial", 12, true, false, false}, 14, kCentred | kBorder, nullptr, 0},
    {"Framestart", Kind::Frame, "Form1", {14760, 240, 1935, 3375}, " S t a r t ", 0x80000003, 0x00FFFFFF, {"Arial", 8.25, true, true, false}, 8, 0, nullptr, 0},
    {"okbetvoyager", Kind::Button, "Framestart", {360, 1200, 1215, 495}, "Betvoyager", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 28, 0, " Liest jede gefallene Zahl aus dem Betvoyager noZero Tisch automatisch ein. Setzt zwingend Zweitmonitor vorraus mit 19\" und 1280 x 1024 Bildpunkten. ", 0},
    {"okstartneu", Kind::Button, "Framestart", {360, 480, 1215, 495}, "Neuanfang", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 11, kGraphical, " Neuanfang mit manueller Zahleneingabe per Zufallsgenerator oder über das Zifferntableau , beginnt bei Wurf 1  ", 0},
    {"okstartfile", Kind::Button, "Framestart", {360, 1800, 1215, 495}, "Datei öffnen", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 10, kGraphical, " Laden einer vorhandenen Permanenzdatei von der Festplatte.   ", 0},
    {"okstartende", Kind::Button, "Framestart", {360, 2520, 1215, 495}, "Beenden", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 9, kGraphical, " Beendet dieses Programm ", 0},
    {"zahlin", Kind::TextBox, "Form1", {15120, 720, 1215, 443}, "", 0x0080FF80, 0x00404040, {"Arial", 14.25, true, false, false}, 1, kCentred, nullptr, 0},
    {"okzahl", Kind::Button, "Form1", {15120, 1320, 1215, 495}, "O K", kDefault, kDefault, {"MS Sans Serif", 8.25, true, false, false}, 0, 0, nullptr, 0},
    {"frameeingabe", Kind::Frame, "Form1", {14760, 240, 1935, 3375}, " E i n g a b e ", 0x80000003, 0x00FFFFFF, {"Arial", 8.25, true, true, false}, 4, 0, nullptr, 0},
    {"okende", Kind::Button, "frameeingabe", {360, 2760, 1215, 375}, "Beenden", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 6, 0, nullptr, 0},
    {"oksave", Kind::Button, "frameeingabe", {360, 2280, 1215, 375}, "Speichern", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 5, 0, nullptr, 0},
    {"Label15", Kind::Label, "frameeingabe", {1080, 240, 375, 210}, "", 0x80000003, 0x00C00000, {"Arial", 8.25, false, false, false}, 24, kCentred, nullptr, 0},
    {"Label14", Kind::Label, "frameeingabe", {480, 240, 375, 210}, "", 0x80000003, 0x00C00000, {"Arial", 8.25, false, false, false}, 23, kCentred, nullptr, 0},
    {"Label6", Kind::Label, "frameeingabe", {840, 240, 495, 255}, "", 0x80000003, 0x00FF0000, {"Arial", 8.25, true, false, false}, 7, 0, nullptr, 0},
    {"lfnanzeige", Kind::TextBox, "Form1", {11640, 600, 1095, 450}, "", 0x0080FF80, 0x00404040, {"Arial", 15.75, true, false, false}, 2, kCentred, " Laufnummer des aktuellen Wurfes (max. 999) ", 0},
    {"tabrs", Kind::Grid, "Form1", {1200, 2640, 1500, 300}, nullptr, kDefault, kDefault, {"Arial Narrow", 8.25, false, false, false}, 48, 0, "  Rot - Schwarz Sequenz aus den aktuellen Zahlen. Länge wie im Rotationsfenster definiert. ", 0},
    {"tabrsgv", Kind::Grid, "Form1", {3000, 2640, 1800, 9630}, nullptr, kDefault, kDefault, {"MS Sans Serif", 8.25, false, false, false}, 51, 0, "  Pro Rotation ein Eintrag mit Anzeige der öfters gekommenen Chance incl. Überschusszähler. Bei Gleichstand erfolgt ein neutraler Eintrag ", 0},
    {"tabpleinin", Kind::Grid, "Form1", {15030, 4200, 1440, 7380}, nullptr, kDefault, kDefault, {"Arial", 9.75, false, false, false}, 56, 0, " Klick auf eine Zahl übernimmt diese in das Zahlen-Eingabefenster, und nach OK drücken auch in die Auswertung ", 0},
    {"tabgu", Kind::Grid, "Form1", {5520, 2640, 1500, 300}, nullptr, kDefault, kDefault, {"Arial Narrow", 8.25, false, false, false}, 58, 0, "  Gerade - Ungerade Sequenz aus den aktuellen Zahlen. Länge wie im Rotationsfenster definiert.  ", 0},
    {"tabgugv", Kind::Grid, "Form1", {7320, 2640, 1800, 9630}, nullptr, kDefault, kDefault, {"MS Sans Serif", 8.25, false, false, false}, 59, 0, "   Pro Rotation ein Eintrag mit Anzeige der öfters gekommenen Chance incl. Überschusszähler. Bei Gleichstand erfolgt ein neutraler Eintrag ", 0},
    {"tabmp", Kind::Grid, "Form1", {9840, 2640, 1500, 300}, nullptr, kDefault, kDefault, {"Arial Narrow", 8.25, false, false, false}, 60, 0, " Manque - Passe Sequenz aus den aktuellen Zahlen. Länge wie im Rotationsfenster definiert.  ", 0},
    {"tabmpgv", Kind::Grid, "Form1", {11640, 2640, 1800, 9630}, nullptr, kDefault, kDefault, {"MS Sans Serif", 8.25, false, false, false}, 61, 0, "  Pro Rotation ein Eintrag mit Anzeige der öfters gekommenen Chance incl. Überschusszähler. Bei Gleichstand erfolgt ein neutraler Eintrag  ", 0},
    {"Shape3", Kind::Shape, "Form1", {9840, 2145, 3600, 495}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 0},
    {"Shape2", Kind::Shape, "Form1", {5520, 2145, 3600, 495}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 0},
    {"Shape1", Kind::Shape, "Form1", {1200, 2145, 3600, 495}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 0},
    {"Label32", Kind::Label, "Form1", {11850, 2340, 1455, 255}, "M       P         >", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 65, 0, nullptr, 0},
    {"Label31", Kind::Label, "Form1", {7530, 2340, 1335, 255}, " G      U          >", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 64, 0, nullptr, 0},
    {"Label18", Kind::Label, "Form1", {10500, 2340, 735, 255}, "M       P", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 63, 0, nullptr, 0},
    {"Label9", Kind::Label, "Form1", {6210, 2340, 735, 255}, "G        U", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 62, 0, nullptr, 0},
    {"Label5", Kind::Label, "Form1", {14985, 3900, 1650, 255}, "manuelle Eingabe", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 57, 0, nullptr, 0},
    {"Line1", Kind::Line, "Form1", {7320, 840, 8520, 840}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 1},
    {"Label4", Kind::Label, "Form1", {3240, 2340, 1455, 255}, "R      S         >", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 54, 0, nullptr, 0},
    {"Label3", Kind::Label, "Form1", {1920, 2340, 735, 255}, "R       S", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 53, 0, nullptr, 0},
    {"Label1", Kind::Label, "Form1", {7470, 330, 810, 255}, " Rotation", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 52, 0, nullptr, 0},
    {"Label30", Kind::Label, "Form1", {10290, 360, 735, 225}, "Temp", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 47, kCentred, nullptr, 0},
    {"Label29", Kind::Label, "Form1", {10350, 600, 645, 450}, "", 0x00E0E0E0, 0x00000000, {"Arial", 14.25, false, false, false}, 46, kCentred | kBorder, "Nach anklicken zählt ein temporärer Zähler mit jedem Wurf hoch, beginnend bei 1. Nochmal anklicken deaktiviert wieder und stellt auf 0 zurück. ", 0},
    {"Label28", Kind::Label, "Form1", {5430, 480, 255, 210}, "P", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 45, 0, nullptr, 0},
    {"Label27", Kind::Label, "Form1", {5040, 480, 255, 210}, "M", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 44, 0, nullptr, 0},
    {"Label26", Kind::Label, "Form1", {3720, 480, 255, 210}, "U", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 43, 0, nullptr, 0},
    {"Label25", Kind::Label, "Form1", {3390, 480, 255, 210}, "G", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 42, 0, nullptr, 0},
    {"Label24", Kind::Label, "Form1", {2040, 480, 255, 210}, "S", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 41, 0, nullptr, 0},
    {"Label23", Kind::Label, "Form1", {1710, 480, 255, 210}, "R", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 40, 0, nullptr, 0},
    {"Label22", Kind::Label, "Form1", {5280, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 39, kCentred | kBorder, " Summenzähler  Manque - Passe  ", 0},
    {"Label21", Kind::Label, "Form1", {4560, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial Narrow", 9.75, false, false, false}, 38, kCentred | kBorder, " Summenzähler  Manque - Passe  ", 0},
    {"Label20", Kind::Label, "Form1", {3600, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 37, kCentred | kBorder, " Summenzähler  Gerade - Ungerade ", 0},
    {"Label19", Kind::Label, "Form1", {2880, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 36, kCentred | kBorder, " Summenzähler  Gerade - Ungerade ", 0},
    {"Label8", Kind::Label, "Form1", {1920, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 35, kCentred | kBorder, " Summenzähler  Rot - Schwarz ", 0},
    {"Label7", Kind::Label, "Form1", {1200, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 34, kCentred | kBorder, " Summenzähler  Rot - Schwarz  ", 0},
    {"Labbetvo", Kind::Label, "Form1", {12840, 600, 525, 450}, "", 0x00C0FFFF, 0x00404040, {"Arial", 15.75, true, false, false}, 30, kHidden | kCentred | kBorder, " Mit jedem Wurf erzeugt das Programm auch zusätzlich eine unabhängige Zufallszahl (1-36) zur beliebigen Weiterverwendung ", 0},
    {"Line25", Kind::Line, "Form1", {300, 6630, 420, 6720}, nullptr, kDefault, 0x0000FF00, kDefaultFont, -1, kHidden, nullptr, 2},
    {"Line24", Kind::Line, "Form1", {16920, 0, 17010, -150}, nullptr, kDefault, 0x0000FF00, kDefaultFont, -1, kHidden, nullptr, 2},
    {"Label17", Kind::Label, "Form1", {15720, 2520, 1335, 735}, "", 0x00E0E0E0, kDefault, kDefaultFont, 27, 0, nullptr, 0},
    {"Label16", Kind::Label, "Form1", {11520, 2040, 1335, 735}, "", 0x00E0E0E0, kDefault, kDefaultFont, 26, 0, nullptr, 0},
    {"Line22", Kind::Line, "Form1", {14790, 840, 14520, 840}, nullptr, kDefault, 0x00808080, kDefaultFont, -1, 0, nullptr, 1},
    {"Line21", Kind::Line, "Form1", {14160, 840, 13335, 840}, nullptr, kDefault, 0x00808080, kDefaultFont, -1, 0, nullptr, 1},
    {"Label13", Kind::Label, "Form1", {12870, 360, 495, 255}, "Zufall", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 22, 0, "Mit jedem Wurf, erzeugt das Programm eine unabhängige Zufallszahl (0-36) zur beliebigen Weiterverwendung ", 0},
    {"labzufall", Kind::Label, "Form1", {12840, 600, 525, 450}, "", 0x00C0FFFF, 0x00404040, {"Arial", 15.75, true, false, false}, 21, kCentred | kBorder, " Mit jedem Wurf erzeugt das Programm auch zusätzlich eine unabhängige Zufallszahl (0-36) zur beliebigen Weiterverwendung ", 0},
    {"Label11", Kind::Label, "Form1", {11280, 1440, 1965, 375}, "", 0x00E0E0E0, 0x00808080, {"Arial", 8.25, true, false, false}, 16, kCentred, nullptr, 0},
    {"Label10", Kind::Label, "Form1", {11760, 1200, 975, 255}, "Dateiname:", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 15, 0, " Mit der angezeigten Datei arbeiten Sie gerade ", 0},
    {"Label2", Kind::Label, "Form1", {11730, 360, 1095, 255}, "Wurfanzahl", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 3, 0, nullptr, 0},
    {"Line2", Kind::Line, "Form1", {17160, 1800, 17160, 2160}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 1},
    {"Line3", Kind::Line, "Form1", {2640, 840, 4680, 840}, nullptr, kDefault, 0x00808080, kDefaultFont, -1, 0, nullptr, 1},
};
// clang-format on

} // namespace

std::span<const ControlSpec> layoutTable() {
    return {std::begin(kControls), std::end(kControls)};
}

} // namespace window
