/*
 * Holds the window's layout as constant data, one row per control, and hands it out through
 * layoutTable. A row gives parent, place, look, tab index and flags, and where needed the
 * FormModel member it shows and the command it starts. Row order carries meaning: a frame has to
 * stand above the controls that name it as parent. Values left off at the end of a row take the
 * defaults of ControlSpec. The file, start and entry frames share one rectangle, and so do the
 * recognised and the random number label, so what is seen there depends on which is visible and on
 * top.
 */
#include "layout_table.h"

#include <iterator>

namespace window {

namespace {

// clang-format off
const ControlSpec kControls[] = {
    {control::infoButton, Kind::Button, control::form, {16860, 360, 615, 495}, "INFO", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 66, 0, nullptr, 0, {}, Command::ShowInformation},
    {control::resetButton, Kind::Button, control::form, {8355, 600, 660, 495}, "Neu", 0x008080FF, kDefault, {"Arial", 9, true, false, false}, 55, kGraphical, " Setzt die Auswertung  komplett zurück. Danach ist ein beliebiger Neuanfang möglich. Die Datei die die Zahlen liefert bleibt davon unberührt. ", 0, {}, Command::ResetAnalysis},
    {control::applyRotationLengthButton, Kind::Button, control::form, {6720, 600, 660, 495}, "OK", 0x0000C000, kDefault, {"Arial", 9, true, false, false}, 50, kGraphical, nullptr, 0, {}, Command::ApplyRotationLength},
    {control::rotationLengthBox, Kind::TextBox, control::form, {7560, 600, 615, 495}, "", 0x80000018, 0x00404040, {"Arial", 14.25, true, false, false}, 49, kCentred, " Wichtigster Parameter: Hier wird die Länge der sich wiederholenden Rotationslänge eingegeben. Praktikable Werte liegen zwischen der Anzahl  5 und 100. ", 0, &analysis::FormModel::rotationLengthBox, Command::None},
    {control::stepButton, Kind::Button, control::form, {16860, 1500, 615, 375}, "Step", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 33, kDisabled, nullptr, 0, &analysis::FormModel::stepButton, Command::ReplayNextStep},
    {control::stepLengthBox, Kind::TextBox, control::form, {16860, 1965, 615, 375}, "36", 0x0080C0FF, 0x00404040, {"Arial", 9, true, false, false}, 32, kCentred, " Nach dem Laden einer vorhandenen Permanenz-Datei, können die Einträge anstatt in einem Rutsch, auch stepweise geladen werden. Die Länge eines Steps kann frei festgelegt werden. ", 0, &analysis::FormModel::stepLengthBox, Command::None},
    {control::captureView, Kind::Picture, control::form, {12810, 1200, 615, 615}, nullptr, kDefault, kDefault, kDefaultFont, 31, kHidden, nullptr, 0, &analysis::FormModel::captureView, Command::None},
    {control::scanTimer, Kind::Timer, control::form, {16920, 3270, 0, 0}, nullptr, kDefault, kDefault, kDefaultFont, -1, 0, nullptr, 0, &analysis::FormModel::scanTimer, Command::ScanTable},
    {control::captureBox, Kind::Picture, control::form, {16680, 4320, 1020, 1020}, nullptr, kDefault, kDefault, kDefaultFont, 29, kHidden, nullptr, 0, &analysis::FormModel::captureBox, Command::None},
    {control::spareTimer, Kind::Timer, control::form, {16920, 2880, 0, 0}, nullptr, kDefault, kDefault, kDefaultFont, -1, 0, nullptr, 0},
    {control::fileDialog, Kind::FileDialog, control::form, {16920, 2400, 0, 0}, nullptr, kDefault, kDefault, kDefaultFont, -1, 0, nullptr, 0},
    {control::copyRandomNumberButton, Kind::Button, control::form, {14160, 660, 405, 375}, "--->", kDefault, kDefault, kDefaultFont, 25, 0, " Übergibt die links generierte Zufallszahl in das Zahlen-Eingabefenster ", 0, {}, Command::CopyRandomNumber},
    {control::fileFrame, Kind::Frame, control::form, {14760, 240, 1935, 3375}, " Datei öffnen ", 0x80000003, 0x00FFFFFF, {"Arial", 8.25, true, true, false}, 12, kHidden, nullptr, 0, &analysis::FormModel::fileFrame, Command::None},
    {control::startReplayButton, Kind::Button, control::fileFrame, {360, 2280, 1215, 375}, "O K", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 20, 0, nullptr, 0, {}, Command::StartReplay},
    {control::allAtOnceOption, Kind::Option, control::fileFrame, {360, 1560, 1215, 375}, " Bis Ende", 0x80000003, 0x00FF0000, {"Arial", 8.25, false, false, true}, 19, 0, nullptr, 0, &analysis::FormModel::allAtOnceOption, Command::None},
    {control::fromStartOption, Kind::Option, control::fileFrame, {360, 1200, 1335, 375}, " Ab Anfang", 0x80000003, 0x00FF0000, {"Arial", 8.25, false, false, true}, 18, kSelected, nullptr, 0, &analysis::FormModel::fromStartOption, Command::None},
    {control::cancelLoadingButton, Kind::Button, control::fileFrame, {360, 2760, 1215, 375}, "Abbrechen", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 13, kGraphical, " Beendet das Programm wieder  ", 0, {}, Command::CancelLoading},
    {control::fileSpinCountHeading, Kind::Label, control::fileFrame, {405, 478, 1215, 255}, "Anzahl Würfe", 0x80000003, 0x00FF0000, {"Arial", 8.25, true, false, false}, 17, 0, nullptr, 0},
    {control::fileSpinCountLabel, Kind::Label, control::fileFrame, {360, 720, 1215, 330}, "", 0x00C0FFC0, 0x00404040, {"Arial", 12, true, false, false}, 14, kCentred | kBorder, nullptr, 0, &analysis::FormModel::fileSpinCountLabel, Command::None},
    {control::startFrame, Kind::Frame, control::form, {14760, 240, 1935, 3375}, " S t a r t ", 0x80000003, 0x00FFFFFF, {"Arial", 8.25, true, true, false}, 8, 0, nullptr, 0, &analysis::FormModel::startFrame, Command::None},
    {control::startTableReaderButton, Kind::Button, control::startFrame, {360, 1200, 1215, 495}, "Betvoyager", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 28, 0, " Liest jede gefallene Zahl aus dem Betvoyager noZero Tisch automatisch ein. Setzt zwingend Zweitmonitor vorraus mit 19\" und 1280 x 1024 Bildpunkten. ", 0, {}, Command::StartTableReader},
    {control::startManualEntryButton, Kind::Button, control::startFrame, {360, 480, 1215, 495}, "Neuanfang", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 11, kGraphical, " Neuanfang mit manueller Zahleneingabe per Zufallsgenerator oder über das Zifferntableau , beginnt bei Wurf 1  ", 0, {}, Command::StartManualEntry},
    {control::openPermanenceButton, Kind::Button, control::startFrame, {360, 1800, 1215, 495}, "Datei öffnen", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 10, kGraphical, " Laden einer vorhandenen Permanenzdatei von der Festplatte.   ", 0, {}, Command::OpenPermanence},
    {control::startFrameQuitButton, Kind::Button, control::startFrame, {360, 2520, 1215, 495}, "Beenden", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 9, kGraphical, " Beendet dieses Programm ", 0, {}, Command::Quit},
    {control::entryBox, Kind::TextBox, control::form, {15120, 720, 1215, 443}, "", 0x0080FF80, 0x00404040, {"Arial", 14.25, true, false, false}, 1, kCentred, nullptr, 0, &analysis::FormModel::entryBox, Command::None},
    {control::evaluateButton, Kind::Button, control::form, {15120, 1320, 1215, 495}, "O K", kDefault, kDefault, {"MS Sans Serif", 8.25, true, false, false}, 0, 0, nullptr, 0, &analysis::FormModel::evaluateButton, Command::EvaluateEntry},
    {control::entryFrame, Kind::Frame, control::form, {14760, 240, 1935, 3375}, " E i n g a b e ", 0x80000003, 0x00FFFFFF, {"Arial", 8.25, true, true, false}, 4, 0, nullptr, 0},
    {control::entryFrameQuitButton, Kind::Button, control::entryFrame, {360, 2760, 1215, 375}, "Beenden", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 6, 0, nullptr, 0, {}, Command::Quit},
    {control::saveButton, Kind::Button, control::entryFrame, {360, 2280, 1215, 375}, "Speichern", kDefault, kDefault, {"Arial", 8.25, true, false, false}, 5, 0, nullptr, 0, {}, Command::SavePermanence},
    {control::stepSpinCountLabel, Kind::Label, control::entryFrame, {1080, 240, 375, 210}, "", 0x80000003, 0x00C00000, {"Arial", 8.25, false, false, false}, 24, kCentred, nullptr, 0, &analysis::FormModel::stepSpinCountLabel, Command::None},
    {control::stepPositionLabel, Kind::Label, control::entryFrame, {480, 240, 375, 210}, "", 0x80000003, 0x00C00000, {"Arial", 8.25, false, false, false}, 23, kCentred, nullptr, 0, &analysis::FormModel::stepPositionLabel, Command::None},
    {control::stepBlankLabel, Kind::Label, control::entryFrame, {840, 240, 495, 255}, "", 0x80000003, 0x00FF0000, {"Arial", 8.25, true, false, false}, 7, 0, nullptr, 0},
    {control::runNumberBox, Kind::TextBox, control::form, {11640, 600, 1095, 450}, "", 0x0080FF80, 0x00404040, {"Arial", 15.75, true, false, false}, 2, kCentred | kReadOnly, " Laufnummer des aktuellen Wurfes (max. 999) ", 0, &analysis::FormModel::runNumberBox, Command::None},
    {control::redBlackGrid, Kind::Grid, control::form, {1200, 2640, 1500, 300}, nullptr, kDefault, 0x80000008, {"Arial Narrow", 8.25, false, false, false}, 48, 0, "  Rot - Schwarz Sequenz aus den aktuellen Zahlen. Länge wie im Rotationsfenster definiert. ", 0, &analysis::FormModel::redBlackGrid, Command::None, 0x00E0E0E0},
    {control::redBlackSummaryGrid, Kind::Grid, control::form, {3000, 2640, 1800, 9630}, nullptr, kDefault, 0x80000008, {"MS Sans Serif", 8.25, false, false, false}, 51, 0, "  Pro Rotation ein Eintrag mit Anzeige der öfters gekommenen Chance incl. Überschusszähler. Bei Gleichstand erfolgt ein neutraler Eintrag ", 0, &analysis::FormModel::redBlackSummaryGrid, Command::None, 0x00E0E0E0},
    {control::numberTableau, Kind::Grid, control::form, {15030, 4200, 1440, 7380}, nullptr, kDefault, 0x00000000, {"Arial", 9.75, false, false, false}, 56, 0, " Klick auf eine Zahl übernimmt diese in das Zahlen-Eingabefenster, und nach OK drücken auch in die Auswertung ", 0, &analysis::FormModel::numberTableau, Command::None, 0x00808080},
    {control::evenOddGrid, Kind::Grid, control::form, {5520, 2640, 1500, 300}, nullptr, kDefault, 0x80000008, {"Arial Narrow", 8.25, false, false, false}, 58, 0, "  Gerade - Ungerade Sequenz aus den aktuellen Zahlen. Länge wie im Rotationsfenster definiert.  ", 0, &analysis::FormModel::evenOddGrid, Command::None, 0x00E0E0E0},
    {control::evenOddSummaryGrid, Kind::Grid, control::form, {7320, 2640, 1800, 9630}, nullptr, kDefault, 0x80000008, {"MS Sans Serif", 8.25, false, false, false}, 59, 0, "   Pro Rotation ein Eintrag mit Anzeige der öfters gekommenen Chance incl. Überschusszähler. Bei Gleichstand erfolgt ein neutraler Eintrag ", 0, &analysis::FormModel::evenOddSummaryGrid, Command::None, 0x00E0E0E0},
    {control::manquePasseGrid, Kind::Grid, control::form, {9840, 2640, 1500, 300}, nullptr, kDefault, 0x80000008, {"Arial Narrow", 8.25, false, false, false}, 60, 0, " Manque - Passe Sequenz aus den aktuellen Zahlen. Länge wie im Rotationsfenster definiert.  ", 0, &analysis::FormModel::manquePasseGrid, Command::None, 0x00E0E0E0},
    {control::manquePasseSummaryGrid, Kind::Grid, control::form, {11640, 2640, 1800, 9630}, nullptr, kDefault, 0x80000008, {"MS Sans Serif", 8.25, false, false, false}, 61, 0, "  Pro Rotation ein Eintrag mit Anzeige der öfters gekommenen Chance incl. Überschusszähler. Bei Gleichstand erfolgt ein neutraler Eintrag  ", 0, &analysis::FormModel::manquePasseSummaryGrid, Command::None, 0x00E0E0E0},
    {control::manquePasseOutline, Kind::Shape, control::form, {9840, 2145, 3600, 495}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 0},
    {control::evenOddOutline, Kind::Shape, control::form, {5520, 2145, 3600, 495}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 0},
    {control::redBlackOutline, Kind::Shape, control::form, {1200, 2145, 3600, 495}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 0},
    {control::manquePasseSummaryHeading, Kind::Label, control::form, {11850, 2340, 1455, 255}, "M       P         >", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 65, 0, nullptr, 0},
    {control::evenOddSummaryHeading, Kind::Label, control::form, {7530, 2340, 1335, 255}, " G      U          >", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 64, 0, nullptr, 0},
    {control::manquePasseHeading, Kind::Label, control::form, {10500, 2340, 735, 255}, "M       P", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 63, 0, nullptr, 0},
    {control::evenOddHeading, Kind::Label, control::form, {6210, 2340, 735, 255}, "G        U", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 62, 0, nullptr, 0},
    {control::manualEntryHeading, Kind::Label, control::form, {14985, 3900, 1650, 255}, "manuelle Eingabe", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 57, 0, nullptr, 0},
    {control::rotationLine, Kind::Line, control::form, {7320, 840, 8520, 840}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 1},
    {control::redBlackSummaryHeading, Kind::Label, control::form, {3240, 2340, 1455, 255}, "R      S         >", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 54, 0, nullptr, 0},
    {control::redBlackHeading, Kind::Label, control::form, {1920, 2340, 735, 255}, "R       S", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 53, 0, nullptr, 0},
    {control::rotationHeading, Kind::Label, control::form, {7470, 330, 810, 255}, " Rotation", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 52, 0, nullptr, 0},
    {control::tempCounterHeading, Kind::Label, control::form, {10290, 360, 735, 225}, "Temp", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 47, kCentred, nullptr, 0},
    {control::tempCounterLabel, Kind::Label, control::form, {10350, 600, 645, 450}, "", 0x00E0E0E0, 0x00000000, {"Arial", 14.25, false, false, false}, 46, kCentred | kBorder, "Nach anklicken zählt ein temporärer Zähler mit jedem Wurf hoch, beginnend bei 1. Nochmal anklicken deaktiviert wieder und stellt auf 0 zurück. ", 0, &analysis::FormModel::tempCounterLabel, Command::ToggleTempCounter},
    {control::passeSumHeading, Kind::Label, control::form, {5430, 480, 255, 210}, "P", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 45, 0, nullptr, 0},
    {control::manqueSumHeading, Kind::Label, control::form, {5040, 480, 255, 210}, "M", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 44, 0, nullptr, 0},
    {control::oddSumHeading, Kind::Label, control::form, {3720, 480, 255, 210}, "U", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 43, 0, nullptr, 0},
    {control::evenSumHeading, Kind::Label, control::form, {3390, 480, 255, 210}, "G", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 42, 0, nullptr, 0},
    {control::blackSumHeading, Kind::Label, control::form, {2040, 480, 255, 210}, "S", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 41, 0, nullptr, 0},
    {control::redSumHeading, Kind::Label, control::form, {1710, 480, 255, 210}, "R", 0x00E0E0E0, 0x00404040, {"Arial", 9, true, false, false}, 40, 0, nullptr, 0},
    {control::passeSumLabel, Kind::Label, control::form, {5280, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 39, kCentred | kBorder, " Summenzähler  Manque - Passe  ", 0, &analysis::FormModel::passeSumLabel, Command::None},
    {control::manqueSumLabel, Kind::Label, control::form, {4560, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial Narrow", 9.75, false, false, false}, 38, kCentred | kBorder, " Summenzähler  Manque - Passe  ", 0, &analysis::FormModel::manqueSumLabel, Command::None},
    {control::oddSumLabel, Kind::Label, control::form, {3600, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 37, kCentred | kBorder, " Summenzähler  Gerade - Ungerade ", 0, &analysis::FormModel::oddSumLabel, Command::None},
    {control::evenSumLabel, Kind::Label, control::form, {2880, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 36, kCentred | kBorder, " Summenzähler  Gerade - Ungerade ", 0, &analysis::FormModel::evenSumLabel, Command::None},
    {control::blackSumLabel, Kind::Label, control::form, {1920, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 35, kCentred | kBorder, " Summenzähler  Rot - Schwarz ", 0, &analysis::FormModel::blackSumLabel, Command::None},
    {control::redSumLabel, Kind::Label, control::form, {1200, 720, 735, 300}, "", 0x00C0FFC0, kDefault, {"Arial", 9.75, false, false, false}, 34, kCentred | kBorder, " Summenzähler  Rot - Schwarz  ", 0, &analysis::FormModel::redSumLabel, Command::None},
    {control::recognisedNumberLabel, Kind::Label, control::form, {12840, 600, 525, 450}, "", 0x00C0FFFF, 0x00404040, {"Arial", 15.75, true, false, false}, 30, kHidden | kCentred | kBorder, " Mit jedem Wurf erzeugt das Programm auch zusätzlich eine unabhängige Zufallszahl (1-36) zur beliebigen Weiterverwendung ", 0, &analysis::FormModel::recognisedNumberLabel, Command::CopyRecognisedNumber},
    {control::hiddenLeftLine, Kind::Line, control::form, {300, 6630, 420, 6720}, nullptr, kDefault, 0x0000FF00, kDefaultFont, -1, kHidden, nullptr, 2},
    {control::hiddenTopLine, Kind::Line, control::form, {16920, 0, 17010, -150}, nullptr, kDefault, 0x0000FF00, kDefaultFont, -1, kHidden, nullptr, 2},
    {control::blankLabelRight, Kind::Label, control::form, {15720, 2520, 1335, 735}, "", 0x00E0E0E0, kDefault, kDefaultFont, 27, 0, nullptr, 0},
    {control::blankLabelMiddle, Kind::Label, control::form, {11520, 2040, 1335, 735}, "", 0x00E0E0E0, kDefault, kDefaultFont, 26, 0, nullptr, 0},
    {control::entryLine, Kind::Line, control::form, {14790, 840, 14520, 840}, nullptr, kDefault, 0x00808080, kDefaultFont, -1, 0, nullptr, 1},
    {control::randomNumberLine, Kind::Line, control::form, {14160, 840, 13335, 840}, nullptr, kDefault, 0x00808080, kDefaultFont, -1, 0, nullptr, 1},
    {control::numberHeading, Kind::Label, control::form, {12870, 360, 495, 255}, "Zufall", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 22, 0, "Mit jedem Wurf, erzeugt das Programm eine unabhängige Zufallszahl (0-36) zur beliebigen Weiterverwendung ", 0, &analysis::FormModel::numberHeading, Command::None},
    {control::randomNumberLabel, Kind::Label, control::form, {12840, 600, 525, 450}, "", 0x00C0FFFF, 0x00404040, {"Arial", 15.75, true, false, false}, 21, kCentred | kBorder, " Mit jedem Wurf erzeugt das Programm auch zusätzlich eine unabhängige Zufallszahl (0-36) zur beliebigen Weiterverwendung ", 0, &analysis::FormModel::randomNumberLabel, Command::CopyRandomNumber},
    {control::fileNameLabel, Kind::Label, control::form, {11280, 1440, 1965, 375}, "", 0x00E0E0E0, 0x00808080, {"Arial", 8.25, true, false, false}, 16, kCentred, nullptr, 0, &analysis::FormModel::fileNameLabel, Command::None},
    {control::fileNameHeading, Kind::Label, control::form, {11760, 1200, 975, 255}, "Dateiname:", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 15, 0, " Mit der angezeigten Datei arbeiten Sie gerade ", 0, &analysis::FormModel::fileNameHeading, Command::None},
    {control::runNumberHeading, Kind::Label, control::form, {11730, 360, 1095, 255}, "Wurfanzahl", 0x00E0E0E0, 0x00404040, {"Arial", 8.25, true, false, false}, 3, 0, nullptr, 0},
    {control::stepLine, Kind::Line, control::form, {17160, 1800, 17160, 2160}, nullptr, kDefault, 0x80000008, kDefaultFont, -1, 0, nullptr, 1},
    {control::sumCounterLine, Kind::Line, control::form, {2640, 840, 4680, 840}, nullptr, kDefault, 0x00808080, kDefaultFont, -1, 0, nullptr, 1},
};
// clang-format on

} // namespace

// Gives a view of the table, not a copy; the array lives as long as the program, so the span may
// be kept. Positions count from 0 here, while layoutProblems counts rows from 1: infoButton is
// element 0 and "row 1" in a message. Tab order does not follow these positions but the index in
// the row: infoButton has 66, while evaluateButton, much further down, has 0. Two rows may start
// the same command, as both quit buttons do, but layoutProblems reports a model that two rows
// show.
std::span<const ControlSpec> layoutTable() {
    // Both ends come from the array itself, so a new row is included without a count to keep in
    // step.
    return {std::begin(kControls), std::end(kControls)};
}

} // namespace window
