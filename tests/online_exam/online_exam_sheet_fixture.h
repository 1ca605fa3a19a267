/*
 * Puts an exam information sheet in a test window and records what comes out of it. SetUp prepares
 * the server's profile answer, the exam clock and the user's exams, then opens the window; a test
 * builds an exam with times relative to the server, passes it to open() and works on the returned
 * content. What follows lands in shared members: the arguments of the exam route, the sheet's
 * results, the purchases and the snack bar messages. openWindow() can be called again for a fresh
 * window, but it clears just the snack bar messages, so a test with several cases clears the other
 * records itself. The window goes first in TearDown, since its sheets point at members of the
 * fixture.
 */
#pragma once

// The exam information sheet over a page of a real navigator, with the exam chain, the cart and
// the profile (for the display name) against the loopback server. The exam page's route is a
// stand-in that records what it was opened with.

#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "core/widget/toast_overlay.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/presentation/display_name_controller.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/profile/api/data/user_details.h"
#include "tests/online_exam/online_exam_lists_fixture.h"

namespace zendor::test {

class OnlineExamSheetFixture : public OnlineExamListsFixture {
protected:
    void SetUp() override
    {
        OnlineExamListsFixture::SetUp();
        // The profile request's own body comes back as the saved data, so the names a test submits
        // are the names the app receives: a body {"a":1} is answered with {"data":{"a":1}}.
        server.answerWith(profilePath(), [](const RecordedRequest& request) {
            return ScriptedAnswer::json(200, R"({"data":)" + request.body + "}");
        });
        // The offset is given straight to the exam clock, so a sheet has the server's time without
        // a time request.
        examClock.setServerOffset(kServerAhead);
        myExams = makeMyExams();
        openWindow();
    }

    void TearDown() override
    {
        window.reset();
        // Deferred deletes run now, while the controllers and services that the window's widgets
        // used still exist.
        settle();
        // The theme provider outlives the test, so a dark mode set by a test is undone here.
        AppThemeProvider::instance().setMode(ThemeMode::light);
        OnlineExamListsFixture::TearDown();
    }

    // A fresh window whose navigator shows an opener page, so each case has its own messages.
    void openWindow()
    {
        std::vector<RouteRow> rows;
        rows.push_back(RouteRow{QStringLiteral("/"), [](const RouteArguments&) -> PageBuilder {
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        // The row's function notes the arguments before any page is built: the questions come
        // first, the exam second. Both are kept as optionals, so a test checks them before
        // reading. The page itself is a blank widget.
        rows.push_back(RouteRow{routes::onlineExamStart, [this](const RouteArguments& arguments) -> PageBuilder {
                                    openedQuestions.push_back(
                                        arguments.at(0).optional<std::vector<question_bank::TestItemEntity>>());
                                    openedExams.push_back(arguments.at(1).optional<online_exam::OnlineExam>());
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        // A page has to be pushed before a sheet can open, because sheetFor() takes the
        // navigator's current content as its context.
        navigatorWith(std::move(rows)).pushNamed(QStringLiteral("/"));
        snackBars.clear();
        // The connection has the window as its context and ends with it, so an old window adds no
        // message to a later case.
        QObject::connect(&SnackBarHost::of(window.get(), clock), &SnackBarHost::shown, window.get(),
                         [this](const QString& message) { snackBars << message; });
    }

    static QString profilePath() { return api(QStringLiteral("accounts/profile/")); }
    static QString testsPath(qint64 examId) { return api(QStringLiteral("exam/exam-test-list/%1").arg(examId)); }

    // The server's clock runs this far ahead of the device's, as the exam clock was told.
    static constexpr std::chrono::minutes kServerAhead{30};
    // Worked out from deviceNow at each call: with the device at 10:00 the server reads 10:30, and
    // moving deviceNow moves both.
    QDateTime serverNow() const { return deviceNow.addSecs(60 * kServerAhead.count()); }
    // A negative offset gives a past time. The milliseconds are written out because some cases
    // turn on them, such as an end 900 ms ahead.
    QString serverIn(std::chrono::milliseconds from) const
    {
        return serverNow().addMSecs(from.count()).toString(Qt::ISODateWithMs);
    }

    // Each call makes a new object, so a test can change its id or details without touching
    // another exam. An empty start stands for an exam without a start time.
    static online_exam::OnlineExam exam(std::optional<QString> start, std::optional<QString> end)
    {
        auto exam = std::make_shared<online_exam::OnlineExamListDataEntity>();
        exam->id = 801;
        exam->title = QStringLiteral("آزمون آزمایشی سراسری");
        exam->owner = QStringLiteral("موسسه آموزشی البرز");
        exam->startTime = std::move(start);
        exam->endTime = std::move(end);
        exam->examType = online_exam::ExamType::publicExam;
        exam->examDuration = 60;
        exam->examTestCount = 3;
        exam->negativePoint = 1;
        exam->examPricePerParticipant = 25000;
        exam->description = QStringLiteral("آزمون جامع با پاسخنامه تشریحی");
        return exam;
    }

    // With a name stored for the current account, pressing start goes on to the window check
    // instead of asking for the name.
    void storeName()
    {
        profile::ProfileModel named;
        named.firstName = QStringLiteral("علی");
        named.lastName = QStringLiteral("رضایی");
        profile::saveUserDetails(*preferences, named, AccountSession::current());
    }

    // Three questions of two lessons, contents as the server sends them (objects).
    static QByteArray questionsAnswer()
    {
        // The package comes in three forms: a number in 91, absent in 92 and an object in 93.
        // Question 92 has no options at all.
        return R"({"data":[)"
               R"({"id":91,"question_text":"حاصل ۲ + ۳ کدام است؟","lesson_category":"ریاضی","Lesson_coefficient":3,)"
               R"("option_1":{"id":1,"text":"۴"},"option_2":{"id":2,"text":"۵"},"quiz_package":12},)"
               R"({"id":92,"question_text":"مشتق x² کدام است؟","lesson_category":"ریاضی","Lesson_coefficient":3},)"
               R"({"id":93,"question_text":"یکای نیرو کدام است؟","lesson_category":"فیزیک","Lesson_coefficient":2,)"
               R"("quiz_package":{"id":4,"title":"بسته","category":{"grade":"دوازدهم","field":null}}}]})";
    }

    // The locator and the clock go in as plain pointers and the callbacks hold this, so a sheet
    // must not outlive the fixture.
    online_exam::OnlineExamInfoSheet sheetFor(const online_exam::OnlineExam& shown,
                                              online_exam::OnlineExamBottomSheetType type)
    {
        return {.context = navigator->currentContent(),
                .exam = shown,
                .type = type,
                .onResult = [this](const QVariant& value) { results.push_back(value); },
                .onBought = [this] { ++bought; },
                .myExams = myExams,
                .store = store,
                .appUtil = appUtil,
                .preferences = preferences,
                .locator = &locator,
                .clock = &clock};
    }

    online_exam::OnlineExamInfoContent& open(const online_exam::OnlineExam& shown,
                                             online_exam::OnlineExamBottomSheetType type)
    {
        showOnlineExamInfoSheet(sheetFor(shown, type));
        QCoreApplication::processEvents();
        content = shownContent();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    online_exam::OnlineExamInfoContent* shownContent() const
    {
        // A closed sheet can remain a child of the window until its deferred delete runs, so
        // visibility decides which one counts as open.
        for (auto* sheet : window->findChildren<online_exam::OnlineExamInfoContent*>())
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }

    bool sheetShown() const { return shownContent() != nullptr; }

    QStringList toasts() const
    {
        QStringList shown;
        for (const auto* toast : window->findChildren<ToastOverlay*>())
            if (!toast->isRemoved())
                shown << toast->message();
        return shown;
    }

    // Lets queued states, the after-the-frame steps and deferred deletes run.
    static void settle() { runPostedEvents(); }

    std::shared_ptr<online_exam::MyOnlineExamListController> myExams;
    std::shared_ptr<online_exam::OnlineExamListController> store;
    // Turns null by itself once the sheet is destroyed, so a test can tell a closed sheet from an
    // open one.
    QPointer<online_exam::OnlineExamInfoContent> content;
    std::vector<std::optional<std::vector<question_bank::TestItemEntity>>> openedQuestions;
    std::vector<std::optional<online_exam::OnlineExam>> openedExams;
    std::vector<QVariant> results;
    QStringList snackBars;
    int bought = 0;
};

} // namespace zendor::test
