#include "tests/devserver/dev_server_fixture.h"

#include <algorithm>

namespace zendor::devserver::test {
namespace {

// The review needs a long package beside the gift package, in its course and owned by the
// seeded user, with one question that has no correct answer.
TEST(ReviewSeed, TheSeededUserOwnsALongPackageInTheGiftPackagesCourse)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    const auto byId = [&seed](std::int64_t id) {
        return std::find_if(seed.packages.begin(), seed.packages.end(),
                            [id](const SeedPackage& package) { return package.id == id; });
    };
    const auto gift = byId(seed.signUpGiftPackage.value());
    ASSERT_NE(gift, seed.packages.end());
    const std::vector<std::int64_t>& owned = seed.users.at(0).purchasedPackages;

    const auto practice = std::find_if(seed.packages.begin(), seed.packages.end(), [&](const SeedPackage& package) {
        return package.id != gift->id && package.categoryId == gift->categoryId && package.questions.size() >= 30;
    });
    ASSERT_NE(practice, seed.packages.end());
    EXPECT_NE(std::find(owned.begin(), owned.end(), practice->id), owned.end());
    EXPECT_EQ(std::count_if(practice->questions.begin(), practice->questions.end(),
                            [](const Json& question) { return question.at("correct_answer").is_null(); }),
              1);
}

} // namespace
} // namespace zendor::devserver::test
