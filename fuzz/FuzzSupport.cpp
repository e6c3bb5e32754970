/*
 * Gives each fuzzing process a folder of its own, made on the first call that asks for it and
 * removed by an exit handler. File writing and the change of current folder both go through that
 * one path.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// /dev/shm keeps the many small writes of a campaign off the disk.
fs::path ScratchParent() {
    std::error_code error;
    // With an error code passed in, a failed lookup yields false instead of throwing, and the
    // system's temporary folder is used.
    if (fs::is_directory("/dev/shm", error))
        return "/dev/shm";
    return fs::temp_directory_path();
}

void RemoveScratch() {
    std::error_code ignored;
    fs::remove_all(ScratchFolder(), ignored);
}

} // namespace

// Never destroyed, so that it outlives the removal at exit.
const std::string& ScratchFolder() {
    static const std::string* const folder = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        const fs::path path = ScratchParent() / ("brello-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path / "data");
        std::atexit(RemoveScratch);
        return new std::string(path.string());
    }();
    return *folder;
}

std::string WriteScratchFile(const std::string& relative, const std::uint8_t* data,
                             std::size_t size) {
    const fs::path path = fs::path(ScratchFolder()) / relative;
    fs::create_directories(path.parent_path());
    // Truncating matters because inputs reuse the same path: a 10-byte input after a 500-byte one
    // must leave no old tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

void InScratchFolder(const std::function<void()>& read) {
    const fs::path previous = fs::current_path();
    fs::current_path(ScratchFolder());
    read();
    fs::current_path(previous);
}

void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}
