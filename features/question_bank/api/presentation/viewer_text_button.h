#pragma once

#include "core/widget/theme/app_text_styles.h"

#include <QAbstractButton>

#include <functional>

namespace zendor::question_bank {

// A flat text button of the viewer's bars and sheets: the text in px14, foreground colour;
// grey (0xFF9E9E9E) with the forbidden cursor while disabled. Enter presses it as Space does.
class ViewerTextButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kDisabledGrey{0xFF, 0x9E, 0x9E, 0x9E};

    ViewerTextButton(const QString& text, std::function<void()> onPressed, QWidget* parent = nullptr);

    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zendor::question_bank
