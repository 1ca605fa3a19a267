/*
 * Wraps an AppException as the failure that gets thrown.
 */
#include "core/network/data_state.h"

namespace zendor {

// A null error becomes a plain AppException, so what() can dereference it unchecked.
DataFailed::DataFailed(AppExceptionPtr error)
    : identity_(std::make_shared<const Identity>(Identity{error ? std::move(error) : makeAppException<AppException>()}))
{
}

DataFailed DataFailed::fromCurrentException()
{
    try {
        throw;
    } catch (const DataFailed& failed) {
        // The copy shares identity_, so it still equals the caught one.
        return failed;
    } catch (...) {
        return DataFailed(currentAppException());
    }
}

const char* DataFailed::what() const noexcept
{
    return error()->what();
}

} // namespace zendor
