// Both pages in both themes, written to $ZENDOR_SCREENSHOT_DIR for looking at.
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/theme/app_theme_provider.h"
#include "tests/purchased_packages/purchased_packages_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QCheckBox>
#include <QScrollArea>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;
using namespace purchased_packages_event;
using namespace purchased_packages_state;

// Six courses with real titles, the first under a three-level chain.
ScriptedAnswer persianCourses()
{
    // The category made by courseEntry is replaced as a whole. The chain runs from 4001 through
    // 400 to 40, whose null parent marks the root.
    Json geography = courseEntry(4001, 800, 4);
    geography["category"] = {{"id", 4001},
                             {"title", "جغرافیا"},
                             {"parent",
                              {{"id", 400},
                               {"title", "کنکور انسانی"},
                               {"parent", {{"id", 40}, {"title", "هفتم تا کنکور"}, {"parent", nullptr}}}}}};
    Json rows = Json::array({geography});
    // Courses get the ids 4101 to 4105 and their packages start at ten times that, 41010 to 41050,
    // which leaves ten package ids to each course.
    int id = 4101;
    for (const char* lesson : {"ادبیات فارسی", "عربی", "دین و زندگی", "زبان انگلیسی", "ریاضی"}) {
        Json entry = courseEntry(id, id * 10);
        entry["category"]["title"] = lesson;
        rows.push_back(std::move(entry));
        ++id;
    }
    return ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", rows}}.dump()));
}

// Takes the pixel halfway across the row and 4 pixels below its top edge. The point is mapped to
// the window because the picture is of the whole window.
QColor cardColourAt(QWidget& window, QWidget* row)
{
    const QImage shot = window.grab().toImage();
    const QPoint inside = row->mapTo(&window, QPoint(row->width() / 2, 4));
    return shot.pixelColor(inside);
}

class PurchasedPackagesScreens : public PurchasedPackagesFixture, public ::testing::WithParamInterface<ThemeMode> {
protected:
    // The theme ends the name, as in "purchased_list_dark", so the runs for the two themes don't
    // overwrite each other's pictures.
    QString name(const QString& what) const
    {
        return QStringLiteral("purchased_%1_%2").arg(what, GetParam() == ThemeMode::dark ? "dark" : "light");
    }
};

TEST_P(PurchasedPackagesScreens, TheListInEachOfItsStates)
{
    useTheme(GetParam());
    // settles tells whether the load comes to an end. The skeleton's answer is held back, so that
    // case can't wait for a final state and waits for its request to reach the server instead; it
    // runs first, so that request can only be its own.
    const struct {
        const char* what;
        ScriptedAnswer answer;
        bool settles;
    } cases[] = {
        {"skeleton", ScriptedAnswer::stalled(), false},
        {"list", persianCourses(), true},
        {"empty", ScriptedAnswer::json(200, R"({"data": []})"), true},
        {"retry", ScriptedAnswer::json(500, R"({"data": null})"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(kListPath, c.answer);
        PurchasedPackagesPage* page = showListPage();
        if (c.settles)
            ASSERT_TRUE(
                eventually([&] { return controller->state().is<onResponse>() || controller->state().is<onError>(); }));
        else
            ASSERT_TRUE(server.waitForRequests(kListPath, 1));
        clock.advance(100ms);
        settle();
        renderToPng(window(), name(QString::fromLatin1(c.what)));
        // The page is deleted before the held answer is released, so the late answer finds no page
        // to change.
        delete page;
        server.releaseStalls();
    }
}

TEST_P(PurchasedPackagesScreens, TheDownloadPageHighlightsDownloadedPackages)
{
    useTheme(GetParam());
    // The second package is marked before the page is built from the course, so the page shows it
    // as downloaded from the start.
    const PurchasedCoursePtr shown = course(4);
    (*shown->quizPackages)[1]->downloaded = true;
    DownloadPackagesPage* page = showDownloadPage(shown);
    renderToPng(window(), name(QStringLiteral("download")));
    const QColor plain = cardColourAt(window(), page->row(0));
    const QColor marked = cardColourAt(window(), page->row(1));
    // The two rows are compared with each other and not with fixed colours, so the check holds in
    // both themes.
    EXPECT_NE(plain, marked);

    // Two different items are selected, so the badge reads 2 and the third row's box is ticked.
    controller->add(addOrRemoveItem{2, false});
    controller->add(addOrRemoveItem{1, false});
    settle();
    renderToPng(window(), name(QStringLiteral("download_selecting")));
    EXPECT_EQ(page->badge()->text(), QStringLiteral("2"));
    EXPECT_TRUE(page->row(2)->findChild<QCheckBox*>()->isChecked());
}

// Runs each TEST_P above once per theme.
INSTANTIATE_TEST_SUITE_P(Themes, PurchasedPackagesScreens, ::testing::Values(ThemeMode::light, ThemeMode::dark));

} // namespace
} // namespace zendor::test
