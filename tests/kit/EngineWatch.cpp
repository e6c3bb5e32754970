/*
 * Looks handles up in what the engine reports at the moment of the call. An unknown handle is no
 * error: it counts as not shown, not playing and never started.
 */
#include "EngineWatch.h"

#include <vector>

namespace {

template <typename Info> const Info* FindIn(const std::vector<Info>& list, int handle) {
    for (const Info& info : list) {
        if (info.handle == handle) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace

const engine::TextureInfo* FindTexture(int handle) {
    // Static so that the returned pointer outlives the call. The next FindTexture refills the
    // list, so do not keep an earlier result.
    static std::vector<engine::TextureInfo> textures;
    textures = engine::Textures();
    return FindIn(textures, handle);
}

const engine::SoundInfo* FindSound(int handle) {
    static std::vector<engine::SoundInfo> sounds;
    sounds = engine::Sounds();
    return FindIn(sounds, handle);
}

bool MeshShown(int mesh) {
    const engine::MeshInfo* info = engine::FindMesh(mesh);
    return info != nullptr && info->visible;
}

int SoundStarts(int sound) {
    const engine::SoundInfo* info = FindSound(sound);
    return info != nullptr ? info->starts : 0;
}

bool SoundPlaying(int sound) {
    const engine::SoundInfo* info = FindSound(sound);
    return info != nullptr && info->playing;
}
