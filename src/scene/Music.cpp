/*
 * Starts the menu music for "1" and the game music for "2" unless music is off; StopMusic stops
 * both, whatever name it gets.
 */
#include "engine/dll3impact.h"
#include "state/SceneHandles.h"
#include "state/StoredFiles.h"

void PlayMusic(const std::string& Name) {
    if (Settings.MusicOn == 0) {
        return;
    }
    if (Name == "1") {
        iSoundPlayNow(Scene.MenuMusic, -1);
    } else if (Name == "2") {
        iSoundPlayNow(Scene.GameMusic, -1);
    }
}

void StopMusic(const std::string&) {
    iSoundStop(Scene.MenuMusic);
    iSoundStop(Scene.GameMusic);
}
