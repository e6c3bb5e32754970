// The server's log: one line a record on standard error, led by the time in UTC.
#pragma once

#include <string>
#include <string_view>

namespace scoreserver {

// What a client (or a checker) sent, fit for one log line: printable ASCII only, cut short.
std::string Printable(std::string_view text);

// Writes "<time> <text>\n" to standard error in one write.
void LogLine(std::string_view text);

} // namespace scoreserver
