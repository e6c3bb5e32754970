/*
 * Turns a recorded game into bytes and back. For writing, TRecordingWriter folds equal frames
 * without input into runs and appends tagged records, and PackedRecording or WriteRecording puts
 * the header in front of them. For reading, ReadRecording takes the header, unpacks the rest if
 * the header says so, and lets RecordReader rebuild frames and events through a Cursor that checks
 * the bounds. Frame lengths, pointer and stick are stored as differences, so writer and reader
 * must update their previous values at the same records, or what follows decodes wrongly.
 */
#include "records/RecordingFormat.h"

#include "platform/PadButtons.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <zlib.h>

namespace {

// These values are stored in the files, so renumbering one makes existing recordings unreadable.
// Tags 32 to 127 are followed by a length, which lets the reader skip kinds it does not know; 0
// and 16 to 31 are refused.
enum Tag : std::uint8_t {
    FrameTag = 1,
    FramesTag = 2,
    KeyDownTag = 3,
    KeyUpTag = 4,
    KeyClickTag = 5,
    ButtonClickTag = 6,
    PointerTag = 7,
    MotionTag = 8,
    PauseTag = 9,
    RestartTag = 10,
    EndTag = 11,
    PadDownTag = 12,
    PadUpTag = 13,
    PadClickTag = 14,
    PadStickTag = 15,
    FirstLaterKindTag = 32,
    LastLaterKindTag = 127,
    ShortFrameTag = 0x80, // 0x80 ... 0xFF: a frame whose length changed by (tag - ShortFrameZero)
    ShortFrameZero = 0xC0,
};

constexpr int KeyCount = 256;
constexpr int ButtonCount = 3;
// 64 bits in groups of seven need ten bytes, the tenth holding a single bit.
constexpr std::size_t MaxVarintBytes = 10;
// Beyond this no game's clock goes; the sums of frame lengths stay far from overflowing.
constexpr std::int64_t MaxMicros = std::int64_t{1} << 52;

// Seven bits to a byte, the lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// Puts the sign in the lowest bit, so that small numbers of either sign stay short as varints: 0,
// -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The lowest bit becomes a mask of all zeros or all ones: 3 gives 1 ^ -1, which is -2.
std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Reads from a span, every read checked; the first failure is kept and every later read fails.
class Cursor {
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}

    bool AtEnd() const { return Position == Bytes.size(); }
    std::size_t Left() const { return Bytes.size() - Position; }
    const std::string& Why() const { return Failure; }
    // Returns false so that a caller can record the reason and leave in one statement. The first
    // reason is kept because later failures merely follow from it.
    bool Fail(const std::string& why) {
        if (Failure.empty()) {
            Failure = why;
        }
        return false;
    }

    bool Byte(std::uint8_t& value) {
        if (!Failure.empty() || AtEnd()) {
            return Fail("the file ends inside a record");
        }
        value = Bytes[Position++];
        return true;
    }

    // Comparing with Left() avoids a sum that a huge count could overflow. `out` is a view of the
    // input, not a copy, so the input must outlive it.
    bool Take(std::size_t count, std::span<const std::uint8_t>& out) {
        if (!Failure.empty() || count > Left()) {
            return Fail("the file ends inside a record");
        }
        out = Bytes.subspan(Position, count);
        Position += count;
        return true;
    }

    bool Varint(std::uint64_t& value, std::uint64_t most) {
        value = 0;
        for (std::size_t n = 0; n < MaxVarintBytes; ++n) {
            std::uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            // The tenth byte is shifted by 63, so only 0 or 1 fits; a greater one would lose bits
            // or announce an eleventh byte.
            if (n == MaxVarintBytes - 1 && byte > 1) {
                return Fail("a number is too long");
            }
            value |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * n);
            if ((byte & 0x80) == 0) {
                return value <= most || Fail("a number is out of range");
            }
        }
        return Fail("a number is too long");
    }

    // Both bounds are compared directly, since the absolute value of the lowest 64-bit number
    // would overflow.
    bool Signed(std::int64_t& value, std::int64_t most) {
        std::uint64_t raw = 0;
        if (!Varint(raw, std::numeric_limits<std::uint64_t>::max())) {
            return false;
        }
        value = UnZigZag(raw);
        return (value >= -most && value <= most) || Fail("a number is out of range");
    }

  private:
    std::span<const std::uint8_t> Bytes;
    std::size_t Position = 0;
    std::string Failure;
};

bool ReadHeader(Cursor& in, TRecordingHeader& header) {
    std::span<const std::uint8_t> magic;
    if (!in.Take(RecordingMagic.size(), magic) ||
        !std::equal(magic.begin(), magic.end(), RecordingMagic.begin())) {
        return in.Fail("not a recording");
    }
    std::uint64_t version = 0, length = 0, seed = 0, unit = 0, start = 0;
    if (!in.Varint(version, std::numeric_limits<std::uint32_t>::max())) {
        return false;
    }
    // Tested before anything further is read, because the layout of the rest belongs to the
    // version.
    if (version != RecordingFormatVersion) {
        return in.Fail("a recording of another format version");
    }
    std::span<const std::uint8_t> text, hash;
    // The order here is the file's layout and must match TRecordingWriter::Header. The length is
    // limited before Take uses it.
    if (!in.Varint(length, MaxGameVersionBytes) || !in.Take(length, text) ||
        !in.Take(header.LevelsHash.size(), hash) ||
        !in.Varint(seed, std::numeric_limits<std::uint32_t>::max()) ||
        !in.Varint(unit, MaxTimeUnit)) {
        return false;
    }
    // A unit of 0 would divide by zero in the next check and again in NewFrame.
    if (unit == 0) {
        return in.Fail("a unit of no time");
    }
    // The start is stored in units. Dividing the limit by the unit keeps start * unit at or below
    // MaxMicros.
    if (!in.Varint(start, static_cast<std::uint64_t>(MaxMicros) / unit)) {
        return false;
    }
    header.GameVersion.assign(text.begin(), text.end());
    std::copy(hash.begin(), hash.end(), header.LevelsHash.begin());
    header.Seed = static_cast<std::uint32_t>(seed);
    header.TimeUnit = static_cast<std::uint32_t>(unit);
    header.StartMicros = static_cast<std::int64_t>(start * unit);
    std::uint8_t packing = 0;
    if (!in.Byte(packing)) {
        return false;
    }
    // Tested before the cast, so that Packing holds a known value when ReadRecording chooses by
    // it.
    if (packing > static_cast<std::uint8_t>(TPacking::Zlib)) {
        return in.Fail("an unknown packing");
    }
    header.Packing = static_cast<TPacking>(packing);
    return true;
}

// The zlib stream unpacked, at most MaxReadableRecordingBytes of it. A recording is packed
// whole, once nothing more is written to it: a stream cut short is refused.
bool Unpack(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& out,
            std::string& why) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        why = "zlib failed";
        return false;
    }
    std::vector<std::uint8_t> chunk(64 * 1024);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // inflate returns Z_OK as long as it makes progress. Z_STREAM_END leaves the loop at the
    // stream's end, and a stream cut short leaves it with Z_BUF_ERROR once no input remains.
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before the chunk is added, so `out` does not pass the limit however well the data
        // was packed; at most one chunk of 64 KB is unpacked in excess.
        if (out.size() + produced > MaxReadableRecordingBytes) {
            why = "the records unpack to too much";
            // Replaces a possible Z_STREAM_END, which would otherwise let `whole` come out true
            // below.
            result = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(produced));
    }
    // Input left over after the stream's end also counts as damage, since nothing may follow the
    // packed records.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole && why.empty()) {
        why = result == Z_STREAM_END ? "bytes after the packed records" : "damaged packed records";
    }
    return whole;
}

// A fraction across the picture, 0 ... 1 (never NaN), as float bits.
bool OnThePicture(std::uint32_t bits) {
    // Both comparisons are false for NaN, so it needs no test of its own.
    const float fraction = std::bit_cast<float>(bits);
    return fraction >= 0.0f && fraction <= 1.0f;
}

// A stick's axis, -1 ... 1 (never NaN), as float bits.
bool OnTheStick(std::uint32_t bits) {
    const float axis = std::bit_cast<float>(bits);
    return axis >= -1.0f && axis <= 1.0f;
}

// The next of two float bits given as signed differences from the previous.
bool NextBits(Cursor& in, std::uint32_t& x, std::uint32_t& y) {
    std::int64_t dx = 0, dy = 0;
    constexpr std::int64_t most = std::numeric_limits<std::uint32_t>::max();
    if (!in.Signed(dx, most) || !in.Signed(dy, most)) {
        return false;
    }
    // Unsigned addition wraps at 32 bits and so undoes the wrapped subtraction in PutBitsChange,
    // whatever the two values were.
    x += static_cast<std::uint32_t>(dx);
    y += static_cast<std::uint32_t>(dy);
    return true;
}

// The pair of float bits an event holds, as signed differences from the previous pair.
void PutBitsChange(std::vector<std::uint8_t>& out, std::uint32_t& x, std::uint32_t& y,
                   const TInputEvent& event) {
    // Nearby floats of the same sign have nearby bits, so a small move stays short: from
    // 0x3F000000 to 0x3F000001 the difference is 1, stored as the single byte 2.
    PutVarint(out, ZigZag(static_cast<std::int32_t>(event.Value - x)));
    PutVarint(out, ZigZag(static_cast<std::int32_t>(event.Value2 - y)));
    x = event.Value;
    y = event.Value2;
}

// Rebuilds Frames and Events from the records. The header must be read before this is constructed,
// because Unit is taken from it and divides later.
class RecordReader {
  public:
    RecordReader(Cursor& in, TRecording& recording)
        : In(in), Out(recording), Unit(recording.Header.TimeUnit) {}

    bool ReadAll() {
        while (!In.AtEnd()) {
            // The end record has to be the last one; even a kind that would be skipped is refused
            // after it.
            if (Out.EndScore) {
                return In.Fail("records after the game's end");
            }
            std::uint8_t tag = 0;
            if (!In.Byte(tag) || !Record(tag)) {
                return false;
            }
        }
        return true;
    }

  private:
    bool Record(std::uint8_t tag) {
        if (tag >= ShortFrameTag) {
            // A short frame leaves Base alone: with Base at 100, tag 0xC3 is a frame of 103 units
            // and a following 0xC0 one of 100.
            return NewFrame(Base + static_cast<std::int64_t>(tag) - ShortFrameZero);
        }
        if (tag >= FirstLaterKindTag && tag <= LastLaterKindTag) {
            std::uint64_t length = 0;
            std::span<const std::uint8_t> skipped;
            // Skipped records need no frame before them and leave the running values as they are.
            return In.Varint(length, In.Left()) && In.Take(length, skipped);
        }
        if (tag == FrameTag) {
            std::int64_t change = 0;
            // Base and change are both limited to MaxMicros, so their sum cannot overflow.
            if (!In.Signed(change, MaxMicros) || !NewFrame(Base + change)) {
                return false;
            }
            // A full frame record sets the base for the short ones after it, just as Frame does
            // when writing.
            Base = Length;
            return true;
        }
        if (tag == EndTag) {
            std::int64_t score = 0;
            if (!In.Signed(score, std::numeric_limits<std::int32_t>::max())) {
                return false;
            }
            Out.EndScore = static_cast<std::int32_t>(score);
            return true;
        }
        // A run repeats the last frame's length and an input is attached to the last frame, so
        // both need one to exist.
        if (Out.Frames.empty()) {
            return In.Fail("a record before the first frame");
        }
        if (tag == FramesTag) {
            return MoreFrames();
        }
        return Input(tag);
    }

    // `length` is in units, and the limit is divided by Unit so that Length * Unit fits in AddRun.
    bool NewFrame(std::int64_t length) {
        if (length < 0 || length > MaxMicros / Unit) {
            return In.Fail("a frame's length is out of range");
        }
        Length = length;
        return AddRun(1);
    }

    // Adds `count` further frames of the last length. They become an entry of their own, because
    // the frame before them may hold events that must not be repeated.
    bool MoreFrames() {
        std::uint64_t count = 0;
        if (!In.Varint(count, std::numeric_limits<std::uint32_t>::max())) {
            return false;
        }
        return count > 0 ? AddRun(static_cast<std::uint32_t>(count))
                         : In.Fail("a run of no frames");
    }

    // Keeps the total in Micros at or below MaxMicros. The limit is divided instead of multiplying
    // the length by the count, which could overflow before it was tested; a length of 0 adds
    // nothing and must not divide.
    bool AddTime(std::int64_t length, std::uint32_t count) {
        if (length > 0 && static_cast<std::int64_t>(count) > (MaxMicros - Micros) / length) {
            return In.Fail("the frames last too long");
        }
        Micros += length * count;
        return true;
    }

    bool AddRun(std::uint32_t count) {
        if (!AddTime(Length * Unit, count)) {
            return false;
        }
        // The run's events begin where Events ends now. Input appends there and raises the count,
        // so the events of a frame lie together and in order.
        Out.Frames.push_back(
            {Length * Unit, count, static_cast<std::uint32_t>(Out.Events.size()), 0});
        return true;
    }

    // Reads what follows the tag, checks its range, and attaches the event to the last frame.
    bool Input(std::uint8_t tag) {
        TInputEvent event{};
        std::uint64_t value = 0;
        switch (tag) {
        case KeyDownTag:
        case KeyUpTag:
        case KeyClickTag:
            event.Kind = tag == KeyDownTag ? TInputKind::KeyDown
                         : tag == KeyUpTag ? TInputKind::KeyUp
                                           : TInputKind::KeyClick;
            if (!In.Varint(value, KeyCount - 1)) {
                return false;
            }
            event.Value = static_cast<std::uint32_t>(value);
            break;
        case ButtonClickTag:
            event.Kind = TInputKind::ButtonClick;
            if (!In.Varint(value, ButtonCount - 1)) {
                return false;
            }
            event.Value = static_cast<std::uint32_t>(value);
            break;
        case PointerTag:
            if (!NextBits(In, PointerX, PointerY)) {
                return false;
            }
            if (!OnThePicture(PointerX) || !OnThePicture(PointerY)) {
                return In.Fail("the pointer is off the picture");
            }
            event = {TInputKind::PointerAt, PointerX, PointerY};
            break;
        case PadDownTag:
        case PadUpTag:
        case PadClickTag:
            event.Kind = tag == PadDownTag ? TInputKind::PadDown
                         : tag == PadUpTag ? TInputKind::PadUp
                                           : TInputKind::PadClick;
            // This is the controller's own button count, not the ButtonCount of 3 declared above.
            if (!In.Varint(value, pad::ButtonCount - 1)) {
                return false;
            }
            event.Value = static_cast<std::uint32_t>(value);
            break;
        case PadStickTag:
            if (!NextBits(In, StickX, StickY)) {
                return false;
            }
            if (!OnTheStick(StickX) || !OnTheStick(StickY)) {
                return In.Fail("the stick is off its range");
            }
            event = {TInputKind::PadStick, StickX, StickY};
            break;
        case MotionTag: {
            std::int64_t motion = 0;
            if (!In.Signed(motion, std::numeric_limits<std::int32_t>::max())) {
                return false;
            }
            // The signed motion is kept in an unsigned field; the writer casts it back before
            // storing it.
            event = {TInputKind::Motion, static_cast<std::uint32_t>(motion)};
            break;
        }
        case PauseTag:
            event.Kind = TInputKind::Pause;
            break;
        case RestartTag: {
            std::uint64_t gap = 0;
            if (!In.Varint(gap, static_cast<std::uint64_t>(MaxMicros / Unit))) {
                return false;
            }
            // From units to microseconds; the limit above keeps the product within MaxMicros.
            gap *= static_cast<std::uint64_t>(Unit);
            // The gap counts toward the recording's total time just as a frame does.
            if (!AddTime(static_cast<std::int64_t>(gap), 1)) {
                return false;
            }
            // A gap can need more than 32 bits, so the low half goes into Value and the high half
            // into Value2.
            event = {TInputKind::Restart, static_cast<std::uint32_t>(gap),
                     static_cast<std::uint32_t>(gap >> 32)};
            break;
        }
        default:
            return In.Fail("an unknown kind of record");
        }
        // The frames of a run share one entry, so an event could not tell which of them it belongs
        // to.
        if (Out.Frames.back().Count > 1) {
            return In.Fail("input in a run of frames without input");
        }
        Out.Events.push_back(event);
        ++Out.Frames.back().EventCount;
        return true;
    }

    Cursor& In;
    TRecording& Out;
    const std::int64_t Unit; // microseconds
    std::int64_t Length = 0; // of the last frame, in units
    std::int64_t Base = 0;
    std::int64_t Micros = 0;
    std::uint32_t PointerX = 0, PointerY = 0;
    std::uint32_t StickX = 0, StickY = 0;
};

} // namespace

std::optional<TRecording> ReadRecording(std::span<const std::uint8_t> bytes, std::string* why) {
    const auto refuse = [why](const std::string& reason) -> std::optional<TRecording> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    // Tested first, so that an oversized file is neither parsed nor handed to zlib.
    if (bytes.size() > MaxReadableRecordingBytes) {
        return refuse("the file is too large");
    }
    Cursor header(bytes);
    TRecording recording;
    if (!ReadHeader(header, recording.Header)) {
        return refuse(header.Why());
    }
    std::span<const std::uint8_t> rest = bytes.last(header.Left());
    // Declared outside the branch because `rest` may point into it until the records have been
    // read.
    std::vector<std::uint8_t> unpacked;
    if (recording.Header.Packing == TPacking::Zlib) {
        std::string failure;
        if (!Unpack(rest, unpacked, failure)) {
            return refuse(failure);
        }
        rest = unpacked;
    }
    Cursor records(rest);
    // One bad record refuses the whole recording. A plain file that stops between two records is
    // accepted, with EndScore left empty.
    if (!RecordReader(records, recording).ReadAll()) {
        return refuse(records.Why());
    }
    return recording;
}

// Values are brought into the range ReadHeader accepts: a long version text is cut, the unit is
// held between 1 and MaxTimeUnit, and a negative start becomes 0. The start is divided by the
// unit, so 1050 microseconds at a unit of 100 are stored as 10 and read back as 1000.
std::vector<std::uint8_t> TRecordingWriter::Header(const TRecordingHeader& header) {
    std::vector<std::uint8_t> out(RecordingMagic.begin(), RecordingMagic.end());
    PutVarint(out, RecordingFormatVersion);
    const std::size_t length = std::min(header.GameVersion.size(), MaxGameVersionBytes);
    PutVarint(out, length);
    out.insert(out.end(), header.GameVersion.begin(),
               header.GameVersion.begin() + static_cast<long>(length));
    out.insert(out.end(), header.LevelsHash.begin(), header.LevelsHash.end());
    PutVarint(out, header.Seed);
    const std::uint32_t unit = std::clamp<std::uint32_t>(header.TimeUnit, 1, MaxTimeUnit);
    PutVarint(out, unit);
    PutVarint(out,
              static_cast<std::uint64_t>(std::max<std::int64_t>(header.StartMicros, 0)) / unit);
    out.push_back(static_cast<std::uint8_t>(header.Packing));
    return out;
}

// Writes the frames counted but not yet stored. It has to run before another record is added, or
// the repeated frames would land after it.
void TRecordingWriter::WriteRun() {
    if (RepeatedFrames > 0) {
        Records.push_back(FramesTag);
        PutVarint(Records, RepeatedFrames);
        RepeatedFrames = 0;
    }
}

void TRecordingWriter::Frame(std::int64_t micros, std::span<const TInputEvent> events) {
    // Time below one unit is dropped: at a unit of 100, a frame of 16750 microseconds is 167
    // units.
    const std::int64_t length = micros / TimeUnit;
    // A frame with events must get its own record for them to follow. The count stops at
    // UINT32_MAX because the reader accepts no longer run.
    if (FrameWritten && events.empty() && length == LastLength && RepeatedFrames < UINT32_MAX) {
        ++RepeatedFrames;
        return;
    }
    WriteRun();
    const std::int64_t change = length - BaseLength;
    // Changes from -64 to 63 fit into the tag itself, as 0x80 to 0xFF. With BaseLength at 167, a
    // frame of 170 units is the single byte 0xC3, while one of 267 needs FrameTag and the change
    // of 100.
    if (change >= ShortFrameTag - ShortFrameZero && change < 0x100 - ShortFrameZero) {
        Records.push_back(static_cast<std::uint8_t>(ShortFrameZero + change));
    } else {
        Records.push_back(FrameTag);
        PutVarint(Records, ZigZag(change));
        // The base moves here and not for short frames, so lengths that waver around one value
        // keep costing one byte.
        BaseLength = length;
    }
    LastLength = length;
    FrameWritten = true;
    // Events go after their frame's record, because the reader attaches them to the frame it read
    // last.
    for (const TInputEvent& event : events) {
        switch (event.Kind) {
        case TInputKind::KeyDown:
        case TInputKind::KeyUp:
        case TInputKind::KeyClick:
            Records.push_back(event.Kind == TInputKind::KeyDown ? KeyDownTag
                              : event.Kind == TInputKind::KeyUp ? KeyUpTag
                                                                : KeyClickTag);
            PutVarint(Records, event.Value);
            break;
        case TInputKind::ButtonClick:
            Records.push_back(ButtonClickTag);
            PutVarint(Records, event.Value);
            break;
        case TInputKind::PointerAt:
            Records.push_back(PointerTag);
            PutBitsChange(Records, PointerX, PointerY, event);
            break;
        case TInputKind::PadDown:
        case TInputKind::PadUp:
        case TInputKind::PadClick:
            Records.push_back(event.Kind == TInputKind::PadDown ? PadDownTag
                              : event.Kind == TInputKind::PadUp ? PadUpTag
                                                                : PadClickTag);
            PutVarint(Records, event.Value);
            break;
        case TInputKind::PadStick:
            Records.push_back(PadStickTag);
            PutBitsChange(Records, StickX, StickY, event);
            break;
        case TInputKind::Motion:
            Records.push_back(MotionTag);
            PutVarint(Records, ZigZag(static_cast<std::int32_t>(event.Value)));
            break;
        case TInputKind::Pause:
            Records.push_back(PauseTag);
            break;
        case TInputKind::Restart:
            // The two halves are joined again and stored in units, the reverse of what the reader
            // does.
            Records.push_back(RestartTag);
            PutVarint(Records, (event.Value | std::uint64_t{event.Value2} << 32) /
                                   static_cast<std::uint64_t>(TimeUnit));
            break;
        }
    }
}

// Nothing may be written after this, since the reader refuses records that follow the end.
void TRecordingWriter::End(std::int32_t score) {
    WriteRun();
    Records.push_back(EndTag);
    PutVarint(Records, ZigZag(score));
}

std::vector<std::uint8_t> WriteRecording(const TRecording& recording) {
    TRecordingHeader header = recording.Header;
    // The header must describe the bytes after it, and these are written unpacked whatever the
    // recording was read from.
    header.Packing = TPacking::Plain;
    std::vector<std::uint8_t> file = TRecordingWriter::Header(header);
    TRecordingWriter writer(header.TimeUnit);
    for (const TFrameRun& run : recording.Frames) {
        writer.Frame(run.Length,
                     std::span(recording.Events).subspan(run.FirstEvent, run.EventCount));
        // Starts at 1 because the first frame was written above with the events. The writer folds
        // these repeats into a run again.
        for (std::uint32_t n = 1; n < run.Count; ++n) {
            writer.Frame(run.Length, {});
        }
    }
    if (recording.EndScore) {
        writer.End(*recording.EndScore);
    }
    const std::vector<std::uint8_t> records = writer.TakeRecords();
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// zlib's default level: the best one packed nine minutes of play to 9.3 KB rather than 11.0, but
// took 12.9 ms rather than 2.2 in the frame that ends the game.
std::vector<std::uint8_t> PackedRecording(TRecordingHeader header,
                                          std::span<const std::uint8_t> records) {
    // This is the largest size zlib may need, so compress2 does not run out of room. It then
    // replaces packedSize with the size really used.
    uLongf packedSize = compressBound(static_cast<uLong>(records.size()));
    std::vector<std::uint8_t> packed(packedSize);
    const bool smaller =
        compress2(packed.data(), &packedSize, records.data(), static_cast<uLong>(records.size()),
                  Z_DEFAULT_COMPRESSION) == Z_OK &&
        packedSize < records.size();
    // Set before the header is written, since the reader chooses by it. Records that do not
    // shrink, or that zlib fails to pack, are stored plain.
    header.Packing = smaller ? TPacking::Zlib : TPacking::Plain;
    std::vector<std::uint8_t> file = TRecordingWriter::Header(header);
    if (smaller) {
        file.insert(file.end(), packed.begin(), packed.begin() + static_cast<long>(packedSize));
    } else {
        file.insert(file.end(), records.begin(), records.end());
    }
    return file;
}

// The waiting run is written first, or its frames would be missing from what is taken. Records is
// left empty while the base length and the last pointer and stick stay, so later records continue
// from these and must be appended after them in the same file.
std::vector<std::uint8_t> TRecordingWriter::TakeRecords() {
    WriteRun();
    std::vector<std::uint8_t> taken;
    taken.swap(Records);
    return taken;
}
