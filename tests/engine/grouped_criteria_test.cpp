// SPDX-License-Identifier: MIT
#include "characteristics.h"
#include "engine_errors.h"
#include "float_checks.h"
#include "goodness_of_fit.h"
#include "grouped_results.h"
#include "grouped_sample.h"
#include "number_texts.h"
#include "random_variates.h"
#include "sample_stats.h"
#include "statistics_texts.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace pelor {

namespace {

// Each row as one text, its kind and its cells, so that a mismatch reads.
std::vector<std::string> Texts(const std::vector<TableRow>& rows) {
    // The kind stands before the colon as the number of its enumerator, and the brackets keep the
    // cell boundaries visible: a row of kind 2 with the cells "n" and "100" reads "2: [n] [100]".
    // Two rows whose joined text is the same but is cut into cells differently therefore still
    // differ.
    std::vector<std::string> texts;
    for (const TableRow& row : rows) {
        std::string text = std::to_string(static_cast<int>(row.Kind)) + ":";
        for (const std::string& cell : row.Cells) {
            text += " [" + cell + "]";
        }
        texts.push_back(text);
    }
    return texts;
}

// The first row where two tables differ, or nothing: a whole table would bury the one cell.
std::string FirstDifference(const std::vector<TableRow>& shown,
                            const std::vector<TableRow>& expected) {
    const std::vector<std::string> a = Texts(shown);
    const std::vector<std::string> b = Texts(expected);
    // Running to the longer of the two tables makes a row that one side lacks a difference as
    // well; the side that has run out reads "(none)".
    for (std::size_t r = 0; r < std::max(a.size(), b.size()); ++r) {
        const std::string x = r < a.size() ? a[r] : "(none)";
        const std::string y = r < b.size() ? b[r] : "(none)";
        if (x != y) {
            return "row " + std::to_string(r) + ": " + x + "\n   expected " + y;
        }
    }
    // An empty text means the tables agree, which is what the callers compare the result with.
    return {};
}

// Every cell of every row.
std::vector<std::string> AllCells(const std::vector<TableRow>& rows) {
    std::vector<std::string> cells;
    for (const TableRow& row : rows) {
        cells.insert(cells.end(), row.Cells.begin(), row.Cells.end());
    }
    return cells;
}

// An interval series from its ends a1, b1 = a2, …, bk and its frequencies.
GroupedSample IntervalSeries(const std::vector<double>& ends,
                             const std::vector<std::int64_t>& frequencies) {
    // `ends` needs one element more than `frequencies`. Neighbours share an end, so the intervals
    // have no gaps: ends 0, 10, 20 with frequencies 10, 25 give [0; 10] holding 10 and [10; 20]
    // holding 25.
    GroupedSample sample{GroupedKind::Intervals, {}};
    for (std::size_t g = 0; g < frequencies.size(); ++g) {
        sample.Groups.push_back({ends[g], ends[g + 1], frequencies[g]});
    }
    return sample;
}

// A value series is made of groups of zero width, the value standing as both ends. The loop runs
// over `values`, so `frequencies` must be at least as long.
GroupedSample ValueSeries(const std::vector<double>& values,
                          const std::vector<std::int64_t>& frequencies) {
    GroupedSample sample{GroupedKind::Values, {}};
    for (std::size_t g = 0; g < values.size(); ++g) {
        sample.Groups.push_back({values[g], values[g], frequencies[g]});
    }
    return sample;
}

// The series of tests/engine/grouped_criteria_reference.R.
GroupedSample Heights() {
    // Equal widths of 5 and a total of 100, so a relative frequency can be read off the counts
    // directly.
    return IntervalSeries({150, 155, 160, 165, 170, 175, 180, 185}, {4, 9, 21, 30, 20, 11, 5});
}
GroupedSample Weights() {
    // These ends have no exact binary form, so the widths may differ in their last bits; the
    // notes' cases use the series to check that such widths still count as equal.
    return IntervalSeries({0.10, 0.15, 0.20, 0.25, 0.30, 0.35}, {3, 12, 25, 8, 2});
}
// By frequency the third interval would be modal; by density (1; 2,5; 1,5; 0,375) the second.
GroupedSample Unequal() {
    return IntervalSeries({0, 10, 20, 40, 80}, {10, 25, 30, 15});
}
// Accumulated 5, 5, 10, 20: n/4 = 5 and n/2 = 10 fall on the ends of intervals 1 and 3, and an
// empty interval lies between.
GroupedSample Boundary() {
    // The lower quartile needs 5, which interval 1 already reaches: 0 + 2·5/5 = 2. A search for a
    // frequency that exceeds 5 would go on to interval 3 and give 4. The median needs 10 and comes
    // from interval 3: 4 + 2·(10 − 5)/5 = 6.
    return IntervalSeries({0, 2, 4, 6, 8}, {5, 0, 5, 10});
}
GroupedSample Single() {
    // All seven values lie in one interval and so count as its midpoint 25. The variance is 0,
    // which leaves the skewness, the kurtosis and the normal law undefined.
    return IntervalSeries({10, 20, 30, 40}, {0, 7, 0});
}
GroupedSample Large() {
    return IntervalSeries({0, 1, 2, 3, 4, 5, 6}, {1200, 2500, 3100, 2000, 900, 300});
}
GroupedSample Negative() {
    // The midpoints are −2, 0 and 2, so the mean is (−12 + 0 + 16)/28 = 0,142857: positive, though
    // the sample holds negative values, for which the coefficient of variation is refused.
    return IntervalSeries({-3, -1, 1, 3}, {6, 14, 8});
}
GroupedSample Dice() {
    // The total is 10 000. As the values lie far apart, a histogram of this series has many empty
    // intervals, which the expected Pearson rows below show with Vj = 0.
    return ValueSeries({1, 2, 3, 4, 5, 6}, {1650, 1720, 1580, 1690, 1710, 1650});
}

// Each frequency times `factor`.
GroupedSample Multiplied(GroupedSample sample, std::int64_t factor) {
    // The series is taken by value, so the caller's stays as it was. The proportions do not
    // change, only n does; the products must fit in 64 bits, as 100 · 10^13 = 10^15 does.
    for (SampleGroup& group : sample.Groups) {
        group.Frequency *= factor;
    }
    return sample;
}

// The value cells of the characteristics' rows 1..25, in the order of the table.
std::vector<std::string> ValueCells(const std::vector<TableRow>& rows) {
    // Row 0 is left out and nothing after row 25 is read, so the notes are not compared here. A
    // shorter table gives fewer cells and fails the comparison by its size.
    std::vector<std::string> cells;
    for (std::size_t r = 1; r < rows.size() && r <= 25; ++r) {
        cells.push_back(rows[r].Cells.back());
    }
    return cells;
}

// `Sentence` serves twice: it is printed when a case fails, and CaseName turns it into the test's
// name. `Expected` holds 25 texts, in the order in which ValueCells collects them.
struct GroupedCharacteristicsCase {
    const char* Sentence;
    GroupedSample Sample;
    double Alpha;
    std::vector<std::string> Expected;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the structure.
std::ostream& operator<<(std::ostream& out, const GroupedCharacteristicsCase& c) {
    return out << c.Sentence;
}

// Pearson's groups as "j | Vj | pj | n·pj | term", then χ², r, χ²кр and p; Kolmogorov's D, the x
// where it is reached, λ and p. An empty text is a p-value below the range of R's double, where
// R reads 0: not compared.
struct GroupedCriterionCase {
    const char* Sentence;
    GroupedSample Sample;
    TheoreticalLaw Law;
    std::vector<std::string> Pearson;
    std::vector<std::string> Kolmogorov;
};

// Printing the sentence alone keeps the long lists of expected figures out of the failure's
// heading.
std::ostream& operator<<(std::ostream& out, const GroupedCriterionCase& c) {
    return out << c.Sentence;
}

// The value cells of rows 1..25 and the criteria's figures, produced by
// tests/engine/grouped_criteria_reference.R: grouped_characteristics, grouped_pearson and
// grouped_kolmogorov for the interval series, the raw sample's rules on rep() of the values for
// the die.
const GroupedCharacteristicsCase GroupedCharacteristicsCases[] = {
    {"heights of 100 students in 5 cm classes",
     Heights(),
     0.05,
     {"100",
      "150",
      "185",
      "35",
      "167,8",
      "7,13577",
      "167,667",
      "162,857",
      "172,75",
      "4: [165; 170]",
      "167,368",
      "50,41",
      "7,104",
      "6776,75",
      "0,0198485",
      "-0,333216",
      "4,25254",
      "0,713577",
      "0,05",
      "0,95",
      "1,9842",
      "(166,384; 169,216)",
      "(73,361; 128,422)",
      "(39,2534; 68,7149)",
      "(6,26525; 8,28945)"}},
    {"weights in classes of 0.05",
     Weights(),
     0.05,
     {"50",
      "0,1",
      "0,35",
      "0,25",
      "0,219",
      "0,044767",
      "0,22",
      "0,189583",
      "0,245",
      "3: [0,20; 0,25]",
      "0,221667",
      "0,001964",
      "5,568E-6",
      "1,22081E-5",
      "0,0639716",
      "0,16494",
      "20,4415",
      "0,00633101",
      "0,05",
      "0,95",
      "2,0096",
      "(0,206277; 0,231723)",
      "(31,555; 70,222)",
      "(0,00139841; 0,00311203)",
      "(0,0373954; 0,0557856)"}},
    {"intervals of unequal widths take the mode from the densities",
     Unequal(),
     0.05,
     {"80",
      "0",
      "80",
      "80",
      "27,8125",
      "17,7864",
      "23,3333",
      "14",
      "36,6667",
      "2: [10; 20]",
      "16",
      "312,402",
      "4115,3",
      "243540",
      "0,745297",
      "-0,504591",
      "63,9512",
      "1,98858",
      "0,05",
      "0,95",
      "1,9905",
      "(23,8543; 31,7707)",
      "(56,309; 105,473)",
      "(236,954; 443,841)",
      "(15,3933; 21,0675)"}},
    {"n p on an accumulated frequency takes the end of the interval that reaches it",
     Boundary(),
     0.05,
     {"20",
      "0",
      "8",
      "8",
      "5",
      "2,51312",
      "6",
      "2",
      "7",
      "4: [6; 8]",
      "6,66667",
      "6",
      "-12",
      "72",
      "-0,816497",
      "-1",
      "50,2625",
      "0,561951",
      "0,05",
      "0,95",
      "2,0930",
      "(3,82382; 6,17618)",
      "(8,907; 32,852)",
      "(3,6527; 13,4733)",
      "(1,91121; 3,67060)"}},
    {"one interval holds every value",
     Single(),
     0.05,
     {"7",
      "10",
      "40",
      "30",
      "25",
      "0",
      "25",
      "22,5",
      "27,5",
      "2: [20; 30]",
      "25",
      "0",
      "0",
      "0",
      "не определена: все значения равны",
      "не определён: все значения равны",
      "0",
      "0",
      "0,05",
      "0,95",
      "2,4469",
      "(25; 25)",
      "(1,237; 14,449)",
      "(0; 0)",
      "(0; 0)"}},
    {"a total of 10 000",
     Large(),
     0.05,
     {"10000",
      "0",
      "6",
      "6",
      "2,48",
      "1,2489",
      "2,41935",
      "1,52",
      "3,35",
      "3: [2; 3]",
      "2,35294",
      "1,5596",
      "0,613584",
      "6,28534",
      "0,315032",
      "-0,41594",
      "50,3589",
      "0,012489",
      "0,05",
      "0,95",
      "1,9602",
      "(2,45552; 2,50448)",
      "(9723,730; 10278,100)",
      "(1,51741; 1,60391)",
      "(1,23183; 1,26646)"}},
    {"negative values",
     Negative(),
     0.05,
     {"28",
      "-3",
      "3",
      "6",
      "0,142857",
      "1,4328",
      "0,142857",
      "-0,857143",
      "1,25",
      "2: [-1; 1]",
      "0,142857",
      "1,97959",
      "-0,279883",
      "7,91712",
      "-0,100488",
      "-0,9797",
      "не определён: коэффициент вариации имеет смысл для положительных значений",
      "0,270773",
      "0,05",
      "0,95",
      "2,0518",
      "(-0,412724; 0,698438)",
      "(14,573; 43,195)",
      "(1,28323; 3,80341)",
      "(1,13280; 1,95023)"}},
    {"heights of 100 students in 5 cm classes at the level 0.01",
     Heights(),
     0.01,
     {"100",
      "150",
      "185",
      "35",
      "167,8",
      "7,13577",
      "167,667",
      "162,857",
      "172,75",
      "4: [165; 170]",
      "167,368",
      "50,41",
      "7,104",
      "6776,75",
      "0,0198485",
      "-0,333216",
      "4,25254",
      "0,713577",
      "0,01",
      "0,99",
      "2,6264",
      "(165,926; 169,674)",
      "(66,510; 138,987)",
      "(36,2696; 75,7930)",
      "(6,02243; 8,70592)"}},
    {"heights of 10^8 take the quantiles of chi square by Cornish and Fisher",
     Multiplied(Heights(), 1'000'000),
     0.05,
     {"100000000",
      "150",
      "185",
      "35",
      "167,8",
      "7,1",
      "167,667",
      "162,857",
      "172,75",
      "4: [165; 170]",
      "167,368",
      "50,41",
      "7,104",
      "6776,75",
      "0,0198485",
      "-0,333216",
      "4,23123",
      "0,00071",
      "0,05",
      "0,95",
      "1,9600",
      "(167,799; 167,801)",
      "(9,99723E7; 1,00028E8)",
      "(50,396; 50,424)",
      "(7,09902; 7,10098)"}},
    {"a value series of 10 000 throws of a die",
     Dice(),
     0.05,
     {"10000",
      "1",
      "6",
      "5",
      "3,504",
      "1,70771",
      "4",
      "2",
      "5",
      "4: [1,938; 2,250]",
      "2,094",
      "2,91598",
      "-0,0369919",
      "14,6478",
      "-0,00742897",
      "-1,27733",
      "48,736",
      "0,0170771",
      "0,05",
      "0,95",
      "1,9602",
      "(3,47053; 3,53747)",
      "(9723,730; 10278,100)",
      "(2,83710; 2,99883)",
      "(1,68437; 1,73171)"}},
};

// Heights under the normal law: intervals 1 and 2 hold 4 + 9 = 13 values against n·pj = 13,72 and
// are merged, five groups remain, and two estimated parameters leave r = 5 − 1 − 2 = 2. The
// exponential law has one parameter, so its three groups leave r = 1. A die's row is a histogram
// interval and not a face: 16 intervals of width 5/16 cover [1; 6], and the face 2 falls into the
// fourth.
const GroupedCriterionCase GroupedCriterionCases[] = {
    {"heights of 100 students in 5 cm classes, normal law",
     Heights(),
     TheoreticalLaw::Normal,
     {"1–2 | 13 | 0,1372 | 13,72 | 0,0375627", "3 | 21 | 0,2102 | 21,02 | 2,03778E-5",
      "4 | 30 | 0,2737 | 27,37 | 0,25292", "5 | 20 | 0,2224 | 22,24 | 0,226335",
      "6–7 | 16 | 0,1565 | 15,65 | 0,00788641", "0,524724", "2", "5,9915", "0,7692"},
     {"0,0189", "170", "0,1892", "1"}},
    {"heights of 100 students in 5 cm classes, uniform law",
     Heights(),
     TheoreticalLaw::Uniform,
     {"1–2 | 13 | 0,1845 | 18,45 | 1,60756", "3 | 21 | 0,2023 | 20,23 | 0,0295152",
      "4 | 30 | 0,2023 | 20,23 | 4,72158", "5 | 20 | 0,2023 | 20,23 | 0,00255498",
      "6–7 | 16 | 0,2087 | 20,87 | 1,1375", "7,49871", "2", "5,9915", "0,02353"},
     {"0,0545", "160", "0,5445", "0,9282"}},
    {"heights of 100 students in 5 cm classes, exponential law",
     Heights(),
     TheoreticalLaw::Exponential,
     {"1 | 4 | 0,6030 | 60,30 | 52,5614", "2–6 | 91 | 0,0550 | 5,50 | 1330,28",
      "7 | 5 | 0,3421 | 34,21 | 24,939", "1407,78", "1", "3,8415", "4,282E-308"},
     {"0,5910", "150", "5,9095", "9,287E-31"}},
    {"intervals of unequal widths take the mode from the densities, normal law",
     Unequal(),
     TheoreticalLaw::Normal,
     {"1 | 10 | 0,1583 | 12,66 | 0,560422", "2 | 25 | 0,1719 | 13,76 | 9,19196",
      "3 | 30 | 0,4232 | 33,85 | 0,438342", "4 | 15 | 0,2466 | 19,73 | 1,13326", "11,324", "1",
      "3,8415", "0,0007651"},
     {"0,1073", "20", "0,9593", "0,3162"}},
    {"intervals of unequal widths take the mode from the densities, uniform law",
     Unequal(),
     TheoreticalLaw::Uniform,
     {"1 | 10 | 0,2109 | 16,87 | 2,79906", "2 | 25 | 0,1623 | 12,98 | 11,12",
      "3 | 30 | 0,3246 | 25,97 | 0,625995", "4 | 15 | 0,3022 | 24,18 | 3,48255", "18,0276", "1",
      "3,8415", "2,177E-5"},
     {"0,1147", "40", "1,0259", "0,2433"}},
    {"intervals of unequal widths take the mode from the densities, exponential law",
     Unequal(),
     TheoreticalLaw::Exponential,
     {"1 | 10 | 0,3020 | 24,16 | 8,29974", "2 | 25 | 0,2108 | 16,86 | 3,9252",
      "3 | 30 | 0,2498 | 19,99 | 5,01643", "4 | 15 | 0,2374 | 18,99 | 0,837712", "18,0791", "2",
      "5,9915", "0,0001186"},
     {"0,1770", "10", "1,5832", "0,0133"}},
    {"a total of 10 000, normal law",
     Large(),
     TheoreticalLaw::Normal,
     {"1 | 1200 | 0,1180 | 1180,01 | 0,338774", "2 | 2500 | 0,2324 | 2323,63 | 13,3862",
      "3 | 3100 | 0,3111 | 3110,65 | 0,0364423", "4 | 2000 | 0,2268 | 2267,82 | 31,6289",
      "5 | 900 | 0,0900 | 899,81 | 3,81422E-5", "6 | 300 | 0,0218 | 218,07 | 30,7773", "76,1676",
      "3", "7,8147", "2,036E-16"},
     {"0,0235", "0", "2,3531", "3,102E-5"}},
    {"a total of 10 000, uniform law",
     Large(),
     TheoreticalLaw::Uniform,
     {"1 | 1200 | 0,1579 | 1579,08 | 91,0039", "2 | 2500 | 0,2311 | 2311,43 | 15,3836",
      "3 | 3100 | 0,2311 | 2311,43 | 269,028", "4 | 2000 | 0,2311 | 2311,43 | 41,9609",
      "5–6 | 1200 | 0,1487 | 1486,62 | 55,2616", "472,638", "2", "5,9915", "2,333E-103"},
     {"0,0598", "3", "5,9806", "1,715E-31"}},
    {"a total of 10 000, exponential law",
     Large(),
     TheoreticalLaw::Exponential,
     {"1 | 1200 | 0,3318 | 3318,39 | 1352,33", "2 | 2500 | 0,2217 | 2217,22 | 36,0657",
      "3 | 3100 | 0,1481 | 1481,46 | 1768,31", "4 | 2000 | 0,0990 | 989,85 | 1030,86",
      "5 | 900 | 0,0661 | 661,38 | 86,0905", "6 | 300 | 0,1332 | 1331,70 | 799,282", "5072,93", "4",
      "9,4877", ""},
     {"0,2118", "1", "21,1839", ""}},
    {"negative values, normal law",
     Negative(),
     TheoreticalLaw::Normal,
     {"1 | 6 | 0,2125 | 5,95", "2 | 14 | 0,5126 | 14,35", "3 | 8 | 0,2748 | 7,70"},
     {"0,0231", "3", "0,1221", "1"}},
    {"negative values, uniform law",
     Negative(),
     TheoreticalLaw::Uniform,
     {"1 | 6 | 0,2697 | 7,55", "2 | 14 | 0,4030 | 11,28", "3 | 8 | 0,3273 | 9,16"},
     {"0,0555", "-1", "0,2934", "1"}},
    {"a value series of 10 000 throws of a die, normal law",
     Dice(),
     TheoreticalLaw::Normal,
     {"1 | 1650 | 0,0997 | 996,94 | 427,796",
      "2 | 0 | 0,0359 | 359,06 | 359,059",
      "3 | 0 | 0,0440 | 439,67 | 439,669",
      "4 | 1720 | 0,0518 | 518,11 | 2788,08",
      "5 | 0 | 0,0594 | 594,29 | 594,286",
      "6 | 0 | 0,0657 | 657,26 | 657,256",
      "7 | 1580 | 0,0701 | 700,65 | 1103,61",
      "8 | 0 | 0,0727 | 727,02 | 727,015",
      "9 | 0 | 0,0725 | 724,95 | 724,951",
      "10 | 1690 | 0,0704 | 703,63 | 1382,74",
      "11 | 0 | 0,0658 | 658,31 | 658,311",
      "12 | 0 | 0,0596 | 595,62 | 595,622",
      "13 | 1710 | 0,0520 | 519,61 | 2727,11",
      "14 | 0 | 0,0441 | 441,22 | 441,222",
      "15 | 0 | 0,0360 | 360,04 | 360,045",
      "16 | 1650 | 0,1004 | 1003,62 | 416,298",
      "14403,1",
      "13",
      "22,3620",
      ""},
     {"0,1478", "2", "14,7763", "4,511E-190"}},
    {"a value series of 10 000 throws of a die, uniform law",
     Dice(),
     TheoreticalLaw::Uniform,
     {"1 | 1650 | 0,1295 | 1295,44 | 97,0422",
      "2 | 0 | 0,0528 | 528,26 | 528,257",
      "3 | 0 | 0,0529 | 529,10 | 529,102",
      "4 | 1720 | 0,0527 | 527,41 | 2696,69",
      "5 | 0 | 0,0529 | 529,10 | 529,102",
      "6 | 0 | 0,0529 | 529,10 | 529,102",
      "7 | 1580 | 0,0527 | 527,41 | 2100,72",
      "8 | 0 | 0,0529 | 529,10 | 529,102",
      "9 | 0 | 0,0527 | 527,41 | 527,412",
      "10 | 1690 | 0,0529 | 529,10 | 2547,12",
      "11 | 0 | 0,0529 | 529,10 | 529,102",
      "12 | 0 | 0,0529 | 529,10 | 529,102",
      "13 | 1710 | 0,0527 | 527,41 | 2651,66",
      "14 | 0 | 0,0529 | 529,10 | 529,102",
      "15 | 0 | 0,0527 | 527,41 | 527,412",
      "16 | 1650 | 0,1306 | 1306,43 | 90,3544",
      "15470,4",
      "13",
      "22,3620",
      ""},
     {"0,0912", "2", "9,1239", "9,866E-73"}},
    {"a value series of 10 000 throws of a die, exponential law",
     Dice(),
     TheoreticalLaw::Exponential,
     {"1 | 1650 | 0,3124 | 3124,16 | 695,597",
      "2 | 0 | 0,0587 | 586,66 | 586,664",
      "3 | 0 | 0,0537 | 537,43 | 537,429",
      "4 | 1720 | 0,0490 | 490,00 | 3087,52",
      "5 | 0 | 0,0450 | 449,63 | 449,632",
      "6 | 0 | 0,0411 | 411,21 | 411,209",
      "7 | 1580 | 0,0375 | 374,92 | 3873,38",
      "8 | 0 | 0,0344 | 344,03 | 344,032",
      "9 | 0 | 0,0314 | 313,67 | 313,672",
      "10 | 1690 | 0,0288 | 287,83 | 6830,73",
      "11 | 0 | 0,0263 | 263,23 | 263,233",
      "12 | 0 | 0,0241 | 240,74 | 240,739",
      "13 | 1710 | 0,0219 | 219,49 | 10121,5",
      "14 | 0 | 0,0201 | 201,41 | 201,411",
      "15 | 0 | 0,0184 | 183,64 | 183,637",
      "16 | 1650 | 0,1972 | 1971,93 | 52,5567",
      "28192,9",
      "14",
      "23,6848",
      ""},
     {"0,2699", "2", "26,9913", ""}},
};

// Runs once for each element of GroupedCharacteristicsCases and holds no state of its own.
class GroupedCharacteristicsAgainstR : public ::testing::TestWithParam<GroupedCharacteristicsCase> {
};

// The comparison is between texts, not numbers, so the rounding, the decimal comma and the choice
// of exponent form are checked together with the arithmetic. No conventions are passed, so the
// defaults apply.
TEST_P(GroupedCharacteristicsAgainstR, ReadsAsTheReferenceToTheDigitsShown) {
    const GroupedCharacteristicsCase& c = GetParam();
    const CharacteristicsResult result = GroupedCharacteristics(c.Sample, c.Alpha);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(ValueCells(TableOf(result)), c.Expected);
}

// GoogleTest allows only letters, digits and underscores in a parameterised test's name and needs
// each name to be unique in the suite. Two sentences must therefore stay different after CaseName,
// which is why the second case of heights names its level.
INSTANTIATE_TEST_SUITE_P(Series, GroupedCharacteristicsAgainstR,
                         ::testing::ValuesIn(GroupedCharacteristicsCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// A group's row gives its cells 0 and 3 to 6, skipping the two between, and a name-value row gives
// its last cell. The result follows the table's order: first the groups, then χ², r, χ²кр and p.
// Notes and row 0 contribute nothing.
std::vector<std::string> PearsonFigures(const std::vector<TableRow>& rows) {
    std::vector<std::string> figures;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r].Cells;
        if (rows[r].Kind == TableRowKind::Cells && cells.size() >= 6) {
            std::string group = cells[0] + " | " + cells[3] + " | " + cells[4] + " | " + cells[5];
            // The seventh cell is the group's term of χ², and a table may lack it. Three groups of
            // the negative series under the normal law leave 3 − 1 − 2 = 0 degrees of freedom, so
            // its expected rows stop at n·pj and no χ², r or p follows them.
            if (cells.size() > 6) {
                group += " | " + cells[6];
            }
            figures.push_back(group);
        } else if (rows[r].Kind == TableRowKind::NameValue &&
                   cells.front() != "Оценки параметров закона") {
            // The row of the parameter estimates is passed over because the expected lists do not
            // hold it. It is recognised by its exact label, so a new wording would let it in and
            // shift the figures that follow.
            figures.push_back(cells.back());
        }
    }
    return figures;
}

// What remains is D, the x where it is reached, λ and p, in the table's order. The critical λ is
// dropped by its exact label, which must follow the wording of the table.
std::vector<std::string> KolmogorovFigures(const std::vector<TableRow>& rows) {
    std::vector<std::string> figures;
    for (const TableRow& row : rows) {
        if (row.Kind == TableRowKind::NameValue &&
            row.Cells.front() != "Критическое значение λкр(α)") {
            figures.push_back(row.Cells.back());
        }
    }
    return figures;
}

// The figures, the ones R cannot give (empty) left out of both.
void ExpectFigures(std::vector<std::string> shown, const std::vector<std::string>& expected) {
    // The sizes must agree before the loop, which indexes `expected` by the size of `shown`. A
    // fatal failure returns from this helper alone, so the test goes on to the next criterion.
    ASSERT_EQ(shown.size(), expected.size()) << ::testing::PrintToString(shown);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Clearing the shown text makes both sides empty, so the position still counts but its
        // content does not. `shown` is a copy, made so that it can be changed here.
        if (expected[i].empty()) {
            shown[i].clear();
        }
    }
    EXPECT_EQ(shown, expected);
}

class GroupedCriteriaAgainstR : public ::testing::TestWithParam<GroupedCriterionCase> {};

// One case checks both criteria of the same series and law, each at the level 0,05, the level for
// which the expected critical values hold.
TEST_P(GroupedCriteriaAgainstR, ReadAsTheReferenceToTheDigitsShown) {
    const GroupedCriterionCase& c = GetParam();
    ExpectFigures(PearsonFigures(TableOf(GroupedPearson(c.Sample, c.Law, 0.05))), c.Pearson);
    // λ can be checked against D in the same row: λ = D·√n, so a D of 0,0235 at n = 10 000 gives
    // about 2,35, and the table shows 2,3531 from the unrounded D.
    ExpectFigures(KolmogorovFigures(TableOf(GroupedKolmogorov(c.Sample, c.Law, 0.05))),
                  c.Kolmogorov);
}

// Every sentence here names its law as well as its series, since the same series returns under
// several laws and the test names must differ.
INSTANTIATE_TEST_SUITE_P(Series, GroupedCriteriaAgainstR,
                         ::testing::ValuesIn(GroupedCriterionCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// ----- a value series reads as the raw sample of its values repeated -----

// A value series drawn from one seed, and the texts of its expanded sample. Each value is the
// text "mE<e>" of a whole m, read as LoadSample reads it, so the grouped value and the raw one
// are the same double.
struct DrawnSeries {
    // The frequencies add up to the number of texts in `Expanded`: each text stands there as often
    // as its group's frequency says, and not at all for a frequency of 0.
    GroupedSample Sample;
    std::vector<std::string> Expanded;
    // Carried into the failure message by SCOPED_TRACE, so that a failing series can be drawn
    // again from its seed.
    std::string Description;
};

DrawnSeries DrawValueSeries(std::uint64_t seed) {
    // The draws are taken from one stream, so the order of the calls below is part of the series:
    // an additional draw changes everything after it, and with it the seeds for which the test is
    // known to pass.
    VariateGenerator random(seed);
    // Gives a whole number from `least` to `most`, both included: with unit() = 0,99, whole(1, 3)
    // is 1 + 2 = 3. It relies on unit() staying below 1, since whole(0, 11) would otherwise index
    // past the twelve exponents.
    const auto whole = [&](int least, int most) {
        return least + static_cast<int>(random.unit() * (most - least + 1));
    };
    // From subnormal to near the largest double, and spreads from a few units to many orders.
    static constexpr int Exponents[] = {-318, -150, -6, -3, -1, 0, 0, 0, 2, 5, 150, 300};
    // Zero stands in the list three times, so a quarter of the draws give plain whole values. With
    // 150 and 300 the powers that the moments need can pass the largest double, which brings in
    // the cases where both tables must stop with an error.
    const int exponent = Exponents[whole(0, 11)];
    const int groups = whole(1, 40);
    // Ties of one or two values each, or many.
    const int mostFrequent = std::min(whole(1, 3) == 1 ? 2 : whole(1, 40), 500 / groups);
    int m = whole(0, 2) == 0 ? -whole(0, 5000) : whole(0, 5000);
    DrawnSeries drawn;
    drawn.Sample.Kind = GroupedKind::Values;
    std::vector<std::string> texts;
    std::int64_t total = 0;
    for (int g = 0; g < groups; ++g) {
        // The step is at least 1, so the values rise strictly and none occurs twice. A third of
        // the steps are 1 to 3, which puts close neighbours beside gaps of up to 3000.
        m += whole(0, 2) == 0 ? whole(1, 3) : whole(1, 3000);
        texts.push_back(std::to_string(m) + "E" + std::to_string(exponent));
        const double value = StoreDouble(StrToFloat(texts.back()));
        // Some values held by none: a frequency of 0 is no value of the sample.
        const std::int64_t frequency = whole(0, 4) == 0 ? 0 : whole(1, mostFrequent);
        drawn.Sample.Groups.push_back({value, value, frequency});
        total += frequency;
    }
    // Zero frequencies and small groups can leave the sample below the least size, so single
    // values are added to groups chosen at random, possibly to ones that were empty. `total` rises
    // with each and is still the sum of the frequencies afterwards.
    for (; total < MinSampleSize; ++total) {
        ++drawn.Sample.Groups[static_cast<std::size_t>(whole(0, groups - 1))].Frequency;
    }
    // The expansion has to wait until the frequencies are final, after the additions above;
    // expanding earlier would give a raw sample with fewer values than the grouped one.
    for (int g = 0; g < groups; ++g) {
        const auto frequency = static_cast<std::size_t>(drawn.Sample.Groups[g].Frequency);
        drawn.Expanded.insert(drawn.Expanded.end(), frequency, texts[static_cast<std::size_t>(g)]);
    }
    drawn.Description = "seed " + std::to_string(seed) + ": " + std::to_string(groups) +
                        " groups, n = " + std::to_string(total) + ", values of 10^" +
                        std::to_string(exponent);
    return drawn;
}

// The rows of a table, or the type of the error that stopped it.
template <typename Table> std::vector<TableRow> RowsOrError(Table table, std::string& error) {
    // The table is built inside the try block, which is why the callers hand over a lambda and not
    // a finished table. `error` is written only when something is thrown, so a caller that uses
    // the same string again must clear it first.
    try {
        return table();
    } catch (const std::exception& e) {
        // The exception is caught by reference, so typeid gives its dynamic type. The messages are
        // not compared: the raw and the grouped table may word the same failure differently.
        error = typeid(e).name();
    }
    // After an error the rows are empty. Two tables that both fail then compare as equal, and the
    // comparison of their errors decides the test.
    return {};
}

// A criterion's title with the grouped mark after its name.
std::string MarkedTitle(const std::string& raw, const std::string& name) {
    // rfind from position 0 asks whether the title starts with the name. The mark goes between the
    // name and whatever follows it: "Критерий Колмогорова (…)" becomes "Критерий Колмогорова по
    // сгруппированным данным (…)", with the conventions in brackets kept.
    EXPECT_EQ(raw.rfind(name, 0), 0u) << raw;
    return name + " " + std::string(GroupedMark) + raw.substr(name.size());
}

// A criterion's rows of grouped data are the raw rows of the expanded sample, the title (row
// `title`) marked.
void ExpectMarkedRows(std::vector<TableRow> raw, const std::vector<TableRow>& grouped,
                      std::size_t title, const std::string& name) {
    // A raw table stopped by an error has no rows, and so no title to mark. `raw` is a copy, so
    // the caller's rows keep their own title.
    if (raw.size() > title) {
        raw[title].Cells[0] = MarkedTitle(raw[title].Cells[0], name);
    }
    // The grouped rows go first, as the table shown, and the raw ones second, as the table
    // expected; FirstDifference words its message in that order.
    EXPECT_EQ(FirstDifference(grouped, raw), "");
}

// `Name` goes into the failure's trace only, so unlike the sentences of the parameterised cases it
// may hold any characters.
struct ConventionsCase {
    const char* Name;
    Conventions Choices;
};

// Each entry names just the choices it changes and leaves the others at their defaults. Designated
// initialisers must keep the order in which Conventions declares its members, so a new choice has
// to be put in its place.
const ConventionsCase ConventionsCases[] = {
    {"default", {}},
    {"quartiles of halves", {.Quartiles = QuartileRule::Halves}},
    {"D at the interval ends", {.KolmogorovAt = KolmogorovPoints::Bounds}},
    {"Sturges' k merged by Vj",
     {.Intervals = IntervalRule::Sturges, .Merge = MergeMeasure::Observed}},
    {"a typed k merged to the smaller neighbour, biased sigma",
     {.Intervals = IntervalRule::Typed,
      .TypedIntervals = 7,
      .MergeTo = MergeDirection::Smaller,
      .Sigma = SigmaEstimate::Biased,
      .KolmogorovAt = KolmogorovPoints::Bounds}},
};

// Every drawn series under every set of conventions: the characteristics' rows but the notes,
// and both criteria's rows but their marked titles, read as the raw tables of the expanded
// sample loaded by LoadSample; an error of the raw tables (a sum beyond a double) is the grouped
// tables' error too. The law's S comes from the raw sample's running sum of squares, rounded to
// a double at every value, and from the groups' compensated sum: they may differ in the last
// bits, which a six-digit text shows only at a rounding tie; none of these seeds meets one.
TEST(ValueSeriesAsExpandedSample, ReadsAsTheRawTables) {
    // 150 seeds under five sets of conventions, each with the characteristics and two criteria
    // under three laws, make 150 · 5 · 7 = 5250 pairs of tables. The traces below tell which pair
    // failed.
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        const DrawnSeries drawn = DrawValueSeries(seed);
        SCOPED_TRACE(drawn.Description);
        const auto n = static_cast<std::int32_t>(drawn.Expanded.size());
        for (const ConventionsCase& c : ConventionsCases) {
            SCOPED_TRACE(c.Name);
            // The raw sample is loaded anew for each set of conventions, because LoadSample takes
            // them too.
            TSampleStats stats;
            LoadSample(stats, n, drawn.Expanded, nullptr, c.Choices);
            std::string rawError;
            std::string groupedError;
            std::vector<TableRow> raw = RowsOrError(
                [&] { return TableOf(Characteristics(stats, 0.05, c.Choices)); }, rawError);
            std::vector<TableRow> grouped = RowsOrError(
                [&] { return TableOf(GroupedCharacteristics(drawn.Sample, 0.05, c.Choices)); },
                groupedError);
            // Both strings are empty when neither table threw, so this also catches an error on
            // one side alone.
            EXPECT_EQ(groupedError, rawError);
            // The grouped table has notes of its own, such as ValuesMark, so notes are taken out
            // of both sides before the rows are compared. GroupedCharacteristicsNotes checks their
            // wording.
            const auto notNote = [](const TableRow& row) { return row.Kind != TableRowKind::Note; };
            std::vector<TableRow> rawValues;
            std::vector<TableRow> groupedValues;
            std::copy_if(raw.begin(), raw.end(), std::back_inserter(rawValues), notNote);
            std::copy_if(grouped.begin(), grouped.end(), std::back_inserter(groupedValues),
                         notNote);
            EXPECT_EQ(FirstDifference(groupedValues, rawValues), "");
            for (const TheoreticalLaw law :
                 {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
                SCOPED_TRACE(static_cast<int>(law));
                // The strings are shared by all the tables of this set of conventions. Without
                // clearing them, an error of the characteristics would remain and be taken for one
                // of a criterion that succeeded.
                rawError.clear();
                groupedError.clear();
                raw = RowsOrError(
                    [&] { return TableOf(PearsonCriterion(stats, law, 0.05, c.Choices)); },
                    rawError);
                grouped = RowsOrError(
                    [&] { return TableOf(GroupedPearson(drawn.Sample, law, 0.05, c.Choices)); },
                    groupedError);
                EXPECT_EQ(groupedError, rawError);
                // Pearson's title stands in row 1, Kolmogorov's in row 0, hence the different
                // indices in the two calls.
                ExpectMarkedRows(raw, grouped, 1, "Критерий Пирсона χ²");
                rawError.clear();
                groupedError.clear();
                raw = RowsOrError(
                    [&] { return TableOf(KolmogorovCriterion(stats, law, 0.05, c.Choices)); },
                    rawError);
                grouped = RowsOrError(
                    [&] { return TableOf(GroupedKolmogorov(drawn.Sample, law, 0.05, c.Choices)); },
                    groupedError);
                EXPECT_EQ(groupedError, rawError);
                ExpectMarkedRows(raw, grouped, 0, "Критерий Колмогорова");
            }
        }
    }
}

// ----- what the tables of grouped data say of themselves -----

const std::string ValuesMark = "Характеристики по сгруппированным данным: каждое значение xi взято "
                               "ni раз, x(i) — по накопленным частотам";
// A value series has no class intervals of its own, so its mode comes from a histogram. For the
// die the fourth interval, [1,9375; 2,25], holds the 1720 twos between two empty neighbours: Mo =
// 1,9375 + 0,3125·1720/(1720 + 1720) = 2,094, although no throw can give that value.
const std::string ValuesMode =
    "Модальный интервал и мода — по гистограмме равных интервалов значений с их частотами";
// These strings are expected wording, letter for letter. They are also initialised in the order in
// which they are defined, so they must stay above NotesCases, which copies them.
const std::string IntervalsMark = "Характеристики по сгруппированным данным: значения интервала "
                                  "взяты в его середине; x(1) = a1, x(n) = bk";
// Heights accumulate 4, 13, 34, 64. The median needs 50, which interval 4 is the first to reach:
// 165 + 5·(50 − 34)/30 = 167,667. The lower quartile needs 25 and comes from interval 3: 160 +
// 5·(25 − 13)/21 = 162,857.
const std::string IntervalQuantiles =
    "Медиана и квартили: линейная интерполяция в первом интервале, где накопленная частота "
    "достигает n·p: Q = a + h·(n·p − Nнак)/nm";
// Choosing the quartiles of halves adds this note to the one on interpolation and does not replace
// it: an interval series keeps its interpolated quartiles whichever rule is chosen.
const std::string IntervalHalves =
    "Квартили интервального ряда — при n/4 и 3n/4: медианы половин требуют самих значений";
// For heights the largest frequency is 30, between 21 and 20: Mo = 165 + 5·9/(9 + 10) = 167,368.
const std::string ModeByFrequency =
    "Мода: Mo = a + h·(nm − nm−1)/((nm − nm−1) + (nm − nm+1)) в интервале наибольшей частоты";
// For the unequal series the densities are 1; 2,5; 1,5; 0,375, so interval 2 is modal: Mo = 10 +
// 10·1,5/(1,5 + 1) = 16. The frequencies alone would have picked interval 3 with its 30 values.
const std::string ModeByDensity =
    "Мода: интервалы разной ширины, поэтому по плотностям fi = ni/hi: Mo = a + h·(fm − fm−1)/((fm "
    "− fm−1) + (fm − fm+1)) в интервале наибольшей плотности";

// `Notes` is the complete list in the table's order, so a note that is missing, added or moved
// fails the case.
struct NotesCase {
    const char* Sentence;
    GroupedSample Sample;
    Conventions Choices;
    std::vector<std::string> Notes;
};

std::ostream& operator<<(std::ostream& out, const NotesCase& c) {
    return out << c.Sentence;
}

// The series differ in what decides the wording: the kind of series, the rule for the quartiles
// and whether the widths are equal. The last case holds the widths to a tolerance, since an exact
// comparison could send it to the densities.
const NotesCase NotesCases[] = {
    {"a value series keeps the raw rules of its quantiles",
     Dice(),
     {},
     {ValuesMark, "Квантили: линейная интерполяция между порядковыми статистиками", ValuesMode}},
    {"a value series takes the quartiles of halves when so chosen",
     Dice(),
     {.Quartiles = QuartileRule::Halves},
     {ValuesMark,
      "Медиана: линейная интерполяция между порядковыми статистиками; квартили: медианы половин "
      "выборки (при нечётном n медиана в половины не входит)",
      ValuesMode}},
    {"an interval series of equal widths",
     Heights(),
     {},
     {IntervalsMark, IntervalQuantiles, ModeByFrequency}},
    {"an interval series says it cannot take the halves",
     Heights(),
     {.Quartiles = QuartileRule::Halves},
     {IntervalsMark, IntervalQuantiles, IntervalHalves, ModeByFrequency}},
    {"an interval series of unequal widths names the densities",
     Unequal(),
     {},
     {IntervalsMark, IntervalQuantiles, ModeByDensity}},
    {"widths equal but for the rounding of their ends are equal",
     Weights(),
     {},
     {IntervalsMark, IntervalQuantiles, ModeByFrequency}},
};

class GroupedCharacteristicsNotes : public ::testing::TestWithParam<NotesCase> {};

// Only the rows of kind Note are collected, each by its first cell; their figures are compared
// with the reference elsewhere.
TEST_P(GroupedCharacteristicsNotes, NameTheMarkAndTheRules) {
    const NotesCase& c = GetParam();
    std::vector<std::string> notes;
    for (const TableRow& row : TableOf(GroupedCharacteristics(c.Sample, 0.05, c.Choices))) {
        if (row.Kind == TableRowKind::Note) {
            notes.push_back(row.Cells.front());
        }
    }
    EXPECT_EQ(notes, c.Notes);
}

INSTANTIATE_TEST_SUITE_P(Series, GroupedCharacteristicsNotes, ::testing::ValuesIn(NotesCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// The rows that are notes, in order.
std::vector<std::string> NoteTexts(const std::vector<TableRow>& rows) {
    // A criterion's title and its conclusion are notes as well, so for the criteria the list
    // starts with the title and also holds the conclusion or the reason why there is none.
    std::vector<std::string> notes;
    for (const TableRow& row : rows) {
        if (row.Kind == TableRowKind::Note) {
            notes.push_back(row.Cells.front());
        }
    }
    return notes;
}

// Both criteria are run on the same series and choices but name them differently, hence the two
// lists.
struct TitlesCase {
    const char* Sentence;
    GroupedSample Sample;
    Conventions Choices;
    std::vector<std::string> PearsonNotes;
    std::vector<std::string> KolmogorovNotes;
};

std::ostream& operator<<(std::ostream& out, const TitlesCase& c) {
    return out << c.Sentence;
}

// Used for a value series and for an interval series on purpose. The first names both choices in
// its titles; the second names neither, because its intervals are given and its D is sought at
// their ends anyway.
const Conventions SturgesAtBounds{.Intervals = IntervalRule::Sturges,
                                  .KolmogorovAt = KolmogorovPoints::Bounds};
// Continuing the outer intervals to the bounds of the law makes the probabilities add up to 1: for
// heights under the normal law 0,1372 + 0,2102 + 0,2737 + 0,2224 + 0,1565 = 1.
const std::string OwnIntervals =
    "Интервалы — заданные интервалы ряда; крайние продолжены до границ области закона";
// For heights under the normal law the accumulated frequency at 170 is 64/100 = 0,64 and the law
// gives about 0,6211 there, which makes the D of 0,0189 in the reference figures.
const std::string AtIntervalEnds =
    "D ищется на концах интервалов ряда: F*(bj) — накопленная относительная частота";

// The note on merging appears for heights, where the first interval holds 4 values, and names the
// measure in use, n·pj or Vj. For the single interval the list ends with the reason: no note on
// intervals, merging or approximation follows it.
const TitlesCase TitlesCases[] = {
    {"a value series names the conventions as the raw sample does",
     Dice(),
     SturgesAtBounds,
     {"Критерий Пирсона χ² по сгруппированным данным (k по формуле Стёрджеса k = 1 + 3,322·lg n, "
      "округлённой до ближайшего целого)",
      "Вывод: выборка не согласуется с нормальным законом при α = 0,05"},
     {"Критерий Колмогорова по сгруппированным данным (k по формуле Стёрджеса k = 1 + 3,322·lg n, "
      "округлённой до ближайшего целого; D на концах интервалов)",
      "Вывод: выборка не согласуется с нормальным законом при α = 0,05",
      "Параметры оценены по этой же выборке: критерий приближённый"}},
    {"an interval series has its own intervals and seeks D at their ends",
     Heights(),
     SturgesAtBounds,
     {"Критерий Пирсона χ² по сгруппированным данным", OwnIntervals,
      "Соседние интервалы с n·pj < 5 объединены",
      "Вывод: выборка согласуется с нормальным законом при α = 0,05"},
     {"Критерий Колмогорова по сгруппированным данным", AtIntervalEnds,
      "Вывод: выборка согласуется с нормальным законом при α = 0,05",
      "Параметры оценены по этой же выборке: критерий приближённый"}},
    {"an interval series names the choices that apply to it",
     Heights(),
     {.Merge = MergeMeasure::Observed, .Sigma = SigmaEstimate::Biased},
     {"Критерий Пирсона χ² по сгруппированным данным (объединение по Vj < 5; σ по смещённой "
      "оценке)",
      OwnIntervals, "Соседние интервалы с Vj < 5 объединены",
      "Вывод: выборка согласуется с нормальным законом при α = 0,05"},
     {"Критерий Колмогорова по сгруппированным данным (σ по смещённой оценке)", AtIntervalEnds,
      "Вывод: выборка согласуется с нормальным законом при α = 0,05",
      "Параметры оценены по этой же выборке: критерий приближённый"}},
    {"a criterion that does not apply gives its reason after the title",
     Single(),
     {},
     {"Критерий Пирсона χ² по сгруппированным данным",
      "Критерий неприменим: исправленное с. к. о. S = 0, нормальный закон не определён"},
     {"Критерий Колмогорова по сгруппированным данным",
      "Критерий неприменим: исправленное с. к. о. S = 0, нормальный закон не определён"}},
};

class GroupedCriteriaTitles : public ::testing::TestWithParam<TitlesCase> {};

// The law and the level are fixed here, and the expected conclusions name both, so changing either
// means changing the texts of the cases.
TEST_P(GroupedCriteriaTitles, SayTheyAreOfGroupedData) {
    const TitlesCase& c = GetParam();
    EXPECT_EQ(NoteTexts(TableOf(GroupedPearson(c.Sample, TheoreticalLaw::Normal, 0.05, c.Choices))),
              c.PearsonNotes);
    EXPECT_EQ(
        NoteTexts(TableOf(GroupedKolmogorov(c.Sample, TheoreticalLaw::Normal, 0.05, c.Choices))),
        c.KolmogorovNotes);
}

INSTANTIATE_TEST_SUITE_P(Series, GroupedCriteriaTitles, ::testing::ValuesIn(TitlesCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// An interval series's F* is known at its interval ends only: the choice of a sample's points
// changes nothing there.
TEST(GroupedKolmogorovOfIntervals, SeeksDAtTheIntervalEndsUnderEitherChoice) {
    // One series of equal widths, one of unequal widths and one with a large total are enough
    // here, as the claim concerns the points searched and not the figures.
    for (const GroupedSample& sample : {Heights(), Unequal(), Large()}) {
        const KolmogorovResult jumps = GroupedKolmogorov(sample, TheoreticalLaw::Normal, 0.05);
        const KolmogorovResult bounds = GroupedKolmogorov(
            sample, TheoreticalLaw::Normal, 0.05, {.KolmogorovAt = KolmogorovPoints::Bounds});
        // D and its place are compared exactly, with no tolerance: the choice must not lead to
        // another computation, not even one that differs in the last bits.
        EXPECT_EQ(jumps.D, bounds.D);
        EXPECT_EQ(jumps.At, bounds.At);
        EXPECT_EQ(jumps.Grouped, GroupedKind::Intervals);
    }
}

// Lilliefors', the Monte-Carlo and Shapiro–Wilk's criteria need the values one by one: for
// grouped data each says so in place of its figures, and the two criteria of a law given in
// advance stand as GroupedPearson and GroupedKolmogorov give them.
TEST(GroupedGoodnessOfFit, CriteriaOfEstimatedParametersAreNotApplicable) {
    // All three criteria give the same text, which lets the count of the notes below tell how many
    // of them declined.
    const std::string reason =
        "Критерий неприменим по сгруппированным данным: ему нужны сами значения выборки";
    for (const GroupedSample& sample : {Heights(), Dice()}) {
        for (const TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            const GoodnessOfFitResult result = GroupedGoodnessOfFit(sample, law, 0.05);
            // Lilliefors' and Shapiro–Wilk's criteria concern the normal law alone, and this flag
            // tells whether they belong to the result. The Monte-Carlo criterion is there for each
            // law and has to carry the law it was asked for.
            EXPECT_EQ(result.Normal, law == TheoreticalLaw::Normal);
            EXPECT_EQ(result.MonteCarlo.NotApplicable, reason);
            EXPECT_EQ(result.MonteCarlo.Law, law);
            // The whole tables are compared as texts, so a difference in a note or a title counts
            // as well as one in a figure.
            EXPECT_EQ(Texts(TableOf(result.Pearson)),
                      Texts(TableOf(GroupedPearson(sample, law, 0.05))));
            EXPECT_EQ(Texts(TableOf(result.Kolmogorov)),
                      Texts(TableOf(GroupedKolmogorov(sample, law, 0.05))));
            const std::vector<std::string> notes = NoteTexts(TableOf(result));
            // Under the normal law three criteria decline: Lilliefors', the Monte-Carlo one and
            // Shapiro–Wilk's. Under the other two laws the Monte-Carlo criterion alone is shown to
            // decline, once.
            const auto said = std::count(notes.begin(), notes.end(), reason);
            if (result.Normal) {
                EXPECT_EQ(result.Lilliefors.NotApplicable, reason);
                EXPECT_EQ(result.ShapiroWilk.NotApplicable, reason);
                EXPECT_EQ(said, 3);
            } else {
                EXPECT_EQ(said, 1);
            }
        }
    }
}

// Groups that hold no value (never a checked sample) are refused instead of read past.
TEST(GroupedCriteria, RefuseGroupsWithoutAValue) {
    // The intervals are well formed and the total is 0, so there is no mean to take and no
    // interval in which a quantile could be found.
    const GroupedSample empty = IntervalSeries({0, 1, 2}, {0, 0});
    EXPECT_THROW(GroupedCharacteristics(empty, 0.05), std::invalid_argument);
    // For Kolmogorov's criterion on an empty value series the test asks only that something is
    // thrown, and leaves the type open.
    EXPECT_ANY_THROW(GroupedKolmogorov(ValueSeries({1, 2}, {0, 0}), TheoreticalLaw::Normal, 0.05));
}

TEST(GroupedCriteria, RefuseALevelOutsideZeroToOne) {
    const GroupedSample sample = Heights();
    // Both ends of the range are refused, not just what lies beyond them. NaN is listed because
    // each ordered comparison with it is false: a check written as "alpha <= 0 or alpha >= 1"
    // would let it through.
    for (const double alpha : {0.0, 1.0, -0.5, std::nan("")}) {
        EXPECT_THROW(GroupedCharacteristics(sample, alpha), std::invalid_argument) << alpha;
        EXPECT_THROW(GroupedPearson(sample, TheoreticalLaw::Normal, alpha), std::invalid_argument);
        EXPECT_THROW(GroupedKolmogorov(sample, TheoreticalLaw::Normal, alpha),
                     std::invalid_argument);
        EXPECT_THROW(GroupedGoodnessOfFit(sample, TheoreticalLaw::Normal, alpha),
                     std::invalid_argument);
    }
}

// ----- totals up to 10^15 -----

// The quantiles and the moments depend on the frequencies' proportions alone, and so does the
// mode of an interval series (a value series's k grows with n): a total of 10^15 reads as its
// proportions do at a total of 100, n in all its digits, and nothing walks the values.
TEST(GroupedTotalsUpToTheLargest, ReadAsTheirProportionsDo) {
    // Both factors lead to the same total: 100 · 10^13 and 10 000 · 10^11 are each 10^15.
    const struct {
        GroupedSample Small;
        std::int64_t Factor;
    } cases[] = {{Heights(), 10'000'000'000'000}, {Dice(), 100'000'000'000}};
    for (const auto& c : cases) {
        const GroupedSample large = Multiplied(c.Small, c.Factor);
        // Checked first, so that raising a factor past the allowed total fails here and not as a
        // puzzling difference further down.
        ASSERT_LE(large.Total(), MaxGroupedTotal);
        const CharacteristicsResult result = GroupedCharacteristics(large, 0.05);
        ASSERT_FALSE(result.Stopped);
        const std::vector<TableRow> rows = TableOf(result);
        const std::vector<TableRow> smallRows = TableOf(GroupedCharacteristics(c.Small, 0.05));
        // A count of sixteen digits does not fit the six significant digits of the other cells, so
        // n has to be printed as a whole number.
        EXPECT_EQ(rows[1].Cells.back(), std::to_string(large.Total()));
        // S is absent on purpose. It divides by n − 1 and so depends on n itself: for heights it
        // is 7,13577 at n = 100 and comes down to 7,1 for large n.
        std::vector<CharacteristicId> same = {CharacteristicId::Mean,
                                              CharacteristicId::Median,
                                              CharacteristicId::LowerQuartile,
                                              CharacteristicId::UpperQuartile,
                                              CharacteristicId::M2,
                                              CharacteristicId::M3,
                                              CharacteristicId::M4,
                                              CharacteristicId::Skewness,
                                              CharacteristicId::Kurtosis};
        if (c.Small.Kind == GroupedKind::Intervals) {
            same.push_back(CharacteristicId::ModalInterval);
            same.push_back(CharacteristicId::Mode);
        }
        for (const CharacteristicId id : same) {
            // The characteristics stand in the order of their identifiers, below one row that is
            // not a characteristic, hence the added 1.
            const std::size_t row = static_cast<std::size_t>(id) + 1;
            EXPECT_EQ(rows[row].Cells.back(), smallRows[row].Cells.back()) << rows[row].Cells[0];
        }
        // t(0,975; n − 1) of the normal law, and intervals that shrink to the mean's digits.
        EXPECT_EQ(
            rows[static_cast<std::size_t>(CharacteristicId::StudentQuantile) + 1].Cells.back(),
            "1,9600");
        // At n = 10^15 the relative half-width is about 1,96·√(2/n) ≈ 9·10^-8, below the six
        // digits shown, so both ends read as the variance itself: (50,41; 50,41) for heights.
        EXPECT_EQ(
            rows[static_cast<std::size_t>(CharacteristicId::VarianceInterval) + 1].Cells.back(),
            "(" + smallRows[static_cast<std::size_t>(CharacteristicId::M2) + 1].Cells.back() +
                "; " + smallRows[static_cast<std::size_t>(CharacteristicId::M2) + 1].Cells.back() +
                ")");
        // Labels and notes are scanned together with the values, so an infinity or a NaN is found
        // wherever it reaches a text.
        for (const std::string& text : AllCells(rows)) {
            EXPECT_FALSE(LooksNonFinite(text)) << text;
        }
        for (const TheoreticalLaw law : {TheoreticalLaw::Normal, TheoreticalLaw::Uniform}) {
            const PearsonResult pearson = GroupedPearson(large, law, 0.05);
            // With the proportions fixed χ² grows in step with n: the misfit that gives about 0,52
            // for heights at n = 100 is of the order of 10^12 here. A law that was accepted on the
            // small sample must now be rejected.
            EXPECT_TRUE(pearson.Decides());
            EXPECT_FALSE(pearson.Agrees);
            const KolmogorovResult kolmogorov = GroupedKolmogorov(large, law, 0.05);
            // S of n = 100 is √(n/(n − 1)) times that of 10^15, where 10^12 differs no more.
            EXPECT_EQ(QuantileText(kolmogorov.D, 4),
                      QuantileText(
                          GroupedKolmogorov(Multiplied(c.Small, c.Factor / 1000), law, 0.05).D, 4));
            // D hardly changes with n, but λ = D·√n does: a D near 0,02 gives a λ of some 6·10^5.
            EXPECT_FALSE(kolmogorov.Agrees);
        }
    }
}

// ----- merging towards the smaller neighbour, on many intervals -----

// The groups of an interval series merged by the rule as stated, searching from the left every
// time: the leftmost group whose figure is below 5 (or whose pj is 0) joins its neighbour, the
// one of the smaller figure, the left one of equals, until none is below 5 or one is left.
std::vector<std::pair<int, int>> MergedByTheRule(const GroupedSample& sample, const LawFit& fit,
                                                 MergeMeasure measure) {
    const int k = static_cast<int>(sample.Groups.size());
    // edges[j] is the law's distribution at the upper end of interval j. The outermost values are
    // set to 0 and 1, not computed, which continues the first and last intervals to the bounds of
    // the law.
    std::vector<Extended> edges{0};
    for (int j = 1; j <= k; ++j) {
        edges.push_back(j == k ? 1 : LawDistribution(fit, sample.Groups[j - 1].High));
    }
    const auto edge = [&](int j) { return edges[static_cast<std::size_t>(j)]; };
    // First and Last are interval numbers counted from 1, both included, and Count is the sum of
    // their frequencies. Neighbouring groups stay contiguous: the First of one is the Last of the
    // previous one plus 1.
    struct Merged {
        int First;
        int Last;
        Extended Count;
    };
    std::vector<Merged> groups;
    for (int j = 1; j <= k; ++j) {
        groups.push_back({j, j, static_cast<Extended>(sample.Groups[j - 1].Frequency)});
    }
    const auto n = static_cast<Extended>(sample.Total());
    // Taken from the two outer edges each time and not summed over the merged intervals, so
    // rounding does not build up as a group grows.
    const auto probability = [&](const Merged& g) { return edge(g.Last) - edge(g.First - 1); };
    const auto figure = [&](const Merged& g) {
        return measure == MergeMeasure::Observed ? g.Count : n * probability(g);
    };
    // Each pass either removes one group or leaves the loop, so it ends after at most k − 1
    // merges. Starting again from the left is slow but follows the statement of the rule directly,
    // which is what makes it a fair check on the table's own groups.
    while (groups.size() > 1) {
        std::size_t low = 0;
        // The test of the probability matters when merging by Vj: a group may hold five values and
        // still have pj = 0, and its term of χ² would divide by n·pj = 0. When merging by n·pj
        // such a group is below 5 already.
        while (low < groups.size() && figure(groups[low]) >= 5 && probability(groups[low]) > 0) {
            ++low;
        }
        if (low == groups.size()) {
            break;
        }
        // The left neighbour is the default, and the right one replaces it only if strictly
        // smaller. Figures 6, 3, 4 merge to 6, 7; figures 6, 3, 6 merge to 9, 6. The first group
        // has only a right neighbour.
        std::size_t other = low == 0 ? 1 : low - 1;
        if (low != 0 && low + 1 < groups.size() &&
            figure(groups[low + 1]) < figure(groups[low - 1])) {
            other = low + 1;
        }
        // Whichever neighbour was chosen, the two are adjacent, so the left one of the pair takes
        // over the other's Last and Count before that one is erased.
        const std::size_t first = std::min(low, other);
        groups[first].Last = groups[first + 1].Last;
        groups[first].Count += groups[first + 1].Count;
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    }
    std::vector<std::pair<int, int>> spans;
    for (const Merged& g : groups) {
        spans.emplace_back(g.First, g.Last);
    }
    return spans;
}

// Series of up to 2 000 intervals with many small frequencies: the groups Pearson's table forms
// are those of the rule as stated, however many merges they take.
TEST(GroupedPearsonMerging, TowardsTheSmallerNeighbourFollowsTheRule) {
    // A fixed seed, so that a failure comes back on the next run.
    VariateGenerator random(23);
    for (int round = 0; round < 40; ++round) {
        // The first 30 rounds have 3 to 62 intervals and the last ten up to 2002. The short series
        // reach the ends of the list often, the long ones need long chains of merges.
        const int groups = 3 + static_cast<int>(random.unit() * (round < 30 ? 60 : 2000));
        std::vector<double> ends{0};
        std::vector<std::int64_t> frequencies;
        for (int g = 0; g < groups; ++g) {
            // The widths are 1, 2 or 3, so the ends are whole numbers and exact in a double.
            ends.push_back(ends.back() + 1 + std::floor(static_cast<double>(random.unit()) * 3));
            // The frequencies follow a bell over the interval numbers, with z running from −2,5 to
            // about 2,5. In the middle they reach about 12, while at the ends the bell gives about
            // half a value, so long runs below 5 stand there waiting to be merged.
            const double z = (g - groups / 2.0) / (groups / 5.0);
            frequencies.push_back(static_cast<std::int64_t>(
                random.unit() * 12 * std::exp(-z * z / 2) + (random.unit() < 0.2 ? 0 : 1)));
        }
        // Whatever the draws were, the middle interval holds at least three values, so the total
        // cannot be 0.
        frequencies[static_cast<std::size_t>(groups / 2)] += 3;
        const GroupedSample sample = IntervalSeries(ends, frequencies);
        for (const MergeMeasure measure : {MergeMeasure::Expected, MergeMeasure::Observed}) {
            for (const TheoreticalLaw law :
                 {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
                const PearsonResult result = GroupedPearson(
                    sample, law, 0.05, {.Merge = measure, .MergeTo = MergeDirection::Smaller});
                // Checked before the groups are compared, so that a criterion that declined is
                // reported with its reason and not as a wrong list of groups.
                ASSERT_TRUE(result.NotApplicable.empty()) << result.NotApplicable;
                std::vector<std::pair<int, int>> spans;
                for (const PearsonGroup& g : result.Groups) {
                    spans.emplace_back(g.First, g.Last);
                }
                // The rule is given the fit that the criterion itself found. Both sides thus work
                // from the same probabilities, and a difference can come only from the merging.
                EXPECT_EQ(spans, MergedByTheRule(sample, result.Fit, measure))
                    << groups << " intervals, law " << static_cast<int>(law);
            }
        }
    }
}

} // namespace
} // namespace pelor
