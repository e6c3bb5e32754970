// What a scripted session prints when the script says "dump", and what its "expect" lines
// look at: the game's state as named fields, and lists of what happened.
#pragma once

#include <iomanip>
#include <iosfwd>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// One value of the game's state, named as the game names it: the object and its field
// ("Screen.AppState"). Names are unique across the dump.
struct DumpField {
    std::string Name;
    std::string Value;
};

// Integers as integers; a real with as many digits as its type needs to be read back exactly.
template <typename T> DumpField Field(const char* name, T value) {
    std::ostringstream text;
    if constexpr (std::is_integral_v<T>) {
        text << static_cast<long long>(value); // bytes as numbers, not characters
    } else {
        text << std::setprecision(std::numeric_limits<T>::max_digits10) << value;
    }
    return {std::string(name), text.str()};
}

// A dump's fields, line by line as it prints them: the screens' first, then the game's.
std::vector<std::vector<DumpField>> DumpFieldLines();

// Remembers what was already reported (sounds started, files written, desktop requests) so
// that each dump shows what happened since the previous one.
class StateDump {
  public:
    StateDump();
    void Print(std::ostream& out);

    // A list as a dump now would show it, each item with how often it occurs: "print" the
    // texts of the last frame; "sound" the sounds started (by their files, folders divided by
    // "/"), "file" the files written and "request" the desktop requests since the previous
    // dump. None for any other name.
    std::optional<std::vector<std::pair<std::string, int>>> List(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, int>> SoundsStarted() const;
    std::map<std::string, std::string> FilesWritten() const;
    std::vector<std::string> NewDesktopRequests() const;

    std::map<int, int> SoundStarts;
    std::map<std::string, std::string> DataFiles;
    std::size_t DesktopRequestsSeen = 0;
};
