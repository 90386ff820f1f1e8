#pragma once

// The chart of a tested system's bankroll over the spins, in the look of the
// surplus chart: the bankroll, with the lowest and highest of each point
// where a point stands for several spins; what chance alone gives (the
// expected bankroll and the 95 % band around it); the start capital.

#include "systems/system_run.h"

#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <cstddef>
#include <vector>

class QPainter;

namespace window {

// Where the parts of the chart lie in a picture of a given size. Values are
// units of the bankroll; x is the spins played (0 at the plot's left edge,
// the last spin a few pixels inside its right edge), y the value between
// `lowest` (the plot's bottom) and `highest` (its top), which take in every
// part with a little room to spare.
struct BankrollChartGeometry {
    QRectF plot;
    double lowest = 0;
    double highest = 1;
    std::size_t spins = 0;
    // From the start capital before the first spin, then one point per
    // curve point.
    QPolygonF bankroll;
    // The lowest to the highest bankroll of each point that stands for
    // several spins; none when each point is one spin.
    std::vector<QLineF> spreads;
    // The expected bankroll, from the start capital.
    QPolygonF expected;
    // The 95 % band, expected ± 1.96 deviations: its upper edge from left to
    // right, then its lower edge back.
    QPolygonF band;
    double startY = 0;

    // Where a value after so many spins lies.
    QPointF at(double spin, double value) const;
};

// `left` is the room for the value labels left of the plot.
BankrollChartGeometry bankrollChartGeometry(const systems::BankrollCurve& curve, QSize size,
                                            double left = 64);

// Draws the chart into a picture of `size`: background, band, start capital,
// expectation, bankroll, axis labels and the legend above.
void paintBankrollChart(QPainter& painter, const systems::BankrollCurve& curve, QSize size);

// The chart as a picture of `size`, as the PNG export writes it.
QImage bankrollChartImage(const systems::BankrollCurve& curve, QSize size);

class BankrollChart : public QWidget {
    Q_OBJECT
public:
    explicit BankrollChart(QWidget* parent = nullptr);

    void setCurve(systems::BankrollCurve curve);
    const systems::BankrollCurve& curve() const { return m_curve; }

    QSize sizeHint() const override { return {560, 280}; }
    QSize minimumSizeHint() const override { return {280, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    systems::BankrollCurve m_curve;
};

} // namespace window
