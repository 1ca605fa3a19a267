#pragma once

#include "features/question_bank/api/database/category_row.h"
#include "features/question_bank/api/database/package_row.h"
#include "features/question_bank/api/domain/category_entity.h"
#include "features/question_bank/api/domain/review_data.h"

#include <vector>

namespace zendor::question_bank {

// The label of a course's major: the titles from the root down to the major,
// each level that has a parent stepping up once more (course → major → field →
// root gives root-major). A course without parent gives its own title.
OptionalTitle majorLabel(const CategoryEntity& course);

// Majors, courses and packages of the stored packages (in table order), with the
// fixed review-method table.
ReviewData groupReviewData(const std::vector<TestPackageData>& packages,
                           const std::vector<TestCategoryData>& categories);

} // namespace zendor::question_bank
