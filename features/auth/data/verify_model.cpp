#include "features/auth/data/verify_model.h"

namespace zendor {

VerifyDataModel VerifyDataModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw json::KindError("data", "object");
    VerifyDataModel model;
    model.created = json::optionalBool(json, "created");
    model.refresh = json::optionalString(json, "refresh");
    model.access = json::optionalString(json, "access");
    if (const Json* package = json::presentValue(json, "quiz_package"))
        model.quizPackage = PackagesListData::fromJson(*package);
    return model;
}

Json VerifyDataModel::toJson() const
{
    return Json{{"created", json::fromOptional(created)},
                {"refresh", json::fromOptional(refresh)},
                {"access", json::fromOptional(access)},
                {"quiz_package", quizPackage ? quizPackage->toJson() : Json(nullptr)}};
}

VerifyModel VerifyModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw json::KindError("answer", "object");
    VerifyModel model;
    if (const Json* data = json::presentValue(json, "data"))
        model.data = VerifyDataModel::fromJson(*data);
    return model;
}

Json VerifyModel::toJson() const
{
    return Json{{"data", data ? data->toJson() : Json(nullptr)}};
}

} // namespace zendor
