/*
 * Finds the "text" string of a JSON object in one forward scan. text() walks the top-level
 * members, passes over other values through skipValue and skipContainer, and decodes the string it
 * returns. The helpers share the position at_ and move it past what they read; after a failure it
 * isn't restored, so the whole reading is given up.
 */
#include "features/question_bank/database/content_text.h"

namespace zendor::question_bank {

namespace {

// Deeper values are refused: no content nests, and the reader recurses once a level.
constexpr int kMaxContentDepth = 32;

// Holds a view and no copy, so the JSON must outlive the reader; the returned QString owns its
// characters.
class ContentTextReader {
public:
    explicit ContentTextReader(QStringView json) : json_(json) {}

    std::optional<QString> text()
    {
        skipBlanks();
        if (!take(u'{'))
            return std::nullopt;
        skipBlanks();
        if (take(u'}'))
            return std::nullopt;
        while (true) {
            bool isTextKey = false;
            if (!readKey(&isTextKey))
                return std::nullopt;
            skipBlanks();
            if (!take(u':'))
                return std::nullopt;
            skipBlanks();
            // A "text" member with another kind of value is skipped like any other:
            // {"text":1,"text":"a"} gives "a". What follows the taken string isn't looked at.
            if (isTextKey && peek() == u'"') {
                QString value;
                return readString(&value) ? std::optional(value) : std::nullopt;
            }
            if (!skipValue(1))
                return std::nullopt;
            skipBlanks();
            if (!take(u','))
                return std::nullopt; // the end of the object, or not JSON
            skipBlanks();
        }
    }

private:
    // A null character stands for the end; it equals none of the characters looked for, so callers
    // of peek and take need no bounds check.
    char16_t peek() const { return at_ < json_.size() ? json_[at_].unicode() : u'\0'; }

    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }

    void skipBlanks()
    {
        while (peek() == u' ' || peek() == u'\t' || peek() == u'\n' || peek() == u'\r')
            ++at_;
    }

    static int hexValue(char16_t c)
    {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    }

    // Called just after a backslash, with at_ on the character that names the escape. With `out`
    // null the escape is checked but not stored.
    bool readEscape(QString* out)
    {
        const char16_t c = peek();
        ++at_;
        char16_t decoded = 0;
        switch (c) {
        case u'"':
        case u'\\':
        case u'/':
            decoded = c;
            break;
        case u'b':
            decoded = u'\b';
            break;
        case u'f':
            decoded = u'\f';
            break;
        case u'n':
            decoded = u'\n';
            break;
        case u'r':
            decoded = u'\r';
            break;
        case u't':
            decoded = u'\t';
            break;
        case u'u':
            // Four digits are required: 0041 builds 0, 0, 4, then 4 * 16 + 1 = 65, the letter A.
            // The end of the input isn't a digit and fails too.
            for (int digit = 0; digit < 4; ++digit) {
                const int value = hexValue(peek());
                if (value < 0)
                    return false;
                decoded = char16_t(decoded * 16 + value);
                ++at_;
            }
            break; // a surrogate pair arrives as two escapes, each one UTF-16 unit
        default:
            return false;
        }
        if (out)
            out->append(QChar(decoded));
        return true;
    }

    // At a key's opening quote: whether it is "text". A key is decoded only when it holds an escape.
    bool readKey(bool* isText)
    {
        const qsizetype quote = at_;
        if (!readString(nullptr))
            return false;
        // at_ is now past the closing quote, so both quotes come off the length: with the quote at
        // 1 and at_ at 7, four characters from 2 remain.
        const QStringView raw = json_.sliced(quote + 1, at_ - quote - 2);
        if (!raw.contains(u'\\')) {
            *isText = raw == u"text";
            return true;
        }
        // Reads the same key again, this time decoding; the first pass has already accepted it, so
        // the result needs no check.
        const qsizetype end = at_;
        at_ = quote;
        QString key;
        readString(&key);
        at_ = end;
        *isText = key == u"text";
        return true;
    }

    // At a string's opening quote; its decoded text goes to `out` unless that is null.
    bool readString(QString* out)
    {
        if (!take(u'"'))
            return false;
        // Most texts have no escape: taken whole.
        const qsizetype start = at_;
        while (at_ < json_.size() && json_[at_] != u'"' && json_[at_] != u'\\')
            ++at_;
        if (out)
            out->append(json_.sliced(start, at_ - start));
        // Goes on from the first quote or backslash; running out of input means the string was
        // never closed.
        while (at_ < json_.size()) {
            const char16_t c = json_[at_++].unicode();
            if (c == u'"')
                return true;
            if (c == u'\\') {
                if (!readEscape(out))
                    return false;
            } else if (out) {
                out->append(QChar(c));
            }
        }
        return false;
    }

    // The opening bracket is already taken. After a comma another entry must follow, so [1,] is
    // refused.
    bool skipContainer(char16_t close, bool members, int depth)
    {
        skipBlanks();
        if (take(close))
            return true;
        while (true) {
            if (members) {
                if (!readString(nullptr))
                    return false;
                skipBlanks();
                if (!take(u':'))
                    return false;
                skipBlanks();
            }
            if (!skipValue(depth + 1))
                return false;
            skipBlanks();
            if (take(close))
                return true;
            if (!take(u','))
                return false;
            skipBlanks();
        }
    }

    bool skipValue(int depth)
    {
        // A top-level member's value has depth 1 and each container adds one, so the contents of a
        // 32nd nested container are refused.
        if (depth > kMaxContentDepth)
            return false;
        if (peek() == u'"')
            return readString(nullptr);
        if (take(u'{'))
            return skipContainer(u'}', true, depth);
        if (take(u'['))
            return skipContainer(u']', false, depth);
        // A number, true, false or null.
        const qsizetype start = at_;
        while (at_ < json_.size()) {
            const char16_t c = json_[at_].unicode();
            const bool part = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'+' ||
                              c == u'.' || c == u'E';
            if (!part)
                break;
            ++at_;
        }
        // Only the extent of the value matters, so its spelling isn't checked; an empty run means
        // no value stood here.
        return at_ > start;
    }

    QStringView json_;
    qsizetype at_ = 0;
};

} // namespace

std::optional<QString> contentTextOf(QStringView json)
{
    return ContentTextReader(json).text();
}

} // namespace zendor::question_bank
