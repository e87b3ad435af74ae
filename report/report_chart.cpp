// SPDX-License-Identifier: MIT
#include "report_chart.h"

#include "axis_plan.h"
#include "lab_report.h"
#include "number_texts.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace pelor {

namespace {

// The pixels between two bottom labels, and between two left ones, at 96 dpi.
constexpr double kBottomLabelGap = 10;
constexpr double kLeftLabelGap = 2;
// The finest step of the left axis, as on the results window's chart: counts and frequencies
// are not labelled in thousandths unless the data itself lies that low.
constexpr Extended kLeftAxisFinestStep = 0.01L;
// The most corners of a line stroked as one path: those of the distribution function's steps
// of 500 values (1 002 points, two corners to a step), the most a raw sample's chart has. A
// longer line goes in runs of kCornersInRun.
constexpr std::size_t kCornersInOnePath = 1 + 2 * (2 * 500 + 1);
constexpr std::size_t kCornersInRun = 64;

// Where libpng's output goes: the bytes, and whether growing them ran out of memory.
struct PngOutput {
    QByteArray bytes;
    bool outOfMemory = false;
};

// The PNG's bytes go into a byte array; libpng's complaints go nowhere (a command line's standard
// error is for its own messages), and an error ends the writing. No exception may cross libpng's
// C frames: a failed allocation is noted and ends the writing as libpng's own errors do.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output->bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
        return;
    } catch (...) {
        output->outOfMemory = true;
    }
    png_error(png, "out of memory");
}
void FlushNothing(png_structp) {}
[[noreturn]] void StopOnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// Writes `image`, painted in shades of grey (RGB32), as an 8-bit grey PNG into `output`, a row at
// a time through `row`; false if libpng fails. Only pointers live in the frame setjmp marks.
bool WriteGreyPng(const QImage& image, png_bytep row, PngOutput* output) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnPngError, IgnorePngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, output, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                 PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // The width read once: the bytes written might alias the image, which would read it again
    // for every pixel and keep the loop from being vectorised (three times as slow).
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = png_byte(qGray(pixels[x]));
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The picture as a grey PNG, or nothing if libpng fails. Qt's writer takes three times as long
// for the same picture: it tries every row filter on every row, which a chart of long white runs
// and straight lines does not need; the filter "up" and zlib's fastest level come to a fortieth
// of the pixels' bytes.
QByteArray GreyPng(const QImage& image) {
    PngOutput output;
    std::vector<png_byte> row(std::size_t(image.width()));
    if (!WriteGreyPng(image, row.data(), &output)) {
        if (output.outOfMemory)
            throw std::bad_alloc();
        return {};
    }
    return std::move(output.bytes);
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QFont ChartFont(double pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// Where everything of a chart goes in `area`, measured in the painter's fonts.
struct ChartLayout {
    double unit;
    QFont titleFont;
    QFont labelFont;
    QFont noteFont;
    QFontMetricsF labels;
    double titleHeight;
    double tickLength;
    double pad;
    QRectF noteArea;
    int noteFlags;
    QRectF plot;
    AxisPlan xAxis;
    AxisPlan yAxis;
    std::vector<double> xWidths; ///< of the labels, as measured in `labels`
    std::vector<double> yWidths;
};

std::vector<double> Widths(const QFontMetricsF& metrics, const std::vector<std::string>& texts) {
    std::vector<double> widths;
    widths.reserve(texts.size());
    for (const std::string& text : texts)
        widths.push_back(metrics.horizontalAdvance(Latin1(text)));
    return widths;
}

ChartLayout LayOut(QPainter& painter, const QRectF& area, const ReportChart& chart) {
    const double unit = area.height() / kReportChartHeight; // one 96-dpi pixel
    const QFont titleFont = ChartFont(14 * unit, true);
    const QFont labelFont = ChartFont(11 * unit, false);
    const QFont noteFont = ChartFont(11 * unit, false);

    // The ranges framed as the results window frames its chart: the values' span (a tenth of
    // the value either side when they are all equal), the left axis from 0 or below.
    AxisRange x{0, 1}, y{0, 1};
    if (!chart.points.empty()) {
        Extended xLow = chart.points.front().x, xHigh = xLow, yLow = 0, yHigh = 0;
        for (const ChartPoint& p : chart.points) {
            xLow = std::min<Extended>(xLow, p.x);
            xHigh = std::max<Extended>(xHigh, p.x);
            yLow = std::min<Extended>(yLow, p.y);
            yHigh = std::max<Extended>(yHigh, p.y);
        }
        x = WidenEmptyRange(xLow, xHigh);
        y = {yLow, yHigh};
    }
    if (chart.fixedMaximum) {
        y.max = chart.maximum;
        if (!(y.max > y.min))
            y.min = y.max - 1;
    } else if (!(y.max > y.min)) {
        y.max = y.min + 1;
    }

    // Room for the title above, the labels left of and below the plot: the left labels are
    // planned on the plot's height first, and their width leaves the bottom axis its room.
    painter.setFont(titleFont);
    const double titleHeight = painter.fontMetrics().height();
    painter.setFont(labelFont);
    const QFontMetricsF labels = painter.fontMetrics();
    const double tickLength = 5 * unit;
    const double pad = 8 * unit;
    // The failure note names the interval and the values that stopped the builder: a sentence
    // that wraps over as many lines as the chart's width needs.
    const QRectF noteArea(area.left() + pad, area.top() + pad + titleHeight * 1.2,
                          area.width() - 2 * pad, area.height());
    const int noteFlags = int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    double noteHeight = 0;
    if (!chart.failure.empty()) {
        painter.setFont(noteFont);
        noteHeight = painter.boundingRect(noteArea, noteFlags, Utf8(chart.failure)).height();
    }
    const double plotTop = area.top() + pad + titleHeight * 1.6 + noteHeight;
    const double plotBottom = area.bottom() - (pad + labels.height() + tickLength + 2 * unit);
    const AxisPlan yAxis =
        PlanAxis(y.min, y.max, true, !chart.fixedMaximum, kLeftAxisFinestStep,
                 [&](const std::vector<std::string>& texts) {
                     return double(texts.size()) * (labels.height() + kLeftLabelGap * unit) <=
                            plotBottom - plotTop;
                 });
    std::vector<double> yWidths = Widths(labels, yAxis.labels);
    const double widestY = yWidths.empty() ? 0 : *std::max_element(yWidths.begin(), yWidths.end());
    const double plotLeft = area.left() + pad + widestY + tickLength + 4 * unit;
    const double plotRight =
        area.right() - pad - labels.horizontalAdvance(QStringLiteral("0000")) / 2;
    // Each candidate's labels are measured until one is too wide for them all; the widths of
    // the labels that fit are kept for the painter.
    std::vector<std::string> measuredFor;
    std::vector<double> measured;
    const AxisPlan xAxis =
        PlanAxis(x.min, x.max, true, true, 0, [&](const std::vector<std::string>& texts) {
            const double room = plotRight - plotLeft;
            measuredFor.clear();
            measured.clear();
            double widest = 0;
            for (const std::string& text : texts) {
                measured.push_back(labels.horizontalAdvance(Latin1(text)));
                widest = std::max(widest, measured.back());
                if (double(texts.size()) * (widest + kBottomLabelGap * unit) > room)
                    return false;
            }
            measuredFor = texts;
            return true;
        });
    std::vector<double> xWidths =
        measuredFor == xAxis.labels ? std::move(measured) : Widths(labels, xAxis.labels);
    QRectF plot(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));
    if (plot.width() <= 0 || plot.height() <= 0)
        plot = area;
    return {unit,        titleFont,  labelFont, noteFont,           labels,
            titleHeight, tickLength, pad,       noteArea,           noteFlags,
            plot,        xAxis,      yAxis,     std::move(xWidths), std::move(yWidths)};
}

} // namespace

void PaintReportChart(QPainter& painter, const QRectF& area, const ReportChart& chart) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, Qt::white);

    const ChartLayout layout = LayOut(painter, area, chart);
    const double unit = layout.unit;
    const QFontMetricsF& labels = layout.labels;
    const double titleHeight = layout.titleHeight, tickLength = layout.tickLength, pad = layout.pad;
    const QRectF& noteArea = layout.noteArea;
    const int noteFlags = layout.noteFlags;
    const QRectF& plot = layout.plot;
    const AxisPlan& xAxis = layout.xAxis;
    const AxisPlan& yAxis = layout.yAxis;
    const QFont& titleFont = layout.titleFont;
    const QFont& labelFont = layout.labelFont;
    const QFont& noteFont = layout.noteFont;

    auto mapX = [&](Extended value) {
        return plot.left() + double((value - xAxis.min) / (xAxis.max - xAxis.min)) * plot.width();
    };
    auto mapY = [&](Extended value) {
        return plot.bottom() -
               double((value - yAxis.min) / (yAxis.max - yAxis.min)) * plot.height();
    };

    // Title and the failure note.
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top() + pad, area.width(), titleHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter, Utf8(chart.title));
    if (!chart.failure.empty()) {
        painter.setFont(noteFont);
        painter.drawText(noteArea, noteFlags, Utf8(chart.failure));
    }

    // Grid, ticks and labels. The lines of a kind go to the painter in one call, and each label
    // is placed by its measured width rather than laid out in a box: the charts of a report
    // hold more text and lines than all its tables.
    painter.setFont(labelFont);
    const QPen axisPen(Qt::black, 1.0 * unit);
    // The grid lines and the ticks run along the axes: filled as bars of whole pixels, they
    // need no smoothing, and a picture is painted faster than with lines of 0,6 and 1 pixel.
    const double gridWidth = std::max(1.0, std::round(0.6 * unit));
    const double tickWidth = std::max(1.0, std::round(unit));
    const auto across = [](double at, double width) { return std::round(at - width / 2); };
    QList<QRectF> grid, ticks;
    QList<std::pair<QPointF, QString>> texts;
    const double ascent = labels.ascent();
    double lastLabelRight = -1e300;
    for (int i = 0; i < xAxis.ticks; ++i) {
        const double x = mapX(xAxis.fromAxis(i));
        grid.append(QRectF(across(x, gridWidth), plot.top(), gridWidth, plot.height()));
        ticks.append(QRectF(across(x, tickWidth), plot.bottom(), tickWidth, tickLength));
        const QString text = Latin1(xAxis.labels[std::size_t(i)]);
        const double width = layout.xWidths[std::size_t(i)];
        // Long labels of a wide axis would run into each other: every label keeps its room.
        if (x - width / 2 > lastLabelRight + 2 * unit) {
            texts.append(
                {QPointF(x - width / 2, plot.bottom() + tickLength + unit + ascent), text});
            lastLabelRight = x + width / 2;
        }
    }
    const double labelsRight = plot.left() - tickLength - 2 * unit;
    for (int i = 0; i < yAxis.ticks; ++i) {
        const double y = mapY(yAxis.fromAxis(i));
        grid.append(QRectF(plot.left(), across(y, gridWidth), plot.width(), gridWidth));
        ticks.append(QRectF(plot.left() - tickLength, across(y, tickWidth), tickLength, tickWidth));
        const QString text = Latin1(yAxis.labels[std::size_t(i)]);
        texts.append({QPointF(labelsRight - layout.yWidths[std::size_t(i)],
                              y - labels.height() / 2 + ascent),
                      text});
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC8, 0xC8, 0xC8));
    painter.drawRects(grid);
    painter.setBrush(Qt::black);
    painter.drawRects(ticks);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(axisPen);
    for (const auto& [at, text] : texts)
        painter.drawText(at, text);
    painter.setPen(axisPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // The steps, or the broken line.
    if (!chart.points.empty()) {
        std::vector<QPointF> corners;
        corners.reserve(2 * chart.points.size());
        corners.emplace_back(mapX(chart.points.front().x), mapY(chart.points.front().y));
        for (std::size_t i = 1; i < chart.points.size(); ++i) {
            const ChartPoint& previous = chart.points[i - 1];
            const ChartPoint& point = chart.points[i];
            if (!chart.brokenLine)
                corners.emplace_back(mapX(point.x), mapY(previous.y));
            corners.emplace_back(mapX(point.x), mapY(point.y));
        }
        painter.setClipRect(plot.adjusted(-unit, -unit, unit, unit), Qt::IntersectClip);
        painter.setPen(QPen(Qt::black, 1.6 * unit, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // A line of more corners than a raw sample's charts have is stroked in runs: the bars of
        // a thousand narrow intervals pile up in a few pixels' columns, and the rasteriser's time
        // grows with the square of what one path puts into a row (a picture of 1 000 bars took
        // 0,6 s as one path). Each run begins one segment back, so that the corner where runs meet
        // is joined as in one path.
        const std::size_t run =
            corners.size() <= kCornersInOnePath ? corners.size() : kCornersInRun;
        for (std::size_t first = 0; first + 1 < corners.size() || first == 0;) {
            const std::size_t end = std::min(corners.size(), first + run);
            QPainterPath path;
            path.moveTo(corners[first]);
            for (std::size_t i = first + 1; i < end; ++i)
                path.lineTo(corners[i]);
            painter.drawPath(path);
            if (end == corners.size())
                break;
            first = end - 2;
        }
    }
    painter.restore();
}

ReportChartAxes ReportChartAxesAt(const ReportChart& chart, double scale) {
    QImage image(int(std::lround(kReportChartWidth * scale)),
                 int(std::lround(kReportChartHeight * scale)), QImage::Format_RGB32);
    QPainter painter(&image);
    const ChartLayout layout = LayOut(painter, QRectF(0, 0, image.width(), image.height()), chart);
    return {layout.xAxis, layout.yAxis};
}

QByteArray ReportChartSvg(const ReportChart& chart) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(int(kReportChartWidth), int(kReportChartHeight)));
    generator.setViewBox(QRectF(0, 0, kReportChartWidth, kReportChartHeight));
    generator.setTitle(QString::fromUtf8(chart.title.data(), qsizetype(chart.title.size())));
    QPainter painter(&generator);
    PaintReportChart(painter, QRectF(0, 0, kReportChartWidth, kReportChartHeight), chart);
    painter.end();
    return buffer.data();
}

QImage ReportChartImage(const ReportChart& chart, double scale) {
    QImage image(int(std::lround(kReportChartWidth * scale)),
                 int(std::lround(kReportChartHeight * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // 96 dpi times the scale, so the picture keeps its size on paper.
    const int dotsPerMeter = int(std::lround(96.0 * scale / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    PaintReportChart(painter, QRectF(0, 0, image.width(), image.height()), chart);
    painter.end();
    return image;
}

QByteArray ReportChartPng(const ReportChart& chart, double scale) {
    const QImage image = ReportChartImage(chart, scale);
    QByteArray bytes = GreyPng(image);
    if (bytes.isEmpty()) {
        // libpng refused (it cannot run out of anything else): Qt's writer, in colour.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
    }
    return bytes;
}

} // namespace pelor
