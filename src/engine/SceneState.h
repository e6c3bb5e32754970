// Everything the engine draws, as plain state: meshes, textures, sprites, fonts, the frame's
// prints, particles, the light and the camera's view.
#pragma once

#include "engine/FontFile.h"
#include "engine/Particles.h"
#include "engine/PrintList.h"
#include "engine/Texture.h"
#include "engine/dll3impact.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct Mesh {
    int handle;
    long sequence; // creation order, which orders equal priorities
    float side;    // world units of the square at scale 1
    bool visible = false;
    TVec3 location{0, 0, 0};
    TVec3 scale{1, 1, 1};
    float alpha = 1;
    int priority = 0;
    int texture = 0;
    int textureMode = 0;
};

struct Sprite {
    int handle;
    long sequence;
    float side;
    bool visible = false;
    TVec2 location{0, 0}; // cursor units, the centre of the picture
    TVec2 scale{1, 1};
    int priority = 0;
    int texture = 0;
};

struct Font {
    int handle;
    FontMetrics metrics;
    std::unique_ptr<Texture> atlas;
};

class Scene {
  public:
    std::unordered_map<int, Mesh> meshes;
    std::unordered_map<int, std::unique_ptr<Texture>> textures;
    std::unordered_map<int, Sprite> sprites;
    std::unordered_map<int, Font> fonts;
    std::unordered_set<int> cameras;
    PrintList prints;
    ParticleWorld particles;
    TColor4 printColour{1, 1, 1, 1};
    TVec3 light{1, 1, 1};  // what every mesh and print colour is multiplied by, 0 ... 1
    float viewWidth = 100; // world units across the layout

    template <class T> static T* Find(std::unordered_map<int, T>& table, int handle) {
        auto found = table.find(handle);
        return found == table.end() ? nullptr : &found->second;
    }
    Texture* FindTexture(int handle);

    // Side of the square in a mesh file, read once per engine run.
    std::optional<float> MeshSide(const std::string& file);
    long NextSequence() { return ++sequence_; }

    // Every mesh in drawing order: priority, then creation.
    const std::vector<const Mesh*>& MeshOrder();
    const std::vector<const Sprite*>& SpriteOrder();
    void OrderChanged() { orderValid_ = false; }

    void Clear();

  private:
    std::unordered_map<std::string, std::optional<float>> meshFiles_;
    std::vector<const Mesh*> meshOrder_;
    std::vector<const Sprite*> spriteOrder_;
    bool orderValid_ = false;
    long sequence_ = 0;
};

} // namespace engine
