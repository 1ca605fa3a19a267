#include "tools/devserver/text_search.h"

#include <array>
#include <string_view>
#include <utility>

namespace zendor::devserver {
namespace {

// UTF-8 of the Arabic forms and of the Persian letters they are read as.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPersianForms{{
    {"\xD9\x8A", "\xDB\x8C"}, // yeh
    {"\xD9\x89", "\xDB\x8C"}, // alef maksura
    {"\xD9\x83", "\xDA\xA9"}, // kaf
}};

std::string folded(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [arabic, persian] : kPersianForms) {
            if (std::string_view(text).substr(i, arabic.size()) == arabic) {
                out.append(persian);
                i += arabic.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out.push_back(text[i++]);
    }
    return out;
}

} // namespace

bool holdsSearch(const std::string& text, const std::string& search)
{
    return search.empty() || folded(text).find(folded(search)) != std::string::npos;
}

} // namespace zendor::devserver
