#pragma once

#include <cstddef>
#include <string>

namespace zendor::devserver {

// Hex text of `byteCount` bytes from the OpenSSL generator; for tokens.
std::string randomHexText(std::size_t byteCount);

// `digitCount` uniformly drawn decimal digits; for one-time codes.
std::string randomDigits(std::size_t digitCount);

} // namespace zendor::devserver
