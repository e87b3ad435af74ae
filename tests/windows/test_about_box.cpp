// SPDX-License-Identifier: MIT
// The About box driven as a user drives it: texts, the alternating credit, the mail link, and the
// enlarged picture layout that stays for the rest of the run.

#include "TAboutBox.h"
#include "about_widgets.h"
#include "pelor_resources.h"

#include <QDesktopServices>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using pelor::TAboutBox;

namespace {

// Catches the addresses the desktop would open, so no mail program starts during the tests.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they were opened. The test compares the whole list, so a click that
    // opens nothing, or opens twice, shows up as well as one that opens the wrong address.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name "open" given to setUrlHandler and calls it with
    // the QUrl. Renaming it or changing its parameter breaks that link without a compile error.
    void open(const QUrl& url) { opened.append(url); }
};

// Screen coordinates with the window frame counted in, since it is compared with frameGeometry().
// The button and panel rectangles below are relative to their parent widget instead.
const QRect kEnlargedBox(157, 26, 319, 506);
const QRect kEnlargedOk(111, 440, 75, 25);
const QRect kEnlargedPanel(8, 8, 281, 409);

// The eight labels and links that the enlarged picture replaces.
QList<const QWidget*> creditAndTitleLabels(const TAboutBox& box) {
    // Four labels with accessors of their own, and the captions Label1 to Label4 from
    // creditCaptions(). A label added to the box has to join this list, or the checks for fit,
    // parent and hiding pass it by.
    QList<const QWidget*> labels{box.mailLink(), box.nicknameLabel(), box.versionLabel(),
                                 box.productNameLabel()};
    for (const QLabel* caption : box.creditCaptions())
        labels.append(caption);
    return labels;
}

// Fires the credit timer's timeout at once, as a second elapsing would. The real timer is stopped
// first, so that no tick of the wall clock falls between what a test does and what it checks.
void fireTick(QTimer* timer) {
    // The timer stays stopped after this unless the box's own timeout handler starts it again, so
    // a test that checks isActive() does so without a fired tick before it.
    timer->stop();
    // The timeout signal cannot be emitted from outside QTimer, so it is invoked by name. Timer
    // and test share a thread, so the directly connected slots have run by the time this returns.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

// Qt Test runs each private slot as a test, apart from init(), cleanup() and the _data slots,
// which only supply the rows for the test whose name they extend.
class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and again before every data row, so each starts with a small, hidden
    // box on its first credit, whatever the one before did to its own.
    void init();
    void cleanup();

    void everyStaticTextIsShownExactlyAndNamedForAccessibility_data();
    void everyStaticTextIsShownExactlyAndNamedForAccessibility();
    void theBoxHasItsFixedLayoutWhenCreated();
    void theBoxIsCentredOnTheScreen();
    void theLabelsFitInsideThePanelWithoutOverlapping();
    void theTimerRunsFromConstructionEvenWhileTheBoxIsHidden();
    void eachTimerTickSwapsTheNicknameAndTheAddressTogether();
    void aBoxMadeLaterKeepsThePhaseOfTheStartUp_data();
    void aBoxMadeLaterKeepsThePhaseOfTheStartUp();
    void clickingTheMailLinkOpensTheAddressItPointsToNow();
    void clickingThePictureEnlargesItAndHidesTheEightLabels();
    void onlyALeftClickInsideThePictureEnlargesIt_data();
    void onlyALeftClickInsideThePictureEnlargesIt();
    void aSecondClickOnThePictureGivesTheSameLayout();
    void okHidesTheBoxAndShowingItAgainKeepsTheEnlargedLayout();
    void theCloseBoxAndTheEnterKeyHideTheBoxWithoutDestroyingIt();
    void everyProgramPictureIsInTheResourcesAtItsSize_data();
    void everyProgramPictureIsInTheResourcesAtItsSize();
    void theApplicationIconOffersItsPixelSizes();
    void theWindowIconSizesShowTheScalableIconsPixels_data();
    void theWindowIconSizesShowTheScalableIconsPixels();

private:
    // Kept out of the slots section, because Qt Test would otherwise run these helpers as tests.
    void showBox();
    void verifyEnlargedLayout();

    // Owned here and released in cleanup(), which also runs after a failed check, so no box with a
    // ticking timer outlives its test.
    std::unique_ptr<TAboutBox> box;
};

void TestAboutBox::init() {
    box = std::make_unique<TAboutBox>();
}

void TestAboutBox::cleanup() {
    box.reset();
}

void TestAboutBox::showBox() {
    box->show();
    // A failed QVERIFY normally returns from the function it stands in. Here that is only the
    // helper: the failure is recorded, but the calling test goes on with its next line.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
}

void TestAboutBox::everyStaticTextIsShownExactlyAndNamedForAccessibility_data() {
    // The column names and types must match the QFETCH lines of the test, which looks them up by
    // name at run time.
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");

    QTest::newRow("the product name has its five lines, the third after ten blanks")
        << "ProductName"
        << QStringLiteral("Программа для расчета\nодномерной выборки\n          по Пелор\n"
                          "(Оптимизирована для\nвыборки из 100 значений)");
    QTest::newRow("the version label invites a click on the picture")
        << "Version" << QStringLiteral("<= Click to enlarge");
    QTest::newRow("the first credit caption names the author")
        << "Label1" << QStringLiteral("Автор:");
    QTest::newRow("the second credit caption names the nickname")
        << "Label2" << QStringLiteral("Псевдоним:");
    QTest::newRow("the third credit caption offers a letter")
        << "Label3" << QStringLiteral("Письмо автору:");
    QTest::newRow("the fourth credit caption says how to write")
        << "Label4" << QStringLiteral("щелкните по имени");
    // True only until the first tick, which swaps this text. A new box for each row starts the
    // second afresh.
    QTest::newRow("the nickname starts on its first text")
        << "ElLabel1" << QStringLiteral("Образец");
    QTest::newRow("the mail link shows the author's name")
        << "ElURLLabel1" << QStringLiteral("Иван Образцов");
}

void TestAboutBox::everyStaticTextIsShownExactlyAndNamedForAccessibility() {
    QFETCH(QString, objectName);
    QFETCH(QString, text);

    auto* label = box->findChild<QLabel*>(objectName);
    QVERIFY(label);
    // Plain text makes Qt show every character as it is, such as the "<" that begins the version
    // label, and keeps the line breaks of the product name.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->accessibleName(), text);
    QVERIFY(!label->accessibleDescription().isEmpty());
}

void TestAboutBox::theBoxHasItsFixedLayoutWhenCreated() {
    QCOMPARE(box->windowTitle(), QStringLiteral("О программе"));
    // Equal minimum and maximum mean the user cannot resize the box. Enlarging the picture
    // therefore has to change these limits too, as the enlarged window is about twice as high.
    QCOMPARE(box->size(), QSize(315, 240));
    QCOMPARE(box->minimumSize(), QSize(315, 240));
    QCOMPARE(box->maximumSize(), QSize(315, 240));

    QCOMPARE(box->panel()->objectName(), QStringLiteral("Panel1"));
    QCOMPARE(box->panel()->geometry(), QRect(8, 8, 297, 185));
    QCOMPARE(box->panel()->frameShape(), QFrame::Box);
    QCOMPARE(box->panel()->frameShadow(), QFrame::Sunken);

    auto* picture = box->picture();
    QCOMPARE(picture->objectName(), QStringLiteral("ProgramIcon"));
    QCOMPARE(picture->parentWidget(), box->panel());
    // Relative to the panel, which itself starts at (8, 8), so on the box the picture begins at
    // (16, 24).
    QCOMPARE(picture->geometry(), QRect(8, 16, 65, 97));
    QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
    // Without scaling, only a corner or a part of the picture would show: the resource is 260 by
    // 388 pixels and the label 65 by 97, exactly a quarter of each side.
    QVERIFY(picture->hasScaledContents());
    // The picture comes from the resources and is tall, like its frame.
    const QPixmap pixmap = picture->pixmap();
    QVERIFY(!pixmap.isNull());
    QVERIFY(pixmap.height() > pixmap.width());

    // Only the positions are fixed here. The labels' sizes depend on the font, so the test of
    // their fit inside the panel covers those.
    QCOMPARE(box->productNameLabel()->pos(), QPoint(88, 16));
    QCOMPARE(box->versionLabel()->pos(), QPoint(88, 96));

    auto* ok = box->okButton();
    QCOMPARE(ok->objectName(), QStringLiteral("OKButton"));
    QCOMPARE(ok->parentWidget(), box.get());
    // Centred to within a pixel: 119 to its left, and 315 - 119 - 75 = 121 to its right.
    QCOMPARE(ok->geometry(), QRect(119, 204, 75, 25));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->accessibleName(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());

    QVERIFY(box->mailLink()->cursor().shape() == Qt::PointingHandCursor);
    // The test of fit compares the labels' geometry with the panel's contents, which is only
    // meaningful while they are direct children of the panel. The casts give QCOMPARE the same
    // type on both sides.
    for (const QWidget* label : creditAndTitleLabels(*box))
        QCOMPARE(static_cast<const QWidget*>(label->parentWidget()),
                 static_cast<const QWidget*>(box->panel()));
}

void TestAboutBox::theBoxIsCentredOnTheScreen() {
    showBox();
    const QRect screen = box->screen()->availableGeometry();
    const QPoint offset = box->frameGeometry().center() - screen.center();
    // One pixel is allowed because whole pixels cannot always be split evenly: 315 wide on 800
    // leaves 485, which has no whole half.
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestAboutBox::theLabelsFitInsideThePanelWithoutOverlapping() {
    showBox();
    // Both nickname texts must fit; the timer brings the second.
    for (int n = 0; n < 2; ++n) {
        // The area within the panel's frame, in the same coordinates as its children's geometry,
        // so a label touching the frame line fails.
        const QRect inside = box->panel()->contentsRect();
        QList<const QWidget*> shown = creditAndTitleLabels(*box);
        shown.append(box->picture());
        for (const QWidget* w : shown) {
            QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
            // A label shorter than its text cuts it off; the picture is stretched, so it may be.
            if (w != box->picture())
                QVERIFY2(w->width() >= w->sizeHint().width() &&
                             w->height() >= w->sizeHint().height(),
                         qPrintable(w->objectName() + QStringLiteral(" is clipped")));
            for (const QWidget* other : shown)
                QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                         qPrintable(w->objectName() + QStringLiteral(" overlaps ") +
                                    other->objectName()));
        }
        // Each tick swaps the nickname, so two passes see both texts whichever was showing first.
        // The tick after the second pass only restores the first state.
        fireTick(box->timer());
    }
}

void TestAboutBox::theTimerRunsFromConstructionEvenWhileTheBoxIsHidden() {
    QVERIFY(!box->isVisible());
    QCOMPARE(box->timer()->objectName(), QStringLiteral("Timer1"));
    QVERIFY(box->timer()->isActive());
    // The box was made with no start-up time passed in, so it has a full second to go, like the
    // row for 0 in the phase test.
    QCOMPARE(box->timer()->interval(), 1000);
    QVERIFY(!box->timer()->isSingleShot());
}

void TestAboutBox::eachTimerTickSwapsTheNicknameAndTheAddressTogether() {
    // The box stays hidden: the credit alternates all the same.
    QCOMPARE(box->nicknameLabel()->text(), TAboutBox::kFirstNickname);
    // The pairing is crossed: the first nickname goes with the second address and the second
    // nickname with the first address. The expected lists below keep to it.
    QCOMPARE(box->mailLink()->url(), TAboutBox::kSecondAddress);

    box->timer()->stop();
    const QString expectedNicknames[] = {TAboutBox::kSecondNickname, TAboutBox::kFirstNickname,
                                         TAboutBox::kSecondNickname};
    const QUrl expectedAddresses[] = {TAboutBox::kFirstAddress, TAboutBox::kSecondAddress,
                                      TAboutBox::kFirstAddress};
    for (int n = 0; n < 3; ++n) {
        fireTick(box->timer());
        QCOMPARE(box->nicknameLabel()->text(), expectedNicknames[n]);
        QCOMPARE(box->nicknameLabel()->accessibleName(), expectedNicknames[n]);
        QCOMPARE(box->mailLink()->url(), expectedAddresses[n]);
        // The tool tip is the path of the mailto URL, that is, the address without its scheme.
        QCOMPARE(box->mailLink()->toolTip(), expectedAddresses[n].path());
        // The name on the link does not change.
        QCOMPARE(box->mailLink()->text(), QStringLiteral("Иван Образцов"));
    }
    QVERIFY(!box->isVisible());
}

// The expected values follow from the whole seconds passed and the remainder. At 1300 ms one swap
// is due, an odd number, so the second credit shows, with 1000 - 300 = 700 ms left. At 2999 ms two
// swaps bring back the first credit, with 1000 - 999 = 1 ms left.
void TestAboutBox::aBoxMadeLaterKeepsThePhaseOfTheStartUp_data() {
    QTest::addColumn<int>("sinceStartUp");
    QTest::addColumn<bool>("firstCredit");
    QTest::addColumn<int>("firstTick");
    QTest::newRow("made at the start-up: the first credit, a full second to go")
        << 0 << true << 1000;
    QTest::newRow("made within the first second: the first credit, the rest of it to go")
        << 400 << true << 600;
    // The boundary: a remainder of 0 must give a whole second, not an interval of 0, which would
    // fire again at once.
    QTest::newRow("made as the first second ends: swapped once, a full second to go")
        << 1000 << false << 1000;
    QTest::newRow("made in the second second: swapped once, the rest of it to go")
        << 1300 << false << 700;
    QTest::newRow("made a millisecond before the third swap: swapped twice, one to go")
        << 2999 << true << 1;
}

void TestAboutBox::aBoxMadeLaterKeepsThePhaseOfTheStartUp() {
    QFETCH(int, sinceStartUp);
    QFETCH(bool, firstCredit);
    QFETCH(int, firstTick);
    // A second box beside the one from init(), which keeps running but is not looked at here.
    TAboutBox later(nullptr, std::chrono::milliseconds(sinceStartUp));
    QCOMPARE(later.nicknameLabel()->text(),
             firstCredit ? TAboutBox::kFirstNickname : TAboutBox::kSecondNickname);
    QCOMPARE(later.mailLink()->url(),
             firstCredit ? TAboutBox::kSecondAddress : TAboutBox::kFirstAddress);
    // No events are processed between the construction and these checks, so even the row with 1 ms
    // to go cannot tick before its interval is read.
    QVERIFY(later.timer()->isActive());
    QCOMPARE(later.timer()->interval(), firstTick);
    // After the first swap the box ticks every second.
    fireTick(later.timer());
    QCOMPARE(later.nicknameLabel()->text(),
             firstCredit ? TAboutBox::kSecondNickname : TAboutBox::kFirstNickname);
    QCOMPARE(later.timer()->interval(), 1000);
}

void TestAboutBox::clickingTheMailLinkOpensTheAddressItPointsToNow() {
    MailCatcher catcher;
    // The handler is registered for the whole process and refers to the local catcher, so it must
    // be taken back before the catcher goes. The guard, declared after the catcher, is destroyed
    // first, also when a failed check leaves the test early.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    const auto unsetHandler =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); });
    showBox();

    auto* link = box->mailLink();
    QTest::mouseClick(link, Qt::RightButton);
    QVERIFY(catcher.opened.isEmpty());

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(catcher.opened, QList<QUrl>{TAboutBox::kSecondAddress});

    // Stops the real timer too, so the address cannot change again before the second click.
    fireTick(box->timer());
    QTest::mouseClick(link, Qt::LeftButton);
    // The extra parentheses keep the preprocessor from taking the comma within the braces as one
    // between macro arguments. The list of one above needs none.
    QCOMPARE(catcher.opened, (QList<QUrl>{TAboutBox::kSecondAddress, TAboutBox::kFirstAddress}));
    for (const QUrl& url : catcher.opened) {
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QVERIFY(url.path().endsWith(QStringLiteral(".org")) ||
                url.path().endsWith(QStringLiteral(".com")));
        QVERIFY(url.path().contains(QStringLiteral("@example.")));
    }
}

void TestAboutBox::verifyEnlargedLayout() {
    // isHidden() asks whether the label itself was hidden. !isVisible() would also hold for a
    // label that merely sits in a hidden window.
    for (const QWidget* label : creditAndTitleLabels(*box))
        QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
    QCOMPARE(box->frameGeometry(), kEnlargedBox);
    QCOMPARE(box->okButton()->geometry(), kEnlargedOk);
    QCOMPARE(box->panel()->geometry(), kEnlargedPanel);
    // Taken from the panel as it is now rather than from a constant, so the picture must fill the
    // panel up to its frame, however thick that is.
    QCOMPARE(box->picture()->geometry(), box->panel()->contentsRect());
    QVERIFY(box->picture()->hasScaledContents());
    QVERIFY(!box->picture()->isHidden());
    QVERIFY(!box->okButton()->isHidden());
}

void TestAboutBox::clickingThePictureEnlargesItAndHidesTheEightLabels() {
    showBox();
    QTest::mouseClick(box->picture(), Qt::LeftButton);
    verifyEnlargedLayout();
}

void TestAboutBox::onlyALeftClickInsideThePictureEnlargesIt_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("enlarges");

    QTest::newRow("a left click enlarges the picture") << Qt::LeftButton << true << true;
    QTest::newRow("a right click leaves the picture small") << Qt::RightButton << true << false;
    QTest::newRow("a left press released outside the picture leaves it small")
        << Qt::LeftButton << false << false;
}

void TestAboutBox::onlyALeftClickInsideThePictureEnlargesIt() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releaseInside);
    QFETCH(bool, enlarges);

    showBox();
    auto* picture = box->picture();
    const QPoint inside = picture->rect().center();
    // Just past the right edge: x is 65 + 20 = 85 on a picture 65 wide. The release still goes to
    // the picture, as it does for a real mouse, whose press holds the widget until the button is
    // let go.
    const QPoint outside(picture->width() + 20, picture->height() / 2);
    QTest::mousePress(picture, button, {}, inside);
    QTest::mouseRelease(picture, button, {}, releaseInside ? inside : outside);

    if (enlarges) {
        verifyEnlargedLayout();
    } else {
        QCOMPARE(picture->geometry(), QRect(8, 16, 65, 97));
        QCOMPARE(box->size(), QSize(315, 240));
        // isVisible() is the stricter check here: the label, its panel and the box must all be
        // showing, which is why the box is shown first.
        for (const QWidget* label : creditAndTitleLabels(*box))
            QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
    }
}

void TestAboutBox::aSecondClickOnThePictureGivesTheSameLayout() {
    showBox();
    QTest::mouseClick(box->picture(), Qt::LeftButton);
    verifyEnlargedLayout();
    // The user moves the box away before clicking again: the layout is set again, not shifted.
    box->move(300, 200);
    QTest::mouseClick(box->picture(), Qt::LeftButton);
    // The expected rectangle includes the place on the screen, so this also demands that the
    // second click brings the box back from (300, 200).
    verifyEnlargedLayout();
}

void TestAboutBox::okHidesTheBoxAndShowingItAgainKeepsTheEnlargedLayout() {
    showBox();
    QTest::mouseClick(box->picture(), Qt::LeftButton);
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
    QVERIFY(box->isHidden());

    showBox();
    // Showing again must neither restore the small layout nor centre the box anew, since its
    // position is compared too.
    verifyEnlargedLayout();
    // No tick was fired by hand in this test, so this is the box's own timer, which hiding must
    // not stop.
    QVERIFY(box->timer()->isActive());
}

void TestAboutBox::theCloseBoxAndTheEnterKeyHideTheBoxWithoutDestroyingIt() {
    // A QPointer turns null when its object is destroyed, so it tells a hidden box from one that
    // closing has deleted. The unique_ptr would not notice and would delete it a second time.
    QPointer<TAboutBox> watched(box.get());
    showBox();
    box->close(); // what the close box asks for
    QVERIFY(box->isHidden());
    QVERIFY(watched);

    showBox();
    box->okButton()->setFocus();
    // The key is sent to the box, not to the button, so the box itself has to turn Enter into a
    // press of OK.
    QTest::keyClick(box.get(), Qt::Key_Return);
    QVERIFY(box->isHidden());
    QVERIFY(watched);
    // Nothing was clicked on the picture, so closing and showing alone must leave the small
    // layout.
    QCOMPARE(box->size(), QSize(315, 240));
}

void TestAboutBox::everyProgramPictureIsInTheResourcesAtItsSize_data() {
    namespace res = pelor::resources;
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("the About picture is a tall JPEG")
        << QString::fromLatin1(res::kAboutPicture) << QSize(260, 388);
    QTest::newRow("the large application icon is 256 pixels square")
        << QString::fromLatin1(res::kIcon256) << QSize(256, 256);
    QTest::newRow("the small application icon is 48 pixels square")
        << QString::fromLatin1(res::kIcon48) << QSize(48, 48);
    // A scalable picture has no pixels of its own: the size expected is the one it is drawn at
    // when loaded without a size being asked for.
    QTest::newRow("the scalable application icon draws at 256 pixels")
        << QString::fromLatin1(res::kIconSvg) << QSize(256, 256);
    QTest::newRow("the export menu image is 16 pixels square")
        << QString::fromLatin1(res::kMenuExport) << QSize(16, 16);
    QTest::newRow("the import menu image is 16 pixels square")
        << QString::fromLatin1(res::kMenuImport) << QSize(16, 16);
}

void TestAboutBox::everyProgramPictureIsInTheResourcesAtItsSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage image(path);
    // Null when the path is missing from the resources and also when Qt has no reader for the
    // format, so the path is given in the message.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestAboutBox::theApplicationIconOffersItsPixelSizes() {
    const QIcon icon = pelor::resources::ApplicationIcon();
    QVERIFY(!icon.isNull());
    // QIcon does not enlarge a pixmap beyond what it holds, so getting exactly the size asked for
    // shows that the icon can supply it.
    for (int side : {16, 48, 256})
        QCOMPARE(icon.pixmap(QSize(side, side)).size(), QSize(side, side));
}

// The sizes a window takes at its first show come compiled in as plain pixels: they must be the
// pixels the scalable icon gives at that size (a wrong byte order, format or side would show a
// garbled or shifted icon on the task bar), and no other size may be offered in their place.
void TestAboutBox::theWindowIconSizesShowTheScalableIconsPixels_data() {
    QTest::addColumn<int>("side");
    // The rows come from the same list as the icon's sizes, so a side added there is tested
    // without a change here.
    for (const int side : pelor::resources::kWindowIconSides)
        QTest::addRow("%d pixels", side) << side;
}

void TestAboutBox::theWindowIconSizesShowTheScalableIconsPixels() {
    QFETCH(int, side);
    const QIcon icon = pelor::resources::ApplicationIcon();
    QList<QSize> offered;
    for (const int s : pelor::resources::kWindowIconSides)
        offered.append(QSize(s, s));
    // Compares the order as well as the sizes, so the icon must offer them in the order of
    // kWindowIconSides.
    QCOMPARE(icon.availableSizes(), offered);

    const QSize size(side, side);
    // Both images are brought to one format, because QImages of different formats do not compare
    // equal. Premultiplying also clears the colour of fully transparent pixels, which could differ
    // without being seen.
    const QImage shown =
        icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage scalable = QIcon(QString::fromLatin1(pelor::resources::kIconSvg))
                                .pixmap(size)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), size);
    QCOMPARE(shown, scalable);
    // A painter asking for the same size gets the same picture as the window system.
    QCOMPARE(icon.actualSize(size), size);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT classes are declared in this source file, not in a header.
QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
