#pragma once

#include "core/widget/icon_text_button.h"

namespace zendor {

inline const QString kRetryText = QStringLiteral("تلاش مجدد");

// The refresh icon with "تلاش مجدد".
class RetryButton : public IconTextButton {
    Q_OBJECT
public:
    explicit RetryButton(std::function<void()> onPressed, QWidget* parent = nullptr);
};

} // namespace zendor
