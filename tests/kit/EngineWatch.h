// What the engine holds and shows, looked up by the handles the game was given.
#pragma once

#include "engine/Inspect.h"

// Null when there is no such texture or sound; valid until the next engine call.
const engine::TextureInfo* FindTexture(int handle);
const engine::SoundInfo* FindSound(int handle);

bool MeshShown(int mesh);
int SoundStarts(int sound);
bool SoundPlaying(int sound);
