// SPDX-License-Identifier: MIT
#include "working.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace pelor {

namespace {

// An opening text and the style of what it encloses. The content runs to the next '}' and cannot
// hold another brace.
struct Marker {
    std::string_view Opening;
    MathStyle Style;
};

// No opening is the start of another, so the order of the search does not change which one
// matches.
constexpr std::array<Marker, 3> Markers = {{
    {"_{", MathStyle::Subscript},
    {"^{", MathStyle::Superscript},
    {"\\bar{", MathStyle::Bar},
}};

// Drops empty text and joins text to a last run of the same style, so neighbouring runs always
// differ in style: "a_{1}_{2}" gives Plain "a" and one Subscript "12", and "a_{}b" gives one Plain
// "ab".
void Append(std::vector<MathRun>& runs, MathStyle style, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().Style == style) {
        runs.back().Text += text;
    } else {
        runs.push_back({style, std::string(text)});
    }
}

/// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation
/// byte, so that a damaged text still advances).
std::size_t SequenceLength(unsigned char lead) {
    // The tests go from the highest lead byte down, since each lower bound also admits the longer
    // sequences.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

/// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        // The length is cut to the bytes that remain, so a sequence broken off at the end stays
        // inside the text. It is at least 1, so the loop ends.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// One character and its replacement, compared as whole UTF-8 sequences, since either may take
// several bytes.
struct Mapping {
    std::string_view From;
    std::string_view To;
};

constexpr Mapping Superscripts[] = {
    {"0", "⁰"}, {"1", "¹"}, {"2", "²"}, {"3", "³"}, {"4", "⁴"}, {"5", "⁵"},
    {"6", "⁶"}, {"7", "⁷"}, {"8", "⁸"}, {"9", "⁹"}, {"+", "⁺"}, {"-", "⁻"},
    {"−", "⁻"}, {"n", "ⁿ"}, {"(", "⁽"}, {")", "⁾"}, {"i", "ⁱ"}, {"k", "ᵏ"},
};

constexpr Mapping Subscripts[] =
    {
        {"0", "₀"}, {"1", "₁"}, {"2", "₂"}, {"3", "₃"}, {"4", "₄"}, {"5", "₅"}, {"6", "₆"},
        {"7", "₇"}, {"8", "₈"}, {"9", "₉"}, {"+", "₊"}, {"-", "₋"}, {"−", "₋"}, {"a", "ₐ"},
        {"e", "ₑ"}, {"o", "ₒ"}, {"x", "ₓ"}, {"h", "ₕ"}, {"k", "ₖ"}, {"l", "ₗ"}, {"m", "ₘ"},
        {"n", "ₙ"}, {"p", "ₚ"}, {"s", "ₛ"}, {"t", "ₜ"}, {"i", "ᵢ"}, {"j", "ⱼ"}, {"r", "ᵣ"},
        {"u", "ᵤ"}, {"v", "ᵥ"}, {"о", "ₒ"}, // the Cyrillic о of Sₒ reads as the Latin one
};

/// The text with every character mapped, or the text as it stands when one has no mapping.
template <std::size_t N> std::string Mapped(std::string_view text, const Mapping (&table)[N]) {
    std::string mapped;
    for (std::string_view character : Characters(text)) {
        const Mapping* found = nullptr;
        for (const Mapping& mapping : table) {
            if (mapping.From == character) {
                found = &mapping;
                break;
            }
        }
        // One unmapped character gives up the whole text, so a run is never half converted: among
        // the superscripts "2n" becomes "²ⁿ", but "2x" stays "2x".
        if (found == nullptr) {
            return std::string(text);
        }
        mapped += found->To;
    }
    return mapped;
}

// Going byte by byte is enough for UTF-8: the bytes of a multibyte character are all above the
// ASCII range and cannot equal one of the escaped characters.
void AppendEscaped(std::string& html, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
}

} // namespace

// Scans once, with plainFrom at the first byte not yet put in a run. Plain text is appended only
// when a complete marker or the end is reached.
std::vector<MathRun> ParseMath(std::string_view markup) {
    std::vector<MathRun> runs;
    std::size_t plainFrom = 0;
    std::size_t at = 0;
    while (at < markup.size()) {
        const Marker* marker = nullptr;
        for (const Marker& candidate : Markers) {
            if (markup.substr(at).starts_with(candidate.Opening)) {
                marker = &candidate;
                break;
            }
        }
        const std::size_t contentFrom = marker ? at + marker->Opening.size() : 0;
        // Looks for either brace, so that an inner '{' disqualifies the outer marker: "x_{a_{1}}"
        // gives Plain "x_{a", Subscript "1", Plain "}".
        const std::size_t closing =
            marker ? markup.find_first_of("{}", contentFrom) : std::string_view::npos;
        // The npos test must come before markup[closing] is read. A marker that fails here stays
        // in the plain text as written.
        if (marker == nullptr || closing == std::string_view::npos || markup[closing] != '}') {
            ++at;
            continue;
        }
        Append(runs, MathStyle::Plain, markup.substr(plainFrom, at - plainFrom));
        Append(runs, marker->Style, markup.substr(contentFrom, closing - contentFrom));
        at = closing + 1;
        plainFrom = at;
    }
    // The tail after the last complete marker, including any marker left unclosed.
    Append(runs, MathStyle::Plain, markup.substr(plainFrom));
    return runs;
}

std::string MathPlainText(std::string_view markup) {
    std::string text;
    for (const MathRun& run : ParseMath(markup)) {
        switch (run.Style) {
        case MathStyle::Plain:
            text += run.Text;
            break;
        case MathStyle::Superscript:
            text += Mapped(run.Text, Superscripts);
            break;
        case MathStyle::Subscript:
            text += Mapped(run.Text, Subscripts);
            break;
        case MathStyle::Bar:
            // The combining macron goes after each whole character, as it applies to the one
            // before it; put between bytes it would break the UTF-8.
            for (std::string_view character : Characters(run.Text)) {
                text += character;
                text += "\u0304";
            }
            break;
        }
    }
    return text;
}

// Escapes each run after parsing, so the tags added here stay markup while '<' or '&' in the
// content shows as text.
std::string MathHtml(std::string_view markup) {
    std::string html;
    for (const MathRun& run : ParseMath(markup)) {
        switch (run.Style) {
        case MathStyle::Plain:
            AppendEscaped(html, run.Text);
            break;
        case MathStyle::Subscript:
            html += "<sub>";
            AppendEscaped(html, run.Text);
            html += "</sub>";
            break;
        case MathStyle::Superscript:
            html += "<sup>";
            AppendEscaped(html, run.Text);
            html += "</sup>";
            break;
        case MathStyle::Bar:
            html += "<span style=\"text-decoration: overline\">";
            AppendEscaped(html, run.Text);
            html += "</span>";
            break;
        }
    }
    return html;
}

} // namespace pelor
