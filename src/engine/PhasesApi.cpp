// Phases, the engine run and the frame: the calls of the game's main loop.
#include "engine/Engine.h"
#include "engine/EventWatch.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <ctime>

using engine::TheEngine;

namespace {

constexpr double MaxParticleStep = 0.05; // seconds; longer gaps do not throw particles away

std::int64_t ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

} // namespace

void engine::EndFrameWork() {
    auto& e = TheEngine();
    if (!e.phases.timingWork)
        return;
    e.phases.timingWork = false;
    const auto work = std::chrono::steady_clock::now() - e.phases.workStart;
    e.frameWork.Add(std::chrono::duration_cast<std::chrono::microseconds>(work).count());
    e.frameCpu.Add(ThreadCpuMicroseconds() - e.phases.workCpuStart);
}

int i3ImpactOpen(TWindowHandle window, int) {
    auto& e = TheEngine();
    if (e.open)
        i3ImpactClose();
    const bool headless = platform::IsHeadless();
    SDL_Window* native = headless ? nullptr : platform::NativeWindow(window);
    if (!headless && !native)
        return 0;
    e.headless = headless;
    e.scene.Clear();
    e.input = engine::Input{};
    e.phases = engine::Phases{};
    e.frameWork = engine::FrameWork{};
    e.frameCpu = engine::FrameWork{};
    e.phases.initializing = true;
    e.phases.rendering = true;
    e.escapeExits = true;
    e.background = SDL_Color{0, 0, 0, 255};
    e.screenMode = 0;
    e.audio.Open(!headless);
    if (native) {
        e.display = std::make_unique<engine::WindowDisplay>(native);
        engine::StartWatchingEvents();
    }
    e.open = true;
    ++e.openCount;
    e.openedAt = platform::PerformanceCounter();
    return 1;
}

int i3ImpactSettings(const std::int32_t* block) {
    auto& e = TheEngine();
    if (!e.open || !block)
        return 0;
    e.screenMode = block[4];
    if (e.display)
        e.display->SetMode(e.screenMode);
    return 1;
}

void i3ImpactClose() {
    auto& e = TheEngine();
    if (!e.open)
        return;
    if (e.display) {
        engine::StopWatchingEvents();
        e.display.reset();
    }
    e.audio.Close();
    e.phases.rendering = false;
    e.open = false;
}

void i3ImpactMain() {
    auto& e = TheEngine();
    auto& p = e.phases;
    p.executing = e.open && p.rendering;
    if (!p.executing)
        return;
    if (p.initializing) {
        p.skipRun = p.skipRender = true;
        return;
    }
    engine::EndFrameWork(); // a frame whose render phase was left out
    const auto pass = e.pacer.Next();
    p.skipRun = false;
    p.skipRender = !pass.render;
}

int i3ImpactIsActive() {
    return TheEngine().open;
}
int i3ImpactIsReady() {
    return TheEngine().open;
}
int i3ImpactIsExecuting() {
    return TheEngine().phases.executing;
}
int i3ImpactIsInitializing() {
    return TheEngine().phases.initializing;
}
int i3ImpactIsRendering() {
    return TheEngine().phases.rendering;
}
void i3ImpactIsRenderingSet(int rendering) {
    TheEngine().phases.rendering = rendering != 0;
}
int i3ImpactIsSkippingRunPhase() {
    return TheEngine().phases.skipRun;
}
int i3ImpactIsSkippingRenderPhase() {
    return TheEngine().phases.skipRender;
}

// The init phase is the game's own work; the engine only notes its end.
void i3ImpactInitBegin() {}

void i3ImpactInitEnd() {
    auto& e = TheEngine();
    const std::int64_t now = platform::PerformanceCounter();
    e.phases.initializing = false;
    e.phases.lastRun = now;
    e.pacer.Start(now);
}

// The start of a frame: the hook, then this frame's clicks, an empty print list and the
// particles moved on by the time since the previous frame.
void i3ImpactRunBegin() {
    auto& e = TheEngine();
    auto& p = e.phases;
    const std::int64_t now = platform::PerformanceCounter();
    const double seconds = static_cast<double>(now - p.lastRun) /
                           static_cast<double>(platform::PerformanceFrequency());
    p.lastRun = now;
    p.inRunPhase = true;
    ++p.frame;
    if (e.frameHook)
        e.frameHook(p.frame);
    // Real time, even headless: this measures the computer's work, not the game's clock. The
    // hook (a test's or a benchmark's player) is not the game's work.
    p.timingWork = true;
    p.workStart = std::chrono::steady_clock::now();
    p.workCpuStart = ThreadCpuMicroseconds();
    e.input.FrameStarted();
    p.inputStarted = true;
    e.scene.prints.FrameStarted();
    e.scene.particles.Step(static_cast<float>(std::clamp(seconds, 0.0, MaxParticleStep)));
}

void i3ImpactRunEnd() {
    auto& p = TheEngine().phases;
    p.inRunPhase = false;
    p.inputStarted = false;
}
void i3ImpactExitBegin() {}
void i3ImpactExitEnd() {}

void i3ImpactRender() {
    if (TheEngine().phases.renderPhaseDraws)
        engine::RenderFrame();
    engine::EndFrameWork();
}

int i3ImpactErrorFlag() {
    return TheEngine().phases.error;
}
void i3ImpactErrorFlagSet(int flag) {
    TheEngine().phases.error = flag != 0;
}
int iDisplayMode() {
    return TheEngine().screenMode != 0 ? 1 : 0;
}
void iFrqSet(float periodSeconds) {
    TheEngine().pacer.SetRenderPeriod(periodSeconds);
}
void iSimulationFrqSet(float periodSeconds) {
    TheEngine().pacer.SetRunPeriod(periodSeconds);
}
void iSimulationSpeedSet(float times) {
    TheEngine().pacer.SetSpeed(times > 0 ? times : 1);
}
void iExit() {
    TheEngine().phases.rendering = false;
}

// Within a run phase the frame is drawn by the render phase that follows (which the pacer
// may leave out to catch up); elsewhere, as for a loading picture, at once.
void iRender() {
    auto& p = TheEngine().phases;
    p.renderPhaseDraws = true;
    if (!p.inRunPhase)
        engine::RenderFrame();
}

void iRenderingDisable() {
    TheEngine().phases.renderPhaseDraws = false;
}

void iScreenWipe(int r, int g, int b) {
    auto& e = TheEngine();
    const auto channel = [](int value) { return static_cast<Uint8>(std::clamp(value, 0, 255)); };
    e.background = SDL_Color{channel(r), channel(g), channel(b), 255};
    if (e.display)
        e.display->RepaintAll();
}

void iEscEnable(int enable) {
    TheEngine().escapeExits = enable != 0;
}
double iSystemTimer() {
    return TheEngine().Seconds();
}
