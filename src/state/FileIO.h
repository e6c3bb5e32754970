// Whole-file reads and atomic replacement for the stored files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

bool FileExists(const std::string& path);
// Reads the first `size` bytes; false (and a report on standard error) when the file is shorter
// or cannot be read.
bool ReadFilePrefix(const std::string& path, std::size_t size, Bytes& out);
// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so the
// old contents stay whole until the new ones are complete. False on failure, with `failure`
// saying what could not be done and why.
bool ReplaceFile(const std::string& path, const Bytes& contents, std::string& failure);
void ReportFileError(const char* action, const std::string& path);
