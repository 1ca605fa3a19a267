#include "tools/devserver/media.h"

#include <string_view>
#include <vector>

namespace zendor::devserver {

Json withMediaOrigin(Json value, const std::string& origin)
{
    constexpr std::string_view mark = mediaOriginMark;
    // Iterative: seed documents are small, but nothing here recurses.
    std::vector<Json*> pending{&value};
    while (!pending.empty()) {
        Json* node = pending.back();
        pending.pop_back();
        if (node->is_string()) {
            const std::string& text = node->get_ref<const std::string&>();
            // A reference is the mark then a path; the mark in running text stays.
            if (text.starts_with(mark) && text.size() > mark.size() && text[mark.size()] == '/')
                *node = origin + text.substr(mark.size());
        } else if (node->is_structured()) {
            for (Json& child : *node)
                pending.push_back(&child);
        }
    }
    return value;
}

} // namespace zendor::devserver
