// SPDX-License-Identifier: MIT
#include "answer_check.h"

#include "builder_helpers.h"
#include "characteristics.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "float_checks.h"
#include "goodness_of_fit.h"
#include "grouped_results.h"
#include "statistics_texts.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace pelor {

using Int = boost::multiprecision::cpp_int;
using builder::X;

// ----- the quantities -----

namespace {

// The marker that ends the key of a per-row quantity in kKeys. ParseKey cuts it off and reads a
// row number in its place, so "ei_V3" finds the entry "ei_V<j>".
constexpr std::string_view kRow = "<j>";

// The order here is the order AnswerKeys() hands out, and ParseKey takes the first entry that
// fits. The last field marks counts, which are judged by exact equality; the other quantities may
// be one unit off in the last digit. A small Latin "j" in a name or a symbol is a placeholder that
// WithRow replaces, so a text added here must not use that letter for anything else.
constexpr std::array kKeys = {
    AnswerKey{"n", "Объём выборки n", "n", true},
    AnswerKey{"k", "Число интервалов гистограмм k", "k", true},
    AnswerKey{"M", "Число значений в интервале равновероятностной гистограммы M", "M", true},
    AnswerKey{"h", "Ширина интервала равноинтервальной гистограммы h", "h", false},
    AnswerKey{"mean", "Выборочное среднее x̄", "x̄", false},
    AnswerKey{"var", "Несмещённая оценка дисперсии S²ₒ", "S²ₒ", false},
    AnswerKey{"var_biased", "Смещённая оценка дисперсии S²", "S²", false},
    AnswerKey{"sd", "Оценка среднеквадратичного отклонения Sₒ", "Sₒ", false},
    AnswerKey{"median", "Медиана Me", "Me", false},
    AnswerKey{"q1", "Нижний квартиль Q1", "Q1", false},
    AnswerKey{"q3", "Верхний квартиль Q3", "Q3", false},
    AnswerKey{"mode", "Мода Mo интервального ряда", "Mo", false},
    AnswerKey{"m2", "Центральный момент m2", "m2", false},
    AnswerKey{"m3", "Центральный момент m3", "m3", false},
    AnswerKey{"m4", "Центральный момент m4", "m4", false},
    AnswerKey{"skewness", "Асимметрия A", "A", false},
    AnswerKey{"kurtosis", "Эксцесс E", "E", false},
    AnswerKey{"cv", "Коэффициент вариации V, %", "V", false},
    AnswerKey{"se", "Стандартная ошибка среднего S / √n", "S / √n", false},
    AnswerKey{"mean_ci_low", "Нижняя граница доверительного интервала для среднего", "x̄ − tS/√n",
              false},
    AnswerKey{"mean_ci_high", "Верхняя граница доверительного интервала для среднего", "x̄ + tS/√n",
              false},
    AnswerKey{"var_ci_low", "Нижняя граница доверительного интервала для дисперсии", "σ²н", false},
    AnswerKey{"var_ci_high", "Верхняя граница доверительного интервала для дисперсии", "σ²в",
              false},
    AnswerKey{"sd_ci_low", "Нижняя граница доверительного интервала для с. к. о.", "σн", false},
    AnswerKey{"sd_ci_high", "Верхняя граница доверительного интервала для с. к. о.", "σв", false},
    AnswerKey{"t", "Квантиль Стьюдента t(1 − α/2; n − 1)", "t", false},
    AnswerKey{"chi2", "Наблюдаемое значение χ²набл критерия Пирсона", "χ²набл", false},
    AnswerKey{"df", "Число степеней свободы r критерия Пирсона", "r", true},
    AnswerKey{"chi2_critical", "Критическое значение χ²кр(α; r)", "χ²кр", false},
    AnswerKey{"pearson_p", "p-значение критерия Пирсона", "p", false},
    AnswerKey{"D", "Статистика Колмогорова D = max |F*(x) − F(x)|", "D", false},
    AnswerKey{"lambda", "λ = D·√n", "λ", false},
    AnswerKey{"lambda_critical", "Критическое значение λкр(α)", "λкр", false},
    AnswerKey{"kolmogorov_p", "p-значение критерия Колмогорова", "p", false},
    AnswerKey{"ei_A<j>", "Левая граница Aj интервала j равноинтервальной гистограммы", "Aj", false},
    AnswerKey{"ei_B<j>", "Правая граница Bj интервала j равноинтервальной гистограммы", "Bj",
              false},
    AnswerKey{"ei_V<j>", "Частота Vj равноинтервальной гистограммы", "Vj", true},
    AnswerKey{"ei_p<j>", "Относительная частота p*j равноинтервальной гистограммы", "p*j", false},
    AnswerKey{"ei_f<j>", "Плотность f*j равноинтервальной гистограммы", "f*j", false},
    AnswerKey{"ep_A<j>", "Левая граница Aj интервала j равновероятностной гистограммы", "Aj",
              false},
    AnswerKey{"ep_B<j>", "Правая граница Bj интервала j равновероятностной гистограммы", "Bj",
              false},
    AnswerKey{"ep_V<j>", "Частота Vj равновероятностной гистограммы", "Vj", true},
    AnswerKey{"ep_p<j>", "Относительная частота p*j равновероятностной гистограммы", "p*j", false},
    AnswerKey{"ep_f<j>", "Плотность f*j равновероятностной гистограммы", "f*j", false},
    AnswerKey{"pearson_np<j>", "Теоретическая частота n·pj группы j критерия Пирсона", "n·pj",
              false},
};

// A key read: its entry and, of a per-row one, the row (0 for the others).
struct ParsedKey {
    // Points into kKeys, which lives as long as the program. It is null for a key that was not
    // recognised, and SymbolOf dereferences it without a test, so callers check it first.
    const AnswerKey* Entry = nullptr;
    int Row = 0;
    std::string Text; // as written: "ei_V3"

    // Compares with the spelling of the table, not with the key as written: for "ei_V3" it is
    // Is("ei_V<j>") that holds, whatever the row.
    bool Is(std::string_view key) const { return Entry != nullptr && Entry->Key == key; }
};

// Turns a written key into its kKeys entry and row. An entry without the marker must match whole;
// for a per-row entry the stem must match and the rest must be a row number. "ei_V12" has the stem
// "ei_V" and the digits "12", which gives row 12. Whether a sample has that row is not tested
// here; the look-up in Values::Program shows that later.
ParsedKey ParseKey(std::string_view key) {
    for (const AnswerKey& entry : kKeys) {
        const std::string_view name = entry.Key;
        if (!name.ends_with(kRow)) {
            if (name == key) {
                return {&entry, 0, std::string(key)};
            }
            continue;
        }
        const std::string_view stem = name.substr(0, name.size() - kRow.size());
        if (!key.starts_with(stem)) {
            continue;
        }
        const std::string_view digits = key.substr(stem.size());
        // The empty test stands first because digits[0] needs a character. A leading zero is
        // refused so that each row has one spelling: the written text is itself the key of the
        // maps of values, reasons and accepted answers, where "ei_V03" would miss "ei_V3". Three
        // digits bound the row at 999.
        if (digits.empty() || digits.size() > 3 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        int row = 0;
        for (const char c : digits) {
            row = row * 10 + (c - '0');
        }
        return {&entry, row, std::string(key)};
    }
    return {};
}

// A name or a symbol with the row number in place of the Latin "j".
std::string WithRow(std::string_view text, int row) {
    // Works byte by byte on UTF-8. This is sound because the bytes of a multi-byte character are
    // all 0x80 or above, so none can be taken for "j". "n·pj" with row 3 becomes "n·p3"; with row
    // 0 the text comes back unchanged.
    std::string out;
    for (const char c : text) {
        if (c == 'j' && row > 0) {
            out += IntToStr(row);
        } else {
            out += c;
        }
    }
    return out;
}

std::string SymbolOf(const ParsedKey& key) {
    return WithRow(key.Entry->Symbol, key.Row);
}

// ----- numbers as the student writes them, and exact decimal rounding -----

struct AnswerNumber {
    // Together with Magnitude and Unit this is the answer exactly as typed: ±Magnitude·10^Unit.
    // "-1,250" gives a negative 1250 with Unit −3. The trailing zero counts as a digit given, so
    // this answer is measured to thousandths, where "-1,25" is measured to hundredths.
    bool Negative = false;
    Int Magnitude; // all the digits given, as one integer
    int Unit = 0;  // the exponent of ten of the last digit given
    bool Scientific = false;
    // Decimals written before the exponent, needed to print another value in the same form:
    // "1,25E3" has 2 here and Unit 1.
    int MantissaDecimals = 0;
    // Used when other quantities are recomputed from this answer. The comparison with the
    // program's value works on Magnitude and Unit and does not need it.
    std::optional<Extended> Value; // nullopt beyond the extended range
    std::string Text;              // without the blanks around it
};

// A line feed is not among the blanks, so a text that holds one is not read as a number.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts the digits on both sides of the separator, leading zeros included, and so bounds the size
// of the integers the exact comparison works with.
constexpr std::size_t kMaxAnswerDigits = 100;

// Reads blanks, a sign, digits with at most one comma or point, and an exponent of one to four
// digits; anything left over makes the whole text no number. ",5" and "5," are both accepted,
// since one digit on either side is enough. "12,50" gives the digits 1250 with two decimals, so
// Unit is −2.
std::optional<AnswerNumber> ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    AnswerNumber number;
    number.Text = std::string(text);
    std::string_view rest = text;
    // The typographic minus takes several bytes in UTF-8, so it is compared as a string and
    // removed by its full length. The one-byte signs are tried after it.
    if (rest.starts_with("−")) {
        number.Negative = true;
        rest.remove_prefix(std::string_view("−").size());
    } else if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        number.Negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::string digits;
    int decimals = 0;
    bool separator = false;
    while (!rest.empty() && (IsDigit(rest.front()) || rest.front() == ',' || rest.front() == '.')) {
        if (IsDigit(rest.front())) {
            digits += rest.front();
            // Digits count as decimals from the separator on. A second separator ends the reading
            // with no number, so "1.234,5" is refused rather than taken for a number with grouped
            // thousands.
            decimals += separator ? 1 : 0;
        } else if (separator) {
            return std::nullopt;
        } else {
            separator = true;
        }
        rest.remove_prefix(1);
    }
    // A lone sign or a lone separator arrives here with no digits and is refused.
    if (digits.empty() || digits.size() > kMaxAnswerDigits) {
        return std::nullopt;
    }
    int exponent = 0;
    if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
        rest.remove_prefix(1);
        bool negativeExponent = false;
        if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
            negativeExponent = rest.front() == '-';
            rest.remove_prefix(1);
        }
        std::size_t count = 0;
        while (!rest.empty() && IsDigit(rest.front())) {
            // Four digits, leading zeros included, keep the exponent within ±9999, so that the int
            // arithmetic here and in Unit cannot overflow.
            if (++count > 4) {
                return std::nullopt;
            }
            exponent = exponent * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
        }
        if (count == 0) {
            return std::nullopt;
        }
        exponent = negativeExponent ? -exponent : exponent;
        number.Scientific = true;
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    // cpp_int reads a leading zero as the start of an octal number.
    const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    // For digits that are all zeros find_first_not_of gives npos, and the minimum above then keeps
    // the last zero, so Int gets "0" and not an empty string. "0,05" has the digits 005, of which
    // "5" is left, with Unit −2.
    number.Magnitude = Int(digits.substr(significant));
    number.MantissaDecimals = decimals;
    number.Unit = exponent - decimals;
    // The value for what builds on it, through the program's own reading.
    std::string canonical = number.Negative ? "-" : "";
    // Rebuilds the number with a comma, whichever separator was typed, and with a zero where no
    // digit stood before it: ".5" becomes "0,5". The leading zeros stay, since only the cpp_int
    // reading gives them a meaning.
    canonical += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (canonical.empty() || canonical == "-") {
        canonical += '0';
    }
    if (decimals > 0) {
        canonical += ',' + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    }
    if (number.Scientific && exponent != 0) {
        canonical += 'E' + IntToStr(exponent);
    }
    Extended value = 0;
    // A number too large for Extended is still returned as a number, only without a Value. It can
    // then be judged, but no other answer is recomputed from it.
    if (TryStrToFloat(canonical, value) && std::isfinite(value)) {
        number.Value = value;
    }
    return number;
}

// A value as ±Magnitude·10^Exponent, exactly: the 64 bits of an extended significand times a
// power of two, which is a power of five over the same power of ten.
struct ExactDecimal {
    bool Negative = false;
    Int Magnitude;
    int Exponent = 0;
};

// Converts without any rounding; the value must be finite, since frexp yields no usable exponent
// otherwise. For 0.75 the binary exponent is 0 and the significand 3·2^62, so power is −64 and the
// result is 3·2^62·5^64 with Exponent −64, which is 0.75 again. Zero returns early as Magnitude 0.
ExactDecimal Exact(Extended value) {
    ExactDecimal exact;
    if (value == 0) {
        return exact;
    }
    exact.Negative = value < 0;
    int binary = 0;
    const Extended fraction = std::frexp(std::fabs(value), &binary);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int power = binary - 64;
    exact.Magnitude = significand;
    // Values of 2^63 and above are whole numbers here, so a shift is enough and Exponent stays 0.
    if (power >= 0) {
        exact.Magnitude <<= power;
    } else {
        // Uses 2^−p = 5^p·10^−p: the power of five goes into the integer and the power of ten into
        // Exponent, so no digit is lost.
        exact.Magnitude *= boost::multiprecision::pow(Int(5), static_cast<unsigned>(-power));
        exact.Exponent = power;
    }
    return exact;
}

// The value rounded half away from zero to a multiple of 10^unit, as that multiple.
Int RoundedAt(const ExactDecimal& exact, int unit) {
    Int rounded;
    if (exact.Magnitude == 0) {
        return rounded;
    }
    // The asked digit lies at or below the last one the value has, so there is nothing to round:
    // the integer only gets zeros appended. A value of 12 with Exponent 0 asked at unit −2 gives
    // 1200.
    if (unit <= exact.Exponent) {
        rounded = exact.Magnitude *
                  boost::multiprecision::pow(Int(10), static_cast<unsigned>(exact.Exponent - unit));
    } else {
        const int drop = unit - exact.Exponent;
        // More digits dropped than the value has: it rounds to 0.
        const auto digits =
            static_cast<double>(boost::multiprecision::msb(exact.Magnitude) + 1) * 0.30103 + 1;
        // The bit length times log10 2, rounded up, bounds the number of decimal digits. Leaving
        // here also avoids raising ten to a huge power, as an answer with an exponent in the
        // thousands would ask for.
        if (drop > digits + 1) {
            return rounded;
        }
        const Int scale = boost::multiprecision::pow(Int(10), static_cast<unsigned>(drop));
        // Adding half of the scale before a truncating division rounds halves up, and as this
        // works on the magnitude, with the sign put back afterwards, halves go away from zero. For
        // 25·10^−1 at unit 0 the scale is 10, and (50 + 10) / 20 gives 3.
        rounded = (2 * exact.Magnitude + scale) / (2 * scale);
    }
    return exact.Negative ? Int(-rounded) : rounded;
}

Int Signed(const AnswerNumber& number) {
    return number.Negative ? Int(-number.Magnitude) : number.Magnitude;
}

// How far the value rounded to the answer's digits lies from the answer, in units of its last
// digit.
Int UnitsOff(Extended value, const AnswerNumber& answer) {
    // Both sides are whole multiples of 10^Unit, so the difference is an exact integer. The value
    // 2.347 against "2,34" is rounded to 235, and 235 − 234 leaves one unit.
    const Int difference = RoundedAt(Exact(value), answer.Unit) - Signed(answer);
    return difference < 0 ? Int(-difference) : difference;
}

// Whether the answer is the value itself, digit for digit (a count of 2,5 is not 3).
bool EqualsExactly(Extended value, const AnswerNumber& answer) {
    const ExactDecimal exact = Exact(value);
    Int a = exact.Negative ? Int(-exact.Magnitude) : exact.Magnitude;
    Int b = Signed(answer);
    // A zero carries no useful exponent, so it is settled before the scaling: "0,00" equals 0
    // whatever its Unit.
    if (a == 0 || b == 0) {
        return a == b;
    }
    // Both numbers are brought to the smaller of the two exponents, where they are integers and
    // can be compared without rounding. Trailing zeros in the answer therefore do not matter:
    // "12,0" equals a count of 12.
    const int common = std::min(exact.Exponent, answer.Unit);
    // A gap of more than 400 powers of ten is answered with "not equal" instead of building such a
    // number.
    if (exact.Exponent - common > 400 || answer.Unit - common > 400) {
        return false;
    }
    a *= boost::multiprecision::pow(Int(10), static_cast<unsigned>(exact.Exponent - common));
    b *= boost::multiprecision::pow(Int(10), static_cast<unsigned>(answer.Unit - common));
    return a == b;
}

// A count or a number of intervals is exact: only the value itself is right. Anything else
// may be one unit off in its last digit.
bool Matches(Extended value, const AnswerNumber& answer, bool exact) {
    // Tested first because the exact conversion takes finite values only, while a recomputed
    // candidate may be infinite or not a number.
    if (!std::isfinite(value)) {
        return false;
    }
    return exact ? EqualsExactly(value, answer) : UnitsOff(value, answer) <= 1;
}

// The value written with the digits of the answer: as many decimals, or the same exponent and
// mantissa decimals.
std::string TextLike(Extended value, const AnswerNumber& like) {
    // Rounds the value at the answer's last digit and then places the separator by counting digits
    // from the right. The value 12.3456 in the form of "7,1" has the unit −1 and becomes 123,
    // printed as "12,3". A value that rounds to zero gets no minus sign, because the sign is taken
    // after the rounding.
    const Int rounded = RoundedAt(Exact(value), like.Unit);
    const bool negative = rounded < 0;
    std::string digits = (negative ? Int(-rounded) : rounded).str();
    int decimals = like.Scientific ? like.MantissaDecimals : std::max(0, -like.Unit);
    if (!like.Scientific && like.Unit > 0 && rounded != 0) {
        digits += std::string(static_cast<std::size_t>(like.Unit), '0');
    }
    // Pads with zeros until one digit stands before the separator: 0.05 in the form of "0,10" is 5
    // hundredths, padded to "005" and printed as "0,05".
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    }
    if (decimals > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ",");
    }
    // Unit plus the mantissa's decimals is the exponent as it was typed, 1 + 2 = 3 for "1,25E3".
    // The exponent is kept even when the value is of another size, so the mantissa may have more
    // digits before the comma: 12500 in that form is "12,50E3".
    if (like.Scientific) {
        digits += "E" + IntToStr(like.Unit + like.MantissaDecimals);
    }
    return (negative ? "-" : "") + digits;
}

// ----- the program's side -----

enum class Merge { ByExpected, ByCount, None };

// Pearson's criterion over given boundaries and counts: what a student who formed the table
// in another way would have got. With the program's boundaries, counts, fit and merging it is
// the program's own criterion.
struct PearsonNumbers {
    // Filled for as many groups as are left after the merging, also when too few are left for a
    // conclusion.
    std::vector<Extended> Expected; // n·pj of the groups, from index 0
    Extended ChiSquare = 0;
    int DegreesOfFreedom = 0;
    // Stays empty, as PValue does, when there is no degree of freedom or when the distribution
    // function could not be computed.
    std::optional<Extended> Critical;
    std::optional<Extended> PValue;
};

// A value computed on its first use and kept, or the error its computing raised, raised again at
// every use after. For one thread only, as the check is used.
template <typename T> class Lazy {
public:
    // Only the first call runs its argument; later calls get the kept value and ignore theirs.
    // Each call on one Lazy must therefore pass a computation with the same result, and a
    // different variant needs a Lazy of its own. The value is not replaced once made, so the
    // returned reference holds as long as the Lazy does.
    template <typename Make> const T& Get(Make make) const {
        if (error_) {
            std::rethrow_exception(error_);
        }
        if (!value_) {
            try {
                value_.emplace(make());
            } catch (...) {
                // Keeping the error spares repeating a long computation that is bound to fail
                // again, for instance while the same answers are judged anew.
                error_ = std::current_exception();
                throw;
            }
        }
        return *value_;
    }

private:
    // Mutable because the values are filled in through const references: judge() is const and
    // still adds to them.
    mutable std::optional<T> value_;
    mutable std::exception_ptr error_;
};

// One variant of the criterion. A slip takes the program's own variant from Values::Setup() and
// changes what the mistake changes, so the rest of the result stays comparable. Setup() fills the
// members by position, so their order here must match it.
struct PearsonSetup {
    std::vector<double> Bounds;   // A(0)..A(k)
    std::vector<Extended> Counts; // V(1)..V(k), entry 0 unused
    LawFit Fit;
    Merge Merging = Merge::ByExpected;
    Extended Size = 0; // n, or what a student put in its place
    bool SubtractParameters = true;
    /// Where the fit's F(A(0))..F(A(k)) of these bounds are kept, when several setups share the
    /// bounds and the fit: the distribution function is the dearest part of the criterion.
    const Lazy<std::vector<Extended>>* Edges = nullptr;
};

// F(A(j)) of the fit for j = 0..k: 0 at A(0) and 1 at A(k), the outer intervals reaching to ±∞.
std::vector<Extended> EdgesOf(const PearsonSetup& setup) {
    // Counts carries an unused entry 0, so its size is k + 1. The loop starts at 1, which leaves F
    // at A(0) at 0, and the last edge is set to 1, so the distribution function is called for the
    // k − 1 inner boundaries only.
    const int k = static_cast<int>(setup.Counts.size()) - 1;
    std::vector<Extended> edges(static_cast<std::size_t>(k) + 1, 0);
    for (int j = 1; j <= k; ++j) {
        edges[static_cast<std::size_t>(j)] =
            j >= k ? 1 : LawDistribution(setup.Fit, setup.Bounds[static_cast<std::size_t>(j)]);
    }
    return edges;
}

// Goes through the intervals from left to right, gathers them into groups by the chosen rule, sums
// (count − expected)² / expected over the groups and then derives the degrees of freedom, the
// critical value and the p-value. It gives nullopt when there is no interval, when the fit is not
// defined or when a division fails, which callers read as "this variant yields no value".
std::optional<PearsonNumbers> Pearson(const PearsonSetup& setup, double alpha) {
    const int k = static_cast<int>(setup.Counts.size()) - 1;
    if (k < 1 || !setup.Fit.Defined) {
        return std::nullopt;
    }
    std::vector<Extended> own;
    // The reference binds either to the shared, lazily computed edges or to the local vector. The
    // local one is declared before it and the assignment yields that vector itself, so nothing is
    // copied and the reference stays valid to the end of the function.
    const std::vector<Extended>& edges = setup.Edges != nullptr
                                             ? setup.Edges->Get([&] { return EdgesOf(setup); })
                                             : (own = EdgesOf(setup));
    const auto edge = [&](int j) -> Extended {
        return edges[static_cast<std::size_t>(std::clamp(j, 0, k))];
    };
    struct Group {
        int First;
        int Last;
        Extended Count;
    };
    std::vector<Group> groups;
    // The group being collected; it is empty between a closed group and the next interval.
    std::optional<Group> open;
    for (int j = 1; j <= k; ++j) {
        if (!open) {
            open = Group{j, j, 0};
        }
        open->Last = j;
        open->Count += setup.Counts[static_cast<std::size_t>(j)];
        // The expected frequency of the whole open group so far, taken as one difference of F.
        // With expected frequencies 3, 4 and 6 the first interval stays open, the second brings
        // the group to 7 and closes it, and the third makes a group alone.
        const Extended expected = setup.Size * (edge(j) - edge(open->First - 1));
        const bool closes = setup.Merging == Merge::None ||
                            (setup.Merging == Merge::ByExpected ? expected >= 5 : open->Count >= 5);
        if (closes) {
            groups.push_back(*open);
            open.reset();
        }
    }
    // Intervals left over at the right end never reached the limit. They join the last closed
    // group: expected frequencies 6, 7 and 2 give the groups 1 and 2–3. If no group was closed at
    // all, everything forms a single group.
    if (open) {
        if (groups.empty()) {
            groups.push_back(*open);
        } else {
            groups.back().Last = open->Last;
            groups.back().Count += open->Count;
        }
    }
    PearsonNumbers numbers;
    try {
        for (const Group& group : groups) {
            // Computed anew from First and Last, because the last group may have grown after it
            // was closed.
            const Extended expected = setup.Size * (edge(group.Last) - edge(group.First - 1));
            numbers.Expected.push_back(expected);
            const Extended deviation = group.Count - expected;
            numbers.ChiSquare += CheckedDivide(deviation * deviation, expected);
        }
    } catch (const Exception&) {
        return std::nullopt;
    }
    // With 7 groups and 2 parameters estimated from the sample, 4 degrees are left. Without the
    // subtraction, which is one of the slips, it would be 6.
    numbers.DegreesOfFreedom = static_cast<int>(groups.size()) - 1 -
                               (setup.SubtractParameters ? setup.Fit.EstimatedParameters : 0);
    // Below one degree there is no distribution to ask, so the expected frequencies and the
    // statistic are returned without a critical value and a p-value. An error in either of the two
    // is swallowed the same way and leaves empty what was not reached.
    if (numbers.DegreesOfFreedom >= 1) {
        try {
            const boost::math::chi_squared_distribution<Extended> law(numbers.DegreesOfFreedom);
            numbers.Critical = BoostChecked([&] {
                return boost::math::quantile(boost::math::complement(law, Extended{alpha}));
            });
            numbers.PValue = BoostChecked(
                [&] { return boost::math::cdf(boost::math::complement(law, numbers.ChiSquare)); });
        } catch (const Exception&) {
        }
    }
    return numbers;
}

// The value a Pearson key takes in these numbers.
std::vector<Extended> PearsonValue(const std::optional<PearsonNumbers>& numbers,
                                   const ParsedKey& key) {
    if (!numbers) {
        return {};
    }
    // The expected frequencies are answered before the test of the degrees of freedom, since they
    // exist even when the criterion cannot decide. The other four keys need at least one degree,
    // which matches how AddCriteria offers the program's own values.
    if (key.Is("pearson_np<j>")) {
        if (key.Row >= 1 && key.Row <= static_cast<int>(numbers->Expected.size())) {
            return {numbers->Expected[static_cast<std::size_t>(key.Row - 1)]};
        }
        return {};
    }
    if (numbers->DegreesOfFreedom < 1) {
        return {};
    }
    if (key.Is("chi2")) {
        return {numbers->ChiSquare};
    }
    if (key.Is("df")) {
        return {static_cast<Extended>(numbers->DegreesOfFreedom)};
    }
    if (key.Is("chi2_critical") && numbers->Critical) {
        return {*numbers->Critical};
    }
    if (key.Is("pearson_p") && numbers->PValue) {
        return {*numbers->PValue};
    }
    return {};
}

// An equal-interval table as a student may have formed it: boundaries A(0)..A(k) and counts.
struct IntervalTable {
    // Has one entry more than there are intervals: interval j lies between entries j − 1 and j,
    // while its count stands at index j of Counts.
    std::vector<double> Bounds;
    std::vector<Extended> Counts; // entry 0 unused
};

// How a value on an inner boundary is counted.
enum class OnBoundary { Halves, Left, Right };

// A value of the sample with the number of times it occurs: of a raw sample each value once,
// ties one after the other; of a value series xi with ni; of an interval series the midpoint,
// which stands for the interval's values.
struct WeightedValue {
    double X = 0;
    Extended Weight = 1;
};

using WeightedValues = std::vector<WeightedValue>;

// Finds for each value the first interval whose right boundary is not below it and adds the
// value's weight there. Values under A(0) fall into the first interval and values above A(k) into
// the last, so the counts add up to the whole sample even when the boundaries do not span it, as
// with a width rounded down.
std::vector<Extended> CountOver(const WeightedValues& sample, const std::vector<double>& bounds,
                                OnBoundary rule) {
    const int k = static_cast<int>(bounds.size()) - 1;
    std::vector<Extended> counts(static_cast<std::size_t>(k) + 1, 0);
    for (const WeightedValue& value : sample) {
        const double x = value.X;
        int j = 1;
        while (j < k && bounds[static_cast<std::size_t>(j)] < x) {
            ++j;
        }
        // Now x ≤ A(j), or j = k.
        if (j < k && x == bounds[static_cast<std::size_t>(j)]) {
            // Reached for inner boundaries only, since j < k is required: a value equal to A(0)
            // counts wholly in the first interval, and one equal to A(k) wholly in the last. With
            // the boundaries 0, 1, 2 the value 1 stops at j = 1, and Halves gives 0.5 to each
            // interval.
            switch (rule) {
            case OnBoundary::Halves:
                counts[static_cast<std::size_t>(j)] += 0.5L * value.Weight;
                counts[static_cast<std::size_t>(j) + 1] += 0.5L * value.Weight;
                break;
            case OnBoundary::Left:
                counts[static_cast<std::size_t>(j)] += value.Weight;
                break;
            case OnBoundary::Right:
                counts[static_cast<std::size_t>(j) + 1] += value.Weight;
                break;
            }
        } else {
            counts[static_cast<std::size_t>(j)] += value.Weight;
        }
    }
    return counts;
}

// The interpolated mode of an interval table, by the rule of the characteristics.
std::optional<Extended> ModeOf(const IntervalTable& table) {
    // Takes the interval with the largest count and shifts the mode towards the higher neighbour.
    // For the counts 4, 10, 7 and a middle interval from 2 to 3 the rise is 6 and the fall 3,
    // which gives 2 + 6/9, about 2.67. The table needs at least one interval, as the boundaries 0
    // and 1 are read in any case.
    const int k = static_cast<int>(table.Counts.size()) - 1;
    int m = 1;
    for (int j = 2; j <= k; ++j) {
        // The strict comparison keeps the leftmost of several equal counts.
        if (table.Counts[static_cast<std::size_t>(j)] > table.Counts[static_cast<std::size_t>(m)]) {
            m = j;
        }
    }
    const auto count = [&](int j) -> Extended {
        // Neighbours beyond the ends count as empty, so a mode in the first or the last interval
        // needs no special case.
        return j < 1 || j > k ? 0 : table.Counts[static_cast<std::size_t>(j)];
    };
    const Extended left = table.Bounds[static_cast<std::size_t>(m - 1)];
    const Extended right = table.Bounds[static_cast<std::size_t>(m)];
    const Extended rise = count(m) - count(m - 1);
    const Extended fall = count(m) - count(m + 1);
    // The chosen count is the first of the largest, so its rise is above zero unless all the
    // counts are 0; this guards the division in that case.
    if (rise + fall == 0) {
        return std::nullopt;
    }
    return left + (right - left) * rise / (rise + fall);
}

// Σ (x − centre)^power over the sample, each value as often as it occurs.
Extended PowerSum(const WeightedValues& sample, Extended centre, int power) {
    // The deviations are multiplied out, which keeps their sign for an odd power. Dividing the sum
    // is left to the caller: by n for a moment, by n − 1 for the unbiased variance.
    Extended sum = 0;
    for (const WeightedValue& value : sample) {
        const Extended d = static_cast<Extended>(value.X) - centre;
        Extended term = 1;
        for (int p = 0; p < power; ++p) {
            term *= d;
        }
        sum += term * value.Weight;
    }
    return sum;
}

// Kolmogorov's D of a fit, at both sides of every jump of F*.
Extended KolmogorovD(const WeightedValues& sample, std::int64_t n, const LawFit& fit) {
    // Relies on ascending order with equal values side by side. In the sample 1, 2, 2, 3 the value
    // 2 has one value below it and three up to it, so F(2) is compared with both 0.25 and 0.75.
    Extended d = 0;
    Extended before = 0; // the frequencies below x
    for (std::size_t i = 0; i < sample.size();) {
        const double x = sample[i].X;
        Extended upTo = before + sample[i].Weight;
        std::size_t j = i;
        // Equal values are taken together first. Handled one by one they would compare F with
        // heights that F* does not take at this point.
        while (j + 1 < sample.size() && sample[j + 1].X == x) {
            ++j;
            upTo += sample[j].Weight;
        }
        const Extended f = LawDistribution(fit, x);
        d = std::max({d, std::fabs(before / n - f), std::fabs(upTo / n - f)});
        before = upTo;
        i = j + 1;
    }
    return d;
}

// Kolmogorov's D of a fit at the ends of an interval series's intervals, F* there the
// accumulated relative frequency: the values inside an interval are not known.
Extended KolmogorovAtEnds(const std::vector<double>& ends, const std::vector<Extended>& accumulated,
                          std::int64_t n, const LawFit& fit) {
    Extended d = 0;
    for (std::size_t j = 0; j < ends.size(); ++j) {
        // One comparison for each end is enough: the accumulated frequency at the end of an
        // interval is a single known value, with no jump to look at from two sides. The two
        // vectors run in parallel, entry j of one belonging to entry j of the other.
        d = std::max(d, std::fabs(accumulated[j] / n - LawDistribution(fit, ends[j])));
    }
    return d;
}

// One row of a histogram's table as the check takes it, the same for a raw and a grouped sample.
struct HistogramRow {
    double Low = 0;
    double High = 0;
    Extended Width = 0; // hj
    Extended Count = 0;
    Extended Relative = 0;
    std::optional<Extended> Density;
    std::string DensityReason; // why there is no density, when there is none
};

// What the program computes for a sample, as typed results: each constructor gathers them from
// its own sample's results, and one function takes the check's values from them.
struct TypedResults {
    std::int64_t N = 0;
    std::int32_t K = 0;
    // Empty for an interval series; H is empty where the intervals differ in width. FillValues
    // then leaves out the key, and the reason for that comes from Absent.
    std::optional<std::int64_t> M;
    std::optional<double> H;
    Extended Mean = 0;
    Extended UnbiasedVariance = 0;
    Extended BiasedVariance = 0;
    Extended StandardDeviation = 0;
    CharacteristicsResult Characteristics; // no items when it could not be computed
    std::vector<HistogramRow> EqualInterval;
    std::string EqualIntervalReason; // why there are no rows at all
    IntervalTable Counting;          // the counting boundaries and counts the criteria take
    std::vector<HistogramRow> EqualProbability;
    std::string EqualProbabilityReason;
    std::optional<PearsonResult> Pearson; // nullopt when it could not be computed
    std::optional<KolmogorovResult> Kolmogorov;
    // What the kind of the sample cannot give at all, by the key as AnswerKeys() writes it.
    std::map<std::string, std::string, std::less<>> Absent;
};

using LazyPearson = Lazy<std::optional<PearsonNumbers>>;

// An equal-interval table formed another way than the program's, with its width and its
// criterion of Pearson, computed when a key other than the table's needs it.
struct Recounted {
    // A width that is empty here means the program's h still holds. Pearson is kept with the table
    // it belongs to, so two different tables cannot share one result.
    IntervalTable Table;
    std::optional<double> Width;
    LazyPearson Pearson;
};

// What the slips recompute over the whole sample or table, the same for every key and every
// answer: each is computed the first time an answer needs it and kept for every judgement after,
// since the answers window judges again at every keystroke.
struct SlipValues {
    // Shared by the variants that keep the program's boundaries and fit, for example those with
    // another rule of merging or another size. A variant that changes either computes its own
    // edges.
    Lazy<std::vector<Extended>> Edges; // of the program's fit at its counting boundaries
    LazyPearson WithoutSubtraction;    // r = l − 1
    LazyPearson Unmerged;
    LazyPearson MergedByCount;
    LazyPearson OfSizeK;
    LazyPearson OfSizeNMinus1;
    LazyPearson OfBiasedSigma;
    Lazy<Extended> KolmogorovOfBiasedSigma;
    Lazy<Extended> ThirdPowers; // Σ (x − x̄)³ ni
    Lazy<Extended> FourthPowers;
    Lazy<Extended> NormalQuantile;
    Lazy<std::vector<Extended>> CriticalAtAlpha;
    Lazy<std::optional<Recounted>> LeftWholly;
    Lazy<std::optional<Recounted>> RightWholly;
    std::array<Lazy<std::optional<Recounted>>, 3> RoundedWidth; // to 1, 2 and 3 decimals
};

} // namespace

// Everything judge() works from. The constructors fill it once and it stays fixed afterwards,
// except for Slips, whose members are computed on demand. The same maps serve raw and grouped
// samples, so the judging has no branch for the kind of sample; the few slips that need the values
// themselves ask HasValues().
struct AnswerCheck::Values {
    /// Empty for a raw sample.
    std::optional<GroupedKind> Grouped;
    /// The values in ascending order, each with its frequency (none of frequency 0).
    WeightedValues Sample;
    /// Accumulated frequencies: of Sample, up to each value; of an interval series, up to each
    /// end a1, b1, …, bk of Ends.
    std::vector<Extended> SampleAccumulated;
    std::vector<double> Ends;
    std::vector<Extended> EndsAccumulated;
    TheoreticalLaw Law = TheoreticalLaw::Normal;
    double Alpha = DefaultSignificanceLevel;
    Conventions Choices;
    std::int64_t N = 0;
    std::int32_t K = 0;
    // Keyed by the key as written, with its row: "n", "ei_V3". Put lets in finite values only, so
    // a value found here can go straight into the exact decimal conversion.
    std::map<std::string, Extended, std::less<>> Program;
    // Why the quantities without a value have none, by key; and the rows of the tables.
    std::map<std::string, std::string, std::less<>> Reasons;
    // What the kind of the sample cannot give at all, by the key as AnswerKeys() writes it.
    std::map<std::string, std::string, std::less<>> Absent;
    int IntervalRows = 0;
    int ProbabilityRows = 0;
    int PearsonRows = 0;
    std::string PearsonReason;
    std::string IntervalReason;
    std::string ProbabilityReason;
    // What the slips start from.
    double H = 0;
    std::vector<Extended> Widths; // hj of the equal-interval table's rows, row j at j − 1
    Extended UnbiasedVariance = 0;
    Extended BiasedVariance = 0;
    Extended ChiSquareLow = 0; // χ²(α/2; n − 1)
    Extended ChiSquareHigh = 0;
    IntervalTable Intervals; // counting boundaries and counts, as the criteria take them
    // Counts after the merging, index 0 being group 1, whereas Intervals holds the counts before
    // it. The chain for chi2 pairs them with the student's expected frequencies.
    std::vector<Extended> PearsonCounts; // Vj of Pearson's groups, when the criterion applies
    LawFit Fit;
    SlipValues Slips;

    std::optional<Extended> Find(std::string_view key) const {
        const auto found = Program.find(key);
        if (found == Program.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // Drops an infinite or undefined value without a word. The key then has no value, and unless a
    // reason was noted elsewhere ReasonFor answers with its general text.
    void Put(std::string key, Extended value) {
        if (std::isfinite(value)) {
            Program[std::move(key)] = value;
        }
    }

    // The program's criterion; a slip that changes the fit or the boundaries drops Edges.
    PearsonSetup Setup() const {
        // Filled by position in the order of PearsonSetup's members. The last one points into this
        // object, so a setup must not outlive the Values it came from.
        return {Intervals.Bounds,  Intervals.Counts,         Fit,
                Merge::ByExpected, static_cast<Extended>(N), true,
                &Slips.Edges};
    }

    // Whether the values themselves are known: not of an interval series, whose values are
    // only counted by interval.
    bool HasValues() const { return Grouped != GroupedKind::Intervals; }

    // x(i), the i-th of the ordered values (1 ≤ i ≤ n).
    double OrderStatistic(std::int64_t i) const {
        // Finds the first value whose accumulated frequency reaches i. With the value 2 occurring
        // three times and 5 twice the accumulated frequencies are 3 and 5, so i = 3 gives 2 and i
        // = 4 gives 5. An i above n would point past the end.
        const auto at = std::lower_bound(SampleAccumulated.begin(), SampleAccumulated.end(),
                                         static_cast<Extended>(i));
        return Sample[static_cast<std::size_t>(at - SampleAccumulated.begin())].X;
    }

    // hj of row j of the equal-interval table.
    Extended Width(int row) const {
        // Rows are numbered from 1 and stored from 0. Without such a row the common h is returned,
        // which is 0 when there is none, so callers test the width before dividing by it.
        if (row >= 1 && row <= static_cast<int>(Widths.size())) {
            return Widths[static_cast<std::size_t>(row - 1)];
        }
        return H;
    }

    // D of a fit where the program seeks it: at the jumps of F*, or at the ends of an interval
    // series's intervals.
    Extended KolmogorovOf(const LawFit& fit) const {
        return HasValues() ? KolmogorovD(Sample, N, fit)
                           : KolmogorovAtEnds(Ends, EndsAccumulated, N, fit);
    }
};

namespace {

using Values = AnswerCheck::Values;

// Must spell keys as ParseKey accepts them, without leading zeros, since both sides meet in the
// same maps.
std::string RowKey(std::string_view stem, int row) {
    return std::string(stem) + IntToStr(row);
}

// Gives each characteristic either its value or a reason why there is none. When the whole
// calculation failed the result holds no items, so every Find comes back empty and all the keys
// get the same reason.
void AddCharacteristics(Values& v, const CharacteristicsResult& result) {
    const auto reasonOf = [](CharacteristicState state) -> std::string {
        switch (state) {
        case CharacteristicState::AllValuesEqual:
            return "не определена: все значения выборки равны";
        case CharacteristicState::NotPositive:
            return "не определён: коэффициент вариации имеет смысл для положительных значений";
        case CharacteristicState::Defined:
            break;
        }
        return {};
    };
    struct Single {
        CharacteristicId Id;
        const char* Key;
    };
    static constexpr Single singles[] = {
        {CharacteristicId::Median, "median"},
        {CharacteristicId::LowerQuartile, "q1"},
        {CharacteristicId::UpperQuartile, "q3"},
        {CharacteristicId::Mode, "mode"},
        {CharacteristicId::M2, "m2"},
        {CharacteristicId::M3, "m3"},
        {CharacteristicId::M4, "m4"},
        {CharacteristicId::Skewness, "skewness"},
        {CharacteristicId::Kurtosis, "kurtosis"},
        {CharacteristicId::Variation, "cv"},
        {CharacteristicId::StandardError, "se"},
        {CharacteristicId::StudentQuantile, "t"},
    };
    struct Pair {
        CharacteristicId Id;
        const char* Low;
        const char* High;
    };
    static constexpr Pair pairs[] = {
        {CharacteristicId::MeanInterval, "mean_ci_low", "mean_ci_high"},
        {CharacteristicId::VarianceInterval, "var_ci_low", "var_ci_high"},
        {CharacteristicId::DeviationInterval, "sd_ci_low", "sd_ci_high"},
    };
    std::string stopped = "не вычислена: вычисление характеристик не удалось";
    for (const Single& single : singles) {
        const Characteristic* item = result.Find(single.Id);
        if (item == nullptr) {
            v.Reasons[single.Key] = stopped;
        } else if (item->State != CharacteristicState::Defined) {
            v.Reasons[single.Key] = reasonOf(item->State);
        } else {
            v.Put(single.Key, item->Value);
        }
    }
    for (const Pair& pair : pairs) {
        if (const Characteristic* item = result.Find(pair.Id)) {
            v.Put(pair.Low, item->Low);
            v.Put(pair.High, item->High);
        } else {
            v.Reasons[pair.Low] = stopped;
            v.Reasons[pair.High] = stopped;
        }
    }
    // The two χ² quantiles are not a quantity a student can answer. They are kept so that the
    // limits of the variance can be worked out again from the student's own variance.
    if (const Characteristic* item = result.Find(CharacteristicId::ChiSquareQuantiles)) {
        v.ChiSquareLow = item->Low;
        v.ChiSquareHigh = item->High;
    }
}

void AddIntervalTables(Values& v, const TypedResults& results) {
    v.IntervalRows = static_cast<int>(results.EqualInterval.size());
    v.IntervalReason = results.EqualIntervalReason;
    // The boundaries the values were counted by, which need not be those shown in the table rows
    // below. The slips recount and refit from these, so that without a changed rule they arrive at
    // the program's own counts.
    v.Intervals = results.Counting;
    for (int j = 1; j <= v.IntervalRows; ++j) {
        const HistogramRow& row = results.EqualInterval[static_cast<std::size_t>(j - 1)];
        // Row j of the table is element j − 1 of the vector, and its keys carry j itself.
        v.Put(RowKey("ei_A", j), row.Low);
        v.Put(RowKey("ei_B", j), row.High);
        v.Put(RowKey("ei_V", j), row.Count);
        v.Put(RowKey("ei_p", j), row.Relative);
        if (row.Density) {
            v.Put(RowKey("ei_f", j), *row.Density);
        } else {
            v.Reasons[RowKey("ei_f", j)] = row.DensityReason;
        }
    }

    v.ProbabilityRows = static_cast<int>(results.EqualProbability.size());
    v.ProbabilityReason = results.EqualProbabilityReason;
    for (int j = 1; j <= v.ProbabilityRows; ++j) {
        const HistogramRow& row = results.EqualProbability[static_cast<std::size_t>(j - 1)];
        v.Put(RowKey("ep_A", j), row.Low);
        v.Put(RowKey("ep_B", j), row.High);
        v.Put(RowKey("ep_V", j), row.Count);
        v.Put(RowKey("ep_p", j), row.Relative);
        if (row.Density) {
            v.Put(RowKey("ep_f", j), *row.Density);
        } else {
            v.Reasons[RowKey("ep_f", j)] = row.DensityReason;
        }
    }
}

void AddCriteria(Values& v, const TypedResults& results) {
    static constexpr const char* pearsonKeys[] = {"chi2", "df", "chi2_critical", "pearson_p"};
    static constexpr const char* kolmogorovKeys[] = {"D", "lambda", "lambda_critical",
                                                     "kolmogorov_p"};
    if (results.Pearson) {
        const PearsonResult& pearson = *results.Pearson;
        // Taken over before it is known whether the criterion applies. The slips that refit start
        // from it and look at Fit.Defined themselves.
        v.Fit = pearson.Fit;
        if (!pearson.NotApplicable.empty()) {
            v.PearsonReason = pearson.NotApplicable;
        } else {
            v.PearsonRows = static_cast<int>(pearson.Groups.size());
            for (const PearsonGroup& group : pearson.Groups) {
                v.PearsonCounts.push_back(group.Count);
            }
            for (int j = 1; j <= v.PearsonRows; ++j) {
                v.Put(RowKey("pearson_np", j),
                      pearson.Groups[static_cast<std::size_t>(j - 1)].Expected);
            }
        }
        // There are three outcomes. A criterion that does not apply gives a reason for all its
        // keys; one that applies but cannot decide gives the expected frequencies and a reason for
        // the other four keys; one that decides gives them all.
        if (pearson.Decides()) {
            v.Put("chi2", pearson.ChiSquare);
            v.Put("df", pearson.DegreesOfFreedom);
            v.Put("chi2_critical", pearson.Critical);
            v.Put("pearson_p", pearson.PValue);
        } else {
            for (const char* key : pearsonKeys) {
                v.Reasons[key] = pearson.NotApplicable.empty()
                                     ? "вывод невозможен: мало интервалов после объединения"
                                     : pearson.NotApplicable;
            }
        }
    } else {
        v.PearsonReason = "критерий Пирсона не вычислен";
        for (const char* key : pearsonKeys) {
            v.Reasons[key] = v.PearsonReason;
        }
    }
    if (results.Kolmogorov) {
        const KolmogorovResult& kolmogorov = *results.Kolmogorov;
        if (kolmogorov.NotApplicable.empty()) {
            v.Put("D", kolmogorov.D);
            v.Put("lambda", kolmogorov.Lambda);
            v.Put("lambda_critical", kolmogorov.Critical);
            v.Put("kolmogorov_p", kolmogorov.PValue);
        } else {
            for (const char* key : kolmogorovKeys) {
                v.Reasons[key] = kolmogorov.NotApplicable;
            }
        }
    } else {
        for (const char* key : kolmogorovKeys) {
            v.Reasons[key] = "критерий Колмогорова не вычислен";
        }
    }
}

// The check's values of a sample from its typed results, whichever kind of sample gave them.
void FillValues(Values& v, const TypedResults& results) {
    // Runs once for each AnswerCheck, after the constructor has stored the sample, the law and the
    // level. Widths is appended to, so a second run on the same object would double it.
    v.N = results.N;
    v.K = results.K;
    v.UnbiasedVariance = results.UnbiasedVariance;
    v.BiasedVariance = results.BiasedVariance;
    v.Put("n", static_cast<Extended>(results.N));
    v.Put("k", results.K);
    if (results.M) {
        v.Put("M", *results.M);
    }
    // Where there is no common width v.H stays 0 and the key "h" is missing. The chain for ei_f
    // tests for that missing key to switch to the width of each row.
    if (results.H) {
        v.H = *results.H;
        v.Put("h", v.H);
    }
    for (const HistogramRow& row : results.EqualInterval) {
        v.Widths.push_back(row.Width);
    }
    v.Put("mean", results.Mean);
    v.Put("var", results.UnbiasedVariance);
    v.Put("var_biased", results.BiasedVariance);
    v.Put("sd", results.StandardDeviation);
    v.Absent = results.Absent;
    AddCharacteristics(v, results.Characteristics);
    AddIntervalTables(v, results);
    AddCriteria(v, results);
}

// Why a key has no value.
std::string ReasonFor(const Values& v, const ParsedKey& key) {
    // Goes from the general to the particular: first what this kind of sample cannot have, looked
    // up by the table's spelling; then a reason noted for the exact key; last the size of the
    // table. Asked for "ei_V12" in a table of 7 rows, it answers that the table has 7 rows.
    if (const auto absent = v.Absent.find(key.Entry->Key); absent != v.Absent.end()) {
        return absent->second;
    }
    if (const auto found = v.Reasons.find(key.Text); found != v.Reasons.end()) {
        return found->second;
    }
    const std::string_view name = key.Entry->Key;
    const auto rows = [](int count) { return "в таблице строк: " + IntToStr(count); };
    if (name.starts_with("ei_")) {
        return v.IntervalReason.empty() ? rows(v.IntervalRows) : v.IntervalReason;
    }
    if (name.starts_with("ep_")) {
        return v.ProbabilityReason.empty() ? rows(v.ProbabilityRows) : v.ProbabilityReason;
    }
    if (name.starts_with("pearson_np")) {
        return v.PearsonReason.empty() ? rows(v.PearsonRows) : v.PearsonReason;
    }
    return "не вычислена для этой выборки";
}

// ----- what the student's own answers lead to -----

// The values a recomputation takes: the student's where the student's answer is right, the
// program's elsewhere; it notes which of the student's it took.
class Inputs {
public:
    // Keeps references to both arguments, so it is made for one recomputation and dropped at once.
    // The accepted answers must not change while it is in use.
    Inputs(const Values& values, const std::map<std::string, Extended, std::less<>>& accepted)
        : values_(values), accepted_(accepted) {}

    std::optional<Extended> operator()(std::string_view key) const {
        if (const auto found = accepted_.find(key); found != accepted_.end()) {
            // Noted at the look-up, whether or not a candidate comes of it. The list may name a
            // key twice; judge() only asks whether a key is in it.
            used_.emplace_back(key);
            return found->second;
        }
        // A value of the program is not noted. An empty used() thus tells judge() that the
        // recomputation rested on nothing of the student's.
        return values_.Find(key);
    }
    std::optional<Extended> operator()(std::string_view stem, int row) const {
        return (*this)(RowKey(stem, row));
    }
    const std::vector<std::string>& used() const { return used_; }

private:
    const Values& values_;
    const std::map<std::string, Extended, std::less<>>& accepted_;
    mutable std::vector<std::string> used_;
};

using Candidates = std::vector<Extended>;

// Adds a candidate made of inputs that all have a value.
template <typename... Optionals, typename Make>
void From(Candidates& out, Make make, const Optionals&... inputs) {
    // With any input missing there is simply no candidate. The same holds when the formula raises
    // an error or ends in something not finite, so the formulas can divide and take roots without
    // guarding each case themselves. The inputs reach the formula in the order they are listed
    // after it.
    if ((inputs.has_value() && ...)) {
        try {
            const Extended value = make(*inputs...);
            if (std::isfinite(value)) {
                out.push_back(value);
            }
        } catch (const std::exception&) {
        }
    }
}

struct Chain {
    std::string_view Key;
    // A plain function pointer: the lambdas of the table cannot capture, so what they need comes
    // through the arguments.
    Candidates (*Recompute)(const Values&, const Inputs&, const ParsedKey&);
};

// Raises instead of returning "not a number"; inside From this means no candidate.
Extended Root(Extended value) {
    if (value < 0) {
        throw EInvalidOp();
    }
    return std::sqrt(value);
}

// For each quantity, how it follows from others. judge() stops at the first entry with the key, so
// a quantity has one entry, and several routes to it are several candidates of that entry.
// Quantities without an entry, such as the mean or D, can be right only against the program's own
// value. Each entry asks for its inputs through Inputs, which puts in the student's accepted
// numbers.
const Chain kChains[] = {
    {"var",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         // For the sample 1, 2, 4 the mean is 2.333…; a student who goes on with 2.3 gets the
         // squares 1.69 + 0.09 + 2.89 = 4.67 and a variance of 2.335 instead of 2.3333. This is
         // how such an answer comes to be accepted.
         From(
             c, [&](Extended m) { return PowerSum(v.Sample, m, 2) / (v.N - 1); }, in("mean"));
         return c;
     }},
    {"var_biased",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended m) { return PowerSum(v.Sample, m, 2) / v.N; }, in("mean"));
         return c;
     }},
    {"sd",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         // Two routes, since the student may have taken the root of a rounded variance or have
         // worked from a rounded mean directly. The answer may match either.
         From(c, Root, in("var"));
         From(
             c, [&](Extended m) { return Root(PowerSum(v.Sample, m, 2) / (v.N - 1)); }, in("mean"));
         return c;
     }},
    {"m2",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended m) { return PowerSum(v.Sample, m, 2) / v.N; }, in("mean"));
         return c;
     }},
    {"m3",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended m) { return PowerSum(v.Sample, m, 3) / v.N; }, in("mean"));
         return c;
     }},
    {"m4",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended m) { return PowerSum(v.Sample, m, 4) / v.N; }, in("mean"));
         return c;
     }},
    {"skewness",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         // m2 times its root is m2 to the power 3/2: with m2 = 4 and m3 = 4 this is 4 / (4 · 2) =
         // 0.5. A zero or negative m2 gives no candidate.
         From(
             c, [](Extended m2, Extended m3) { return CheckedDivide(m3, m2 * Root(m2)); }, in("m2"),
             in("m3"));
         return c;
     }},
    {"kurtosis",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [](Extended m2, Extended m4) { return CheckedDivide(m4, m2 * m2) - 3; }, in("m2"),
             in("m4"));
         return c;
     }},
    {"cv",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [](Extended s, Extended m) { return CheckedDivide(s, m) * 100; }, in("sd"),
             in("mean"));
         return c;
     }},
    {"se",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended s) { return s / std::sqrt(static_cast<Extended>(v.N)); }, in("sd"));
         return c;
     }},
    {"mean_ci_low",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [](Extended m, Extended t, Extended e) { return m - t * e; }, in("mean"), in("t"),
             in("se"));
         return c;
     }},
    {"mean_ci_high",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [](Extended m, Extended t, Extended e) { return m + t * e; }, in("mean"), in("t"),
             in("se"));
         return c;
     }},
    {"var_ci_low",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         // The lower limit divides by the larger quantile and the upper limit, further down, by
         // the smaller one. Only the variance can be the student's here; both quantiles are the
         // program's.
         From(
             c, [&](Extended s2) { return CheckedDivide((v.N - 1) * s2, v.ChiSquareHigh); },
             in("var"));
         return c;
     }},
    {"var_ci_high",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended s2) { return CheckedDivide((v.N - 1) * s2, v.ChiSquareLow); },
             in("var"));
         return c;
     }},
    {"sd_ci_low",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(c, Root, in("var_ci_low"));
         return c;
     }},
    {"sd_ci_high",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(c, Root, in("var_ci_high"));
         return c;
     }},
    {"ei_A<j>",
     [](const Values&, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         // The first row has no row before it to follow from. For the others the left end is
         // either the previous right end or the previous left end plus h, and each route can carry
         // a different rounding.
         if (key.Row > 1) {
             From(
                 c, [](Extended b) { return b; }, in("ei_B", key.Row - 1));
             From(
                 c, [](Extended a, Extended h) { return a + h; }, in("ei_A", key.Row - 1), in("h"));
         }
         return c;
     }},
    {"ei_B<j>",
     [](const Values&, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         From(
             c, [](Extended a, Extended h) { return a + h; }, in("ei_A", key.Row), in("h"));
         return c;
     }},
    {"ei_p<j>",
     [](const Values& v, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         From(
             c, [&](Extended count) { return count / v.N; }, in("ei_V", key.Row));
         return c;
     }},
    {"ei_f<j>",
     [](const Values& v, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         From(
             c, [](Extended p, Extended h) { return CheckedDivide(p, h); }, in("ei_p", key.Row),
             in("h"));
         From(
             c, [&](Extended count, Extended h) { return CheckedDivide(count, v.N * h); },
             in("ei_V", key.Row), in("h"));
         // Without a common h both candidates above are missing, as they ask for "h"; the width of
         // this row then comes from the program.
         if (!v.Find("h")) {
             // Intervals of unequal width: each row's own hj.
             const Extended width = v.Width(key.Row);
             From(
                 c, [&](Extended p) { return CheckedDivide(p, width); }, in("ei_p", key.Row));
             From(
                 c, [&](Extended count) { return CheckedDivide(count, v.N * width); },
                 in("ei_V", key.Row));
         }
         return c;
     }},
    {"ep_A<j>",
     [](const Values&, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         if (key.Row > 1) {
             From(
                 c, [](Extended b) { return b; }, in("ep_B", key.Row - 1));
         }
         return c;
     }},
    {"ep_p<j>",
     [](const Values& v, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         From(
             c, [&](Extended count) { return count / v.N; }, in("ep_V", key.Row));
         return c;
     }},
    {"ep_f<j>",
     [](const Values&, const Inputs& in, const ParsedKey& key) {
         Candidates c;
         From(
             c, [](Extended p, Extended a, Extended b) { return CheckedDivide(p, b - a); },
             in("ep_p", key.Row), in("ep_A", key.Row), in("ep_B", key.Row));
         return c;
     }},
    {"chi2",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         if (v.PearsonCounts.empty()) {
             return c;
         }
         // The groups' counts are the program's: only the n·pj come from the answers.
         Extended sum = 0;
         // Every group is needed: one expected frequency that is missing or not above zero ends
         // the entry without a candidate, since a sum over part of the groups is not the
         // statistic. Groups the student did not fill in, or filled in wrongly, use the program's
         // frequency.
         for (int j = 1; j <= static_cast<int>(v.PearsonCounts.size()); ++j) {
             const std::optional<Extended> expected = in("pearson_np", j);
             if (!expected || *expected <= 0) {
                 return c;
             }
             const Extended deviation =
                 v.PearsonCounts[static_cast<std::size_t>(j - 1)] - *expected;
             sum += deviation * deviation / *expected;
         }
         c.push_back(sum);
         return c;
     }},
    {"chi2_critical",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c,
             [&](Extended r) {
                 // An accepted number of degrees is a whole number anyway; the test keeps anything
                 // else away from the distribution, and the error raised here becomes a missing
                 // candidate in From.
                 if (r < 1 || r != std::floor(r)) {
                     throw EInvalidOp();
                 }
                 const boost::math::chi_squared_distribution<Extended> law(r);
                 return BoostChecked([&] {
                     return boost::math::quantile(boost::math::complement(law, Extended{v.Alpha}));
                 });
             },
             in("df"));
         return c;
     }},
    {"pearson_p",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c,
             [&](Extended r, Extended chi2) {
                 if (r < 1 || r != std::floor(r) || chi2 < 0) {
                     throw EInvalidOp();
                 }
                 const boost::math::chi_squared_distribution<Extended> law(r);
                 return BoostChecked(
                     [&] { return boost::math::cdf(boost::math::complement(law, chi2)); });
             },
             in("df"), in("chi2"));
         return c;
     }},
    {"lambda",
     [](const Values& v, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [&](Extended d) { return d * std::sqrt(static_cast<Extended>(v.N)); }, in("D"));
         return c;
     }},
    {"kolmogorov_p",
     [](const Values&, const Inputs& in, const ParsedKey&) {
         Candidates c;
         From(
             c, [](Extended lambda) { return KolmogorovTail(lambda); }, in("lambda"));
         return c;
     }},
};

// ----- the slips -----

struct Slip {
    // Put after "похоже, " in the explanation, so it is phrased to continue that sentence.
    std::string_view Name;
    /// The symbol of the value the slip gives, where it is not the quantity's own.
    std::string_view Symbol;
    // Spelled as in kKeys, with the row marker, so that one entry covers all the rows of a table.
    std::vector<std::string_view> Keys;
    Candidates (*Recompute)(const Values&, const ParsedKey&);
};

// The criteria's and the tables' keys a changed interval table changes.
Candidates IntervalTableValue(const Values& v, const std::optional<Recounted>& recounted,
                              const ParsedKey& key) {
    // Without a table the slip has nothing to offer for this sample. Otherwise the mode and the
    // rows are read off the table directly, and what is left goes to the criterion of Pearson,
    // which is computed only when a key gets that far.
    if (!recounted) {
        return {};
    }
    const IntervalTable& table = recounted->Table;
    const int k = static_cast<int>(table.Counts.size()) - 1;
    const int j = key.Row;
    const Extended size = v.N;
    const Extended h = recounted->Width ? *recounted->Width : v.H;
    if (key.Is("mode")) {
        if (const std::optional<Extended> mode = ModeOf(table)) {
            return {*mode};
        }
        return {};
    }
    if (j >= 1 && j <= k) {
        const Extended count = table.Counts[static_cast<std::size_t>(j)];
        if (key.Is("ei_A<j>")) {
            return {static_cast<Extended>(table.Bounds[static_cast<std::size_t>(j - 1)])};
        }
        if (key.Is("ei_B<j>")) {
            return {static_cast<Extended>(table.Bounds[static_cast<std::size_t>(j)])};
        }
        if (key.Is("ei_V<j>")) {
            return {count};
        }
        if (key.Is("ei_p<j>")) {
            return {count / size};
        }
        if (key.Is("ei_f<j>") && h != 0) {
            return {count / (size * h)};
        }
    }
    return PearsonValue(recounted->Pearson.Get([&] {
        PearsonSetup setup = v.Setup();
        // The shared edges hold for the program's boundaries only. A slip that just moves values
        // between neighbouring intervals keeps those boundaries and can go on using them; a
        // rounded width cannot.
        if (table.Bounds != setup.Bounds) {
            setup.Edges = nullptr;
        }
        setup.Bounds = table.Bounds;
        setup.Counts = table.Counts;
        return Pearson(setup, v.Alpha);
    }),
                        key);
}

Candidates BoundaryWholly(const Values& v, const ParsedKey& key, OnBoundary rule) {
    // Each rule has its own Lazy because a Lazy keeps the first result it is given.
    const Lazy<std::optional<Recounted>>& lazy =
        rule == OnBoundary::Left ? v.Slips.LeftWholly : v.Slips.RightWholly;
    return IntervalTableValue(v, lazy.Get([&]() -> std::optional<Recounted> {
        // An interval series's values lie inside its intervals, none on a boundary.
        if (!v.HasValues()) {
            return std::nullopt;
        }
        IntervalTable table{v.Intervals.Bounds, CountOver(v.Sample, v.Intervals.Bounds, rule)};
        // When no value lies on an inner boundary the rule changes nothing, and the slip must not
        // be offered as an explanation for a table equal to the program's.
        if (table.Counts == v.Intervals.Counts) {
            return std::nullopt;
        }
        return Recounted{std::move(table), std::nullopt, {}};
    }),
                              key);
}

template <int Decimals> Candidates RoundedWidth(const Values& v, const ParsedKey& key) {
    static_assert(Decimals >= 1 && Decimals <= 3);
    const auto& lazy = v.Slips.RoundedWidth[static_cast<std::size_t>(Decimals - 1)];
    return IntervalTableValue(v, lazy.Get([&]() -> std::optional<Recounted> {
        // The intervals of an interval series are given, not built from h.
        if (!v.HasValues()) {
            return std::nullopt;
        }
        // A made-up answer with the wanted number of decimals, so that TextLike does the rounding:
        // h = 1.2345 with two decimals is written "1,23" and read back. This way h is rounded in
        // decimal digits, half away from zero, as the answers are.
        AnswerNumber unit;
        unit.Unit = -Decimals;
        unit.MantissaDecimals = Decimals;
        Extended rounded = 0;
        // A width that equals h again explains nothing, and one rounded down to 0 or below cannot
        // build intervals.
        if (!TryStrToFloat(TextLike(v.H, unit), rounded) || rounded == v.H || rounded <= 0) {
            return std::nullopt;
        }
        const double h = StoreDouble(rounded);
        const int k = v.IntervalRows;
        IntervalTable table;
        table.Bounds.push_back(v.Sample.front().X);
        for (int j = 1; j <= k; ++j) {
            // Each boundary is built from the one before it, starting at the smallest value, with
            // as many intervals as the program has. If h was rounded down, the last boundary falls
            // short of the largest value, and CountOver puts the values beyond it into the last
            // interval.
            table.Bounds.push_back(StoreDouble(static_cast<Extended>(table.Bounds.back()) + h));
        }
        table.Counts = CountOver(v.Sample, table.Bounds, OnBoundary::Halves);
        return Recounted{std::move(table), h, {}};
    }),
                              key);
}

// The keys of the criterion of Pearson.
#define PEARSON_KEYS "chi2", "df", "chi2_critical", "pearson_p", "pearson_np<j>"

// What each quantity becomes when another number stands in the place of n. Everything else, the
// deviation, the quantile, D and the counts, stays the program's, so the difference comes from the
// size alone. The Lazy passed in must belong to this size, because it keeps the first result it
// computes.
Candidates WithSize(const Values& v, const ParsedKey& key, Extended size,
                    const LazyPearson& pearson) {
    const Extended s = std::sqrt(v.UnbiasedVariance);
    const auto t = v.Find("t");
    const auto mean = v.Find("mean");
    if (key.Is("se")) {
        return {s / std::sqrt(size)};
    }
    if ((key.Is("mean_ci_low") || key.Is("mean_ci_high")) && t && mean) {
        const Extended half = *t * s / std::sqrt(size);
        return {key.Is("mean_ci_low") ? *mean - half : *mean + half};
    }
    if (key.Is("lambda") || key.Is("kolmogorov_p")) {
        const auto d = v.Find("D");
        if (!d) {
            return {};
        }
        const Extended lambda = *d * std::sqrt(size);
        return {key.Is("lambda") ? lambda : KolmogorovTail(lambda)};
    }
    if (key.Is("m3") || key.Is("m4")) {
        const int power = key.Is("m3") ? 3 : 4;
        const Lazy<Extended>& powers = power == 3 ? v.Slips.ThirdPowers : v.Slips.FourthPowers;
        // The sum does not depend on the size, so it is kept without the division.
        return {powers.Get([&] { return PowerSum(v.Sample, v.Find("mean").value_or(0), power); }) /
                size};
    }
    if (key.Is("ei_p<j>") || key.Is("ei_f<j>")) {
        const auto count = v.Find(RowKey("ei_V", key.Row));
        if (!count) {
            return {};
        }
        if (key.Is("ei_p<j>")) {
            return {*count / size};
        }
        const Extended width = v.Width(key.Row);
        return width != 0 ? Candidates{*count / (size * width)} : Candidates{};
    }
    if (key.Is("ep_p<j>") || key.Is("ep_f<j>")) {
        const auto count = v.Find(RowKey("ep_V", key.Row));
        const auto a = v.Find(RowKey("ep_A", key.Row));
        const auto b = v.Find(RowKey("ep_B", key.Row));
        if (!count || !a || !b) {
            return {};
        }
        if (key.Is("ep_p<j>")) {
            return {*count / size};
        }
        return *b != *a ? Candidates{*count / (size * (*b - *a))} : Candidates{};
    }
    // Keys not handled above end here; PearsonValue gives nothing for those that are not its own,
    // which also covers a confidence limit whose mean or t is missing.
    return PearsonValue(pearson.Get([&] {
        PearsonSetup setup = v.Setup();
        setup.Size = size;
        return Pearson(setup, v.Alpha);
    }),
                        key);
}

// The median of x(first)..x(last).
Extended MedianOf(const Values& v, std::int64_t first, std::int64_t last) {
    const std::int64_t count = last - first + 1;
    // For x(1)..x(5) the middle is 1 + 2 = 3, the value itself. For x(1)..x(4) it is also 3, and
    // the mean of x(2) and x(3) is taken.
    const std::int64_t middle = first + count / 2;
    if (count % 2 == 1) {
        return v.OrderStatistic(middle);
    }
    return (static_cast<Extended>(v.OrderStatistic(middle - 1)) + v.OrderStatistic(middle)) / 2;
}

const std::vector<Slip>& Slips() {
    // The order decides which explanation a student reads, since judge() stops at the first slip
    // whose value matches. The list is built on the first call and kept.
    static const std::vector<Slip> slips = {
        {"взята смещённая оценка дисперсии",
         "S²",
         {"var"},
         [](const Values& v, const ParsedKey&) { return Candidates{v.BiasedVariance}; }},
        {"взята несмещённая оценка дисперсии",
         "S²ₒ",
         {"var_biased", "m2"},
         [](const Values& v, const ParsedKey&) { return Candidates{v.UnbiasedVariance}; }},
        {"взята смещённая оценка с. к. о.",
         "S",
         {"sd"},
         [](const Values& v, const ParsedKey&) { return Candidates{std::sqrt(v.BiasedVariance)}; }},
        {"с. к. о. взято из смещённой оценки дисперсии",
         "",
         {"se", "cv", "mean_ci_low", "mean_ci_high"},
         [](const Values& v, const ParsedKey& key) {
             const Extended s = std::sqrt(v.BiasedVariance);
             const Extended error = s / std::sqrt(static_cast<Extended>(v.N));
             const auto mean = v.Find("mean");
             const auto t = v.Find("t");
             // Answered first because the standard error does not need the mean, which the other
             // keys of this slip do.
             if (key.Is("se")) {
                 return Candidates{error};
             }
             if (!mean || *mean == 0) {
                 return Candidates{};
             }
             if (key.Is("cv")) {
                 return Candidates{s / *mean * 100};
             }
             if (!t) {
                 return Candidates{};
             }
             return Candidates{key.Is("mean_ci_low") ? *mean - *t * error : *mean + *t * error};
         }},
        {"число степеней свободы взято r = l − 1, без вычета оценённых параметров",
         "",
         {"df", "chi2_critical", "pearson_p"},
         [](const Values& v, const ParsedKey& key) {
             // The statistic and the expected frequencies do not depend on r, so they are not
             // among the keys of this slip; the critical value and the p-value change with it.
             return PearsonValue(v.Slips.WithoutSubtraction.Get([&] {
                 PearsonSetup setup = v.Setup();
                 setup.SubtractParameters = false;
                 return Pearson(setup, v.Alpha);
             }),
                                 key);
         }},
        {"χ²кр взят как квантиль уровня α, а не правого хвоста (1 − α)",
         "",
         {"chi2_critical"},
         [](const Values& v, const ParsedKey&) {
             // The program's critical value leaves α to its right; here α lies to the left, the
             // mistake of reading the wrong tail. The list of candidates itself is kept, so a
             // missing df is remembered as "none" as well.
             return v.Slips.CriticalAtAlpha.Get([&] {
                 const auto r = v.Find("df");
                 if (!r) {
                     return Candidates{};
                 }
                 const boost::math::chi_squared_distribution<Extended> law(*r);
                 return Candidates{
                     BoostChecked([&] { return boost::math::quantile(law, Extended{v.Alpha}); })};
             });
         }},
        {"вместо квантиля Стьюдента взят квантиль нормального закона",
         "",
         {"t", "mean_ci_low", "mean_ci_high"},
         [](const Values& v, const ParsedKey& key) {
             // For α = 0.05 this is the quantile at 0.975, about 1.96.
             const Extended z = v.Slips.NormalQuantile.Get([&] {
                 return BoostChecked([&] {
                     return boost::math::quantile(boost::math::normal_distribution<Extended>(),
                                                  1 - Extended{v.Alpha} / 2);
                 });
             });
             const auto mean = v.Find("mean");
             const auto error = v.Find("se");
             if (key.Is("t")) {
                 return Candidates{z};
             }
             if (!mean || !error) {
                 return Candidates{};
             }
             return Candidates{key.Is("mean_ci_low") ? *mean - z * *error : *mean + z * *error};
         }},
        {"вместо n взято число интервалов k",
         "",
         {"se", "mean_ci_low", "mean_ci_high", "lambda", "kolmogorov_p", "ei_p<j>", "ei_f<j>",
          "ep_p<j>", "ep_f<j>", PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             return WithSize(v, key, v.K, v.Slips.OfSizeK);
         }},
        {"вместо n взято n − 1",
         "",
         {"se", "mean_ci_low", "mean_ci_high", "lambda", "kolmogorov_p", "m3", "m4", "ei_p<j>",
          "ei_f<j>", "ep_p<j>", "ep_f<j>", PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             return WithSize(v, key, v.N - 1, v.Slips.OfSizeNMinus1);
         }},
        {"соседние интервалы с n·pj < 5 не объединены",
         "",
         {PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             return PearsonValue(v.Slips.Unmerged.Get([&] {
                 PearsonSetup setup = v.Setup();
                 setup.Merging = Merge::None;
                 return Pearson(setup, v.Alpha);
             }),
                                 key);
         }},
        {"интервалы объединены по Vj < 5, а не по n·pj < 5",
         "",
         {PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             return PearsonValue(v.Slips.MergedByCount.Get([&] {
                 PearsonSetup setup = v.Setup();
                 setup.Merging = Merge::ByCount;
                 return Pearson(setup, v.Alpha);
             }),
                                 key);
         }},
        {"значение на границе интервалов отнесено целиком к левому интервалу",
         "",
         {"ei_V<j>", "ei_p<j>", "ei_f<j>", "mode", PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             return BoundaryWholly(v, key, OnBoundary::Left);
         }},
        {"значение на границе интервалов отнесено целиком к правому интервалу",
         "",
         {"ei_V<j>", "ei_p<j>", "ei_f<j>", "mode", PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             return BoundaryWholly(v, key, OnBoundary::Right);
         }},
        {"h округлена до 3 знаков после запятой до построения границ",
         "",
         {"ei_A<j>", "ei_B<j>", "ei_V<j>", "ei_p<j>", "ei_f<j>", PEARSON_KEYS},
         RoundedWidth<3>},
        {"h округлена до 2 знаков после запятой до построения границ",
         "",
         {"ei_A<j>", "ei_B<j>", "ei_V<j>", "ei_p<j>", "ei_f<j>", PEARSON_KEYS},
         RoundedWidth<2>},
        {"h округлена до 1 знака после запятой до построения границ",
         "",
         {"ei_A<j>", "ei_B<j>", "ei_V<j>", "ei_p<j>", "ei_f<j>", PEARSON_KEYS},
         RoundedWidth<1>},
        {"σ нормального закона взято из смещённой оценки дисперсии",
         "",
         {"D", "lambda", "kolmogorov_p", PEARSON_KEYS},
         [](const Values& v, const ParsedKey& key) {
             // Only the normal law takes its σ from this estimate, so for another law, or without
             // a fit, there is nothing to compare.
             if (v.Law != TheoreticalLaw::Normal || !v.Fit.Defined) {
                 return Candidates{};
             }
             LawFit fit = v.Fit;
             fit.Second = std::sqrt(v.BiasedVariance);
             fit.StandardDeviation = fit.Second;
             if (key.Is("D") || key.Is("lambda") || key.Is("kolmogorov_p")) {
                 // D has to be sought over the whole sample again with the new σ; λ and its
                 // p-value then follow from it cheaply.
                 const Extended d =
                     v.Slips.KolmogorovOfBiasedSigma.Get([&] { return v.KolmogorovOf(fit); });
                 const Extended lambda = d * std::sqrt(static_cast<Extended>(v.N));
                 return Candidates{key.Is("D")        ? d
                                   : key.Is("lambda") ? lambda
                                                      : KolmogorovTail(lambda)};
             }
             return PearsonValue(v.Slips.OfBiasedSigma.Get([&] {
                 PearsonSetup setup = v.Setup();
                 setup.Fit = fit;
                 // The fit is no longer the one the shared edges were computed for, so this
                 // variant computes its own.
                 setup.Edges = nullptr;
                 return Pearson(setup, v.Alpha);
             }),
                                 key);
         }},
        {"квартили взяты как медианы половин выборки",
         "",
         {"q1", "q3"},
         [](const Values& v, const ParsedKey& key) {
             // The halves of an odd sample without its median: with it they give Tukey's
             // hinges, which for an odd n are the program's own quartiles. An interval
             // series has no values to halve.
             if (!v.HasValues()) {
                 return Candidates{};
             }
             // Integer division leaves the median of an odd sample out: for n = 9 the halves are
             // x(1)..x(4) and x(6)..x(9), for n = 8 they are x(1)..x(4) and x(5)..x(8).
             const std::int64_t half = v.N / 2;
             return Candidates{key.Is("q1") ? MedianOf(v, 1, half)
                                            : MedianOf(v, v.N - half + 1, v.N)};
         }},
    };
    return slips;
}

#undef PEARSON_KEYS

bool SlipApplies(const Slip& slip, const ParsedKey& key) {
    return std::find(slip.Keys.begin(), slip.Keys.end(), key.Entry->Key) != slip.Keys.end();
}

} // namespace

// ----- public -----

std::span<const AnswerKey> AnswerKeys() {
    return kKeys;
}

bool IsAnswerKey(std::string_view key) {
    return ParseKey(key).Entry != nullptr;
}

std::string AnswerKeyName(std::string_view key) {
    const ParsedKey parsed = ParseKey(key);
    // An unknown key gives an empty string. The row is put into the name without asking whether
    // any sample has it.
    return parsed.Entry == nullptr ? std::string() : WithRow(parsed.Entry->Name, parsed.Row);
}

bool IsAnswerNumber(std::string_view text) {
    return ReadNumber(text).has_value();
}

std::string JudgementText(const AnswerJudgement& judgement) {
    std::string text;
    switch (judgement.Verdict) {
    case AnswerVerdict::Right:
        text = "верно";
        break;
    case AnswerVerdict::RightWithinRounding:
        text = "верно с точностью округления";
        break;
    case AnswerVerdict::Wrong:
        text = "неверно";
        break;
    }
    if (!judgement.Explanation.empty()) {
        text += ": " + judgement.Explanation;
    }
    return text;
}

std::vector<AnswerSlip> AnswerSlips() {
    std::vector<AnswerSlip> out;
    for (const Slip& slip : Slips()) {
        out.push_back({slip.Name, slip.Keys});
    }
    return out;
}

namespace {

// The raw sample's typed results, as its tables show them.
TypedResults RawResults(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                        const Conventions& conventions) {
    TypedResults r;
    r.N = stats.SampleSize;
    r.K = stats.IntervalCount;
    r.M = stats.ValuesPerInterval;
    const double mean = SampleMean(stats);
    const SampleSpreadResult spread = SampleSpread(stats, mean);
    r.Mean = mean;
    r.UnbiasedVariance = spread.UnbiasedVariance;
    r.BiasedVariance = spread.BiasedVariance;
    r.StandardDeviation = spread.StandardDeviation;
    const std::int32_t n = stats.SampleSize;
    const Extended size = n;
    // At least 1, since the next line divides by it.
    const std::int32_t k = std::max(stats.IntervalCount, std::int32_t{1});
    const double h = StoreDouble((static_cast<Extended>(X(stats, n)) - X(stats, 1)) / k);
    r.H = h;
    // Each group of results has its own guard here and below. A failure leaves that group empty,
    // which the filling turns into reasons, and the other quantities can still be checked.
    try {
        r.Characteristics = Characteristics(stats, alpha, conventions);
    } catch (const std::exception&) {
    }

    r.Counting.Bounds = EqualIntervalBounds(stats);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    r.Counting.Counts.assign(counts.begin(), counts.end());
    // The table's boundaries are the nominal ones, s(j) = s(j − 1) + h, as it shows them.
    double left = X(stats, 1);
    // Each right end becomes the next left end, so the shown rows join without gaps. The counts
    // come from the counting boundaries above and not from these ends.
    for (int j = 1; j <= stats.IntervalCount; ++j) {
        HistogramRow row;
        row.Low = left;
        row.High = StoreDouble(static_cast<Extended>(left) + h);
        row.Width = h;
        row.Count = counts[static_cast<std::size_t>(j)];
        row.Relative = StoreDouble(row.Count / size);
        if (h == 0) {
            row.DensityReason = "не определена: ширина интервала h = 0";
        } else {
            // A very small width can push the density out of range. Only this density is lost
            // then; the row keeps its other values and gets a reason.
            try {
                row.Density = StoreDouble(row.Count / (size * h));
            } catch (const EOverflow&) {
                row.DensityReason = "не вычислена: плотность не умещается в диапазон чисел";
            }
        }
        r.EqualInterval.push_back(std::move(row));
        left = r.EqualInterval.back().High;
    }

    const std::vector<double> bounds = EqualProbabilityBounds(stats);
    const int rows = static_cast<int>(bounds.size()) - 1;
    const std::int32_t m = std::max(stats.ValuesPerInterval, std::int32_t{1});
    for (int j = 1; j <= rows; ++j) {
        HistogramRow row;
        row.Low = bounds[static_cast<std::size_t>(j - 1)];
        row.High = bounds[static_cast<std::size_t>(j)];
        // Each row but the last holds M values and the last takes what is left: 23 values with M =
        // 5 in 5 rows give 5, 5, 5, 5 and 3.
        row.Count = j < rows ? m : n - (rows - 1) * m;
        row.Relative = row.Count / size;
        row.Width = static_cast<Extended>(row.High) - row.Low;
        if (row.Width != 0) {
            row.Density = row.Count / (row.Width * size);
        } else {
            row.DensityReason = "не определена: ширина интервала равна 0";
        }
        r.EqualProbability.push_back(std::move(row));
    }

    try {
        r.Pearson = PearsonCriterion(stats, law, alpha, conventions);
    } catch (const std::exception&) {
    }
    try {
        r.Kolmogorov = KolmogorovCriterion(stats, law, alpha, conventions);
    } catch (const std::exception&) {
    }
    return r;
}

// A table's note as the reason of a judgement, which follows "величина не проверяется: ": its
// first letter small.
std::string AsReason(std::string note) {
    // Read as unsigned because a plain char may be signed, and a byte such as 0xD0 would then
    // compare as negative. In UTF-8 the small Cyrillic letters are split over two lead bytes,
    // hence the separate branches: П is D0 9F and п is D0 BF, while Р is D0 A0 and р is D1 80.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(note[i]); };
    if (!note.empty() && note[0] >= 'A' && note[0] <= 'Z') {
        note[0] = static_cast<char>(note[0] - 'A' + 'a');
    } else if (note.size() >= 2 && byte(0) == 0xD0 && byte(1) >= 0x90 && byte(1) <= 0x9F) {
        note[1] = static_cast<char>(byte(1) + 0x20); // А..П to а..п
    } else if (note.size() >= 2 && byte(0) == 0xD0 && byte(1) >= 0xA0 && byte(1) <= 0xAF) {
        note[0] = static_cast<char>(0xD1); // Р..Я to р..я
        note[1] = static_cast<char>(byte(1) - 0x20);
    } else if (note.size() >= 2 && byte(0) == 0xD0 && byte(1) == 0x81) {
        note[0] = static_cast<char>(0xD1); // Ё to ё
        note[1] = static_cast<char>(0x91);
    }
    return note;
}

// The rows of a grouped histogram.
std::vector<HistogramRow> RowsOf(const GroupedHistogram& histogram, const char* zeroWidth) {
    std::vector<HistogramRow> rows;
    for (const GroupedBin& bin : histogram.Bins) {
        HistogramRow row;
        row.Low = bin.Low;
        row.High = bin.High;
        row.Width = bin.Width;
        row.Count = bin.Count;
        row.Relative = bin.Relative;
        // Each row ends up with either a density or a reason. The zero width is asked first, so
        // that it gets its own wording and is not reported as a number out of range.
        if (bin.Width == 0) {
            row.DensityReason = zeroWidth;
        } else if (std::isfinite(bin.Density)) {
            row.Density = bin.Density;
        } else {
            row.DensityReason = "не вычислена: плотность не умещается в диапазон чисел";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A grouped sample's typed results (grouped_results.h). Of an interval series the check has
// what its grouped tables have: its own intervals, its grouped characteristics and criteria;
// the equal-probability histogram and its M need the values themselves, and h is there only
// where the intervals are of one width.
TypedResults GroupedResults(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                            const Conventions& conventions, const WeightedValues& values) {
    TypedResults r;
    const GroupedEstimates estimates = GroupedEstimatesOf(sample);
    r.N = estimates.SampleSize;
    r.Mean = estimates.Mean;
    r.UnbiasedVariance = estimates.UnbiasedVariance;
    r.BiasedVariance = estimates.BiasedVariance;
    r.StandardDeviation = estimates.StandardDeviation;
    const bool intervals = sample.Kind == GroupedKind::Intervals;
    try {
        r.Characteristics = GroupedCharacteristics(sample, alpha, conventions);
    } catch (const std::exception&) {
    }

    try {
        const GroupedHistogram histogram = GroupedEqualIntervalHistogram(sample, conventions);
        r.K = histogram.IntervalCount;
        r.EqualInterval = RowsOf(histogram, "не определена: ширина интервала h = 0");
        if (r.EqualInterval.empty()) {
            r.EqualIntervalReason = histogram.NotApplicable.empty()
                                        ? "равноинтервальная гистограмма не построена"
                                        : AsReason(histogram.NotApplicable);
        }
        // Taken over only when the boundaries fit the bins, one more than there are bins.
        // Otherwise the counting table stays empty, and Pearson() then returns nothing for the
        // slips built on it.
        if (histogram.Bounds.size() == histogram.Bins.size() + 1) {
            r.Counting.Bounds = histogram.Bounds;
            // Fills the unused entry 0, so that the counts are numbered from 1 as in the raw
            // table.
            r.Counting.Counts.push_back(0);
            for (const GroupedBin& bin : histogram.Bins) {
                r.Counting.Counts.push_back(bin.Count);
            }
        }
    } catch (const Exception&) {
        r.EqualIntervalReason = "равноинтервальная гистограмма не построена";
    }
    // Without a histogram the number of intervals is still known: the groups of an interval
    // series, or what the rule for the sample size gives.
    if (r.K <= 0) {
        r.K = intervals ? static_cast<std::int32_t>(sample.Groups.size())
                        : ChooseWideIntervalCount(r.N, conventions).IntervalCount;
    }

    // h as the table shows it: a value series's by the raw rule, an interval series's where its
    // intervals have one width (to the rounding of their ends: 0,1..0,2 and 0,2..0,3 are both
    // 0,1 wide though their differences differ in the last bits).
    const auto evenWidths = [&] {
        const SampleGroup& first = sample.Groups.front();
        const Extended width = static_cast<Extended>(first.High) - first.Low;
        return std::all_of(sample.Groups.begin(), sample.Groups.end(), [&](const SampleGroup& g) {
            const Extended ends = std::fabs(static_cast<Extended>(g.Low)) + std::fabs(g.High) +
                                  std::fabs(static_cast<Extended>(first.Low)) +
                                  std::fabs(first.High);
            // The allowance grows with the size of the ends, since that is where the rounding
            // arises. For 0.1..0.2 against 0.2..0.3 the ends add up to 0.8 and the allowance is
            // about 7·10^−16, far below any difference in width a student would write.
            return std::fabs(static_cast<Extended>(g.High) - g.Low - width) <=
                   4 * std::numeric_limits<double>::epsilon() * ends;
        });
    };
    if (intervals && !evenWidths()) {
        r.Absent["h"] = "интервалы ряда разной ширины: одной ширины h у них нет";
    } else if (!r.EqualInterval.empty()) {
        r.H = StoreDouble(r.EqualInterval.front().Width);
    } else if (!values.empty()) {
        // Range over number of intervals, the same formula as for a raw sample, for when the
        // histogram has no rows to take the width from.
        r.H = StoreDouble((static_cast<Extended>(values.back().X) - values.front().X) /
                          std::max(r.K, std::int32_t{1}));
    }

    std::string noProbability;
    try {
        const GroupedHistogram histogram = GroupedEqualProbabilityHistogram(sample, conventions);
        noProbability = AsReason(histogram.NotApplicable);
        if (!intervals) {
            // Zero here means the histogram gives no exact number, so the rule for the sample size
            // supplies it.
            r.M = histogram.ExactValuesPerInterval > 0
                      ? histogram.ExactValuesPerInterval
                      : ChooseWideIntervalCount(r.N, conventions).ValuesPerInterval;
            r.EqualProbability = RowsOf(histogram, "не определена: ширина интервала равна 0");
            if (r.EqualProbability.empty()) {
                r.EqualProbabilityReason = noProbability.empty()
                                               ? "равновероятностная гистограмма не построена"
                                               : noProbability;
            }
        }
    } catch (const Exception&) {
        r.EqualProbabilityReason = "равновероятностная гистограмма не построена";
    }
    if (intervals) {
        const std::string reason = noProbability.empty()
                                       ? "по интервальному ряду равновероятностная гистограмма не "
                                         "строится: для неё нужны сами значения выборки"
                                       : noProbability;
        // Listed by the spelling of the table, which is how hasQuantity() and ReasonFor() look
        // them up, so one entry stands for all the rows of a column.
        for (const char* key : {"M", "ep_A<j>", "ep_B<j>", "ep_V<j>", "ep_p<j>", "ep_f<j>"}) {
            r.Absent[key] = reason;
        }
    }

    try {
        r.Pearson = GroupedPearson(sample, law, alpha, conventions);
    } catch (const std::exception&) {
    }
    try {
        r.Kolmogorov = GroupedKolmogorov(sample, law, alpha, conventions);
    } catch (const std::exception&) {
    }
    return r;
}

} // namespace

AnswerCheck::AnswerCheck(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                         const Conventions& conventions) {
    // The level is checked before any work is done with it.
    CheckSignificanceLevel(alpha);
    auto v = std::make_unique<Values>();
    v->Law = law;
    v->Alpha = alpha;
    v->Choices = conventions;
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
        v->Sample.push_back({X(stats, i), 1});
        // With each value counted once, the accumulated frequency of the i-th value is i itself.
        v->SampleAccumulated.push_back(i);
    }
    FillValues(*v, RawResults(stats, law, alpha, conventions));
    values_ = std::move(v);
}

AnswerCheck::AnswerCheck(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                         const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    auto v = std::make_unique<Values>();
    v->Grouped = sample.Kind;
    v->Law = law;
    v->Alpha = alpha;
    v->Choices = conventions;
    Extended accumulated = 0;
    for (std::size_t i = 0; i < sample.Groups.size(); ++i) {
        const SampleGroup& group = sample.Groups[i];
        if (sample.Kind == GroupedKind::Intervals) {
            // The first interval also contributes its left end, where nothing has been accumulated
            // yet. After that each interval adds its right end.
            if (i == 0) {
                v->Ends.push_back(group.Low);
                v->EndsAccumulated.push_back(0);
            }
            v->Ends.push_back(group.High);
            // Uses the sum before this group is added, so it must stand above the block that
            // raises it. The frequencies 3, 0, 2 give 0, 3, 3, 5 at the four ends, while Sample
            // gets two entries, accumulated to 3 and 5.
            v->EndsAccumulated.push_back(accumulated + static_cast<Extended>(group.Frequency));
        }
        if (group.Frequency > 0) {
            accumulated += static_cast<Extended>(group.Frequency);
            v->Sample.push_back({sample.Representative(i), static_cast<Extended>(group.Frequency)});
            v->SampleAccumulated.push_back(accumulated);
        }
    }
    // Sample must be complete by now: the width h may be worked out from its first and last value.
    FillValues(*v, GroupedResults(sample, law, alpha, conventions, v->Sample));
    values_ = std::move(v);
}

bool AnswerCheck::hasQuantity(std::string_view key) const {
    const ParsedKey parsed = ParseKey(key);
    // False for an unknown key and for what this kind of sample lacks altogether. A quantity that
    // merely failed to compute, or a row beyond the end of the table, still counts as present;
    // judge() gives the reason for those.
    return parsed.Entry != nullptr && values_->Absent.count(parsed.Entry->Key) == 0;
}

// Defined here because Values is a complete type only after its definition above.
AnswerCheck::~AnswerCheck() = default;

std::optional<Extended> AnswerCheck::programValue(std::string_view key) const {
    // Looks up the key as written, so a per-row quantity needs its row number; "ei_V<j>" itself
    // finds nothing.
    return values_->Find(key);
}

// Works in three passes: against the program's values, then against what follows from answers
// already accepted, and last against the known slips. An answer settled in one pass is skipped in
// the next. The judgements come back in the order of the answers, one for each, including those
// that are no numbers or have no such key.
std::vector<AnswerJudgement> AnswerCheck::judge(const std::vector<StudentAnswer>& answers) const {
    const Values& v = *values_;
    struct Read {
        ParsedKey Key;
        std::optional<AnswerNumber> Number;
        bool Decided = false;
    };
    std::vector<Read> reads;
    std::vector<AnswerJudgement> out;
    reads.reserve(answers.size());
    out.reserve(answers.size());
    // Holds what the later recomputations may build on, by key as written. If a key is answered
    // twice, the answer accepted last stands.
    std::map<std::string, Extended, std::less<>> accepted;
    const auto accept = [&](const Read& read) {
        if (read.Number->Value) {
            accepted[read.Key.Text] = *read.Number->Value;
        }
    };

    // The answers measured against the program's values.
    for (const StudentAnswer& answer : answers) {
        Read read{ParseKey(answer.Key), ReadNumber(answer.Text), false};
        AnswerJudgement judgement;
        judgement.Key = answer.Key;
        if (read.Key.Entry == nullptr) {
            judgement.Explanation = "нет такой величины";
            read.Decided = true;
        } else if (!read.Number) {
            judgement.Explanation = "«" + answer.Text + "» — не число";
            read.Decided = true;
        } else if (const std::optional<Extended> value = v.Find(read.Key.Text); !value) {
            judgement.Explanation = "величина не проверяется: " + ReasonFor(v, read.Key);
            read.Decided = true;
        } else {
            // A count gives 0 or 2 and nothing between, so it is either exactly right or left for
            // the later passes; being one off is not forgiven as rounding.
            const Int off = read.Key.Entry->Exact ? Int(EqualsExactly(*value, *read.Number) ? 0 : 2)
                                                  : UnitsOff(*value, *read.Number);
            if (off <= 1) {
                judgement.Verdict =
                    off == 0 ? AnswerVerdict::Right : AnswerVerdict::RightWithinRounding;
                if (off == 1) {
                    judgement.Explanation = "отличается на единицу последнего знака (у программы " +
                                            TextLike(*value, *read.Number) + ")";
                }
                read.Decided = true;
                accept(read);
            }
        }
        reads.push_back(std::move(read));
        out.push_back(std::move(judgement));
    }

    // Then against what the student's right answers lead to, until nothing more follows.
    for (bool more = true; more;) {
        // A further round is needed because an answer accepted now may support one that stands
        // earlier in the list: an "se" given before "sd" can follow only once "sd" is accepted.
        // Each round that asks for another has settled at least one answer, so the loop ends.
        more = false;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            Read& read = reads[i];
            if (read.Decided) {
                continue;
            }
            for (const Chain& chain : kChains) {
                if (chain.Key != read.Key.Entry->Key) {
                    continue;
                }
                // Made anew for each answer, so that used() names just what this recomputation
                // took.
                const Inputs inputs(v, accepted);
                const Candidates candidates = chain.Recompute(v, inputs, read.Key);
                // With none of the student's answers involved the candidates rest on the program's
                // values alone, and the answer was already compared with the program's result in
                // the first pass.
                if (inputs.used().empty()) {
                    continue;
                }
                for (const Extended candidate : candidates) {
                    if (!Matches(candidate, *read.Number, read.Key.Entry->Exact)) {
                        continue;
                    }
                    // The answers it came from, in their order.
                    std::string from;
                    const std::vector<std::string>& used = inputs.used();
                    for (const Read& given : reads) {
                        if (given.Decided && given.Number &&
                            std::find(used.begin(), used.end(), given.Key.Text) != used.end() &&
                            accepted.count(given.Key.Text) != 0) {
                            from += (from.empty() ? "" : "; ") + SymbolOf(given.Key) + " = " +
                                    given.Number->Text;
                        }
                    }
                    // Called right within rounding even if it matches the candidate digit for
                    // digit, because it differs from the program's own value.
                    out[i].Verdict = AnswerVerdict::RightWithinRounding;
                    out[i].Explanation = "получено из ваших ответов " + from;
                    read.Decided = true;
                    // The accepted answer can now carry others in turn, for example from the
                    // variance to the deviation and on to the standard error.
                    accept(read);
                    more = true;
                    break;
                }
                // Leaves the table after the entry for this key, whether it matched or not.
                break;
            }
        }
    }

    // The rest is wrong: which slip gives it, if any does.
    for (std::size_t i = 0; i < reads.size(); ++i) {
        Read& read = reads[i];
        if (read.Decided) {
            continue;
        }
        const AnswerNumber& number = *read.Number;
        for (const Slip& slip : Slips()) {
            if (!SlipApplies(slip, read.Key)) {
                continue;
            }
            Candidates candidates;
            try {
                candidates = slip.Recompute(v, read.Key);
            } catch (const std::exception&) {
                // A slip that cannot be computed for this sample is passed over. The error may
                // come from an earlier use, kept by a Lazy and raised again.
                continue;
            }
            const auto match = std::find_if(candidates.begin(), candidates.end(), [&](Extended c) {
                return Matches(c, number, read.Key.Entry->Exact);
            });
            if (match == candidates.end()) {
                continue;
            }
            // A slip may name the symbol of what the student took by mistake: for "var" the
            // message then shows S² rather than S²ₒ.
            const std::string symbol =
                slip.Symbol.empty() ? SymbolOf(read.Key) : std::string(slip.Symbol);
            out[i].Explanation = "похоже, " + std::string(slip.Name) + " (" + symbol + " = " +
                                 TextLike(*match, number) + ")";
            read.Decided = true;
            break;
        }
        if (!read.Decided) {
            // Find has a value here, since the answers without one were settled in the first pass.
            // The value is shown with as many digits as the student gave.
            out[i].Explanation = "ожидалось " + TextLike(*v.Find(read.Key.Text), number);
        }
    }
    return out;
}

std::vector<AnswerJudgement> CheckAnswers(const TSampleStats& stats, TheoreticalLaw law,
                                          double alpha, const std::vector<StudentAnswer>& answers,
                                          const Conventions& conventions) {
    // Computes all the values of the sample for this one call. Where the same sample is judged
    // repeatedly, a kept AnswerCheck spares that and also retains what its slips have worked out.
    return AnswerCheck(stats, law, alpha, conventions).judge(answers);
}

} // namespace pelor
