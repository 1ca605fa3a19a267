#pragma once

// The online exam results as their module wires them (data source, repository, use cases,
// holders) against a loopback HTTPS server.

#include "features/online_exam/api/online_exam_results_module.h"
#include "features/online_exam/api/presentation/online_exam_answer_sheet_controller.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/presentation/online_exam_result_controller.h"
#include "features/online_exam/presentation/online_exam_result_list_controller.h"
#include "tests/test_support/first_screens_fixture.h"

#include <chrono>

namespace zendor::test {

class OnlineExamResultsFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        locator.registerInstance<AppUtil>(appUtil);
        wireResults();
    }

    // The module's results over the gate as it is now.
    void wireResults() { resultServices = wiredLocator({online_exam::registerOnlineExamResults}); }

    // The gate and the results over a port nothing listens on.
    void goOfflineForResults()
    {
        goOffline();
        wireResults();
    }

    std::shared_ptr<online_exam::OnlineExamResultListController> makeList()
    {
        return resultServices->get<online_exam::OnlineExamResultListController>();
    }
    std::shared_ptr<online_exam::OnlineExamResultController> makeResult()
    {
        return resultServices->get<online_exam::OnlineExamResultController>();
    }
    std::shared_ptr<online_exam::OnlineExamAnswerSheetController> makeAnswerSheet()
    {
        return resultServices->get<online_exam::OnlineExamAnswerSheetController>();
    }

    static QString listPath() { return api(QStringLiteral("exam/exam-result")); }
    static QString resultPath(qint64 examId) { return api(QStringLiteral("exam/exam-result/%1").arg(examId)); }
    static QString detailPath(qint64 questionId)
    {
        return api(QStringLiteral("exam/exam-answer-detail/%1").arg(questionId));
    }
    static QString sheetPath(qint64 examId) { return api(QStringLiteral("exam/exam-answer-sheet/%1").arg(examId)); }

    // Result rows first..first+count-1; isEntered is written as given (a text, so "missing" leaves the key out).
    static QByteArray resultRows(int first, int count, const char* isEntered = "true")
    {
        QByteArray list = "[";
        for (int id = first; id < first + count; ++id) {
            if (id != first)
                list += ',';
            list += QStringLiteral(R"({"id":%1,"title":"آزمون جامع %1","provider":"موسسه سنجش","exam_type":"public",)"
                                   R"("start_time":"2024-01-01T08:00:00Z","end_time":"2024-01-01T10:00:00Z")")
                        .arg(id)
                        .toUtf8();
            if (std::string_view(isEntered) != "missing")
                list += QByteArray(R"(,"is_entered":)") + isEntered;
            list += '}';
        }
        return list + "]";
    }

    // Answer sheet rows with ids first..; every seventh unanswered.
    static QByteArray sheetRows(int first, int count)
    {
        QByteArray list = "[";
        for (int id = first; id < first + count; ++id) {
            if (id != first)
                list += ',';
            const QString answer = id % 7 == 0 ? QStringLiteral("null") : QString::number(id % 4 + 1);
            list += QStringLiteral(R"({"id":%1,"user_answer":%2,"correct_answer":%3})")
                        .arg(id)
                        .arg(answer)
                        .arg((id + id / 3) % 4 + 1)
                        .toUtf8();
        }
        return list + "]";
    }

    // A page after another, by the "page" asked for.
    void servePages(const QString& path, std::map<int, QByteArray> pages)
    {
        server.answerWith(path, [pages = std::move(pages)](const RecordedRequest& request) {
            const int asked = request.query.queryItemValue(QStringLiteral("page")).toInt();
            const auto found = pages.find(asked);
            return ScriptedAnswer::json(200, found == pages.end() ? QByteArray(R"({"data":[]})") : found->second);
        });
    }

    QDateTime deviceNow = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    online_exam::ExamClock examClock{[this] { return deviceNow; }};
    WiredLocator resultServices;
};

} // namespace zendor::test
