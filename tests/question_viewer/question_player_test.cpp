#include "features/question_bank/api/presentation/question_player.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include "tests/question_viewer/viewer_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <vector>

namespace zendor {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;

// What a page's state holds for its player: the chosen option and the question it belongs to.
struct PlayerState {
    int questionIndex = 0;
    std::optional<qint64> chosen;
};

// How a page turns its state into each question's inputs.
struct Configuration {
    const char* name;
    std::function<QuestionViewInputs(const TestItemEntity&, int index, const PlayerState&)> inputs;
    // The chosen value that marks the second option.
    qint64 secondOption;
};

class QuestionPlayerTest : public test::ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        for (qint64 id = 1; id <= 3; ++id) {
            TestItemEntity item = persianQuestion();
            item.id = id;
            questions.push_back(item);
        }
        newPlayer();
    }

    void newPlayer()
    {
        player = std::make_unique<QuestionPlayer>(QuestionPlayerParts{.services = services(), .clock = clock});
        player->resize(540, 700);
        player->show();
    }

    void show(const Configuration& configuration)
    {
        player->showQuestions({.identity = questions.data(), .count = static_cast<int>(questions.size())},
                              [this, &configuration](int index) {
                                  return configuration.inputs(questions.at(static_cast<std::size_t>(index)), index,
                                                              state);
                              });
    }

    QuestionView* view(int index) const { return player->pager()->questionView(index); }

    std::vector<TestItemEntity> questions;
    PlayerState state;
    std::unique_ptr<QuestionPlayer> player;
};

// An exam keeps its choices by question id (the ids here are the index + 1).
model::ImmutableMap<qint64, qint64> examAnswers(const PlayerState& s)
{
    if (!s.chosen)
        return {};
    return {{s.questionIndex + 1, *s.chosen}};
}

const Configuration kConfigurations[] = {
    {"review",
     [](const TestItemEntity& item, int index, const PlayerState& s) {
         return reviewQuestionInputs(item, index, {.index = s.questionIndex, .chosen = s.chosen}, {});
     },
     12},
    {"exam with option ids",
     [](const TestItemEntity& item, int, const PlayerState& s) {
         return examQuestionInputs(item, examAnswers(s), true, {});
     },
     12},
    {"exam with positions",
     [](const TestItemEntity& item, int, const PlayerState& s) {
         return examQuestionInputs(item, examAnswers(s), false, {});
     },
     2},
};

// A choice made while the player slides to the next question marks the page it was made on, on
// the same page widgets, and the slide goes on to its end.
TEST_F(QuestionPlayerTest, AStateChangeUpdatesTheBuiltPagesInPlaceWhileTheySlide)
{
    for (const Configuration& configuration : kConfigurations) {
        SCOPED_TRACE(configuration.name);
        state = {};
        newPlayer();
        show(configuration);
        const QPointer<QuestionView> first = view(0);
        const QPointer<QuestionView> second = view(1);
        ASSERT_TRUE(first && second);

        player->pager()->next();
        clock.advance(100ms);
        state = {.questionIndex = 0, .chosen = configuration.secondOption};
        show(configuration);

        ASSERT_TRUE(first && second) << "the pages were rebuilt";
        EXPECT_EQ(view(0), first.data());
        EXPECT_TRUE(first->optionRow(2)->appearance().marked);
        EXPECT_FALSE(second->optionRow(2)->appearance().marked) << "the choice is its own question's";
        EXPECT_TRUE(player->pager()->pageView()->isAnimating());
        clock.advance(400ms);
        EXPECT_DOUBLE_EQ(player->pager()->pageView()->position(), 1.0);
    }
}

// In place the pages keep what they read at their build: a redraw builds them again, so a
// changed display setting reaches them.
TEST_F(QuestionPlayerTest, ARedrawBuildsThePagesAgainWithTheSettingsOfNow)
{
    show(kConfigurations[0]);
    const QPointer<QuestionView> before = view(0);
    ASSERT_TRUE(before);
    const double size = before->display().fontSize + 4;
    preferences->setTestFontSize(size);

    show(kConfigurations[0]);
    EXPECT_EQ(view(0), before.data());
    player->redraw();
    ASSERT_NE(view(0), nullptr);
    EXPECT_NE(view(0), before.data());
    EXPECT_EQ(view(0)->display().fontSize, size);
}

} // namespace
} // namespace zendor
