#include "core/widget/retry_button.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"

#include <QBoxLayout>
#include <QPainter>

namespace zendor {

RetryButton::RetryButton(std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("retryButton"));
    setCursor(Qt::PointingHandCursor);
    setText(kRetryText);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(6);
    row->addWidget(new SvgIcon(QStringLiteral("assets/images/ic_refresh.svg"),
                               [](const AppColors& c) { return c.foreground; }, QSize(24, 24), this));
    auto* label = new TextLabel(kRetryText, [](const AppTextStyles& s) { return s.px15; }, this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    row->setSizeConstraint(QLayout::SetFixedSize);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

QSize RetryButton::sizeHint() const { return layout()->sizeHint(); }

void RetryButton::paintEvent(QPaintEvent*)
{
    if (!isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 20));
    painter.drawRoundedRect(rect(), 20, 20);
}

} // namespace zendor
