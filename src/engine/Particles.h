// Particle systems and their emitters, in world units on the plane of the scene (z is kept
// for the game's sake but plays no part). A particle flies from its emitter with the
// emitter's speed and direction, is pulled by the system's gravity and slowed by its air
// resistance, and fades from the system's first colour to its second over its life time.
#pragma once

#include "engine/Texture.h"
#include "engine/dll3impact.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Particle {
    float x, y;   // world units
    float vx, vy; // world units per second
    float sx, sy; // scale
    float age;    // seconds
};

struct ParticleSystem {
    int handle;
    std::shared_ptr<Texture> picture;
    int maxParticles;
    TVec3 gravity{0, 0, 0};
    float airResistance = 0;
    TVec3 colourFrom{1, 1, 1}, colourTo{1, 1, 1};
    float lifeTime = 1;
    bool shown = false;
    std::vector<Particle> alive{};
};

struct Emitter {
    int handle;
    int system;
    TVec3 location{0, 0, 0};
    TVec3 directionFrom{0, 0, 0}, directionTo{0, 0, 0};
    float speedFrom = 0, speedTo = 0;
    TVec2 scaleFrom{1, 1}, scaleTo{1, 1};
};

// A particle of scale 1 is this many world units wide and high.
inline constexpr float ParticleSide = 16.0f;

class ParticleWorld {
  public:
    std::unordered_map<int, ParticleSystem> systems;
    std::unordered_map<int, Emitter> emitters;

    // The picture of a file, read once per engine run; nullptr when it cannot be read.
    std::shared_ptr<Texture> Picture(const std::string& file, int handle);
    void Emit(const Emitter& emitter, int count);
    void Step(float seconds);
    void Clear();

  private:
    float Random(); // 0 ... 1, the same sequence in every engine run
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
    static constexpr std::uint32_t FirstSeed = 0x9e3779b9u;
    std::uint32_t seed_ = FirstSeed;
};

} // namespace engine
