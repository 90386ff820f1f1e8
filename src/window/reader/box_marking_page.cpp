#include "box_marking_page.h"

#include "read_pictures.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace window {

namespace {

// A box smaller than this is a slip of the mouse, not a marked field.
constexpr int kSmallestBoxSide = 4;

} // namespace

BoxMarkingView::BoxMarkingView(QWidget* parent)
    : QWidget(parent), m_band(new QRubberBand(QRubberBand::Rectangle, this)) {
    setMinimumSize(320, 200);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoxMarkingView::setPicture(const QImage& picture) {
    m_picture = picture;
    placeBand();
    update();
}

void BoxMarkingView::setBox(std::optional<QRect> box) {
    m_box = box;
    placeBand();
}

QRect BoxMarkingView::pictureArea() const {
    if (m_picture.isNull())
        return {};
    const QSize shown = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

QPoint BoxMarkingView::picturePoint(QPoint widgetPoint) const {
    const QRect area = pictureArea();
    if (area.isEmpty())
        return {};
    const double scale = double(m_picture.width()) / area.width();
    const int x = int((widgetPoint.x() - area.x()) * scale + 0.5);
    const int y = int((widgetPoint.y() - area.y()) * scale + 0.5);
    return {std::clamp(x, 0, m_picture.width()), std::clamp(y, 0, m_picture.height())};
}

QRect BoxMarkingView::widgetRect(QRect pictureRect) const {
    const QRect area = pictureArea();
    if (area.isEmpty())
        return {};
    const double scale = double(area.width()) / m_picture.width();
    const QPoint topLeft(area.x() + int(pictureRect.x() * scale + 0.5),
                         area.y() + int(pictureRect.y() * scale + 0.5));
    const QPoint bottomRight(area.x() + int((pictureRect.x() + pictureRect.width()) * scale + 0.5),
                             area.y() + int((pictureRect.y() + pictureRect.height()) * scale + 0.5));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

void BoxMarkingView::placeBand() {
    if (m_box && !m_picture.isNull()) {
        m_band->setGeometry(widgetRect(*m_box));
        m_band->show();
    } else {
        m_band->hide();
    }
}

void BoxMarkingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_picture.isNull()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Das Fenster kann gerade nicht gelesen werden."));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureArea(), m_picture);
}

void BoxMarkingView::resizeEvent(QResizeEvent* event) {
    placeBand();
    QWidget::resizeEvent(event);
}

void BoxMarkingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_picture.isNull())
        return;
    m_pressedAt = picturePoint(event->position().toPoint());
    m_box = QRect(*m_pressedAt, QSize(0, 0));
    placeBand();
}

void BoxMarkingView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressedAt)
        return;
    m_box = QRect(*m_pressedAt, picturePoint(event->position().toPoint())).normalized();
    m_box->setSize(m_box->size() - QSize(1, 1)); // QRect's two corners include both ends
    placeBand();
}

void BoxMarkingView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return;
    const QPoint end = picturePoint(event->position().toPoint());
    QRect box(QPoint(std::min(m_pressedAt->x(), end.x()), std::min(m_pressedAt->y(), end.y())),
              QSize(std::abs(end.x() - m_pressedAt->x()), std::abs(end.y() - m_pressedAt->y())));
    m_pressedAt.reset();
    box.setWidth(std::min(box.width(), sources::kLargestBoxSide));
    box.setHeight(std::min(box.height(), sources::kLargestBoxSide));
    if (box.width() < kSmallestBoxSide || box.height() < kSmallestBoxSide)
        m_box.reset();
    else
        m_box = box;
    placeBand();
    emit boxMarked();
}

BoxMarkingPage::BoxMarkingPage(sources::WindowCapture& capture, QWidget* parent)
    : QWidget(parent), m_capture(capture), m_view(new BoxMarkingView(this)), m_status(new QLabel(this)),
      m_classLabel(new QLabel(this)), m_titlePattern(new QLineEdit(this)), m_timer(new QTimer(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QStringLiteral("Ziehen Sie mit der Maus einen Rahmen um die Stelle, an der der "
                                  "Tisch die gefallene Zahl zeigt: eng um die Zahl, ohne bewegte "
                                  "Teile daneben."),
                   this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(m_view, 1);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Fensterklasse:"), m_classLabel);
    fields->addRow(QStringLiteral("Fenstertitel (* steht für beliebigen Text):"), m_titlePattern);
    layout->addLayout(fields);

    connect(m_view, &BoxMarkingView::boxMarked, this, [this] {
        m_insideSize = m_view->picture().size();
        showMarked();
        emit boxChanged();
    });
    connect(m_timer, &QTimer::timeout, this, &BoxMarkingPage::refresh);
}

void BoxMarkingPage::setWindow(sources::WindowHandle window) {
    if (window == m_window)
        return;
    m_window = window;
    const std::optional<sources::WindowSummary> summary = m_capture.describe(window);
    m_className = summary ? summary->className : std::string();
    m_classLabel->setText(QString::fromStdString(m_className));
    m_titlePattern->setText(summary ? QString::fromStdString(summary->title) : QString());
    m_view->setBox(std::nullopt);
    m_windowShown = false;
    refresh();
    showMarked();
    emit boxChanged();
}

void BoxMarkingPage::showMarked() {
    if (!m_windowShown) {
        m_status->setText(
            m_capture.describe(m_window)
                ? QStringLiteral("Das Fenster des Tisches ist verkleinert oder ausgeblendet. Holen Sie es "
                                 "wieder hervor, dann geht es weiter.")
                : QStringLiteral("Das Fenster des Tisches ist geschlossen. Öffnen Sie den Tisch wieder "
                                 "und wählen Sie sein Fenster unter „Zurück“ neu."));
        return;
    }
    const std::optional<QRect> box = m_view->box();
    m_status->setText(box ? QStringLiteral("Markiert: %1 x %2 Pixel an der Stelle %3, %4.")
                                .arg(box->width())
                                .arg(box->height())
                                .arg(box->x())
                                .arg(box->y())
                          : QStringLiteral("Noch kein Feld markiert."));
}

void BoxMarkingPage::refresh() {
    const std::optional<sources::ClientArea> area = m_capture.clientArea(m_window);
    std::optional<analysis::Image> image;
    if (area && area->width > 0 && area->height > 0)
        image = m_capture.capture(m_window, area->x, area->y, area->width, area->height);
    m_view->setPicture(image ? imageOf(*image) : QImage());
    // A window closed or minimised is said, and "Weiter" waits for it.
    if (image.has_value() != m_windowShown) {
        m_windowShown = image.has_value();
        showMarked();
        emit boxChanged();
    }
    // A window of another size shows the table at another scale: the box
    // marked is marked anew.
    if (m_view->box() && image && QSize(image->width, image->height) != m_insideSize) {
        m_view->setBox(std::nullopt);
        m_status->setText(
            QStringLiteral("Das Fenster hat seine Größe geändert: bitte das Feld neu markieren."));
        emit boxChanged();
    }
}

std::optional<sources::TableProfile> BoxMarkingPage::markedProfile() const {
    const std::optional<QRect> box = m_view->box();
    if (!box || !m_window)
        return std::nullopt;
    sources::TableProfile profile;
    profile.windowClass = m_className;
    profile.titlePattern = m_titlePattern->text().toStdString();
    profile.box = {box->x(), box->y(), box->width(), box->height()};
    profile.insideWidth = m_insideSize.width();
    profile.insideHeight = m_insideSize.height();
    return profile;
}

void BoxMarkingPage::showEvent(QShowEvent* event) {
    refresh();
    m_timer->start(500);
    QWidget::showEvent(event);
}

void BoxMarkingPage::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QWidget::hideEvent(event);
}

} // namespace window
