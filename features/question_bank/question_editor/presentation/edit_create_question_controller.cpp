/*
 * Drives the question editor by emitting a new state for each step, with a status that tells what
 * just changed. Loading fills the question, its attachments and its answer in separate emissions;
 * picks and answer changes then update the state without touching the database. Saving composes a
 * question from the form's texts and that state, and overwrites the stored one or adds a new one.
 * The controller remembers the picture copies it made, so that its destructor can release them and
 * start the sweep for unused ones.
 */
#include "features/question_bank/question_editor/presentation/edit_create_question_controller.h"

#include "core/base/detached_task.h"
#include "features/question_bank/question_editor/question_editor_log.h"

namespace zendor::question_bank {

EditCreateQuestionController::EditCreateQuestionController(GetTestUseCase& getTest, SaveTestUseCase& saveTest,
                                                           AddTestUseCase& addTest, ImagePicker& imagePicker,
                                                           PickedImageStore& imageStore)
    : Controller(EditCreateQuestionState{}),
      getTest_(getTest),
      saveTest_(saveTest),
      addTest_(addTest),
      imagePicker_(imagePicker),
      imageStore_(imageStore)
{
}

EditCreateQuestionController::~EditCreateQuestionController()
{
    // Its saves were issued before, so the questions read by the sweep already name them.
    imageStore_.release(picks_);
    // The release has to come first, since the sweep skips held copies. The task is detached
    // because nothing is left here to await it.
    startDetached(imageStore_.removeUnreferenced());
}

// Copies the present state with another status. Callers chain their own changes onto the copy, so
// fields they don't name carry over from one emission to the next.
EditCreateQuestionState EditCreateQuestionController::withStatus(EditCreateQuestionStateStatus status) const
{
    return state().withChanges(model::change(&EditCreateQuestionState::status, status));
}

GuardedTask<void> EditCreateQuestionController::loadQuestion(std::optional<qint64> id,
                                                             std::optional<qint64> testPackageId,
                                                             std::optional<qint64> number)
{
    std::optional<TestItemEntity> loaded;
    try {
        const GetTestParams params{.id = id, .testPackageId = testPackageId, .question = number};
        auto call = getTest_.call(params);
        loaded = (co_await std::move(call)).data();
    } catch (const std::exception& failed) {
        qCWarning(lcQuestionEditor) << "Loading a question failed:" << failed.what();
        emitState(withStatus(EditCreateQuestionStateStatus::loadTestFailed));
        co_return;
    }
    // Stays 0 when no question was found or its count is unknown, which skips the range check
    // below.
    const qint64 count = loaded ? loaded->questionCount.value_or(0) : 0;
    // The repository clamps a number that is too high to the last place, so the question loaded is
    // not the one asked for. With 10 questions and number 12, 10 < 12 holds: the state gets
    // availableQuestions 10 and the loaded question is dropped.
    if (number && count >= 1 && count < *number) {
        emitState(withStatus(EditCreateQuestionStateStatus::testNotAvailable)
                      .withChanges(model::change(&EditCreateQuestionState::availableQuestions, count)));
        co_return;
    }
    std::optional<QuestionUnderEdit> question;
    if (loaded)
        question = underEdit(*loaded);
    emitState(withStatus(EditCreateQuestionStateStatus::loadTestSuccess)
                  .withChanges(model::change(&EditCreateQuestionState::testItem, question)));
    // A question that was not found gives an attachment set that is present but empty, while
    // startNewQuestion leaves the field itself empty.
    const std::optional<Attachments> attachments =
        loaded ? std::optional<Attachments>(attachmentsOf(*loaded)) : std::optional<Attachments>(Attachments{});
    emitState(withStatus(EditCreateQuestionStateStatus::attachmentAdded)
                  .withChanges(model::change(&EditCreateQuestionState::attachments, attachments)));
    // Emitted after the question and its attachments, so the final status of a load without a
    // number is changeAnswer, not loadTestSuccess.
    changeAnswer(loaded ? loaded->correctAnswer : std::nullopt);
    // A move to a numbered place also sets the expansion index to 0, and changeExpansionIndex is
    // then the final status.
    if (number)
        changeExpansionIndex(0);
}

void EditCreateQuestionController::changeExpansionIndex(qint64 index)
{
    emitState(withStatus(EditCreateQuestionStateStatus::changeExpansionIndex)
                  .withChanges(model::change(&EditCreateQuestionState::expansionIndex, std::optional<qint64>(index))));
}

void EditCreateQuestionController::changeAnswer(std::optional<qint64> answer)
{
    emitState(withStatus(EditCreateQuestionStateStatus::changeAnswer)
                  .withChanges(model::change(&EditCreateQuestionState::answer, answer)));
}

// Calling this again while no question is on show keeps the earlier template, so several questions
// can be added from the same one.
void EditCreateQuestionController::startNewQuestion()
{
    if (state().testItem)
        templateQuestion_ = **state().testItem;
    // Read from the template, since testItem is emptied in the emission below.
    const std::optional<qint64> total = templateQuestion_ ? templateQuestion_->questionCount : std::nullopt;
    emitState(withStatus(EditCreateQuestionStateStatus::addTest)
                  .withChanges(model::change(&EditCreateQuestionState::totalQuestions, total),
                               model::change(&EditCreateQuestionState::answer, std::optional<qint64>()),
                               model::change(&EditCreateQuestionState::testItem, std::optional<QuestionUnderEdit>())));
    // Attachments are cleared in an emission of their own, under the same status that picking and
    // removing use.
    emitState(withStatus(EditCreateQuestionStateStatus::attachmentAdded)
                  .withChanges(model::change(&EditCreateQuestionState::attachments, std::optional<Attachments>())));
}

GuardedTask<AttachmentPick> EditCreateQuestionController::pickAttachmentFromGallery(AttachmentName part)
{
    return pickAttachment(part, ImageSource::gallery);
}

GuardedTask<AttachmentPick> EditCreateQuestionController::pickAttachmentFromCamera(AttachmentName part)
{
    return pickAttachment(part, ImageSource::camera);
}

// Shared by gallery and camera. The picked file is copied before the state changes, so a cancelled
// or failed pick leaves the attachments as they were.
GuardedTask<AttachmentPick> EditCreateQuestionController::pickAttachment(AttachmentName part, ImageSource source)
{
    QString copy;
    try {
        const ImagePickRequest request{.source = source};
        auto picking = imagePicker_.pick(request);
        const std::optional<QString> picked = co_await std::move(picking);
        if (!picked)
            co_return AttachmentPick::cancelled;
        copy = imageStore_.keepCopy(*picked);
        // Remembered apart from the state: a copy that is later replaced or removed from its part
        // stays held until the controller is destroyed.
        picks_.append(copy);
    } catch (const std::exception& error) {
        qCWarning(lcQuestionEditor) << "Attaching a picture failed:" << error.what();
        co_return AttachmentPick::failed;
    }
    // The state is read after the wait for the picker, so attachments changed in the meantime are
    // kept.
    std::vector<Attachments::value_type> entries;
    if (state().attachments)
        entries.assign(state().attachments->begin(), state().attachments->end());
    // A later entry of the same part replaces the earlier one in place.
    entries.emplace_back(part, AttachmentMediaMap{{AttachmentMedia::image, copy}});
    emitState(withStatus(EditCreateQuestionStateStatus::attachmentAdded)
                  .withChanges(model::change(&EditCreateQuestionState::attachments,
                                             std::optional<Attachments>(Attachments(std::move(entries))))));
    co_return AttachmentPick::added;
}

// Does nothing, and emits nothing, when the part has no attachment. The picture file stays on
// disk, where a sweep can take it once it is released and no question names it.
void EditCreateQuestionController::removeAttachment(AttachmentName part)
{
    const std::optional<Attachments>& current = state().attachments;
    if (!current || !current->contains(part))
        return;
    std::vector<Attachments::value_type> others;
    for (const auto& entry : *current) {
        if (entry.first != part)
            others.push_back(entry);
    }
    emitState(withStatus(EditCreateQuestionStateStatus::attachmentAdded)
                  .withChanges(model::change(&EditCreateQuestionState::attachments,
                                             std::optional<Attachments>(Attachments(std::move(others))))));
}

// The qualified name picks the free function of the namespace; without it the call would find this
// method itself.
TestItemEntity EditCreateQuestionController::applyAttachments(const TestItemEntity& question) const
{
    return question_bank::applyAttachments(question, state().attachments);
}

// Create mode builds on the template even if a question is on show. The result is empty when there
// is no question to build on.
std::optional<TestItemEntity> EditCreateQuestionController::composedQuestion(const PartTexts& texts, bool isEdit) const
{
    const std::optional<TestItemEntity> base =
        isEdit && state().testItem ? std::optional<TestItemEntity>(**state().testItem) : templateQuestion_;
    if (!base)
        return std::nullopt;
    return composeQuestion(*base, texts, state().answer, state().attachments);
}

// The question is composed before the first wait, so an answer or attachment changed while the
// database works is not part of this save.
GuardedTask<void> EditCreateQuestionController::saveQuestion(PartTexts texts, bool isEdit)
{
    std::optional<TestItemEntity> composed = composedQuestion(texts, isEdit);
    if (isEdit && composed) {
        auto editing = editQuestion(std::move(*composed));
        co_await std::move(editing);
    } else if (isEdit) {
        // Nothing could be composed: neither a question under edit nor a template exists.
        emitState(withStatus(EditCreateQuestionStateStatus::saveFailed));
    } else {
        auto adding = addQuestion(std::move(composed));
        co_await std::move(adding);
    }
}

GuardedTask<void> EditCreateQuestionController::editQuestion(TestItemEntity composed)
{
    try {
        // A copy is passed on, because composed is needed again after the save for its number and
        // count.
        const SaveTestParams params{.testItem = composed};
        auto call = saveTest_.call(params);
        TestItemEntity stored = (co_await std::move(call)).data();
        // The place in the package stays; the number line keeps showing it.
        stored.questionCount = composed.questionCount;
        stored.questionNumber = composed.questionNumber;
        // The stored question becomes the one under edit, so the next save composes from it and
        // not from the version loaded at first.
        emitState(withStatus(EditCreateQuestionStateStatus::saveSuccess)
                      .withChanges(model::change(&EditCreateQuestionState::testItem,
                                                 std::optional<QuestionUnderEdit>(underEdit(std::move(stored))))));
    } catch (const DataFailed& failed) {
        qCWarning(lcQuestionEditor) << "Saving a question failed:" << failed.what();
        emitState(withStatus(EditCreateQuestionStateStatus::saveFailed));
    }
}

// An empty question means no template was there to compose from; it ends in addTestFailed without
// a call to the database.
GuardedTask<void> EditCreateQuestionController::addQuestion(std::optional<TestItemEntity> composed)
{
    if (!composed) {
        qCWarning(lcQuestionEditor) << "Adding a question failed: no question to make it from";
        emitState(withStatus(EditCreateQuestionStateStatus::addTestFailed));
        co_return;
    }
    try {
        const AddTestParams params{.testItem = *composed};
        auto call = addTest_.call(params);
        co_await std::move(call);
        // The new id is not kept and the question under edit is left alone, so the form can go on
        // adding from the same template.
        emitState(withStatus(EditCreateQuestionStateStatus::addTestSuccess));
    } catch (const DataFailed& failed) {
        qCWarning(lcQuestionEditor) << "Adding a question failed:" << failed.what();
        emitState(withStatus(EditCreateQuestionStateStatus::addTestFailed));
    }
}

} // namespace zendor::question_bank

#include "moc_edit_create_question_controller.cpp"
