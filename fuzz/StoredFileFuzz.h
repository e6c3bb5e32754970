// The files the game keeps in "data" between runs, read at start-up as outside bytes: one of
// them replaced by the input, the others as the last run left them.
#pragma once

#include <cstddef>
#include <cstdint>

void LoadWithStoredFile(const char* storedName, const std::uint8_t* data, std::size_t size);
