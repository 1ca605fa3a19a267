#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_map.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <memory>
#include <optional>

namespace zendor::question_bank {

enum class EditCreateQuestionStateStatus {
    initial,
    addTest,
    addTestFailed,
    addTestSuccess,
    attachmentAdded,
    changeAnswer,
    changeExpansionIndex,
    loadTestFailed,
    loadTestSuccess,
    saveFailed,
    saveSuccess,
    testNotAvailable
};
ZENDOR_ENUM(EditCreateQuestionStateStatus, initial, addTest, addTestFailed, addTestSuccess, attachmentAdded,
            changeAnswer, changeExpansionIndex, loadTestFailed, loadTestSuccess, saveFailed, saveSuccess,
            testNotAvailable)

// The parts of a question that take one image each, in index order.
enum class AttachmentName { question, option1, option2, option3, option4, answer };
ZENDOR_ENUM(AttachmentName, question, option1, option2, option3, option4, answer)

enum class AttachmentMedia { image };
ZENDOR_ENUM(AttachmentMedia, image)

using AttachmentMediaMap = model::ImmutableMap<AttachmentMedia, QString>;
using Attachments = model::ImmutableMap<AttachmentName, std::optional<AttachmentMediaMap>>;

// The question under edit, shared by the states that hold it; states compare it by identity.
struct QuestionUnderEdit {
    std::shared_ptr<const TestItemEntity> entity;

    const TestItemEntity& operator*() const { return *entity; }
    const TestItemEntity* operator->() const { return entity.get(); }

    friend bool operator==(const QuestionUnderEdit& a, const QuestionUnderEdit& b) { return a.entity == b.entity; }
    friend QString zendorToText(const QuestionUnderEdit& value)
    {
        return QStringLiteral("TestItemEntity(id: %1)")
            .arg(value.entity->id ? QString::number(*value.entity->id) : QStringLiteral("null"));
    }
    friend std::size_t zendorHash(const QuestionUnderEdit& value)
    {
        return std::hash<const void*>{}(value.entity.get());
    }
};

inline QuestionUnderEdit underEdit(TestItemEntity entity)
{
    return {std::make_shared<const TestItemEntity>(std::move(entity))};
}

struct EditCreateQuestionState {
    EditCreateQuestionStateStatus status = EditCreateQuestionStateStatus::initial;
    std::optional<qint64> expansionIndex{}; // none counts as 0: the question form
    std::optional<qint64> totalQuestions{}; // the package's count when create mode started
    std::optional<qint64> answer{}; // the chosen correct option, 1 to 4
    std::optional<QuestionUnderEdit> testItem{}; // none in create mode
    std::optional<Attachments> attachments{};
    // The package's question count a number above it was asked against (testNotAvailable).
    std::optional<qint64> availableQuestions{};

    ZENDOR_RECORD(EditCreateQuestionState, status, expansionIndex, totalQuestions, answer, testItem, attachments,
                  availableQuestions)
};

// The image path attached to the part, or none.
std::optional<QString> attachedImage(const std::optional<Attachments>& attachments, AttachmentName part);

} // namespace zendor::question_bank
