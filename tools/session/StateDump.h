// What a scripted session prints when the script says "dump".
#pragma once

#include <iosfwd>
#include <map>
#include <string>

// Remembers what was already reported (sounds started, files written, desktop requests) so
// that each dump shows what happened since the previous one.
class StateDump {
  public:
    StateDump();
    void Print(std::ostream& out);

  private:
    std::map<int, int> SoundStarts;
    std::map<std::string, std::string> DataFiles;
    std::size_t DesktopRequestsSeen = 0;
};
