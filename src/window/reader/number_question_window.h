#pragma once

// "Welche Zahl?": while reading a taught table, the reader asks about a
// picture it does not recognise surely. This small window shows the picture,
// the numbers it lies nearest to as big buttons, and every other answer.

#include "sources/profile_reader.h"

#include <QWidget>

#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace window {

class NumberButtons;

class NumberQuestionWindow : public QWidget {
    Q_OBJECT
public:
    explicit NumberQuestionWindow(QWidget* parent = nullptr);

    // Shows `question` and brings the window to the front.
    void ask(const sources::ReaderQuestion& question);

    // The big buttons of the nearest numbers, nearest first.
    const std::vector<QAbstractButton*>& nearestButtons() const { return m_nearest; }
    NumberButtons* numberButtons() const { return m_buttons; }

signals:
    // A number 0 to 36, or kNoNumber.
    void answered(int meaning);
    // Closed without an answer.
    void skipped();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_picture;
    QHBoxLayout* m_nearestRow;
    std::vector<QAbstractButton*> m_nearest;
    NumberButtons* m_buttons;
};

} // namespace window
