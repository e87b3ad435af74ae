// SPDX-License-Identifier: MIT
// Draws the program's own pictures: the About box picture, the application icon and the two
// menu images. Run it once with the resources folder as its argument; the output is committed.
//
//   pelor_generate_pictures <resources-folder>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// A grouped sample of 100 values: the counts of eleven equal intervals.
constexpr std::array<int, 11> kCounts{1, 3, 7, 12, 18, 20, 16, 11, 7, 4, 1};

// Twenty sample values for the distribution-function steps (already sorted).
constexpr std::array<double, 20> kValues{-1.92, -1.41, -1.07, -0.83, -0.61, -0.48, -0.30,
                                         -0.22, -0.09, 0.04,  0.15,  0.27,  0.41,  0.55,
                                         0.70,  0.86,  1.03,  1.26,  1.58,  2.07};

// `sd` must be above 0. At the mean with sd = 1 the result is 0.399.
double NormalDensity(double x, double mean, double sd) {
    const double z = (x - mean) / sd;
    return std::exp(-0.5 * z * z) / (sd * std::sqrt(2.0 * std::numbers::pi));
}

// The distribution function by way of the complementary error function: 0.5 at the mean, near 0
// far to its left and near 1 far to its right.
double NormalDistribution(double x, double mean, double sd) {
    return 0.5 * std::erfc(-(x - mean) / (sd * std::numbers::sqrt2));
}

// Both in units of one interval's width, the scale of the histogram's x axis.
struct Grouped {
    double mean = 0;
    double sd = 1;
};

// Mean and standard deviation of the grouped sample, with intervals of width 1 centred on 0..10.
Grouped GroupedMoments() {
    double n = 0;
    double sum = 0;
    double sumSquares = 0;
    for (std::size_t i = 0; i < kCounts.size(); ++i) {
        // Interval i runs from i to i + 1, as AboutPicture() draws its bar, so the centres are 0.5
        // to 10.5.
        const double centre = static_cast<double>(i) + 0.5;
        n += kCounts[i];
        sum += kCounts[i] * centre;
        sumSquares += kCounts[i] * centre * centre;
    }
    Grouped g;
    g.mean = sum / n;
    // The mean of the squares less the square of the mean, divided by n and not n - 1. For
    // kCounts, n is 100 and the mean 5.5; 34.39 - 30.25 = 4.14 gives an sd of about 2.03.
    g.sd = std::sqrt(sumSquares / n - g.mean * g.mean);
    return g;
}

// IconSvg() repeats the ink, bar and curve colours as hex text, so a change here has to be made
// there too if the icon and the About picture are to match.
const QColor kInk(0x1f, 0x2a, 0x44);
const QColor kBarFill(0x5b, 0x8d, 0xc9);
const QColor kBarEdge(0x2c, 0x4f, 0x86);
const QColor kCurve(0xd6, 0x2d, 0x20);
const QColor kGrid(0xc9, 0xd6, 0xe6);

// Called after the curves and bars, so that the axes lie on top of them. The square caps close the
// corner where the two lines meet.
void DrawAxes(QPainter& p, const QRectF& plot) {
    p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
}

// Starts at 1 because the line at the bottom is the axis; the last one runs along the plot's top
// edge. With 4 rows the lines stand at 25, 50, 75 and 100 percent of the height.
void DrawGrid(QPainter& p, const QRectF& plot, int rows) {
    p.setPen(QPen(kGrid, 1.0, Qt::DashLine));
    for (int r = 1; r <= rows; ++r) {
        const double y = plot.bottom() - plot.height() * r / rows;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

// The About box picture: the distribution function of a sample above, its histogram with the
// fitted normal density below. Tall, to suit the narrow picture frame of the About box.
QImage AboutPicture() {
    const int width = 260;
    const int height = 388;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, height);
    background.setColorAt(0.0, QColor(0xfd, 0xfe, 0xff));
    background.setColorAt(1.0, QColor(0xdc, 0xe8, 0xf6));
    // A new QImage holds undefined pixels, so the background must cover all of it before anything
    // else is drawn.
    p.fillRect(image.rect(), background);

    const Grouped g = GroupedMoments();
    const double xMin = 0.0;
    const double xMax = static_cast<double>(kCounts.size());

    // Distribution function: steps of the sample, and the smooth normal curve.
    {
        const QRectF plot(24, 22, width - 44, 112);
        DrawGrid(p, plot, 4);
        const double vMin = -2.6;
        const double vMax = 2.6;
        // Sample values to pixels: 0, the middle of -2.6 to 2.6, falls on 24 + 108 = 132. The
        // range must enclose kValues, or the steps would leave the plot.
        auto px = [&](double v) { return plot.left() + (v - vMin) / (vMax - vMin) * plot.width(); };
        // Pixel rows grow downwards, so shares are taken off the bottom: 0 is at 134 and 1 at 22.
        auto py = [&](double f) { return plot.bottom() - f * plot.height(); };

        QPainterPath smooth;
        for (int i = 0; i <= 200; ++i) {
            const double v = vMin + (vMax - vMin) * i / 200.0;
            const QPointF point(px(v), py(NormalDistribution(v, 0.0, 1.0)));
            if (i == 0)
                smooth.moveTo(point);
            else
                smooth.lineTo(point);
        }
        p.setPen(QPen(kCurve, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(smooth);

        // Drawn after the smooth curve and thus over it. Each value adds a level run up to its x
        // and then a riser of 1 / n, so the first value climbs from 0 to 0.05. The values must be
        // sorted, or the line would run backwards.
        QPainterPath steps;
        steps.moveTo(px(vMin), py(0.0));
        const double n = static_cast<double>(kValues.size());
        for (std::size_t i = 0; i < kValues.size(); ++i) {
            steps.lineTo(px(kValues[i]), py(static_cast<double>(i) / n));
            steps.lineTo(px(kValues[i]), py(static_cast<double>(i + 1) / n));
        }
        // Carries the level of 1 on to the plot's right edge.
        steps.lineTo(px(vMax), py(1.0));
        p.setPen(QPen(kBarEdge, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPath(steps);

        DrawAxes(p, plot);
    }

    // Histogram with the normal density of the same mean and spread.
    {
        const QRectF plot(24, 166, width - 44, 198);
        DrawGrid(p, plot, 5);
        const int maxCount = *std::max_element(kCounts.begin(), kCounts.end());
        // Leaves headroom: the tallest bar, 20 of 22.4, takes 89 percent of the plot's height. The
        // curve peaks at about 19.6 and stays inside as well.
        const double yMax = maxCount * 1.12;
        auto px = [&](double x) { return plot.left() + (x - xMin) / (xMax - xMin) * plot.width(); };
        auto py = [&](double count) { return plot.bottom() - count / yMax * plot.height(); };

        // Spans the plot and not each bar, so the higher a bar is, the lighter its top.
        QLinearGradient barFill(0, plot.top(), 0, plot.bottom());
        barFill.setColorAt(0.0, kBarFill.lighter(125));
        barFill.setColorAt(1.0, kBarFill);
        p.setPen(QPen(kBarEdge, 1.5));
        p.setBrush(barFill);
        for (std::size_t i = 0; i < kCounts.size(); ++i) {
            const double left = px(static_cast<double>(i));
            const double right = px(static_cast<double>(i + 1));
            const QRectF bar(QPointF(left, py(kCounts[i])), QPointF(right, plot.bottom()));
            p.drawRect(bar);
        }
        // Without this, drawPath() would fill the area under the curve with the bars' gradient.
        p.setBrush(Qt::NoBrush);

        // The density times the number of values, for intervals of width 1, is the expected count,
        // which puts the curve on the same scale as the bars.
        double total = 0;
        for (int c : kCounts)
            total += c;
        QPainterPath curve;
        for (int i = 0; i <= 200; ++i) {
            const double x = xMin + (xMax - xMin) * i / 200.0;
            const QPointF point(px(x), py(total * NormalDensity(x, g.mean, g.sd)));
            if (i == 0)
                curve.moveTo(point);
            else
                curve.lineTo(point);
        }
        p.setPen(QPen(kCurve, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(curve);

        DrawAxes(p, plot);
    }
    return image;
}

// The application icon as SVG text: five bars under a bell curve on a rounded tile.
QString IconSvg() {
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
           "  <defs>\n"
           "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
           "      <stop offset=\"0\" stop-color=\"#ffffff\"/>\n"
           "      <stop offset=\"1\" stop-color=\"#cfdff3\"/>\n"
           "    </linearGradient>\n"
           "  </defs>\n"
           "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"36\" fill=\"url(#tile)\" "
           "stroke=\"#2c4f86\" stroke-width=\"6\"/>\n";

    // Bars of width 36 from x = 38 to 218, baseline at y = 208, the tallest 132 high.
    const std::array<int, 5> heights{34, 92, 132, 88, 30};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // Gives 38, 74, 110, 146 and 182; the bars touch, and the last ends at 218.
        const int x = 38 + static_cast<int>(i) * 36;
        // SVG's y grows downwards, so a bar's top is the baseline less its height: 208 - 132 = 76
        // for the tallest.
        out << "  <rect x=\"" << x << "\" y=\"" << 208 - heights[i] << "\" width=\"36\" height=\""
            << heights[i] << "\" fill=\"#5b8dc9\" stroke=\"#2c4f86\" stroke-width=\"4\"/>\n";
    }
    // Comes after the bars, so that it covers their lower edges, and reaches 8 beyond them on
    // either side.
    out << "  <line x1=\"30\" y1=\"208\" x2=\"226\" y2=\"208\" stroke=\"#1f2a44\" "
           "stroke-width=\"8\" stroke-linecap=\"round\"/>\n";

    // The bell curve through the bar tops, sampled as a polyline.
    out << "  <polyline fill=\"none\" stroke=\"#d62d20\" stroke-width=\"12\" "
           "stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
    // The middle of the picture and also of the bars, (38 + 218) / 2.
    const double centre = 128.0;
    const double spread = 38.0;
    for (int i = 0; i <= 48; ++i) {
        // 49 points from 30 to 226, the ends of the baseline. The middle one is at x = 128 with y
        // = 204 - 158 = 46; at the ends the curve comes down to about 198, just above the
        // baseline.
        const double x = 30.0 + 196.0 * i / 48.0;
        const double z = (x - centre) / spread;
        const double y = 204.0 - 158.0 * std::exp(-0.5 * z * z);
        char point[32];
        std::snprintf(point, sizeof point, "%s%.1f,%.1f", i == 0 ? "" : " ", x, y);
        out << point;
    }
    out << "\"/>\n</svg>\n";
    return svg;
}

// Draws the vector picture anew for each size instead of shrinking a larger image.
QImage RenderSvg(const QByteArray& svg, int size) {
    QSvgRenderer renderer(svg);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels of the new image; the corners outside the rounded tile stay
    // transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, size, size));
    return image;
}

// A sheet of paper with a folded corner, 10 pixels wide, its left edge at x = left.
void DrawSheet(QPainter& p, int left) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon sheet({QPoint(left, 1), QPoint(left + 6, 1), QPoint(left + 9, 4),
                          QPoint(left + 9, 14), QPoint(left, 14)});
    p.setPen(QColor(0x55, 0x5f, 0x70));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.setBrush(QColor(0xdd, 0xe3, 0xec));
    // The fold fills the corner's cut with a darker triangle on the same slanting edge.
    p.drawPolygon(QPolygon({QPoint(left + 6, 1), QPoint(left + 6, 4), QPoint(left + 9, 4)}));
    p.setPen(QColor(0x9a, 0xa8, 0xbd));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(left + 2, y, left + 7, y);
}

// An arrow pointing right, its tip at x = tip, centred on row 9.
void DrawArrow(QPainter& p, int tip, const QColor& fill) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon arrow({QPoint(tip - 8, 7), QPoint(tip - 4, 7), QPoint(tip - 4, 4),
                          QPoint(tip, 9), QPoint(tip - 4, 14), QPoint(tip - 4, 11),
                          QPoint(tip - 8, 11)});
    p.setPen(fill.darker(160));
    p.setBrush(fill);
    p.drawPolygon(arrow);
}

// The sheet is drawn first and the arrow over it. For export the sheet takes columns 1 to 10 and
// the arrow 7 to 15, for import 6 to 15 and 1 to 9, so both fit the 16 pixels.
QImage MenuImage(bool exportImage) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (exportImage) {
        DrawSheet(p, 1);
        DrawArrow(p, 15, QColor(0x2f, 0xa3, 0x3c)); // out of the sheet
    } else {
        DrawSheet(p, 6);
        DrawArrow(p, 9, QColor(0x2a, 0x6f, 0xd6)); // into the sheet
    }
    return image;
}

// A quality of -1 leaves the choice to Qt. The result tells main() whether to go on to the next
// picture.
bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Tested after the application object is made, since QGuiApplication takes the options meant
    // for Qt itself out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources-folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);

    // The same bytes are written to the file and rendered below, so the PNG icons show what the
    // SVG holds.
    const QByteArray svg = IconSvg().toUtf8();
    QFile svgFile(dir + "/pelor9.svg");
    // A write that stores fewer bytes than given counts as a failure too. The folder must exist
    // already, as opening a file does not create it.
    if (!svgFile.open(QIODevice::WriteOnly) || svgFile.write(svg) != svg.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svgFile.fileName()));
        return 1;
    }
    svgFile.close();
    std::printf("wrote %s\n", qPrintable(svgFile.fileName()));

    // The first failure stops the chain: later pictures are not written, earlier files stay, and
    // the exit code is 1. A wrong call gives 2.
    const bool ok = Save(AboutPicture(), dir + "/about.jpg", "JPEG", 92) &&
                    Save(RenderSvg(svg, 256), dir + "/pelor9-256.png", "PNG") &&
                    Save(RenderSvg(svg, 48), dir + "/pelor9-48.png", "PNG") &&
                    Save(MenuImage(true), dir + "/export.png", "PNG") &&
                    Save(MenuImage(false), dir + "/import.png", "PNG");
    return ok ? 0 : 1;
}
