// SPDX-License-Identifier: MIT
// "Проверка ответов" over grouped data: the same window, its setting line saying the values are
// grouped with n = Σ ni, its rows those the grouped sample has, the answers judged by the
// grouped formulas as they are typed.
#include "answer_check_window.h"
#include "sample_stats.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

using pelor::AnswerCheckWindow;
using pelor::GroupedKind;
using pelor::GroupedSample;
using pelor::TheoreticalLaw;

namespace {

// The heights of 100 students in 5-cm classes: x̄ = 166,6, S²ₒ = 4569 / 99, S² = 45,69.
GroupedSample Heights() {
    GroupedSample sample;
    sample.Kind = GroupedKind::Intervals;
    sample.Groups = {{150, 155, 4},  {155, 160, 12}, {160, 165, 25}, {165, 170, 30},
                     {170, 175, 18}, {175, 180, 8},  {180, 185, 3}};
    return sample;
}

// xi; ni with a value of frequency 0: n = 10.
GroupedSample Values() {
    GroupedSample sample;
    sample.Kind = GroupedKind::Values;
    sample.Groups = {{1, 1, 3}, {2, 2, 0}, {4, 4, 5}, {7, 7, 2}};
    return sample;
}

QString Verdict(const AnswerCheckWindow& window, const char* key) {
    return window.table()->item(window.rowOf(key), AnswerCheckWindow::kVerdictColumn)->text();
}

} // namespace

class TestAnswerCheckWindowGrouped : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<pelor::testing::FakeSeams> seams_;
    std::unique_ptr<pelor::testing::ModalWatchdog> watchdog_;

    static std::unique_ptr<AnswerCheckWindow> open(const GroupedSample& sample,
                                                   TheoreticalLaw law = TheoreticalLaw::Normal,
                                                   double alpha = 0.05) {
        auto window = std::make_unique<AnswerCheckWindow>(sample, law, alpha, pelor::Conventions{});
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        return window;
    }

    // Types an answer into its cell as a user does: the cell chosen, F2, the text typed, Enter.
    static bool type(AnswerCheckWindow& window, const char* key, const QString& text) {
        QTableWidget* table = window.table();
        table->setFocus();
        table->setCurrentCell(window.rowOf(key), AnswerCheckWindow::kAnswerColumn);
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor == nullptr)
            editor = table->viewport()->findChild<QLineEdit*>();
        if (editor == nullptr)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        return table->item(window.rowOf(key), AnswerCheckWindow::kAnswerColumn)->text() == text;
    }

private slots:
    void init() {
        seams_ = std::make_unique<pelor::testing::FakeSeams>();
        watchdog_ = std::make_unique<pelor::testing::ModalWatchdog>();
    }
    void cleanup() {
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
        seams_.reset();
    }

    void theSettingLineSaysTheDataAreGrouped() {
        const auto window = open(Heights(), TheoreticalLaw::Exponential, 0.1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Проверка ответов"));
        QCOMPARE(window->settingLabel()->text(),
                 QStringLiteral("Выборка объёма n = 100 по сгруппированным данным; критерии "
                                "согласия — с показательным законом, α = 0,1"));
        // n = Σ ni, a frequency of 0 counted as nothing; a total beyond any raw sample in full.
        QVERIFY2(open(Values())->settingLabel()->text().startsWith(
                     QStringLiteral("Выборка объёма n = 10 по сгруппированным данным;")),
                 qPrintable(open(Values())->settingLabel()->text()));
        GroupedSample huge = Heights();
        for (pelor::SampleGroup& group : huge.Groups)
            group.Frequency *= 10'000'000'000'000;
        QVERIFY2(open(huge)->settingLabel()->text().startsWith(
                     QStringLiteral("Выборка объёма n = 1000000000000000 по")),
                 qPrintable(open(huge)->settingLabel()->text()));
    }

    void theRowsAreThoseTheGroupedSampleHas() {
        // An interval series: its seven given intervals, no equal-probability histogram.
        const auto intervals = open(Heights());
        for (const char* key :
             {"n", "k", "h", "mean", "median", "mode", "ei_A1", "ei_V7", "ei_f7", "chi2", "D"})
            QVERIFY2(intervals->rowOf(key) >= 0, key);
        for (const char* key : {"ei_V8", "M", "ep_A1", "ep_V1", "ep_f1"})
            QVERIFY2(intervals->rowOf(key) == -1, key);
        QCOMPARE(intervals->table()->item(intervals->rowOf("ei_V7"), 0)->text(),
                 QStringLiteral("Частота V7 равноинтервальной гистограммы"));
        // A value series: the raw sample's rows, the equal-probability histogram among them.
        const auto values = open(Values());
        for (const char* key : {"M", "ep_V1", "ei_V1"})
            QVERIFY2(values->rowOf(key) >= 0, key);
    }

    void typedAnswersAreJudgedByTheGroupedFormulas() {
        const auto window = open(Heights());
        QVERIFY(type(*window, "mean", QStringLiteral("166,6")));
        QCOMPARE(Verdict(*window, "mean"), QStringLiteral("верно"));
        QVERIFY(type(*window, "var", QStringLiteral("45,69")));
        QCOMPARE(Verdict(*window, "var"),
                 QStringLiteral("неверно: похоже, взята смещённая оценка дисперсии (S² = 45,69)"));
        QVERIFY(type(*window, "median", QStringLiteral("166,5")));
        QCOMPARE(Verdict(*window, "median"), QStringLiteral("верно"));
        QVERIFY(type(*window, "ei_f3", QStringLiteral("0,05")));
        QCOMPARE(Verdict(*window, "ei_f3"), QStringLiteral("верно"));
        // An answers file's M of an interval series has no row to go to.
        window->setAnswers({{"M", "14"}, {"n", "100"}});
        QCOMPARE(Verdict(*window, "n"), QStringLiteral("верно"));
    }

    void checksOnlyItsOwnGroupedSample() {
        const auto window = open(Heights());
        const pelor::Conventions defaults;
        QVERIFY(window->checks(Heights(), TheoreticalLaw::Normal, 0.05, defaults));
        GroupedSample other = Heights();
        other.Groups[3].Frequency += 1;
        QVERIFY(!window->checks(other, TheoreticalLaw::Normal, 0.05, defaults));
        QVERIFY(!window->checks(Heights(), TheoreticalLaw::Uniform, 0.05, defaults));
        QVERIFY(!window->checks(Heights(), TheoreticalLaw::Normal, 0.01, defaults));
        pelor::Conventions biased;
        biased.Sigma = pelor::SigmaEstimate::Biased;
        QVERIFY(!window->checks(Heights(), TheoreticalLaw::Normal, 0.05, biased));

        // Neither window answers for the other kind of sample, however alike they are.
        pelor::TSampleStats stats;
        QVERIFY(!window->checks(stats, TheoreticalLaw::Normal, 0.05, defaults));
        stats.SampleSize = 3;
        stats.SortedValues[1] = 1;
        stats.SortedValues[2] = 2;
        stats.SortedValues[3] = 3;
        const pelor::IntervalChoice choice = pelor::ChooseIntervalCount(3);
        stats.IntervalCount = choice.IntervalCount;
        stats.ValuesPerInterval = choice.ValuesPerInterval;
        AnswerCheckWindow raw(stats, TheoreticalLaw::Normal, 0.05, defaults);
        QVERIFY(raw.checks(stats, TheoreticalLaw::Normal, 0.05, defaults));
        GroupedSample same;
        same.Groups = {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}};
        QVERIFY(!raw.checks(same, TheoreticalLaw::Normal, 0.05, defaults));
    }
};

QTEST_MAIN(TestAnswerCheckWindowGrouped)
#include "test_answer_check_window_grouped.moc"
