#pragma once

// One bet line of the system editor: its chance, its Marsch with what that
// Marsch needs (a side, a length, continue or break, a figure), and the
// figure as the player types it, in the letters of the chance: "R R S".

#include "systems/system_definition.h"

#include <QObject>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace window {

// The figure "R R S" as sides of `chance`: its letters in either case, with
// or without blanks or commas between them; nothing when another character
// (a letter of another chance) is among them. No letter at all is an empty
// figure.
std::optional<std::vector<systems::BetSide>> figureOfLetters(systems::Chance chance, std::string_view text);
// The figure as its letters: "R R S".
std::string figureLetters(systems::Chance chance, const std::vector<systems::BetSide>& figure);

// The inputs of one line in a row of the editor's grid. Each input carries
// the object name of its kind with the line's number: "lineChance1",
// "lineMarsch1", "lineSide1", "lineLength1", "lineSeries1", "lineFigure1",
// "removeLine1".
class BetLineInputs : public QObject {
    Q_OBJECT
public:
    // What the row shows, the figure as typed.
    struct Shown {
        systems::BetLine line;
        std::string figureText;
    };

    // Adds the row's inputs to `grid` in row `row`, for the line `number`
    // (1-based).
    BetLineInputs(QGridLayout& grid, int row, int number, QWidget* parent);

    void show(const Shown& shown);
    Shown shown() const;
    // The line, or the German sentence why the row holds none (a figure with
    // another chance's letter). Only what the line's Marsch uses is taken;
    // the rest keeps its defaults, as a system file reads it.
    struct Reading {
        std::optional<systems::BetLine> line;
        std::string problem;
    };
    Reading read() const;

    void setVisible(bool visible);
    QPushButton* removeButton() const { return m_remove; }

signals:
    void removeRequested();

private:
    void showSides();
    void enableInputs();

    int m_number;
    QComboBox* m_chance;
    QComboBox* m_marsch;
    QComboBox* m_side;
    QSpinBox* m_length;
    QComboBox* m_series;
    QLineEdit* m_figure;
    QPushButton* m_remove;
};

} // namespace window
