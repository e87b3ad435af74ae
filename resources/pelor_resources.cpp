// SPDX-License-Identifier: MIT
#include "pelor_resources.h"

#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace pelor::resources {

namespace {

QIcon ReadApplicationIcon() {
    QIcon icon(QString::fromLatin1(kIconSvg));
    icon.addFile(QString::fromLatin1(kIcon256), QSize(256, 256));
    icon.addFile(QString::fromLatin1(kIcon48), QSize(48, 48));
    return icon;
}

// Hands every question to an icon read from its files on the first question. Reading a picture
// costs little, but the first one read in a process loads every image format plugin first (about
// 2 ms); an icon that no paint before the first one needs only delays that paint. The application
// icon is set at start-up, but nothing asks for a picture of it before a window is shown on a
// desktop (offscreen, nothing ever does); a menu item's picture is first needed when its menu
// opens.
class IconReadOnDemand final : public QIconEngine {
public:
    explicit IconReadOnDemand(std::function<QIcon()> read) : read_(std::move(read)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Its pictures are compiled into the program.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new IconReadOnDemand(*this); }

private:
    const QIcon& icon() {
        if (!readDone_) {
            icon_ = read_();
            readDone_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> read_;
    QIcon icon_;
    bool readDone_ = false;
};

// The application icon. When a window is first shown, the X platform sends the window manager a
// picture of each of the icon's availableSizes() (a scalable icon offers none, and is then asked
// for 16, 32, 64 and 128 pixels). Reading those from the SVG would load the SVG renderer and every
// image format plugin before the window's first paint (5 ms and 2 MB); so those four are plain
// pixels compiled in, rendered from the same SVG by the same icon engine at build time, and shown
// from where they lie. Any other size, mode or use reads the icon's files when first asked.
class ApplicationIconEngine final : public QIconEngine {
public:
    ApplicationIconEngine() : files_(IconOnDemand(ReadApplicationIcon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        files_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (!Prerendered(size, mode, state).isNull())
            return size;
        return files_.actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (const QImage image = Prerendered(size, mode, state); !image.isNull())
            return QPixmap::fromImage(image);
        return files_.pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int side : kWindowIconSides)
                sizes.append(QSize(side, side));
        }
        return sizes;
    }
    QString iconName() override { return QString(); }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new ApplicationIconEngine(*this); }

private:
    // The compiled-in picture of `size`, null for any other size, mode or state (or should the
    // build have stored it otherwise than as plain pixels).
    static QImage Prerendered(const QSize& size, QIcon::Mode mode, QIcon::State state) {
        const int side = size.width();
        if (mode != QIcon::Normal || state != QIcon::Off || size.height() != side ||
            std::find(kWindowIconSides.begin(), kWindowIconSides.end(), side) ==
                kWindowIconSides.end())
            return QImage();
        const QResource pixels(QStringLiteral(":/pelor/pelor9-%1.argb").arg(side));
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(side) * side * 4)
            return QImage();
        // Resource data lives as long as the program: the image reads it in place.
        return QImage(pixels.data(), side, side, side * 4, QImage::Format_ARGB32_Premultiplied);
    }

    QIcon files_;
};

} // namespace

QIcon ApplicationIcon() {
    return QIcon(new ApplicationIconEngine);
}

QIcon IconOnDemand(std::function<QIcon()> read) {
    return QIcon(new IconReadOnDemand(std::move(read)));
}

QIcon MenuIcon(const char* path) {
    return IconOnDemand([path] { return QIcon(QString::fromLatin1(path)); });
}

QIcon SideBarIcon(int index) {
    static const std::array<const char*, 11> files{
        ":/pelor/side_bar/0_step_line.png",
        ":/pelor/side_bar/1_equal_bars.png",
        ":/pelor/side_bar/2_unequal_bars.png",
        ":/pelor/side_bar/3_filled_chart.png",
        ":/pelor/side_bar/4_unfilled_chart.png",
        ":/pelor/side_bar/5_equal_probability_table.png",
        ":/pelor/side_bar/6_equal_interval_table.png",
        ":/pelor/side_bar/7_characteristics_table.png",
        ":/pelor/side_bar/8_normal_law.png",
        ":/pelor/side_bar/9_uniform_law.png",
        ":/pelor/side_bar/10_exponential_law.png",
    };
    if (index < 0 || index >= int(files.size()))
        return QIcon();
    return QIcon(QString::fromLatin1(files[std::size_t(index)]));
}

} // namespace pelor::resources
