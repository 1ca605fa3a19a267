#include "features/question_bank/domain/question_content.h"

#include "features/question_bank/database/strict_json.h"

namespace zendor {

QuestionContent QuestionContent::fromJson(const nlohmann::ordered_json& json)
{
    using namespace strict_json;
    if (!json.is_object())
        throw KindError("A question content must be a JSON object, found " + std::string(json.type_name()));
    return QuestionContent{
        .id = optionalInt(json, "id"),
        .text = optionalString(json, "text"),
        .image = optionalString(json, "image"),
        .video = optionalString(json, "video"),
        .audio = optionalString(json, "audio"),
    };
}

nlohmann::ordered_json QuestionContent::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = strict_json::jsonOrNull(id);
    json["text"] = strict_json::jsonOrNull(text);
    json["image"] = strict_json::jsonOrNull(image);
    json["video"] = strict_json::jsonOrNull(video);
    json["audio"] = strict_json::jsonOrNull(audio);
    return json;
}

} // namespace zendor
