/*
 * Replaces bytes outside printable ASCII one for one and stamps records with UTC time; LogLine
 * writes its text unaltered, so client text has to go through Printable first.
 */
#include "LogLine.h"

#include <cstdio>
#include <ctime>

namespace scoreserver {

namespace {

constexpr std::size_t LoggedLength = 240;

} // namespace

std::string Printable(std::string_view text) {
    std::string line;
    for (char c : text.substr(0, LoggedLength))
        line += (c >= 0x20 && c < 0x7f) ? c : '?';
    // A text of 241 bytes gives 240 and the dots, 243 in all.
    if (text.size() > LoggedLength)
        line += "...";
    return line;
}

void LogLine(std::string_view text) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    char time[32] = "";
    if (gmtime_r(&now, &utc))
        std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(time) + " " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace scoreserver
