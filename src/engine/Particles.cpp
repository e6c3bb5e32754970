/*
 * Each system holds its living particles in a vector that Emit fills and Step ages, moves and
 * thins out. Emit takes its random values from one shared seed, which Clear rewinds as it empties
 * the maps.
 */
#include "engine/Particles.h"

#include "platform/Platform.h"

#include <cmath>

namespace engine {
namespace {

float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}

} // namespace

std::shared_ptr<Texture> ParticleWorld::Picture(const std::string& file, int handle) {
    auto found = pictures_.find(file);
    if (found != pictures_.end())
        return found->second;
    // A failed load is not remembered, so the next call tries again. A cached picture keeps the
    // handle of the first call.
    std::shared_ptr<Texture> picture =
        Texture::FromBytes(ReadFileBytes(platform::ResolvePath(file)), handle, 0, file);
    if (picture)
        pictures_.emplace(file, picture);
    return picture;
}

// Xorshift: a nonzero seed never becomes zero. The upper 24 bits fit a float exactly, keeping the
// result below 1.
float ParticleWorld::Random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleWorld::Emit(const Emitter& emitter, int count) {
    auto found = systems.find(emitter.system);
    if (found == systems.end())
        return;
    ParticleSystem& system = found->second;
    for (int i = 0; i < count && static_cast<int>(system.alive.size()) < system.maxParticles; ++i) {
        const float dx = Mix(emitter.directionFrom.x, emitter.directionTo.x, Random());
        const float dy = Mix(emitter.directionFrom.y, emitter.directionTo.y, Random());
        const float length = std::hypot(dx, dy);
        // Divided by the length so that only the direction counts: (3, 4) at speed 10 gives 10 / 5
        // = 2, velocity (6, 8).
        const float speed =
            Mix(emitter.speedFrom, emitter.speedTo, Random()) / (length > 0 ? length : 1.0f);
        // One draw serves both axes, so width and height vary together.
        const float size = Random();
        system.alive.push_back(Particle{emitter.location.x, emitter.location.y, dx * speed,
                                        dy * speed,
                                        Mix(emitter.scaleFrom.x, emitter.scaleTo.x, size),
                                        Mix(emitter.scaleFrom.y, emitter.scaleTo.y, size), 0});
    }
}

void ParticleWorld::Step(float seconds) {
    for (auto& [handle, system] : systems) {
        auto& alive = system.alive;
        for (std::size_t i = 0; i < alive.size();) {
            Particle& p = alive[i];
            p.age += seconds;
            if (p.age >= system.lifeTime) {
                // The last particle fills the gap and i stays put, so that one is aged in this
                // step too.
                p = alive.back();
                alive.pop_back();
                continue;
            }
            p.vx += (system.gravity.x - system.airResistance * p.vx) * seconds;
            p.vy += (system.gravity.y - system.airResistance * p.vy) * seconds;
            p.x += p.vx * seconds;
            p.y += p.vy * seconds;
            ++i;
        }
    }
}

void ParticleWorld::Clear() {
    systems.clear();
    emitters.clear();
    pictures_.clear();
    seed_ = FirstSeed;
}

} // namespace engine
