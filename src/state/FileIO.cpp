/*
 * Reads and replaces whole files through stdio and POSIX calls. A failed read is reported here on
 * standard error, while a failed replacement hands its message back for the caller to show or
 * drop. Both take the cause from errno.
 */
#include "state/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void ReportFileError(const char* action, const std::string& path) {
    std::fprintf(stderr, "brellomantikor: cannot %s %s: %s\n", action, path.c_str(),
                 errno != 0 ? std::strerror(errno) : "file too short");
}

bool ReadFilePrefix(const std::string& path, std::size_t size, Bytes& out) {
    out.assign(size, 0);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ReportFileError("read", path);
        return false;
    }
    // A file that merely ends early sets no errno, so the zero makes the report say "file too
    // short" instead of naming a stale error.
    errno = 0;
    const std::size_t got = std::fread(out.data(), 1, size, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (got != size || failed) {
        ReportFileError("read", path);
        return false;
    }
    return true;
}

namespace {

bool WriteAll(int fd, const Bytes& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        // A signal can interrupt the call before a byte is written; that is retried. A partial
        // write moves done on: 10 bytes may go as 4, then 6.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool ReplaceFile(const std::string& path, const Bytes& contents, std::string& failure) {
    const std::string temporary = path + ".tmp";
    errno = 0;
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before the clean-up, which could change errno.
        failure = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
