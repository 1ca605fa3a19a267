/*
 * Tests browsing of the category tree, in which a root has fields and a field has courses. The API
 * tests cover paging, search, suggestions and refusals on a small tree built by the fixture, and
 * one checks that the exam call answers with a catalogue package. The seed tests work without a
 * server: one walks the development seed's parent links to count fields and courses, the other
 * makes sure the parser refuses a suggestion that is not a field.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/seed.h"

#include <set>

namespace zendor::devserver::test {
namespace {

// Two roots with 21 fields (two of one title), courses under two of them, a suggested pair.
class CategoryApiTest : public DevServerFixture {
protected:
    // Adds to the common seed's root 10 and field 100. With 201, 102 and the 18 fields from 110 to
    // 127 there are 21 fields, one more than a page holds. Fields 201 and 102 share a title under
    // different roots, and each has one course.
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        Json categories = Json::array({Json{{"id", 20}, {"title", "علوم تجربی"}, {"parent", nullptr}},
                                       Json{{"id", 201}, {"title", "شیمی"}, {"parent", 20}},
                                       Json{{"id", 2011}, {"title", "شیمی آلی"}, {"parent", 201}},
                                       Json{{"id", 102}, {"title", "شیمی"}, {"parent", 10}},
                                       Json{{"id", 1021}, {"title", "شیمی معدنی"}, {"parent", 102}}});
        for (int id = 110; id < 128; ++id)
            categories.push_back(Json{{"id", id}, {"title", "رشته " + std::to_string(id)}, {"parent", 10}});
        seed["category_browsing"] = Json{{"categories", categories}, {"suggested_fields", Json::array({201, 100})}};
        return seed;
    }

    void SetUp() override
    {
        DevServerFixture::SetUp();
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    // Keeps the order of the answer, so comparing with a vector checks the order of rows as well.
    static std::vector<std::int64_t> idsOf(const Answer& answer)
    {
        std::vector<std::int64_t> ids;
        for (const Json& row : answer.body.at("data"))
            ids.push_back(row.at("id").get<std::int64_t>());
        return ids;
    }

    std::string access;
};

TEST_F(CategoryApiTest, FieldsComeTwentyAPageWithTheirRootsTitle)
{
    const Answer first = get("quiz/category/list", access);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body.at("data").size(), 20U);
    // The parent is sent as the root's title, not as the nested object that package rows carry.
    EXPECT_EQ(first.body.at("data").at(0), Json::parse(R"({"id": 100, "title": "ریاضیات", "parent": "ریاضی فیزیک"})"));
    const Json& pagination = first.body.at("metadata").at("pagination");
    EXPECT_EQ(pagination.at("total"), 21);
    EXPECT_EQ(pagination.at("last_page"), 2);
    const Answer second = get("quiz/category/list?page=2", access);
    // Field 201 comes last although it is seeded before 102, so the listing does not follow the
    // order of the seed.
    EXPECT_EQ(idsOf(second), (std::vector<std::int64_t>{201}));
    EXPECT_TRUE(get("quiz/category/list?page=3", access).body.at("data").empty());
}

TEST_F(CategoryApiTest, CoursesSearchAndSuggestions)
{
    EXPECT_EQ(idsOf(get("quiz/category/list/201", access)), (std::vector<std::int64_t>{2011}));
    EXPECT_EQ(idsOf(get("quiz/category/list/102", access)), (std::vector<std::int64_t>{1021}));
    // For a course the parent is the title of its field, one level up, not that of the root.
    EXPECT_EQ(get("quiz/category/list/102", access).body.at("data").at(0).at("parent"), "شیمی");
    // "شیمی" percent-encoded: the two fields of that title.
    const Answer found = get("quiz/category/list?search=%D8%B4%DB%8C%D9%85%DB%8C", access);
    EXPECT_EQ(idsOf(found), (std::vector<std::int64_t>{102, 201}));
    EXPECT_EQ(found.body.at("metadata").at("pagination").at("total"), 2);
    // "شيمى" with the Arabic yeh and alef maksura, as Arabic layouts type it.
    EXPECT_EQ(idsOf(get("quiz/category/list?search=%D8%B4%D9%8A%D9%85%D9%89", access)),
              (std::vector<std::int64_t>{102, 201}));
    // Suggestions keep their seeded order, 201 before 100, even though the field list puts 100
    // first.
    EXPECT_EQ(idsOf(get("quiz/suggested-field", access)), (std::vector<std::int64_t>{201, 100}));
}

TEST_F(CategoryApiTest, RefusesBadPagesUnknownCategoriesAndStrangers)
{
    // The page number is checked by the field list, the course list and the suggestions alike, so
    // each gets one bad value.
    for (const char* path :
         {"quiz/category/list?page=0", "quiz/category/list/201?page=x", "quiz/suggested-field?page=-1"}) {
        const Answer bad = get(path, access);
        EXPECT_EQ(bad.status, 400) << path;
        EXPECT_FALSE(bad.body.at("metadata").at("error").at("detail").get<std::string>().empty());
    }
    EXPECT_EQ(get("quiz/category/list/999", access).status, 404);
    EXPECT_EQ(get("quiz/category/list").status, 401);
}

TEST_F(CategoryApiTest, TheExamQuestionsPackageIsTheCataloguesRecord)
{
    const Answer found =
        post("exam/exam-quiz-package-result", R"({"quiz_pack_id": 501, "exam_id": 9, "category_id": 100})", access);
    ASSERT_EQ(found.status, 200) << found.body.dump();
    EXPECT_EQ(found.body.at("data").at("id"), 501);
    EXPECT_EQ(found.body.at("data").at("user_purchased"), true);
    // In turn: no quiz_pack_id, a quiz_pack_id sent as text, and no category_id. Each is a
    // malformed request and gets 400, while a well-formed id that matches no package gets 404
    // below.
    for (const char* body :
         {R"({"exam_id": 9, "category_id": 100})", R"({"quiz_pack_id": "501", "exam_id": 9, "category_id": 100})",
          R"({"quiz_pack_id": 501, "exam_id": 9})"})
        EXPECT_EQ(post("exam/exam-quiz-package-result", body, access).status, 400) << body;
    EXPECT_EQ(
        post("exam/exam-quiz-package-result", R"({"quiz_pack_id": 9999, "exam_id": 9, "category_id": 100})", access)
            .status,
        404);
}

TEST(CategorySeed, OffersTwoPagesOfFieldsAndSameTitledFieldsUnderTwoRoots)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    // Holds pointers into seed.categories, which stay valid because the seed is const and outlives
    // the map.
    std::map<std::int64_t, const SeedCategory*> byId;
    for (const SeedCategory& category : seed.categories)
        byId[category.id] = &category;
    std::map<std::string, std::set<std::int64_t>> rootsOfTitle;
    std::set<std::int64_t> fieldsWithCourses;
    int fields = 0;
    for (const SeedCategory& category : seed.categories) {
        if (!category.parent)
            continue;
        // at() throws if a parent id is not in the list, so a broken link fails the test here.
        const SeedCategory* parent = byId.at(*category.parent);
        // Depth is worked out from the parents. With the fixture's numbers, 201 has parent 20,
        // which has none, so 201 is a field; 2011 has parent 201 and grandparent 20, so it is a
        // course and marks 201 as having one. Deeper categories would count as neither.
        if (!parent->parent) {
            ++fields;
            rootsOfTitle[category.title].insert(parent->id);
        } else if (!byId.at(*parent->parent)->parent) {
            fieldsWithCourses.insert(parent->id);
        }
    }
    // More than 20 fields are needed for the list to reach a second page.
    EXPECT_GT(fields, 20);
    // The purchased list's own roots hang their courses on the root; the browsing tree's fields
    // all have courses, the suggested ones among them.
    EXPECT_GT(fieldsWithCourses.size(), 20U);
    for (const std::int64_t suggested : seed.suggestedFields)
        EXPECT_TRUE(fieldsWithCourses.count(suggested)) << "suggested field " << suggested << " has courses";
    // The map gathers the roots under which each field title occurs, so a set of two or more means
    // the same title appears under different roots.
    EXPECT_TRUE(
        std::any_of(rootsOfTitle.begin(), rootsOfTitle.end(), [](const auto& t) { return t.second.size() > 1; }));
    // Needed because the loop over the suggestions would pass without checking a thing if there
    // were none.
    EXPECT_FALSE(seed.suggestedFields.empty());
}

TEST(CategorySeed, RefusesASuggestedCategoryThatIsNoField)
{
    Json document = testSeedDocument();
    // Category 10 exists but is a root, so the refusal is about its level in the tree, not about
    // an unknown id.
    document["category_browsing"] = Json{{"categories", Json::array()}, {"suggested_fields", Json::array({10})}};
    EXPECT_THROW(parseSeed(document), SeedError);
}

} // namespace
} // namespace zendor::devserver::test
