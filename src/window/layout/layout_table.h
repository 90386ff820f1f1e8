#pragma once

#include "analysis/colours.h"
#include "analysis/form_model.h"

#include <span>
#include <string_view>
#include <variant>

namespace window {

// The stored layout of the window: every control with its kind, parent,
// place, caption, colours, font, tab index, initial state and tooltip, what
// it shows of the form model and what a click on it does. Positions and sizes
// are in twips (15 twips make a pixel at 96 dpi), relative to the parent's
// client area; a line gives its two end points instead. A control bound to a
// control model takes its start state from the model, not from here
// (model_ownership.h); layoutProblems (layout_check.h) checks the table.
//
// The controls' names: each widget's objectName, by which tests, tools and
// automation find it. They are spelled here and nowhere else; the table
// below and every test refer to them by these constants.
namespace control {
inline constexpr char form[] = "Form1";
inline constexpr char infoButton[] = "okinfo";
inline constexpr char resetButton[] = "okneuanfang";
inline constexpr char applyRotationLengthButton[] = "okanzahlrs";
inline constexpr char rotationLengthBox[] = "txtanzahlrs";
inline constexpr char stepButton[] = "okstep";
inline constexpr char stepLengthBox[] = "Textstep";
inline constexpr char captureView[] = "Picture2";
inline constexpr char scanTimer[] = "Timer2";
inline constexpr char captureBox[] = "Picture1";
inline constexpr char spareTimer[] = "Timer1";
inline constexpr char fileDialog[] = "Dialog1";
inline constexpr char copyRandomNumberButton[] = "Labduplikat";
inline constexpr char fileFrame[] = "Framedatei";
inline constexpr char startReplayButton[] = "okloadok";
inline constexpr char allAtOnceOption[] = "Option1(1)";
inline constexpr char fromStartOption[] = "Option1(0)";
inline constexpr char cancelLoadingButton[] = "oklloadabbrechen";
inline constexpr char fileSpinCountHeading[] = "Label12";
inline constexpr char fileSpinCountLabel[] = "labanzahl";
inline constexpr char startFrame[] = "Framestart";
inline constexpr char startTableReaderButton[] = "okbetvoyager";
inline constexpr char startManualEntryButton[] = "okstartneu";
inline constexpr char openPermanenceButton[] = "okstartfile";
inline constexpr char startFrameQuitButton[] = "okstartende";
inline constexpr char entryBox[] = "zahlin";
inline constexpr char evaluateButton[] = "okzahl";
inline constexpr char entryFrame[] = "frameeingabe";
inline constexpr char entryFrameQuitButton[] = "okende";
inline constexpr char saveButton[] = "oksave";
inline constexpr char stepSpinCountLabel[] = "Label15";
inline constexpr char stepPositionLabel[] = "Label14";
inline constexpr char stepBlankLabel[] = "Label6";
inline constexpr char runNumberBox[] = "lfnanzeige";
inline constexpr char redBlackGrid[] = "tabrs";
inline constexpr char redBlackSummaryGrid[] = "tabrsgv";
inline constexpr char numberTableau[] = "tabpleinin";
inline constexpr char evenOddGrid[] = "tabgu";
inline constexpr char evenOddSummaryGrid[] = "tabgugv";
inline constexpr char manquePasseGrid[] = "tabmp";
inline constexpr char manquePasseSummaryGrid[] = "tabmpgv";
inline constexpr char manquePasseOutline[] = "Shape3";
inline constexpr char evenOddOutline[] = "Shape2";
inline constexpr char redBlackOutline[] = "Shape1";
inline constexpr char manquePasseSummaryHeading[] = "Label32";
inline constexpr char evenOddSummaryHeading[] = "Label31";
inline constexpr char manquePasseHeading[] = "Label18";
inline constexpr char evenOddHeading[] = "Label9";
inline constexpr char manualEntryHeading[] = "Label5";
inline constexpr char rotationLine[] = "Line1";
inline constexpr char redBlackSummaryHeading[] = "Label4";
inline constexpr char redBlackHeading[] = "Label3";
inline constexpr char rotationHeading[] = "Label1";
inline constexpr char tempCounterHeading[] = "Label30";
inline constexpr char tempCounterLabel[] = "Label29";
inline constexpr char passeSumHeading[] = "Label28";
inline constexpr char manqueSumHeading[] = "Label27";
inline constexpr char oddSumHeading[] = "Label26";
inline constexpr char evenSumHeading[] = "Label25";
inline constexpr char blackSumHeading[] = "Label24";
inline constexpr char redSumHeading[] = "Label23";
inline constexpr char passeSumLabel[] = "Label22";
inline constexpr char manqueSumLabel[] = "Label21";
inline constexpr char oddSumLabel[] = "Label20";
inline constexpr char evenSumLabel[] = "Label19";
inline constexpr char blackSumLabel[] = "Label8";
inline constexpr char redSumLabel[] = "Label7";
inline constexpr char recognisedNumberLabel[] = "Labbetvo";
inline constexpr char hiddenLeftLine[] = "Line25";
inline constexpr char hiddenTopLine[] = "Line24";
inline constexpr char blankLabelRight[] = "Label17";
inline constexpr char blankLabelMiddle[] = "Label16";
inline constexpr char entryLine[] = "Line22";
inline constexpr char randomNumberLine[] = "Line21";
inline constexpr char numberHeading[] = "Label13";
inline constexpr char randomNumberLabel[] = "labzufall";
inline constexpr char fileNameLabel[] = "Label11";
inline constexpr char fileNameHeading[] = "Label10";
inline constexpr char runNumberHeading[] = "Label2";
inline constexpr char stepLine[] = "Line2";
inline constexpr char sumCounterLine[] = "Line3";
} // namespace control

// A control's parent: the form or one of its frames. Any other name, a
// misspelt one included, does not compile; a new frame that holds controls
// joins the list here. (The names are compared by their letters: compilers
// may not compare the addresses of two constants at compile time, GCC with
// AddressSanitizer for one.)
class ParentName {
public:
    consteval ParentName(const char* name) : m_name(name) {
        const std::string_view parent(name);
        if (parent != control::form && parent != control::fileFrame && parent != control::startFrame &&
            parent != control::entryFrame)
            throw "a parent is control::form or the control:: constant of a frame";
    }
    constexpr operator const char*() const { return m_name; }

private:
    const char* m_name;
};

// Marks a colour left to the toolkit's default.
inline constexpr analysis::Colour kDefault = 0xFFFFFFFFu;

enum class Kind { Button, TextBox, Label, Frame, Option, Grid, Picture, Timer, FileDialog, Shape, Line };

// Whether a control of that kind can take the keyboard focus; those with a
// tab index of 0 or more do, in the order of their tab indexes.
constexpr bool takesFocus(Kind kind) {
    return kind == Kind::Button || kind == Kind::TextBox || kind == Kind::Option || kind == Kind::Grid;
}

enum ControlFlag : unsigned {
    kHidden = 1u << 0,
    kDisabled = 1u << 1,
    kCentred = 1u << 2,
    kBorder = 1u << 3,    // a single-line border around a label
    kGraphical = 1u << 4, // a button that shows its background colour
    kSelected = 1u << 5,  // an option button that starts selected
    kReadOnly = 1u << 6,  // a text box that only shows its text
};

// The model a control shows: a control, grid, picture or timer of the form.
using ModelBinding =
    std::variant<std::monostate, analysis::ControlModel analysis::FormModel::*,
                 analysis::GridModel analysis::FormModel::*, analysis::PictureModel analysis::FormModel::*,
                 analysis::TimerModel analysis::FormModel::*>;

// What a click on a control (or a tick of a timer) does.
enum class Command {
    None,
    EvaluateEntry,
    ApplyRotationLength,
    ResetAnalysis,
    ToggleTempCounter,
    StartManualEntry,
    Quit,
    ShowInformation,
    CopyRandomNumber,
    CopyRecognisedNumber,
    StartTableReader,
    ScanTable,
    OpenPermanence,
    StartReplay,
    CancelLoading,
    ReplayNextStep,
    SavePermanence,
    UndoLastStep,
    RedoStep,
};

struct FontSpec {
    const char* face;
    double pointSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

inline constexpr FontSpec kDefaultFont{"MS Sans Serif", 8.25};

// System colours: 0x800000nn names the current system colour with index nn
// (colour_mapping.cpp maps them to the toolkit's palette).
inline constexpr analysis::Colour kSystemInactiveTitle = 0x80000003; // inactive title bar
inline constexpr analysis::Colour kSystemWindow = 0x80000005;        // window background
inline constexpr analysis::Colour kSystemWindowText = 0x80000008;    // window text
inline constexpr analysis::Colour kSystemHighlight = 0x8000000D;     // selection background
inline constexpr analysis::Colour kSystemHighlightText = 0x8000000E; // selection text
inline constexpr analysis::Colour kSystemButtonFace = 0x8000000F;    // button face
inline constexpr analysis::Colour kSystemTooltipBack = 0x80000018;   // tooltip background

// One row of the table. A field left out keeps the default given here; the
// table names only what differs from it.
struct ControlSpec {
    const char* name = nullptr;
    Kind kind = Kind::Label;
    ParentName parent = control::form;
    int geometry[4] = {};          // left, top, width, height; for a line x1, y1, x2, y2
    const char* caption = nullptr; // nullptr: the control has no caption
    analysis::Colour back = kDefault;
    analysis::Colour fore = kDefault;
    FontSpec font = kDefaultFont;
    int tabIndex = -1; // -1: the control takes no focus
    unsigned flags = 0;
    const char* tooltip = nullptr; // nullptr: no tooltip
    int lineWidth = 0;             // lines only
    ModelBinding model = {};
    Command command = Command::None;
    analysis::Colour gridLines = kDefault; // grids only; their fore is the cell text
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidthTwips = 18375;
inline constexpr int kClientHeightTwips = 12690;
inline constexpr analysis::Colour kFormBack = 0x00E0E0E0;
inline constexpr analysis::Colour kFormFore = 0x0000FF00;

// All controls, front to back: an earlier control lies in front of a later
// one where they overlap.
std::span<const ControlSpec> layoutTable();

} // namespace window
