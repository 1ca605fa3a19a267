/*
 * Runs the comment list and the add-comment form against a scripted server and checks what is
 * requested, shown and sent. A test first scripts the list or create answer it needs, then opens a
 * page through the fixture, which keeps that page's controller in a shared field so the test can
 * wait on its state. Answers arrive through the event loop, so checks that depend on one wait with
 * eventually, while refusals made before a request are read at once. Snack bar messages run on the
 * fixture's clock, which a test moves by hand. The last test exercises the star bar alone, without
 * page or server.
 */
#include "core/base/detached_task.h"
#include "core/widget/app_text_field.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/logo_background.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/primary_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/star_rating_bar.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "features/comments/api/comments_module.h"
#include "features/comments/presentation/add_comment_page.h"
#include "features/comments/presentation/comment_list_item.h"
#include "features/comments/presentation/comment_page.h"
#include "features/comments/presentation/comment_texts.h"
#include "features/comments/presentation/user_avatar.h"
#include "features/profile/api/data/user_details.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QLabel>

namespace zendor::test {
using profile::kUserDetailsKey;
using profile::ProfileModel;
using profile::saveUserDetails;
namespace {

using namespace comments;

const QString kListPath = QStringLiteral("/api/v1/comments/list/7");
const QString kCreatePath = QStringLiteral("/api/v1/comments/create/");

// Name and body carry the id, so rows differ from each other, while the package is 7, the one both
// fixture pages are opened for.
Json comment(int id)
{
    return Json{{"id", id},
                {"quiz_package", 7},
                {"user", {{"full_name", "کاربر " + std::to_string(id)}, {"profile_image", nullptr}}},
                {"parent", nullptr},
                {"body", "نظر شماره " + std::to_string(id)},
                {"user_star", 3.5},
                {"created", "2024-03-20T10:15:30Z"}};
}

// A page of `total` comments, with or without the pagination block.
ScriptedAnswer commentsPage(int page, int total, bool withPagination = true)
{
    // Page 2 of 45 has first = 20 and holds ids 21 to 40; page 3 holds 41 to 45. A page past the
    // end gets an empty array, because the loop starts above the total.
    const int first = (page - 1) * 20;
    Json rows = Json::array();
    for (int id = first + 1; id <= std::min(total, first + 20); ++id)
        rows.push_back(comment(id));
    // Without pagination the metadata is still sent, as an empty object, so the client has only
    // the row count to go by.
    Json metadata = Json::object();
    // last_page is the total divided by 20, rounded up: 45 gives 64 / 20 = 3 and 20 gives 39 / 20
    // = 1. A total of 0 gives 0, which max raises to 1, so an empty list still has a first and
    // last page.
    if (withPagination)
        metadata["pagination"] = {
            {"total", total}, {"page_size", 20}, {"current_page", page}, {"last_page", std::max(1, (total + 19) / 20)}};
    const Json body{{"data", rows}, {"metadata", metadata}};
    return ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump()));
}

class CommentsTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        // Must come first: the folder and server used below belong to the base fixture.
        FirstScreensFixture::SetUp();
        commentServices = wiredLocator({comments::registerServices});
        imageCache = std::make_shared<ImageCacheService>(folder.filePath(QStringLiteral("images")));
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        // Right to left puts the first star at the right end, which is why the tests measure their
        // taps back from the bar's width.
        window->setLayoutDirection(Qt::RightToLeft);
        // Sending succeeds unless a test scripts another answer for this path, as the failure test
        // does.
        server.answer(api("comments/create/"), ScriptedAnswer::json(201, R"({"data":null})"));
    }

    std::shared_ptr<CommentController> makeController() { return commentServices->get<CommentController>(); }

    // Callers script the list answer before calling this. The window is the page's parent and so
    // deletes it; a test needs no delete of its own.
    CommentPage* showComments()
    {
        controller = makeController();
        auto* page = new CommentPage(controller, 7, imageCache, appUtil, window.get());
        page->setGeometry(window->rect());
        // On screen, as its route shows it: only a page on screen speaks.
        page->show();
        window->show();
        return page;
    }

    // An empty earlier rating leaves the stars open to taps, while a usable one fixes them. The
    // window owns the page, but a test that opens several deletes each one before the next, so
    // that only one form lies in the window.
    AddCommentPage* showAddPage(std::optional<double> earlier, std::optional<QString> title = std::nullopt)
    {
        controller = makeController();
        auto* page = new AddCommentPage(controller, 7, earlier, std::move(title), {appUtil, imageCache, preferences},
                                        window.get());
        page->setGeometry(window->rect());
        page->show();
        window->show();
        return page;
    }

    void useServerPages(int total, bool withPagination = true)
    {
        // The lambda runs for each request, after this method has returned, so it captures total
        // and withPagination by value.
        server.answerWith(api("comments/list/7"), [total, withPagination](const RecordedRequest& request) {
            return commentsPage(request.query.queryItemValue("page").toInt(), total, withPagination);
        });
    }

    // The pages asked for after the first `skipped` requests.
    std::vector<int> requestedPages(qsizetype skipped = 0) const
    {
        std::vector<int> pages;
        // The server's log covers the whole test, so mid drops the requests that earlier cases
        // made.
        for (const RecordedRequest& request : server.requests(kListPath).mid(skipped))
            pages.push_back(request.query.queryItemValue("page").toInt());
        return pages;
    }

    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }

    WiredLocator commentServices;
    std::shared_ptr<ImageCacheService> imageCache;
    // Belongs to the page opened last: showComments and showAddPage both replace it.
    std::shared_ptr<CommentController> controller;
};

// Pages are loaded without a view by asking for the next one at each change until the paging
// reports completed. Of 45 comments, page 3 is both short and the last. Twenty comments with
// last_page 1 stop after one request. Without pagination a full page of 20 cannot show that it is
// the last, so an empty page 2 has to end the list.
TEST_F(CommentsTest, ThePagingEndsByTheLastPageRule)
{
    const struct {
        const char* name;
        int total;
        bool withPagination;
        std::vector<int> pages;
    } cases[] = {
        {"45 comments", 45, true, {1, 2, 3}},
        {"20 of last page 1", 20, true, {1}},
        {"20 without pagination", 20, false, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the case starts, so that requestedPages can leave out what the previous
        // cases asked for.
        const qsizetype before = server.requests(kListPath).size();
        useServerPages(c.total, c.withPagination);
        auto holder = makeController();
        PagingController<CommentListDataEntity>& paging = holder->pagingController();
        holder->getComments(7);
        // Each page the paging asks for is loaded, as the list does when it nears its end.
        QObject::connect(&paging, &PagingControllerBase::changed, &paging, [&paging] { paging.requestNextPage(); });
        ASSERT_TRUE(eventually([&] { return paging.status() == PagingStatus::completed; }));
        // Compares the order as well as the count, so a page asked for twice fails too.
        EXPECT_EQ(requestedPages(before), c.pages);
        // Three pages could hold 60 rows but only 45 exist; two pages for 20 comments still give
        // 20, as the second is empty.
        EXPECT_EQ(paging.itemCount(), std::min(c.total, int(c.pages.size()) * 20));
    }
}

TEST_F(CommentsTest, APageOfTwentyEndingAtItsLastPageEnds)
{
    // The lambda is called on the spot to build one fixed answer: a full page, ids 41 to 60, that
    // names itself page 3 of 3. By row count alone another page would be expected, so only the
    // pagination block can end the list.
    server.answer(api("comments/list/7"), [] {
        Json rows = Json::array();
        for (int id = 41; id <= 60; ++id)
            rows.push_back(comment(id));
        const Json body{{"data", rows}, {"metadata", {{"pagination", {{"current_page", 3}, {"last_page", 3}}}}}};
        return ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump()));
    }());
    auto holder = makeController();
    // Loading starts directly at page 3, which makes this the only page the controller has seen
    // when it completes.
    holder->getComments(7, 3);
    ASSERT_TRUE(eventually([&] { return holder->state().is<comment_state::onResponse>(); }));
    EXPECT_EQ(holder->currentPage(), 3);
    EXPECT_EQ(holder->pagingController().status(), PagingStatus::completed);
}

TEST_F(CommentsTest, NoCommentsShowTheEmptyText)
{
    useServerPages(0);
    showComments();
    // Visibility is tested along with the text, so a label that exists but stays hidden does not
    // pass.
    ASSERT_TRUE(eventually([&] {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == noItemsFoundText)
                return true;
        }
        return false;
    }));
}

TEST_F(CommentsTest, ACommentShowsWhatItHasAndMarkupLiterally)
{
    // The first row has no user and no stars, and a date that cannot be parsed; each must leave
    // its widget empty or at 0 rather than lose the row. The second row fills them all. The answer
    // has no metadata either.
    const Json rows = Json::array({
        Json{{"id", 1}, {"body", "<b>پررنگ</b> & <a href='x'>پیوند</a>"}, {"created", "not a date"}},
        Json{{"id", 2},
             {"user", {{"full_name", "سارا رضایی"}, {"profile_image", "https://127.0.0.1:1/a.png"}}},
             {"user_star", 4.5},
             {"body", "خوب بود"},
             {"created", "2024-03-20T10:15:30"}},
    });
    server.answer(api("comments/list/7"),
                  ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", rows}}.dump())));
    showComments();
    ASSERT_TRUE(eventually([&] { return window->findChildren<CommentListItem*>().size() == 2; }));
    // Taking items[0] as the first row relies on the list creating its items in row order.
    const QList<CommentListItem*> items = window->findChildren<CommentListItem*>();
    const CommentListItem* bare = items[0];
    EXPECT_TRUE(bare->avatar()->showsLogo());
    EXPECT_EQ(bare->nameLabel()->text(), "");
    EXPECT_EQ(bare->stars()->rating(), 0);
    EXPECT_EQ(bare->dateLabel()->text(), "");
    EXPECT_EQ(bare->bodyLabel()->text(), QStringLiteral("<b>پررنگ</b> & <a href='x'>پیوند</a>"));
    // A QLabel returns its source string whether or not it renders markup, so the text comparison
    // above would pass either way; the format is what proves the tags are shown as typed.
    EXPECT_EQ(bare->bodyLabel()->textFormat(), Qt::PlainText);
    const CommentListItem* full = items[1];
    // Having a photo address is enough to drop the logo; no image is scripted for it.
    EXPECT_FALSE(full->avatar()->showsLogo());
    EXPECT_EQ(full->stars()->rating(), 4.5);
    // 20 March 2024 is the first day of 1403 in the Persian calendar. The time carries no zone and
    // is shown unchanged.
    EXPECT_TRUE(full->dateLabel()->text().contains(QStringLiteral("1403/01/01 - 10:15:30")));
    renderToPng(*window, QStringLiteral("comments_page_light"));
    // The theme belongs to one instance shared by the whole process, so light is put back below
    // for the tests that follow.
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    renderToPng(*window, QStringLiteral("comments_page_dark"));
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

TEST_F(CommentsTest, AFailedFirstPageIsSaidAndOffersARetry)
{
    // The answers are used in turn: the first load gets the 400 with its detail text, and the
    // retry gets three comments.
    server.answerSequence(
        api("comments/list/7"),
        {ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"نظرات در دسترس نیست"}}})"),
         commentsPage(1, 3)});
    showComments();
    ASSERT_TRUE(eventually([&] { return controller->state().is<comment_state::onError>(); }));
    EXPECT_TRUE(eventually([&] { return snackBarMessage() == QStringLiteral("نظرات در دسترس نیست"); }));
    RetryButton* retry = nullptr;
    // The button is assigned inside the wait, because it appears only once the page has handled
    // the error.
    ASSERT_TRUE(eventually([&] { return (retry = window->findChild<RetryButton*>()) != nullptr; }));
    retry->click();
    ASSERT_TRUE(eventually([&] { return window->findChildren<CommentListItem*>().size() == 3; }));
}

// Each case lacks exactly one thing, a text or a rating, and must get the matching message without
// any request being sent. Spaces alone count as no text, and an earlier rating of 7, above the
// five stars, counts as no rating.
TEST_F(CommentsTest, TheSubmitChecksComeInOrder)
{
    const struct {
        const char* name;
        QString text;
        std::optional<double> earlier;
        std::optional<double> tap; // fraction-free star number tapped, 0-based; none: no tap
        int taps;
        QString message;
    } cases[] = {
        {"spaces with a rating", QStringLiteral("   "), 4.0, std::nullopt, 0, comment_texts::bodyMissing},
        {"no rating chosen", QStringLiteral("خوب"), std::nullopt, std::nullopt, 0, comment_texts::ratingMissing},
        {"cleared to 0", QStringLiteral("خوب"), std::nullopt, 0, 2, comment_texts::ratingMissing},
        {"an earlier 7 counts as none", QStringLiteral("خوب"), 7.0, std::nullopt, 0, comment_texts::ratingMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddCommentPage* page = showAddPage(c.earlier);
        page->bodyField()->setText(c.text);
        // Half a star in from the right edge is the middle of the first star. The first tap gives
        // 1 and the second, on a bar already at 1, clears it to 0.
        for (int tap = 0; tap < c.taps; ++tap)
            QTest::mouseClick(page->stars(), Qt::LeftButton, {},
                              QPoint(int(page->stars()->width() - StarRatingBar::kDefaultStarSize / 2),
                                     int(StarRatingBar::kDefaultStarSize / 2)));
        page->submit();
        EXPECT_EQ(snackBarMessage(), c.message);
        EXPECT_EQ(server.requestCount(kCreatePath), 0);
        delete page;
        // The next case's message must not wait behind this one.
        clock.advance(SnackBarHost::kDuration + std::chrono::seconds(1));
        QCoreApplication::processEvents();
    }
}

TEST_F(CommentsTest, AnEarlierRatingIsShownReadOnlyAndSent)
{
    AddCommentPage* page = showAddPage(4.0, QStringLiteral("ریاضیات - بسته هدیه"));
    EXPECT_FALSE(page->stars()->isInteractive());
    EXPECT_EQ(page->stars()->rating(), 4);
    page->bodyField()->setText(QStringLiteral("  عالی بود  "));
    page->submit();
    page->submit(); // ignored while the first runs
    ASSERT_TRUE(server.waitForRequests(kCreatePath, 1));
    // The success message comes only after the answer, so by the count below the first submit has
    // finished and a second request would have shown up.
    ASSERT_TRUE(eventually([&] { return snackBarMessage() == comment_texts::sent; }));
    EXPECT_EQ(server.requestCount(kCreatePath), 1);
    // The spaces around the text are trimmed before sending, and the fixed earlier rating goes out
    // as star_rate.
    EXPECT_EQ(Json::parse(server.requests(kCreatePath).first().body.toStdString()),
              (Json{{"body", "عالی بود"}, {"quiz_package", 7}, {"star_rate", 4.0}}));
}

TEST_F(CommentsTest, AChosenRatingIsSentAndAFailureKeepsTextAndRating)
{
    // Replaces the success answer from SetUp.
    server.answer(api("comments/create/"),
                  ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"بسته یافت نشد"}}})"));
    AddCommentPage* page = showAddPage(std::nullopt);
    ASSERT_TRUE(page->stars()->isInteractive());
    // The third star from the reading start, at its far half: 3.
    const double side = StarRatingBar::kDefaultStarSize;
    // Skips two whole stars from the right and lands 0.75 into the third, which rounds up to 3; a
    // tap at 0.3 would give 2.5.
    QTest::mouseClick(page->stars(), Qt::LeftButton, {},
                      QPoint(int(page->stars()->width() - 2 * side - side * 0.75), int(side / 2)));
    EXPECT_EQ(page->stars()->rating(), 3);
    page->bodyField()->setText(QStringLiteral("متن"));
    page->submit();
    ASSERT_TRUE(eventually([&] { return controller->state().is<comment_state::onError>(); }));
    QCoreApplication::processEvents(); // the page sees states on their queued delivery
    EXPECT_EQ(snackBarMessage(), QStringLiteral("بسته یافت نشد"));
    EXPECT_EQ(page->bodyField()->text(), QStringLiteral("متن"));
    EXPECT_EQ(page->stars()->rating(), 3);
    EXPECT_EQ(Json::parse(server.requests(kCreatePath).first().body.toStdString())["star_rate"], 3.0);
    // Loading must end on failure too, or the user could not send the kept text again.
    EXPECT_EQ(page->submitButton()->isLoading(), false);
}

// The shell's start-up refresh may store the profile while the page is already open.
TEST_F(CommentsTest, TheAddPagesHeaderFollowsAProfileStoredWhileItIsOpen)
{
    // The header has to start empty for the change to be visible, so a profile already stored is
    // removed before the page opens.
    startDetached(preferences->removeKey(kUserDetailsKey));
    AddCommentPage* page = showAddPage(std::nullopt);
    ASSERT_EQ(page->nameLabel()->text(), QString());
    ASSERT_NE(page->avatar(), nullptr);
    EXPECT_TRUE(page->avatar()->showsLogo());

    ProfileModel profile;
    profile.firstName = QStringLiteral("سارا");
    profile.lastName = QStringLiteral("رضایی");
    profile.profileImage = QStringLiteral("https://127.0.0.1:1/a.png");
    // The checks follow without a wait, so the page has to update its header while the save call
    // runs.
    saveUserDetails(*preferences, profile, AccountSession::current());
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("سارا رضایی"));
    // The avatar is asked for again instead of being kept from above, so the check holds even if
    // the page replaces the widget.
    ASSERT_NE(page->avatar(), nullptr);
    EXPECT_FALSE(page->avatar()->showsLogo()) << "the stored photo";
    delete page;
}

TEST_F(CommentsTest, TheAddPageShowsTheStoredProfile)
{
    ProfileModel profile;
    profile.firstName = QStringLiteral("سارا");
    profile.lastName = QStringLiteral("رضایی");
    saveUserDetails(*preferences, profile, AccountSession::current());
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        for (const std::optional<double> earlier : {std::optional<double>(), std::optional<double>(3.5)}) {
            AddCommentPage* page = showAddPage(earlier);
            EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("سارا رضایی"));
            page->bodyField()->setText(QStringLiteral("یک تجربه خوب"));
            // The counter includes spaces: 2 + 1 + 5 + 1 + 3 = 12 characters.
            EXPECT_EQ(page->counter()->text(), "12/500");
            // Theme and rating are both in the name, so the four pictures do not overwrite each
            // other.
            renderToPng(*window, QStringLiteral("add_comment_%1_%2")
                                     .arg(mode == ThemeMode::light ? "light" : "dark")
                                     .arg(earlier ? "rated" : "unrated"));
            delete page;
        }
    }
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

// At 540 × 700 the page's faint logo lies whole in the room below the form, not behind it.
TEST_F(CommentsTest, TheLogoBehindTheAddPageIsNotHiddenByTheForm)
{
    window->resize(540, 700);
    const QColor background = appThemeOf(window.get()).colors().background;
    // Drawn alone at its own size, the logo gives the pixel count that the page's picture is
    // measured against.
    LogoBackground alone;
    alone.resize(LogoBackground::logoSize);
    alone.setAutoFillBackground(true);
    const int whole = logoPixelsIn(renderToPng(alone, QStringLiteral("logo_alone")), alone.rect(), background);
    // Guards the comparison below, which a blank reference with 0 pixels would pass for any page.
    ASSERT_GT(whole, 100);

    AddCommentPage* page = showAddPage(std::nullopt);
    runPostedEvents();
    const QImage shown = renderToPng(*window, QStringLiteral("add_comment_logo"));
    // Allows 5 percent to differ: a reference of 1000 pixels needs at least 950. Multiplying first
    // matters, as 95 / 100 is 0 in integers.
    EXPECT_GE(logoPixelsIn(shown, window->rect(), background), whole * 95 / 100);
    delete page;
}

// ratingForTap takes the star's index from 0 and how far into that star the tap lies. Index 2 at
// 0.3 gives 2.5 and index 4 at 0.9 gives 5, but the first star gives a whole 1 even at 0.2. At a
// rating of 1, tapping it again gives 0. The bar itself cuts 9 down to 5, unlike the page, which
// treats an earlier 7 as no rating.
TEST(StarRatingBar, TheFirstStarGivesOneAndClearsAtOne)
{
    StarRatingBar bar;
    bar.setInteractive(true);
    EXPECT_EQ(bar.ratingForTap(0, 0.2), 1);
    EXPECT_EQ(bar.ratingForTap(2, 0.3), 2.5);
    EXPECT_EQ(bar.ratingForTap(4, 0.9), 5);
    bar.setRating(1);
    EXPECT_EQ(bar.ratingForTap(0, 0.9), 0);
    bar.setRating(9);
    EXPECT_EQ(bar.rating(), 5);
}

} // namespace
} // namespace zendor::test
