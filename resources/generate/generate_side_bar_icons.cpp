// SPDX-License-Identifier: MIT
// Draws the eleven 32x32 side-bar icons of the results window into PNG files. Run once when the
// icons change:
//   cmake --build <dir> --target generate_side_bar_icons
//   <dir>/resources/generate_side_bar_icons <source dir>/resources/side_bar
// The PNG files are committed; the program itself is not part of the normal build.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <vector>

namespace {

const QColor kNavy(0x00, 0x40, 0x80);
const QColor kInk(0x20, 0x20, 0x20);

// A light rounded card, so every icon reads on both ends of the side bar's gradient.
void DrawCard(QPainter& p, const QBrush& fill, const QColor& frame) {
    p.setPen(QPen(frame, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 3, 3);
}

void DrawAxes(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour, 1.0));
    p.drawLine(QPointF(5.5, 5), QPointF(5.5, 26.5));
    p.drawLine(QPointF(5, 26.5), QPointF(27, 26.5));
}

void DrawBars(QPainter& p, const std::vector<QRectF>& bars, const QColor& fill,
              const QColor& edge) {
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    for (const QRectF& bar : bars)
        p.drawRect(bar);
}

// Step line of a distribution function: rises from 0 to 1 in unequal steps.
void StepLine(QPainter& p) {
    DrawCard(p, Qt::white, kNavy);
    DrawAxes(p, kInk);
    QPolygonF steps{{6, 25.5},  {10, 25.5}, {10, 21.5}, {14, 21.5}, {14, 15.5},
                    {17, 15.5}, {17, 11.5}, {22, 11.5}, {22, 7.5},  {27, 7.5}};
    p.setPen(QPen(kNavy, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(steps);
}

void EqualBars(QPainter& p) {
    DrawCard(p, Qt::white, kNavy);
    DrawAxes(p, kInk);
    DrawBars(p,
             {QRectF(7.5, 18.5, 5, 8), QRectF(12.5, 9.5, 5, 17), QRectF(17.5, 13.5, 5, 13),
              QRectF(22.5, 21.5, 5, 5)},
             QColor(0x40, 0x80, 0xc0), kNavy);
}

void UnequalBars(QPainter& p) {
    DrawCard(p, Qt::white, kNavy);
    DrawAxes(p, kInk);
    DrawBars(p,
             {QRectF(7.5, 20.5, 7, 6), QRectF(14.5, 8.5, 3, 18), QRectF(17.5, 12.5, 4, 14),
              QRectF(21.5, 19.5, 6, 7)},
             QColor(0x40, 0x80, 0xc0), kNavy);
}

QPolygonF HistogramOutline() {
    return QPolygonF{{6, 25.5},    {8.5, 25.5},  {8.5, 17.5},  {13.5, 17.5},
                     {13.5, 8.5},  {18.5, 8.5},  {18.5, 13.5}, {23.5, 13.5},
                     {23.5, 21.5}, {26.5, 21.5}, {26.5, 25.5}};
}

void FilledChart(QPainter& p) {
    QLinearGradient fill(QPointF(0, 0), QPointF(32, 32));
    fill.setColorAt(0.0, QColor(0x50, 0x88, 0xc8));
    fill.setColorAt(1.0, kNavy);
    DrawCard(p, fill, kNavy);
    DrawAxes(p, Qt::white);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(HistogramOutline());
}

void UnfilledChart(QPainter& p) {
    DrawCard(p, Qt::white, kInk);
    DrawAxes(p, Qt::black);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(HistogramOutline());
}

// A sheet with a header row and grid lines, and a small histogram glyph in its corner that
// tells the two tables apart.
void Table(QPainter& p, const std::vector<QRectF>& glyph) {
    DrawCard(p, Qt::white, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRect(QRectF(4, 4, 24, 5));
    p.setPen(QPen(QColor(0x80, 0x98, 0xb0), 1.0));
    for (double y = 12.5; y < 28; y += 4)
        p.drawLine(QPointF(4, y), QPointF(28, y));
    for (double x = 10.5; x < 28; x += 6)
        p.drawLine(QPointF(x, 9), QPointF(x, 28));
    p.setPen(QPen(Qt::white, 3.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(15, 15, 13, 13));
    DrawBars(p, glyph, QColor(0x40, 0x80, 0xc0), kNavy);
}

void EqualProbabilityTable(QPainter& p) {
    Table(p, {QRectF(15.5, 22.5, 5, 5), QRectF(20.5, 16.5, 2, 11), QRectF(22.5, 20.5, 5, 7)});
}

void EqualIntervalTable(QPainter& p) {
    Table(p, {QRectF(15.5, 21.5, 4, 6), QRectF(19.5, 16.5, 4, 11), QRectF(23.5, 19.5, 4, 8)});
}

// The criteria: a sheet whose corner holds the sample mean's sign; and for each law its density
// curve, in the overlay's orange, over a small histogram.
const QColor kCurve(0xff, 0x8c, 0x00);

void CharacteristicsTable(QPainter& p) {
    DrawCard(p, Qt::white, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRect(QRectF(4, 4, 24, 5));
    p.setPen(QPen(QColor(0x80, 0x98, 0xb0), 1.0));
    for (double y = 12.5; y < 28; y += 4)
        p.drawLine(QPointF(4, y), QPointF(16, y));
    p.drawLine(QPointF(10.5, 9), QPointF(10.5, 28));
    // x with a bar over it
    p.setPen(QPen(kNavy, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.5, 14), QPointF(26, 14));
    p.drawLine(QPointF(19, 17.5), QPointF(25.5, 26.5));
    p.drawLine(QPointF(25.5, 17.5), QPointF(19, 26.5));
}

void LawOverBars(QPainter& p, const std::function<double(double)>& curve) {
    DrawCard(p, Qt::white, kNavy);
    DrawAxes(p, kInk);
    DrawBars(p,
             {QRectF(7.5, 19.5, 5, 7), QRectF(12.5, 12.5, 5, 14), QRectF(17.5, 14.5, 5, 12),
              QRectF(22.5, 21.5, 5, 5)},
             QColor(0xa8, 0xc8, 0xe8), kNavy);
    QPainterPath path;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const QPointF point(6 + 21 * t, 26 - 20 * curve(t));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.setPen(QPen(kCurve, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void NormalLaw(QPainter& p) {
    LawOverBars(p, [](double t) { return std::exp(-(t - 0.45) * (t - 0.45) / 0.04); });
}

void UniformLaw(QPainter& p) {
    LawOverBars(p, [](double t) { return t < 0.08 || t > 0.92 ? 0.0 : 0.55; });
}

void ExponentialLaw(QPainter& p) {
    LawOverBars(p, [](double t) { return std::exp(-3.2 * t); });
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: generate_side_bar_icons <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Indices as the side bar's image list numbers them.
    const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> icons{
        {"0_step_line.png", StepLine},
        {"1_equal_bars.png", EqualBars},
        {"2_unequal_bars.png", UnequalBars},
        {"3_filled_chart.png", FilledChart},
        {"4_unfilled_chart.png", UnfilledChart},
        {"5_equal_probability_table.png", EqualProbabilityTable},
        {"6_equal_interval_table.png", EqualIntervalTable},
        {"7_characteristics_table.png", CharacteristicsTable},
        {"8_normal_law.png", NormalLaw},
        {"9_uniform_law.png", UniformLaw},
        {"10_exponential_law.png", ExponentialLaw},
    };
    for (const auto& [name, draw] : icons) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        painter.end();
        const QString path = out.filePath(QString::fromLatin1(name));
        if (!image.save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
