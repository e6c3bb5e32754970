/*
 * Makes random text by drawing kernel bytes in blocks of 64 and mapping the accepted ones to
 * characters until the length is reached.
 */
#include "RandomText.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <sys/random.h>

namespace scoreserver {

namespace {

constexpr std::string_view Characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Bytes at or above this are thrown away, so every character is equally likely.
constexpr unsigned FairLimit = 256 / Characters.size() * Characters.size();

} // namespace

std::string RandomLettersAndDigits(std::size_t length) {
    std::string text;
    std::array<unsigned char, 64> bytes{};
    while (text.size() < length) {
        ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
        // A signal interrupted the call before it gave bytes, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw std::runtime_error("no random bytes from the kernel");
        // FairLimit is 256 / 62 * 62 = 248: byte 247 gives index 61, the last character, and 248
        // to 255 are skipped.
        for (ssize_t i = 0; i < got && text.size() < length; ++i)
            if (bytes[i] < FairLimit)
                text += Characters[bytes[i] % Characters.size()];
    }
    return text;
}

} // namespace scoreserver
