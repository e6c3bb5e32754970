// The cost of the sound thread's mixing: the game music with the paddle's explosion and a brick
// hit started every half second, mixed a device buffer at a time through the mix bus and its
// limiter, as the audio callback does it.
//
//     bench_mix [seconds of sound]     (600 if not given)
#include "display/AssetNames.h"
#include "engine/Audio.h"
#include "engine/Mixer.h"
#include "engine/SampleVoice.h"
#include "engine/WavStream.h"
#include "kit/ScratchFolder.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr engine::Voice::Output Stereo{2, 44100};
constexpr int BufferFrames = engine::Audio::BufferFrames;

std::string GamePath(const char* name) {
    return (RunFolder() / asset::DiskPath(name)).string();
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 600;
    engine::Mixer mixer(Stereo.channels, Stereo.rate);
    const std::string music = GamePath(asset::GameMusic);
    const auto layout = engine::ReadWavLayout(music);
    auto musicVoice = layout ? engine::WavStream::Open(music, *layout, Stereo) : nullptr;
    const auto explosion = engine::SampleVoice::Load(GamePath(asset::PaddleExplosionSound), Stereo);
    const auto brick = engine::SampleVoice::Load(GamePath(asset::BrickHitSound), Stereo);
    if (!musicVoice || !explosion || !brick) {
        std::fprintf(stderr, "bench_mix: the game's sounds are not in %s\n", RunFolder().c_str());
        return 1;
    }
    mixer.Add(1, std::move(musicVoice))->Start(true);
    engine::Voice* effects[] = {mixer.Add(2, std::make_unique<engine::SampleVoice>(explosion)),
                                mixer.Add(3, std::make_unique<engine::SampleVoice>(brick))};

    std::vector<Sint16> buffer(static_cast<std::size_t>(BufferFrames * Stereo.channels));
    const auto buffers = static_cast<long>(seconds * Stereo.rate / BufferFrames);
    const long buffersPerEffect = Stereo.rate / 2 / BufferFrames;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < buffers; ++i) {
        if (i % buffersPerEffect == 0)
            for (engine::Voice* effect : effects)
                effect->Start(false);
        mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(buffers) * BufferFrames;
    std::printf("bench_mix: %.0f s of sound mixed in %.3f s: %.1f ns a frame, %.2f%% of a core\n",
                frames / Stereo.rate, spent.count(), spent.count() * 1e9 / frames,
                100 * spent.count() / (frames / Stereo.rate));
    return 0;
}
