/*
 * Builds the input for one part of a question: a multiline text field with an attachment button
 * beside it and an optional picture below. The image path decides the rest: setting it replaces
 * the picture and rebuilds the button, which offers deletion when there is a path and adding when
 * there is none. A tap only runs the callback given at construction, so the owner has to answer it
 * with setImagePath.
 */
#include "features/question_bank/question_editor/presentation/question_part_field.h"

#include "core/widget/app_text_field.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/app_image.h"
#include "core/widget/theme/app_colors.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/question_editor/presentation/question_editor_texts.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zendor::question_bank {
namespace {

constexpr double kPictureRadius = 20;
constexpr int kPictureHeight = 160;

QPainterPath roundedPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kPictureRadius, kPictureRadius);
    return path;
}

// A picture under a part with rounded corners, loaded as the viewer loads pictures: a web
// address through the image cache, a local file only from the application's own folders. A
// missing or refused file shows the viewer's failure view.
class PartPicture : public QWidget {
public:
    PartPicture(const QString& path, ImageCacheService& imageCache, QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(kPictureHeight);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(Spacing::noMargins);
        layout->addWidget(new AppImage(imageCache, path, std::nullopt, double(kPictureHeight), BoxFit::contain, this));
    }

protected:
    // The mask is built from the current size, so it has to be made again on each resize or the
    // corners would stay where the old size had them.
    void resizeEvent(QResizeEvent*) override { setMask(roundedPath(rect()).toFillPolygon().toPolygon()); }
};

} // namespace

// The image cache is held by reference and must outlive the field. The label is kept because each
// rebuilt button needs it for its accessible name.
QuestionPartField::QuestionPartField(const QString& label, ImageCacheService& imageCache,
                                     std::function<void()> onAttachmentTap, QWidget* parent)
    : QWidget(parent), label_(label), imageCache_(imageCache), onAttachmentTap_(std::move(onAttachmentTap))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    auto* row = new QHBoxLayout;
    AppTextFieldOptions options;
    options.keyboardType = KeyboardType::multiline;
    options.label = label;
    options.minLines = 1;
    options.maxLines = 5;
    field_ = new AppTextField(options, this);
    row->addWidget(field_, 1);
    // The row must be the first item of the column before the button is built, because
    // rebuildAttachmentButton looks for it at index 0.
    column->addLayout(row);
    rebuildAttachmentButton();
}

QString QuestionPartField::text() const
{
    return field_->text();
}

void QuestionPartField::setText(const QString& text)
{
    field_->setText(text);
}

void QuestionPartField::setImagePath(const std::optional<QString>& path)
{
    // An equal path changes nothing, so a file rewritten under the same path is not loaded again
    // by this call.
    if (path == imagePath_)
        return;
    imagePath_ = path;
    // Deleting the widget also takes it out of the layout, so the new picture lands directly under
    // the row again.
    delete picture_;
    picture_ = nullptr;
    if (path) {
        picture_ = new PartPicture(*path, imageCache_, this);
        layout()->addWidget(picture_);
    }
    rebuildAttachmentButton();
}

void QuestionPartField::rebuildAttachmentButton()
{
    // The cast is unchecked: anything placed above the row in the column would break it.
    auto* row = static_cast<QHBoxLayout*>(layout()->itemAt(0)->layout());
    delete attachmentButton_;
    const bool hasImage = imagePath_.has_value();
    attachmentButton_ = new IconButton(
        hasImage ? QStringLiteral("assets/images/ic_delete_gray.svg")
                 : QStringLiteral("assets/images/ic_picture_new.svg"),
        [](const AppColors& colors) { return colors.text; }, QSize(24, 24), this);
    // The label tells the buttons of several parts apart for a screen reader: with a picture, the
    // part "سوال" reads "حذف عکس سوال".
    attachmentButton_->setAccessibleName(
        (hasImage ? question_editor_texts::deleteImage : QStringLiteral("افزودن عکس")) + QLatin1Char(' ') + label_);
    connect(attachmentButton_, &QAbstractButton::clicked, this, [this] { onAttachmentTap_(); });
    row->addWidget(attachmentButton_, 0, Qt::AlignTop);
}

} // namespace zendor::question_bank

#include "moc_question_part_field.cpp"
