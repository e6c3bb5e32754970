/*
 * Sends both menu sounds through one test of Settings.SoundOn, made at each call, so switching the
 * setting counts from the next sound.
 */
#include "menus/MenuSounds.h"

#include "engine/dll3impact.h"
#include "state/SceneHandles.h"
#include "state/StoredFiles.h"

namespace {

void PlayIfSoundOn(int sound) {
    if (Settings.SoundOn != 0) {
        iSoundPlayNow(sound, 0);
    }
}

} // namespace

void PlayMoveSound() {
    PlayIfSoundOn(Scene.MenuMoveSound);
}

void PlayClickSound() {
    PlayIfSoundOn(Scene.ButtonClickSound);
}
