// Sound state, the same with or without an audio device, and the streaming of long sounds.
#include "engine/Audio.h"
#include "engine/SampleVoice.h"
#include "engine/WavStream.h"
#include "kit/EngineTest.h"
#include "kit/EngineWatch.h"

#include <filesystem>

namespace {

// Gives a copy of the sound's state as it is at the call, so a test calls it again after every
// step. An unknown handle is recorded as a failure and yields a default SoundInfo, which lets the
// test run on without a null pointer.
engine::SoundInfo Info(int handle) {
    if (const engine::SoundInfo* sound = FindSound(handle))
        return *sound;
    ADD_FAILURE() << "no sound " << handle;
    return {};
}

} // namespace

// Both handles come from one file, so stopping the first while the second plays on shows that
// playing state belongs to the handle and not to the file.
TEST_F(EngineTest, EachHandleIsItsOwnVoice) {
    const std::string file = Write("hit.wav", WavBytes(0.5));
    const int first = iSoundCreate(file.c_str(), 0);
    const int second = iSoundCreate(file.c_str(), 0);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, first);
    iSoundPlayNow(first, 0);
    iSoundPlayNow(second, 0);
    EXPECT_TRUE(Info(first).playing);
    EXPECT_TRUE(Info(second).playing);
    iSoundStop(first);
    EXPECT_FALSE(Info(first).playing);
    EXPECT_TRUE(Info(second).playing);
}

TEST_F(EngineTest, OnceStopsAfterItsLengthLoopPlaysOn) {
    const std::string file = Write("hit.wav", WavBytes(0.5));
    const int once = iSoundCreate(file.c_str(), 0);
    const int looped = iSoundCreate(file.c_str(), 0);
    iSoundPlay(once, 0);
    iSoundPlay(looped, -1);
    // The clock moves 0.6 s, past the 0.5 s length: the sound played once has run out by then, the
    // looped one is in its second round.
    platform::test::AdvanceClock(0.6);
    EXPECT_FALSE(Info(once).playing);
    EXPECT_TRUE(Info(looped).playing);
    EXPECT_TRUE(Info(looped).looping);
}

TEST_F(EngineTest, PlayLeavesAPlayingSoundAlonePlayNowRestartsAtFullVolume) {
    const std::string file = Write("music.wav", WavBytes(2));
    const int music = iSoundCreate(file.c_str(), 0);
    iSoundPlay(music, -1);
    // Volume 0 serves as a marker: had the next iSoundPlay restarted the sound, the start count
    // and the volume would show it.
    iSoundVolumeSet(music, 0);
    iSoundPlay(music, -1);
    EXPECT_EQ(Info(music).starts, 1);
    EXPECT_FLOAT_EQ(Info(music).volume, 0.0f);
    iSoundPlayNow(music, -1);
    EXPECT_EQ(Info(music).starts, 2);
    EXPECT_FLOAT_EQ(Info(music).volume, 1.0f);
    // After a stop the same iSoundPlay does start the sound, so the count goes from 2 to 3.
    iSoundStop(music);
    iSoundPlay(music, 0);
    EXPECT_EQ(Info(music).starts, 3);
}

TEST_F(EngineTest, AMissingOrForeignSoundFileGivesNoHandle) {
    EXPECT_EQ(iSoundCreate((Folder.Path() / "missing.wav").c_str(), 0), 0);
    EXPECT_EQ(iSoundCreate(Write("noise.wav", std::string("RIFF....junk")).c_str(), 0), 0);
}

// A file's rate and channels are outside input: what the converter cannot take is refused
// before it is asked to (a rate of millions made it ask for more memory than there is).
TEST_F(EngineTest, AWavFileOfUnplayableRateOrChannelsIsRefused) {
    struct Case {
        std::uint32_t rate;
        std::uint16_t channels;
        bool playable;
    };
    // The cases sit on both sides of each limit: 1000 and 384000 Hz pass while 999 and 384001
    // fail, and 1 and 8 channels pass while 0 and 9 fail.
    const Case cases[] = {{44100, 1, true},  {1000, 8, true},    {384000, 2, true},
                          {999, 1, false},   {384001, 1, false}, {4205329, 2, false},
                          {44100, 0, false}, {44100, 9, false}};
    const engine::Voice::Output output{2, 44100};
    for (const Case& c : cases) {
        Bytes bytes = WavBytes(0.01);
        const std::uint32_t frameBytes = 2u * c.channels;
        // The header stores numbers with the low byte first: the sample rate at byte 24, the bytes
        // per second at byte 28. For 384000 Hz (0x5DC00) the rate bytes are 00 DC 05 00, and two
        // channels make 4 * 384000 = 1536000 bytes per second.
        for (int i = 0; i < 4; ++i) {
            bytes[24 + i] = static_cast<std::uint8_t>(c.rate >> (8 * i));
            bytes[28 + i] = static_cast<std::uint8_t>(c.rate * frameBytes >> (8 * i));
        }
        // Channels (byte 22) and bytes per frame (byte 32) are 16-bit fields. Writing the low byte
        // is enough here, as the largest values are 9 and 18.
        bytes[22] = static_cast<std::uint8_t>(c.channels);
        bytes[32] = static_cast<std::uint8_t>(frameBytes);
        const std::string path = Write("shape.wav", bytes);
        // The layout reader and the loader must agree on every case, since a long sound goes
        // through the one and a short sound through the other.
        EXPECT_EQ(engine::ReadWavLayout(path).has_value(), c.playable) << c.rate << " Hz";
        EXPECT_EQ(engine::SampleVoice::Load(path, output) != nullptr, c.playable) << c.rate;
    }
}

// Loaders set aside a chunk's declared size before reading it: a chunk larger than the rest of
// the file (a data chunk of 3.7 GB in a file of 52 bytes) is a damaged file, not a sound.
TEST_F(EngineTest, AWavFileWhoseChunksClaimMoreThanItHoldsIsRefused) {
    const engine::Voice::Output output{1, 44100};
    const Bytes whole = WavBytes(0.01);
    // Offsets of the two 32-bit chunk sizes in the 44-byte header. Each round starts from an
    // intact copy, so only one size is wrong at a time.
    for (const std::size_t sizeAt : {std::size_t{16}, std::size_t{40}}) { // fmt, data
        Bytes bytes = whole;
        // This is the highest byte of the size, so the chunk now claims at least 0xe0000000 bytes,
        // about 3.7 GB.
        bytes[sizeAt + 3] = 0xe0;
        const std::string path = Write("claims.wav", bytes);
        EXPECT_FALSE(engine::ReadWavLayout(path)) << "size at " << sizeAt;
        EXPECT_EQ(engine::SampleVoice::Load(path, output), nullptr) << "size at " << sizeAt;
    }
    // The header stays intact and the data is one byte short of its declared size, so the check
    // has to be exact to the byte.
    const Bytes cut(whole.begin(), whole.end() - 1);
    EXPECT_FALSE(engine::ReadWavLayout(Write("cut.wav", cut))) << "the last byte cut off";
}

TEST_F(EngineTest, AShortSoundWithoutSamplesIsNoVoice) {
    const engine::Voice::Output output{1, 44100};
    EXPECT_EQ(engine::SampleVoice::Load(Write("empty.wav", WavBytes(0)), output), nullptr);
}

// --- Voices: long sounds streamed from their files, short ones from memory ---------------

namespace {

// A WAV file of 16-bit mono samples 1, 2, 3, ... lasting a tenth of a second.
struct Ramp {
    std::string path;
    // Read beforehand because WavStream::Open takes it along with the path; SampleVoice::Load
    // needs the path alone.
    engine::WavLayout layout;
    int samples;
};

Bytes RampBytes() {
    Bytes bytes = WavBytes(0.1);
    // Sample i lies at byte 44 + 2 * i, low byte first, and holds i + 1. Sample 255, for example,
    // holds 256 and is stored as 00 01. A sample's value thus tells its place in the file.
    for (std::size_t i = 0; 44 + 2 * i < bytes.size(); ++i) {
        bytes[44 + 2 * i] = static_cast<std::uint8_t>((i + 1) & 0xff);
        bytes[45 + 2 * i] = static_cast<std::uint8_t>((i + 1) >> 8);
    }
    return bytes;
}

// The layout is used unchecked, so the path must name a valid WAV file. The sample count is what
// follows the 44 header bytes, at two bytes a sample.
Ramp RampFile(const std::string& path) {
    return {path, *engine::ReadWavLayout(path),
            static_cast<int>(std::filesystem::file_size(path) - 44) / 2};
}

// Opens the same ramp either way behind the common Voice interface, so one test body can hold both
// kinds to the same behaviour. The output is mono, which makes one bus value one sample.
std::unique_ptr<engine::Voice> OpenRamp(const Ramp& ramp, bool streamed) {
    const engine::Voice::Output output{1, 44100};
    if (streamed)
        return engine::WavStream::Open(ramp.path, ramp.layout, output);
    return std::make_unique<engine::SampleVoice>(engine::SampleVoice::Load(ramp.path, output));
}

// Mixes the voice's next samples into a bus that starts at zero, so the result is this voice alone
// and silence reads as 0. Each call carries on where the previous one ended.
std::vector<Sint16> Next(engine::Voice& voice, int samples) {
    std::vector<float> bus(static_cast<std::size_t>(samples));
    voice.MixInto(bus.data(), samples);
    return {bus.begin(), bus.end()};
}

} // namespace

TEST_F(EngineTest, AVoicePlaysItsSamplesInOrderAndRestartsFromTheFirst) {
    const Ramp ramp = RampFile(Write("ramp.wav", RampBytes()));
    for (const bool streamed : {true, false}) {
        SCOPED_TRACE(streamed ? "streamed" : "from memory");
        const auto voice = OpenRamp(ramp, streamed);
        ASSERT_TRUE(voice);
        voice->Start(false);
        EXPECT_EQ(Next(*voice, 3), (std::vector<Sint16>{1, 2, 3}));
        EXPECT_EQ(Next(*voice, 2), (std::vector<Sint16>{4, 5}));
        // Started again after five samples, the voice must go back to sample 1 and not on to 6.
        voice->Start(false);
        EXPECT_EQ(Next(*voice, 2), (std::vector<Sint16>{1, 2}));
        voice->Stop();
        EXPECT_EQ(Next(*voice, 2), (std::vector<Sint16>{0, 0}));
    }
}

TEST_F(EngineTest, AVoicePlayedOnceEndsALoopedOneStartsAgain) {
    const Ramp ramp = RampFile(Write("ramp.wav", RampBytes()));
    // The ramp counts from 1, so its last value equals the number of samples.
    const auto last = static_cast<Sint16>(ramp.samples);
    for (const bool streamed : {true, false})
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(std::string(streamed ? "streamed" : "from memory") +
                         (loop ? ", looped" : ", once"));
            const auto voice = OpenRamp(ramp, streamed);
            ASSERT_TRUE(voice);
            voice->Start(loop);
            // Leaves exactly one sample unplayed, so the next read of three crosses the end: a
            // loop must join on the first samples without a gap, a single play must fill up with
            // silence.
            Next(*voice, ramp.samples - 1);
            EXPECT_EQ(Next(*voice, 3),
                      loop ? (std::vector<Sint16>{last, 1, 2}) : (std::vector<Sint16>{last, 0, 0}));
            EXPECT_EQ(voice->Playing(), loop);
        }
}

// With a sound device (SDL's silent one): music plays from its file, short sounds from memory.
TEST(Audio, LongSoundsAreStreamedShortOnesLoadedWhole) {
    // Declared before the audio object and so destroyed after it: the music file is still there
    // for as long as it may be streamed.
    const ScratchFolder folder;
    const auto write = [&](const std::string& name, double seconds) {
        const Bytes bytes = WavBytes(seconds);
        folder.Write(name, std::string(bytes.begin(), bytes.end()));
        return (folder.Path() / name).string();
    };
    // SDL reads the driver name when its audio starts, so this must come before Open.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Audio audio;
    audio.Open(true);
    ASSERT_TRUE(audio.Create(1, write("music.wav", 6)));
    ASSERT_TRUE(audio.Create(2, write("click.wav", 0.2)));
    // The caller picks the handles, 1 and 2, and the type of the voice behind each shows which way
    // Create chose: 6 s is streamed, 0.2 s is held in memory.
    EXPECT_TRUE(dynamic_cast<engine::WavStream*>(audio.Sounds().at(1).voice));
    EXPECT_TRUE(dynamic_cast<engine::SampleVoice*>(audio.Sounds().at(2).voice));
    audio.Play(1, true, true, 0);
    audio.Play(2, false, true, 0);
    SDL_Delay(100); // the sound thread mixes a few buffers
    audio.Stop(1);
    audio.Close();
}
