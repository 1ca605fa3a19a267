/*
 * Converts question content from and to a JSON object with five fixed keys. Empty fields are
 * written as null and read back as empty.
 */
#include "features/question_bank/domain/question_content.h"

namespace zendor {

QuestionContent QuestionContent::fromJson(const Json& object)
{
    // Null is refused here too, so a caller with an optional content must test for null first.
    if (!object.is_object())
        throw json::KindError("question content", "an object");
    return QuestionContent{
        .id = json::optionalInt(object, "id"),
        .text = json::optionalString(object, "text"),
        .image = json::optionalString(object, "image"),
        .video = json::optionalString(object, "video"),
        .audio = json::optionalString(object, "audio"),
    };
}

// With only the text "A" set, the other four keys are still written, each as null.
Json QuestionContent::toJson() const
{
    Json json = Json::object();
    json["id"] = json::fromOptional(id);
    json["text"] = json::fromOptional(text);
    json["image"] = json::fromOptional(image);
    json["video"] = json::fromOptional(video);
    json["audio"] = json::fromOptional(audio);
    return json;
}

} // namespace zendor
