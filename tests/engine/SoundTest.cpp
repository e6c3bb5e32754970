// Sound state, the same with or without an audio device.
#include "EngineFixture.h"

namespace {

engine::SoundInfo Info(int handle) {
    for (const auto& sound : engine::Sounds())
        if (sound.handle == handle)
            return sound;
    ADD_FAILURE() << "no sound " << handle;
    return {};
}

} // namespace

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
    platform::test::AdvanceClock(0.6);
    EXPECT_FALSE(Info(once).playing);
    EXPECT_TRUE(Info(looped).playing);
    EXPECT_TRUE(Info(looped).looping);
}

TEST_F(EngineTest, PlayLeavesAPlayingSoundAlonePlayNowRestartsAtFullVolume) {
    const std::string file = Write("music.wav", WavBytes(2));
    const int music = iSoundCreate(file.c_str(), 0);
    iSoundPlay(music, -1);
    iSoundVolumeSet(music, 0);
    iSoundPlay(music, -1);
    EXPECT_EQ(Info(music).starts, 1);
    EXPECT_FLOAT_EQ(Info(music).volume, 0.0f);
    iSoundPlayNow(music, -1);
    EXPECT_EQ(Info(music).starts, 2);
    EXPECT_FLOAT_EQ(Info(music).volume, 1.0f);
    iSoundStop(music);
    iSoundPlay(music, 0);
    EXPECT_EQ(Info(music).starts, 3);
}

TEST_F(EngineTest, AMissingOrForeignSoundFileGivesNoHandle) {
    EXPECT_EQ(iSoundCreate((folder_ / "missing.wav").c_str(), 0), 0);
    EXPECT_EQ(iSoundCreate(Write("noise.wav", std::string("RIFF....junk")).c_str(), 0), 0);
}
