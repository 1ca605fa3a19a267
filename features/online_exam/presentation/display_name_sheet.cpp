/*
 * Shows a bottom sheet that asks for a first and last name and saves them through a
 * DisplayNameController. Enter in a field or a press of the button leads to submitNames, which
 * checks the names and starts the save; the controller's states come back to onState, which drives
 * the button, shows a failure or emits saved. That signal closes the sheet with true, the value
 * onResult gets. The form closes its controller when it is destroyed, so a controller passed in
 * serves one form only.
 */
#include "features/online_exam/presentation/display_name_sheet.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/route_scope.h"
#include "core/widget/submit_button.h"
#include "features/online_exam/presentation/online_exam_texts.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zendor::online_exam {
namespace {

constexpr int kNameMaxLength = 200;
constexpr int kSpacing = 16;
constexpr int kSaveIndicatorSize = 25;

// Builds either name field. The label doubles as the accessible name, and onEnter runs when
// editing is completed.
AppTextField* nameField(const QString& label, std::function<void()> onEnter, QWidget* parent)
{
    auto* field = new AppTextField({.keyboardType = KeyboardType::name,
                                    .prefixIconAsset = QStringLiteral("assets/images/ic_name.svg"),
                                    .label = label,
                                    .maxLength = kNameMaxLength,
                                    .onEditingComplete = std::move(onEnter)},
                                   parent);
    field->setAccessibleName(label);
    return field;
}

} // namespace

DisplayNameForm::DisplayNameForm(std::shared_ptr<DisplayNameController> controller, std::shared_ptr<AppUtil> appUtil,
                                 QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("displayNameForm"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(kSpacing);
    // Completing the first name submits at once rather than moving on, so with an empty last name
    // it ends in the toast.
    firstName_ = nameField(
        online_exam_texts::firstName, [this] { submitNames(); }, this);
    lastName_ = nameField(
        online_exam_texts::lastName, [this] { submitNames(); }, this);
    column->addWidget(firstName_);
    column->addWidget(lastName_);
    // The button stays pressable during a save, so a press still reaches submitNames; the
    // controller drops the repeated save.
    submit_ = new SubmitButton({.title = online_exam_texts::submit,
                                .onPressed = [this] { submitNames(); },
                                .indicatorSize = kSaveIndicatorSize,
                                .pressableWhileLoading = true},
                               this);
    column->addWidget(submit_);
    // Listening starts last because onState uses submit_, which must exist by then.
    controller_->listen(this, [this](const DisplayNameState& state) { onState(state); });
}

DisplayNameForm::~DisplayNameForm()
{
    // The controller is shared, so letting go of the pointer might not end it. Once closed, it
    // skips further saves.
    controller_->close();
}

void DisplayNameForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // After the sheet has taken the focus for itself.
    QTimer::singleShot(0, firstName_, [field = firstName_] { field->setFocus(); });
}

void DisplayNameForm::submitNames()
{
    // focusWidget() is the form's child that last got the focus, and null if none ever did.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString first = firstName_->text();
    const QString last = lastName_->text();
    // One blank name is enough to stop here: "Sara" with "  " shows the toast and sends nothing.
    if (isBlankName(first) || isBlankName(last)) {
        appUtil_->showToast(this, online_exam_texts::enterNames, ToastTone::danger);
        return;
    }
    startDetached(controller_->saveDisplayName(first, last));
}

void DisplayNameForm::onState(const DisplayNameState& state)
{
    // Set on every state, so the indicator also goes away after an error and the names can be sent
    // again.
    submit_->setLoading(state.status == DisplayNameStatus::loading);
    if (state.status == DisplayNameStatus::onResponse)
        emit saved();
    if (state.status == DisplayNameStatus::onError && state.error)
        appUtil_->showFailureMessage(this, state.error->error(), true);
}

BottomSheetRoute* showDisplayNameSheet(QWidget* context, std::function<void(const QVariant&)> onResult,
                                       std::shared_ptr<DisplayNameController> controller,
                                       std::shared_ptr<AppUtil> appUtil)
{
    // The context's route is searched only if a service was left null; a caller that passes both
    // does not depend on it.
    if (!controller || !appUtil)
        RouteScope::locatorOf(context).fillUnset(controller, appUtil);
    auto* form = new DisplayNameForm(std::move(controller), std::move(appUtil));
    BottomSheetRoute* route = showAppBottomSheet({.child = form,
                                                  .context = context,
                                                  .title = online_exam_texts::displayNameTitle,
                                                  .onClosed = std::move(onResult)});
    if (route) {
        // With route as the context of both the connection and the timer, neither runs after the
        // route is gone.
        QObject::connect(form, &DisplayNameForm::saved, route, [route] {
            // After the frame the save's state was drawn in.
            QTimer::singleShot(0, route, [route] { route->close(QVariant(true)); });
        });
    }
    return route;
}

} // namespace zendor::online_exam

#include "moc_display_name_sheet.cpp"
