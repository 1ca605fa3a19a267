/*
 * Draws a row of navigation items, each with a picture and a label painted by hand in theme
 * colours. A click travels from the item to the bar and out as itemTapped with the item's index,
 * and the selection does not move by itself. The owner answers with setCurrentIndex, which passes
 * the new state to each item, and the item passes it on to its picture. Items and pictures belong
 * to the bar through Qt's parent chain.
 */
#include "features/shell/presentation/main_bottom_bar.h"

#include "core/widget/svg/svg_picture.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zendor::shell {
namespace {

constexpr int kBarHeight = 64;
constexpr int kItemPadding = 6;
constexpr int kLabelSize = 12;

const QString kIranSansFamily = QStringLiteral("IranSans");

} // namespace

// The item's picture: the "on" asset in its own colours when selected, else the "off" asset.
class BottomBarIcon : public QWidget {
public:
    BottomBarIcon(BottomBarEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry))
    {
        setFixedSize(MainBottomBar::kIconSize, MainBottomBar::kIconSize);
        // Mouse events pass to the button underneath, so a press on the picture is a press on the
        // item.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QString& asset = selected_ ? entry_.onIcon : entry_.offIcon;
        // Only an unselected picture is tinted. An entry with tintOffIcon false skips this branch
        // and is drawn in its own colours in both states.
        if (!selected_ && entry_.tintOffIcon) {
            const QPixmap tinted =
                renderTintedSvg(asset, size(), appThemeOf(this).colors().foreground, devicePixelRatioF());
            painter.drawPixmap(rect(), tinted);
            return;
        }
        SvgPicture(assetResourcePath(asset)).render(&painter, QRectF(rect()));
    }

private:
    BottomBarEntry entry_;
    bool selected_ = false;
};

class BottomBarItem : public QAbstractButton {
public:
    BottomBarItem(const BottomBarEntry& entry, QWidget* parent)
        : QAbstractButton(parent), icon_(new BottomBarIcon(entry, this))
    {
        setText(entry.label);
        setAccessibleName(entry.label);
        // A click does not leave a focus frame; Tab still reaches every item.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(Spacing::none, kItemPadding, Spacing::none, kItemPadding);
        // Only the picture is in the layout, held at the top by the stretch below it; the label is
        // painted in paintEvent in the space that remains.
        column->addWidget(icon_, 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch();
    }

    BottomBarIcon* icon() const { return icon_; }
    QSize sizeHint() const override { return {80, kBarHeight}; }
    bool isSelected() const { return selected_; }

    // Not a checkable button: tapping the selected item must stay a tap.
    void setSelected(bool selected)
    {
        selected_ = selected;
        // The picture keeps its own copy of the flag, so both must change together or the icon and
        // the label would disagree.
        icon_->setSelected(selected);
        // Since the button is not checkable, assistive technology learns of the selection from
        // this description, which is emptied again on deselection.
        setAccessibleDescription(selected ? QStringLiteral("انتخاب شده") : QString());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appThemeOf(this);
        QPainter painter(this);
        QFont font(kIranSansFamily);
        font.setPixelSize(kLabelSize);
        font.setBold(selected_);
        painter.setFont(font);
        painter.setPen(selected_ ? theme.colors().primary : theme.colors().text);
        // The label area starts below the padding and the picture, at 6 + 28 = 34. In an item 64
        // pixels high that leaves 30 pixels, in which the text is centred.
        const QRect labelArea = rect().adjusted(0, kItemPadding + MainBottomBar::kIconSize, 0, 0);
        painter.drawText(labelArea, Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(theme.colors().foreground, 1, Qt::DotLine));
            // A one-pixel pen draws drawRect's right and bottom edges one pixel further out, so -3
            // there gives the same two-pixel gap as 2 at the left and top.
            painter.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }

private:
    BottomBarIcon* icon_;
    bool selected_ = false;
};

MainBottomBar::MainBottomBar(const std::vector<BottomBarEntry>& entries, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainBottomBar"));
    setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::none);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        auto* item = new BottomBarItem(entries[index], this);
        items_.push_back(item);
        row->addWidget(item);
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(item, &QAbstractButton::clicked, this, [this, index] { emit itemTapped(static_cast<int>(index)); });
    }
    setCurrentIndex(0);
}

// Updates all items in one pass, so at most one ends up selected; an index that matches no item
// leaves none selected. It emits no signal, so an itemTapped handler can call it without causing a
// loop.
void MainBottomBar::setCurrentIndex(int index)
{
    current_ = index;
    for (std::size_t at = 0; at < items_.size(); ++at)
        items_[at]->setSelected(static_cast<int>(at) == index);
}

// The index must name an existing item: at() throws std::out_of_range otherwise, also for a
// negative index, which becomes a huge unsigned value.
QAbstractButton* MainBottomBar::item(int index) const
{
    return items_.at(static_cast<std::size_t>(index));
}

QWidget* MainBottomBar::icon(int index) const
{
    return items_.at(static_cast<std::size_t>(index))->icon();
}

void MainBottomBar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colors().card);
    painter.setPen(theme.colors().outline);
    // Drawn after the fill, which would otherwise cover this border.
    painter.drawLine(rect().topLeft(), rect().topRight());
}

} // namespace zendor::shell

#include "moc_main_bottom_bar.cpp"
