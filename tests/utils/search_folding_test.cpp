#include "core/utils/search_folding.h"

#include <gtest/gtest.h>

namespace zendor {
namespace {

TEST(SearchFolded, WritesEachPersianVariantOneWay)
{
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("۱۴۴"), QStringLiteral("144")},
        {QStringLiteral("١٤٤"), QStringLiteral("144")}, // Arabic-Indic
        {QStringLiteral("144"), QStringLiteral("144")},
        {QStringLiteral("كدام"), QStringLiteral("کدام")}, // Arabic kaf
        {QStringLiteral("علي"), QStringLiteral("علی")}, // Arabic yeh
        {QStringLiteral("علی"), QStringLiteral("علی")},
        {QStringLiteral("مصطفى"), QStringLiteral("مصطفی")}, // alef maksura
        {QStringLiteral("می\u200Cخواهم"), QStringLiteral("میخواهم")}, // zero-width non-joiner
        {QStringLiteral("کـــتاب"), QStringLiteral("کتاب")}, // tatweel
        {QStringLiteral("Price ÄB"), QStringLiteral("price äb")},
        {QStringLiteral("ΣΟΦΙΑ و ALI"), QStringLiteral("σοφια و ali")}, // beside Persian, other scripts fold too
        {QStringLiteral("\U00010400ک"), QStringLiteral("\U00010428ک")}, // a letter outside the basic plane
        {QStringLiteral("20% of_x"), QStringLiteral("20% of_x")}, // wildcards are only text
        {QStringLiteral("\u06EF\u06FA\u066A"), QStringLiteral("\u06EF\u06FA\u066A")}, // neighbours stay
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchFolded(c.input), c.expected) << c.input.toStdString();
}

} // namespace
} // namespace zendor
