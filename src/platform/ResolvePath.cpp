#include "platform/Platform.h"

#include <algorithm>
#include <dirent.h>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

bool Exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::vector<std::string> SplitFolders(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// The folder's entries whose names differ from `name` at most in letter case: the exact
// spelling first, the others in byte order, so the answer does not depend on the folder's order.
std::vector<std::string> Spellings(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    if (Exists(Join(folder, name))) {
        found.push_back(name);
    }
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) {
        return found;
    }
    const auto others = static_cast<std::ptrdiff_t>(found.size());
    while (const dirent* entry = ::readdir(directory)) {
        if (entry->d_name != name && EqualIgnoringCase(entry->d_name, name)) {
            found.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    std::sort(found.begin() + others, found.end());
    return found;
}

// Folder by folder; where two folders differ only in case, the other is tried when the rest
// of the name is not in the first.
std::optional<std::string> FindIgnoringCase(const std::string& folder,
                                            std::span<const std::string> parts) {
    if (parts.empty()) {
        return folder;
    }
    for (const auto& spelling : Spellings(folder, parts.front())) {
        if (auto found = FindIgnoringCase(Join(folder, spelling), parts.subspan(1))) {
            return found;
        }
    }
    return std::nullopt;
}

// Spelled name -> name on disk, for names that do not exist as spelled. Only found names are
// kept, and each is checked before use, so files made or removed later are still seen.
std::mutex foundMutex;
std::unordered_map<std::string, std::string> foundNames;

} // namespace

std::string ResolvePath(const std::string& name) {
    std::string spelled = name;
    std::replace(spelled.begin(), spelled.end(), '\\', '/');
    if (!spelled.starts_with('/')) {
        spelled = Join(GameFolder(), spelled);
    }
    if (Exists(spelled)) {
        return spelled;
    }
    {
        std::lock_guard lock(foundMutex);
        const auto known = foundNames.find(spelled);
        if (known != foundNames.end() && Exists(known->second)) {
            return known->second;
        }
    }
    const auto found = FindIgnoringCase(spelled.starts_with('/') ? "/" : "", SplitFolders(spelled));
    if (!found) {
        return spelled;
    }
    std::lock_guard lock(foundMutex);
    foundNames[spelled] = *found;
    return *found;
}

} // namespace platform
