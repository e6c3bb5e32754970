// Runs the real game headless in a scratch folder, with a frame hook that the test scripts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class ScratchFolder {
  public:
    // A new folder with a "data" folder in it, made current. With the game's data, "data"
    // links to every generated file (the stored files stay the folder's own) and "sound" to
    // the generated sounds.
    explicit ScratchFolder(bool withGameData = false);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Path() const { return Folder; }
    std::string Read(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& bytes) const;

  private:
    std::filesystem::path Previous;
    std::filesystem::path Folder;
};

// Where the build put the game (the folder with "data" and "sound").
std::filesystem::path RunFolder();

// Headless platform and engine, clock at 0; the hook runs at the start of every run phase.
void RunHeadlessProgram(const std::function<void(long frame)>& onFrame);
// Asks the game window to close, as the player does with the window's close button.
void CloseGameWindow();
