/*
 * Converts between the editor's form and the question entity that is stored. attachmentsOf takes
 * the images out of an entity, while composeQuestion puts texts, answer and images into a copy of
 * one and leaves the last step to applyAttachments. The four option fields are reached as an array
 * through optionsOf, whose order matches kOptionParts, so one index serves for both.
 */
#include "features/question_bank/question_editor/presentation/question_composition.h"

#include <tuple>

namespace zendor::question_bank {
namespace {

// Returns pointers into the entity, so that writing through them changes its fields. The entity
// has to outlive the array.
std::array<std::optional<QuestionContent>*, 4> optionsOf(TestItemEntity& question)
{
    return {&question.option1, &question.option2, &question.option3, &question.option4};
}

std::array<const std::optional<QuestionContent>*, 4> optionsOf(const TestItemEntity& question)
{
    return {&question.option1, &question.option2, &question.option3, &question.option4};
}

// The options list mirrors the four option fields.
void refreshOptionsList(TestItemEntity& question)
{
    // An entity without a list stays without one.
    if (!question.options)
        return;
    std::vector<QuestionContent> list;
    // An absent option becomes an empty QuestionContent instead of being skipped, so the list has
    // four entries and option3 stays at index 2 even when option2 is missing.
    for (const std::optional<QuestionContent>* option : optionsOf(std::as_const(question)))
        list.push_back(option->value_or(QuestionContent{}));
    question.options = model::ImmutableList<QuestionContent>(std::move(list));
}

} // namespace

std::optional<QString> storedText(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    return typed;
}

PartTexts PartTexts::fromTyped(const QString& question, const std::array<QString, 4>& options, const QString& answer)
{
    PartTexts texts{.question = storedText(question), .answer = storedText(answer)};
    for (std::size_t i = 0; i < options.size(); ++i)
        texts.options[i] = storedText(options[i]);
    return texts;
}

// Gives none at any of three gaps: no attachments at all, no entry or an empty one for the part,
// or an entry without an image.
std::optional<QString> attachedImage(const std::optional<Attachments>& attachments, AttachmentName part)
{
    if (!attachments)
        return std::nullopt;
    const std::optional<AttachmentMediaMap>* entry = attachments->find(part);
    if (!entry || !*entry)
        return std::nullopt;
    const QString* image = (*entry)->find(AttachmentMedia::image);
    return image ? std::optional<QString>(*image) : std::nullopt;
}

Attachments attachmentsOf(const TestItemEntity& question)
{
    std::vector<Attachments::value_type> entries;
    const auto add = [&entries](AttachmentName part, const std::optional<QString>& image) {
        if (image)
            entries.emplace_back(part, AttachmentMediaMap{{AttachmentMedia::image, *image}});
    };
    add(AttachmentName::question, question.questionImage);
    const auto options = optionsOf(question);
    // An absent option has no content to read an image from, so it adds no entry.
    for (std::size_t i = 0; i < options.size(); ++i)
        add(kOptionParts[i], *options[i] ? (*options[i])->image : std::nullopt);
    add(AttachmentName::answer, question.answerImage);
    return Attachments(std::move(entries));
}

TestItemEntity applyAttachments(const TestItemEntity& question, const std::optional<Attachments>& attachments)
{
    TestItemEntity copy = question;
    copy.questionImage = attachedImage(attachments, AttachmentName::question);
    copy.answerImage = attachedImage(attachments, AttachmentName::answer);
    const auto options = optionsOf(copy);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // An absent option is left absent, and an attachment for it is not applied.
        if (*options[i])
            (*options[i])->image = attachedImage(attachments, kOptionParts[i]);
    }
    refreshOptionsList(copy);
    return copy;
}

TestItemEntity composeQuestion(const TestItemEntity& base, const PartTexts& texts, std::optional<qint64> answer,
                               const std::optional<Attachments>& attachments)
{
    TestItemEntity composed = base;
    composed.correctAnswer = answer;
    composed.questionText = texts.question;
    composed.answerText = texts.answer;
    const auto options = optionsOf(composed);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The base has to contain an option for its typed text to be taken over.
        if (*options[i])
            (*options[i])->text = texts.options[i];
    }
    // Comes last because applyAttachments rebuilds the options list, which has to pick up the new
    // texts as well as the images.
    return applyAttachments(composed, attachments);
}

bool storesTheSame(const TestItemEntity& a, const TestItemEntity& b)
{
    // The fields a stored row holds, one column each.
    const auto stored = [](const TestItemEntity& q) {
        // std::tie holds references, so the comparison copies no fields. The options list is left
        // out, being a mirror of the four option fields, and so is questionNumber: a difference in
        // that alone does not count.
        return std::tie(q.id, q.quizPackage, q.questionText, q.questionImage, q.questionVideo, q.questionAudio,
                        q.correctAnswer, q.answerText, q.answerImage, q.answerVideo, q.answerAudio, q.questionPrice,
                        q.questionRank, q.questionAttachment, q.option1, q.option2, q.option3, q.option4,
                        q.answerAttachment, q.favorite);
    };
    return stored(a) == stored(b);
}

} // namespace zendor::question_bank
