#include "records/StoredFiles.h"
#include "scene/Scene.h"

void PlayMusic(const std::string& Name) {
    if (Settings.MusicOn == 0) {
        return;
    }
    if (Name == "1") {
        iSoundPlayNow(MenuMusic, -1);
    } else if (Name == "2") {
        iSoundPlayNow(GameMusic, -1);
    }
}

void StopMusic(const std::string&) {
    iSoundStop(MenuMusic);
    iSoundStop(GameMusic);
}
