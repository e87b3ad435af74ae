// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace pelor {

/// An outlook-style bar: section headers, and under the current section's header the items
/// (icon and caption) of that section. Sections and items are numbered from 0 in the order
/// they were added.
///
/// What it reports, and in which order (the signals carry no arguments: a handler reads
/// currentSection() and currentItem() afresh):
/// - a click on the header of another section, or setCurrentSection() of another section:
///   that section becomes current and its first visible enabled item is selected, then
///   sectionChanged(), then itemChanged(). The item is read when itemChanged() is emitted, so
///   a sectionChanged() handler may pick another one with setCurrentItem() first. Without a
///   selectable item the current item is -1 and only sectionChanged() is emitted; when a
///   sectionChanged() handler itself switches to yet another section, that switch has
///   reported its own pair and the first one's itemChanged() is dropped.
/// - a click on the current section's header, or setCurrentSection() of the current section:
///   only sectionChanged().
/// - a click on an item (mouse, or Enter/Space on a focused item): it becomes current and
///   itemChanged() is emitted, also when it already was current.
/// - setCurrentItem() and building the bar (addSection(), addItem() and the item settings)
///   report nothing.
///
/// The first section added becomes current, and so does the first selectable item added to
/// the current section while it has none: a freshly built bar stands on section 0, item 0.
///
/// Headers and items are buttons of their own, reachable by Tab and the arrow keys and
/// activated by Enter, Return or Space; their accessible names are their captions. The
/// current section's header and the current item are drawn in bold, the one under the mouse
/// underlined.
class TElSideBar : public QWidget {
    Q_OBJECT

public:
    /// The bar's width in pixels: its size hints give it, and item captions are fitted to it.
    static constexpr int kWidth = 89;

    explicit TElSideBar(QWidget* parent = nullptr);
    ~TElSideBar() override;

    /// Appends a section; returns its index.
    int addSection(const QString& caption);
    /// Appends an item to `section`; returns its index in that section, or -1 when there is
    /// no such section. An item without an icon is only as high as its caption.
    int addItem(int section, const QString& caption, const QIcon& icon = QIcon());

    int sectionCount() const;
    /// Number of items of `section`; 0 for no such section.
    int itemCount(int section) const;
    QString sectionCaption(int section) const;
    QString itemCaption(int section, int item) const;

    /// A disabled or hidden item cannot be clicked and is passed over by the auto-select.
    void setItemEnabled(int section, int item, bool enabled);
    bool isItemEnabled(int section, int item) const;
    void setItemVisible(int section, int item, bool visible);
    bool isItemVisible(int section, int item) const;

    /// -1 only while the bar has no section.
    int currentSection() const;
    /// Index within the current section; -1 when none is selected.
    int currentItem() const;

    /// Behaves as a click on the section's header (see the class notes); an index out of
    /// range is ignored.
    void setCurrentSection(int section);
    /// Selects an item of the current section silently; -1 clears the selection, any other
    /// index out of range is ignored.
    void setCurrentItem(int item);

    /// The header button of a section and the button of an item, for tests and accessibility
    /// tools (nullptr when out of range). Only the current section's items are shown.
    QAbstractButton* sectionButton(int section) const;
    QAbstractButton* itemButton(int section, int item) const;

    /// Off: the current item is drawn like the others (not bold, not shaded) while it stays
    /// current, until an item or another section is picked (by the user or the program),
    /// which turns it on again. For a view that shows nothing picked yet.
    void setSelectionShown(bool shown);
    bool isSelectionShown() const;

    /// What the bar draws, for tests: an item in bold on its shade, an item framed under the
    /// mouse.
    bool isItemDrawnSelected(int section, int item) const;
    bool isItemDrawnHovered(int section, int item) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void sectionChanged();
    void itemChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Button;
    friend class Button;
    struct Section {
        Button* header = nullptr;
        std::vector<Button*> items;
    };

    /// Mutes reports while alive; every signal goes through report().
    class QuietScope {
    public:
        explicit QuietScope(TElSideBar& bar) : bar_(bar) { ++bar_.quietDepth_; }
        ~QuietScope() { --bar_.quietDepth_; }
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;

    private:
        TElSideBar& bar_;
    };

    void report(void (TElSideBar::*signal)());
    void activateSection(int section);
    void activateItem(int section, int item);
    int firstSelectableItem(int section) const;
    bool isSelectable(int section, int item) const;
    Button* itemAt(int section, int item) const;
    void refresh();
    void moveFocus(Button* from, int step);
    std::vector<Button*> buttonsInOrder() const;

    std::vector<Section> sections_;
    int section_ = -1;
    int item_ = -1;
    int quietDepth_ = 0;
    bool selectionShown_ = true;
    QVBoxLayout* layout_ = nullptr;
};

} // namespace pelor
