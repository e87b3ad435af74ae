// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace pelor {

class ClickableImage;
class MailLinkLabel;

// The About box: what the program is, a picture that can be enlarged, and the author credit with
// a nickname and a mail address that alternate every second, counted from the start-up. Shown
// modeless from the main menu; closing it only hides it, so it keeps its state between showings.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    /// A box made `sinceStartUp` after the start-up shows the credit and ticks in the phase of a
    /// box made at the start-up: the credit it shows is the one of the current second, and the
    /// next swap comes when the next whole second since the start-up ends.
    explicit TAboutBox(QWidget* parent = nullptr,
                       std::chrono::milliseconds sinceStartUp = std::chrono::milliseconds(0));

    // The credit texts; the nickname label and the mail link alternate between the pairs
    // (first nickname, second address) and (second nickname, first address).
    static const QString kFirstNickname;
    static const QString kSecondNickname;
    static const QUrl kFirstAddress;
    static const QUrl kSecondAddress;

    // What a user only reads is const; the picture, the link, the button and the timer are
    // driven by the tests.
    const QFrame* panel() const { return Panel1; }
    ClickableImage* picture() const { return ProgramIcon; }
    const QLabel* productNameLabel() const { return ProductName; }
    const QLabel* versionLabel() const { return Version; }
    const QLabel* nicknameLabel() const { return ElLabel1; }
    MailLinkLabel* mailLink() const { return ElURLLabel1; }
    QPushButton* okButton() const { return OKButton; }
    QTimer* timer() const { return Timer1; }
    // The four caption labels of the credit, in reading order.
    QList<const QLabel*> creditCaptions() const { return {Label1, Label2, Label3, Label4}; }

private:
    void OKButtonClick();
    void Timer1Timer();
    void swapCredit();
    void ProgramIconClick();

    // Gives the window the outer (frame) rectangle `outer` in screen coordinates.
    void setOuterGeometry(const QRect& outer);

    QFrame* Panel1;
    ClickableImage* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* ElLabel1;
    MailLinkLabel* ElURLLabel1;
    QPushButton* OKButton;
    QTimer* Timer1;
};

// The program's one About box; the start-up creates it, the main window's menu shows it.
extern TAboutBox* AboutBox;

} // namespace pelor
