/*
 * Exercises records that are read from and written to JSON through a table pairing each field with
 * a key. Text is parsed to Json, handed to fromJson, and the record is compared with an expected
 * one or dumped again and compared as text. Book holds Chapter records as a list and as an
 * optional field, so one parse covers nesting, while Shelf uses the table form that leaves empty
 * fields out. The last test sends a sign-in answer through the application's own model and on to
 * its entity.
 */
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/auth/data/verify_model.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::auth;
namespace {

struct Chapter {
    std::optional<qint64> number;
    QString title;
    ZENDOR_RECORD(Chapter, number, title)
    ZENDOR_JSON_KEYS(Chapter, (number, "chapter_number"), (title, "title"))
};

// Keys in another order than the fields, to show the written order is the table's.
struct Book {
    bool published = false;
    std::optional<double> price;
    model::ImmutableList<Chapter> chapters;
    // Two levels of emptiness: the whole list may be missing, and so may each entry. The text [5,
    // null] gives a list of two, the second entry empty.
    std::optional<model::ImmutableList<std::optional<qint64>>> ratings;
    std::optional<Chapter> preface;
    // Raw Json takes a value of whatever kind, which is why the tests can pass an object in one
    // place and a plain 0 in another.
    Json extra;
    ZENDOR_RECORD(Book, published, price, chapters, ratings, preface, extra)
    ZENDOR_JSON_KEYS(Book, (preface, "preface"), (published, "is_published"), (price, "price"), (chapters, "chapters"),
                     (ratings, "ratings"), (extra, "extra"))
};

struct Shelf {
    std::optional<QString> label;
    std::optional<Book> book;
    ZENDOR_RECORD(Shelf, label, book)
    ZENDOR_JSON_PRESENT_KEYS(Shelf, (label, "label"), (book, "book"))
};

TEST(JsonForm, ReadsAndWritesNestedRecordsAndListsInTheTablesOrder)
{
    // The keys come in a different order from both the fields and the table, the price is a whole
    // number for a double field, and preface is left out.
    const Json source = Json::parse(R"({"extra": {"a": [1]}, "chapters": [{"chapter_number": 1, "title": "آغاز"},
        {"title": "دوم", "chapter_number": null}], "ratings": [5, null], "price": 12, "is_published": true})");
    const Book book = Book::fromJson(source);

    const Book expected{.published = true,
                        .price = 12.0,
                        .chapters = {Chapter{1, "آغاز"}, Chapter{std::nullopt, "دوم"}},
                        .ratings = model::ImmutableList<std::optional<qint64>>{5, std::nullopt},
                        .preface = std::nullopt,
                        .extra = Json{{"a", {1}}}};
    EXPECT_EQ(book, expected) << model::toText(book).toStdString();
    // The dumped text is compared because the order of keys is part of what is tested. The price
    // read from 12 comes out as 12.0, and the absent preface is written as null.
    EXPECT_EQ(book.toJson().dump(),
              R"({"preface":null,"is_published":true,"price":12.0,"chapters":[{"chapter_number":1,"title":"آغاز"},)"
              R"({"chapter_number":null,"title":"دوم"}],"ratings":[5,null],"extra":{"a":[1]}})");
    EXPECT_EQ(Book::fromJson(book.toJson()), book);
}

TEST(JsonForm, AbsentAndNullAreBothEmptyOnReading)
{
    // The keys that are not optional stay in both texts, so that only price, ratings and preface
    // differ between them.
    const Json absent = Json::parse(R"({"is_published": false, "chapters": [], "extra": 0})");
    const Json null = Json::parse(
        R"({"is_published": false, "chapters": [], "extra": 0, "price": null, "ratings": null, "preface": null})");
    EXPECT_EQ(Book::fromJson(absent), Book::fromJson(null));
    EXPECT_EQ(Book::fromJson(absent).price, std::nullopt);
}

TEST(JsonForm, PresentKeysLeaveEmptyFieldsOut)
{
    // With both fields empty no key is left, whereas Book's table writes null for an empty field.
    EXPECT_EQ(Shelf{}.toJson().dump(), "{}");
    EXPECT_EQ((Shelf{.label = QString("A")}).toJson().dump(), R"({"label":"A"})");
}

TEST(JsonForm, WrongKindsThrowNamingTheKey)
{
    // A message names the nearest key, not the whole path. A bad list entry carries its index, as
    // in chapters[1], but a bad field inside an entry is named by its own key, chapter_number,
    // with no mention of the list. At the top level there is no key, so the record's name, Book,
    // stands in.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"is_published": 1, "chapters": [], "extra": 0})", R"(JSON value "is_published" is not a truth value)"},
        {R"({"is_published": true, "chapters": [], "extra": 0, "price": "12"})",
         R"(JSON value "price" is not a number)"},
        {R"({"is_published": true, "chapters": {}, "extra": 0})", R"(JSON value "chapters" is not a list)"},
        {R"({"is_published": true, "chapters": [{"title": "a"}, 3], "extra": 0})",
         R"(JSON value "chapters[1]" is not an object)"},
        {R"({"is_published": true, "chapters": [null], "extra": 0})", R"(JSON value "chapters[0]" is not an object)"},
        {R"({"is_published": true, "chapters": [{"title": "a", "chapter_number": 1.5}], "extra": 0})",
         R"(JSON value "chapter_number" is not an integer)"},
        {R"({"is_published": true, "chapters": [], "extra": 0, "ratings": ["5"]})",
         R"(JSON value "ratings[0]" is not an integer)"},
        {R"({"is_published": true, "chapters": [], "extra": 0, "preface": []})",
         R"(JSON value "preface" is not an object)"},
        // A field that is not optional must be there.
        {R"({"chapters": [], "extra": 0})", R"(JSON value "is_published" is not a truth value)"},
        {R"({"is_published": true, "chapters": [{"chapter_number": 1}], "extra": 0})",
         R"(JSON value "title" is not a text)"},
        {R"([1])", R"(JSON value "Book" is not an object)"},
    };
    for (const auto& c : cases) {
        try {
            Book::fromJson(Json::parse(c.json));
            // Reached only when fromJson returns normally; without it a value wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const json::KindError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
}

TEST(JsonForm, VerifyAnswerReadsTheGrantedPackageWithItsCategoryChain)
{
    const Json answer = Json::parse(R"({"data": {"created": true, "refresh": "r", "access": "a",
        "quiz_package": {"id": 501, "category": {"id": 3, "title": "کنکور",
        "parent": {"id": 1, "title": "همه", "parent": null}}, "title": "ریاضی"}}})");
    const VerifyModel model = VerifyModel::fromJson(answer);
    // Stops the test before the dereferences below if a level of the answer came back empty.
    ASSERT_TRUE(model.data && model.data->quizPackage && model.data->quizPackage->category);
    const question_bank::CategoryBean& category = *model.data->quizPackage->category;
    ASSERT_TRUE(category.parent);
    EXPECT_EQ(category.parent->title, QString("همه"));
    // The JSON null at the root category becomes a null pointer, which ends the chain.
    EXPECT_EQ(category.parent->parent, nullptr);
    // The package record has more fields than this answer sends; those read back as null.
    const Json written = model.toJson();
    // The whole category subtree must survive the round trip, including the explicit null parent
    // of the outermost one.
    EXPECT_EQ(written.at("data").at("quiz_package").at("category"), answer["data"]["quiz_package"]["category"]);
    EXPECT_EQ(written.at("data").at("quiz_package").at("price"), nullptr);
    EXPECT_EQ(written.at("data").at("access"), "a");

    const VerifyEntity entity = toVerifyEntity(model);
    ASSERT_TRUE(entity.quizPackage && entity.quizPackage->category && entity.quizPackage->category->parent);
    EXPECT_EQ(entity.quizPackage->id, 501);
    EXPECT_EQ(entity.quizPackage->category->parent->id, 1);
    EXPECT_EQ(entity.access, QString("a"));

    // Only the type of the error is checked here, not its text.
    EXPECT_THROW(VerifyModel::fromJson(Json::parse(R"({"data": {"quiz_package": {"category": {"parent": 7}}}})")),
                 json::KindError);
}

} // namespace
} // namespace zendor
