/*
 * Presents one question as a form, in which it can be edited or a new one written, and draws the
 * state of a shared controller. The constructor builds the widgets and starts the first load, so
 * the accessors can be used as soon as it returns. Beside the controller's state the page keeps a
 * few flags of its own, for the mode on display, a running save and whether anything was saved.
 */
#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/utils/debouncer.h"
#include "features/question_bank/question_editor/presentation/edit_create_question_controller.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;

namespace zendor {
class AppTextField;
class AppUtil;
class ImageCacheService;
class TextLabel;
class WidgetClock;
} // namespace zendor

namespace zendor::question_bank {

class ChoiceChipsRow;
class LocalPackagesHelper;
class QuestionPartField;

// What the page works with; the clock is the system's when null.
struct EditCreateQuestionPageServices {
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<LocalPackagesHelper> packages;
    std::shared_ptr<ImageCacheService> imageCache;
    // Not owned. The page's debouncer is built on this clock, so it has to outlive the page.
    WidgetClock* clock = nullptr;

    static EditCreateQuestionPageServices from(ServiceLocator& locator);
};

// "/editCreateQuestionPage" [title, questionId, packageId, onSaved]: edits a question of a
// downloaded package or adds one to it; for a package it also deletes the package.
class EditCreateQuestionPage : public QWidget {
    Q_OBJECT
public:
    EditCreateQuestionPage(std::shared_ptr<EditCreateQuestionController> controller, std::optional<QString> title,
                           std::optional<qint64> questionId, std::optional<qint64> packageId,
                           std::optional<std::function<void()>> onSaved, EditCreateQuestionPageServices services);
    ~EditCreateQuestionPage() override;

    // at() throws for a part that is not in the map; buildForm registers all six.
    QuestionPartField* partField(AttachmentName part) const { return parts_.at(part); }
    ChoiceChipsRow* choiceRow() const { return choices_; }
    AppTextField* numberField() const { return numberField_; }
    QAbstractButton* goButton() const { return goButton_; }
    QAbstractButton* confirmButton() const { return confirmButton_; }
    // Null on a page opened without a package id.
    QAbstractButton* deleteButton() const { return deleteButton_; }
    QAbstractButton* createButton() const { return createButton_; }
    QAbstractButton* formHeader() const { return formHeader_; }
    QAbstractButton* jumpHeader() const { return jumpHeader_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QString formTitle() const;
    QString numberLine() const;
    bool isFormOpen() const;

    // "تایید": the checks in order, then the confirmation dialog.
    void confirmQuestion();
    // "برو": loads the question at the typed number.
    void jumpToNumber();

private:
    QWidget* buildForm();
    QWidget* buildJumpSection();
    QWidget* buildBottomBar();
    void onState(const EditCreateQuestionState& state);
    void showSections(const EditCreateQuestionState& state);
    void showMode(const EditCreateQuestionState& state);
    void setPartTexts(const std::optional<TestItemEntity>& question);
    PartTexts typedTexts() const;
    std::optional<QString> firstFailedCheck() const;
    void onAttachmentTap(AttachmentName part);
    GuardedTask<> pickAttachment(AttachmentName part, bool fromCamera);
    GuardedTask<> submitQuestion(bool isEdit);
    GuardedTask<> deletePackage();
    void askToDeletePackage();
    void openDialog(const QString& title, const QString& message, std::function<void()> onYes);
    void normalizeNumber();
    void showMessage(const QString& message);

    std::shared_ptr<EditCreateQuestionController> controller_;
    std::optional<qint64> questionId_;
    std::optional<qint64> packageId_;
    std::optional<std::function<void()>> onSaved_;
    // Has to stay declared above numberDebouncer_: members are initialized in declaration order,
    // and the debouncer takes its clock from here.
    EditCreateQuestionPageServices services_;
    // True until the first jump to a number, and never set again after that.
    bool openInCreateMode_ = true;
    // Never cleared, so one successful save or add is enough for onSaved_ to run, even if a later
    // one fails.
    bool questionSaved_ = false;
    // Covers the whole of submitQuestion, including the reload after an add, so that no second
    // save starts in the meantime.
    bool saving_ = false;
    // Kept apart from the state because the status soon moves on to other values, such as
    // changeAnswer, while the mode stays.
    bool createModeShown_ = false;
    Debouncer numberDebouncer_;

    // Finds the fields by part; formBody_ owns them as their Qt parent.
    std::map<AttachmentName, QuestionPartField*> parts_;
    ChoiceChipsRow* choices_ = nullptr;
    TextLabel* numberLine_ = nullptr;
    QAbstractButton* formHeader_ = nullptr;
    QAbstractButton* createButton_ = nullptr;
    QWidget* formBody_ = nullptr;
    QAbstractButton* jumpHeader_ = nullptr;
    QWidget* jumpBody_ = nullptr;
    AppTextField* numberField_ = nullptr;
    QAbstractButton* goButton_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QAbstractButton* confirmButton_ = nullptr;
    QAbstractButton* deleteButton_ = nullptr;
};

} // namespace zendor::question_bank
