// SPDX-License-Identifier: MIT
#include "pelor_resources.h"

#include <array>

namespace pelor::resources {

QIcon ApplicationIcon() {
    QIcon icon(QString::fromLatin1(kIconSvg));
    icon.addFile(QString::fromLatin1(kIcon256), QSize(256, 256));
    icon.addFile(QString::fromLatin1(kIcon48), QSize(48, 48));
    return icon;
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
