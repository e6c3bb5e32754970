// Turns the scene into the frame's quads, in drawing order: meshes by priority (particles
// between priorities 16 and 17), then prints, then sprites.
#pragma once

#include "engine/Quad.h"
#include "engine/SceneState.h"

#include <vector>

namespace engine {

// Meshes of this priority and above are drawn over the particles.
inline constexpr int ParticlePriority = 17;

void BuildQuads(Scene& scene, const Layout& layout, std::vector<Quad>& quads);

} // namespace engine
