#pragma once

#include "core/app/model/json_form.h"
#include "core/app/model/record.h"
#include "features/catalogue/data/packages_list_data.h"

#include <QString>

#include <optional>

namespace zendor {

// A question the exam's maker added has a grade and a field instead of a catalogue category.
struct ExamCategoryModel {
    std::optional<QString> grade;
    std::optional<QString> field;
    ZENDOR_RECORD(ExamCategoryModel, grade, field)
    ZENDOR_JSON_KEYS(ExamCategoryModel, (grade, "grade"), (field, "field"))
};

// One of the two: a catalogue category with its parents, or the exam's own category.
struct QuizPackageCategoryModel {
    std::optional<CategoryBean> dbCategory;
    std::optional<ExamCategoryModel> examCategory;
    ZENDOR_RECORD(QuizPackageCategoryModel, dbCategory, examCategory)
};

// The package an online-exam question was taken from.
struct QuizPackageInfoModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QuizPackageCategoryModel> category;
    ZENDOR_RECORD(QuizPackageInfoModel, id, title, category)

    // The catalogue category's id; none for a category made for the exam.
    [[nodiscard]] std::optional<qint64> catalogueCategoryId() const
    {
        return category && category->dbCategory ? category->dbCategory->id : std::nullopt;
    }
};

} // namespace zendor
