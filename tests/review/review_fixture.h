/*
 * Builds questions with predictable ids and texts, and runs a review player over them on throwaway
 * storage. Rows from the two builders go into the fixture's database, a player from makePlayer
 * loads them, and idsOf and textsOf flatten the resulting state for comparison. The player and the
 * raw access to saved positions share one preferences object, which the constructor fills before a
 * derived fixture's members are initialised.
 */
#pragma once

#include "core/storage/app_preferences.h"
#include "features/question_bank/review/presentation/review_test_package_controller.h"
#include "tests/question_bank/local_data_source_fixture.h"

#include <QUuid>

#include <algorithm>
#include <memory>

namespace zendor::test {

// Questions whose four options carry ids (id * 10 + position) and texts.
inline question_bank::TestItemData reviewQuestion(qint64 id, std::optional<qint64> correct = 2, qint64 package = 10)
{
    question_bank::TestItemData row;
    row.id = id;
    row.quizPackage = package;
    row.questionText = QStringLiteral("سوال شماره %1").arg(id);
    // The right answer is kept as an option position, not an option id: position 3 of question 1
    // means the option with id 13.
    row.correctAnswer = correct;
    row.answerText = QStringLiteral("پاسخ %1").arg(id);
    // Pointers to the four fields let the loop fill them by position. Each field holds JSON, not
    // plain text: the second option of question 3 gets id 3 * 10 + 2 = 32.
    std::optional<QString>* options[] = {&row.option1, &row.option2, &row.option3, &row.option4};
    const QString letters[] = {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("ج"), QStringLiteral("د")};
    for (int position = 1; position <= 4; ++position) {
        const question_bank::QuestionContent content{.id = id * 10 + position,
                                                     .text = QStringLiteral("گزینه ") + letters[position - 1]};
        *options[position - 1] = QString::fromStdString(content.toJson().dump());
    }
    return row;
}

inline std::vector<question_bank::TestItemData> reviewQuestions(std::initializer_list<qint64> ids, qint64 package = 10)
{
    std::vector<question_bank::TestItemData> rows;
    for (const qint64 id : ids)
        rows.push_back(reviewQuestion(id, 2, package));
    return rows;
}

// A question database and preferences on temporary folders, for the review's controllers.
class ReviewFixture : public LocalDataSourceFixture {
protected:
    ReviewFixture()
    {
        // The fresh UUID gives each fixture a second name of its own, so nothing kept under that
        // name carries over between tests.
        preferences_ = awaitTask(AppPreferences::initPreferences(
            {preferencesFolder_.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    }

    std::unique_ptr<question_bank::ReviewTestPackageController>
    makePlayer(question_bank::ReviewTestPackageController::Shuffle shuffle =
                   question_bank::ReviewTestPackageController::uniformShuffle())
    {
        return std::make_unique<question_bank::ReviewTestPackageController>(source_, *preferences_, std::move(shuffle));
    }

    // A shuffle that reverses the store order, so a random review's order is known.
    static question_bank::ReviewTestPackageController::Shuffle reverse()
    {
        // Works in place: rows stored as 7, 12, 31 are reviewed as 31, 12, 7.
        return [](std::vector<question_bank::PackedQuestion>& questions) {
            std::reverse(questions.begin(), questions.end());
        };
    }

    std::optional<QString> storedPositions() { return preferences_->getString(preference_keys::reviewPositions); }
    void storePositions(const QString& text)
    {
        // Writes the text as given, past the position store, so a test can plant malformed or
        // specially marked entries.
        preferences_->setForAccount(AccountSession::current(), preference_keys::reviewPositions, text);
    }

    static std::vector<qint64> idsOf(const question_bank::ReviewTestPackageState& state)
    {
        // A state without a list and a state with an empty list both give an empty vector; only
        // the status or the items field tells them apart.
        std::vector<qint64> ids;
        if (state.items)
            for (const question_bank::TestItemEntity& item : **state.items)
                ids.push_back(item.id.value_or(-1));
        return ids;
    }
    static std::vector<QString> textsOf(const question_bank::ReviewTestPackageState& state)
    {
        std::vector<QString> texts;
        if (state.items)
            for (const question_bank::TestItemEntity& item : **state.items)
                texts.push_back(item.questionText.value_or(QString()));
        return texts;
    }

    // Declared before the preferences so that it is destroyed after this fixture's pointer to them
    // is released.
    QTemporaryDir preferencesFolder_;
    std::shared_ptr<AppPreferences> preferences_;
};

} // namespace zendor::test
