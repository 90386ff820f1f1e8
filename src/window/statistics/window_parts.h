#pragma once

// The parts the windows beside the main window are made of: buttons under
// an object name, bold headings, and a heading over its content with a
// button at its right end.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace window {

// A button with `caption`, found by tests under `name`.
QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent);

// A heading in the bold of the window's font.
QLabel* headingLabel(const QString& text, QWidget* parent);

// `heading` over `content`, which takes the room; `button` (or none) at the
// heading's right end.
QWidget* titledPart(QLabel* heading, QWidget* content, QPushButton* button, QWidget* parent);
// The same under a headingLabel of `heading`.
QWidget* titledPart(const QString& heading, QWidget* content, QPushButton* button, QWidget* parent);

} // namespace window
