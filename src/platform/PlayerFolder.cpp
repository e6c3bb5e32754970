/*
 * Works out where a player's own files go from the environment or user database, and creates such
 * a folder with its parents.
 */
#include "platform/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string PlayerFolderFromEnvironment(const std::string& game) {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return std::string(data) + '/' + game;
    }
    const char* home = std::getenv("HOME");
    // A relative HOME counts as missing, so the user database is asked.
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share/" + game;
    }
    return {};
}

bool MakePrivateFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        errno = S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
        return S_ISDIR(info.st_mode);
    }
    const std::size_t slash = folder.find_last_of('/');
    // Parents are made first; stopping at slash 0 keeps the root from being cut to an empty name.
    if (slash != std::string::npos && slash > 0 && !MakePrivateFolder(folder.substr(0, slash))) {
        return false;
    }
    // For a new "/a/b/" the recursion has already made "/a/b", so EEXIST here means success.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace platform
