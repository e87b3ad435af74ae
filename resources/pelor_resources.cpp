// SPDX-License-Identifier: MIT
#include "pelor_resources.h"

#include <QIconEngine>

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

} // namespace

QIcon ApplicationIcon() {
    return IconOnDemand(ReadApplicationIcon);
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
