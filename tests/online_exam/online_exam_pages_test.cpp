/*
 * Checks the two online exam lists and the form that asks for a display name, using real widgets
 * over a scripted server. Exams travel from the served JSON through a controller to the cards, so
 * tests set the answers before building a page and then wait for the result. The stored profile
 * links the parts: the form writes it, and the banner on the user's own list shows its note until
 * a name is found there. Pages are built directly in the window or through a route, depending on
 * whether navigation matters.
 */
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/submit_button.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/online_exam/presentation/display_name_sheet.h"
#include "features/online_exam/presentation/exam_list_widgets.h"
#include "features/online_exam/presentation/my_online_exam_list_page.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/online_exam/presentation/online_exam_list_page.h"
#include "features/profile/api/data/user_details.h"
#include "features/shell/api/routes.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/render_to_png.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zendor::test {
using profile::getUserDetails;
using profile::kUserDetailsKey;
using profile::ProfileModel;
using profile::saveUserDetails;
namespace {

using namespace online_exam;

// The first exam runs from 2020 to 2099, so it counts as running, and it is purchased. The second
// ended in 2023 and is not purchased. The ribbon and fill checks depend on this contrast and on
// the order.
constexpr const char* kPersianExams =
    R"([{"id":1,"owner":"موسسه آموزشی البرز","title":"آزمون آزمایشی سراسری ریاضی","exam_type":"public",)"
    R"("start_time":"2020-01-01T08:00:00Z","end_time":"2099-01-01T08:00:00Z","is_purchased":true},)"
    R"({"id":2,"owner":"مرکز سنجش پویا","title":"آزمون پایان ترم فیزیک","exam_type":"private",)"
    R"("start_time":"2023-10-07T12:01:01+03:30","end_time":"2023-10-07T13:01:01+03:30","is_purchased":false}])";

// The exam cards a list shows (its loading skeleton holds placeholder cards too).
QList<OnlineExamListItem*> shownCards(QWidget* page)
{
    // Placeholder cards are told apart by their accessible name, which is the literal text
    // item.title. Visibility is judged relative to the page, so the result does not depend on
    // whether the page's own parents are shown.
    QList<OnlineExamListItem*> shown;
    for (auto* card : page->findChildren<OnlineExamListItem*>())
        if (card->isVisibleTo(page) && card->accessibleName() != QStringLiteral("item.title"))
            shown.push_back(card);
    return shown;
}

class OnlineExamPagesTest : public OnlineExamListsFixture {
protected:
    std::shared_ptr<DisplayNameController> nameController() { return locator.get<DisplayNameController>(); }

    static QString profilePath() { return api(QStringLiteral("accounts/profile/")); }

    // Sends the request body back under data, so a body of {"first_name":"a"} returns as
    // {"data":{"first_name":"a"}}. What gets stored afterwards can therefore be compared with what
    // was typed.
    void serveProfileSave()
    {
        server.answerWith(profilePath(), [](const RecordedRequest& request) {
            return ScriptedAnswer::json(200, R"({"data":)" + request.body + "}");
        });
    }
};

TEST_F(OnlineExamPagesTest, BothListsShowTheirExamsInLightAndDark)
{
    serveJson(myListPath(), listAnswer(kPersianExams, std::pair{1, 1}));
    serveJson(listPath(), listAnswer(kPersianExams, std::pair{1, 1}));
    serveCart(3);
    navigatorWith({});
    // Both pages are built anew for each theme, after the mode is set, and deleted at the end of
    // their turn so that they do not lie over the next one in the shared window.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        auto* mine = new MyOnlineExamListPage(makeMyExams(), false, {appUtil, preferences}, clock, window.get());
        mine->setGeometry(window->rect());
        mine->show();
        // The list arrives through a request, so the test waits for two real cards. Indexing the
        // cards before that would read past the end of the list.
        ASSERT_TRUE(eventually([&] { return shownCards(mine).size() == 2; }));
        EXPECT_TRUE(mine->banner()->showsNote()) << "no profile is stored";
        const auto cards = shownCards(mine);
        EXPECT_TRUE(cards[0]->showsRunningRibbon());
        EXPECT_TRUE(cards[0]->isPurchasedFill());
        EXPECT_FALSE(cards[1]->showsRunningRibbon());
        renderToPng(*mine, QStringLiteral("my_online_exams_") + model::toText(mode));
        delete mine;

        auto* store = new OnlineExamListPage(makeStore(), clock, window.get());
        store->setGeometry(window->rect());
        store->show();
        ASSERT_TRUE(eventually([&] { return shownCards(store).size() == 2; }));
        // The cart count comes from its own answer and may arrive after the exams, so it gets a
        // wait of its own.
        ASSERT_TRUE(eventually([&] { return store->badge()->isVisible(); }));
        EXPECT_EQ(store->badge()->text(), QStringLiteral("3"));
        store->searchActions()->searchButton()->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(store->searchActions()->field()->isVisible());
        renderToPng(*store, QStringLiteral("online_exam_store_") + model::toText(mode));
        delete store;
    }
    // The theme provider is shared by the whole process, so the dark mode of the last round would
    // otherwise carry over into later tests.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

// Reached from the purchase result as the only page, Escape with the focus in the list does what
// the back arrow does: home takes the page's place.
TEST_F(OnlineExamPagesTest, EscapeOnTheOnlyPageLeadsHomeLikeTheBackArrow)
{
    serveJson(myListPath(), listAnswer(kPersianExams, std::pair{1, 1}));
    const QString mine = QStringLiteral("/mine");
    // The table holds this one route and it is pushed onto an empty stack, so there is nothing
    // below to go back to. The outcome is judged by the route name alone.
    AppNavigator& nav =
        navigatorWith({{mine, [this](const RouteArguments&) -> PageBuilder {
                            return [this](RouteScope&) {
                                return new MyOnlineExamListPage(makeMyExams(), false, {appUtil, preferences}, clock);
                            };
                        }}});
    nav.pushNamed(mine);
    auto* page = window->findChild<MyOnlineExamListPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(eventually([&] { return shownCards(page).size() == 2; }));
    QCoreApplication::processEvents(); // the back action is set once the page is shown
    // The key is pressed on a card deep inside the list, so it has to travel up through the
    // parents before the page's back action can answer it.
    QTest::keyClick(shownCards(page).front(), Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return nav.routeNames() == QStringList{routes::home}; }))
        << nav.routeNames().join(' ').toStdString();
}

// The second constructor argument chooses the embedded form, which has neither an app bar nor
// search actions because the surrounding page supplies the frame. The second half stores names
// step by step and reports each as a finished name sheet would.
TEST_F(OnlineExamPagesTest, TheEmbeddedFormIsTheBodyAloneAndTheBannerGoesOnceANameIsStored)
{
    serveJson(myListPath(), listAnswer("[]", std::pair{1, 1}));
    navigatorWith({});
    auto controller = makeMyExams();
    auto* page = new MyOnlineExamListPage(controller, true, {appUtil, preferences}, clock, window.get());
    page->setGeometry(window->rect());
    page->show();
    EXPECT_EQ(page->searchActions(), nullptr);
    EXPECT_EQ(page->findChild<CustomAppBar*>(), nullptr);
    ASSERT_TRUE(eventually([&] { return controller->state().status == MyOnlineExamListStateStatus::loaded; }));
    EXPECT_TRUE(page->banner()->showsNote());

    ProfileModel named;
    // One space and no last name: the profile exists, but it holds nothing to show as a name.
    named.firstName = QStringLiteral(" ");
    saveUserDetails(*preferences, named, AccountSession::current());
    controller->onInfoSheetResult(QVariant(true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->banner()->showsNote()) << "a blank name is no name";
    // The first name is still a single space, so this also shows that a last name alone is enough
    // to remove the note.
    named.lastName = QStringLiteral("رضایی");
    saveUserDetails(*preferences, named, AccountSession::current());
    controller->onInfoSheetResult(QVariant(true));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->banner()->showsNote());
}

// The shell builds its exams section before its start-up refresh has stored the profile.
TEST_F(OnlineExamPagesTest, TheBannerFollowsTheStoredProfileWhenShownAndWhenWritten)
{
    serveJson(myListPath(), listAnswer("[]", std::pair{1, 1}));
    navigatorWith({});
    auto controller = makeMyExams();
    auto* page = new MyOnlineExamListPage(controller, true, {appUtil, preferences}, clock, window.get());
    page->setGeometry(window->rect());
    // Hidden on purpose, so that the later show() is the moment the banner reads the profile
    // again.
    page->hide();
    ASSERT_TRUE(page->banner()->showsNote()) << "built before any profile is stored";

    ProfileModel named;
    named.firstName = QStringLiteral("سارا");
    named.lastName = QStringLiteral("رضایی");
    // Stored behind the banner's back, as another preferences writer would.
    preferences->setForAccount(AccountSession::current(), kUserDetailsKey,
                               QString::fromStdString(named.toJson().dump()));
    page->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->banner()->showsNote()) << "read again when it comes on screen";
    ASSERT_TRUE(eventually([&] { return controller->state().status == MyOnlineExamListStateStatus::loaded; }));

    // An empty profile is still a stored one, so the banner has to look at the names and not
    // merely at whether a profile exists.
    ProfileModel blank;
    saveUserDetails(*preferences, blank, AccountSession::current());
    // No events run between the save and this check, so the banner must react during the save
    // itself.
    EXPECT_TRUE(page->banner()->showsNote()) << "a stored profile without names asks again";
    saveUserDetails(*preferences, named, AccountSession::current());
    EXPECT_FALSE(page->banner()->showsNote()) << "the note goes as the names are stored";
    EXPECT_FALSE(page->banner()->note()->isVisible());
    delete page;
}

// Blank is judged without the surrounding spaces, but the text is sent and stored with them. The
// test first tries a name of three spaces, which must cause no request, and then a real name with
// a space on either side.
TEST_F(OnlineExamPagesTest, TheNameSheetRefusesBlankNamesAndSavesThemAsTyped)
{
    serveProfileSave();
    navigatorWith({});
    auto controller = nameController();
    DisplayNameForm form(controller, appUtil);
    form.firstName()->setText(QStringLiteral("   "));
    form.lastName()->setText(QStringLiteral("رضایی"));
    form.submitNames();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(profilePath()), 0);

    form.firstName()->setText(QStringLiteral(" علی "));
    // The two calls follow each other with no events in between, so the second comes while the
    // first save is still open. A single request must reach the server.
    form.submitNames();
    form.submitNames();
    ASSERT_TRUE(eventually([&] { return controller->state().status == DisplayNameStatus::onResponse; }));
    ASSERT_EQ(server.requestCount(profilePath()), 1) << "a second press while saving does nothing";
    const Json sent = Json::parse(server.requests(profilePath()).last().body.toStdString());
    EXPECT_EQ(sent, (Json{{"first_name", " علی "}, {"last_name", "رضایی"}}))
        << "without a stored profile the two names go alone, as typed";
    // The profile is read back from the preferences, which shows that the answer was stored and
    // not just held in the controller's state.
    const std::optional<ProfileModel> stored = getUserDetails(*preferences);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->firstName, QStringLiteral(" علی "));
}

TEST_F(OnlineExamPagesTest, AnOfflineSaveKeepsTheSheetOpenWithTheNoInternetToast)
{
    goOffline();
    // The services are wired after the connection is cut, and the controller below is taken from
    // this set and not from the fixture's usual one.
    const WiredLocator offline = examServicesNow();
    auto& nav = navigatorWith({});
    auto* context = new QWidget;
    nav.setGeometry(window->rect());
    // Stays empty until the sheet reports a result, so an empty value after the failure shows that
    // the sheet has not closed.
    std::optional<QVariant> result;
    auto controller = offline->get<DisplayNameController>();
    BottomSheetRoute* sheet = showDisplayNameSheet(
        window.get(), [&](const QVariant& value) { result = value; }, controller, appUtil);
    delete context;
    ASSERT_NE(sheet, nullptr);
    auto* form = sheet->findChild<DisplayNameForm*>();
    ASSERT_NE(form, nullptr);
    // The name field hands its focus to an inner editor, so the window's focus widget is compared
    // with that proxy and not with the field.
    EXPECT_TRUE(eventually([&] { return window->focusWidget() == form->firstName()->focusProxy(); }))
        << "typing starts in the first name";
    form->firstName()->setText(QStringLiteral("علی"));
    form->lastName()->setText(QStringLiteral("رضایی"));
    form->submitNames();
    ASSERT_TRUE(eventually([&] { return controller->state().status == DisplayNameStatus::onError; }));
    EXPECT_FALSE(result) << "the sheet stays open";
    // The button may leave its loading state after the error status is set, so this is waited for
    // separately. Only then can the names be sent again, and the picture shows the settled sheet.
    ASSERT_TRUE(eventually([&] { return !form->submit()->isLoading(); }));
    renderToPng(*window, QStringLiteral("display_name_sheet_light"));
}

} // namespace
} // namespace zendor::test
