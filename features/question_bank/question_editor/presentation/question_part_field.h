#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace zendor {
class AppTextField;
class IconButton;
class ImageCacheService;
} // namespace zendor

namespace zendor::question_bank {

// One part of a question: its text (1 to 5 lines), a button to attach or delete its picture,
// and the picture itself under the text.
class QuestionPartField : public QWidget {
    Q_OBJECT
public:
    QuestionPartField(const QString& label, ImageCacheService& imageCache, std::function<void()> onAttachmentTap,
                      QWidget* parent = nullptr);

    AppTextField* textField() const { return field_; }
    IconButton* attachmentButton() const { return attachmentButton_; }
    QWidget* picture() const { return picture_; }
    const std::optional<QString>& imagePath() const { return imagePath_; }

    QString text() const;
    void setText(const QString& text);
    void setImagePath(const std::optional<QString>& path);

private:
    void rebuildAttachmentButton();

    QString label_;
    ImageCacheService& imageCache_;
    std::function<void()> onAttachmentTap_;
    AppTextField* field_;
    IconButton* attachmentButton_ = nullptr;
    QWidget* picture_ = nullptr;
    std::optional<QString> imagePath_;
};

} // namespace zendor::question_bank
