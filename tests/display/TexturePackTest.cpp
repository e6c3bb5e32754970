/*
 * Builds small picture packs in memory, writes them to the data folder and loads single images
 * from them by index. A pack is a directory of offset and size pairs followed by the image bytes,
 * and the helpers write whatever numbers they are given, so the same path makes both good and
 * broken packs. A good load is judged by the size and number of the texture behind the returned
 * handle, a failed one by the handle 0.
 */
#include "display/TexturePack.h"

#include "kit/EngineTest.h"
#include "kit/EngineWatch.h"

#include <gtest/gtest.h>

namespace {

// A w x h PNG of one shade of red.
std::string Png(int w, int h, std::uint8_t red) {
    const Bytes bytes = PngBytes(w, h, {0xff000000u | std::uint32_t{red} << 16});
    return {bytes.begin(), bytes.end()};
}

// Writes the low 32 bits, lowest byte first. The wide parameter lets sums of sizes go in without a
// cast, and -8 becomes F8 FF FF FF.
void PutInt32(std::string& out, std::int64_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(static_cast<std::uint64_t>(value) >> shift);
    }
}

// The offset counts from the start of the pack, directory included; an entry takes 8 bytes there.
struct Entry {
    std::int64_t offset, size;
};

std::string Pack(const std::vector<Entry>& directory, const std::string& body) {
    std::string bytes;
    for (const Entry& entry : directory) {
        PutInt32(bytes, entry.offset);
        PutInt32(bytes, entry.size);
    }
    return bytes + body;
}

class TexturePack : public EngineTest {
  protected:
    void WritePack(const std::string& bytes) { Write("data/Test.dat", bytes); }
};

// Images may stand in any order behind the directory: only the entries count.
TEST_F(TexturePack, ReadsEachImageByItsDirectoryEntry) {
    const std::string small = Png(2, 3, 10);
    const std::string large = Png(5, 4, 200);
    const auto body = large + small;
    // Two entries of 8 bytes come before the first image.
    const std::int64_t start = 16;
    // Entry 0 points to the small image although it stands last, so a reader that went by position
    // would return width 5 for it.
    WritePack(Pack(
        {{start + static_cast<std::int64_t>(large.size()), static_cast<std::int64_t>(small.size())},
         {start, static_cast<std::int64_t>(large.size())}},
        body));
    // The capitals differ from the file's name on purpose: the lookup must not depend on case.
    const int first = LoadPackTexture("data\\TEST.dat", 0, 1000007);
    const int second = LoadPackTexture("data\\Test.dat", 1, 1001444);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_EQ(FindTexture(first)->width, 2);
    EXPECT_EQ(FindTexture(first)->number, 1000007);
    EXPECT_EQ(FindTexture(second)->width, 5);

    // Loading the same image under the same number makes a new texture; the earlier one is not
    // handed out again.
    const int again = LoadPackTexture("data\\Test.dat", 0, 1000007);
    EXPECT_NE(again, first);
    EXPECT_EQ(FindTexture(again)->number, 1000007);
}

TEST_F(TexturePack, AMissingPackGivesNoTexture) {
    for (std::uint16_t index : {0, 1, 65535}) {
        EXPECT_EQ(LoadPackTexture("data\\Missing.dat", index, 1), 0);
    }
}

// Packs are outside input: hostile entries give no texture and touch nothing out of bounds.
TEST_F(TexturePack, HostileOrTruncatedPacksGiveNoTexture) {
    const std::string image = Png(2, 2, 50);
    const auto size = static_cast<std::int64_t>(image.size());
    // With a single entry the image starts at byte 8. In the wrapping case, offset and size add up
    // to 0xffffffe0, which is -32 as a signed 32-bit number and would pass a simple test against
    // the file's end.
    const struct {
        const char* what;
        std::string bytes;
        std::uint16_t index;
    } cases[] = {
        {"index past the directory and the file", Pack({{8, size}}, image), 500},
        {"directory cut short", Pack({{8, size}}, image).substr(0, 6), 0},
        {"negative offset", Pack({{-8, size}}, image), 0},
        {"negative size", Pack({{8, -1}}, image), 0},
        {"huge size", Pack({{8, 0x7fffffff}}, image), 0},
        {"offset past the end", Pack({{8 + size + 100, 4}}, image), 0},
        {"image cut short", Pack({{8, size}}, image.substr(0, image.size() / 2)), 0},
        {"size wrapping past 2 GiB", Pack({{0x7ffffff0, 0x7ffffff0}}, image), 0},
        {"garbage image bytes", Pack({{8, 16}}, std::string(16, '\x55')), 0},
    };
    for (const auto& c : cases) {
        // Each case replaces the same file, so a load has to see the new contents.
        WritePack(c.bytes);
        EXPECT_EQ(LoadPackTexture("data\\Test.dat", c.index, 1), 0) << c.what;
    }
}

} // namespace
