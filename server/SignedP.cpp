#include "SignedP.h"

#include "records/SubmissionFormat.h"

#include <algorithm>
#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace scoreserver {

namespace {

// p's bytes: the issue time (4, seconds since 1970, big-endian), the nonce (8) and the first 8
// bytes of HMAC-SHA256 over the two. 20 bytes are 160 bits, 32 characters of 5 bits each. The
// nonce keeps the p of one second apart; 64 bits of signature leave a forger one chance in
// 2^64 per request.
constexpr std::size_t TimeBytes = 4;
constexpr std::size_t NonceBytes = 8;
constexpr std::size_t SignedBytes = TimeBytes + NonceBytes;
constexpr std::size_t SignatureBytes = 8;
constexpr std::size_t PBytes = SignedBytes + SignatureBytes;
static_assert(PBytes * 8 == MaxPLength * 5);

using Signature = std::array<unsigned char, EVP_MAX_MD_SIZE>;

Signature Sign(const std::string& secret, std::string_view bytes) {
    Signature signature{};
    unsigned length = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), signature.data(),
              &length) ||
        length < SignatureBytes)
        throw std::runtime_error("cannot sign p");
    return signature;
}

} // namespace

std::string SignedP::Issue(std::int64_t now) const {
    std::string bytes(PBytes, '\0');
    auto issued = static_cast<std::uint32_t>(now);
    for (std::size_t i = 0; i < TimeBytes; ++i)
        bytes[i] = static_cast<char>(issued >> (8 * (TimeBytes - 1 - i)));
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data() + TimeBytes), NonceBytes) != 1)
        throw std::runtime_error("no random bytes for p");
    Signature signature = Sign(secret_, std::string_view(bytes).substr(0, SignedBytes));
    std::copy_n(signature.begin(), SignatureBytes, bytes.begin() + SignedBytes);
    // p's characters are the 5-bit groups a submission's inf is written in.
    return EncodeSubmission(bytes);
}

std::optional<std::int64_t> SignedP::Issued(std::string_view p, std::int64_t now) const {
    if (p.size() != MaxPLength)
        return std::nullopt;
    Checked<std::string> bytes = DecodeSubmission(p);
    if (!bytes || bytes.value.size() != PBytes)
        return std::nullopt;
    Signature signature = Sign(secret_, std::string_view(bytes.value).substr(0, SignedBytes));
    if (CRYPTO_memcmp(signature.data(), bytes.value.data() + SignedBytes, SignatureBytes) != 0)
        return std::nullopt;
    std::int64_t issued = 0;
    for (std::size_t i = 0; i < TimeBytes; ++i)
        issued = (issued << 8) | static_cast<unsigned char>(bytes.value[i]);
    if (issued <= now - PLifetimeSeconds || issued > now + MaxClockSkewSeconds)
        return std::nullopt;
    return issued;
}

} // namespace scoreserver
