/*
 * Sets the purchased-package pages on a right-to-left window over the download stack, and builds
 * the server answers and courses they are tested with. A test scripts the server, shows a page
 * through the fixture, which keeps that page's controller, and settles queued events before it
 * checks. Snack bar messages are recorded as they appear, and timing follows a manual clock shared
 * by the pages and the app utilities.
 */
#pragma once

#include "core/widget/app_util.h"
#include "core/widget/overlay_host.h"
#include "core/widget/snack_bar_host.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/purchased_packages/domain/get_purchased_packages_use_case.h"
#include "features/question_bank/purchased_packages/presentation/download_packages_page.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_controller.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_page.h"
#include "tests/downloads/download_fixture.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/network_idle.h"
#include "tests/widget/widget_fixture.h"

#include <QTest>

namespace zendor::test {

inline const QString kListPath = QStringLiteral("/api/v1/user-purchases/quiz-package/list");

// One course entry: its chain ("پایه" above it) and packages firstPackage … + count − 1.
inline Json courseEntry(qint64 courseId, qint64 firstPackage, int count = 1)
{
    Json packages = Json::array();
    // Package ids run on from the first: courseEntry(5, 50, 2) holds packages 50 and 51.
    for (qint64 id = firstPackage; id < firstPackage + count; ++id)
        packages.push_back(
            Json{{"id", id}, {"title", "بسته " + std::to_string(id)}, {"category", "درس"}, {"quiz_count", 12}});
    return Json{{"category",
                 {{"id", courseId},
                  {"title", "درس " + std::to_string(courseId)},
                  {"parent", {{"id", 1}, {"title", "پایه دهم"}, {"parent", nullptr}}}}},
                {"quiz_packages", std::move(packages)}};
}

// Courses first … first + count − 1 (one package each, id = course id × 10); pagination only
// when lastPage is given.
inline ScriptedAnswer coursesPage(int first, int count, std::optional<int> page = {}, std::optional<int> lastPage = {})
{
    Json rows = Json::array();
    // coursesPage(1, 3) gives the courses 1, 2 and 3 with the packages 10, 20 and 30.
    for (int id = first; id < first + count; ++id)
        rows.push_back(courseEntry(id, id * 10));
    Json body{{"data", std::move(rows)}};
    // Whoever gives lastPage must give page too, since it is dereferenced here. The total is a
    // fixed 99 and does not follow the number of rows.
    if (lastPage)
        body["metadata"] = {{"pagination", {{"total", 99}, {"current_page", *page}, {"last_page", *lastPage}}}};
    return ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump()));
}

// The module's stack (HTTPS over loopback, the question database in a temporary folder) under
// the purchased-package pages, on a right-to-left window.
class PurchasedPackagesFixture : public WidgetFixture, public DownloadFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Registers the fixture's own instance, so that services asking the locator for it share
        // the manual clock.
        locator.registerInstance<AppUtil>(appUtil);
        window().setLayoutDirection(Qt::RightToLeft);
        // Messages are collected in the order shown, so a test can compare the whole list and also
        // notice one too many.
        QObject::connect(&SnackBarHost::of(&window(), clock), &SnackBarHost::shown,
                         [this](const QString& message) { snackBars.append(message); });
    }

    std::shared_ptr<question_bank::PurchasedPackagesController> makeController()
    {
        return locator.get<question_bank::PurchasedPackagesController>();
    }

    // Unlike showDownloadPage() this does not settle, so the caller can look at the page before
    // its events have run and must let them run itself.
    question_bank::PurchasedPackagesPage* showListPage()
    {
        controller = makeController();
        auto* page = new question_bank::PurchasedPackagesPage(controller, locator, clock, &window());
        page->setGeometry(window().rect());
        page->show();
        return page;
    }

    // The page shares the course it is given; a test that keeps its pointer can read the flags the
    // page sets on the packages.
    question_bank::DownloadPackagesPage* showDownloadPage(question_bank::PurchasedCoursePtr course)
    {
        controller = makeController();
        auto* page = new question_bank::DownloadPackagesPage(controller, std::move(course), locator, clock, &window());
        page->setGeometry(window().rect());
        page->show();
        settle();
        return page;
    }

    // A course of packages 11 … 10 + count, none downloaded.
    static question_bank::PurchasedCoursePtr course(int count)
    {
        std::vector<question_bank::PurchasedPackagePtr> packages;
        // course(3) gives the packages 11, 12 and 13, whose last value is 31, 32 and 33, so no two
        // packages are alike.
        for (qint64 id = 11; id <= 10 + count; ++id)
            packages.push_back(std::make_shared<question_bank::PurchasedPackageEntity>(
                question_bank::PurchasedPackageEntity{id, QStringLiteral("بسته آزمون %1").arg(id), 20 + id}));
        // The course is const but its packages are pointers to mutable entities, so tests and
        // pages can still change the downloaded flag.
        return std::make_shared<const question_bank::PurchasedPackagesDataEntity>(
            question_bank::PurchasedPackagesDataEntity{
                categoryChain({{1, QStringLiteral("پایه دهم")}, {5, QStringLiteral("ادبیات")}}), std::move(packages)});
    }

    // Lets queued events and their handlers run.
    static void settle() { runPostedEvents(); }

    // Every request started so far has its answer.
    bool everyRequestAnswered() { return networkIdle(checker, *locator.get<ApiClient>()); }

    // The page numbers in the order they were requested. A request without a page number counts as
    // 0, which is what toInt() gives for an empty string.
    std::vector<int> pagesAsked() const
    {
        std::vector<int> pages;
        for (const RecordedRequest& request : server.requests(kListPath))
            pages.push_back(request.query.queryItemValue(QStringLiteral("page")).toInt());
        return pages;
    }

    // Declared before appUtil, whose initialiser takes it; the other way round it would be used
    // before its construction.
    ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    // Belongs to the page shown last and is empty until one is shown; makeController() alone does
    // not set it.
    std::shared_ptr<question_bank::PurchasedPackagesController> controller;
    QStringList snackBars;
};

} // namespace zendor::test
