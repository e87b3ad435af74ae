// SPDX-License-Identifier: MIT
// The grid's text store: rows read back what was written, wherever the row lies, through the
// buffer's compactions and the texts kept apart for their length.
#include "text_column.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace pelor
