// SPDX-License-Identifier: MIT
#include "side_bar.h"

#include "palette.h"

#include <QAbstractButton>
#include <QColor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelor {

namespace {

constexpr int kIconSize = 32;

// An item caption stays on one line in the narrow bar, also in bold (the current item is bold:
// a caption that wrapped then would make its item jump, and one long word such as
// "Характеристики" would be cut). A caption too long for the bar is set at most a point smaller
// than the bar's font, and where that is not enough its letters are narrowed, their height kept,
// down to kNarrowestStretch; only a font that cannot be narrowed gets smaller still, down to
// 6 points.
constexpr int kNarrowestStretch = 60;

QFont FittingFont(QFont font, const QString& text, int width) {
    QFont bold = font;
    bold.setBold(true);
    const auto fits = [&] { return QFontMetricsF(bold).horizontalAdvance(text) <= width; };
    const double smallest = std::max(font.pointSizeF() - 1, 6.0);
    while (bold.pointSizeF() > smallest && !fits())
        bold.setPointSizeF(std::max(bold.pointSizeF() - 0.25, smallest));
    for (int stretch = QFont::Unstretched - 5; stretch >= kNarrowestStretch && !fits();
         stretch -= 5)
        bold.setStretch(stretch);
    while (bold.pointSizeF() > 6 && !fits())
        bold.setPointSizeF(bold.pointSizeF() - 0.25);
    if (bold.pointSizeF() > 0)
        font.setPointSizeF(bold.pointSizeF());
    if (bold.stretch() != QFont::AnyStretch && bold.stretch() != QFont::Unstretched)
        font.setStretch(bold.stretch());
    return font;
}
constexpr int kGradientSteps = 50;
using palette::kNavy;

// Colour of the background band at height y of a bar `height` pixels high: navy at the top,
// white at the bottom, in kGradientSteps bands.
QColor GradientAt(int y, int height) {
    const int band =
        height > 0 ? std::clamp(y * kGradientSteps / height, 0, kGradientSteps - 1) : 0;
    const double t = double(band) / (kGradientSteps - 1);
    auto mix = [t](int from, int to) { return int(from + (to - from) * t + 0.5); };
    return QColor(mix(kNavy.red(), 255), mix(kNavy.green(), 255), mix(kNavy.blue(), 255));
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double Luminance(const QColor& c) {
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Small text needs a contrast of 4.5:1. White on the dark bands, navy on the light ones; on
// the middle bands, where neither reaches it, black.
constexpr double kSmallTextContrast = 4.5 + 0.1; // and a little room for rounding

bool Reads(const QColor& ink, const QColor& top, const QColor& bottom) {
    return std::min(Contrast(ink, top), Contrast(ink, bottom)) >= kSmallTextContrast;
}

// A colour seen through a translucent one laid over it.
QColor Over(const QColor& back, const QColor& top) {
    const double a = top.alphaF();
    auto mix = [a](int b, int t) { return int(b + (t - b) * a + 0.5); };
    return QColor(mix(back.red(), top.red()), mix(back.green(), top.green()),
                  mix(back.blue(), top.blue()));
}

bool IsDark(const QColor& c) {
    return Contrast(Qt::white, c) >= Contrast(Qt::black, c);
}

} // namespace

// A flat header or item: paints itself, bold when active, underlined under the mouse.
class TElSideBar::Button : public QAbstractButton {
public:
    enum class Kind { Header, Item };

    Button(Kind kind, const QString& caption, const QIcon& icon, TElSideBar* bar)
        : QAbstractButton(bar), kind_(kind), bar_(bar) {
        setText(caption);
        setIcon(icon);
        setIconSize(QSize(kIconSize, kIconSize));
        setAccessibleName(caption);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setActive(false);
    }

    void setActive(bool active) {
        active_ = active;
        // A header's caption is fitted like an item's: "Ход решения" in bold is wider than the
        // bar.
        QFont f = kind_ == Kind::Item ? FittingFont(bar_->font(), text(), TElSideBar::kWidth - 8)
                                      : FittingFont(bar_->font(), text(), TElSideBar::kWidth - 6);
        f.setBold(active);
        setFont(f);
        update();
    }
    bool isHovered() const { return hovered_; }
    bool isActive() const { return active_; }

    bool shown = true; // the item's own visibility, apart from the section being current

    QSize sizeHint() const override {
        // Headers and items all as high as a caption in the bar's own font, whatever their
        // fitted size.
        QFont bold = bar_->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        if (kind_ == Kind::Header)
            return QSize(TElSideBar::kWidth, fm.height() + 10);
        return QSize(TElSideBar::kWidth, captionTop() + fm.height() + 6);
    }

    /// The caption's top: under the icon, or near the top of an item without one, which keeps
    /// a long list of items short.
    int captionTop() const { return icon().isNull() ? 6 : 6 + kIconSize + 3; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f = font();
        f.setUnderline(hovered_ && isEnabled());
        p.setFont(f);
        const QRect r = rect();
        if (kind_ == Kind::Header) {
            p.fillRect(r, palette().color(QPalette::Button));
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(r.topLeft(), r.topRight());
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
        } else {
            const int captionTop = this->captionTop();
            const int captionBottom = captionTop + fontMetrics().height();
            QColor back = GradientAt(mapTo(bar_, r.center()).y(), bar_->height());
            QColor backTop = GradientAt(mapTo(bar_, QPoint(0, captionTop)).y(), bar_->height());
            QColor backBottom =
                GradientAt(mapTo(bar_, QPoint(0, captionBottom)).y(), bar_->height());
            if (active_) {
                // Darker on the dark bands, so that white captions keep their contrast.
                QColor shade = IsDark(back) ? QColor(0, 0, 0, 56) : QColor(0, 64, 128, 40);
                p.fillRect(r.adjusted(2, 1, -2, -1), shade);
                backTop = Over(backTop, shade);
                backBottom = Over(backBottom, shade);
            }
            // The caption spans a few bands: white on the dark ones, navy on the light ones; on
            // the middle bands, where neither reads, white on a navy plate just dark enough.
            QColor ink = Qt::white;
            QColor plate = Qt::transparent;
            if (!Reads(ink, backTop, backBottom)) {
                if (Reads(kNavy, backTop, backBottom)) {
                    ink = kNavy;
                } else {
                    for (int alpha = 32; alpha <= 255; alpha += 16) {
                        plate = QColor(kNavy.red(), kNavy.green(), kNavy.blue(), alpha);
                        if (Reads(ink, Over(backTop, plate), Over(backBottom, plate)))
                            break;
                    }
                }
            }
            if (hovered_ && isEnabled()) {
                p.setPen(ink);
                p.drawRect(r.adjusted(2, 1, -3, -2));
            }
            if (!icon().isNull())
                icon().paint(&p, QRect((r.width() - kIconSize) / 2, 6, kIconSize, kIconSize),
                             Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
            const QRect captionRect(3, captionTop, r.width() - 6, captionBottom - captionTop);
            if (plate.alpha() > 0)
                p.fillRect(captionRect.adjusted(-1, 0, 1, 0), plate);
            QColor textColour = ink;
            if (!isEnabled())
                textColour.setAlpha(110);
            p.setPen(textColour);
            // One line: the item's font is small enough for its caption in bold.
            p.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
        }
        if (hasFocus()) {
            // The style's focus frame is all but invisible on the navy gradient: a frame in the
            // colour of the text instead.
            const QColor ink = kind_ == Kind::Header ? palette().color(QPalette::ButtonText)
                               : IsDark(GradientAt(mapTo(bar_, r.center()).y(), bar_->height()))
                                   ? QColor(Qt::white)
                                   : kNavy;
            p.setPen(QPen(ink, 2, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(4, 3, -4, -3));
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!event->isAutoRepeat())
                click();
            return;
        case Qt::Key_Up:
        case Qt::Key_Left:
            bar_->moveFocus(this, -1);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            bar_->moveFocus(this, +1);
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }

    void enterEvent(QEnterEvent* event) override {
        hovered_ = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        hovered_ = false;
        update();
        QAbstractButton::leaveEvent(event);
    }
    // A window hidden under the mouse gets no leave event: without this, a reopened window
    // would show this item framed beside the one the mouse is really over.
    void hideEvent(QHideEvent* event) override {
        hovered_ = false;
        QAbstractButton::hideEvent(event);
    }

private:
    Kind kind_;
    TElSideBar* bar_;
    bool active_ = false;
    bool hovered_ = false;
};

TElSideBar::TElSideBar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TElSideBar::~TElSideBar() = default;

int TElSideBar::addSection(const QString& caption) {
    const QuietScope quiet(*this);
    const int index = int(sections_.size());
    Section section;
    section.header = new Button(Button::Kind::Header, caption, QIcon(), this);
    connect(section.header, &QAbstractButton::clicked, this,
            [this, index] { activateSection(index); });
    sections_.push_back(std::move(section));
    if (section_ < 0)
        section_ = index;
    refresh();
    return index;
}

int TElSideBar::addItem(int section, const QString& caption, const QIcon& icon) {
    if (section < 0 || section >= sectionCount())
        return -1;
    const QuietScope quiet(*this);
    auto& items = sections_[std::size_t(section)].items;
    const int index = int(items.size());
    auto* button = new Button(Button::Kind::Item, caption, icon, this);
    connect(button, &QAbstractButton::clicked, this,
            [this, section, index] { activateItem(section, index); });
    items.push_back(button);
    if (section == section_ && item_ < 0)
        item_ = firstSelectableItem(section);
    refresh();
    return index;
}

int TElSideBar::sectionCount() const {
    return int(sections_.size());
}

int TElSideBar::itemCount(int section) const {
    if (section < 0 || section >= sectionCount())
        return 0;
    return int(sections_[std::size_t(section)].items.size());
}

QString TElSideBar::sectionCaption(int section) const {
    const QAbstractButton* header = sectionButton(section);
    return header ? header->text() : QString();
}

QString TElSideBar::itemCaption(int section, int item) const {
    const Button* button = itemAt(section, item);
    return button ? button->text() : QString();
}

void TElSideBar::setItemEnabled(int section, int item, bool enabled) {
    if (Button* button = itemAt(section, item)) {
        const QuietScope quiet(*this);
        button->setEnabled(enabled);
        refresh();
    }
}

bool TElSideBar::isItemEnabled(int section, int item) const {
    const Button* button = itemAt(section, item);
    return button && button->isEnabled();
}

void TElSideBar::setItemVisible(int section, int item, bool visible) {
    if (Button* button = itemAt(section, item)) {
        const QuietScope quiet(*this);
        button->shown = visible;
        refresh();
    }
}

bool TElSideBar::isItemVisible(int section, int item) const {
    const Button* button = itemAt(section, item);
    return button && button->shown;
}

int TElSideBar::currentSection() const {
    return section_;
}

int TElSideBar::currentItem() const {
    return item_;
}

void TElSideBar::setCurrentSection(int section) {
    activateSection(section);
}

void TElSideBar::setCurrentItem(int item) {
    const QuietScope quiet(*this);
    activateItem(section_, item);
}

QAbstractButton* TElSideBar::sectionButton(int section) const {
    if (section < 0 || section >= sectionCount())
        return nullptr;
    return sections_[std::size_t(section)].header;
}

QAbstractButton* TElSideBar::itemButton(int section, int item) const {
    return itemAt(section, item);
}

QSize TElSideBar::sizeHint() const {
    return QSize(TElSideBar::kWidth, std::max(layout_->sizeHint().height(), 200));
}

QSize TElSideBar::minimumSizeHint() const {
    return QSize(TElSideBar::kWidth, layout_->minimumSize().height());
}

void TElSideBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = height();
    for (int band = 0; band < kGradientSteps; ++band) {
        const int top = band * h / kGradientSteps;
        const int bottom = (band + 1) * h / kGradientSteps;
        p.fillRect(0, top, width(), bottom - top, GradientAt(top, h));
    }
}

void TElSideBar::report(void (TElSideBar::*signal)()) {
    if (quietDepth_ == 0)
        emit(this->*signal)();
}

void TElSideBar::activateSection(int section) {
    if (section < 0 || section >= sectionCount())
        return;
    if (section == section_) {
        report(&TElSideBar::sectionChanged);
        return;
    }
    section_ = section;
    item_ = firstSelectableItem(section);
    selectionShown_ = true;
    refresh();
    const bool picked = item_ >= 0;
    const QPointer<TElSideBar> alive(this);
    report(&TElSideBar::sectionChanged);
    // A handler may have destroyed the bar or moved on to another section, which then
    // reported for itself.
    if (!alive || !picked || section_ != section)
        return;
    report(&TElSideBar::itemChanged);
}

void TElSideBar::activateItem(int section, int item) {
    if (section != section_ || section < 0)
        return;
    if (item != -1 && !itemAt(section, item))
        return;
    item_ = item;
    selectionShown_ = true;
    refresh();
    report(&TElSideBar::itemChanged);
}

bool TElSideBar::isSelectable(int section, int item) const {
    const Button* button = itemAt(section, item);
    return button && button->shown && button->isEnabled();
}

int TElSideBar::firstSelectableItem(int section) const {
    for (int item = 0; item < itemCount(section); ++item)
        if (isSelectable(section, item))
            return item;
    return -1;
}

TElSideBar::Button* TElSideBar::itemAt(int section, int item) const {
    if (item < 0 || item >= itemCount(section))
        return nullptr;
    return sections_[std::size_t(section)].items[std::size_t(item)];
}

std::vector<TElSideBar::Button*> TElSideBar::buttonsInOrder() const {
    std::vector<Button*> order;
    for (int s = 0; s < sectionCount(); ++s) {
        const Section& section = sections_[std::size_t(s)];
        order.push_back(section.header);
        if (s == section_)
            for (Button* item : section.items)
                if (item->shown)
                    order.push_back(item);
    }
    return order;
}

// Outlook order: the headers down to the current one at the top, its items under it, the
// remaining headers at the bottom.
void TElSideBar::refresh() {
    while (QLayoutItem* entry = layout_->takeAt(0))
        delete entry;
    for (int s = 0; s < sectionCount(); ++s) {
        const Section& section = sections_[std::size_t(s)];
        const bool current = s == section_;
        section.header->setActive(current);
        layout_->addWidget(section.header);
        for (std::size_t i = 0; i < section.items.size(); ++i) {
            Button* item = section.items[i];
            item->setActive(current && int(i) == item_ && selectionShown_);
            item->setVisible(current && item->shown);
            if (current)
                layout_->addWidget(item);
        }
        if (current)
            layout_->addStretch(1);
    }
    const std::vector<Button*> order = buttonsInOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    layout_->activate();
    update();
}

void TElSideBar::setSelectionShown(bool shown) {
    selectionShown_ = shown;
    refresh();
}

bool TElSideBar::isSelectionShown() const {
    return selectionShown_;
}

bool TElSideBar::isItemDrawnSelected(int section, int item) const {
    const Button* button = itemAt(section, item);
    return button && button->isActive();
}

bool TElSideBar::isItemDrawnHovered(int section, int item) const {
    const Button* button = itemAt(section, item);
    return button && button->isHovered();
}

void TElSideBar::moveFocus(Button* from, int step) {
    std::vector<Button*> order = buttonsInOrder();
    std::erase_if(order, [from](Button* b) { return b != from && !b->isEnabled(); });
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return;
    const auto index = (at - order.begin()) + step;
    if (index >= 0 && index < std::ptrdiff_t(order.size()))
        order[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
}

} // namespace pelor
