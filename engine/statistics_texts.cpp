// SPDX-License-Identifier: MIT
#include "statistics_texts.h"

#include <algorithm>
#include <optional>

namespace pelor {
namespace {

// A general-format text taken apart: its decimals after the comma (before any E), its exponent
// (0 without E), and the power of ten of its first significant digit; nullopt for "0".
struct GeneralParts {
    int MantissaDecimals = 0;
    int Exponent = 0;
    int Leading = 0;
};

// Reads what GeneralText writes, with a comma as decimal separator. "1,2E-5" gives one mantissa
// decimal, exponent -5 and leading power 1 - 1 - 5 = -5. Zero has no significant digit, so it is
// left out and cannot raise the leading power that EndTexts takes over all ends.
std::optional<GeneralParts> Parts(const std::string& text) {
    if (text == "0") {
        return std::nullopt;
    }
    GeneralParts parts;
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    if (e != std::string::npos) {
        parts.Exponent = std::stoi(text.substr(e + 1));
    }
    const std::size_t comma = mantissa.find(',');
    const std::size_t start = mantissa[0] == '-' ? 1 : 0;
    if (comma != std::string::npos) {
        parts.MantissaDecimals = static_cast<int>(mantissa.size() - comma - 1);
    }
    const std::size_t integerDigits =
        (comma == std::string::npos ? mantissa.size() : comma) - start;
    // Below one without an exponent, the place of the first nonzero digit after the comma gives
    // the power: in "0,00123" the comma is at 1 and the digit at 4, so -3.
    if (mantissa.compare(start, 2, "0,") == 0) {
        const std::size_t first = mantissa.find_first_not_of('0', comma + 1);
        parts.Leading = -static_cast<int>(first - comma);
    } else {
        parts.Leading = static_cast<int>(integerDigits) - 1 + parts.Exponent;
    }
    return parts;
}

// The general text with its mantissa padded with zeros to the given decimals.
std::string Padded(const std::string& text, int decimals) {
    const std::size_t e = text.find('E');
    std::string mantissa = text.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string{} : text.substr(e);
    std::size_t comma = mantissa.find(',');
    if (decimals > 0 && comma == std::string::npos) {
        mantissa += ',';
        comma = mantissa.size() - 1;
    }
    const int have = comma == std::string::npos ? 0 : static_cast<int>(mantissa.size() - comma - 1);
    // The clamp matters: a negative difference cast to size_t would ask for a huge run of zeros.
    mantissa.append(static_cast<std::size_t>(std::max(0, decimals - have)), '0');
    return mantissa + exponent;
}

} // namespace

std::vector<std::string> EndTexts(const std::vector<Extended>& ends) {
    std::vector<std::string> general;
    general.reserve(ends.size());
    int decimals = 0;
    std::optional<int> leading;
    int mantissaDecimals = 0;
    for (const Extended end : ends) {
        general.push_back(GeneralText(end));
        if (const std::optional<GeneralParts> parts = Parts(general.back())) {
            // The exponent shifts the decimals needed in fixed notation: "1,2E-5" needs 1 + 5 = 6,
            // while "1,88E151" needs none.
            decimals = std::max(decimals, std::max(0, parts->MantissaDecimals - parts->Exponent));
            leading = std::max(leading.value_or(parts->Leading), parts->Leading);
            if (general.back().find('E') != std::string::npos) {
                mantissaDecimals = std::max(mantissaDecimals, parts->MantissaDecimals);
            }
        }
    }
    // Caps the decimals at six significant digits of the largest end. Beside 1672,96 (power 3) the
    // cap is 5 - 3 = 2, so 0,123456 is cut to 0,12. With only zeros there is no leading power and
    // decimals stays 0.
    if (leading) {
        decimals = std::min(decimals, std::max(0, 5 - *leading));
    }
    std::vector<std::string> texts;
    texts.reserve(ends.size());
    // An end such as 1,2E-20 would need 21 decimals, so the loop is skipped and the general texts
    // are used.
    bool fits = decimals <= 18;
    for (std::size_t i = 0; fits && i < ends.size(); ++i) {
        texts.push_back(FloatToStrF(ends[i], TFloatFormat::ffFixed, 18, decimals));
        fits = texts.back().size() <= CellCharacters;
    }
    if (fits) {
        return texts;
    }
    // The loop stops at the first text that is too wide, so the fixed texts gathered before it
    // must be dropped.
    texts.clear();
    for (const std::string& text : general) {
        texts.push_back(text.find('E') == std::string::npos ? text
                                                            : Padded(text, mantissaDecimals));
    }
    return texts;
}

std::string ScaleText(Extended value) {
    return EndTexts({value}).front();
}

} // namespace pelor
