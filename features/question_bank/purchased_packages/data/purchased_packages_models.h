#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/data/packages_list_data.h"
#include "features/question_bank/downloads/domain/purchased_packages_entity.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zendor::question_bank {

struct QuizPackagesBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> category;
    std::optional<qint64> quizCount;
    ZENDOR_RECORD(QuizPackagesBean, id, title, category, quizCount)
    ZENDOR_JSON_KEYS(QuizPackagesBean, (id, "id"), (title, "title"), (category, "category"), (quizCount, "quiz_count"))
};

// A course (its category chain up to the root) with the user's packages in it.
struct PurchasedPackagesDataModel {
    std::optional<CategoryBean> category;
    std::optional<model::ImmutableList<QuizPackagesBean>> quizPackages;
    ZENDOR_RECORD(PurchasedPackagesDataModel, category, quizPackages)
    ZENDOR_JSON_KEYS(PurchasedPackagesDataModel, (category, "category"), (quizPackages, "quiz_packages"))
};

struct PurchasedPackagesModel {
    std::optional<model::ImmutableList<PurchasedPackagesDataModel>> data;
    ZENDOR_RECORD(PurchasedPackagesModel, data)
    ZENDOR_JSON_KEYS(PurchasedPackagesModel, (data, "data"))
};

// The envelope's data, a bare list, read as {"data": list}.
PurchasedPackagesModel decodePurchasedPackages(const Json& list);

// Every package starts not downloaded. An entry without a package list, or a package without
// an id, cannot be shown or downloaded: it throws AppException.
PurchasedPackagesEntity toPurchasedPackagesEntity(const PurchasedPackagesModel& model);

} // namespace zendor::question_bank
