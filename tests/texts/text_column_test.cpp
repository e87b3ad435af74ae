// SPDX-License-Identifier: MIT
// The grid's text store: rows read back what was written, wherever the row lies, through the
// buffer's compactions, the texts kept apart for their length and the rows taken over in one
// piece.
#include "text_column.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

TEST(TextColumnTest, AppendGoesAfterTheLastRowEvenWhenThatRowIsEmpty) {
    TextColumn column;
    column.set(0, "1,5");
    column.set(3, ""); // an empty cell written past the end still counts as a row
    ASSERT_EQ(column.size(), 4u);
    column.append("2,5");
    EXPECT_EQ(column.size(), 5u);
    EXPECT_EQ(column.text(0), "1,5");
    EXPECT_EQ(column.text(3), "");
    EXPECT_EQ(column.text(4), "2,5");
}

TEST(TextColumnTest, OverwritesBeyondTheCompactionFloorKeepEveryOtherRow) {
    TextColumn column;
    for (std::size_t row = 0; row < 100; ++row)
        column.set(row, std::to_string(row));
    // Each overwrite leaves its old bytes behind until the buffer is rebuilt.
    for (int round = 0; round < 40; ++round)
        column.set(50, std::string(10000, static_cast<char>('a' + round % 26)));
    for (std::size_t row = 0; row < 100; ++row) {
        const std::string expected = row == 50 ? std::string(10000, 'n') : std::to_string(row);
        ASSERT_EQ(column.text(row), expected) << "row " << row;
    }
}

TEST(TextColumnTest, ATextTooLongForAnEntryReadsBackWholeAndCanBeReplaced) {
    TextColumn column;
    const std::string huge((std::size_t{1} << 24) + 5, '7');
    column.set(2, "x");
    column.set(1, huge);
    EXPECT_EQ(column.text(1), huge);
    EXPECT_EQ(column.text(2), "x");
    column.set(1, "short");
    EXPECT_EQ(column.text(1), "short");
    EXPECT_EQ(column.text(7), "");
}

// Texts end to end with their ends, as the sample file reader hands them over.
std::pair<std::string, std::vector<std::uint32_t>> EndToEnd(const std::vector<std::string>& texts) {
    std::pair<std::string, std::vector<std::uint32_t>> joined;
    for (const std::string& text : texts) {
        joined.first += text;
        joined.second.push_back(static_cast<std::uint32_t>(joined.first.size()));
    }
    return joined;
}

TEST(TextColumnTest, AdoptedRowsReadBackAndAnyLaterWriteKeepsEveryOtherRow) {
    // A write before the adopted rows, into them, and past them (where they get entries).
    for (const std::size_t written :
         {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{40}}) {
        TextColumn column;
        column.set(0, "X");
        column.set(9, "old 9");
        column.set(2, "old 2");
        auto [bytes, ends] = EndToEnd({"1,5", "", "-2", "1E5"});
        column.adopt(1, std::move(bytes), std::move(ends));
        std::vector<std::string> expected = {"X", "1,5", "", "-2", "1E5", "", "", "", "", "old 9"};
        column.set(written, "new");
        if (written >= expected.size())
            expected.resize(written + 1);
        expected[written] = "new";
        ASSERT_EQ(column.size(), expected.size()) << "written " << written;
        for (std::size_t row = 0; row < expected.size() + 3; ++row) {
            const std::string want = row < expected.size() ? expected[row] : std::string();
            ASSERT_EQ(column.text(row), want) << "written " << written << ", row " << row;
        }
    }
}

TEST(TextColumnTest, ASecondAdoptionKeepsTheRowsOfTheFirstItDoesNotCover) {
    TextColumn column;
    auto [bytes, ends] = EndToEnd({"1", "2", "3", "4", "5"});
    column.adopt(1, std::move(bytes), std::move(ends));
    column.numberRows(1, 10);
    auto [shorter, shorterEnds] = EndToEnd({"7", ""});
    column.adopt(2, std::move(shorter), std::move(shorterEnds));
    const std::vector<std::string> expected = {"", "1", "7", "3", "4", "5"};
    ASSERT_EQ(column.size(), 6u);
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(column.text(row), expected[row]) << "row " << row;
    // A numbered row without a text of its own reads its number, in or past the adopted rows.
    EXPECT_EQ(column.text(3), "3");
    EXPECT_EQ(column.text(8), "8");
    column.set(3, "");
    EXPECT_EQ(column.text(3), "3");
    EXPECT_EQ(column.text(1), "1");
    EXPECT_EQ(column.text(5), "5");
}

TEST(TextColumnTest, AnAdoptedTextTooLongForAnEntryStaysWholeOnceTheRowsGetEntries) {
    TextColumn column;
    const std::string huge((std::size_t{1} << 24) + 3, '9');
    auto [bytes, ends] = EndToEnd({"1,5", huge, "2"});
    column.adopt(1, std::move(bytes), std::move(ends));
    EXPECT_EQ(column.text(2), huge);
    const char* const adopted = column.text(2).data();
    column.set(10, "past");
    EXPECT_EQ(column.text(1), "1,5");
    EXPECT_EQ(column.text(2), huge);
    EXPECT_EQ(column.text(3), "2");
    EXPECT_EQ(column.text(10), "past");
    // Where it came: a text of a gigabyte copied out would cost a second gigabyte.
    EXPECT_EQ(column.text(2).data(), adopted);
}

TEST(TextColumnTest, TextsTooLongForAnEntrySurviveTheRebuildOfTheBuffer) {
    TextColumn column;
    const std::string huge((std::size_t{1} << 24) + 1, '4');
    column.set(0, "a");
    column.set(1, huge);
    column.set(2, "b");
    column.set(3, huge + "5");
    column.set(4, huge + "66");
    // Overwriting two of the three leaves more garbage than text: the buffer is rebuilt while
    // the first is still there.
    column.set(3, "c");
    column.set(4, "d");
    EXPECT_EQ(column.text(0), "a");
    EXPECT_EQ(column.text(1), huge);
    EXPECT_EQ(column.text(2), "b");
    EXPECT_EQ(column.text(3), "c");
    EXPECT_EQ(column.text(4), "d");
    column.set(1, "e");
    EXPECT_EQ(column.text(1), "e");
    EXPECT_EQ(column.text(2), "b");
}

} // namespace
} // namespace pelor
