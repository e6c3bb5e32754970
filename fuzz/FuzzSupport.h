// What the fuzz targets share: a private scratch folder for readers that take a path, and a
// check that stops the run when a reader breaks a promise of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The scratch folder of this process: made once, with an empty "data" folder; removed when the
// process ends.
const std::string& ScratchFolder();

// Writes the bytes to `relative` (folders divided by '/') inside the scratch folder and
// returns the file's full path.
std::string WriteScratchFile(const std::string& relative, const std::uint8_t* data,
                             std::size_t size);

// Runs `read` with the scratch folder current, for readers of fixed names below the game's
// folder. The folder is current only meanwhile: the fuzzer's own paths may be relative.
void InScratchFolder(const std::function<void()>& read);

// Aborts, naming what failed, when `holds` is false: the fuzzer keeps the input.
void Expect(bool holds, const char* what);
