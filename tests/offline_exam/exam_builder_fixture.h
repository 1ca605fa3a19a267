/*
 * Fills a question database before the test body runs and supplies a builder selection that
 * matches it. The constructor saves the packages one after another through the inherited data
 * source, and selections() names the same courses and package ids, so the two must be changed
 * together.
 */
#pragma once

#include "features/offline_exam/presentation/create_offline_exam_controller.h"
#include "tests/question_bank/local_data_source_fixture.h"

namespace zendor::test {

// On disk: course 2 ("ریاضی") with packages 10 (40 questions) and 11 (5), course 3
// ("فیزیک") with package 20 (6), all under one major.
class ExamBuilderFixture : public LocalDataSourceFixture {
protected:
    ExamBuilderFixture()
    {
        addPackage(2, QStringLiteral("ریاضی"), 10, 40);
        addPackage(2, QStringLiteral("ریاضی"), 11, 5);
        addPackage(3, QStringLiteral("فیزیک"), 20, 6);
    }

    void addPackage(qint64 courseId, const QString& course, qint64 packageId, qint64 questions)
    {
        awaitTask(source_.saveCategoriesAndPackage(
            packageIn(packageId, chain({{1, QStringLiteral("دهم")}, {courseId, course}}))));
        std::vector<question_bank::TestItemData> rows;
        // Question ids are packageId * 1000 + i: package 10 holds 10001 to 10040 and package 11
        // starts at 11001. Neighbouring packages keep separate ids only up to 1000 questions each.
        for (qint64 i = 1; i <= questions; ++i)
            rows.push_back(question(packageId * 1000 + i, packageId));
        awaitTask(source_.replacePackageQuestions(std::move(rows)));
    }

    // Touches no database and gives the courses in the order 2, 3, with titles keyed by id.
    static offline_exam::CourseSelections selections()
    {
        return offline_exam::CourseSelections({
            {question_bank::OptionalId(2),
             offline_exam::CourseSelection{
                 QStringLiteral("ریاضی"),
                 question_bank::TitlesById({{question_bank::OptionalId(10), QStringLiteral("بسته 10")},
                                            {question_bank::OptionalId(11), QStringLiteral("بسته 11")}})}},
            {question_bank::OptionalId(3),
             offline_exam::CourseSelection{
                 QStringLiteral("فیزیک"),
                 question_bank::TitlesById({{question_bank::OptionalId(20), QStringLiteral("بسته 20")}})}},
        });
    }
};

} // namespace zendor::test
