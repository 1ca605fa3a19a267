#pragma once

#include "core/widget/overlay_route.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>

namespace zendor {

class RoundedPanel;

// The description of one sheet; showAppBottomSheet displays it.
struct AppBottomSheet {
    QPointer<QWidget> child;
    // The page the sheet is for; it may go before the sheet is shown.
    QPointer<QWidget> context;
    QString title;
    // Called once the sheet has closed, however it closed, with its result (none when dismissed).
    std::function<void(const QVariant&)> onClosed;
};

// A modal sheet at the bottom: the screen behind blurred (sigma 4), background colour with
// top corners of radius 20, a drag handle, a close button at the start edge, the bold title and
// the child; at most nine sixteenths of the window's height. A tap outside, a drag down, the
// close button and back all close it.
class BottomSheetRoute : public OverlayRoute {
    Q_OBJECT
public:
    static constexpr double kBlurSigma = 4.0;
    static constexpr int kTopRadius = 20;
    static constexpr int kHandleHeight = 3;

    explicit BottomSheetRoute(const AppBottomSheet& sheet);

    RoundedPanel* panel() const { return panel_; }
    QWidget* handle() const { return handle_; }
    QRect contentGeometry() const override;
    // The largest height the sheet may take: 9/16 of the window's.
    int maxHeight() const;

protected:
    void layoutContent() override;
    void paintBarrier(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend BottomSheetRoute* showAppBottomSheet(const AppBottomSheet& sheet);
    void captureBackdrop(QWidget* window);

    RoundedPanel* panel_;
    QWidget* handle_;
    QImage blurredBackdrop_;
    int dragStartY_ = -1;
};

// Shows the sheet and returns at once. When the context is gone nothing is shown: the child is
// deleted, onClosed gets none and the result is null.
BottomSheetRoute* showAppBottomSheet(const AppBottomSheet& sheet);

} // namespace zendor
