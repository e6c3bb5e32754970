/*
 * Builds the engine on first use and draws its frames; the present hook runs only when Present
 * returns true, while the prints end even without a display.
 */
#include "engine/Engine.h"

#include "platform/Platform.h"

namespace engine {

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

double Engine::Seconds() const {
    return static_cast<double>(platform::PerformanceCounter() - openedAt) /
           static_cast<double>(platform::PerformanceFrequency());
}

void RenderFrame() {
    Engine& e = TheEngine();
    if (e.display && e.display->Present(e.scene, e.background) && e.presentHook)
        e.presentHook();
    e.scene.prints.Rendered();
}

} // namespace engine
