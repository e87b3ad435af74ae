// SPDX-License-Identifier: MIT
#include "working.h"

#include <gtest/gtest.h>

#include <string>

namespace pelor {
namespace {

// One markup text with the two readings expected of it. The characters < and & stay as they are in
// Plain and become entities in Html.
struct MarkupCase {
    std::string Markup;
    std::string Plain;
    std::string Html;
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, readsAsPlainTextAndAsHtml) {
    EXPECT_EQ(MathPlainText(GetParam().Markup), GetParam().Plain);
    EXPECT_EQ(MathHtml(GetParam().Markup), GetParam().Html);
}

// The fallback to inline letters concerns the plain text only: for _{кр} the HTML still gets its
// sub element. An empty \bar{} leaves no trace in either reading, so no empty span is written
// around nothing.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTest,
    ::testing::Values(
        MarkupCase{"S^{2}_{о}", "S²ₒ", "S<sup>2</sup><sub>о</sub>"},
        MarkupCase{"\\bar{x} = Σx_{i} / n", "x̄ = Σxᵢ / n",
                   "<span style=\"text-decoration: overline\">x</span> = Σx<sub>i</sub> / n"},
        // a subscript without Unicode forms for all its letters stays inline
        MarkupCase{"χ^{2}_{кр}(0,05; 4)", "χ²кр(0,05; 4)", "χ<sup>2</sup><sub>кр</sub>(0,05; 4)"},
        MarkupCase{"A < B & C", "A < B & C", "A &lt; B &amp; C"},
        // markers without their braces, and an unclosed one, are text
        MarkupCase{"a_b ^ {c", "a_b ^ {c", "a_b ^ {c"}, MarkupCase{"x_{1", "x_{1", "x_{1"},
        MarkupCase{"x_{a{b}", "x_{a{b}", "x_{a{b}"}, MarkupCase{"", "", ""},
        MarkupCase{"\\bar{}x", "x", "x"}));

TEST(MathMarkup, keepsRunsApartByStyleAndJoinsNeighboursOfOneStyle) {
    // Runs keep the order of the source. The subscripts j and m stay two runs because the
    // superscript 2 stands between them.
    EXPECT_EQ(ParseMath("V_{j}^{2}_{m}x"), (std::vector<MathRun>{{MathStyle::Plain, "V"},
                                                                 {MathStyle::Subscript, "j"},
                                                                 {MathStyle::Superscript, "2"},
                                                                 {MathStyle::Subscript, "m"},
                                                                 {MathStyle::Plain, "x"}}));
    // Here b and c come from two markers, but they touch and share a style, so they merge into the
    // single run bc.
    EXPECT_EQ(ParseMath("a_{b}_{c}"),
              (std::vector<MathRun>{{MathStyle::Plain, "a"}, {MathStyle::Subscript, "bc"}}));
}

} // namespace
} // namespace pelor
