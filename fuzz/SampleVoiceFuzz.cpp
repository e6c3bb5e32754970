// A short sound: the WAV file's samples loaded and converted to the device's format, then
// played once through.
#include "FuzzSupport.h"
#include "engine/SampleVoice.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile("sound.wav", data, size);
    const engine::Voice::Output output{2, 44100};
    auto samples = engine::SampleVoice::Load(path, output);
    if (!samples)
        return 0;
    engine::SampleVoice voice(samples);
    std::vector<float> mix(2048);
    voice.Start(false);
    for (int piece = 0; piece < 4 && voice.Playing(); ++piece)
        voice.MixInto(mix.data(), static_cast<int>(mix.size()));
    return 0;
}
