// Drawing the statistics window's surplus chart for a permanence of 1000
// spins (rotations of 5, so 199 rotation ends) into a picture of the chart's
// usual size: what one repaint after a spin costs. One frame at 60 Hz is
// 16.7 ms.
#include "analysis/statistics.h"
#include "window/statistics/surplus_chart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

static void DrawChartOfThousandSpins(benchmark::State& state) {
    analysis::Statistics statistics;
    for (int i = 0; i < analysis::kMaxRunNumber; ++i) {
        if (i > 0 && i % 5 == 0)
            statistics.closeRotation();
        statistics.addSpin((i * 7 + i / 36) % 36 + 1);
    }
    const QSize size(800, 300);
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        window::paintSurplusChart(painter, statistics, size);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DrawChartOfThousandSpins)->Unit(benchmark::kMillisecond);
