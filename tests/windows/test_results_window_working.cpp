// SPDX-License-Identifier: MIT
// The results window's "Ход решения" section, driven through the real side bar, level selector,
// keys and context menu offscreen: which working it shows (topic, sample, level, law), how a step
// is drawn, what a copy puts on the clipboard and what a print writes.
//
// Set PELOR_SHOW_WORKING=<item>[,<criteria item>] to open the window on the worked sample of ten
// values (or PELOR_SHOW_VALUES=<v1>;<v2>;...) instead of running the tests, for screenshots,
// e.g. under xvfb-run with QT_QPA_PLATFORM=xcb; a criteria item is picked first, so that its law
// is the working's. PELOR_SHOW_WORKING=text prints every topic's text as a copy gives it, and
// PELOR_SHOW_WORKING=pdf,<item>,<file> prints one topic into a PDF file.

#include "TForm2.h"
#include "loaded_samples.h"
#include "results_window_fixture.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "theoretical_laws.h"
#include "ui_test_support.h"
#include "working.h"
#include "working_pane.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using pelor::TForm2;
using pelor::TheoreticalLaw;
using pelor::TSampleStats;
using pelor::TWorkingPane;
using pelor::WorkingCheck;
using pelor::WorkingSection;
using pelor::WorkingStep;
using pelor::WorkingTopic;
using pelor::testing::Loaded;
using pelor::testing::Measurements;

namespace {

// The course's worked sample.
const std::vector<std::string> kTenValues{"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"};

void Click(QAbstractButton* button) {
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

QAction* FindAction(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QString Plain(const std::string& markup) {
    return QString::fromStdString(pelor::MathPlainText(markup));
}

// A step of every shape, with every kind of markup, written as the engine writes them.
WorkingSection HandMadeSection() {
    WorkingSection section;
    section.Topic = WorkingTopic::Estimates;
    section.Title = "Точечные оценки";
    WorkingStep heading;
    heading.What = "Суммы";
    WorkingStep mean;
    mean.What = "Выборочное среднее";
    mean.Formula = "\\bar{x} = Σx_{i} / n";
    mean.Substituted = "(1 + 2) / 2";
    mean.Result = "1,5";
    mean.Note = "промежуточные значения с 6 значащими цифрами";
    WorkingStep square;
    square.What = "Квадрат";
    square.Formula = "s^{2}";
    square.Result = "0,25";
    WorkingStep holds;
    holds.What = "Контрольная сумма частот";
    holds.Formula = "ΣV_{j}";
    holds.Note = "сумма частот равна n";
    holds.Substituted = "1 + 1";
    holds.Result = "2";
    holds.Check = WorkingCheck::Holds;
    WorkingStep fails;
    fails.What = "Контрольная сумма вероятностей";
    fails.Formula = "Σp_{j}";
    fails.Result = "0,98";
    fails.Check = WorkingCheck::Fails;
    fails.Note = "сумма отличается от 1 на 0,02";
    WorkingStep table;
    table.What = "Члены суммы";
    table.Rows = {{"i", "x_{i}", "(x_{i} − \\bar{x})^{2}"}, {"1", "1", "0,25"}, {"2", "2", "0,25"}};
    section.Steps = {heading, mean, square, holds, fails, table};
    return section;
}

const QString kHandMadePlain = QStringLiteral("Точечные оценки\n"
                                              "Суммы\n"
                                              "Выборочное среднее\n"
                                              "x̄ = Σxᵢ / n = (1 + 2) / 2 = 1,5\n"
                                              "промежуточные значения с 6 значащими цифрами\n"
                                              "Квадрат\n"
                                              "s² = 0,25\n"
                                              "Контрольная сумма частот\n"
                                              "ΣVⱼ = 1 + 1 = 2\n"
                                              "Контроль выполнен: сумма частот равна n\n"
                                              "Контрольная сумма вероятностей\n"
                                              "Σpⱼ = 0,98\n"
                                              "Контроль не выполнен: сумма отличается от 1 на "
                                              "0,02\n"
                                              "Члены суммы\n"
                                              "i\txᵢ\t(xᵢ − x̄)²\n"
                                              "1\t1\t0,25\n"
                                              "2\t2\t0,25");

// The fragments of the document that hold `text`, with their formats.
std::vector<QTextCharFormat> FormatsOf(const QTextDocument& document, const QString& text) {
    std::vector<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // The word joiners that keep numbers whole are no part of the text read.
            if (it.fragment().text().remove(QChar(0x2060)) == text)
                formats.push_back(it.fragment().charFormat());
        }
    }
    return formats;
}

// The lines of `pane` as a reader sees them wrapped: for each number text in a paragraph, the
// line it starts on and the line it ends on.
QStringList NumbersSplitOverLines(TWorkingPane& pane) {
    static const QRegularExpression number(
        QStringLiteral("[-−]?\\x{2060}?\\d+(,\\x{2060}?\\d+)?(E[-−]?\\x{2060}?\\d+)?"));
    QStringList split;
    QTextDocument* document = pane.document();
    document->documentLayout()->documentSize(); // laid out at the pane's width
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() < 2)
            continue;
        auto lineOf = [layout](int at) {
            for (int line = 0; line < layout->lineCount(); ++line) {
                const QTextLine l = layout->lineAt(line);
                if (at >= l.textStart() && at < l.textStart() + l.textLength())
                    return line;
            }
            return -1;
        };
        auto matches = number.globalMatch(block.text());
        while (matches.hasNext()) {
            const auto match = matches.next();
            if (lineOf(int(match.capturedStart())) != lineOf(int(match.capturedEnd()) - 1)) {
                QStringList lines;
                for (int line = 0; line < layout->lineCount(); ++line)
                    lines << block.text().mid(layout->lineAt(line).textStart(),
                                              layout->lineAt(line).textLength());
                split << match.captured() + QStringLiteral(" in \"") +
                             lines.join(QStringLiteral("\" / \"")) + QLatin1Char('"');
            }
        }
    }
    return split;
}

} // namespace

class TestResultsWindowWorking : public QObject, private pelor::testing::ResultsWindowFixture {
    Q_OBJECT

private:
    void clickSection(int section) { Click(form().sideBar()->sectionButton(section)); }
    void clickItem(int section, int item) { Click(form().sideBar()->itemButton(section, item)); }
    void clickWorking(int item) {
        clickSection(TForm2::WorkingSection);
        clickItem(TForm2::WorkingSection, item);
    }

    void useSample(const std::vector<std::string>& texts) {
        form_.reset();
        stats_ = Loaded(texts);
        form_ = std::make_unique<TForm2>(stats_);
        mainWindow_->showMinimized();
        form().showOnCharts(stats_.IntervalCount + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

    // A new compute as the main window runs it: the window hidden, the state rewritten, the
    // window opened again by "Дополнительно".
    void computeAgain(const std::vector<std::string>& texts) {
        form().hide();
        stats_ = Loaded(texts);
        form().showOnCharts(stats_.IntervalCount + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

    void chooseLevel(int index) {
        QComboBox* box = form().levelSelector();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }

    // What the pane must read for a working made of the engine's output for this state, topic,
    // law and level: the same text a pane of its own shows for it.
    static QString Expected(const TSampleStats& stats, int item, TheoreticalLaw law, double alpha) {
        const WorkingTopic topic = pelor::WorkingTopics[item];
        pelor::WorkingHeading heading;
        const QString level = QString::fromStdString(pelor::FloatToStr(alpha));
        static const char* const laws[] = {"нормальный", "равномерный", "показательный"};
        if (topic == WorkingTopic::Pearson || topic == WorkingTopic::Kolmogorov)
            heading.context = QStringLiteral("Теоретический закон: %1; уровень значимости α = %2")
                                  .arg(QString::fromUtf8(laws[int(law)]), level)
                                  .toStdString();
        else if (topic == WorkingTopic::Characteristics)
            heading.context =
                QStringLiteral("Уровень значимости α = %1; доверительная вероятность γ = %2")
                    .arg(level,
                         QString::fromStdString(pelor::FloatToStr(1 - pelor::Extended(alpha))))
                    .toStdString();
        if (topic == WorkingTopic::Estimates)
            heading.context = "Обозначения программы и учебника — в пункте «Обозначения»";
        TWorkingPane pane;
        pane.showWorking(pelor::TopicWorking(stats, topic, law, alpha), heading);
        return pane.wholePlainText();
    }

    QString shown() { return form().workingPane()->wholePlainText(); }

private slots:
    void init() {
        setUpWindows();
        useSample(kTenValues);
    }
    void cleanup() { tearDownWindows(); }

    void theFifthSectionHasAnItemPerTopicNamedByItsTitle() {
        const pelor::TElSideBar* bar = form().sideBar();
        QCOMPARE(bar->sectionCount(), 5);
        QCOMPARE(bar->sectionCaption(TForm2::WorkingSection), QStringLiteral("Ход решения"));
        const QStringList captions{"Оценки",         "Интервалы", "Ф-я распр.",
                                   "Характеристики", "Пирсон",    "Колмогоров"};
        // A topic an item, the legend after them, and the check of a student's answers last.
        QCOMPARE(bar->itemCount(TForm2::WorkingSection), int(std::size(pelor::WorkingTopics)) + 2);
        QCOMPARE(bar->itemCaption(TForm2::WorkingSection, TForm2::LegendWorkingItem),
                 QStringLiteral("Обозначения"));
        QCOMPARE(bar->itemCaption(TForm2::WorkingSection, TForm2::CheckAnswersWorkingItem),
                 QStringLiteral("Проверить..."));
        clickSection(TForm2::WorkingSection);
        // The header's caption, bold as the current one, reads whole in the narrow bar.
        QAbstractButton* header = bar->sectionButton(TForm2::WorkingSection);
        QVERIFY(header->font().bold());
        QVERIFY(QFontMetrics(header->font()).horizontalAdvance(header->text()) <=
                header->width() - 6);
        for (int item = 0; item < captions.size(); ++item) {
            QAbstractButton* button = bar->itemButton(TForm2::WorkingSection, item);
            QCOMPARE(button->text(), captions[item]);
            const QString title =
                QString::fromStdString(pelor::WorkingTitle(pelor::WorkingTopics[item]));
            QCOMPARE(button->toolTip(), title);
            clickItem(TForm2::WorkingSection, item);
            QCOMPARE(form().windowTitle(), QStringLiteral("Ход решения: ") + title);
            QVERIFY(form().workingPane()->isVisible());
            QVERIFY(!form().chart()->isVisible());
            QVERIFY(!form().tableGrid()->isVisible());
            QCOMPARE(form().workingPane()->topic(), pelor::WorkingTopics[item]);
            QVERIFY(shown().startsWith(title + QLatin1Char('\n')));
        }
        // Back on the other sections, they show what they always showed.
        clickSection(TForm2::TablesSection);
        QVERIFY(form().tableGrid()->isVisible());
        QVERIFY(!form().workingPane()->isVisible());
        clickSection(TForm2::ChartsSection);
        QVERIFY(form().chart()->isVisible());
        QVERIFY(!form().workingPane()->isVisible());
    }

    // At its default size the window holds the longer side bar and keeps its size.
    void theSectionOpensAtTheWindowsDefaultSize() {
        QCOMPARE(form().frameGeometry().size(), QSize(646, 443));
        for (int section = TForm2::WorkingSection; section >= 0; --section) {
            clickSection(section);
            QCoreApplication::processEvents();
            QCOMPARE(form().frameGeometry().size(), QSize(646, 443));
        }
        clickWorking(TForm2::LegendWorkingItem);
        QVERIFY(form().minimumHeight() <= form().height());
        const QAbstractButton* last =
            form().sideBar()->itemButton(TForm2::WorkingSection, TForm2::LegendWorkingItem);
        QVERIFY(last->mapTo(&form(), QPoint(0, last->height())).y() <=
                form().statusBar()->mapTo(&form(), QPoint()).y());
    }

    void eachItemShowsTheWorkingOfTheSampleAtTheLevelAndLaw_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<int>("item");
        const char* const names[] = {"estimates",       "intervals", "distribution function",
                                     "characteristics", "Pearson",   "Kolmogorov"};
        for (int item = 0; item < int(std::size(names)); ++item) {
            QTest::addRow("%s, ten values", names[item]) << kTenValues << item;
            QTest::addRow("%s, three values", names[item])
                << std::vector<std::string>{"-1", "0", "2,5"} << item;
            QTest::addRow("%s, all equal", names[item])
                << std::vector<std::string>{"5", "5", "5", "5"} << item;
            QTest::addRow("%s, 500 values", names[item]) << Measurements(500) << item;
        }
    }
    void eachItemShowsTheWorkingOfTheSampleAtTheLevelAndLaw() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(int, item);
        useSample(values);
        clickWorking(item);
        // The rows of a long table that follow the first paint arrive by themselves.
        QTRY_VERIFY(form().workingPane()->isComplete());
        QCOMPARE(shown(), Expected(stats_, item, TheoreticalLaw::Normal, 0.05));
        QVERIFY(seams_->messages().empty());
        // Every step's words and every row of its table in the order of the steps, whatever
        // was written before the first paint and whatever after it.
        const QString text = QLatin1Char('\n') + shown() + QLatin1Char('\n');
        qsizetype at = 0;
        const auto find = [&](const QString& line) {
            const qsizetype found = text.indexOf(QLatin1Char('\n') + line + QLatin1Char('\n'), at);
            QVERIFY2(found >= 0, qPrintable(line));
            at = found + 1;
        };
        const WorkingSection section =
            pelor::TopicWorking(stats_, pelor::WorkingTopics[item], TheoreticalLaw::Normal, 0.05);
        for (const WorkingStep& step : section.Steps) {
            if (!step.What.empty())
                find(Plain(step.What));
            for (const auto& row : step.Rows) {
                QStringList cells;
                for (const std::string& cell : row)
                    cells << Plain(cell);
                find(cells.join(QLatin1Char('\t')));
            }
        }
        // Wrapped at the default size, no number is cut over two lines.
        const QStringList split = NumbersSplitOverLines(*form().workingPane());
        QVERIFY2(split.isEmpty(), qPrintable(split.join(QStringLiteral(" | "))));
        // The level above the working where the topic depends on it.
        const WorkingTopic topic = pelor::WorkingTopics[item];
        QCOMPARE(form().levelSelector()->isVisible(), topic == WorkingTopic::Characteristics ||
                                                          topic == WorkingTopic::Pearson ||
                                                          topic == WorkingTopic::Kolmogorov);
    }

    void theWorkingFollowsANewComputeALevelAndALaw_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("characteristics") << int(TForm2::CharacteristicsWorkingItem);
        QTest::newRow("Pearson") << int(TForm2::PearsonWorkingItem);
        QTest::newRow("Kolmogorov") << int(TForm2::KolmogorovWorkingItem);
    }
    void theWorkingFollowsANewComputeALevelAndALaw() {
        QFETCH(int, item);
        clickWorking(item);
        QCOMPARE(shown(), Expected(stats_, item, TheoreticalLaw::Normal, 0.05));

        // A level chosen above the working itself.
        chooseLevel(2);
        QCOMPARE(shown(), Expected(stats_, item, TheoreticalLaw::Normal, 0.01));

        // A law and a level chosen over the criteria tables.
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::UniformLawItem);
        chooseLevel(0);
        clickSection(TForm2::WorkingSection);
        clickItem(TForm2::WorkingSection, item);
        QCOMPARE(form().workingLaw(), TheoreticalLaw::Uniform);
        QCOMPARE(shown(), Expected(stats_, item, TheoreticalLaw::Uniform, 0.1));

        // A new compute: the working of the new sample, at the level and law kept.
        computeAgain(Measurements(80));
        clickWorking(item);
        QCOMPARE(shown(), Expected(stats_, item, TheoreticalLaw::Uniform, 0.1));

        // The sample-size control changed after the compute, and the header clicked again.
        stats_.SampleSize = 40;
        clickSection(TForm2::WorkingSection);
        QCOMPARE(shown(), Expected(stats_, item, TheoreticalLaw::Uniform, 0.1));
        QVERIFY(seams_->messages().empty());
    }

    // Without a law chosen in "Критерии" the working takes the one drawn over the charts, as
    // the report does; a law chosen in "Критерии" comes first.
    void theLawDrawnOverTheChartsStandsInUntilOneIsChosen() {
        QCOMPARE(form().workingLaw(), TheoreticalLaw::Normal);
        form().setTheoreticalLaw(TheoreticalLaw::Exponential);
        clickWorking(TForm2::PearsonWorkingItem);
        QCOMPARE(shown(),
                 Expected(stats_, TForm2::PearsonWorkingItem, TheoreticalLaw::Exponential, 0.05));
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::UniformLawItem);
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::CharacteristicsItem);
        QCOMPARE(form().workingLaw(), TheoreticalLaw::Uniform);
    }

    void theViewShownOpensTheWorkingOfItsTopic_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item"); // -1: the section's header alone
        QTest::addColumn<int>("working");
        QTest::newRow("nothing picked yet")
            << int(TForm2::ChartsSection) << -1 << int(TForm2::EstimatesWorkingItem);
        QTest::newRow("distribution function chart")
            << int(TForm2::ChartsSection) << int(TForm2::DistributionFunctionItem)
            << int(TForm2::DistributionFunctionWorkingItem);
        QTest::newRow("equal-interval chart")
            << int(TForm2::ChartsSection) << int(TForm2::EqualIntervalChartItem)
            << int(TForm2::IntervalsWorkingItem);
        QTest::newRow("equal-probability chart")
            << int(TForm2::ChartsSection) << int(TForm2::EqualProbabilityChartItem)
            << int(TForm2::IntervalsWorkingItem);
        QTest::newRow("equal-interval table")
            << int(TForm2::TablesSection) << int(TForm2::EqualIntervalTableItem)
            << int(TForm2::IntervalsWorkingItem);
        QTest::newRow("equal-probability table")
            << int(TForm2::TablesSection) << int(TForm2::EqualProbabilityTableItem)
            << int(TForm2::IntervalsWorkingItem);
        QTest::newRow("characteristics")
            << int(TForm2::CriteriaSection) << int(TForm2::CharacteristicsItem)
            << int(TForm2::CharacteristicsWorkingItem);
        QTest::newRow("normal law") << int(TForm2::CriteriaSection) << int(TForm2::NormalLawItem)
                                    << int(TForm2::PearsonWorkingItem);
        QTest::newRow("exponential law")
            << int(TForm2::CriteriaSection) << int(TForm2::ExponentialLawItem)
            << int(TForm2::PearsonWorkingItem);
    }
    void theViewShownOpensTheWorkingOfItsTopic() {
        QFETCH(int, section);
        QFETCH(int, item);
        QFETCH(int, working);
        if (section != TForm2::ChartsSection)
            clickSection(section);
        if (item >= 0)
            clickItem(section, item);
        clickSection(TForm2::WorkingSection);
        QCOMPARE(form().sideBar()->currentItem(), working);
        QVERIFY(form().sideBar()->isItemDrawnSelected(TForm2::WorkingSection, working));
        const TheoreticalLaw law = section == TForm2::CriteriaSection && item > 0
                                       ? TheoreticalLaw(item - TForm2::NormalLawItem)
                                       : TheoreticalLaw::Normal;
        QCOMPARE(shown(), Expected(stats_, working, law, 0.05));
    }

    // The colour scheme shows the chart drawn before: its topic.
    void theColourSectionLeadsToTheTopicOfTheChartDrawn() {
        clickItem(TForm2::ChartsSection, TForm2::DistributionFunctionItem);
        clickSection(TForm2::ColourSection);
        clickSection(TForm2::WorkingSection);
        QCOMPARE(form().sideBar()->currentItem(), int(TForm2::DistributionFunctionWorkingItem));
    }

    // Every part of a step in its place: the words a paragraph, formula, numbers and result one
    // line, a control in words and colour, a note in italics, a table as a table; subscripts,
    // superscripts and the bar as real ones.
    void aStepIsDrawnWithRealSubscriptsAndItsControlInWordsAndColour() {
        TWorkingPane pane;
        pane.resize(557, 400);
        pane.showWorking(HandMadeSection());
        QCOMPARE(pane.wholePlainText(), kHandMadePlain);
        const QTextDocument& document = *pane.document();
        const auto indices = FormatsOf(document, QStringLiteral("i"));
        QVERIFY(std::any_of(indices.begin(), indices.end(), [](const QTextCharFormat& f) {
            return f.verticalAlignment() == QTextCharFormat::AlignSubScript;
        }));
        const auto squares = FormatsOf(document, QStringLiteral("2"));
        QVERIFY(std::any_of(squares.begin(), squares.end(), [](const QTextCharFormat& f) {
            return f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
        }));
        const auto bars = FormatsOf(document, QStringLiteral("x"));
        QVERIFY(std::any_of(bars.begin(), bars.end(),
                            [](const QTextCharFormat& f) { return f.fontOverline(); }));
        const auto note = FormatsOf(document, QStringLiteral(": сумма отличается от 1 на 0,02"));
        QCOMPARE(note.size(), std::size_t(1));
        QVERIFY(note[0].fontItalic());
        QVERIFY(FormatsOf(document, QStringLiteral("промежуточные значения с 6 значащими цифрами"))
                    .at(0)
                    .fontItalic());
        const auto holds = FormatsOf(document, QStringLiteral("Контроль выполнен"));
        const auto fails = FormatsOf(document, QStringLiteral("Контроль не выполнен"));
        QCOMPARE(holds.size(), std::size_t(1));
        QCOMPARE(fails.size(), std::size_t(1));
        QVERIFY(holds[0].foreground().color() != fails[0].foreground().color());
        QVERIFY(fails[0].foreground().color().red() > fails[0].foreground().color().green());
        QVERIFY(holds[0].foreground().color().green() > holds[0].foreground().color().red());
        QCOMPARE(FormatsOf(document, QStringLiteral("Суммы")).at(0).fontWeight(), QFont::Bold);
        // A section without steps says so rather than stand empty.
        pane.showWorking({WorkingTopic::Pearson, "Критерий Пирсона", {}});
        QCOMPARE(pane.wholePlainText(),
                 QStringLiteral("Критерий Пирсона\nШаги этого раздела не расписаны."));
    }

    // Ctrl+A and Ctrl+C, or the context menu's commands, put plain Unicode text on the
    // clipboard: no tag, no markup; a part of a formula reads as the part.
    void aCopyIsPlainTextWithoutMarkup_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("keys") << false;
        QTest::newRow("context menu") << true;
    }
    void aCopyIsPlainTextWithoutMarkup() {
        QFETCH(bool, byMenu);
        clickWorking(TForm2::EstimatesWorkingItem);
        TWorkingPane* pane = form().workingPane();
        pane->showWorking(HandMadeSection()); // the steps of every shape, in the window
        QApplication::clipboard()->clear();
        if (byMenu) {
            std::unique_ptr<QMenu> menu(form().createWorkingContextMenu());
            QAction* copy = FindAction(menu.get(), QStringLiteral("Копировать"));
            QVERIFY(copy != nullptr);
            QVERIFY(!copy->isEnabled()); // nothing selected yet
            FindAction(menu.get(), QStringLiteral("Выделить всё"))->trigger();
            menu.reset(form().createWorkingContextMenu());
            copy = FindAction(menu.get(), QStringLiteral("Копировать"));
            QVERIFY(copy->isEnabled());
            copy->trigger();
        } else {
            pane->setFocus();
            QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        }
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, kHandMadePlain);
        for (const char* markup : {"<", "_{", "^{", "\\bar", "}"})
            QVERIFY2(!copied.contains(QString::fromUtf8(markup)), markup);

        // The subscript of x_{i} alone, from the middle of the formula line.
        QTextCursor cursor = pane->document()->find(QStringLiteral("Σx"));
        QVERIFY(!cursor.isNull());
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 3);
        pane->setTextCursor(cursor);
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Σxᵢ"));
    }

    // A table of 500 terms shows its first rows at once and the rest once the pane is painted;
    // a copy made before that takes in the whole working all the same, in order.
    void theRestOfALongTableFollowsAndACopyTakesItIn() {
        useSample(Measurements(500));
        clickSection(TForm2::WorkingSection);
        clickItem(TForm2::WorkingSection, TForm2::EstimatesWorkingItem);
        TWorkingPane* pane = form().workingPane();
        QVERIFY(!pane->isComplete());
        const int shownFirst = pane->document()->blockCount();
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(pane->isComplete());
        QVERIFY(pane->document()->blockCount() > shownFirst + 400);
        const QString expected =
            Expected(stats_, TForm2::EstimatesWorkingItem, TheoreticalLaw::Normal, 0.05);
        QCOMPARE(QApplication::clipboard()->text(), expected);
        // Without a copy, the paint brings the rest.
        clickItem(TForm2::WorkingSection, TForm2::EstimatesWorkingItem);
        QVERIFY(!pane->isComplete());
        QTRY_VERIFY(pane->isComplete());
        QCOMPARE(shown(), expected);
    }

    // A state no compute leaves (its squares overflow) reaches the window only by other means:
    // each topic then shows its working, its steps saying what cannot be formed, or its error
    // goes to the error report and the pane stands empty; it never shows the topic before.
    void aStateWhoseSquaresOverflowNeverShowsAnotherTopic() {
        useSample({"1E200", "-1E200", "0"});
        clickSection(TForm2::WorkingSection);
        for (int item = 0; item < int(std::size(pelor::WorkingTopics)); ++item) {
            seams_->clearMessages();
            clickItem(TForm2::WorkingSection, item);
            const QString title =
                QString::fromStdString(pelor::WorkingTitle(pelor::WorkingTopics[item]));
            QCOMPARE(form().windowTitle(), QStringLiteral("Ход решения: ") + title);
            if (seams_->messages().empty()) {
                QVERIFY(shown().startsWith(title + QLatin1Char('\n')));
            } else {
                QCOMPARE(seams_->messages().front().kind, pelor::MessageKind::Error);
                QVERIFY(!form().workingPane()->hasWorking());
                QCOMPARE(shown(), QString());
            }
        }
    }

    // The legend is shown once, above the estimates, and its symbols read as the main window's.
    // The legend is said once, in an item of its own after the topics, every row a symbol and
    // its meaning; no topic repeats it.
    void theLegendHasAnItemOfItsOwn() {
        const auto legend = pelor::WorkingLegend();
        QVERIFY(legend.size() > 1);
        QStringList lines{QStringLiteral("Обозначения")};
        for (const auto& row : legend) {
            QStringList cells;
            for (const std::string& cell : row)
                cells << Plain(cell);
            lines << cells.join(QLatin1Char('\t'));
        }
        clickWorking(TForm2::CharacteristicsWorkingItem);
        QVERIFY(form().levelSelector()->isVisible());
        clickItem(TForm2::WorkingSection, TForm2::LegendWorkingItem);
        QCOMPARE(form().windowTitle(), QStringLiteral("Ход решения: Обозначения"));
        QVERIFY(!form().levelSelector()->isVisible());
        QCOMPARE(shown(), lines.join(QLatin1Char('\n')));
        for (int item = 0; item < int(std::size(pelor::WorkingTopics)); ++item) {
            clickItem(TForm2::WorkingSection, item);
            QVERIFY(!shown().contains(lines[1]));
        }
        // Copied like any working.
        clickItem(TForm2::WorkingSection, TForm2::LegendWorkingItem);
        TWorkingPane* pane = form().workingPane();
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));
    }

    void printingGoesThroughTheWindowsPrintDialog_data() {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("agree");
        QTest::newRow("printed") << false << true;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("previewed and printed") << true << true;
    }
    void printingGoesThroughTheWindowsPrintDialog() {
        QFETCH(bool, preview);
        QFETCH(bool, agree);
        clickWorking(TForm2::PearsonWorkingItem);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("working.pdf"));
        const auto toPdf = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        seams_->setPrinterSetup([=](QPrinter& printer) {
            toPdf(printer);
            return agree;
        });
        seams_->setPrintPreview(
            [=](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
                toPdf(printer);
                paint(&printer);
            });
        std::unique_ptr<QMenu> menu(form().createWorkingContextMenu());
        QAction* action =
            FindAction(menu.get(), preview ? QStringLiteral("Предварительный просмотр...")
                                           : QStringLiteral("Печать..."));
        QVERIFY(action != nullptr);
        action->trigger();
        QVERIFY(seams_->messages().empty());
        QCOMPARE(seams_->printDialogCount(), preview ? 0 : 1);
        QCOMPARE(seams_->printPreviewCount(), preview ? 1 : 0);
        QFile file(pdf);
        QCOMPARE(file.exists(), agree);
        if (!agree)
            return;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return;
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(10000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(QStringLiteral("Критерий Пирсона")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("уровень значимости α = 0,05")), qPrintable(text));
    }

    // A long working goes on over pages, and every line of it is printed once.
    void aLongWorkingIsPrintedOverPages() {
        WorkingSection section = HandMadeSection();
        for (int i = 0; i < 200; ++i)
            section.Steps.push_back(section.Steps[1]);
        clickWorking(TForm2::EstimatesWorkingItem);
        form().workingPane()->showWorking(section);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("long.pdf"));
        seams_->setPrinterSetup([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        form().printWorking();
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is missing");
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(10000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY(text.count(QChar(u'\f')) >= 3); // pages
        QCOMPARE(text.count(QStringLiteral("Выборочное среднее")), 201);
    }
};

namespace {

// Opens the window for looking at it: PELOR_SHOW_WORKING=<item>[,<criteria item>].
int ShowForLooking(const QString& look) {
    const QStringList parts = look.split(QLatin1Char(','));
    std::vector<std::string> values = kTenValues;
    if (qEnvironmentVariableIsSet("PELOR_SHOW_VALUES")) {
        values.clear();
        for (const QString& value : qEnvironmentVariable("PELOR_SHOW_VALUES").split(';'))
            values.push_back(value.toStdString());
    }
    static TSampleStats stats = Loaded(values);
    auto* form = new TForm2(stats);
    form->showOnCharts(stats.IntervalCount + 1);
    const pelor::TElSideBar* bar = form->sideBar();
    if (parts.value(0) == QStringLiteral("text")) {
        // Every topic's text as a copy gives it, on the standard output.
        QTest::mouseClick(bar->sectionButton(TForm2::WorkingSection), Qt::LeftButton);
        for (int item = 0; item < bar->itemCount(TForm2::WorkingSection); ++item) {
            QTest::mouseClick(bar->itemButton(TForm2::WorkingSection, item), Qt::LeftButton);
            std::printf("%s\n\n", qPrintable(form->workingPane()->wholePlainText()));
        }
        return 0;
    }
    if (parts.value(0) == QStringLiteral("pdf")) {
        // One topic printed as "Печать..." prints it, into a PDF file.
        QTest::mouseClick(bar->sectionButton(TForm2::WorkingSection), Qt::LeftButton);
        QTest::mouseClick(bar->itemButton(TForm2::WorkingSection, parts.value(1).toInt()),
                          Qt::LeftButton);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(parts.value(2));
        return form->paintWorking(printer) ? 0 : 1;
    }
    if (parts.size() > 1) {
        QTest::mouseClick(bar->sectionButton(TForm2::CriteriaSection), Qt::LeftButton);
        QTest::mouseClick(bar->itemButton(TForm2::CriteriaSection, parts.value(1).toInt()),
                          Qt::LeftButton);
    }
    QTest::mouseClick(bar->sectionButton(TForm2::WorkingSection), Qt::LeftButton);
    QTest::mouseClick(bar->itemButton(TForm2::WorkingSection, parts.value(0).toInt()),
                      Qt::LeftButton);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Пелор_9"));
    const QString look = qEnvironmentVariable("PELOR_SHOW_WORKING");
    if (!look.isEmpty())
        return ShowForLooking(look);
    TestResultsWindowWorking test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_results_window_working.moc"
