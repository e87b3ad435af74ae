// SPDX-License-Identifier: MIT
#include "side_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using pelor::TElSideBar;

namespace {

// What a handler would read when each signal arrives, in arrival order.
class Recorder {
public:
    explicit Recorder(TElSideBar& bar) : m_bar(bar) {
        QObject::connect(&bar, &TElSideBar::sectionChanged,
                         [this] { log(QStringLiteral("section")); });
        QObject::connect(&bar, &TElSideBar::itemChanged, [this] { log(QStringLiteral("item")); });
    }
    QStringList take() { return std::exchange(m_log, {}); }

private:
    void log(const QString& what) {
        m_log << QStringLiteral("%1 %2/%3")
                     .arg(what)
                     .arg(m_bar.currentSection())
                     .arg(m_bar.currentItem());
    }
    TElSideBar& m_bar;
    QStringList m_log;
};

// A 32x32 icon of one colour.
QIcon Swatch(Qt::GlobalColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A bar shaped as the results window's: three sections of three, two and two items.
void fill(TElSideBar& bar) {
    const int charts = bar.addSection(QStringLiteral("Графики"));
    bar.addItem(charts, QStringLiteral("Ф-я распр."), Swatch(Qt::red));
    bar.addItem(charts, QStringLiteral("Равноинт."), Swatch(Qt::green));
    bar.addItem(charts, QStringLiteral("Равновер."), Swatch(Qt::blue));
    const int colour = bar.addSection(QStringLiteral("Цвет"));
    bar.addItem(colour, QStringLiteral("С заливкой"), Swatch(Qt::cyan));
    bar.addItem(colour, QStringLiteral("Без заливки"), Swatch(Qt::magenta));
    const int tables = bar.addSection(QStringLiteral("Таблицы"));
    bar.addItem(tables, QStringLiteral("Равноинт."), Swatch(Qt::yellow));
    bar.addItem(tables, QStringLiteral("Равновер."), Swatch(Qt::gray));
}

enum class Action {
    ClickHeader,
    ClickItem,
    ProgramSection,
    ProgramItem,
    EnterOnHeader,
    SpaceOnItem,
    ReturnOnItem,
};

} // namespace

Q_DECLARE_METATYPE(Action)

class SideBarTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_host;
    TElSideBar* m_bar = nullptr;
    std::unique_ptr<Recorder> m_record;

    void click(QAbstractButton* button) {
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void init() {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        m_bar = new TElSideBar(m_host.get());
        layout->addWidget(m_bar);
        m_record = std::make_unique<Recorder>(*m_bar);
        fill(*m_bar);
        m_host->resize(89, 440);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }
    void cleanup() {
        m_record.reset();
        m_host.reset();
        m_bar = nullptr;
    }

    void aFreshBarStandsOnTheFirstSectionAndItemAndHasReportedNothing() {
        QCOMPARE(m_bar->currentSection(), 0);
        QCOMPARE(m_bar->currentItem(), 0);
        QCOMPARE(m_record->take(), QStringList());
        QCOMPARE(m_bar->sectionCount(), 3);
        QCOMPARE(m_bar->itemCount(1), 2);
        QCOMPARE(m_bar->itemCaption(1, 1), QStringLiteral("Без заливки"));
    }

    void reportsInTheOrderHandlersRelyOn_data() {
        QTest::addColumn<int>("startSection");
        QTest::addColumn<int>("startItem");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("endSection");
        QTest::addColumn<int>("endItem");

        QTest::newRow("a click on another header selects its first item, then reports both")
            << 0 << 2 << Action::ClickHeader << 2 << QStringList{"section 2/0", "item 2/0"} << 2
            << 0;
        QTest::newRow("a click on the current header reports only the section")
            << 0 << 2 << Action::ClickHeader << 0 << QStringList{"section 0/2"} << 0 << 2;
        QTest::newRow("selecting the current section by program reports only the section")
            << 1 << 1 << Action::ProgramSection << 1 << QStringList{"section 1/1"} << 1 << 1;
        QTest::newRow("selecting another section by program reports as a click on its header")
            << 2 << 1 << Action::ProgramSection << 0 << QStringList{"section 0/0", "item 0/0"} << 0
            << 0;
        QTest::newRow("a click on an item selects it and reports the item")
            << 0 << 0 << Action::ClickItem << 2 << QStringList{"item 0/2"} << 0 << 2;
        QTest::newRow("a click on the selected item reports the item again")
            << 1 << 1 << Action::ClickItem << 1 << QStringList{"item 1/1"} << 1 << 1;
        QTest::newRow("selecting an item by program reports nothing")
            << 0 << 0 << Action::ProgramItem << 1 << QStringList() << 0 << 1;
        QTest::newRow("clearing the item by program reports nothing")
            << 0 << 1 << Action::ProgramItem << -1 << QStringList() << 0 << -1;
        QTest::newRow("an item index out of range set by program is ignored")
            << 0 << 1 << Action::ProgramItem << 3 << QStringList() << 0 << 1;
        QTest::newRow("a section index out of range set by program is ignored")
            << 1 << 0 << Action::ProgramSection << 3 << QStringList() << 1 << 0;
        QTest::newRow("Enter on another section's header reports as a click on it")
            << 0 << 1 << Action::EnterOnHeader << 1 << QStringList{"section 1/0", "item 1/0"} << 1
            << 0;
        QTest::newRow("Space on an item reports as a click on it")
            << 2 << 0 << Action::SpaceOnItem << 1 << QStringList{"item 2/1"} << 2 << 1;
        QTest::newRow("Return on the selected item reports it again")
            << 0 << 0 << Action::ReturnOnItem << 0 << QStringList{"item 0/0"} << 0 << 0;
    }

    void reportsInTheOrderHandlersRelyOn() {
        QFETCH(int, startSection);
        QFETCH(int, startItem);
        QFETCH(Action, action);
        QFETCH(int, target);
        QFETCH(QStringList, expected);
        QFETCH(int, endSection);
        QFETCH(int, endItem);

        m_bar->setCurrentSection(startSection);
        m_bar->setCurrentItem(startItem);
        QCOMPARE(m_bar->currentSection(), startSection);
        QCOMPARE(m_bar->currentItem(), startItem);
        m_record->take();

        switch (action) {
        case Action::ClickHeader:
            click(m_bar->sectionButton(target));
            break;
        case Action::ClickItem:
            click(m_bar->itemButton(startSection, target));
            break;
        case Action::ProgramSection:
            m_bar->setCurrentSection(target);
            break;
        case Action::ProgramItem:
            m_bar->setCurrentItem(target);
            break;
        case Action::EnterOnHeader:
            QTest::keyClick(m_bar->sectionButton(target), Qt::Key_Enter);
            break;
        case Action::SpaceOnItem:
            QTest::keyClick(m_bar->itemButton(startSection, target), Qt::Key_Space);
            break;
        case Action::ReturnOnItem:
            QTest::keyClick(m_bar->itemButton(startSection, target), Qt::Key_Return);
            break;
        }

        QCOMPARE(m_record->take(), expected);
        QCOMPARE(m_bar->currentSection(), endSection);
        QCOMPARE(m_bar->currentItem(), endItem);
    }

    void aSectionHandlerMaySelectAnItemSilentlyBeforeTheItemChangeIsReported() {
        // As the colour section does: it puts back the scheme chosen before.
        connect(m_bar, &TElSideBar::sectionChanged, this, [this] {
            if (m_bar->currentSection() == 1)
                m_bar->setCurrentItem(1);
        });
        click(m_bar->sectionButton(1));
        // The recorder runs before the handler; the item change already sees the handler's pick.
        QCOMPARE(m_record->take(), (QStringList{"section 1/0", "item 1/1"}));
        QVERIFY(m_bar->itemButton(1, 1)->font().bold());
        QVERIFY(!m_bar->itemButton(1, 0)->font().bold());
    }

    void aSectionHandlerThatSwitchesSectionAgainLeavesOnlyTheSecondSwitchsItemReport() {
        connect(m_bar, &TElSideBar::sectionChanged, this, [this] {
            if (m_bar->currentSection() == 1)
                m_bar->setCurrentSection(2);
        });
        click(m_bar->sectionButton(1));
        QCOMPARE(m_record->take(), (QStringList{"section 1/0", "section 2/0", "item 2/0"}));
    }

    void theAutoSelectPassesOverHiddenAndDisabledItems() {
        m_bar->setItemEnabled(0, 0, false);
        m_bar->setItemVisible(0, 1, false);
        QCOMPARE(m_record->take(), QStringList());
        QVERIFY(!m_bar->isItemEnabled(0, 0));
        QVERIFY(!m_bar->isItemVisible(0, 1));
        click(m_bar->sectionButton(1));
        m_record->take();
        click(m_bar->sectionButton(0));
        QCOMPARE(m_record->take(), (QStringList{"section 0/2", "item 0/2"}));
        QVERIFY(!m_bar->itemButton(0, 1)->isVisible());
    }

    void aSectionWithoutSelectableItemsReportsOnlyTheSectionChange() {
        m_bar->setItemEnabled(2, 0, false);
        m_bar->setItemEnabled(2, 1, false);
        click(m_bar->sectionButton(2));
        QCOMPARE(m_record->take(), QStringList{"section 2/-1"});
        // A disabled item takes no click.
        QTest::mouseClick(m_bar->itemButton(2, 0), Qt::LeftButton);
        QCOMPARE(m_record->take(), QStringList());
        QCOMPARE(m_bar->currentItem(), -1);
    }

    void theActiveSectionHeaderAndTheCurrentItemAreBold() {
        click(m_bar->sectionButton(2));
        click(m_bar->itemButton(2, 1));
        for (int s = 0; s < m_bar->sectionCount(); ++s)
            QCOMPARE(m_bar->sectionButton(s)->font().bold(), s == 2);
        QVERIFY(!m_bar->itemButton(2, 0)->font().bold());
        QVERIFY(m_bar->itemButton(2, 1)->font().bold());
        m_bar->setCurrentItem(0);
        QVERIFY(m_bar->itemButton(2, 0)->font().bold());
        QVERIFY(!m_bar->itemButton(2, 1)->font().bold());
    }

    void onlyTheCurrentSectionsItemsShowBetweenItsHeaderAndTheLaterHeaders() {
        click(m_bar->sectionButton(1));
        for (int i = 0; i < m_bar->itemCount(0); ++i)
            QVERIFY(!m_bar->itemButton(0, i)->isVisible());
        const auto top = [this](QAbstractButton* b) { return b->mapTo(m_bar, QPoint()).y(); };
        QVERIFY(top(m_bar->sectionButton(0)) < top(m_bar->sectionButton(1)));
        QVERIFY(top(m_bar->sectionButton(1)) < top(m_bar->itemButton(1, 0)));
        QVERIFY(top(m_bar->itemButton(1, 0)) < top(m_bar->itemButton(1, 1)));
        QVERIFY(top(m_bar->itemButton(1, 1)) < top(m_bar->sectionButton(2)));
        // The last header sits at the bottom of the bar.
        QCOMPARE(top(m_bar->sectionButton(2)) + m_bar->sectionButton(2)->height(), m_bar->height());
    }

    void arrowKeysWalkTheHeadersAndItemsInTheOrderShown() {
        m_bar->sectionButton(0)->setFocus();
        QCOMPARE(m_bar->focusWidget(), m_bar->sectionButton(0));
        const QList<QAbstractButton*> order{m_bar->itemButton(0, 0), m_bar->itemButton(0, 1),
                                            m_bar->itemButton(0, 2), m_bar->sectionButton(1),
                                            m_bar->sectionButton(2)};
        for (QAbstractButton* next : order) {
            QTest::keyClick(m_bar->focusWidget(), Qt::Key_Down);
            QCOMPARE(m_bar->focusWidget(), next);
        }
        QTest::keyClick(m_bar->focusWidget(), Qt::Key_Down); // stays on the last one
        QCOMPARE(m_bar->focusWidget(), m_bar->sectionButton(2));
        QTest::keyClick(m_bar->focusWidget(), Qt::Key_Up);
        QCOMPARE(m_bar->focusWidget(), m_bar->sectionButton(1));
        QCOMPARE(m_record->take(), QStringList()); // moving the focus picks nothing
    }

    void headersAndItemsTakeTheFocusAndNameThemselvesByTheirCaptions() {
        const QList<std::pair<QAbstractButton*, QString>> buttons{
            {m_bar->sectionButton(0), QStringLiteral("Графики")},
            {m_bar->sectionButton(2), QStringLiteral("Таблицы")},
            {m_bar->itemButton(0, 0), QStringLiteral("Ф-я распр.")},
            {m_bar->itemButton(1, 1), QStringLiteral("Без заливки")},
        };
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
            QCOMPARE(button->text(), caption);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), caption);
        }
    }

    void theBarAsksForItsWidthOf89Pixels() { QCOMPARE(m_bar->sizeHint().width(), 89); }
};

QTEST_MAIN(SideBarTest)
#include "test_side_bar.moc"
