// Where a field position (cursor units) is drawn on the 800 x 600 layout.
#pragma once

#include "display/MeshSprite.h"
#include "engine/dll3impact.h"

inline void PlaceMesh(int Mesh, long double X, long double Y) {
    SetMeshScreenLocation(Mesh, static_cast<float>((X + 16) / 32 * 800),
                          static_cast<float>((12 - Y) / 24 * 600));
}

inline void SetMeshTexture(int Mesh, int Texture) {
    iMeshTextureReset(Mesh);
    iMeshTextureSet(Mesh, Texture);
}
