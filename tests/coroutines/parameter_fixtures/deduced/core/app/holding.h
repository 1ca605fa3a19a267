#pragma once

#include <type_traits>

namespace zendor {

// Its task type is the operation's: only its body says it is a coroutine.
template <class Service, class Operation>
auto callOn(Service& service, Operation operation) -> std::invoke_result_t<Operation&, Service&>
{
    co_return co_await operation(service);
}

} // namespace zendor
