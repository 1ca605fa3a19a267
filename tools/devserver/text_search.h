#pragma once

#include <string>

namespace zendor::devserver {

// Whether `text` holds `search`, both compared with the Arabic yeh, alef maksura and kaf as the
// Persian letters, as the real server compares: older Persian layouts and Arabic ones type
// those forms for the same words. An empty search is held by every text.
bool holdsSearch(const std::string& text, const std::string& search);

} // namespace zendor::devserver
