/*
 * Loads the key that signs p from disk, and makes it on the first start. ReadOrMakeSecret opens
 * the file, lets MakeSecret create it when it does not exist, opens it again, and checks its mode
 * and length before handing the bytes out. Failures end in Fail, which throws.
 */
#include "SecretFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace scoreserver {

namespace {

constexpr std::size_t MaxSecretFileBytes = 4096;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("secret file " + file.string() + ": " + why);
}

// Writes a new secret beside `file` and links it into place, so that two servers starting at
// once never see half a file: the second finds the first one's secret.
void MakeSecret(const std::filesystem::path& file) {
    unsigned char secret[SecretBytes];
    if (RAND_bytes(secret, sizeof secret) != 1)
        Fail(file, "no random bytes to make it from");
    // Beside `file`, because a hard link cannot cross file systems.
    std::string draft = file.string() + ".XXXXXX";
    int fd = mkstemp(draft.data()); // mode 0600
    if (fd < 0)
        Fail(file, std::string("cannot make it: ") + std::strerror(errno));
    bool written =
        write(fd, secret, sizeof secret) == static_cast<ssize_t>(sizeof secret) && fsync(fd) == 0;
    close(fd);
    // link refuses a name that exists, where rename would replace the other server's secret.
    int linked = written ? link(draft.c_str(), file.c_str()) : -1;
    // Saved before unlink can change errno.
    int linkError = errno;
    unlink(draft.c_str());
    // EEXIST counts as success: the caller then reads the secret that won.
    if (!written || (linked != 0 && linkError != EEXIST))
        Fail(file, std::string("cannot make it: ") + std::strerror(linkError));
}

} // namespace

std::string ReadOrMakeSecret(const std::filesystem::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        MakeSecret(file);
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        Fail(file, std::string("cannot read it: ") + std::strerror(errno));
    struct stat status {};
    std::string secret(MaxSecretFileBytes, '\0');
    ssize_t got = fstat(fd, &status) == 0 ? read(fd, secret.data(), secret.size()) : -1;
    close(fd);
    if (got < 0)
        Fail(file, std::string("cannot read it: ") + std::strerror(errno));
    // Mode 0640 leaves 040 here and is refused; 0600 leaves 0.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        Fail(file, "others than its owner may read or write it; chmod 600 it");
    // A trailing newline counts as part of the key.
    secret.resize(static_cast<std::size_t>(got));
    if (secret.size() < SecretBytes)
        Fail(file, "it holds fewer than " + std::to_string(SecretBytes) + " bytes");
    return secret;
}

} // namespace scoreserver
