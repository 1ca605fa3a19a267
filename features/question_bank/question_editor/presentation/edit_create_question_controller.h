#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/utils/image_picker.h"
#include "features/question_bank/question_editor/data/picked_image_store.h"
#include "features/question_bank/question_editor/domain/add_test_use_case.h"
#include "features/question_bank/question_editor/domain/get_test_use_case.h"
#include "features/question_bank/question_editor/domain/save_test_use_case.h"
#include "features/question_bank/question_editor/presentation/edit_create_question_state.h"
#include "features/question_bank/question_editor/presentation/question_composition.h"

namespace zendor::question_bank {

enum class AttachmentPick { added, cancelled, failed };

// The question editor: loads a question of a package, edits it or adds a new one made from a
// template question, and keeps one image per part.
class EditCreateQuestionController : public Controller<EditCreateQuestionState> {
    Q_OBJECT
public:
    EditCreateQuestionController(GetTestUseCase& getTest, SaveTestUseCase& saveTest, AddTestUseCase& addTest,
                                 ImagePicker& imagePicker, PickedImageStore& imageStore);
    // Lets its picked copies go, and with them every copy no question names.
    ~EditCreateQuestionController() override;

    const std::optional<TestItemEntity>& templateQuestion() const { return templateQuestion_; }
    bool isEditing() const { return state().testItem.has_value(); }

    // Never fails outwards: a failure ends in loadTestFailed, a number above the package's
    // count in testNotAvailable with the question under edit kept.
    GuardedTask<void> loadQuestion(std::optional<qint64> id, std::optional<qint64> testPackageId,
                                   std::optional<qint64> number = std::nullopt);
    void changeExpansionIndex(qint64 index);
    void changeAnswer(std::optional<qint64> answer);
    // Create mode: the question on show (if any) becomes the template.
    void startNewQuestion();
    GuardedTask<AttachmentPick> pickAttachmentFromGallery(AttachmentName part);
    GuardedTask<AttachmentPick> pickAttachmentFromCamera(AttachmentName part);
    void removeAttachment(AttachmentName part);
    TestItemEntity applyAttachments(const TestItemEntity& question) const;

    // The question the form would store now: from the question under edit, else the template.
    std::optional<TestItemEntity> composedQuestion(const PartTexts& texts, bool isEdit) const;
    // Edit: saveSuccess or saveFailed; create: addTestSuccess or addTestFailed.
    GuardedTask<void> saveQuestion(PartTexts texts, bool isEdit);

private:
    GuardedTask<AttachmentPick> pickAttachment(AttachmentName part, ImageSource source);
    GuardedTask<void> editQuestion(TestItemEntity composed);
    GuardedTask<void> addQuestion(std::optional<TestItemEntity> composed);
    EditCreateQuestionState withStatus(EditCreateQuestionStateStatus status) const;

    GetTestUseCase& getTest_;
    SaveTestUseCase& saveTest_;
    AddTestUseCase& addTest_;
    ImagePicker& imagePicker_;
    PickedImageStore& imageStore_;
    std::optional<TestItemEntity> templateQuestion_;
    QStringList picks_;
};

} // namespace zendor::question_bank
