// The mix bus, on the game's own sounds: the loudest of them together stay inside full scale,
// and each alone comes out exactly as it is.
#include "display/AssetNames.h"
#include "engine/Limiter.h"
#include "engine/Mixer.h"
#include "engine/SampleVoice.h"
#include "engine/WavStream.h"
#include "kit/ScratchFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string_view>

namespace {

constexpr engine::Voice::Output Stereo{2, 44100};

std::string GamePath(const char* name) {
    return (RunFolder() / asset::DiskPath(name)).string();
}

bool IsMusic(std::string_view name) {
    return name == asset::GameMusic;
}

// As the engine plays them: music from its file, short sounds from memory.
std::unique_ptr<engine::Voice> GameVoice(const char* name) {
    const std::string path = GamePath(name);
    if (IsMusic(name)) {
        const auto layout = engine::ReadWavLayout(path);
        return layout ? engine::WavStream::Open(path, *layout, Stereo) : nullptr;
    }
    auto samples = engine::SampleVoice::Load(path, Stereo);
    return samples ? std::make_unique<engine::SampleVoice>(std::move(samples)) : nullptr;
}

void MixMore(engine::Mixer& mixer, double seconds, std::vector<Sint16>& mix) {
    const auto samples = static_cast<std::size_t>(seconds * Stereo.rate) * Stereo.channels;
    mix.resize(mix.size() + samples);
    mixer.Mix(mix.data() + mix.size() - samples, static_cast<int>(samples));
}

long ClippedSamples(const std::vector<Sint16>& mix) {
    return std::count_if(mix.begin(), mix.end(), [](Sint16 sample) {
        return sample == std::numeric_limits<Sint16>::max() ||
               sample == std::numeric_limits<Sint16>::min();
    });
}

} // namespace

// A lost ball in play, five seconds into the game music: the paddle's explosion, and with it the
// loudest of the other sounds. Their sum goes past full scale: 213 samples were cut off flat
// before the mix had its limiter, a crackle.
TEST(Mixer, TheLoudestSoundsOverTheMusicStayInsideFullScale) {
    struct Cue {
        double at; // seconds
        const char* sound;
    };
    const Cue cues[] = {{0, asset::GameMusic},
                        {5, asset::PaddleExplosionSound},
                        {5, asset::EnemySquelchSound},
                        {5, asset::WallHitSound},
                        {5, asset::ButtonClickSound}};
    engine::Mixer mixer(Stereo.channels, Stereo.rate);
    std::vector<Sint16> mix;
    double now = 0;
    int handle = 0;
    for (const Cue& cue : cues) {
        MixMore(mixer, cue.at - now, mix);
        now = cue.at;
        auto voice = GameVoice(cue.sound);
        ASSERT_TRUE(voice) << cue.sound;
        mixer.Add(++handle, std::move(voice))->Start(IsMusic(cue.sound));
    }
    MixMore(mixer, 2, mix);

    EXPECT_EQ(ClippedSamples(mix), 0);
    const auto peak = std::abs(*std::max_element(
        mix.begin(), mix.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.9 * 32768) << "the limiter keeps the loud parts loud";
}

// Each sound alone, at the level it is played, stays under the limiter's threshold: it comes
// out bit for bit, only the limiter's lookahead late. At a lower volume it is off by rounding.
TEST(Mixer, EachGameSoundAlonePassesUnchanged) {
    struct Case {
        const char* sound;
        int volume;
    };
    const Case cases[] = {
        {asset::MenuMusic, SDL_MIX_MAXVOLUME},
        {asset::GameMusic, SDL_MIX_MAXVOLUME},
        {asset::MenuMoveSound, SDL_MIX_MAXVOLUME},
        {asset::ButtonClickSound, SDL_MIX_MAXVOLUME},
        {asset::PaddleExplosionSound, SDL_MIX_MAXVOLUME},
        {asset::BonusCaughtSound, SDL_MIX_MAXVOLUME},
        {asset::BrickHitSound, SDL_MIX_MAXVOLUME},
        {asset::WallHitSound, SDL_MIX_MAXVOLUME},
        {asset::EnemyBoingSound, SDL_MIX_MAXVOLUME},
        {asset::EnemySquelchSound, SDL_MIX_MAXVOLUME},
        {asset::EnemyZapSound, SDL_MIX_MAXVOLUME},
        {asset::EnemyHurtSound, SDL_MIX_MAXVOLUME},
        {asset::EnemySquelchSound, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound) + " at volume " + std::to_string(c.volume));
        const auto samples = engine::SampleVoice::Load(GamePath(c.sound), Stereo);
        ASSERT_TRUE(samples);
        engine::Mixer mixer(Stereo.channels, Stereo.rate);
        engine::Voice* voice = mixer.Add(1, std::make_unique<engine::SampleVoice>(samples));
        voice->SetVolume(c.volume);
        voice->Start(false);
        const std::size_t late = static_cast<std::size_t>(mixer.DelayFrames() * Stereo.channels);
        const std::size_t count = samples->size() / sizeof(Sint16);
        std::vector<Sint16> mix(late + count);
        mixer.Mix(mix.data(), static_cast<int>(mix.size()));

        EXPECT_TRUE(std::all_of(mix.begin(), mix.begin() + static_cast<long>(late),
                                [](Sint16 sample) { return sample == 0; }));
        const auto* played = reinterpret_cast<const Sint16*>(samples->data());
        int largestError = 0;
        for (std::size_t i = 0; i < count; ++i)
            largestError = std::max(
                largestError, std::abs(mix[late + i] - played[i] * c.volume / SDL_MIX_MAXVOLUME));
        EXPECT_LE(largestError, c.volume == SDL_MIX_MAXVOLUME ? 0 : 1);
    }
}

// A loud burst between quiet stretches of a tone, on the limiter alone: the gain glides down
// ahead of the burst (by at most 1/lookahead a frame, where a clipper jumps), holds the burst
// under the threshold, and is back at exactly 1 once the release is over. A very low tone falls
// from its peaks for much longer than the lookahead.
TEST(Limiter, GlidesDownAheadOfALoudBurstAndBackAfterIt) {
    const int rate = Stereo.rate;
    const int burstStart = rate / 2, burstEnd = burstStart + rate * 3 / 10, frames = 2 * rate;
    for (const float hertz : {441.0f, 5.0f}) {
        SCOPED_TRACE(std::to_string(hertz) + " Hz");
        std::vector<float> in(static_cast<std::size_t>(frames * Stereo.channels));
        for (int frame = 0; frame < frames; ++frame) {
            const float level = frame >= burstStart && frame < burstEnd ? 50000.0f : 10000.0f;
            const float sample =
                std::round(level * std::sin(frame * 2 * 3.14159265f * hertz / rate));
            in[static_cast<std::size_t>(2 * frame)] = in[static_cast<std::size_t>(2 * frame + 1)] =
                sample;
        }
        engine::Limiter limiter(Stereo.channels, rate);
        std::vector<Sint16> out(in.size());
        limiter.Process(in.data(), out.data(), frames);

        const int late = limiter.LookaheadFrames();
        const auto sampleIn = [&](int frame) {
            return in[static_cast<std::size_t>(2 * (frame - late))];
        };
        const auto sampleOut = [&](int frame) { return out[static_cast<std::size_t>(2 * frame)]; };
        const float ceiling = engine::Limiter::Threshold * 32768;
        float previousGain = 1;
        int previousFrame = late;
        for (int frame = late; frame < frames; ++frame) {
            ASSERT_LE(std::abs(sampleOut(frame)), ceiling + 1) << "frame " << frame;
            if (std::abs(sampleIn(frame)) < 2000)
                continue;
            const float gain = sampleOut(frame) / sampleIn(frame);
            const float glide = static_cast<float>(frame - previousFrame) / late;
            ASSERT_LE(std::abs(gain - previousGain), glide + 0.002f) << "frame " << frame;
            previousGain = gain;
            previousFrame = frame;
            const bool quiet = frame + late < burstStart || frame >= burstEnd + late + rate / 2;
            if (quiet) {
                ASSERT_EQ(sampleOut(frame), sampleIn(frame)) << "frame " << frame;
            }
        }
    }
}
