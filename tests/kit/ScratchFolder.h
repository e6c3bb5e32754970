// Scratch folders for tests and benchmarks: each made fresh and current, and removed with
// everything in it when it goes.
#pragma once

#include <filesystem>
#include <string>

// Where the build put the game (the folder with "data" and "sound").
std::filesystem::path RunFolder();

// A file's bytes; "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Path() const { return Folder; }
    std::string Read(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& bytes) const; // makes its folders

  private:
    std::filesystem::path Previous;
    std::filesystem::path Folder;
};

// A scratch folder the game runs from, with a "data" folder for its stored files (settings,
// scores, resume file). With the game's data, "data" also links to every generated file of the
// run folder and "sound" to the generated sounds.
class GameFolder : public ScratchFolder {
  public:
    enum Contents { WithGameData, NoGameData };
    explicit GameFolder(Contents contents = WithGameData);
};
