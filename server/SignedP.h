// p as the server issues it: the time it was issued, a random nonce and a signature of both with
// the server's secret, written in SubmitAlphabet. Any instance that holds the secret can tell a p
// it or another instance issued from a forged one, with no record of the p it has handed out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scoreserver {

// Instances' clocks may differ by this much: a p issued "later" than now by up to this is fine.
inline constexpr std::int64_t MaxClockSkewSeconds = 60;

class SignedP {
  public:
    // `secret`: the key shared by every instance (SecretFile.h).
    explicit SignedP(std::string secret) : secret_(std::move(secret)) {}

    // A fresh p, MaxPLength characters; `now` in seconds since 1970.
    std::string Issue(std::int64_t now) const;
    // When p was issued, if it carries this secret's signature and is younger than
    // PLifetimeSeconds at `now`; nothing otherwise.
    std::optional<std::int64_t> Issued(std::string_view p, std::int64_t now) const;

  private:
    std::string secret_;
};

} // namespace scoreserver
