// What the Persian and Arabic keyboard layouts type, through the fields a user types into,
// against the development backend: the older Persian layout and Arabic ones type the Arabic
// yeh and kaf, which a search must find as the Persian letters.
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/text_label.h"
#include "features/catalogue/api/routes.h"
#include "tests/screens/screens_fixture.h"
#include "tests/test_support/type_text.h"

namespace zendor::test {
namespace {

class PersianKeyboardTest : public ScreensFixture {
protected:
    // The packages' total the list shows once the search typed into its field is answered.
    QString totalFound(const QString& typed)
    {
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
        navigator().pushNamed(routes::packagesList);
        settle();
        auto* field = currentPage()->findChild<PagedListSearchField*>();
        auto* total = currentPage()->findChild<TextLabel*>(QStringLiteral("packagesTotal"));
        if (!field || !total)
            return QStringLiteral("no search field");
        const QString before = total->text();
        typeText(*field, typed);
        EXPECT_TRUE(eventually([&] { return total->text() != before; })) << "the search was not answered";
        settle();
        return total->text();
    }
};

TEST_F(PersianKeyboardTest, ASearchTypedWithArabicLettersFindsWhatThePersianOnesFind)
{
    const std::pair<const char*, const char*> words[] = {{"ژنتيك", "ژنتیک"}, {"رياضي", "ریاضی"}};
    for (const auto& [arabic, persian] : words) {
        SCOPED_TRACE(persian);
        const QString found = totalFound(QString::fromUtf8(persian));
        EXPECT_FALSE(found.startsWith(u'0')) << found.toStdString();
        EXPECT_EQ(totalFound(QString::fromUtf8(arabic)).toStdString(), found.toStdString());
    }
}

} // namespace
} // namespace zendor::test
