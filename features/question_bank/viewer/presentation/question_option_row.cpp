/*
 * Lays out one answer option as a button: a radio icon, the option's label and its text, if it has
 * one. The constructor builds these parts once, and setAppearance later changes only their colours
 * and the icon. Clicks on the parts fall through to the row, which reports its value through
 * onAnswer and leaves its own look as it is. The row also watches for font and direction changes,
 * to keep the icon level with the first line and the text on its proper side.
 */
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/viewer/presentation/auto_direction_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zendor::question_bank {
namespace {

// Gives a function and not a fixed colour, so the colour is looked up in whatever AppColors it is
// called with. The text tone leaves the switch and takes the last return.
PaletteColor colorOf(OptionTone tone)
{
    switch (tone) {
    case OptionTone::positive:
        return [](const AppColors& c) { return c.positive; };
    case OptionTone::negative:
        return [](const AppColors& c) { return c.negative; };
    case OptionTone::text:
        break;
    }
    return [](const AppColors& c) { return c.text; };
}

TextLabel* optionLabelText(const QString& text, const QuestionDisplay& display, OptionTone tone, QWidget* parent)
{
    // The display is captured by value, because the label keeps this function longer than the
    // caller's reference need last.
    auto* label = new TextLabel(
        text, [display](const AppTextStyles& s) { return display.textStyle(s); }, parent);
    label->setColor(colorOf(tone));
    // Without this the label, not the row under it, would be the target of the mouse.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString radioAsset(bool marked)
{
    return marked ? QStringLiteral("assets/images/ic_radio_button_checked.svg")
                  : QStringLiteral("assets/images/ic_radio_button_unchecked.svg");
}

} // namespace

QuestionOptionRow::QuestionOptionRow(Inputs inputs, QWidget* parent)
    : QAbstractButton(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("questionOption%1").arg(inputs_.position));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // An option without content or text is announced by its label alone.
    const QString text = inputs_.content ? inputs_.content->text.value_or(QString()) : QString();
    setAccessibleName(optionLabel(inputs_.position) + QStringLiteral(" ") + text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::all(Spacing::px4));
    layout->setSpacing(Spacing::px6);
    radio_ = new SvgIcon(radioAsset(inputs_.appearance.marked), colorOf(inputs_.appearance.label), QSize(20, 20), this);
    radio_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The icon has a column of its own so that a top margin can lower it without moving the label;
    // the stretch below holds it up.
    markColumn_ = new QVBoxLayout;
    markColumn_->setContentsMargins(Spacing::noMargins);
    markColumn_->addWidget(radio_);
    markColumn_->addStretch(1);
    layout->addLayout(markColumn_);
    label_ = optionLabelText(optionLabel(inputs_.position), inputs_.display, inputs_.appearance.label, this);
    label_->setObjectName(QStringLiteral("optionLabel"));
    // A font change is sent to the label and not to the row, so the row has to listen in.
    label_->installEventFilter(this);
    layout->addWidget(label_, 0, Qt::AlignTop);
    // Needs the icon, its column and the label, so it comes after all three are made.
    placeRadioMark();
    // Without a text, text_ is not set, and the methods that use it later check for that; a
    // stretch takes its place and keeps icon and label at the start.
    if (inputs_.content && inputs_.content->text) {
        text_ = optionLabelText(*inputs_.content->text, inputs_.display, inputs_.appearance.optionText, this);
        text_->setObjectName(QStringLiteral("optionText"));
        text_->setWordWrap(true);
        alignOptionText();
        layout->addWidget(text_, 1, Qt::AlignTop);
    } else {
        layout->addStretch(1);
    }

    connect(this, &QAbstractButton::clicked, this, [this] {
        // A row without a value can still be clicked, but reports nothing.
        if (inputs_.onAnswer && inputs_.value)
            inputs_.onAnswer(*inputs_.value);
    });
}

void QuestionOptionRow::setAppearance(const OptionAppearance& appearance)
{
    // An unchanged appearance ends here, so repeated updates do not load the icon or set colours
    // again.
    if (appearance == inputs_.appearance)
        return;
    inputs_.appearance = appearance;
    radio_->setAssetPath(radioAsset(appearance.marked));
    radio_->setTint(colorOf(appearance.label));
    label_->setColor(colorOf(appearance.label));
    if (text_)
        text_->setColor(colorOf(appearance.optionText));
}

// A wrapped label takes its side from its own letters; digits alone ("۱۵") have none and would
// go to the far side, away from their option's letter. They follow the row's direction.
void QuestionOptionRow::alignOptionText()
{
    const QString text = text_->text();
    const bool hasLetters = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    const bool rightToLeft =
        hasLetters ? question_bank::isRightToLeft(text, layoutDirection()) : layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute keeps Qt from swapping left and right in a right to left row. There "۱۵" goes
    // to the right, and an English word to the left.
    text_->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

// The items stand at their tops; the circle is lowered to the middle of the first line, which
// at a large font is much taller than the circle.
void QuestionOptionRow::placeRadioMark()
{
    // With a line height of 36 and an icon of 20 the icon moves down by 8; a line lower than the
    // icon would give a negative margin and is held at 0.
    const int lowered = std::max(0, (label_->fontMetrics().height() - radio_->height()) / 2);
    markColumn_->setContentsMargins(Spacing::none, lowered, Spacing::none, Spacing::none);
}

bool QuestionOptionRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_ && event->type() == QEvent::FontChange)
        placeRadioMark();
    // The event is only observed: it goes on to the base class and is not swallowed here.
    return QAbstractButton::eventFilter(watched, event);
}

void QuestionOptionRow::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Digits follow the row's direction, so their side has to be worked out again when it changes.
    if (event->type() == QEvent::LayoutDirectionChange && text_)
        alignOptionText();
}

QSize QuestionOptionRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize QuestionOptionRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

// A narrower row wraps the option text onto more lines, so the height depends on the width, and
// the layout works it out for all parts together.
int QuestionOptionRow::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void QuestionOptionRow::paintEvent(QPaintEvent*)
{
    // The child widgets draw themselves; the row adds only a dotted frame while it has the
    // keyboard focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // One less in width and height, because an outline drawn with a pen 1 wide reaches one pixel
    // past its rectangle and would be cut off at the right and bottom.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zendor::question_bank

#include "moc_question_option_row.cpp"
