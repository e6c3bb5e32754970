#include "engine/Voice.h"

namespace engine {

void Voice::Start(bool loop) {
    looping_ = loop;
    playing_ = Rewind();
}

void Voice::MixInto(Uint8* out, int bytes) {
    if (!playing_)
        return;
    if (buffer_.size() < static_cast<std::size_t>(bytes))
        buffer_.resize(static_cast<std::size_t>(bytes));
    const int got = Read(buffer_.data(), bytes);
    if (got > 0)
        SDL_MixAudioFormat(out, buffer_.data(), format_, static_cast<Uint32>(got), volume_);
    if (got < bytes)
        playing_ = false;
}

} // namespace engine
