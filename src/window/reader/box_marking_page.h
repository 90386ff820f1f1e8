#pragma once

// The second page of "Tisch einlernen": the chosen window's inside as a live
// picture, on which the player drags a rectangle around the place where the
// table shows its number.

#include "sources/table_profile.h"
#include "sources/window_capture.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QRubberBand;
class QTimer;

namespace window {

// A picture of the window's inside, scaled to fit the widget, and the
// rectangle dragged over it, kept in the picture's own pixels.
class BoxMarkingView : public QWidget {
    Q_OBJECT
public:
    explicit BoxMarkingView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // The marked box in the picture's pixels, within the picture.
    std::optional<QRect> box() const { return m_box; }
    void setBox(std::optional<QRect> box);

    // Where the picture is drawn in the widget, and a point of the widget in
    // the picture's pixels.
    QRect pictureArea() const;
    QPoint picturePoint(QPoint widgetPoint) const;

signals:
    void boxMarked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeBand();
    QRect widgetRect(QRect pictureRect) const;

    QImage m_picture;
    std::optional<QRect> m_box;
    std::optional<QPoint> m_pressedAt; // in the picture's pixels
    QRubberBand* m_band;
};

class BoxMarkingPage : public QWidget {
    Q_OBJECT
public:
    BoxMarkingPage(sources::WindowCapture& capture, QWidget* parent = nullptr);

    // The window to mark in: its title and class fill the profile's fields,
    // a box marked before is forgotten.
    void setWindow(sources::WindowHandle window);
    // A new picture of the window's inside; every 500 ms while the page is
    // shown.
    void refresh();

    // The profile as marked so far (no name, no pictures); nothing while no
    // box is marked.
    std::optional<sources::TableProfile> markedProfile() const;
    // Whether the window was shown at the last picture: a window closed or
    // minimised cannot be taught.
    bool windowShown() const { return m_windowShown; }

    BoxMarkingView* view() const { return m_view; }
    QLineEdit* titlePatternEdit() const { return m_titlePattern; }

signals:
    void boxChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What the status line says: the box marked, or why the window cannot
    // be marked in.
    void showMarked();

    sources::WindowCapture& m_capture;
    sources::WindowHandle m_window = 0;
    std::string m_className;
    // The inside's size when the box was marked.
    QSize m_insideSize;
    bool m_windowShown = false;
    BoxMarkingView* m_view;
    QLabel* m_status;
    QLabel* m_classLabel;
    QLineEdit* m_titlePattern;
    QTimer* m_timer;
};

} // namespace window
