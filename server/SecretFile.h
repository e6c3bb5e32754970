// The key that signs p, in a file that every instance of the server shares.
#pragma once

#include <filesystem>
#include <string>

namespace scoreserver {

inline constexpr std::size_t SecretBytes = 32;

// The file's bytes (at least SecretBytes of them). A missing file is made first, with
// SecretBytes random bytes and mode 0600. Throws, saying why, when the file cannot be made or
// read, holds too few bytes, or can be read or written by anyone but its owner.
std::string ReadOrMakeSecret(const std::filesystem::path& file);

} // namespace scoreserver
