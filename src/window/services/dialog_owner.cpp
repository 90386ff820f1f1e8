#include "dialog_owner.h"

#include <QApplication>
#include <QWidget>

namespace window {

namespace {

// The window that has the keyboard, seen past a menu or a tooltip to the
// window it belongs to.
QWidget* workingWindow() {
    QWidget* active = QApplication::activeWindow();
    while (active && (active->windowType() == Qt::Popup || active->windowType() == Qt::ToolTip) &&
           active->parentWidget())
        active = active->parentWidget()->window();
    return active;
}

} // namespace

DialogOwner::DialogOwner(QWidget* fallback) {
    QWidget* working = workingWindow();
    m_window = working ? working : fallback;
}

DialogOwner::~DialogOwner() {
    if (m_window && m_window->isVisible())
        m_window->activateWindow();
}

} // namespace window
