// SPDX-License-Identifier: MIT
// What the tests of the characteristics and the criteria share: a sample state made as the
// compute command makes it, and a table collected from a cell sink.
#pragma once

#include "builder_output.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace pelor {

inline TSampleStats SampleOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    TSampleStats stats;
    stats.SampleSize = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        stats.SortedValues[i + 1] = values[i];
    }
    const IntervalChoice choice = ChooseIntervalCount(stats.SampleSize);
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;
    return stats;
}

inline std::vector<double> Scaled(std::vector<double> values, double factor) {
    for (double& v : values) {
        v *= factor;
    }
    return values;
}

/// 500 whole numbers from 5 to 74, bell-shaped and full of ties.
inline std::vector<double> WideSample() {
    std::vector<double> values;
    for (int i = 1; i <= 500; ++i) {
        values.push_back((7 * i) % 23 + (11 * i) % 29 + (13 * i) % 31);
    }
    return values;
}

/// 100 whole numbers from 0 to 20: the width is 2, so every even value from 2 to 18 lies on an
/// inner boundary of the equal-interval histogram and counts one half on each side of it.
inline std::vector<double> BellSample() {
    static constexpr int Repeats[] = {1, 1, 1, 2, 3, 4, 5, 7, 8, 9, 10,
                                      9, 8, 7, 6, 5, 5, 3, 3, 2, 1};
    std::vector<double> values;
    for (int v = 0; v <= 20; ++v) {
        values.insert(values.end(), static_cast<std::size_t>(Repeats[v]), v);
    }
    return values;
}

/// Cells by row and column; a cell delivered twice or out of row order fails the test.
class CollectedTable {
public:
    CellSink Sink() {
        return [this](int row, int col, const std::string& text) {
            EXPECT_GE(row, lastRow_) << "row " << row << " delivered after row " << lastRow_;
            lastRow_ = row;
            EXPECT_TRUE(cells_[row].emplace(col, text).second)
                << "cell " << row << "," << col << " delivered twice";
        };
    }

    std::string At(int row, int col) const {
        const auto r = cells_.find(row);
        if (r == cells_.end()) {
            return {};
        }
        const auto c = r->second.find(col);
        return c == r->second.end() ? std::string{} : c->second;
    }

    /// The row whose column 0 reads name, or -1.
    int RowNamed(const std::string& name) const {
        for (const auto& [row, cols] : cells_) {
            const auto c = cols.find(0);
            if (c != cols.end() && c->second == name) {
                return row;
            }
        }
        return -1;
    }

    /// The first row whose column 0 starts with prefix, or -1.
    int RowStarting(const std::string& prefix) const {
        for (const auto& [row, cols] : cells_) {
            const auto c = cols.find(0);
            if (c != cols.end() && c->second.rfind(prefix, 0) == 0) {
                return row;
            }
        }
        return -1;
    }

    std::vector<std::string> Column(int col) const {
        std::vector<std::string> texts;
        for (const auto& [row, cols] : cells_) {
            const auto c = cols.find(col);
            texts.push_back(c == cols.end() ? std::string{} : c->second);
        }
        return texts;
    }

    /// Every text of every cell, to look for leaked infinities and NaNs.
    std::vector<std::string> AllTexts() const {
        std::vector<std::string> texts;
        for (const auto& [row, cols] : cells_) {
            for (const auto& [col, text] : cols) {
                texts.push_back(text);
            }
        }
        return texts;
    }

private:
    std::map<int, std::map<int, std::string>> cells_;
    int lastRow_ = 0;
};

/// The numbers a table text shows ("(2,69001; 5,70999)" gives two), with the half unit of the
/// last digit each was rounded to.
struct ShownNumber {
    long double Value;
    long double HalfUnit;
};

inline std::vector<ShownNumber> ShownNumbers(const std::string& text) {
    static const std::regex number(R"(-?\d+(,(\d+))?(E(-?\d+))?)");
    std::vector<ShownNumber> numbers;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), number);
         m != std::sregex_iterator(); ++m) {
        std::string plain = m->str();
        std::replace(plain.begin(), plain.end(), ',', '.');
        const int decimals = static_cast<int>((*m)[2].length());
        const int exponent = (*m)[4].matched ? std::stoi((*m)[4].str()) : 0;
        numbers.push_back(
            {std::strtold(plain.c_str(), nullptr), 0.5L * std::pow(10.0L, exponent - decimals)});
    }
    return numbers;
}

/// Whether the values read as the numbers of the text, each within the rounding of its digits.
inline ::testing::AssertionResult ShownAs(const std::vector<long double>& values,
                                          const std::string& text) {
    const std::vector<ShownNumber> shown = ShownNumbers(text);
    if (shown.size() != values.size()) {
        return ::testing::AssertionFailure()
               << values.size() << " values against the " << shown.size() << " of " << text;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A relative margin for the rounding of the value itself to long double.
        const long double margin = shown[i].HalfUnit * (1 + 1e-9L);
        if (!(std::fabs(values[i] - shown[i].Value) <= margin)) {
            return ::testing::AssertionFailure() << values[i] << " is not " << text;
        }
    }
    return ::testing::AssertionSuccess();
}

inline bool LooksNonFinite(const std::string& text) {
    return text.find("INF") != std::string::npos || text.find("NAN") != std::string::npos;
}

} // namespace pelor
