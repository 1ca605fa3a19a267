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

// The "page" query parameter: 1 when absent; anything but a positive whole number is a 400.
std::size_t pageParameter(const httplib::Request& request);

// One page of a list of `total` rows with the pagination, row(index) building only the rows
// of that page; past the last page the list is empty.
Reply pageOfRows(std::size_t total, std::size_t page, const std::function<Json(std::size_t index)>& row,
                 std::size_t pageSize = listPageSize);

} // namespace zendor::devserver
