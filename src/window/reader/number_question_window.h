#pragma once

// "Welche Zahl?": while reading a taught table, the reader asks about a
// picture it does not recognise surely. This small window shows the picture,
// the numbers it lies nearest to as big buttons, and every other answer.

#include "sources/profile_reader.h"

#include <QWidget>

#include <array>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace window {

class NumberButtons;

// The guesses of one question in the places of the big buttons: a guess
// that was offered before keeps its place, the others take the places left,
// in the order given (nearest first). kNoGuess marks a place left empty.
inline constexpr int kNoGuess = -100;
inline constexpr std::size_t kGuessPlaces = 3;
using GuessPlaces = std::array<int, kGuessPlaces>;
GuessPlaces keptPlaces(const GuessPlaces& before, const std::vector<int>& nearest);

class NumberQuestionWindow : public QWidget {
    Q_OBJECT
public:
    explicit NumberQuestionWindow(QWidget* parent = nullptr);

    // Shows `question` and brings the window to the front. Each guess stays
    // where it was in the question before, so that a click where an answer
    // was gives that answer again; the nearest one is marked.
    void ask(const sources::ReaderQuestion& question);
    // A line under the question (what was dropped meanwhile); empty: none.
    void setNote(const QString& note);

    // The big buttons of the guesses in their places, left to right; a
    // place without a guess holds a hidden button.
    const std::vector<QAbstractButton*>& guessButtons() const { return m_guesses; }
    // The guess of each place, kNoGuess where there is none.
    const GuessPlaces& places() const { return m_places; }
    NumberButtons* numberButtons() const { return m_buttons; }
    QLabel* noteLabel() const { return m_note; }

signals:
    // A number 0 to 36, or kNoNumber.
    void answered(int meaning);
    // Closed without an answer.
    void skipped();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_picture;
    std::vector<QAbstractButton*> m_guesses;
    GuessPlaces m_places;
    NumberButtons* m_buttons;
    QLabel* m_note;
};

} // namespace window
