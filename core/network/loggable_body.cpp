#include "core/network/loggable_body.h"

#include "core/base/json.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zendor {
namespace {

constexpr std::array<std::string_view, 14> secretKeys = {
    "access", "refresh", "token",    "access_token",     "refresh_token", "fcm_token",     "firebase_token",
    "code",   "otp",     "password", "user_card_number", "card_number",   "national_code", "redirect_url",
};

bool isSecretKey(std::string_view key)
{
    for (const std::string_view secret : secretKeys)
        if (key == secret)
            return true;
    return false;
}

// The most of a body one log line carries.
constexpr std::size_t kLoggedBytes = 16 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// How a token's scan ended: whole, cut by the end of the text, or on a byte JSON does not allow there.
enum class Scan { whole, cut, bad };

// The string token starting at the quote at `at`; `end` is just past its closing quote.
Scan scanString(std::string_view text, std::size_t at, std::size_t& end)
{
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            end = i + 1;
            return Scan::whole;
        } else if (c < 0x20) {
            return Scan::bad;
        }
    }
    end = text.size();
    return Scan::cut;
}

// A number or a literal; cut by the end of the text, a start of one.
Scan scanScalar(std::string_view text, std::size_t at, std::size_t& end)
{
    end = text.find_first_of(" \t\r\n,:]}", at);
    end = end == std::string_view::npos ? text.size() : end;
    const std::string_view token = text.substr(at, end - at);
    const bool cut = end == text.size();
    const bool number = !token.empty() && (token[0] == '-' || (token[0] >= '0' && token[0] <= '9')) &&
                        token.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
    bool literal = false;
    for (const std::string_view word : {std::string_view("true"), std::string_view("false"), std::string_view("null")})
        literal = literal || (cut ? !token.empty() && word.starts_with(token) : token == word);
    if (!number && !literal)
        return Scan::bad;
    return cut ? Scan::cut : Scan::whole;
}

// An object or an array, whatever it holds.
Scan scanStructure(std::string_view text, std::size_t at, std::size_t& end)
{
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const Scan string = scanString(text, i, i);
            if (string != Scan::whole) {
                end = i;
                return string;
            }
            --i;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            end = i + 1;
            return Scan::whole;
        }
    }
    end = text.size();
    return Scan::cut;
}

// Copies the JSON at the start of a text token by token, without its spacing and with the
// value of every secret key masked. Nothing is parsed into a value, so the cost is the text's.
// The copy stops where the text ends or stops being JSON: everything copied was checked to be
// JSON up to there, so no secret can pass as something else.
class MaskedJsonCopy {
public:
    explicit MaskedJsonCopy(std::string_view text) : text_(text) { copy_.reserve(text.size()); }

    // The copy, and whether it holds the whole text.
    std::pair<std::string, bool> run()
    {
        for (;;) {
            while (at_ < text_.size() && isSpace(text_[at_]))
                ++at_;
            if (at_ == text_.size())
                return {std::move(copy_), expect_ == Expect::nothing};
            if (!step(text_[at_]))
                return {std::move(copy_), false};
        }
    }

private:
    enum class Expect { value, valueOrEnd, key, keyOrEnd, colon, commaOrEnd, nothing };

    bool step(char c)
    {
        switch (expect_) {
        case Expect::value:
            return value(c);
        case Expect::valueOrEnd:
            return c == ']' ? close(c) : value(c);
        case Expect::key:
            return c == '"' && key();
        case Expect::keyOrEnd:
            return c == '}' ? close(c) : c == '"' && key();
        case Expect::colon:
            return c == ':' && punctuation(c, Expect::value);
        case Expect::commaOrEnd:
            return c == ',' ? punctuation(c, open_.back() == '{' ? Expect::key : Expect::value) : close(c);
        case Expect::nothing:
            return false;
        }
        return false;
    }

    bool value(char c)
    {
        if (maskNext_)
            return masked(c);
        if (c == '{' || c == '[') {
            open_.push_back(c);
            return punctuation(c, c == '{' ? Expect::keyOrEnd : Expect::valueOrEnd);
        }
        std::size_t end = 0;
        const Scan scan = c == '"' ? scanString(text_, at_, end) : scanScalar(text_, at_, end);
        if (scan == Scan::bad)
            return false;
        copy_.append(text_.substr(at_, end - at_));
        return scan == Scan::whole && ended(end);
    }

    bool masked(char c)
    {
        maskNext_ = false;
        std::size_t end = 0;
        const Scan scan = c == '"'               ? scanString(text_, at_, end)
                          : c == '{' || c == '[' ? scanStructure(text_, at_, end)
                                                 : scanScalar(text_, at_, end);
        if (scan == Scan::bad)
            return false;
        const std::string_view token = text_.substr(at_, end - at_);
        copy_.append(token == "null" ? token : std::string_view(R"("***")"));
        return scan == Scan::whole && ended(end);
    }

    bool key()
    {
        std::size_t end = 0;
        const Scan scan = scanString(text_, at_, end);
        if (scan == Scan::bad)
            return false;
        const std::string_view token = text_.substr(at_, end - at_);
        copy_.append(token);
        if (scan == Scan::cut)
            return false;
        if (token.find('\\') == std::string_view::npos) {
            maskNext_ = isSecretKey(token.substr(1, token.size() - 2));
        } else {
            // An escaped key is compared as it reads: "tok\u0065n" is "token".
            const Json decoded = json::parseOrDiscarded(token);
            if (!decoded.is_string())
                return false;
            maskNext_ = isSecretKey(decoded.get_ref<const std::string&>());
        }
        at_ = end;
        expect_ = Expect::colon;
        return true;
    }

    bool close(char c)
    {
        if (open_.empty() || open_.back() != (c == '}' ? '{' : '['))
            return false;
        open_.pop_back();
        copy_ += c;
        return ended(at_ + 1);
    }

    bool punctuation(char c, Expect next)
    {
        copy_ += c;
        ++at_;
        expect_ = next;
        return true;
    }

    // A value ended just before `end`.
    bool ended(std::size_t end)
    {
        at_ = end;
        expect_ = open_.empty() ? Expect::nothing : Expect::commaOrEnd;
        return true;
    }

    const std::string_view text_;
    std::string copy_;
    std::size_t at_ = 0;
    Expect expect_ = Expect::value;
    std::vector<char> open_; // '{' and '[' of the values not yet closed
    bool maskNext_ = false;
};

// Drops the start of a UTF-8 sequence that the cut left unfinished at the end.
void dropBrokenTail(std::string& text)
{
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return;
    --lead;
    const auto first = static_cast<unsigned char>(text[lead]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (text.size() - lead < length)
        text.resize(lead);
}

} // namespace

QString loggableBody(QByteArrayView body)
{
    const std::string_view all(body.data(), static_cast<std::size_t>(body.size()));
    // The mask starts where the parser starts reading, a byte order mark skipped as it does.
    const std::size_t first = json::valueStart(all.substr(0, kLoggedBytes));
    const bool json = first < all.size() && (all[first] == '{' || all[first] == '[');
    const std::string_view start = all.substr(0, json ? first + kLoggedBytes : kLoggedBytes);
    auto [text, whole] = json ? MaskedJsonCopy(start.substr(first)).run() : std::pair(std::string(start), true);
    whole = whole && start.size() == all.size();
    if (whole)
        return QString::fromStdString(text);
    dropBrokenTail(text);
    return QString::fromStdString(text) + QStringLiteral("… [%1 bytes in all]").arg(body.size());
}

} // namespace zendor
