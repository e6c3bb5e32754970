/*
 * Keeps the drawing order of meshes and sprites and remembers the side read from each mesh file.
 * One flag covers both order lists, which are sorted again only when asked for. They point into
 * the tables, so adding, removing or reprioritising an item must be followed by OrderChanged.
 */
#include "engine/SceneState.h"

#include "engine/MeshFile.h"
#include "platform/Platform.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

template <class T> bool DrawnBefore(const T* a, const T* b) {
    // The sequence settles ties, as the table's own order is arbitrary.
    return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
}

template <class T> void Sort(std::unordered_map<int, T>& table, std::vector<const T*>& order) {
    order.clear();
    for (const auto& [handle, item] : table)
        order.push_back(&item);
    std::sort(order.begin(), order.end(), DrawnBefore<T>);
}

std::optional<float> ReadMeshFile(const std::string& file) {
    std::ifstream in(platform::ResolvePath(file));
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMeshFile(text.str());
}

} // namespace

Texture* Scene::FindTexture(int handle) {
    auto found = textures.find(handle);
    return found == textures.end() ? nullptr : found->second.get();
}

std::optional<float> Scene::MeshSide(const std::string& file) {
    auto found = meshFiles_.find(file);
    if (found == meshFiles_.end())
        found = meshFiles_.emplace(file, ReadMeshFile(file)).first;
    // A failed read is remembered too, and not retried until Clear.
    return found->second;
}

const std::vector<const Mesh*>& Scene::MeshOrder() {
    if (!orderValid_) {
        Sort(meshes, meshOrder_);
        Sort(sprites, spriteOrder_);
        orderValid_ = true;
    }
    return meshOrder_;
}

const std::vector<const Sprite*>& Scene::SpriteOrder() {
    // Called for its side effect: it sorts both lists.
    MeshOrder();
    return spriteOrder_;
}

void Scene::Clear() {
    meshes.clear();
    textures.clear();
    sprites.clear();
    fonts.clear();
    cameras.clear();
    prints.Hide();
    particles.Clear();
    printColour = {1, 1, 1, 1};
    light = {1, 1, 1};
    viewWidth = 100;
    meshFiles_.clear();
    // The lists still point at the erased items until the next sort.
    orderValid_ = false;
}

} // namespace engine
