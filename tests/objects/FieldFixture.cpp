/*
 * Builds the world the object tests run in and takes it down again. SetUp switches to the headless
 * platform, writes the mesh and sound files into a scratch folder, opens the engine there and only
 * then creates and fills the field. Tests then add a ball, bricks, a paddle or the pools through
 * the helpers and advance time with NextFrame. The clock, the settings, the random generator and
 * the working directory are shared by the whole process, so TearDown resets them for the next
 * test.
 */
#include "FieldFixture.h"

#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"
#include "state/FrameClock.h"
#include "state/Random.h"
#include "state/StoredFiles.h"

#include <fstream>
#include <unistd.h>

namespace {

constexpr std::uint32_t Seed = 11;

// A WAV of a few milliseconds of 16-bit mono silence.
void WriteSilence(const std::filesystem::path& Path) {
    // 64 samples at 22050 per second last about 2.9 ms.
    const std::uint32_t Samples = 64, DataBytes = Samples * 2;
    std::ofstream Out(Path, std::ios::binary);
    // Writes the bytes in host order, which matches the little-endian order of RIFF on a
    // little-endian machine.
    const auto Put32 = [&](std::uint32_t V) { Out.write(reinterpret_cast<const char*>(&V), 4); };
    const auto Put16 = [&](std::uint16_t V) { Out.write(reinterpret_cast<const char*>(&V), 2); };
    Out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the headers plus 128 of
    // data gives 164.
    Put32(36 + DataBytes);
    Out << "WAVEfmt ";
    Put32(16);
    Put16(1);
    Put16(1);
    Put32(22050);
    // Bytes per second: 22050 samples of 2 bytes.
    Put32(44100);
    Put16(2);
    Put16(16);
    Out << "data";
    Put32(DataBytes);
    for (std::uint32_t i = 0; i < Samples; ++i) {
        Put16(0);
    }
}

} // namespace

void FieldTest::SetUp() {
    // Must come before the window is created and the engine opened.
    platform::UseHeadless(true);
    platform::test::ResetHeadless();
    // The process id keeps test processes running at the same time out of each other's folders.
    Folder =
        std::filesystem::temp_directory_path() / ("brello-objects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder / "data");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine opens.
    std::ofstream(Folder / "data/sprite.x") << "brellomantikor-mesh 1\nsquare 1.6\n";
    std::filesystem::create_directories(Folder / "sound");
    for (const char* Name : {"Block1.wav", "Block10.wav", "bita_explo.wav"}) {
        WriteSilence(Folder / "sound" / Name);
    }
    // Relative paths such as data/sprite.x resolve against the scratch folder from here on.
    std::filesystem::current_path(Folder);
    ASSERT_NE(i3ImpactOpen(platform::CreateGameWindow("Game", "Brellomantikor", 0, 0, 800, 600), 0),
              0);
    Field = std::make_unique<TPlayField>();
    // Each table gets its own hundred and is filled from index 1, so a texture number names its
    // table and entry: 608 is EnemyTex[8], 328 is PaddleTex[28].
    for (int i = 1; i <= 23; ++i) {
        Field->BlockTex[i] = 100 + i;
    }
    for (int i = 1; i <= 16; ++i) {
        Field->ExploTex[i] = 200 + i;
    }
    for (int i = 1; i <= 28; ++i) {
        Field->PaddleTex[i] = 300 + i;
    }
    for (int i = 1; i <= 4; ++i) {
        Field->WallTex[i] = 400 + i;
    }
    for (int i = 1; i <= 15; ++i) {
        Field->EnemyTex[i] = 600 + i;
    }
    for (int i = 1; i <= 12; ++i) {
        Field->BonusTex[i] = 700 + i;
    }
    Field->SetScore(0);
    Field->SetMissiles(0);
    Field->Paddle.X = 100; // out of the way until a test loads it
    Field->Paddle.Y = -10;
    Field->BubbleTex = 500;
    Field->ArmoredBubbleTex = 501;
    // The wall places of Blocks, far out of the way.
    Field->Blocks.resize(TPlayField::WallCount);
    for (TBlock& Wall : Field->Blocks) {
        Wall.X = 1000;
    }
    Clock = {};
    // One count is a microsecond, which NextFrame relies on.
    Clock.SecondsPerCount = 1e-6L;
    Now = 1'000'000'000; // the tick count starts well past 0
    // Gives tests that never call NextFrame a normal frame of one step.
    NextFrame();
    Settings = {};
    FixRandomSeed(Seed);
    // Comes after FixRandomSeed, so that the generator starts from the fixed seed.
    SeedRandom();
}

void FieldTest::TearDown() {
    i3ImpactClose();
    Clock = {};
    Settings = {};
    ResetRandom();
    // Leaves the scratch folder before it is deleted.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(Folder);
}

// Wall-clock time and frame length are independent: NextFrame(75) passes only 13 ms on the clock
// but makes a frame of 75 * 13000 = 975000 counts, while NextFrame(1, 51) passes 51 ms within a
// frame of one step.
void FieldTest::NextFrame(long double Step, std::uint32_t Milliseconds) {
    Now += static_cast<std::int64_t>(Milliseconds) * 1000;
    platform::test::SetClock(Now);
    Clock.FrameCounter = Now;
    Clock.PrevFrameCounter = Now - static_cast<std::int64_t>(Step * 13000);
}

// Repeats the draws of a bounce in the same order, sign first and size second. Draws of 1 and 4
// give -1 * 5 / 50 = -0.1. Since it restarts the generator, calling it after other draws rewinds
// those as well.
long double FieldTest::NextDeviation() {
    // Start the generator afresh from the fixed seed, look ahead, and start it afresh again.
    SeedRandom();
    const int Sign = 1 - 2 * Random(2);
    const int Size = Random(10);
    SeedRandom();
    return Sign * (Size + 1) / 50.0L;
}

TBubble& FieldTest::FlyingBall(long double X, long double Y, long double Angle) {
    TBubble& Ball = Field->Balls[1];
    // Load comes first so that the values set below are the ones that remain.
    Ball.Load(*Field);
    Ball.X = X;
    Ball.Y = Y;
    Ball.Angle = Angle;
    Ball.Speed = TBubble::NormalSpeed;
    Ball.InPlay = Ball.Launched = true;
    return Ball;
}

// Returns a reference into Blocks that a later AddBrick may invalidate by growing the vector. Cell
// (10, 10) gives X = 9 * 1.6 - 15.2 = -0.8 and Y = 11.4 - 9 * 1.2 = 0.6.
TBlock& FieldTest::AddBrick(std::uint8_t Kind, int Row, int Column) {
    const auto Add = [&](std::uint8_t BrickKind, bool Alive) {
        TBlock& Brick = Field->Blocks.emplace_back();
        Brick.Index = static_cast<std::int32_t>(Field->Blocks.size() - 1);
        Brick.Load(*Field, BrickKind);
        Brick.X = (Column - 1) * 1.6L - 15.2L;
        Brick.Y = 11.4L - (Row - 1) * 1.2L;
        Brick.Place();
        Brick.Column = Column;
        Brick.Row = Row;
        Brick.Alive = Alive;
    };
    // Room for the brick and its eight possible reserves, so the vector does not move while they
    // are added.
    Field->Blocks.reserve(Field->Blocks.size() + 9);
    const std::size_t At = Field->Blocks.size();
    Add(Kind, true);
    if (Kind == 8 || Kind == 9) {
        for (int n = 0; n < 8; ++n) {
            // Reserves share the cell of their brick but are not alive, and the grid records only
            // the brick's own kind.
            Add(7, false);
        }
    }
    Field->LevelGrid.At(Row, Column) = Kind;
    // By index and not back(), which would be a reserve for kinds 8 and 9.
    return Field->Blocks[At];
}

void FieldTest::LoadPaddle() {
    TBita& Paddle = Field->Paddle;
    Paddle.Load(*Field);
    Paddle.X = 0;
    Paddle.Y = -10;
    Paddle.Place();
}

int FieldTest::MeshTexture(int Mesh) {
    const engine::MeshInfo* Info = engine::FindMesh(Mesh);
    // -1 means the engine has no such mesh; the texture numbers set up here start at 101.
    return Info ? Info->texture : -1;
}

float FieldTest::MeshWidth(int Mesh) {
    const engine::MeshInfo* Info = engine::FindMesh(Mesh);
    return Info ? Info->sx * 256 / 20 : -1;
}

void FieldTest::LoadPools() {
    for (std::size_t n = 0; n < Field->Bonuses.size(); ++n) {
        // Integer division groups the pool by kind: places 0 to 2 are kind 1, and 18 to 20 are
        // kind 7.
        Field->Bonuses[n].Load(*Field, static_cast<std::int32_t>(n / TPlayField::PerKind + 1));
    }
    for (std::size_t n = 0; n < Field->Enemies.size(); ++n) {
        Field->Enemies[n].Load(*Field, static_cast<std::int32_t>(n / TPlayField::PerKind + 1));
    }
}
