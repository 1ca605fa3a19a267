#pragma once

#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/api/question_editor_module.h"
#include "tests/test_support/feature_services.h"

#include <memory>

namespace zendor::test {

// The editor's part of the question bank's module over the test's local data source, which
// stays the test's (the locator only refers to it).
inline WiredLocator editorServices(question_bank::LocalDataSource& source)
{
    return wiredLocator({}, {question_bank::registerQuestionEditor}, [&source](ServiceLocator& own) {
        own.registerInstance<question_bank::LocalDataSource>(
            std::shared_ptr<question_bank::LocalDataSource>(&source, [](question_bank::LocalDataSource*) {}));
    });
}

} // namespace zendor::test
