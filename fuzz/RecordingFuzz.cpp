// A game's recording as the replays and the score server's checker read it (PlayableRecording
// reads it so, then compares the game's version and the level file's hash): what is read keeps
// the reader's promises, and written again it reads back the same.
#include "FuzzSupport.h"
#include "platform/PadButtons.h"
#include "records/RecordingFormat.h"

#include <bit>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Rewriting takes a call per frame: longer recordings are only read.
constexpr std::uint64_t MostFramesRewritten = 2'000;

// A run that owns its events instead of pointing into a recording by FirstEvent, so two recordings
// can be compared by content.
struct TRun {
    std::int64_t Length;
    std::uint64_t Count;
    std::vector<TInputEvent> Events;

    bool operator==(const TRun&) const = default;
};

// The frames as the writer makes them: a frame like the one before, without input, joins its run.
std::vector<TRun> Runs(const TRecording& recording) {
    std::vector<TRun> runs;
    for (const TFrameRun& run : recording.Frames) {
        const auto first = recording.Events.begin() + run.FirstEvent;
        // Only the later run must be without input: {16, 1, one event} followed by {16, 3, none}
        // becomes {16, 4, one event}, the event still belonging to the first frame.
        if (run.EventCount == 0 && !runs.empty() && runs.back().Length == run.Length) {
            runs.back().Count += run.Count;
        } else {
            runs.push_back({run.Length, run.Count, {first, first + run.EventCount}});
        }
    }
    return runs;
}

// Takes the bits as a float. A NaN fails both comparisons, so it counts as off the picture.
bool OnThePicture(std::uint32_t bits) {
    const float fraction = std::bit_cast<float>(bits);
    return fraction >= 0 && fraction <= 1;
}

void ExpectKept(const TRecording& recording) {
    // Where the next run's events must start: runs with 0, 2 and 1 events need FirstEvent 0, 0 and
    // 2, and leave 3, which must be the size of Events. No event is then skipped or shared.
    std::uint32_t next = 0;
    for (const TFrameRun& run : recording.Frames) {
        Expect(run.Count >= 1, "a run has frames");
        Expect(run.Length >= 0, "a frame's length is not negative");
        Expect(run.FirstEvent == next, "the runs' input follows in order");
        Expect(run.Count == 1 || run.EventCount == 0, "input belongs to a single frame");
        next += run.EventCount;
    }
    Expect(next == recording.Events.size(), "every input belongs to a frame");
    for (const TInputEvent& event : recording.Events) {
        switch (event.Kind) {
        case TInputKind::KeyDown:
        case TInputKind::KeyUp:
        case TInputKind::KeyClick:
            Expect(event.Value < 256, "a key is a key");
            break;
        case TInputKind::ButtonClick:
            Expect(event.Value < 3, "a mouse button is a mouse button");
            break;
        case TInputKind::PointerAt:
            Expect(OnThePicture(event.Value) && OnThePicture(event.Value2),
                   "the pointer is on the picture");
            break;
        case TInputKind::PadDown:
        case TInputKind::PadUp:
        case TInputKind::PadClick:
            Expect(event.Value < pad::ButtonCount, "a controller's button is one of its buttons");
            break;
        case TInputKind::PadStick:
            // The bounds are inclusive, and a NaN fails them, as no comparison with it holds.
            Expect(std::fabs(std::bit_cast<float>(event.Value)) <= 1 &&
                       std::fabs(std::bit_cast<float>(event.Value2)) <= 1,
                   "the stick is in its range");
            break;
        default:
            break;
        }
    }
}

// Adds up the frames each run stands for, since a single run can cover far more frames than the
// recording has runs.
std::uint64_t FrameCount(const TRecording& recording) {
    std::uint64_t frames = 0;
    for (const TFrameRun& run : recording.Frames) {
        frames += run.Count;
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string why;
    const std::optional<TRecording> read = ReadRecording(bytes, &why);
    Expect(read.has_value() || !why.empty(), "a refusal gives its reason");
    if (!read) {
        return 0;
    }
    // Comes before Runs, which slices Events by each run's FirstEvent and EventCount and relies on
    // the order checked here.
    ExpectKept(*read);
    if (FrameCount(*read) > MostFramesRewritten) {
        return 0;
    }
    const std::optional<TRecording> again = ReadRecording(WriteRecording(*read), &why);
    Expect(again.has_value(), "written again, it reads");
    Expect(again->Header.GameVersion == read->Header.GameVersion &&
               again->Header.LevelsHash == read->Header.LevelsHash &&
               again->Header.Seed == read->Header.Seed &&
               again->Header.StartMicros == read->Header.StartMicros,
           "written again, the header is the same");
    Expect(again->EndScore == read->EndScore, "written again, the end is the same");
    // Both sides go through Runs because the input may split frames where the writer would not:
    // {16, 2} and {16, 3} without input equal a single {16, 5}.
    Expect(Runs(*again) == Runs(*read), "written again, the frames and input are the same");
    return 0;
}
