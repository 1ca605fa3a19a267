/*
 * Gives each test its own question database in a temporary folder, with accessors for categories,
 * packages and questions built on it. Work goes through the database's run call, and awaitTask
 * blocks until the result is back, so test bodies read as plain sequential code. The helpers store
 * a small linked set of rows, build sample questions and read values with raw SQL.
 */
#pragma once

#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/category_dao.h"
#include "features/question_bank/database/package_dao.h"
#include "features/question_bank/database/question_dao.h"
#include "tests/test_support/await_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace zendor::test {

// A question database on a temporary Documents folder, with its three accessors.
class DatabaseFixture : public ::testing::Test {
protected:
    DatabaseFixture() { reopen(); }

    QString documentsFolder() const { return directory_.filePath(QStringLiteral("Documents")); }
    QString databaseFile() const { return documentsFolder() + QStringLiteral("/db.sqlite"); }

    // Drops the database object (joining its worker) and makes a new one on the same folder.
    void reopen()
    {
        // The accessors were built on the old database object, so they go first and are made again
        // from the new one. References to them taken before this call no longer hold.
        items_.reset();
        packages_.reset();
        categories_.reset();
        database_ =
            std::make_unique<question_bank::AppDatabase>([folder = documentsFolder()] { return folder; }, setAside_);
        categories_ = std::make_unique<question_bank::TestCategoryDao>(*database_);
        packages_ = std::make_unique<question_bank::TestPackageDao>(*database_);
        items_ = std::make_unique<question_bank::TestItemDao>(*database_);
    }

    // A first value of a single-column query, run on the worker.
    qint64 queryInteger(const std::string& sql)
    {
        return awaitTask(database_->run([sql](question_bank::SqliteConnection& connection) {
            question_bank::SqliteStatement& statement = connection.cached(sql);
            // A query without rows gives -1, which a count can never give.
            const qint64 value = statement.step() ? statement.integer(0) : -1;
            // The statement is cached and used again for the same SQL, so it must be rewound; a
            // half-read SELECT would also keep its read lock.
            statement.reset();
            return value;
        }));
    }

    std::vector<QString> queryTexts(const std::string& sql)
    {
        return awaitTask(database_->run([sql](question_bank::SqliteConnection& connection) {
            question_bank::SqliteStatement& statement = connection.cached(sql);
            std::vector<QString> texts;
            while (statement.step())
                texts.push_back(statement.text(0));
            statement.reset();
            return texts;
        }));
    }

    // A root category 1, a course 2 under it and package 10 in the course.
    void storePackage()
    {
        awaitTask(categories_->upsertCategories({{.id = 1, .parent = std::nullopt, .title = QStringLiteral("ریشه")},
                                                 {.id = 2, .parent = 1, .title = QStringLiteral("درس")}}));
        // The package comes last because a catId without a stored category is refused.
        awaitTask(packages_->upsertPackage({.id = 10, .catId = 2, .title = QStringLiteral("بسته"), .price = 25.5}));
    }

    // The default package matches the one from storePackage. Texts carry the id, so question(7)
    // differs from question(8), while favorite stays null.
    static question_bank::TestItemData question(qint64 id, qint64 package = 10)
    {
        question_bank::TestItemData row;
        row.id = id;
        row.quizPackage = package;
        row.questionText = QStringLiteral("سوال %1").arg(id);
        row.answerText = QStringLiteral("پاسخ %1").arg(id);
        row.correctAnswer = 2;
        row.option1 = QStringLiteral(R"({"id":1,"text":"الف","image":null,"video":null,"audio":null})");
        return row;
    }

    // Members are destroyed in reverse order: the accessors, then the database, and the folder
    // last, once nothing has its file open.
    QTemporaryDir directory_;
    // What the database reports it set aside.
    const std::shared_ptr<SetAsideFiles> setAside_ = std::make_shared<SetAsideFiles>();
    std::unique_ptr<question_bank::AppDatabase> database_;
    std::unique_ptr<question_bank::TestCategoryDao> categories_;
    std::unique_ptr<question_bank::TestPackageDao> packages_;
    std::unique_ptr<question_bank::TestItemDao> items_;
};

} // namespace zendor::test
