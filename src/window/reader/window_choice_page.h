#pragma once

// The first page of "Tisch einlernen": which window shows the table. The
// shown windows of other programs are listed with their title, class and a
// small live picture; or the player drags the target symbol onto the
// table's window.

#include "sources/window_capture.h"

#include <QLabel>
#include <QWidget>

class QListWidget;
class QTimer;

namespace window {

// The target symbol: pressed, it keeps the mouse until it is let go, and
// then says where that was on the screen, in the screen's device pixels.
class WindowPointer : public QLabel {
    Q_OBJECT
public:
    explicit WindowPointer(QWidget* parent = nullptr);

signals:
    void released(QPoint screenPixels);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A point of the screen in Qt's coordinates in the screen's device pixels,
// which the window capture takes.
QPoint devicePixelsOf(QPoint global);

class WindowChoicePage : public QWidget {
    Q_OBJECT
public:
    WindowChoicePage(sources::WindowCapture& capture, const std::string& accessNote,
                     QWidget* parent = nullptr);

    // The window chosen in the list, 0 for none.
    sources::WindowHandle chosenWindow() const;
    QListWidget* list() const { return m_list; }
    WindowPointer* pointer() const { return m_pointer; }
    // What the page says about the last pointing.
    QString pointingNote() const;

    // Lists the windows anew (the chosen one stays chosen) and takes new
    // pictures of those in view; every second while the page is shown.
    void refresh();
    // Chooses the window under that point of the screen.
    void chooseWindowAt(QPoint screenPixels);

signals:
    void chosenWindowChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isOwnWindow(sources::WindowHandle handle) const;

    sources::WindowCapture& m_capture;
    QListWidget* m_list;
    WindowPointer* m_pointer;
    QLabel* m_pointingNote;
    QTimer* m_timer;
};

// The picture of a window's inside, scaled to fit `size` (kept in
// proportion); a null pixmap when it cannot be captured.
QPixmap insidePicture(sources::WindowCapture& capture, sources::WindowHandle window, QSize size);

} // namespace window
