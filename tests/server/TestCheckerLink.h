// The tests' stand-in for the checker (TestChecker.cpp), behaving as its name says.
#pragma once

#include "ServerProcess.h"

#include <filesystem>
#include <string>

// A link named `behaviour` in `folder` to the stand-in.
inline std::string TestChecker(const TempFolder& folder, const std::string& behaviour) {
    std::filesystem::path link = folder.Path() / behaviour;
    if (!std::filesystem::exists(link))
        std::filesystem::create_symlink(TEST_CHECKER_PATH, link);
    return link.string();
}
