// View, light, meshes, textures and sprites.
#include "engine/Engine.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"

#include <algorithm>

using engine::Scene;
using engine::TheEngine;

namespace {

engine::Mesh* FindMesh(int mesh) {
    return Scene::Find(TheEngine().scene.meshes, mesh);
}
engine::Sprite* FindSprite(int sprite) {
    return Scene::Find(TheEngine().scene.sprites, sprite);
}

int AddTexture(std::vector<std::uint8_t> bytes, int number, std::string file) {
    auto& e = TheEngine();
    // The handle is taken before the bytes are looked at, so a picture that is turned down still
    // uses one up. The caller then gets 0, the value the reset functions store for no texture.
    const int handle = e.NewHandle();
    auto texture = engine::Texture::FromBytes(std::move(bytes), handle, number, std::move(file));
    if (!texture)
        return 0;
    e.scene.textures.emplace(handle, std::move(texture));
    return handle;
}

} // namespace

// --- View ----------------------------------------------------------------------------------

int iCameraCreate(float, float, float, float) {
    // The four arguments are ignored: a camera is just a handle that iCameraFovSet checks for.
    auto& e = TheEngine();
    const int handle = e.NewHandle();
    e.scene.cameras.insert(handle);
    return handle;
}

// The view always looks straight at the plane of the scene.
void iCameraEulerOrientationSet(int, float, float, float, const char*) {}

void iCameraFovSet(int camera, float fov) {
    auto& scene = TheEngine().scene;
    // Only a negative fov counts, and its size is the view's width in world units: -80 makes
    // viewWidth 80. The width belongs to the scene, so the last call wins whichever camera it
    // names.
    if (scene.cameras.contains(camera) && fov < 0)
        scene.viewWidth = -fov;
}

void iLightDirectionalSet(const TVec3&, const TColor4& colour) {
    // A channel of 2 is full brightness: 1 gives 0.5, 3 is held at 1 and negative values become 0.
    // The direction and the colour's alpha are not used.
    const auto brightness = [](float value) { return std::clamp(value / 2, 0.0f, 1.0f); };
    TheEngine().scene.light = {brightness(colour.r), brightness(colour.g), brightness(colour.b)};
}

// --- Meshes --------------------------------------------------------------------------------

int iMeshCreate(const char* meshFile) {
    auto& e = TheEngine();
    // A null name is looked up as an empty one. Without a side the call returns 0 before any
    // handle or sequence number is taken.
    const auto side = e.scene.MeshSide(meshFile ? meshFile : "");
    if (!side)
        return 0;
    const int handle = e.NewHandle();
    // The mesh starts hidden, at the origin and at scale 1, until the setters change it.
    e.scene.meshes.emplace(handle, engine::Mesh{handle, e.scene.NextSequence(), *side});
    e.scene.OrderChanged();
    return handle;
}

void iMeshDestroy(int mesh) {
    auto& scene = TheEngine().scene;
    // The order lists point at the meshes in the table, so removing one must invalidate them. An
    // unknown handle removes nothing and leaves the order valid.
    if (scene.meshes.erase(mesh))
        scene.OrderChanged();
}

void iMeshShow(int mesh) {
    // No OrderChanged is needed here: the order lists hold hidden meshes too.
    if (auto* m = FindMesh(mesh))
        m->visible = true;
}

void iMeshHide(int mesh) {
    if (auto* m = FindMesh(mesh))
        m->visible = false;
}

void iMeshAlphaSet(int mesh, float alpha) {
    if (auto* m = FindMesh(mesh))
        m->alpha = alpha;
}

void iMeshLocationSet(int mesh, const TVec3& location) {
    if (auto* m = FindMesh(mesh))
        m->location = location;
}

TVec3 iMeshLocation(int mesh) {
    // An unknown handle gives the origin, which looks the same as a mesh that stands there.
    const auto* m = FindMesh(mesh);
    return m ? m->location : TVec3{0, 0, 0};
}

void iMeshScaleSet(int mesh, float x, float y, float z) {
    if (auto* m = FindMesh(mesh))
        m->scale = {x, y, z};
}

void iMeshRenderPrioritySet(int mesh, int priority) {
    auto* m = FindMesh(mesh);
    // Setting the same priority again returns early, which spares sorting both lists anew.
    if (!m || m->priority == priority)
        return;
    m->priority = priority;
    TheEngine().scene.OrderChanged();
}

// Every mesh blends by source alpha over inverse source alpha, whatever the mode says.
void iMeshRenderModeSet(int, int, int, int, int) {}

void iMeshTextureSet(int mesh, int texture) {
    // Just the number is stored, without checking that such a texture exists.
    if (auto* m = FindMesh(mesh))
        m->texture = texture;
}

void iMeshTextureReset(int mesh) {
    iMeshTextureSet(mesh, 0);
}

void iMeshTextureModeSet(int mesh, int mode) {
    if (auto* m = FindMesh(mesh))
        m->textureMode = mode;
}

// --- Textures ------------------------------------------------------------------------------

int iTextureCreate(const char* file) {
    const std::string name = file ? file : "";
    // The file is read from the resolved path, but the texture keeps the name as the caller gave
    // it.
    return AddTexture(engine::ReadFileBytes(platform::ResolvePath(name)), 0, name);
}

int iTextureCreateFromMemory(const void* bytes, int size, int textureNumber) {
    if (!bytes || size <= 0)
        return 0;
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    // The bytes are copied, so the caller may release its memory after the call.
    return AddTexture(std::vector<std::uint8_t>(begin, begin + size), textureNumber, "");
}

void iTextureDestroy(int texture) {
    // Meshes and sprites that use the texture keep its number. The call may wait for a decode
    // begun by DecodeAhead to finish.
    TheEngine().scene.textures.erase(texture);
}

void iTextureDecodeAhead(int texture) {
    auto& textures = TheEngine().scene.textures;
    if (const auto found = textures.find(texture); found != textures.end())
        found->second->DecodeAhead();
}

// Textures are drawn from copies scaled to their size on screen; mip levels play no part.
void iTextureMipLevelsSet(int) {}

// --- Sprites -------------------------------------------------------------------------------

int iSpriteCreate(const char* meshFile, int) {
    auto& e = TheEngine();
    // Sprites share the mesh files' remembered sides and the sequence counter with meshes; the
    // second argument is ignored.
    const auto side = e.scene.MeshSide(meshFile ? meshFile : "");
    if (!side)
        return 0;
    const int handle = e.NewHandle();
    e.scene.sprites.emplace(handle, engine::Sprite{handle, e.scene.NextSequence(), *side});
    e.scene.OrderChanged();
    return handle;
}

void iSpriteTextureSwap(int sprite, int texture) {
    iSpriteTextureSet(sprite, texture);
}

void iSpriteTextureSet(int sprite, int texture) {
    if (auto* s = FindSprite(sprite))
        s->texture = texture;
}

void iSpriteTextureReset(int sprite) {
    iSpriteTextureSet(sprite, 0);
}

void iSpriteScaleSet(int sprite, const TVec2& scale) {
    if (auto* s = FindSprite(sprite))
        s->scale = scale;
}

void iSpriteLocationSet(int sprite, const TVec2& location) {
    if (auto* s = FindSprite(sprite))
        s->location = location;
}

void iSpriteShow(int sprite) {
    if (auto* s = FindSprite(sprite))
        s->visible = true;
}

void iSpriteHide(int sprite) {
    if (auto* s = FindSprite(sprite))
        s->visible = false;
}

void iSpritePrioritySet(int sprite, int priority) {
    auto* s = FindSprite(sprite);
    // As for meshes, only a real change of priority invalidates the order.
    if (!s || s->priority == priority)
        return;
    s->priority = priority;
    TheEngine().scene.OrderChanged();
}
