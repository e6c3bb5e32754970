#include "menus/MenuSounds.h"

#include "records/StoredFiles.h"
#include "scene/Scene.h"

namespace {

void PlayIfSoundOn(int sound) {
    if (Settings.SoundOn != 0) {
        iSoundPlayNow(sound, 0);
    }
}

} // namespace

void PlayMoveSound() {
    PlayIfSoundOn(MenuMoveSound);
}

void PlayClickSound() {
    PlayIfSoundOn(ButtonClickSound);
}
