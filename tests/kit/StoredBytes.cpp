/*
 * Reads the settings file and builds its 18 bytes by position.
 */
#include "StoredBytes.h"

#include "kit/ScratchFolder.h"

std::string SettingsFile() {
    return ReadFile("data/settings.dat");
}

std::string SettingsBytes(int windowed, int bossKey, int shift, int alt, int ctrl) {
    // The zeros left at 3 to 13 are an empty country: its length and ten characters.
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(windowed);
    bytes[1] = 1;
    bytes[2] = 1;
    bytes[14] = static_cast<char>(bossKey);
    bytes[15] = static_cast<char>(shift);
    bytes[16] = static_cast<char>(alt);
    bytes[17] = static_cast<char>(ctrl);
    return bytes;
}
