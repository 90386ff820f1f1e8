/*
 * Lets the player choose another program's window, from a list or by dropping a target symbol on
 * it. Each list item carries its window's handle, and that handle, not row or title, ties the two
 * together. refresh() brings the list up to date: at construction, on showing, by timer, and
 * before chooseWindowAt() searches it. The choice is held only in the list's selection, from which
 * chosenWindow() reads it.
 */
#include "window_choice_page.h"

#include "read_pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace window {

namespace {

constexpr int kHandleRole = Qt::UserRole;
constexpr QSize kPictureSize(96, 64);

QPixmap targetSymbol() {
    QPixmap pixmap(40, 40);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xb0, 0x10, 0x10), 2));
    painter.drawEllipse(QPointF(20, 20), 14, 14);
    painter.drawEllipse(QPointF(20, 20), 6, 6);
    painter.drawLine(20, 2, 20, 38);
    painter.drawLine(2, 20, 38, 20);
    return pixmap;
}

// The title must stay alone on the first line: chooseWindowAt() cuts the text at the line break to
// name the chosen window.
QString itemText(const sources::WindowSummary& summary) {
    const QString title =
        summary.title.empty() ? QStringLiteral("(ohne Titel)") : QString::fromStdString(summary.title);
    return title + QStringLiteral("\nKlasse: ") + QString::fromStdString(summary.className);
}

} // namespace

WindowPointer::WindowPointer(QWidget* parent) : QLabel(parent) {
    setPixmap(targetSymbol());
    // Fixed, so that the label keeps its place while the symbol is taken off it during a drag.
    setFixedSize(44, 44);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::CrossCursor);
    setToolTip(QStringLiteral("Mit der Maus greifen, auf das Fenster des Tisches ziehen und dort loslassen"));
}

void WindowPointer::mousePressEvent(QMouseEvent* event) {
    // The pressed widget keeps the mouse until it is let go, wherever it is
    // moved: on X11 and on Windows alike.
    if (event->button() == Qt::LeftButton)
        setPixmap(QPixmap());
    // Accepted for every button, so that the press is not passed on to the parent widget.
    event->accept();
}

// Only letting go of the left button ends the drag; the symbol then returns and the place is
// reported.
void WindowPointer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setPixmap(targetSymbol());
    emit released(devicePixelsOf(event->globalPosition().toPoint()));
}

// Only the offset from the screen's corner is scaled. On a screen with its corner at (1920, 0) and
// a ratio of 1.5, the point (2020, 100) has the offset (100, 100), which becomes (150, 150), so
// the result is (2070, 150). A point on no screen comes back unchanged.
QPoint devicePixelsOf(QPoint global) {
    const QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return global;
    // Qt scales each screen about its own top-left corner; the corner itself
    // lies where the system has it on a desktop of one screen, or of screens
    // at one scale.
    const QPoint origin = screen->geometry().topLeft();
    return origin + (global - origin) * screen->devicePixelRatio();
}

// An inside of 1920 x 1080 fitted into 96 x 64 becomes 96 x 54. A window without a client area, or
// with an empty one, is given up before the capture is tried.
QPixmap insidePicture(sources::WindowCapture& capture, sources::WindowHandle window, QSize size) {
    const std::optional<sources::ClientArea> area = capture.clientArea(window);
    if (!area || area->width <= 0 || area->height <= 0)
        return {};
    const std::optional<analysis::Image> image =
        capture.capture(window, area->x, area->y, area->width, area->height);
    if (!image)
        return {};
    return QPixmap::fromImage(imageOf(*image).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

WindowChoicePage::WindowChoicePage(sources::WindowCapture& capture, const std::string& accessNote,
                                   QWidget* parent)
    : QWidget(parent), m_capture(capture), m_list(new QListWidget(this)), m_pointer(new WindowPointer(this)),
      m_pointingNote(new QLabel(this)), m_timer(new QTimer(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QStringLiteral("In welchem Fenster läuft der Tisch? Wählen Sie es in der Liste "
                                  "oder zeigen Sie es mit der Maus."),
                   this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    if (!accessNote.empty()) {
        auto* note = new QLabel(QString::fromStdString(accessNote), this);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; }"));
        layout->addWidget(note);
    }
    m_list->setIconSize(kPictureSize);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 1);

    auto* pointing = new QHBoxLayout;
    pointing->addWidget(m_pointer);
    auto* pointingText =
        new QLabel(QStringLiteral("Fenster mit der Maus zeigen: das Zielkreuz greifen, auf das "
                                  "Fenster des Tisches ziehen und dort loslassen."),
                   this);
    pointingText->setWordWrap(true);
    pointing->addWidget(pointingText, 1);
    layout->addLayout(pointing);
    m_pointingNote->setWordWrap(true);
    layout->addWidget(m_pointingNote);

    connect(m_pointer, &WindowPointer::released, this, &WindowChoicePage::chooseWindowAt);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WindowChoicePage::chosenWindowChanged);
    connect(m_timer, &QTimer::timeout, this, &WindowChoicePage::refresh);
    // Fills the list before the page is first shown; the timer starts only in showEvent().
    refresh();
}

// Single selection means there is at most one item to read.
sources::WindowHandle WindowChoicePage::chosenWindow() const {
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    return chosen.isEmpty() ? 0 : chosen.front()->data(kHandleRole).value<sources::WindowHandle>();
}

QString WindowChoicePage::pointingNote() const {
    return m_pointingNote->text();
}

// Compares the handle with each top-level widget first, then the titles. Hidden and untitled
// widgets are left out of the title test, since an empty title would match any untitled window.
bool WindowChoicePage::isOwnWindow(sources::WindowHandle handle) const {
    // A window manager that frames windows may name the frame rather than
    // Qt's window: then the title tells.
    std::optional<sources::WindowSummary> summary;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // internalWinId() is 0 for a widget without a native window, whereas winId() would create
        // one.
        if (widget->internalWinId() && static_cast<sources::WindowHandle>(widget->internalWinId()) == handle)
            return true;
        if (!widget->isVisible() || widget->windowTitle().isEmpty())
            continue;
        // Asked for only once a title has to be compared, then reused for the widgets that follow.
        if (!summary)
            summary = m_capture.describe(handle);
        if (summary && QString::fromStdString(summary->title) == widget->windowTitle())
            return true;
    }
    return false;
}

// Works in three passes: items of vanished windows go, new windows are appended, then each item
// gets its current title, selection and picture.
void WindowChoicePage::refresh() {
    // Noted before any item is removed, because the selection goes with its item.
    const sources::WindowHandle chosen = chosenWindow();
    std::vector<sources::WindowSummary> windows = m_capture.visibleWindows();
    std::erase_if(windows,
                  [this](const sources::WindowSummary& summary) { return isOwnWindow(summary.handle); });

    // Removing and selecting items would otherwise report changes from a half-updated list. Only
    // the list is silenced, so the page can still emit its own signal at the end.
    const QSignalBlocker blocker(m_list);
    // The items are kept where the window still is, so that the list does
    // not jump under the mouse.
    std::set<sources::WindowHandle> listed;
    // Backwards, because taking out a row moves up only the rows after it, and those have been
    // checked. A taken item no longer belongs to the list and has to be deleted here.
    for (int row = m_list->count() - 1; row >= 0; --row) {
        const auto handle = m_list->item(row)->data(kHandleRole).value<sources::WindowHandle>();
        const bool stays =
            std::any_of(windows.begin(), windows.end(),
                        [handle](const sources::WindowSummary& w) { return w.handle == handle; });
        if (stays)
            listed.insert(handle);
        else
            delete m_list->takeItem(row);
    }
    for (const sources::WindowSummary& summary : windows) {
        if (listed.count(summary.handle))
            continue;
        // Given the list as its parent, the item is appended to it and owned by it.
        auto* item = new QListWidgetItem(itemText(summary), m_list);
        item->setData(kHandleRole, QVariant::fromValue<sources::WindowHandle>(summary.handle));
    }
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const auto handle = item->data(kHandleRole).value<sources::WindowHandle>();
        for (const sources::WindowSummary& summary : windows) {
            if (summary.handle == handle)
                item->setText(itemText(summary));
        }
        item->setSelected(handle == chosen);
        // Pictures only of the windows in view: a capture of a whole window
        // costs.
        const bool inView =
            !m_list->isVisible() || m_list->visualItemRect(item).intersects(m_list->viewport()->rect());
        if (inView)
            item->setIcon(QIcon(insidePicture(m_capture, handle, kPictureSize)));
    }
    // The list's own signal was blocked, so a choice lost because its window has gone is reported
    // here. A choice that survives is not reported.
    if (chosen && chosenWindow() != chosen)
        emit chosenWindowChanged();
}

// When nothing suitable lies at the point, only the note changes and the choice made before stays.
void WindowChoicePage::chooseWindowAt(QPoint screenPixels) {
    const sources::WindowHandle handle = m_capture.windowAt(screenPixels.x(), screenPixels.y());
    if (!handle || isOwnWindow(handle)) {
        m_pointingNote->setText(QStringLiteral("Dort liegt kein Fenster eines anderen Programms."));
        return;
    }
    // A window opened since the last refresh would otherwise not be in the list yet.
    refresh();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (item->data(kHandleRole).value<sources::WindowHandle>() == handle) {
            // The list's signals are no longer blocked here, so a changed selection reaches
            // chosenWindowChanged() through the connection made in the constructor.
            m_list->setCurrentItem(item);
            item->setSelected(true);
            m_list->scrollToItem(item);
            m_pointingNote->setText(QStringLiteral("Gewählt: ") +
                                    item->text().section(QLatin1Char('\n'), 0, 0));
            return;
        }
    }
    m_pointingNote->setText(
        QStringLiteral("Das Fenster dort ist nicht in der Liste der sichtbaren Fenster."));
}

// Refreshes at once, as the timer first fires after a second and the list may be out of date from
// the time the page was hidden.
void WindowChoicePage::showEvent(QShowEvent* event) {
    refresh();
    m_timer->start(1000);
    QWidget::showEvent(event);
}

// No windows are captured while the page is hidden; the list and its selection stay.
void WindowChoicePage::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QWidget::hideEvent(event);
}

} // namespace window
