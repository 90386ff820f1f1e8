#include "surplus_chart.h"

#include "analysis/statistics_tables.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace window {

namespace {

// Room around the plot for the legend (top) and the axis labels.
constexpr double kLeft = 44;
constexpr double kRight = 12;
constexpr double kTop = 28;
constexpr double kBottom = 24;

// The last spin lies this far inside the plot's right edge, so that the
// end of a full rotation there shows beside the frame, not on it.
constexpr double kEndGap = 5;

// Rotation ends drawn closer than this are thinned out.
constexpr double kRotationGap = 6;

// Each curve lies this far below its value (the first above it), so that
// curves of equal values run side by side instead of one hiding the other.
constexpr std::array<double, analysis::Statistics::kChanceCount> kCurveOffsets = {-2, 0, 2};

// The colour of each chance's curve, in the order of kChances.
const std::array<QColor, analysis::Statistics::kChanceCount> kCurveColours = {
    QColor(0xC0, 0x10, 0x10), QColor(0x10, 0x50, 0xC0), QColor(0x10, 0x90, 0x30)};

// The legend of a chance's curve: "Rot − Schwarz".
QString curveName(std::size_t chance) {
    return QStringLiteral("%1 − %2").arg(QString::fromUtf8(analysis::kSideNames[chance][0]),
                                         QString::fromUtf8(analysis::kSideNames[chance][1]));
}

} // namespace

bool rotationFull(const analysis::AnalysisState& state) {
    return state.rotationLength > 0 && state.rotationPos >= state.rotationLength;
}

SurplusChartGeometry surplusChartGeometry(const analysis::Statistics& statistics, QSize size,
                                          bool rotationFull) {
    SurplusChartGeometry geometry;
    geometry.plot = QRectF(kLeft, kTop, std::max(1.0, size.width() - kLeft - kRight),
                           std::max(1.0, size.height() - kTop - kBottom));
    const QRectF& plot = geometry.plot;
    for (int chance = 0; chance < analysis::Statistics::kChanceCount; ++chance) {
        for (std::int16_t surplus : statistics.surplusCurve(chance))
            geometry.range = std::max(geometry.range, std::abs(static_cast<int>(surplus)));
    }
    geometry.zeroY = plot.center().y();

    const int spins = statistics.spinCount();
    const double xStep = std::max(1.0, plot.width() - kEndGap) / std::max(spins, 1);
    const double yStep = plot.height() / 2 / geometry.range;
    auto xOf = [&](int run) { return plot.left() + run * xStep; };
    for (int chance = 0; chance < analysis::Statistics::kChanceCount; ++chance) {
        QPolygonF& curve = geometry.curves[static_cast<std::size_t>(chance)];
        const double offset = kCurveOffsets[static_cast<std::size_t>(chance)];
        const std::vector<std::int16_t>& values = statistics.surplusCurve(chance);
        curve.reserve(static_cast<qsizetype>(values.size()) + 1);
        // Every curve starts at 0 before the first spin.
        curve.append(QPointF(xOf(0), geometry.zeroY + offset));
        for (std::size_t i = 0; i < values.size(); ++i)
            curve.append(QPointF(xOf(static_cast<int>(i) + 1), geometry.zeroY - values[i] * yStep + offset));
    }
    // The closed rotations, and the one going on once it is full (the next
    // spin closes it); none closer than kRotationGap to the one before.
    auto addRotationEnd = [&](int lastRun) {
        const double x = xOf(lastRun);
        if (lastRun >= 1 &&
            (geometry.rotationEnds.empty() || x - geometry.rotationEnds.back() >= kRotationGap))
            geometry.rotationEnds.push_back(x);
    };
    for (const analysis::ClosedRotation& rotation : statistics.closedRotations())
        addRotationEnd(rotation.lastRun);
    if (rotationFull)
        addRotationEnd(spins);
    return geometry;
}

void paintSurplusChart(QPainter& painter, const analysis::Statistics& statistics, QSize size,
                       bool rotationFull) {
    const SurplusChartGeometry geometry = surplusChartGeometry(statistics, size, rotationFull);
    const QRectF& plot = geometry.plot;
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(plot);

    // Each rotation's end, dashed.
    QPen rotationPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DashLine);
    painter.setPen(rotationPen);
    for (double x : geometry.rotationEnds)
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));

    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.drawLine(QPointF(plot.left(), geometry.zeroY), QPointF(plot.right(), geometry.zeroY));

    // The axes' labels: the range of the surplus and of the run numbers.
    const QFontMetricsF metrics(painter.font());
    auto labelLeftOf = [&](double y, const QString& text) {
        painter.drawText(QRectF(0, y - metrics.height() / 2, kLeft - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    };
    labelLeftOf(plot.top(), QStringLiteral("+%1").arg(geometry.range));
    labelLeftOf(geometry.zeroY, QStringLiteral("0"));
    labelLeftOf(plot.bottom(), QStringLiteral("−%1").arg(geometry.range));
    const QRectF below(plot.left(), plot.bottom() + 2, plot.width(), kBottom - 2);
    painter.drawText(below, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Wurf 0"));
    painter.drawText(below, Qt::AlignRight | Qt::AlignTop, QString::number(statistics.spinCount()));

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t chance = 0; chance < geometry.curves.size(); ++chance) {
        // One pixel wide: QPainter strokes a wider line point by point, and
        // a curve of 1000 spins would then take longer than a frame.
        painter.setPen(QPen(kCurveColours[chance], 1));
        painter.drawPolyline(geometry.curves[chance]);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The legend above the plot.
    double x = plot.left();
    const double y = kTop / 2;
    for (std::size_t chance = 0; chance < kCurveColours.size(); ++chance) {
        painter.fillRect(QRectF(x, y - 2, 16, 4), kCurveColours[chance]);
        x += 20;
        const QString name = curveName(chance);
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(QPointF(x, y + metrics.ascent() / 2 - 1), name);
        x += metrics.horizontalAdvance(name) + 16;
    }
    painter.restore();
}

QImage surplusChartImage(const analysis::Statistics& statistics, QSize size, bool rotationFull) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintSurplusChart(painter, statistics, size, rotationFull);
    return image;
}

SurplusChart::SurplusChart(const analysis::Statistics& statistics, const analysis::AnalysisState& state,
                           QWidget* parent)
    : QWidget(parent), m_statistics(statistics), m_state(state) {
    setObjectName(QStringLiteral("surplusChart"));
}

void SurplusChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSurplusChart(painter, m_statistics, size(), rotationFull(m_state));
}

} // namespace window
