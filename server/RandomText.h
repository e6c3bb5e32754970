// Values nobody may guess, from the kernel's random source.
#pragma once

#include <cstddef>
#include <string>

namespace scoreserver {

// `length` letters and digits, each of the 62 equally likely. Throws when the kernel gives no
// random bytes.
std::string RandomLettersAndDigits(std::size_t length);

} // namespace scoreserver
