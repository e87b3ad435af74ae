// SPDX-License-Identifier: MIT
#include "report_chart.h"

#include "lab_report.h"
#include "number_texts.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

namespace pelor {

namespace {

// Ranges are worked out in the extended type: the span of two doubles near the ends of the
// double range (1E308 and -1E308) is beyond a double but well within it.
struct Axis {
    Extended min = 0;
    Extended max = 1;
    Extended step = 0.2L;
    std::vector<Extended> ticks;
};

constexpr int kAimedTicks = 6;

// A round step (1, 2 or 5 times a power of ten) that cuts `span` into about kAimedTicks parts.
Extended NiceStep(Extended span) {
    const Extended raw = span / kAimedTicks;
    const Extended power = std::pow(10.0L, std::floor(std::log10(raw)));
    const Extended scaled = raw / power;
    const Extended factor = scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10;
    return factor * power;
}

// An axis over [low, high]; `fixedMax` keeps the upper end where it is (only the ticks are
// round), otherwise both ends go out to the nearest ticks.
Axis MakeAxis(Extended low, Extended high, bool fixedMax) {
    Axis axis;
    if (!(high > low)) {
        // A single value: a span around it that still shows its digits.
        const Extended half = low == 0 ? 1.0L : std::fabs(low) / 10;
        low -= half;
        high += half;
    }
    axis.step = NiceStep(high - low);
    const Extended first = std::floor(low / axis.step);
    const Extended last = std::ceil(high / axis.step);
    axis.min = first * axis.step;
    axis.max = fixedMax ? high : last * axis.step;
    if (!(last - first <= 4 * kAimedTicks)) {
        // Cannot happen for finite data; guards the loop below all the same.
        axis.ticks = {axis.min, axis.max};
        return axis;
    }
    for (Extended k = first; k <= last; k += 1) {
        const Extended tick = k * axis.step;
        // A tick whose distance from 0 is rounding noise is 0.
        const Extended value = std::fabs(tick) < axis.step / 1e6L ? 0 : tick;
        if (value <= axis.max + axis.step / 1e6L)
            axis.ticks.push_back(value);
    }
    return axis;
}

// The PNG's bytes go into a byte array; libpng's complaints go nowhere (a command line's standard
// error is for its own messages), and an error ends the writing.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}
void FlushNothing(png_structp) {}
[[noreturn]] void StopOnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// Writes `image`, painted in shades of grey (RGB32), as an 8-bit grey PNG into `bytes`, a row at
// a time through `row`; false if libpng fails. Only pointers live in the frame setjmp marks.
bool WriteGreyPng(const QImage& image, png_bytep row, QByteArray* bytes) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnPngError, IgnorePngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, AppendPngBytes, FlushNothing);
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
    QByteArray bytes;
    std::vector<png_byte> row(std::size_t(image.width()));
    if (!WriteGreyPng(image, row.data(), &bytes))
        return {};
    return bytes;
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString TickText(Extended value) {
    return Utf8(FloatToStr(value));
}

QFont ChartFont(double pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

} // namespace

void PaintReportChart(QPainter& painter, const QRectF& area, const ReportChart& chart) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, Qt::white);

    const double unit = area.height() / kReportChartHeight; // one 96-dpi pixel
    const QFont titleFont = ChartFont(14 * unit, true);
    const QFont labelFont = ChartFont(11 * unit, false);
    const QFont noteFont = ChartFont(11 * unit, false);

    Extended xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
    if (!chart.points.empty()) {
        xLow = chart.points.front().x;
        xHigh = chart.points.front().x;
        yLow = 0;
        yHigh = 0;
        for (const ChartPoint& p : chart.points) {
            xLow = std::min<Extended>(xLow, p.x);
            xHigh = std::max<Extended>(xHigh, p.x);
            yLow = std::min<Extended>(yLow, p.y);
            yHigh = std::max<Extended>(yHigh, p.y);
        }
    }
    if (chart.fixedMaximum)
        yHigh = chart.maximum;
    const Axis xAxis = MakeAxis(xLow, xHigh, false);
    const Axis yAxis = MakeAxis(yLow, yHigh, chart.fixedMaximum);

    // Room for the title above, the labels left of and below the plot.
    painter.setFont(labelFont);
    const QFontMetricsF labels = painter.fontMetrics();
    double widestY = 0;
    for (const Extended tick : yAxis.ticks)
        widestY = std::max(widestY, labels.horizontalAdvance(TickText(tick)));
    painter.setFont(titleFont);
    const double titleHeight = painter.fontMetrics().height();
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
        painter.setFont(titleFont);
    }
    QRectF plot =
        area.adjusted(pad + widestY + tickLength + 4 * unit, pad + titleHeight * 1.6 + noteHeight,
                      -pad - labels.horizontalAdvance(QStringLiteral("0000")) / 2,
                      -(pad + labels.height() + tickLength + 2 * unit));
    if (plot.width() <= 0 || plot.height() <= 0)
        plot = area;

    auto mapX = [&](Extended x) {
        return plot.left() + double((x - xAxis.min) / (xAxis.max - xAxis.min)) * plot.width();
    };
    auto mapY = [&](Extended y) {
        return plot.bottom() - double((y - yAxis.min) / (yAxis.max - yAxis.min)) * plot.height();
    };

    // Title and the failure note.
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() + pad, area.width(), titleHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter, Utf8(chart.title));
    if (!chart.failure.empty()) {
        painter.setFont(noteFont);
        painter.drawText(noteArea, noteFlags, Utf8(chart.failure));
    }

    // Grid, ticks and labels.
    painter.setFont(labelFont);
    const QPen gridPen(QColor(0xC8, 0xC8, 0xC8), 0.6 * unit);
    const QPen axisPen(Qt::black, 1.0 * unit);
    double lastLabelRight = -1e300;
    for (const Extended tick : xAxis.ticks) {
        const double x = mapX(tick);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(axisPen);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tickLength));
        const QString text = TickText(tick);
        const double width = labels.horizontalAdvance(text);
        // Long labels of a wide axis would run into each other: every label keeps its room.
        if (x - width / 2 > lastLabelRight + 2 * unit) {
            painter.drawText(QRectF(x - width / 2 - unit, plot.bottom() + tickLength + unit,
                                    width + 2 * unit, labels.height()),
                             Qt::AlignHCenter | Qt::AlignTop, text);
            lastLabelRight = x + width / 2;
        }
    }
    for (const Extended tick : yAxis.ticks) {
        const double y = mapY(tick);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(axisPen);
        painter.drawLine(QPointF(plot.left() - tickLength, y), QPointF(plot.left(), y));
        painter.drawText(QRectF(area.left(), y - labels.height() / 2,
                                plot.left() - tickLength - 2 * unit - area.left(), labels.height()),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(tick));
    }
    painter.setPen(axisPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // The steps.
    if (!chart.points.empty()) {
        QPainterPath path;
        path.moveTo(mapX(chart.points.front().x), mapY(chart.points.front().y));
        for (std::size_t i = 1; i < chart.points.size(); ++i) {
            const ChartPoint& previous = chart.points[i - 1];
            const ChartPoint& point = chart.points[i];
            path.lineTo(mapX(point.x), mapY(previous.y));
            path.lineTo(mapX(point.x), mapY(point.y));
        }
        painter.setClipRect(plot.adjusted(-unit, -unit, unit, unit), Qt::IntersectClip);
        painter.setPen(QPen(Qt::black, 1.6 * unit, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPath(path);
    }
    painter.restore();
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
