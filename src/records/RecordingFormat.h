// A game's recording: everything the rules read from New Game to the game's end, so that the
// game can be played again exactly (watched, or checked by the score server). The reader is a
// pure function over bytes and refuses anything it cannot read whole; it never trusts a length.
//
// The file
//   header  the 8 bytes "BRELLREC"; the format version (varint); the game's version (varint
//           length, at most 32 bytes); the SHA-256 of the level file (32 bytes); the random
//           seed at New Game (varint); the unit of the times that follow (microseconds, varint,
//           1 ... 1 000 000: the step of the game's clock); the game's clock in the frame New
//           Game was chosen (units, varint); how the records are packed (1 byte: 0 plain, 1
//           zlib).
//   records one after another to the end of the file: a tag byte and its values. Varints are
//           LEB128 (7 bits a byte, low bits first, at most 10 bytes); signed values zigzag.
//     1 d            the next frame, its length the base length plus d units (signed); it becomes
//                    the base length (0 before the first frame)
//     0x80 ... 0xFF  the next frame, its length the base length plus (tag - 0xC0) units: a
//                    frame's length wanders by a few steps around the game's pace
//     2 n            n more frames (n >= 1) as long as the one before, with no input of their own
//     3 k / 4 k      key k (0 ... 255) went down / came up: held from this frame / no longer
//     5 k            key k was pressed since the frame before (a click, taken once)
//     6 b            mouse button b (0 left, 1 right, 2 middle) was pressed since the frame before
//     7 dx dy        the pointer, across the picture: its float's bits less the previous (signed)
//     8 m            the mouse moved m layout pixels sideways while captured (signed)
//     9              the game was paused from outside: the boss key, or the player looked away
//     10 g           the engine started again (the display changed) g units after the frame
//                    before; this frame's length counts from then
//     11 s           the game ended with score s (signed); nothing follows
//     12 b / 13 b    controller button b (0 ... 14) went down / came up
//     14 b           controller button b was pressed since the frame before
//     15 dx dy       the controllers' stick, x and y (-1 ... 1): their float bits less the
//                    previous (signed), 0 before the first
//     32 ... 127 n   a record of a later kind: n bytes follow, which readers that do not know
//                    the kind pass over (new kinds of input come this way)
// Input records belong to the frame before them; the first frame's length counts from 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::array<std::uint8_t, 8> RecordingMagic{'B', 'R', 'E', 'L', 'L', 'R', 'E', 'C'};
inline constexpr std::uint32_t RecordingFormatVersion = 2;
inline constexpr std::size_t MaxGameVersionBytes = 32;
inline constexpr std::uint32_t MaxTimeUnit = 1'000'000;
// Ten minutes of play take some tens of kilobytes; a recording or its unpacked records larger
// than this is refused before any more work.
inline constexpr std::size_t MaxReadableRecordingBytes = 16 * 1024 * 1024;

using TLevelsHash = std::array<std::uint8_t, 32>;

enum class TPacking : std::uint8_t { Plain = 0, Zlib = 1 };

struct TRecordingHeader {
    std::string GameVersion;
    TLevelsHash LevelsHash{};
    std::uint32_t Seed = 0;
    // Microseconds a unit of the recorded times; every time written is a whole number of them.
    std::uint32_t TimeUnit = 1;
    std::int64_t StartMicros = 0; // the game's clock in the frame New Game was chosen
    TPacking Packing = TPacking::Plain;
};

enum class TInputKind : std::uint8_t {
    KeyDown,
    KeyUp,
    KeyClick,
    ButtonClick,
    PointerAt, // Value and Value2: the float bits of the fraction across and down the picture
    Motion,
    Pause,
    Restart, // Value and Value2: the low and high 32 bits of the microseconds since the frame
             // before
    PadDown,
    PadUp,
    PadClick,
    PadStick, // Value and Value2: the float bits of the stick's x and y
};

struct TInputEvent {
    TInputKind Kind;
    std::uint32_t Value = 0;
    std::uint32_t Value2 = 0;

    bool operator==(const TInputEvent&) const = default;
};

// Count frames of Length microseconds; the first has the events Events[FirstEvent ...
// FirstEvent + EventCount), the others none.
struct TFrameRun {
    std::int64_t Length = 0;
    std::uint32_t Count = 1;
    std::uint32_t FirstEvent = 0;
    std::uint32_t EventCount = 0;
};

struct TRecording {
    TRecordingHeader Header;
    std::vector<TFrameRun> Frames;
    std::vector<TInputEvent> Events;
    std::optional<std::int32_t> EndScore; // when the recording reached the game's end
};

// The recording in the bytes, or nothing (with the reason in `why`) when they are not one.
std::optional<TRecording> ReadRecording(std::span<const std::uint8_t> bytes,
                                        std::string* why = nullptr);

// Writes a recording's header, then its records frame by frame, the times (microseconds) in the
// header's unit; TakeRecords hands over what was written since it last did, whole records only.
class TRecordingWriter {
  public:
    static std::vector<std::uint8_t> Header(const TRecordingHeader& header);

    explicit TRecordingWriter(std::uint32_t timeUnit = 1) : TimeUnit(timeUnit) {}
    void Frame(std::int64_t micros, std::span<const TInputEvent> events);
    void End(std::int32_t score);
    std::vector<std::uint8_t> TakeRecords();

  private:
    void WriteRun();
    std::int64_t TimeUnit;
    std::vector<std::uint8_t> Records;
    std::int64_t LastLength = 0; // units, as the base length
    std::int64_t BaseLength = 0;
    std::uint32_t RepeatedFrames = 0; // frames like the one before, not yet written
    bool FrameWritten = false;
    std::uint32_t PointerX = 0, PointerY = 0;
    std::uint32_t StickX = 0, StickY = 0;
};

// The recording written again, plain: it reads back as the same frames, input and end (records
// of later kinds, which the reader passed over, aside).
std::vector<std::uint8_t> WriteRecording(const TRecording& recording);

// A recording's file once nothing more comes (the game over, or cut off and found at the next
// run): the header, then the records packed with zlib when that makes them smaller (a game's
// frames are much alike, the same keys come again and again), else plain.
std::vector<std::uint8_t> PackedRecording(TRecordingHeader header,
                                          std::span<const std::uint8_t> records);
