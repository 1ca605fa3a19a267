/*
 * Builds the bottom sheet for a question's attachment, and answers separately whether there is an
 * attachment at all. The sheet is a scroll area around one column: title row, text, picture and
 * close button, where text and picture are left out when the content has none. The presence check
 * counts video and audio too, although the column has no part for them.
 */
#include "features/question_bank/viewer/presentation/attachment_sheet.h"

#include "core/widget/app_bottom_sheet.h"
#include "core/widget/image/app_image.h"
#include "core/widget/route_closer.h"
#include "core/widget/screen_size.h"
#include "core/widget/scroll_body.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/zoomable_image/zoomable_image.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"
#include "features/question_bank/viewer/presentation/auto_direction_text.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::question_bank {
namespace {

const QString kAttachIcon = QStringLiteral("assets/images/ic_attach.svg");

// Tests only that a value is set; the characters in it are not looked at, so an empty string
// counts as present.
bool isPresent(const std::optional<QString>& value)
{
    return value.has_value();
}

QWidget* titleRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::noMargins);
    auto* title = new TextLabel(
        QStringLiteral("پیوست"), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, row);
    title->setColor([](const AppColors& c) { return c.danger; });
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(new SvgIcon(
        kAttachIcon, [](const AppColors& c) { return c.text; }, QSize(24, 24), row));
    return row;
}

QWidget* attachmentBody(const QuestionContent& content, ImageCacheService& images, QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(Spacing::px16, Spacing::none, Spacing::px16, Spacing::px8);
    layout->addWidget(titleRow(body));
    // A text of nothing but spaces or line breaks gets no label, so it leaves no gap between title
    // and picture.
    if (content.text && !content.text->trimmed().isEmpty()) {
        // Made without a parent: AutoDirectionText puts the label into its own layout, which makes
        // it the label's parent.
        auto* text = new TextLabel(*content.text, [](const AppTextStyles& s) { return s.px14; });
        text->setObjectName(QStringLiteral("attachmentText"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignJustify);
        layout->addWidget(new AutoDirectionText(*content.text, text, body));
    }
    if (content.image) {
        auto* image = new AppImage(images, *content.image, std::nullopt, std::nullopt, BoxFit::fitWidth);
        // The tag is built from the image's own string, so "a.png" gives "taga.png" and different
        // pictures get different tags.
        layout->addWidget(new ZoomableImage(image, ZoomableImage::imageSourceOf(image),
                                            {.heroTag = QStringLiteral("tag") + *content.image}, body));
    }
    auto* close = new ViewerTextButton(QStringLiteral("بستن"), {}, body);
    close->setObjectName(QStringLiteral("attachmentClose"));
    // Connected after construction because the handler needs the button's own pointer, from which
    // the route to close is looked up. The button is also the context object, so the connection
    // ends with it.
    QObject::connect(close, &QAbstractButton::clicked, close, [close] { closeCurrentRoute(close); });
    layout->addWidget(close, 0, Qt::AlignCenter);
    return body;
}

} // namespace

// Without content the first test already gives false, and the fields are not read.
bool hasAttachmentContent(const std::optional<QuestionContent>& content)
{
    return content && (isPresent(content->text) || isPresent(content->image) || isPresent(content->video) ||
                       isPresent(content->audio));
}

BottomSheetRoute* showAttachmentSheet(QWidget* context, const QuestionContent& content, ImageCacheService& images)
{
    auto* scroll = buildScrollBody({.seeThrough = true, .objectName = QStringLiteral("attachmentSheet")});
    scroll->setWidget(attachmentBody(content, images, scroll));
    // At most seven eighths of the screen, for example 700 of 800; a longer attachment scrolls
    // inside that height.
    scroll->setMaximumHeight(qRound(ScreenSize::height() * 7 / 8));
    return showAppBottomSheet({.child = scroll, .context = context, .title = QString()});
}

} // namespace zendor::question_bank
