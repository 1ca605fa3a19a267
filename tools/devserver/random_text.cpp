/*
 * Turns bytes from RAND_bytes into text, as two hex digits per byte or as decimal digits, and
 * throws rather than return text when the generator fails.
 */
#include "tools/devserver/random_text.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <openssl/rand.h>

namespace zendor::devserver {
namespace {

void fillRandom(unsigned char* bytes, std::size_t count)
{
    // Only 1 means success; on any other result the bytes must not be used.
    if (RAND_bytes(bytes, static_cast<int>(count)) != 1)
        throw std::runtime_error("the random generator failed");
}

} // namespace

std::string randomHexText(std::size_t byteCount)
{
    static constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::vector<unsigned char> bytes(byteCount);
    fillRandom(bytes.data(), bytes.size());
    std::string text;
    text.reserve(byteCount * 2);
    for (const unsigned char byte : bytes) {
        // The high half goes first: 0xa7 becomes a7, and 0x05 keeps its zero as 05.
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

std::string randomDigits(std::size_t digitCount)
{
    std::string text;
    text.reserve(digitCount);
    // A rejected byte adds nothing, so more bytes than digits may be drawn: 137 gives 7, while 253
    // leads to another draw.
    while (text.size() < digitCount) {
        unsigned char byte = 0;
        fillRandom(&byte, 1);
        // 250 is the largest multiple of 10 below 256: rejecting the rest keeps digits uniform.
        if (byte < 250)
            text.push_back(static_cast<char>('0' + byte % 10));
    }
    return text;
}

} // namespace zendor::devserver
