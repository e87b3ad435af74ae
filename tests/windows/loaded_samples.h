// SPDX-License-Identifier: MIT
// Samples for the results window's tests: texts loaded as "Вычислить" loads them, and a sample of
// measurements that is the same on every run.
#pragma once

#include "sample_stats.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pelor::testing {

/// The sample state of `texts`, loaded and sorted as the compute does.
inline TSampleStats Loaded(const std::vector<std::string>& texts) {
    TSampleStats stats;
    LoadSample(stats, std::int32_t(texts.size()), texts);
    return stats;
}

/// n values with two decimals, spread unevenly like measurements, the same on every run.
inline std::vector<std::string> Measurements(int n) {
    std::vector<std::string> texts;
    for (int i = 1; i <= n; ++i) {
        const double v = 12.0 + 2.5 * std::sin(i * 1.7) + 1.5 * std::cos(i * 0.37) +
                         0.8 * std::sin(i * i * 0.013);
        texts.push_back(QString::number(v, 'f', 2).replace('.', ',').toStdString());
    }
    return texts;
}

} // namespace pelor::testing
