#pragma once

#include <cstddef>
#include <functional>

#include "tools/devserver/envelope.h"
#include "tools/devserver/json.h"

namespace httplib {
struct Request;
}

namespace zendor::devserver {

inline constexpr std::size_t listPageSize = 20;

// The "page" query parameter of every list: 1 when absent, else a whole number from 1 to
// `largestPage` in plain digits; anything else (empty, zero, a sign, a fraction, more) is
// ApiError 400 on "page". A page past the last is an empty one.
inline constexpr std::size_t largestPage = 999999;
std::size_t pageParameter(const httplib::Request& request);

// One page of a list of `total` rows with the pagination, row(index) building only the rows
// of that page; past the last page the list is empty.
Reply pageOfRows(std::size_t total, std::size_t page, const std::function<Json(std::size_t index)>& row,
                 std::size_t pageSize = listPageSize);

} // namespace zendor::devserver
