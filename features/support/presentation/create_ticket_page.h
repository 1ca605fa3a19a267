/*
 * Declares the form page for a new support ticket. The page shares ownership of its controller,
 * and three private handlers take a TicketState to update the departments, the sending state and
 * the failure shown.
 */
#pragma once

#include "features/support/presentation/ticket_controller.h"

#include <QWidget>

#include <memory>

class QComboBox;

namespace zendor {
// Forward declarations are enough here, as these types are used only through pointers, which keeps
// their headers out of every includer.
class AppTextField;
class AppUtil;
class PrimaryButton;
class SubmitButton;
} // namespace zendor

namespace zendor::support {

// "/createTicketPage": the department, a title and a message; pops with true once sent.
class CreateTicketPage : public QWidget {
    Q_OBJECT
public:
    explicit CreateTicketPage(std::shared_ptr<TicketController> controller, std::shared_ptr<AppUtil> appUtil,
                              QWidget* parent = nullptr);

    // Hands out the page's own pointer; ownership does not pass to the caller.
    QComboBox* departmentMenu() const { return departments_; }
    AppTextField* titleField() const { return title_; }
    AppTextField* messageField() const { return message_; }
    PrimaryButton* sendButton() const;
    bool isSending() const;

private:
    QWidget* buildDepartmentBox(QWidget* parent);
    QWidget* buildSendButton(QWidget* parent);
    void send();
    void rebuildDepartments(const TicketState& state);
    void onSendState(const TicketState& state);
    void onFailure(const TicketState& state);

    std::shared_ptr<TicketController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    QComboBox* departments_ = nullptr;
    AppTextField* title_ = nullptr;
    AppTextField* message_ = nullptr;
    SubmitButton* send_ = nullptr;
};

} // namespace zendor::support
