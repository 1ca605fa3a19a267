#include "core/utils/search_folding.h"

namespace zendor {

namespace {

constexpr char16_t kZeroWidthNonJoiner = u'\u200C';
constexpr char16_t kTatweel = u'\u0640';

char16_t foldedForSearch(char16_t c)
{
    if (c >= u'\u06F0' && c <= u'\u06F9')
        return char16_t(u'0' + (c - u'\u06F0'));
    if (c >= u'\u0660' && c <= u'\u0669')
        return char16_t(u'0' + (c - u'\u0660'));
    switch (c) {
    case u'\u064A': // Arabic yeh
    case u'\u0649': // alef maksura, typed for a final yeh
        return u'\u06CC';
    case u'\u0643': // Arabic kaf
        return u'\u06A9';
    default:
        return c;
    }
}

} // namespace

QString searchFolded(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c != kZeroWidthNonJoiner && c != kTatweel)
            folded.append(QChar(foldedForSearch(c)));
    }
    return std::move(folded).toCaseFolded();
}

} // namespace zendor
