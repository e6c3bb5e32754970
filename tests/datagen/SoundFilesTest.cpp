// The sound files the data tool writes: format, cleanliness, loops and repeatability.
#include "Sounds.h"
#include "kit/ScratchFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bounds on the length are inclusive, and the channel count serves twice: as the value the
// header must hold and as the number of lists the samples are dealt into.
struct Expected {
    const char* name;
    int channels;
    double minSeconds, maxSeconds;
};

// Both tables together also give the number of files a run must write, so a new sound needs a row
// in one of them.
const Expected Music[] = {{"musmenu.wav", 2, 40, 120}, {"musgame.wav", 2, 40, 120}};
const Expected Effects[] = {
    {"mainmenuchg.wav", 1, 0.03, 0.5}, {"btn_clk.wav", 1, 0.03, 0.5},
    {"bita_explo.wav", 1, 0.5, 3.0},   {"Bonus1.wav", 1, 0.2, 1.5},
    {"Block1.wav", 1, 0.05, 0.5},      {"Block10.wav", 1, 0.05, 0.5},
    {"Enemy1.wav", 1, 0.1, 1.0},       {"Enemy2.wav", 1, 0.1, 1.0},
    {"Enemy3.wav", 1, 0.1, 1.0},       {"EnemyHit.wav", 1, 0.1, 1.0},
};

// Builds the value from the highest byte down: 0x44 0xAC at the offset becomes 0xAC, then 0xAC44,
// which is 44100. The cast to an unsigned byte keeps bytes from 0x80 up from spreading their sign
// over the rest. The caller must keep the range inside the string.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(b[at + i]);
    return value;
}

// A canonical 16-bit PCM WAV at 44100 Hz; the samples of each channel.
std::vector<std::vector<int>> ReadPcm(const fs::path& path, int channels) {
    const std::string b = ReadFile(path);
    // A function that returns a value can't use ASSERT, so the failure is recorded here and the
    // empty result makes the caller's ASSERT on the channel count stop.
    EXPECT_GE(b.size(), 44u) << path;
    if (b.size() < 44)
        return {};
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(Le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(b, 22, 2), static_cast<std::uint32_t>(channels));
    EXPECT_EQ(Le(b, 24, 4), 44100u);
    EXPECT_EQ(Le(b, 32, 2), 2u * channels);
    EXPECT_EQ(Le(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    // The sample data must fill everything after the 44 header bytes, so a further chunk at the
    // end fails here.
    EXPECT_EQ(Le(b, 40, 4), b.size() - 44);
    std::vector<std::vector<int>> samples(channels);
    // Samples of the channels alternate: for stereo, offsets 44, 46 and 48 go to channels 0, 1 and
    // 0. The step through 16 bits restores the sign, so 0xFFFF reads as -1. An odd last byte is
    // left out.
    for (std::size_t at = 44; at + 1 < b.size(); at += 2)
        samples[(at - 44) / 2 % channels].push_back(
            static_cast<std::int16_t>(static_cast<std::uint16_t>(Le(b, at, 2))));
    return samples;
}

double Seconds(const std::vector<int>& channel) {
    return static_cast<double>(channel.size()) / 44100.0;
}

// Needs at least one sample, since the extremes are dereferenced and the sum is divided by the
// count.
void ExpectClean(const std::vector<int>& channel, const char* name) {
    const auto [low, high] = std::minmax_element(channel.begin(), channel.end());
    // The limits are strict and stop short of the 16-bit range, so a sample of exactly 32000
    // already fails.
    EXPECT_GT(*low, -32000) << name << " clips";
    EXPECT_LT(*high, 32000) << name << " clips";
    double sum = 0;
    for (const int s : channel)
        sum += s;
    // The mean may lie up to about 65 steps from zero.
    EXPECT_LT(std::abs(sum / static_cast<double>(channel.size())), 0.002 * 32768) << name << " DC";
}

// RMS of the loudest 50 ms, in full-scale units.
double ShortTermLoudness(const std::vector<int>& channel) {
    // 44100 x 0.05 samples. The window moves on by 64 samples, about 1.5 ms, so a peak is met
    // closely without trying every start. A channel shorter than the window gives 0.
    const std::size_t window = 2205;
    double loudest = 0;
    for (std::size_t start = 0; start + window <= channel.size(); start += 64) {
        double energy = 0;
        for (std::size_t i = start; i < start + window; ++i)
            energy += static_cast<double>(channel[i]) * channel[i];
        loudest = std::max(loudest, energy / window);
    }
    // The root can wait until here because the largest mean square also has the largest root. A
    // constant level of 16384 gives 0.5.
    return std::sqrt(loudest) / 32768;
}

void ExpectEffectsShortCleanAndEquallyLoud(const fs::path& dir) {
    std::vector<double> loudness;
    for (const auto& e : Effects) {
        const auto pcm = ReadPcm(dir / e.name, e.channels);
        // Guards the access to the first channel. It leaves only this function, so the music is
        // still checked afterwards.
        ASSERT_EQ(pcm.size(), 1u) << e.name;
        const auto& mono = pcm[0];
        EXPECT_GE(Seconds(mono), e.minSeconds) << e.name;
        EXPECT_LE(Seconds(mono), e.maxSeconds) << e.name;
        ExpectClean(mono, e.name);
        // An effect starts from silence and ends in it, so a first or last sample far from zero
        // would be heard as a jump.
        EXPECT_LT(std::abs(mono.front()), 300) << e.name << " starts with a click";
        EXPECT_LT(std::abs(mono.back()), 300) << e.name << " ends with a click";
        loudness.push_back(ShortTermLoudness(mono));
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    // The ratio in decibels: levels of 0.2 and 0.28 differ by 2.9 and pass, 0.2 and 0.3 differ by
    // 3.5 and fail.
    EXPECT_LT(20 * std::log10(*loudest / *quietest), 3.0) << "effects differ in loudness";
}

void ExpectMusicLongCleanAndSeamless(const fs::path& dir) {
    for (const auto& m : Music) {
        const auto pcm = ReadPcm(dir / m.name, m.channels);
        ASSERT_EQ(pcm.size(), 2u) << m.name;
        for (const auto& channel : pcm) {
            EXPECT_GE(Seconds(channel), m.minSeconds) << m.name;
            EXPECT_LE(Seconds(channel), m.maxSeconds) << m.name;
            ExpectClean(channel, m.name);
            // The end flows into the start: the loop point jumps no more than neighbouring
            // samples of quiet music do.
            EXPECT_LT(std::abs(channel.back() - channel.front()), 0.03 * 32768)
                << m.name << " clicks at the loop point";
        }
    }
}

} // namespace

TEST(SoundFiles, EveryFileIsInFormatCleanAndLoopsWhereItShould) {
    const ScratchFolder dir;
    ASSERT_TRUE(WriteSounds(dir.Path().string()));
    ExpectEffectsShortCleanAndEquallyLoud(dir.Path());
    ExpectMusicLongCleanAndSeamless(dir.Path());
}

TEST(SoundFiles, SecondRunWritesTheSameBytes) {
    const ScratchFolder first, second;
    ASSERT_TRUE(WriteSounds(first.Path().string()));
    ASSERT_TRUE(WriteSounds(second.Path().string()));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(first.Path())) {
        ++files;
        // Comparing inside EXPECT_TRUE keeps the bytes of whole sound files out of the failure
        // message.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(second.Path() / entry.path().filename()))
            << entry.path().filename();
    }
    EXPECT_EQ(files, std::size(Music) + std::size(Effects));
}
