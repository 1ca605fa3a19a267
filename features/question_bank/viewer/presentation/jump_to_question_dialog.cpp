/*
 * Runs the sheet that asks for a question number. Each change in the field is copied into a shared
 * JumpTextController; Enter or the button then reads the text there, closes the sheet and passes
 * the parsed number to the callback. Once the sheet is open, its close handler alone keeps the
 * controller alive, and on closing hands it to a timer. The handlers capture copies and not the
 * dialog object, so they do not depend on its lifetime.
 */
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"

#include "core/utils/digits.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"

#include <QVBoxLayout>

namespace zendor::question_bank {
namespace {

const QString kJumpArrow = QStringLiteral("assets/images/ic_next_question.svg");

} // namespace

int parseJumpNumber(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12, while "12a", an empty text or a number too large for int gives 1. Zero and
    // negative numbers pass unchanged, so the receiver must check the range.
    const int number = toLatinDigits(text.trimmed()).toInt(&ok);
    return ok ? number : 1;
}

JumpToQuestionDialog::JumpToQuestionDialog(QWidget* context, std::function<void(int)> onJump, WidgetClock& clock)
    : context_(context), onJump_(std::move(onJump)), clock_(clock)
{
}

BottomSheetRoute* JumpToQuestionDialog::showJumpToQuestionSheet()
{
    auto controller = std::make_shared<JumpTextController>();
    lastController_ = controller;
    // A shared cell, because confirm is built before the route exists; it is filled when the sheet
    // is shown. The QPointer inside turns null if the route is deleted.
    auto route = std::make_shared<QPointer<BottomSheetRoute>>();
    // Only the close timer owns the controller; the sheet's parts look it up.
    const auto confirm = [route, weak = std::weak_ptr(controller), onJump = onJump_] {
        const auto live = weak.lock();
        // A confirm that arrives before the route is known, or once it is closed or deleted, does
        // nothing.
        if (!live || !*route || (*route)->isClosed())
            return;
        const int number = parseJumpNumber(live->text);
        (*route)->close();
        if (onJump)
            onJump(number);
    };

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("jumpSheet"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(Spacing::px16, Spacing::px8, Spacing::px16, Spacing::px8);
    auto* field = new AppTextField({
        .keyboardType = KeyboardType::number,
        .flipSuffixIcon = true,
        .suffixIconAsset = kJumpArrow,
        .prefixIconAsset = kJumpArrow,
        .label = QStringLiteral("پرش به تست شماره"),
        .onEditingComplete = confirm,
        .autofocus = true,
    });
    field->setObjectName(QStringLiteral("jumpField"));
    // The controller is the context object, so the connection ends with it; the weak pointer keeps
    // the connection from prolonging its life.
    QObject::connect(field, &AppTextField::textChanged, controller.get(),
                     [weak = std::weak_ptr(controller)](const QString& text) {
                         if (const auto live = weak.lock())
                             live->text = text;
                     });
    layout->addWidget(field);
    auto* ok = new ViewerTextButton(QStringLiteral("تایید"), confirm, content);
    ok->setObjectName(QStringLiteral("jumpConfirm"));
    layout->addWidget(ok, 0, Qt::AlignCenter);

    // However the sheet closes, the controller goes kDisposeDelay later.
    auto holder = std::make_shared<std::unique_ptr<WidgetTimer>>();
    // Lets the handler capture the clock itself instead of this; the clock must therefore outlive
    // the sheet.
    WidgetClock& clock = clock_;
    // Meant to run once, since it moves the controller into the timer's action. The action holds
    // holder, which holds the timer, and this ring keeps the timer alive for the delay until the
    // action breaks it.
    const auto onClosed = [controller, holder, &clock](const QVariant&) mutable {
        *holder = clock.startOneShot(kDisposeDelay, [controller = std::move(controller), holder]() mutable {
            controller.reset();
            // The timer handle keeps this action alive until it returns; let it go afterwards.
            holder.reset();
        });
    };
    *route = showAppBottomSheet({.child = content, .context = context_, .title = QString(), .onClosed = onClosed});
    return *route;
}

} // namespace zendor::question_bank

#include "moc_jump_to_question_dialog.cpp"
