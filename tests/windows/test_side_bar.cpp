// SPDX-License-Identifier: MIT
#include "side_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using pelor::TElSideBar;

namespace {

// What a handler would read when each signal arrives, in arrival order.
class Recorder {
public:
    // The lambdas capture this and name no receiver object, so the connections last as long as the
    // bar, not the recorder. The bar must not signal once the recorder is gone.
    explicit Recorder(TElSideBar& bar) : bar_(bar) {
        QObject::connect(&bar, &TElSideBar::sectionChanged,
                         [this] { log(QStringLiteral("section")); });
        QObject::connect(&bar, &TElSideBar::itemChanged, [this] { log(QStringLiteral("item")); });
    }
    // Empties the log as it hands it over, so each comparison sees just the signals since the
    // previous take().
    QStringList take() { return std::exchange(log_, {}); }

private:
    // Reads the bar at the moment of the signal and not afterwards, so a selection that changes
    // between two signals shows up as different numbers. "section 0/2" means section 0 with item 2
    // current.
    void log(const QString& what) {
        log_ << QStringLiteral("%1 %2/%3")
                    .arg(what)
                    .arg(bar_.currentSection())
                    .arg(bar_.currentItem());
    }
    TElSideBar& bar_;
    QStringList log_;
};

// A 32x32 icon of one colour.
QIcon Swatch(Qt::GlobalColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A bar shaped as the results window's: three sections of three, two and two items.
void fill(TElSideBar& bar) {
    // addSection() returns the index that addItem() needs, so a section has to be added before its
    // items.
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

// The meaning of a row's target depends on the action: a section index for ClickHeader,
// ProgramSection and EnterOnHeader, an item index within the start section for the others.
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

// Lets the test data table store an Action and QFETCH read it back. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class SideBarTest : public QObject {
    Q_OBJECT

private:
    // Owns the bar as its Qt parent; bar_ is a plain pointer into it, and the recorder keeps a
    // reference to the same bar.
    std::unique_ptr<QWidget> host_;
    TElSideBar* bar_ = nullptr;
    std::unique_ptr<Recorder> record_;

    // A failed check returns from this helper alone: the test is marked as failed, but the caller
    // carries on with its next line.
    void click(QAbstractButton* button) {
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    // Qt Test calls this before every test function and every data row, so each one starts with a
    // new bar, an empty log and no handlers left from another test.
    void init() {
        host_ = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(host_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // By default a layout imposes its minimum size on the window. Without that constraint the
        // host takes the exact sizes the tests ask for, such as 89 by 300, whatever minimum the
        // bar has.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        bar_ = new TElSideBar(host_.get());
        layout->addWidget(bar_);
        // Attached before the bar is filled, so a signal sent while sections and items are being
        // added would land in the log too. The fresh bar test relies on this when it expects an
        // empty log.
        record_ = std::make_unique<Recorder>(*bar_);
        fill(*bar_);
        host_->resize(89, 440);
        host_->show();
        // Several tests check isVisible(), click or grab pictures, so the window has to be on
        // screen before they begin.
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    }
    // The recorder goes first because it refers to the bar, which is deleted along with the host.
    void cleanup() {
        record_.reset();
        host_.reset();
        bar_ = nullptr;
    }

    void theFocusedItemAndHeaderAreFramedInTheirTextColour_data() {
        QTest::addColumn<int>("item"); // -1: the header
        QTest::newRow("an item on the navy end of the gradient") << 0;
        QTest::newRow("a section header") << -1;
    }
    void theFocusedItemAndHeaderAreFramedInTheirTextColour() {
        QFETCH(int, item);
        QAbstractButton* button = item < 0 ? bar_->sectionButton(0) : bar_->itemButton(0, item);
        // A widget has the focus only while its window is the active one, so hasFocus() below
        // would fail without this.
        QApplication::setActiveWindow(host_.get());
        // What the frame adds: the pixels that differ between the focused and the unfocused
        // look, along the left edge where the frame runs.
        const auto leftEdge = [button] {
            // grab() paints the button anew, so the picture shows its focus state at that moment
            // without waiting for a repaint.
            const QImage image = button->grab().toImage();
            QList<QRgb> column;
            for (int y = 0; y < image.height(); ++y)
                column << image.pixel(4, y);
            return column;
        };
        // Moves the focus away from the button first, to get the unframed look as the baseline.
        host_->setFocus();
        const QList<QRgb> unfocused = leftEdge();
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        const QList<QRgb> focused = leftEdge();
        int changed = 0;
        for (int y = 0; y < focused.size(); ++y)
            changed += focused[y] != unfocused[y] ? 1 : 0;
        // A third of the rows is enough: in a picture 60 pixels high, 20 must change. A dotted
        // frame that touches every second pixel passes as well as a solid one.
        QVERIFY2(changed >= focused.size() / 3, qPrintable(QString::number(changed)));
    }

    void aFreshBarStandsOnTheFirstSectionAndItemAndHasReportedNothing() {
        QCOMPARE(bar_->currentSection(), 0);
        QCOMPARE(bar_->currentItem(), 0);
        QCOMPARE(record_->take(), QStringList());
        QCOMPARE(bar_->sectionCount(), 3);
        QCOMPARE(bar_->itemCount(1), 2);
        QCOMPARE(bar_->itemCaption(1, 1), QStringLiteral("Без заливки"));
    }

    // Each row gives a start position, one action with its target, the log expected from that
    // action alone, and the position afterwards. An item index of -1 means that no item is
    // current.
    void reportsInTheOrderHandlersRelyOn_data() {
        QTest::addColumn<int>("startSection");
        QTest::addColumn<int>("startItem");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("endSection");
        QTest::addColumn<int>("endItem");

        // The start item 2 is already replaced by item 0 when the section signal arrives, so both
        // entries read 2/0.
        QTest::newRow("a click on another header selects its first item, then reports both")
            << 0 << 2 << Action::ClickHeader << 2 << QStringList{"section 2/0", "item 2/0"} << 2
            << 0;
        // No switch takes place, so item 2 stays current and no item signal follows.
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
        // Section 0 has items 0 to 2, so 3 is the first index past the end; the current item stays
        // at 1.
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

        // The section has to be set before the item, since switching sections picks an item of its
        // own. The two comparisons then prove that the row really starts where it says.
        bar_->setCurrentSection(startSection);
        bar_->setCurrentItem(startItem);
        QCOMPARE(bar_->currentSection(), startSection);
        QCOMPARE(bar_->currentItem(), startItem);
        // Drops what setting the start position reported, so that the log holds the action's
        // signals alone.
        record_->take();

        switch (action) {
        case Action::ClickHeader:
            click(bar_->sectionButton(target));
            break;
        case Action::ClickItem:
            click(bar_->itemButton(startSection, target));
            break;
        case Action::ProgramSection:
            bar_->setCurrentSection(target);
            break;
        case Action::ProgramItem:
            bar_->setCurrentItem(target);
            break;
        case Action::EnterOnHeader:
            // keyClick() sends the key straight to the given button, so the button needs no focus
            // beforehand.
            QTest::keyClick(bar_->sectionButton(target), Qt::Key_Enter);
            break;
        case Action::SpaceOnItem:
            QTest::keyClick(bar_->itemButton(startSection, target), Qt::Key_Space);
            break;
        case Action::ReturnOnItem:
            QTest::keyClick(bar_->itemButton(startSection, target), Qt::Key_Return);
            break;
        }

        QCOMPARE(record_->take(), expected);
        QCOMPARE(bar_->currentSection(), endSection);
        QCOMPARE(bar_->currentItem(), endItem);
    }

    void aSectionHandlerMaySelectAnItemSilentlyBeforeTheItemChangeIsReported() {
        // As the colour section does: it puts back the scheme chosen before.
        connect(bar_, &TElSideBar::sectionChanged, this, [this] {
            // setCurrentItem() sends no signal, so this pick adds no log entry of its own. The
            // connection ends with the bar, which cleanup() deletes, so the handler does not reach
            // other tests.
            if (bar_->currentSection() == 1)
                bar_->setCurrentItem(1);
        });
        click(bar_->sectionButton(1));
        // The recorder runs before the handler; the item change already sees the handler's pick.
        QCOMPARE(record_->take(), (QStringList{"section 1/0", "item 1/1"}));
        // The bold caption must follow the handler's silent pick, not the item that the switch
        // selected at first.
        QVERIFY(bar_->itemButton(1, 1)->font().bold());
        QVERIFY(!bar_->itemButton(1, 0)->font().bold());
    }

    void aSectionHandlerThatSwitchesSectionAgainLeavesOnlyTheSecondSwitchsItemReport() {
        connect(bar_, &TElSideBar::sectionChanged, this, [this] {
            // The handler runs again for the inner switch to section 2; this condition keeps it
            // from switching once more.
            if (bar_->currentSection() == 1)
                bar_->setCurrentSection(2);
        });
        click(bar_->sectionButton(1));
        // The click logs section 1/0, then the handler's switch runs to its end inside that signal
        // and logs section 2/0 and item 2/0. Back in the outer switch, the item report for section
        // 1 is dropped, because it would describe a section no longer current.
        QCOMPARE(record_->take(), (QStringList{"section 1/0", "section 2/0", "item 2/0"}));
    }

    void theAutoSelectPassesOverHiddenAndDisabledItems() {
        // Item 0 is the current one here, and disabling it must still report nothing.
        bar_->setItemEnabled(0, 0, false);
        bar_->setItemVisible(0, 1, false);
        QCOMPARE(record_->take(), QStringList());
        QVERIFY(!bar_->isItemEnabled(0, 0));
        QVERIFY(!bar_->isItemVisible(0, 1));
        // Leaves section 0 so that coming back is a real switch; a click on the current header
        // would not select an item anew.
        click(bar_->sectionButton(1));
        record_->take();
        click(bar_->sectionButton(0));
        // Item 0 is disabled and item 1 hidden, so the first item that can be selected is 2.
        QCOMPARE(record_->take(), (QStringList{"section 0/2", "item 0/2"}));
        // Item 1 stays hidden although its section is open again: opening a section must not undo
        // setItemVisible().
        QVERIFY(!bar_->itemButton(0, 1)->isVisible());
    }

    void aSectionWithoutSelectableItemsReportsOnlyTheSectionChange() {
        bar_->setItemEnabled(2, 0, false);
        bar_->setItemEnabled(2, 1, false);
        click(bar_->sectionButton(2));
        // With nothing to select, the current item becomes -1 before the section signal, and no
        // item signal follows.
        QCOMPARE(record_->take(), QStringList{"section 2/-1"});
        // A disabled item takes no click.
        QTest::mouseClick(bar_->itemButton(2, 0), Qt::LeftButton);
        QCOMPARE(record_->take(), QStringList());
        QCOMPARE(bar_->currentItem(), -1);
    }

    void theActiveSectionHeaderAndTheCurrentItemAreBold() {
        click(bar_->sectionButton(2));
        click(bar_->itemButton(2, 1));
        for (int s = 0; s < bar_->sectionCount(); ++s)
            QCOMPARE(bar_->sectionButton(s)->font().bold(), s == 2);
        QVERIFY(!bar_->itemButton(2, 0)->font().bold());
        QVERIFY(bar_->itemButton(2, 1)->font().bold());
        // The bold caption has to move on a silent change by program just as it does on a click.
        bar_->setCurrentItem(0);
        QVERIFY(bar_->itemButton(2, 0)->font().bold());
        QVERIFY(!bar_->itemButton(2, 1)->font().bold());
    }

    void onlyTheCurrentSectionsItemsShowBetweenItsHeaderAndTheLaterHeaders() {
        click(bar_->sectionButton(1));
        for (int i = 0; i < bar_->itemCount(0); ++i)
            QVERIFY(!bar_->itemButton(0, i)->isVisible());
        // Gives the top edge in the bar's own coordinates, so buttons compare correctly whatever
        // their parent widgets are.
        const auto top = [this](QAbstractButton* b) { return b->mapTo(bar_, QPoint()).y(); };
        QVERIFY(top(bar_->sectionButton(0)) < top(bar_->sectionButton(1)));
        QVERIFY(top(bar_->sectionButton(1)) < top(bar_->itemButton(1, 0)));
        QVERIFY(top(bar_->itemButton(1, 0)) < top(bar_->itemButton(1, 1)));
        QVERIFY(top(bar_->itemButton(1, 1)) < top(bar_->sectionButton(2)));
        // The last header sits at the bottom of the bar.
        QCOMPARE(top(bar_->sectionButton(2)) + bar_->sectionButton(2)->height(), bar_->height());
    }

    void arrowKeysWalkTheHeadersAndItemsInTheOrderShown() {
        // The bar's focusWidget() is the child that last asked for the focus, and it answers even
        // when the window is not active. That is why this test does not activate the window.
        bar_->sectionButton(0)->setFocus();
        QCOMPARE(bar_->focusWidget(), bar_->sectionButton(0));
        // Section 0 is open, so its three items come between its header and the next one. The
        // items of sections 1 and 2 are hidden and the walk passes them by.
        const QList<QAbstractButton*> order{bar_->itemButton(0, 0), bar_->itemButton(0, 1),
                                            bar_->itemButton(0, 2), bar_->sectionButton(1),
                                            bar_->sectionButton(2)};
        for (QAbstractButton* next : order) {
            QTest::keyClick(bar_->focusWidget(), Qt::Key_Down);
            QCOMPARE(bar_->focusWidget(), next);
        }
        QTest::keyClick(bar_->focusWidget(), Qt::Key_Down); // stays on the last one
        QCOMPARE(bar_->focusWidget(), bar_->sectionButton(2));
        QTest::keyClick(bar_->focusWidget(), Qt::Key_Up);
        QCOMPARE(bar_->focusWidget(), bar_->sectionButton(1));
        QCOMPARE(record_->take(), QStringList()); // moving the focus picks nothing
    }

    void headersAndItemsTakeTheFocusAndNameThemselvesByTheirCaptions() {
        const QList<std::pair<QAbstractButton*, QString>> buttons{
            {bar_->sectionButton(0), QStringLiteral("Графики")},
            {bar_->sectionButton(2), QStringLiteral("Таблицы")},
            {bar_->itemButton(0, 0), QStringLiteral("Ф-я распр.")},
            {bar_->itemButton(1, 1), QStringLiteral("Без заливки")},
        };
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
            QCOMPARE(button->text(), caption);
            // The interface belongs to Qt's accessibility cache, so it must not be deleted here.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), caption);
        }
    }

    void theBarAsksForItsWidthOf89Pixels() { QCOMPARE(bar_->sizeHint().width(), 89); }

    void aWindowHiddenUnderTheMouseComesBackWithNoItemFramed() {
        QAbstractButton* item = bar_->itemButton(0, 1);
        // The event is made by hand and sent directly to the item, so the test does not depend on
        // where the real mouse pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(item, &enter);
        // Proves that the hover was taken up; otherwise the checks after the window returns would
        // pass without showing anything.
        QVERIFY(bar_->isItemDrawnHovered(0, 1));
        // Hidden with the mouse still over the item: no leave event comes.
        host_->hide();
        host_->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
        for (int i = 0; i < bar_->itemCount(0); ++i)
            QVERIFY2(!bar_->isItemDrawnHovered(0, i), qPrintable(bar_->itemCaption(0, i)));
    }

    void everyCaptionFitsOneLineInBold() {
        for (int s = 0; s < bar_->sectionCount(); ++s) {
            for (int i = 0; i < bar_->itemCount(s); ++i) {
                // Only the current item is bold, so the bold form is set on a copy of the font to
                // measure each caption as it looks when picked.
                QFont bold = bar_->itemButton(s, i)->font();
                bold.setBold(true);
                const QFontMetrics metrics(bold);
                const QString caption = bar_->itemCaption(s, i);
                // Leaves 3 pixels free on each side, 83 of the 89 for the text; the contrast test
                // below reads its caption area with the same side margins.
                QVERIFY2(metrics.horizontalAdvance(caption) <= 89 - 6, qPrintable(caption));
                // The current one too keeps its height: it does not wrap.
                QCOMPARE(bar_->itemButton(s, i)->sizeHint().height(),
                         bar_->itemButton(0, 0)->sizeHint().height());
            }
        }
    }

    // Small texts need 4.5:1 against what lies behind them; the bar runs from navy to white.
    void everyCaptionReachesAContrastOfFourAndAHalf_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("in a bar of the results window's height") << 440;
        QTest::newRow("in a bar stretched over a tall window") << 1000;
        QTest::newRow("in a bar at its smallest") << 300;
    }
    void everyCaptionReachesAContrastOfFourAndAHalf() {
        QFETCH(int, height);
        host_->resize(89, height);
        // Lets the resize reach the layout, so that the items have their final places before they
        // are pictured.
        QCoreApplication::processEvents();
        // Relative luminance as WCAG defines it: each channel is made linear, then weighted by how
        // bright the eye finds it. Black gives 0 and white 1.
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        for (int s = 0; s < bar_->sectionCount(); ++s) {
            bar_->setCurrentSection(s);
            for (int i = 0; i < bar_->itemCount(s); ++i) {
                // Items 0 and 1 are pictured while selected. For i = 2 the selection goes to item
                // 0, so the third item of the first section is pictured unselected.
                bar_->setCurrentItem(i == 1 ? 1 : 0);
                QAbstractButton* item = bar_->itemButton(s, i);
                QCoreApplication::processEvents();
                // The picture is taken from the bar and not from the item, so it includes what the
                // bar paints behind the caption.
                const QImage image = bar_->grab(item->geometry()).toImage();
                // Below the icon: the caption on its band.
                const QRect caption(3, 41, image.width() - 6, image.height() - 44);
                // One pixel inside the corner of the caption area stands for the background, so no
                // letter may reach that spot.
                const QColor back = image.pixelColor(caption.left() + 1, caption.top() + 1);
                double best = 1;
                for (int y = caption.top(); y <= caption.bottom(); ++y)
                    for (int x = caption.left(); x <= caption.right(); ++x) {
                        const double a = luminance(back), b = luminance(image.pixelColor(x, y));
                        // The lighter luminance goes on top, so the ratio runs from 1 for equal
                        // colours to 1.05 / 0.05 = 21 for black on white. The highest ratio
                        // counts, because the smoothed edges of letters blend into the background
                        // and reach less than their strokes.
                        best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
                    }
                QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3")
                                                     .arg(bar_->itemCaption(s, i))
                                                     .arg(best)
                                                     .arg(back.name())));
            }
        }
    }

    void aHiddenSelectionShowsNoItemPickedUntilOneIs() {
        // This affects the drawing alone: item 0 stays current, as the next check shows.
        bar_->setSelectionShown(false);
        QCOMPARE(bar_->currentItem(), 0);
        for (int i = 0; i < bar_->itemCount(0); ++i)
            QVERIFY(!bar_->isItemDrawnSelected(0, i));
        // A click on the section's own header changes nothing.
        click(bar_->sectionButton(0));
        QVERIFY(!bar_->isItemDrawnSelected(0, 0));
        // Item 0 was current all along, so it is the click itself, not a change of item, that
        // brings the selection back into view.
        click(bar_->itemButton(0, 0));
        QVERIFY(bar_->isItemDrawnSelected(0, 0));
        // Both clicks are reported as usual, the header's as section 0/0 and the item's as item
        // 0/0: a hidden selection does not silence the signals.
        QCOMPARE(record_->take(), (QStringList{"section 0/0", "item 0/0"}));
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests. The class has
// Q_OBJECT inside a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(SideBarTest)
#include "test_side_bar.moc"
