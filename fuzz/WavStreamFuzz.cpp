// A WAV file's header, and music streamed from it: the layout read, the stream opened and
// its first pieces mixed, as the engine plays a long sound.
#include "FuzzSupport.h"
#include "engine/WavInfo.h"
#include "engine/WavStream.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile("music.wav", data, size);
    const auto layout = engine::ReadWavLayout(path);
    if (!layout || layout->format == 0)
        return 0;
    Expect(layout->dataOffset <= size, "the samples start inside the file");
    const engine::Voice::Output output{2, 44100};
    auto stream = engine::WavStream::Open(path, *layout, output);
    if (!stream)
        return 0;
    std::vector<float> mix(2048);
    stream->Start(true);
    for (int piece = 0; piece < 4 && stream->Playing(); ++piece)
        stream->MixInto(mix.data(), static_cast<int>(mix.size()));
    return 0;
}
