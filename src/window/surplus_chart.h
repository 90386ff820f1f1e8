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
// the plot area, the curve of each chance (one point per spin, x by run
// number), the zero line and the end of each closed rotation. The curves run
// between -range and +range, the zero line in the middle.
struct SurplusChartGeometry {
    QRectF plot;
    int range = 1;
    double zeroY = 0;
    std::array<QPolygonF, analysis::Statistics::kChanceCount> curves;
    std::vector<double> rotationEnds;
};

SurplusChartGeometry surplusChartGeometry(const analysis::Statistics& statistics, QSize size);

// Draws the chart into a picture of `size`: background, zero line, rotation
// ends, the three curves and their legend.
void paintSurplusChart(QPainter& painter, const analysis::Statistics& statistics, QSize size);

// The chart as a picture of `size`, as the PNG export writes it.
QImage surplusChartImage(const analysis::Statistics& statistics, QSize size);

// The chart of the surplus of each chance over the run number.
class SurplusChart : public QWidget {
    Q_OBJECT
public:
    explicit SurplusChart(const analysis::Statistics& statistics, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {640, 260}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const analysis::Statistics& m_statistics;
};

} // namespace window
