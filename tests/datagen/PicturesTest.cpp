// Runs datagen and checks what the game will read: pack directories, picture sizes, the fonts,
// the catalogue of files, and that a second run writes the same bytes.
#include "engine/DataFormats.h"
#include "kit/ScratchFolder.h"
#include "records/Publisher.h"

#include <algorithm>
#include <art/Catalogue.h>
#include <art/Decode.h>
#include <art/WidFont.h>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace datagen;

namespace {

fs::path RunDatagen(const fs::path& out) {
    std::string command = std::string(DATAGEN_EXE) + " " + out.string() + " " + REPO_ROOT;
    // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
    // value. After a failed run the path is still returned, so the tests that read the output go
    // on.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
}

// CTest runs each test in its own process: they share one output per build of datagen, made by
// whichever process comes first and moved into place in one step.
fs::path SharedOutput() {
    // The program's modification time names the folder, so a rebuilt datagen gets a fresh output
    // and an older one is not taken for it.
    auto stamp = fs::last_write_time(DATAGEN_EXE).time_since_epoch().count();
    fs::path shared = fs::current_path() / ("datagen-output-" + std::to_string(stamp));
    if (fs::exists(shared))
        return shared;
    // The process id keeps apart the runs of processes that start together and all find no shared
    // folder yet.
    fs::path mine = RunDatagen(fs::current_path() / ("datagen-run-" + std::to_string(::getpid())));
    std::error_code error;
    // When another process has moved its output here first, the rename onto that filled folder
    // fails and the error is only stored. The next line then deletes this process's spare copy;
    // after a successful rename it finds nothing to delete.
    fs::rename(mine, shared, error);
    fs::remove_all(mine, error);
    // Clears the outputs of other builds. The prefix does not match "datagen-run-", so a run still
    // in progress in another process is left alone.
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("datagen-output-", 0) == 0 && entry.path() != shared)
            fs::remove_all(entry.path(), error);
    }
    return shared;
}

class DatagenOutput : public ::testing::Test {
  protected:
    // Runs once per process before the first test of the suite, so the tests in it read one output
    // and must not change it.
    static void SetUpTestSuite() { out_ = SharedOutput(); }
    static fs::path Out() { return out_; }

  private:
    static fs::path out_;
};

fs::path DatagenOutput::out_;

// Copies four bytes in the host's byte order; memcpy allows an offset that is not aligned. There
// is no bounds check, so callers make sure first that at + 4 lies within the data.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The game matches file names without regard to case.
bool ExistsIgnoringCase(const fs::path& dir, const std::string& name) {
    // Iterating over a folder that does not exist would throw; answering false makes it an
    // ordinary failed expectation.
    if (!fs::is_directory(dir))
        return false;
    for (const auto& entry : fs::directory_iterator(dir))
        if (Lower(entry.path().filename().string()) == Lower(name))
            return true;
    return false;
}

struct Size {
    int w, h;
};

Size ImageSize(const std::vector<std::uint8_t>& bytes) {
    cairo_surface_t* s = DecodeImage(bytes);
    // A picture that cannot be decoded counts as 0 x 0, so it fails the size comparison, even
    // against the 1 x 1 filler, instead of crashing the test.
    if (!s)
        return {0, 0};
    Size size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

// Rounds after doubling, so half layout pixels survive: 10.5 gives 21, and 10.25 gives 20.5, which
// rounds up to 21.
Size Doubled(double w, double h) {
    return {static_cast<int>(std::lround(2 * w)), static_cast<int>(std::lround(2 * h))};
}

} // namespace

TEST_F(DatagenOutput, EveryPackHasAConsistentDirectoryOfDecodableImagesOfTheListedSizes) {
    for (const PackSpec& pack : Packs()) {
        SCOPED_TRACE(pack.file);
        std::vector<std::uint8_t> bytes = ReadFile((Out() / pack.file).string());
        int highest = 0;
        std::map<int, Size> expected;
        for (const Picture& p : pack.pictures) {
            highest = std::max(highest, p.index);
            expected[p.index] = Doubled(p.width, p.height);
        }
        // The directory has one 8-byte entry, offset then size, for each index from 0 to the
        // highest, gaps included. With a highest index of 5 there are 6 entries, and the first
        // image starts at byte 48.
        const std::size_t count = highest + 1;
        // Must stop the test when it fails, since the loop reads the whole directory unchecked.
        ASSERT_GE(bytes.size(), count * 8);
        ASSERT_EQ(Get32(bytes, 0), count * 8) << "the first image follows the directory";
        std::uint64_t end = count * 8;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t offset = Get32(bytes, i * 8), size = Get32(bytes, i * 8 + 4);
            ASSERT_EQ(offset, end) << "image " << i << " follows the one before, without overlap";
            // Added in 64 bits, because a 32-bit sum could wrap round to a small number and pass.
            // The slice taken below relies on this bound.
            ASSERT_LE(std::uint64_t{offset} + size, bytes.size()) << "image " << i;
            end = std::uint64_t{offset} + size;
            std::vector<std::uint8_t> image(bytes.begin() + offset, bytes.begin() + offset + size);
            Size got = ImageSize(image);
            auto found = expected.find(static_cast<int>(i));
            // An index the catalogue does not list still has an entry, and its image is 1 x 1.
            Size want = found == expected.end() ? Size{1, 1} : found->second;
            EXPECT_EQ(got.w, want.w) << "image " << i;
            EXPECT_EQ(got.h, want.h) << "image " << i;
        }
        // The last image ends where the file does, so no stray bytes follow it.
        EXPECT_EQ(end, bytes.size());
    }
}

TEST_F(DatagenOutput, LoosePicturesDecodeAtTwiceTheirLayoutSize) {
    for (const LooseSpec& loose : LoosePictures()) {
        SCOPED_TRACE(loose.file);
        Size got = ImageSize(ReadFile((Out() / loose.file).string()));
        Size want = Doubled(loose.picture.width, loose.picture.height);
        EXPECT_EQ(got.w, want.w);
        EXPECT_EQ(got.h, want.h);
    }
}

TEST_F(DatagenOutput, EveryFileOfTheCatalogueExists) {
    const char* data[] = {
        "Background.dat", "Cursor.dat",        "MainMenu.dat", "Forms.dat",   "BlocksStatic.dat",
        "BlockAnim.dat",  "Explo.dat",         "Bita.dat",     "Enemies.dat", "Bonuses.dat",
        "GameBack.dat",   "Interface.dat",     "Walles.dat",   "loading.jpg", "GameOver.png",
        "cursor.png",     "sprite.x",          "Pause.png",    "Bubble.png",  "BubbleArmored.png",
        "splash.png",     "particle_clot.dds", "Over1.png",    "Over2.png",   "Over3.png",
        "Over4.png",      "Over5.png",         "Over6.png",    "Levels.dat"};
    for (const char* name : data)
        EXPECT_TRUE(ExistsIgnoringCase(Out() / "data", name)) << name;
    EXPECT_TRUE(ExistsIgnoringCase(Out() / "data" / "_fontw", "a_RubricaCN.wid"));
    EXPECT_TRUE(ExistsIgnoringCase(Out() / "data" / "_fontg", "Fontocide.wid"));
    const char* sounds[] = {"musmenu.wav",    "musgame.wav", "mainmenuchg.wav", "btn_clk.wav",
                            "bita_explo.wav", "Bonus1.wav",  "Block1.wav",      "Block10.wav",
                            "Enemy1.wav",     "Enemy2.wav",  "Enemy3.wav",      "EnemyHit.wav"};
    for (const char* name : sounds)
        EXPECT_TRUE(ExistsIgnoringCase(Out() / "sound", name)) << name;
    EXPECT_TRUE(fs::exists(Out() / "play.url"));
}

TEST_F(DatagenOutput, FontsCarryTheirMetricsAndAnAtlasOfPrintableAscii) {
    struct Case {
        const char* file;
        WidFontStyle style;
    };
    for (const Case& c : {Case{"data/_fontw/a_RubricaCN.wid", MenuFontStyle},
                          Case{"data/_fontg/Fontocide.wid", HudFontStyle}}) {
        SCOPED_TRACE(c.file);
        std::vector<std::uint8_t> b = ReadFile((Out() / c.file).string());
        // A shorter file stops here, before the header's fixed offsets are indexed.
        ASSERT_GE(b.size(), static_cast<std::size_t>(engine::formats::FontHeaderSize));
        EXPECT_EQ(std::memcmp(b.data(), engine::formats::FontMagic, 4), 0);
        // Cell sizes are 16-bit with the low byte first: bytes 44 and 1 give 44 + 256 = 300.
        int cellW = b[4] | b[5] << 8, cellH = b[6] | b[7] << 8;
        // The first character is 32, the space, and 95 glyphs follow from there, up to 126, the
        // tilde.
        EXPECT_EQ(b[8], 32);
        EXPECT_EQ(b[9], 95);
        int columns = b[10];
        float advance, height;
        std::memcpy(&advance, &b[12], 4);
        std::memcpy(&height, &b[16], 4);
        EXPECT_FLOAT_EQ(advance, static_cast<float>(c.style.advance));
        EXPECT_FLOAT_EQ(height, static_cast<float>(c.style.height));
        // Cells have 50 pixels for each unit of the style's advance and height, so an advance of
        // 0.6 needs a cell 30 pixels wide.
        EXPECT_EQ(cellW, std::lround(c.style.advance * 50));
        EXPECT_EQ(cellH, std::lround(c.style.height * 50));
        // The size field must cover exactly what follows the header, which is then decoded as the
        // atlas.
        ASSERT_EQ(Get32(b, 20), b.size() - engine::formats::FontHeaderSize);
        std::vector<std::uint8_t> png(b.begin() + engine::formats::FontHeaderSize, b.end());
        Size atlas = ImageSize(png);
        EXPECT_EQ(atlas.w, cellW * columns);
        // Divides rounding up, so a partly filled last row counts: with 16 columns, 110 / 16 gives
        // 6 rows for 95 glyphs.
        EXPECT_EQ(atlas.h, cellH * ((95 + columns - 1) / columns));
    }
}

TEST_F(DatagenOutput, MeshAndShortcutNameTheSquareAndThePublisher) {
    std::vector<std::uint8_t> mesh = ReadFile((Out() / "data/sprite.x").string());
    std::string meshText(mesh.begin(), mesh.end());
    // Searching backwards from position 0 can only match at the very start, so 0 means the text
    // begins with the magic.
    EXPECT_EQ(meshText.rfind(engine::formats::MeshMagic, 0), 0u);
    EXPECT_NE(meshText.find("square 1.6"), std::string::npos);
    std::vector<std::uint8_t> url = ReadFile((Out() / "play.url").string());
    EXPECT_EQ(std::string(url.begin(), url.end()),
              std::string("[InternetShortcut]\nURL=http://") + DefaultPublisherHost + "/\n");
}

TEST_F(DatagenOutput, ASecondRunWritesTheSameBytes) {
    const ScratchFolder scratch;
    // The first output may have been written by an earlier process, so the comparison also covers
    // what changes from one process to the next, not just within one.
    const fs::path again = RunDatagen(scratch.Path() / "again");
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Out())) {
        if (!entry.is_regular_file())
            continue;
        fs::path relative = fs::relative(entry.path(), Out());
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(ReadFile(entry.path().string()), ReadFile((again / relative).string()));
        ++files;
    }
    // Without this, an empty output folder would pass, as the loop would compare nothing.
    EXPECT_GT(files, 30u);
}
