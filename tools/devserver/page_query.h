#pragma once

#include <cstddef>

#include <httplib.h>

namespace zendor::devserver {

// The "page" query of a paged list: 1 when absent; anything but a whole number from 1 up
// is an ApiError 400 naming "page".
std::size_t requestedPage(const httplib::Request& request);

} // namespace zendor::devserver
