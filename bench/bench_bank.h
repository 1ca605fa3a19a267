#pragma once

#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/category_dao.h"
#include "features/question_bank/database/local_data_source_impl.h"
#include "features/question_bank/database/package_dao.h"
#include "features/question_bank/database/question_dao.h"

#include <QTemporaryDir>

namespace zendor {

// A question bank on disk in a folder of its own, read through the application's own local data
// source; a bench fills it and builds on it.
struct BenchBank {
    QTemporaryDir folder;
    question_bank::AppDatabase database{folder.filePath(QStringLiteral("db"))};
    question_bank::TestCategoryDao categories{database};
    question_bank::TestPackageDao packages{database};
    question_bank::TestItemDao items{database};
    question_bank::LocalDataSourceImpl source{categories, packages, items, database};
};

} // namespace zendor
