/*
 * Tests the value types built with the record, enum and union macros: their text form, equality,
 * hashing, changed copies, read-only collections and dispatch on the current case. Small records
 * and unions declared at the top serve as samples, next to the application's own AppState and
 * LoginState. A union is made by converting one of its case structs, and then printed, compared,
 * hashed or matched as a whole. Some rules are checked while compiling, through concepts and
 * static_assert, so breaking one of those stops the build instead of failing a test.
 */
#include "core/app/root/app_state.h"
#include "core/base/model/record.h"
#include "core/base/model/union.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/auth/presentation/login_state.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <unordered_set>

namespace zendor::test_model {
using namespace zendor::auth;

// AppState and LoginState are the application's own; the others are small stand-ins shaped
// like the states and events the features declare.
enum class SettingsStateStatus { initial, themeChanged, fontStyleChanged, fontSizeChanged, imageSizeChanged };
// The enumerators are listed a second time for the macro. Text forms print a value with its enum's
// name, as in HomeStateStatus.banner, so the two lists have to stay in step.
ZENDOR_ENUM(SettingsStateStatus, initial, themeChanged, fontStyleChanged, fontSizeChanged, imageSizeChanged)

struct SettingsState {
    SettingsStateStatus status = SettingsStateStatus::initial;
    std::optional<QString> fontStyle;
    std::optional<QString> fontSize;
    std::optional<QString> imageSize;
    ThemeMode themeMode = ThemeMode::light;
    ZENDOR_RECORD(SettingsState, status, fontStyle, fontSize, imageSize, themeMode)
};

// Has one list and one map, so that a single record can show deep comparison, printing and copying
// of both.
struct Lesson {
    QString title;
    model::ImmutableList<int> pages;
    model::ImmutableMap<QString, int> scores;
    ZENDOR_RECORD(Lesson, title, pages, scores)
};

enum class HomeStateStatus { banner, mySubscriptions, suggestedPackages };
ZENDOR_ENUM(HomeStateStatus, banner, mySubscriptions, suggestedPackages)

namespace home_state {
// The macro takes the union's name and the case's name, which together give the printed form
// HomeState.initial(). Fields, where there are some, follow in the order in which they are printed
// and handed to handlers.
struct initial {
    ZENDOR_CASE(HomeState, initial)
};
struct pageChangedState {
    int index = 0;
    int length = 0;
    ZENDOR_CASE(HomeState, pageChangedState, index, length)
};
// The error is compared by identity and the status by value, which lets the equality tests vary
// one while the other stays the same.
struct onError {
    DataFailed error;
    HomeStateStatus homeStateStatus;
    ZENDOR_CASE(HomeState, onError, error, homeStateStatus)
};
struct loading {
    HomeStateStatus homeStateStatus;
    ZENDOR_CASE(HomeState, loading, homeStateStatus)
};
struct onResponse {
    DataSuccess<QString> response;
    HomeStateStatus homeStateStatus;
    ZENDOR_CASE(HomeState, onResponse, response, homeStateStatus)
};
} // namespace home_state
using HomeState = model::Union<home_state::initial, home_state::pageChangedState, home_state::onError,
                               home_state::loading, home_state::onResponse>;

namespace purchased_packages_event {
struct reset {
    ZENDOR_CASE(PurchasedPackagesEvent, reset)
};
struct addOrRemoveItem {
    int index = 0;
    bool remove = false;
    ZENDOR_CASE(PurchasedPackagesEvent, addOrRemoveItem, index, remove)
};
struct clearSelection {
    ZENDOR_CASE(PurchasedPackagesEvent, clearSelection)
};
struct getPackages {
    int page = 1;
    std::optional<QString> query;
    bool clear = false;
    ZENDOR_CASE(PurchasedPackagesEvent, getPackages, page, query, clear)
};
} // namespace purchased_packages_event
using PurchasedPackagesEvent =
    model::Union<purchased_packages_event::reset, purchased_packages_event::addOrRemoveItem,
                 purchased_packages_event::clearSelection, purchased_packages_event::getPackages>;

// Used both as a record with a floating point field and as a payload type, to set
// LoginState<Score> apart from LoginState<QString>.
struct Score {
    double value = 0;
    ZENDOR_RECORD(Score, value)
};

// ---- text forms ----

TEST(ModelTextForm, PrintsClassCaseAndFields)
{
    const DataFailed failure = DataFailed::of<AppException>();
    // Expected texts follow one pattern: the type or union case, then each field as name: value.
    // Strings are printed without quotes, an empty optional as null, and results and errors only
    // as an instance of their class, so their content never shows. LoginControllerState prints its
    // payload type as dynamic, while LoginState<QString> prints String.
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        {model::toText(AppState{}), "AppState(status: AppStateStatus.initial, theme: null, locale: null)"},
        {model::toText(AppState{.theme = ThemeMode::dark, .locale = QLocale(QLocale::Persian, QLocale::Iran)}),
         "AppState(status: AppStateStatus.initial, theme: ThemeMode.dark, locale: fa_IR)"},
        {model::toText(HomeState(home_state::initial{})), "HomeState.initial()"},
        {model::toText(HomeState(home_state::loading{HomeStateStatus::banner})),
         "HomeState.loading(homeStateStatus: HomeStateStatus.banner)"},
        {model::toText(HomeState(home_state::onError{failure, HomeStateStatus::suggestedPackages})),
         "HomeState.onError(error: Instance of 'DataFailed', homeStateStatus: HomeStateStatus.suggestedPackages)"},
        {model::toText(LoginState<QString>(login_state<QString>::initial{})), "LoginState<String>.initial()"},
        {model::toText(LoginState<Score>(login_state<Score>::onResponse{DataSuccess(Score{12})})),
         "LoginState<Score>.onResponse(response: Instance of 'DataSuccess')"},
        {model::toText(LoginControllerState(LoginStates::onError{failure})),
         "LoginState<dynamic>.onError(error: Instance of 'DataFailed')"},
        {model::toText(LoginControllerState(LoginStates::timer{75})), "LoginState<dynamic>.timer(milliseconds: 75)"},
        {model::toText(PurchasedPackagesEvent(purchased_packages_event::clearSelection{})),
         "PurchasedPackagesEvent.clearSelection()"},
        {model::toText(PurchasedPackagesEvent(purchased_packages_event::getPackages{2, std::nullopt, true})),
         "PurchasedPackagesEvent.getPackages(page: 2, query: null, clear: true)"},
        {model::toText(Lesson{"a", {1, 2}, {{"x", 3}}}), "Lesson(title: a, pages: [1, 2], scores: {x: 3})"},
        {model::toText(Score{1.5}), "Score(value: 1.5)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// ---- equality and hash ----

template <class T>
void expectEqualWithEqualHash(const T& a, const T& b)
{
    // Equal values must have equal hashes, or an unordered container could hold the same value
    // twice. The reverse is not required, so tests for unequal values mostly leave the hash alone.
    EXPECT_TRUE(a == b) << model::toText(a).toStdString() << " vs " << model::toText(b).toStdString();
    EXPECT_EQ(model::hashValue(a), model::hashValue(b));
}

TEST(ModelEquality, ListsAndMapsCompareDeeply)
{
    // The values compared with this one are built anew, so equality cannot rest on shared storage.
    // As maps with a and b inserted in either order are equal, their hash must not depend on that
    // order either.
    const Lesson base{"math", std::vector{1, 2, 3}, {{"a", 1}, {"b", 2}}};
    expectEqualWithEqualHash(base, Lesson{"math", std::vector{1, 2, 3}, {{"a", 1}, {"b", 2}}});
    // Maps are equal whatever the insertion order; lists are not.
    expectEqualWithEqualHash(base, Lesson{"math", std::vector{1, 2, 3}, {{"b", 2}, {"a", 1}}});
    // Each of the three differs from the base in one thing: the order of the pages, then the value
    // under b (3 instead of 2), then the number of pages.
    EXPECT_FALSE(base == (Lesson{"math", std::vector{3, 2, 1}, {{"a", 1}, {"b", 2}}}));
    EXPECT_FALSE(base == (Lesson{"math", std::vector{1, 2, 3}, {{"a", 1}, {"b", 3}}}));
    EXPECT_FALSE(base == (Lesson{"math", std::vector{1, 2}, {{"a", 1}, {"b", 2}}}));
}

TEST(ModelEquality, IdentityFieldsCompareTheSameObjectOnly)
{
    // Two failures of the same kind, made separately. They are alike in content and still count as
    // different, because such a field is equal only to copies of the same object.
    const DataFailed failure = DataFailed::of<NoInternetException>();
    const DataFailed sameKind = DataFailed::of<NoInternetException>();
    const HomeState first = home_state::onError{failure, HomeStateStatus::banner};

    // Both sides hold copies of the one failure, so copying it into a case must keep its identity,
    // and the hash has to agree with that.
    expectEqualWithEqualHash(first, HomeState(home_state::onError{failure, HomeStateStatus::banner}));
    EXPECT_FALSE(first == HomeState(home_state::onError{sameKind, HomeStateStatus::banner}));
    // The same failure with another status: identity decides for its own field only, and the
    // remaining fields are still compared.
    EXPECT_FALSE(first == HomeState(home_state::onError{failure, HomeStateStatus::mySubscriptions}));

    // Both answers hold the text "sent", yet only the reused one compares equal below. Comparing
    // payloads by content would make the last check of this test fail.
    const DataSuccess<LoginPayload> answer(LoginPayload(QString("sent")));
    const DataSuccess<LoginPayload> sameContent(LoginPayload(QString("sent")));
    expectEqualWithEqualHash(LoginControllerState(LoginStates::onResponse{answer}),
                             LoginControllerState(LoginStates::onResponse{answer}));
    EXPECT_FALSE(LoginControllerState(LoginStates::onResponse{answer}) ==
                 LoginControllerState(LoginStates::onResponse{sameContent}));
}

TEST(ModelEquality, CasesWithoutFieldsAreAllEqual)
{
    expectEqualWithEqualHash(HomeState(home_state::initial{}), HomeState(home_state::initial{}));
    expectEqualWithEqualHash(PurchasedPackagesEvent(purchased_packages_event::reset{}),
                             PurchasedPackagesEvent(purchased_packages_event::reset{}));
    // Neither case has fields, so the case itself has to count in the comparison.
    EXPECT_FALSE(PurchasedPackagesEvent(purchased_packages_event::reset{}) ==
                 PurchasedPackagesEvent(purchased_packages_event::clearSelection{}));
}

TEST(ModelEquality, GenericCasesDifferByPayloadType)
{
    // Two empty initial cases whose only difference is the payload type. The unions are different
    // C++ types, so they are compared through model::equals, and the payload type must reach the
    // hash as well.
    const LoginState<QString> text = login_state<QString>::initial{};
    const LoginState<Score> score = login_state<Score>::initial{};
    EXPECT_FALSE(model::equals(text, score));
    EXPECT_TRUE(model::equals(text, LoginState<QString>(login_state<QString>::initial{})));
    EXPECT_NE(model::hashValue(text), model::hashValue(score));
}

TEST(ModelEquality, OptionalNumbersAndEmptiness)
{
    // The integer 2 is converted to double when the record is built, so both sides hold the same
    // number.
    EXPECT_TRUE((Score{2} == Score{2.0}));
    const Pagination none{};
    EXPECT_TRUE(none == Pagination{});
    // A total of 0 is a known value and must not be equal to a missing total.
    EXPECT_FALSE(none == Pagination{.total = 0});
}

TEST(ModelHash, UsableInUnorderedContainers)
{
    // The set needs both the hash and the equality of the union. The two loading values fall
    // together and initial stays apart, which leaves 2 entries after 3 insertions.
    std::unordered_set<HomeState, model::Hash> states;
    states.insert(home_state::loading{HomeStateStatus::banner});
    states.insert(home_state::loading{HomeStateStatus::banner});
    states.insert(home_state::initial{});
    EXPECT_EQ(states.size(), 2u);
}

// ---- withChanges ----

TEST(ModelWithChanges, OmittedKeepsExplicitEmptyClearsGivenReplaces)
{
    // imageSize is not given and so starts empty, while the two font fields hold values that can
    // be kept, cleared or replaced.
    const SettingsState state{.status = SettingsStateStatus::initial, .fontStyle = "Dana", .fontSize = "16"};

    EXPECT_EQ(state.withChanges(), state);

    // Passing nullopt is a change in its own right and clears the field. Leaving a field out of
    // the call keeps its value, as fontSize shows.
    const auto cleared = state.withChanges(model::change(&SettingsState::fontStyle, std::nullopt));
    EXPECT_EQ(cleared.fontStyle, std::nullopt);
    EXPECT_EQ(cleared.fontSize, QString("16"));

    // Several changes go into one call and yield one new record; the field not named, fontStyle,
    // is carried over.
    const auto changed = state.withChanges(model::change(&SettingsState::status, SettingsStateStatus::fontSizeChanged),
                                           model::change(&SettingsState::fontSize, QString("18")));
    EXPECT_EQ(changed.status, SettingsStateStatus::fontSizeChanged);
    EXPECT_EQ(changed.fontSize, QString("18"));
    EXPECT_EQ(changed.fontStyle, QString("Dana"));
    EXPECT_EQ(state.fontSize, QString("16")) << "the original stays as it was";
}

// ---- read-only collections ----

template <class L>
concept CanAppend = requires(L list)
{
    // The concept holds when this call compiles. It is also false for a type with no value_type,
    // so a negated check says something only about types that have one.
    list.push_back(typename L::value_type{});
};
template <class L>
concept CanAssignElement = requires(L list)
{
    list[0] = typename L::value_type{};
};

TEST(ModelReadOnlyViews, CollectionsCannotBeChangedThroughTheirAccessors)
{
    // These checks run at compile time. Together they cover the three ways to write to a list:
    // appending, assigning by index and assigning through an iterator.
    static_assert(!CanAppend<model::ImmutableList<int>>);
    static_assert(!CanAssignElement<model::ImmutableList<int>>);
    static_assert(!std::is_assignable_v<decltype(*std::declval<model::ImmutableList<int>>().begin()), int>);

    // The vector grows to 3 elements after the record was built from it, and the record must still
    // have 2 pages.
    std::vector<int> source{1, 2};
    const Lesson lesson{"a", source, {}};
    source.push_back(3);
    EXPECT_EQ(lesson.pages.size(), 2u) << "the record keeps the collection it was built with";
}

TEST(ModelReadOnlyViews, MapKeepsInsertionOrderAndLastValueOfARepeatedKey)
{
    // The key b comes twice, with 1 and then 3. It keeps its first place and takes the last value,
    // so the keys are b, a and the value found under b is 3.
    const model::ImmutableMap<QString, int> map{{"b", 1}, {"a", 2}, {"b", 3}};
    EXPECT_EQ(map.keys(), (std::vector<QString>{"b", "a"}));
    EXPECT_EQ(*map.find("b"), 3);
    // find answers with a pointer, null for an unknown key, so it has to be tested before it is
    // dereferenced.
    EXPECT_EQ(map.find("c"), nullptr);
}

// ---- dispatch ----

TEST(ModelDispatch, MatchCallsTheCurrentCaseWithItsFields)
{
    // match takes one handler for each case, in the order in which the union lists them. Fields
    // arrive as separate arguments in declared order, so index 2 and length 5 give "page 2/5".
    // Moving a case in the union means moving its handler here.
    const HomeState state = home_state::pageChangedState{2, 5};
    const QString result =
        state.match([] { return QString("initial"); },
                    [](int index, int length) { return QString("page %1/%2").arg(index).arg(length); },
                    [](const DataFailed&, HomeStateStatus) { return QString("error"); },
                    [](HomeStateStatus) { return QString("loading"); },
                    [](const DataSuccess<QString>&, HomeStateStatus) { return QString("response"); });
    EXPECT_EQ(result, "page 2/5");
}

TEST(ModelDispatch, FallbacksWhenNoHandlerIsGiven)
{
    const HomeState loading = home_state::loading{HomeStateStatus::banner};
    const HomeState initial = home_state::initial{};
    const auto isLoading = [](const HomeState& s) {
        // The first argument is the fallback and receives nothing; on<...> ties a handler to a
        // case by type, so its place in the union does not matter.
        return s.matchOr([] { return false; }, model::on<home_state::loading>([](HomeStateStatus) { return true; }));
    };
    EXPECT_TRUE(isLoading(loading));
    EXPECT_FALSE(isLoading(initial));

    // Counts how often the handler runs. It stays 0 when the case does not fit, and the handler
    // returns the new count, so a result of 1 shows both that it ran once and that its value was
    // passed on.
    int calls = 0;
    const auto empty = initial.matchOrEmpty(model::on<home_state::loading>([&](HomeStateStatus) { return ++calls; }));
    EXPECT_EQ(empty, std::nullopt);
    EXPECT_EQ(calls, 0);
    const auto given = loading.matchOrEmpty(model::on<home_state::loading>([&](HomeStateStatus) { return ++calls; }));
    EXPECT_EQ(given, 1);
}

TEST(ModelDispatch, VisitPassesTheCaseValue)
{
    // Unlike match, visit and visitOr hand over the case struct as a whole, so the handler reads
    // e.page itself. A result of -1 would mean that the fallback ran.
    const PurchasedPackagesEvent event = purchased_packages_event::getPackages{3, QString("ab"), false};
    const int page =
        event.visitOr([] { return -1; }, model::on<purchased_packages_event::getPackages>(
                                             [](const purchased_packages_event::getPackages& e) { return e.page; }));
    EXPECT_EQ(page, 3);
    // The four handlers are alike, and the name comes from the static type each one receives. The
    // right name therefore shows that the value arrived as its own case type.
    const QString name = event.visit([](const auto& e) { return std::decay_t<decltype(e)>::zendorTypeName(); },
                                     [](const auto& e) { return std::decay_t<decltype(e)>::zendorTypeName(); },
                                     [](const auto& e) { return std::decay_t<decltype(e)>::zendorTypeName(); },
                                     [](const auto& e) { return std::decay_t<decltype(e)>::zendorTypeName(); });
    EXPECT_EQ(name, "PurchasedPackagesEvent.getPackages");
}

// A union with a single case, enough to see in what form a list field reaches a handler.
struct holder {
    model::ImmutableList<int> items;
    ZENDOR_CASE(Holder, holder, items)
};

TEST(ModelDispatch, ListFieldsArriveAsReadOnlyViews)
{
    const model::Union<holder> value = holder{{4, 5}};
    value.match([](const model::ImmutableList<int>& items) {
        static_assert(!CanAppend<std::decay_t<decltype(items)>>);
        EXPECT_EQ(items.size(), 2u);
    });
}

} // namespace zendor::test_model
