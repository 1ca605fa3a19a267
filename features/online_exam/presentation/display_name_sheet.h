#pragma once

#include "features/online_exam/presentation/display_name_controller.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace zendor {
class AppTextField;
class AppUtil;
class BottomSheetRoute;
class SubmitButton;
} // namespace zendor

namespace zendor::online_exam {

// The sheet's content: the two names and "ثبت".
class DisplayNameForm : public QWidget {
    Q_OBJECT
public:
    DisplayNameForm(std::shared_ptr<DisplayNameController> controller, std::shared_ptr<AppUtil> appUtil,
                    QWidget* parent = nullptr);
    ~DisplayNameForm() override;

    [[nodiscard]] AppTextField* firstName() const { return firstName_; }
    [[nodiscard]] AppTextField* lastName() const { return lastName_; }
    [[nodiscard]] SubmitButton* submit() const { return submit_; }

    void submitNames();

signals:
    void saved();

protected:
    // Typing starts in the first name.
    void showEvent(QShowEvent* event) override;

private:
    void onState(const DisplayNameState& state);

    std::shared_ptr<DisplayNameController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    AppTextField* firstName_ = nullptr;
    AppTextField* lastName_ = nullptr;
    SubmitButton* submit_ = nullptr;
};

// Asks for the display name over `context`; onResult gets true after a save, none otherwise.
// A service left null is the one of the context's route.
BottomSheetRoute* showDisplayNameSheet(QWidget* context, std::function<void(const QVariant&)> onResult,
                                       std::shared_ptr<DisplayNameController> controller = nullptr,
                                       std::shared_ptr<AppUtil> appUtil = nullptr);

} // namespace zendor::online_exam
