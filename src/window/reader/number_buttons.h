#pragma once

#include <QWidget>

#include <map>

class QAbstractButton;

namespace window {

// The answers to "Welche Zahl zeigt das Feld?": a tableau of the numbers 0
// to 36 as the roulette table lays them out (0 at the left, three rows of
// twelve), red and black as on the table, and a button for a picture that
// shows no number.
class NumberButtons : public QWidget {
    Q_OBJECT
public:
    explicit NumberButtons(QWidget* parent = nullptr);

    // The button of a number 0 to 36, or of kNoNumber.
    QAbstractButton* button(int meaning) const { return m_buttons.at(meaning); }

signals:
    // A number 0 to 36, or kNoNumber.
    void chosen(int meaning);

private:
    std::map<int, QAbstractButton*> m_buttons;
};

// The text of the button for a picture without a number.
inline constexpr const char* kNoNumberText = "keine Zahl / Wartebild";

} // namespace window
