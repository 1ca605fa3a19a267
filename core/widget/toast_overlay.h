#pragma once

#include "core/base/widget_clock.h"
#include "core/widget/toast_tone.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

namespace zendor {

class TextLabel;

// A short message over the current screen: 16 pixels from the left, right and bottom edges,
// removed by a tap on it or after 4 s, whichever comes first. Several may stand at once. Each
// is announced to assistive technology as it appears.
class ToastOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{4000};
    static constexpr int kEdgeGap = 16;
    static constexpr int kRadius = 8;

    // Shows the toast over context's window.
    static ToastOverlay* show(QWidget* context, const QString& message, WidgetClock& clock,
                              ToastTone tone = ToastTone::plain);

    const QString& message() const { return message_; }
    ToastTone tone() const { return tone_; }
    // The card's rectangle inside the toast (the rest is room for the shadow).
    QRect cardRect() const;
    bool isRemoved() const { return removed_; }
    void remove();

signals:
    void removed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ToastOverlay(const QString& message, ToastTone tone, QWidget* window);
    void placeInWindow();

    QString message_;
    ToastTone tone_;
    TextLabel* label_;
    std::unique_ptr<WidgetTimer> timer_;
    bool removed_ = false;
};

} // namespace zendor
