#pragma once

#include "analysis/statistics.h"

#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

namespace window {

// Where the parts of the surplus chart lie in a picture of a given size:
// the plot area, the curve of each chance (from 0 before the first spin, then
// one point per spin, x by run number), the zero line and the end of each
// rotation: each closed one and the one going on once it is full, thinned
// out where they would lie closer than a few pixels. The curves run between
// -range and +range, the zero line in the middle; the first curve lies 2
// pixels above its values and the third 2 below, so that equal curves run
// side by side.
struct SurplusChartGeometry {
    QRectF plot;
    int range = 1;
    double zeroY = 0;
    std::array<QPolygonF, analysis::Statistics::kChanceCount> curves;
    std::vector<double> rotationEnds;
};

// `rotationFull`: the rotation going on holds all its spins (the next spin
// closes it), so that its end is drawn already.
SurplusChartGeometry surplusChartGeometry(const analysis::Statistics& statistics, QSize size,
                                          bool rotationFull = false);

// Whether the form's rotation going on holds all its spins.
bool rotationFull(const analysis::AnalysisState& state);

// Draws the chart into a picture of `size`: background, zero line, rotation
// ends, the three curves and their legend.
void paintSurplusChart(QPainter& painter, const analysis::Statistics& statistics, QSize size,
                       bool rotationFull = false);

// The chart as a picture of `size`, as the PNG export writes it.
QImage surplusChartImage(const analysis::Statistics& statistics, QSize size, bool rotationFull = false);

// The chart of the surplus of each chance over the run number.
class SurplusChart : public QWidget {
    Q_OBJECT
public:
    SurplusChart(const analysis::Statistics& statistics, const analysis::AnalysisState& state,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override { return {640, 260}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const analysis::Statistics& m_statistics;
    const analysis::AnalysisState& m_state;
};

} // namespace window
