// SPDX-License-Identifier: MIT
#include "TAboutBox.h"

#include "about_widgets.h"
#include "pelor_resources.h"
#include "window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace pelor {

TAboutBox* AboutBox = nullptr;

const QString TAboutBox::kFirstNickname = QStringLiteral("Образец");
const QString TAboutBox::kSecondNickname = QStringLiteral("Obrazets");
const QUrl TAboutBox::kFirstAddress(QStringLiteral("mailto:obrazcov@example.org"));
const QUrl TAboutBox::kSecondAddress(QStringLiteral("mailto:obrazets@example.com"));

namespace {

constexpr int kTickMs = 1000;

// A label's accessible name is what it shows; it follows every change of the text.
void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
    label->adjustSize();
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                  const QString& description) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleDescription(description);
    label->move(at);
    SetLabelText(label, text);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent, std::chrono::milliseconds sinceStartUp) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(315, 240);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A lowered outer and a raised inner bevel: an etched line round the panel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(8, 8, 297, 185);
    Panel1->setAccessibleName(QStringLiteral("Сведения о программе"));
    Panel1->setAccessibleDescription(QStringLiteral("Рамка с рисунком, названием и автором"));

    ProgramIcon = new ClickableImage(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 16, 65, 97);
    ProgramIcon->setCursor(Qt::PointingHandCursor);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QString::fromLatin1(resources::kAboutPicture)));
    ProgramIcon->setAccessibleName(QStringLiteral("Рисунок"));
    ProgramIcon->setAccessibleDescription(
        QStringLiteral("Гистограмма выборки с кривой плотности; щелчок увеличивает рисунок"));

    ProductName = MakeLabel(Panel1, "ProductName",
                            QStringLiteral("Программа для расчета\n"
                                           "одномерной выборки\n"
                                           "          по Пелор\n"
                                           "(Оптимизирована для\n"
                                           "выборки из 100 значений)"),
                            QPoint(88, 16), QStringLiteral("Название программы"));
    Version = MakeLabel(Panel1, "Version", QStringLiteral("<= Click to enlarge"), QPoint(88, 96),
                        QStringLiteral("Подсказка: щелчок по рисунку увеличивает его"));

    // The credit: three rows at the bottom of the panel, captions on the left and the values in
    // a column just right of the widest caption, so no font makes them run into each other.
    const QString caption = QStringLiteral("Подпись");
    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Автор:"), QPoint(8, 124), caption);
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Псевдоним:"), QPoint(8, 144), caption);
    Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("Письмо автору:"), QPoint(8, 164), caption);
    const int valueColumn = std::max({104, Label1->geometry().right(), Label2->geometry().right(),
                                      Label3->geometry().right()}) +
                            8;
    Label4 = MakeLabel(Panel1, "Label4", QStringLiteral("щелкните по имени"),
                       QPoint(valueColumn, 164), caption);
    ElLabel1 = MakeLabel(Panel1, "ElLabel1", kFirstNickname, QPoint(valueColumn, 144),
                         QStringLiteral("Псевдоним автора"));

    ElURLLabel1 = new MailLinkLabel(Panel1);
    ElURLLabel1->setObjectName(QStringLiteral("ElURLLabel1"));
    ElURLLabel1->move(valueColumn, 124);
    ElURLLabel1->setAccessibleDescription(
        QStringLiteral("Имя автора; щелчок открывает письмо автору"));
    SetLabelText(ElURLLabel1, QStringLiteral("Иван Образцов"));
    ElURLLabel1->setUrl(kSecondAddress);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(119, 204, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAccessibleName(QStringLiteral("OK"));
    OKButton->setAccessibleDescription(QStringLiteral("Закрыть окно"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(ProgramIcon, &ClickableImage::clicked, this, &TAboutBox::ProgramIconClick);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);

    // The swaps a box made at the start-up would have made by now, then the rest of this second.
    const auto elapsed = std::max<std::int64_t>(sinceStartUp.count(), 0);
    if ((elapsed / kTickMs) % 2 == 1)
        swapCredit();
    Timer1->start(static_cast<int>(kTickMs - elapsed % kTickMs));

    // Centred by its outer frame, once the window manager's frame is known.
    new FramePlacement(this);
}

void TAboutBox::OKButtonClick() {
    close();
}

void TAboutBox::Timer1Timer() {
    // The first tick of a box made within a second may have been shorter.
    if (Timer1->interval() != kTickMs)
        Timer1->setInterval(kTickMs);
    swapCredit();
}

void TAboutBox::swapCredit() {
    if (ElLabel1->text() == kFirstNickname) {
        SetLabelText(ElLabel1, kSecondNickname);
        ElURLLabel1->setUrl(kFirstAddress);
    } else {
        SetLabelText(ElLabel1, kFirstNickname);
        ElURLLabel1->setUrl(kSecondAddress);
    }
}

void TAboutBox::ProgramIconClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{ElURLLabel1, Label1, Label2, Label3, Label4,
                                                      ElLabel1, Version, ProductName})
        w->hide();
    setOuterGeometry(QRect(157, 26, 319, 506));
    OKButton->setGeometry(111, 440, 75, 25);
    Panel1->setGeometry(8, 8, 281, 409);
    ProgramIcon->setGeometry(Panel1->contentsRect());
}

void TAboutBox::setOuterGeometry(const QRect& outer) {
    // The frame the window manager adds; none offscreen or before the window is first shown.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QSize frameExtra = frame.size() - client.size();
    setFixedSize(outer.size() - frameExtra);
    move(outer.topLeft()); // a window's position is that of its frame
}

} // namespace pelor
