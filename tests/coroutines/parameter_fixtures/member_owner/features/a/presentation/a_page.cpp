#include "features/a/presentation/a_page.h"

namespace zendor::a {

// A member's owner is its page: the controller passed in is watched by nobody.
GuardedTask<> APage::showAnswer(AController& controller)
{
    auto answer = controller.load();
    co_await std::move(answer);
    controller.done();
}

} // namespace zendor::a
