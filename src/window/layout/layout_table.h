#pragma once

#include "analysis/colours.h"
#include "analysis/form_model.h"

#include <span>
#include <variant>

namespace window {

// The stored layout of the window: every control with its kind, parent,
// place, caption, colours, font, tab index, initial state and tooltip, what
// it shows of the form model and what a click on it does. Positions and sizes
// are in twips (15 twips make a pixel at 96 dpi), relative to the parent's
// client area; a line gives its two end points instead.
//
// The names of the controls are their objectName: tests and automation find
// the controls by them. This table is the one place in the program that
// spells them.

// The window's own name.
inline constexpr const char* kFormName = "Form1";

// Marks a colour left to the toolkit's default.
inline constexpr analysis::Colour kDefault = 0xFFFFFFFFu;

enum class Kind { Button, TextBox, Label, Frame, Option, Grid, Picture, Timer, FileDialog, Shape, Line };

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
    bool bold;
    bool italic;
    bool underline;
};

struct ControlSpec {
    const char* name;
    Kind kind;
    const char* parent;
    int geometry[4];     // left, top, width, height; for a line x1, y1, x2, y2
    const char* caption; // nullptr: the control has no caption
    analysis::Colour back;
    analysis::Colour fore;
    FontSpec font;
    int tabIndex; // -1: the control takes no focus
    unsigned flags;
    const char* tooltip; // nullptr: no tooltip
    int lineWidth;       // lines only
    ModelBinding model = {};
    Command command = Command::None;
    analysis::Colour gridLines = kDefault; // grids only; their fore is the cell text
};

inline constexpr FontSpec kDefaultFont{"MS Sans Serif", 8.25, false, false, false};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidthTwips = 18375;
inline constexpr int kClientHeightTwips = 12690;
inline constexpr analysis::Colour kFormBack = 0x00E0E0E0;
inline constexpr analysis::Colour kFormFore = 0x0000FF00;

// All controls, front to back: an earlier control lies in front of a later
// one where they overlap.
std::span<const ControlSpec> layoutTable();

} // namespace window
