// SPDX-License-Identifier: MIT
// The results window on grouped data: which sample the views show, and what only grouped data
// needs of the window, the words in place of a chart it cannot give and the notes of its tables.
#include "TForm2.h"

#include "grouped_results.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"

#include <cstddef>
#include <cstdint>

namespace pelor {

void TForm2::showGroupedOnCharts(const GroupedSample& sample) {
    const bool wasRaw = views_.groups() == nullptr;
    views_.showGroups(sample);
    // The charts' hint is longer over grouped data: the room beneath the side bar follows it.
    if (wasRaw)
        keepRoomAtTheSmallestSize();
    // A table has a row per interval: an interval series's own, a value series's by the
    // interval rule in force.
    int rows = sampleTableRows_;
    guarded([&] {
        const std::int64_t k =
            sample.Kind == GroupedKind::Intervals
                ? std::int64_t(sample.Groups.size())
                : GroupedIntervalCount(sample.Total(), conventions_).IntervalCount;
        rows = int(k + 1);
    });
    open(rows);
}

void TForm2::sayWhatIsNotShown(const std::string& words) {
    const QString text = QString::fromStdString(words);
    Chart1->setEmptyText(text);
    if (ElSideBar1->currentSection() != ChartsSection)
        return;
    setStatusText(QStringLiteral("    ") + text);
    // Longer than the charts' hint, it keeps its room beneath the side bar at the smallest width
    // too, until the window shows a raw sample again.
    keepRoomForTheStatusShown();
}

void TForm2::spreadHistogramNotes() {
    if (tableNoteRows_.empty())
        return;
    StringGrid1->setWrapLongTexts(true);
    for (const int row : tableNoteRows_) {
        if (row > 0)
            StringGrid1->setSpan(row - 1, 0, 1, StringGrid1->colCount());
    }
    StringGrid1->fitRowsToTexts();
}

void TForm2::leaveHistogramNotes() {
    if (tableNoteRows_.empty())
        return;
    tableNoteRows_.clear();
    StringGrid1->clearSpans();
    StringGrid1->setWrapLongTexts(false);
}

} // namespace pelor
