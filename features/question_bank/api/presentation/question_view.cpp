/*
 * Builds one question as a scrolling column and later applies state changes to the widgets already
 * there. The constructor reads the display settings once and creates the question line, the option
 * blocks and, if asked for, the answer section. updateInputs then recolours the option rows, adds
 * or removes the answer section and switches the star. All of these read inputs_, so it is
 * replaced before any of them runs.
 */
#include "features/question_bank/api/presentation/question_view.h"

#include "core/widget/icon_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/viewer/presentation/attachment_sheet.h"
#include "features/question_bank/viewer/presentation/auto_direction_text.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::question_bank {
namespace {

constexpr int kOptionSpacing = 16;
const QSize kIconSize(24, 24);

PaletteColor textColor()
{
    return [](const AppColors& c) { return c.text; };
}

// Without a reference nothing is added, so no empty gap appears in the layout.
void addImage(QBoxLayout* layout, const std::optional<QString>& reference, const QuestionDisplay& display,
              ImageCacheService& images, QWidget* parent)
{
    if (reference)
        layout->addWidget(questionImage(*reference, display.imageHeight, images, parent));
}

QHBoxLayout* topAlignedRow(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::px4);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

} // namespace

// display_ has to be read before the body builds anything, because the texts, option rows and
// pictures all take their size from it.
QuestionView::QuestionView(QuestionViewInputs inputs, QuestionViewServices services, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      services_(services),
      display_(readQuestionDisplay(services.preferences)),
      scroll_(buildScrollBody({.seeThrough = true}, this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    outer->addWidget(scroll_);

    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(inputs_.padding);
    column_->setSpacing(Spacing::px8);
    column_->addWidget(questionLine(column));
    addImage(column_, inputs_.item.questionImage, display_, services_.images, column);
    for (int position = 1; position <= kOptionCount; ++position) {
        column_->addSpacing(kOptionSpacing);
        column_->addWidget(optionBlock(position, column));
    }
    // Keeps a short question at the top. It has to be in place before showAnswerSection, which
    // inserts in front of the column's last item.
    column_->addStretch(1);
    showAnswerSection(answerShown());
    // Comes after the column has its layout, as QScrollArea requires; the scroll area then owns
    // the column.
    scroll_->setWidget(column);
}

// Meant for the same question only: texts, pictures, attachments and padding stay as built, and
// the option rows keep the onAnswer they were given then.
void QuestionView::updateInputs(QuestionViewInputs inputs)
{
    // Compared before the move below overwrites the old flag.
    const bool favoriteChanged = inputs.item.favorite != inputs_.item.favorite;
    inputs_ = std::move(inputs);
    // Taken after the new inputs are stored, and shared by all rows so they are judged against the
    // same selection.
    const OptionSelection shown = selection();
    for (int position = 1; position <= kOptionCount; ++position)
        rows_[static_cast<std::size_t>(position - 1)]->setAppearance(
            optionAppearance(optionValue(inputs_.item, position, inputs_.useOptionIds), shown));
    showAnswerSection(answerShown());
    if (favoriteChanged)
        showFavorite();
}

OptionSelection QuestionView::selection() const
{
    return {.groupValue = inputs_.groupValue, .correctAnswer = inputs_.correctAnswer, .answerShown = answerShown()};
}

// The explanation and its picture sit just above the closing stretch.
void QuestionView::showAnswerSection(bool shown)
{
    // The pointer doubles as the state: set means shown. An unchanged state returns here, so the
    // explanation isn't built again on each update.
    if (shown == (answerSection_ != nullptr))
        return;
    if (!shown) {
        // Deletes the label, text and picture inside too, and Qt takes the section out of the
        // column. Without the reset below, the next call would take it for still shown.
        delete answerSection_;
        answerSection_ = nullptr;
        return;
    }
    answerSection_ = new QWidget(column_->parentWidget());
    auto* layout = new QVBoxLayout(answerSection_);
    layout->setContentsMargins(Spacing::none, kOptionSpacing, Spacing::none, Spacing::none);
    layout->setSpacing(Spacing::px8);
    layout->addWidget(answerBlock(answerSection_));
    addImage(layout, inputs_.item.answerImage, display_, services_.images, answerSection_);
    // The last item is the stretch. Without a question picture the column holds 1 line, 4
    // spacings, 4 blocks and the stretch, 10 items: the section goes in at index 9 and the stretch
    // moves to 10.
    column_->insertWidget(column_->count() - 1, answerSection_);
}

void QuestionView::showFavorite()
{
    // The button exists only if onFavorite was given when the view was built; later inputs don't
    // create it.
    if (!favorite_)
        return;
    const bool favorite = inputs_.item.favorite.value_or(false);
    favorite_->setAssetPath(favorite ? QStringLiteral("assets/images/ic_favorite_on.svg")
                                     : QStringLiteral("assets/images/ic_favorite_off.svg"));
    // The name tells assistive tools what a click will do, not the current state: remove the mark
    // when set, add it when not.
    favorite_->setAccessibleName(favorite ? QStringLiteral("حذف از نشان‌شده‌ها")
                                          : QStringLiteral("نشان کردن"));
}

bool QuestionView::answerShown() const
{
    // An explicit flag wins, even false with a correct answer present; without a flag, the
    // presence of correctAnswer decides.
    return inputs_.answerShown.value_or(inputs_.correctAnswer.has_value());
}

QuestionOptionRow* QuestionView::optionRow(int position) const
{
    // Position 1 is rows_[0] and position 4 is rows_[3]; a position outside the range gives null.
    return position >= 1 && position <= kOptionCount ? rows_[static_cast<std::size_t>(position - 1)] : nullptr;
}

IconButton* QuestionView::favoriteButton() const
{
    return favorite_;
}

IconButton* QuestionView::attachmentButton() const
{
    return findChild<IconButton*>(QStringLiteral("questionAttachmentButton"));
}

IconButton* QuestionView::answerAttachmentButton() const
{
    // Looked up by name at each call, because the button goes away with the answer section and a
    // stored pointer would dangle. Null while that section is hidden or has no attachment.
    return findChild<IconButton*>(QStringLiteral("answerAttachmentButton"));
}

QWidget* QuestionView::textIn(const QString& text, QWidget* parent)
{
    // The style function holds its own copy of the settings, so it doesn't depend on this view.
    auto* label = new TextLabel(text, [display = display_](const AppTextStyles& s) { return display.textStyle(s); });
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* directed = new AutoDirectionText(text, label, parent);
    // AlignLeading follows the text's own direction: right for Persian, left for English.
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return directed;
}

IconButton* QuestionView::attachmentButtonFor(const QuestionContent& content, const QString& name, QWidget* parent)
{
    auto* button = new IconButton(QStringLiteral("assets/images/ic_attach.svg"), textColor(), kIconSize, parent);
    button->setObjectName(name);
    button->setAccessibleName(QStringLiteral("پیوست"));
    button->setFocusPolicy(Qt::StrongFocus);
    // The content is captured by value, since the parameter refers into inputs_, which
    // updateInputs replaces. With this as context, the connection ends with the view.
    connect(button, &QAbstractButton::clicked, this,
            [this, content] { showAttachmentSheet(this, content, services_.images); });
    return button;
}

QWidget* QuestionView::questionLine(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = topAlignedRow(row);
    const TestItemEntity& item = inputs_.item;
    if (inputs_.onFavorite) {
        // Created without an icon: showFavorite sets icon and name, and needs favorite_ assigned
        // first.
        favorite_ = new IconButton(
            QString(), [](const AppColors& c) { return c.primary; }, kIconSize, row);
        favorite_->setObjectName(QStringLiteral("favoriteButton"));
        favorite_->setFocusPolicy(Qt::StrongFocus);
        showFavorite();
        connect(favorite_, &QAbstractButton::clicked, this, [this] {
            // Read at the click, so the callback from the latest inputs is used. It is checked
            // again because later inputs may have none while the button stays.
            if (inputs_.onFavorite)
                inputs_.onFavorite();
        });
        layout->addWidget(favorite_, 0, Qt::AlignTop);
    }
    if (hasAttachmentContent(item.questionAttachment))
        layout->addWidget(
            attachmentButtonFor(*item.questionAttachment, QStringLiteral("questionAttachmentButton"), row), 0,
            Qt::AlignTop);
    // A missing text still gets a widget, whose stretch fills the row and keeps the buttons at its
    // start.
    QWidget* text = textIn(item.questionText.value_or(QString()), row);
    text->setObjectName(QStringLiteral("questionText"));
    layout->addWidget(text, 1);
    return row;
}

QWidget* QuestionView::optionBlock(int position, QWidget* parent)
{
    const std::optional<QuestionContent>& content = optionAt(inputs_.item, position);
    // With option ids, option 3 whose content has id 812 has the value 812; without them it has 3.
    // groupValue and correctAnswer have to use the same kind of value to match.
    const std::optional<qint64> value = optionValue(inputs_.item, position, inputs_.useOptionIds);
    auto* row = new QuestionOptionRow({
        .position = position,
        .content = content,
        .value = value,
        .appearance = optionAppearance(value, selection()),
        .display = display_,
        .onAnswer = inputs_.onAnswer,
    });
    // updateInputs uses these pointers without a null check, so the constructor has to build a
    // block for every position.
    rows_[static_cast<std::size_t>(position - 1)] = row;
    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(Spacing::noMargins);
    // Options follow the question's direction, so an English question lists them left to right.
    layout->addWidget(new AutoDirectionText(inputs_.item.questionText.value_or(QString()), row, block));
    // Added to the block and not to the row, so the picture lies below the option's text.
    if (content)
        addImage(layout, content->image, display_, services_.images, block);
    return block;
}

QWidget* QuestionView::answerBlock(QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("answerBlock"));
    auto* layout = topAlignedRow(row);
    const TestItemEntity& item = inputs_.item;
    if (hasAttachmentContent(item.answerAttachment))
        layout->addWidget(attachmentButtonFor(*item.answerAttachment, QStringLiteral("answerAttachmentButton"), row), 0,
                          Qt::AlignTop);
    auto* label = new TextLabel(
        QStringLiteral("شرح پاسخ :"), [display = display_](const AppTextStyles& s) { return display.textStyle(s); },
        row);
    label->setObjectName(QStringLiteral("answerLabel"));
    layout->addWidget(label, 0, Qt::AlignTop);
    // Without an explanation the heading still appears, and a stretch takes the text's place so
    // the heading isn't pulled across the row.
    if (item.answerText) {
        QWidget* text = textIn(*item.answerText, row);
        text->setObjectName(QStringLiteral("answerText"));
        layout->addWidget(text, 1);
    } else {
        layout->addStretch(1);
    }
    return row;
}

} // namespace zendor::question_bank

#include "moc_question_view.cpp"
