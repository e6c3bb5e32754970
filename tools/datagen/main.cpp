// datagen <outdir> <repo-root>: writes the game's "data" and "sound" folders and "play.url".
// datagen --sheets <outdir> <sheetdir>: contact sheets of the pictures in <outdir>/data.
// datagen --icons <icondir> <name>: the desktop icon, <icondir>/<size>x<size>/apps/<name>.png.
#include "art/ContactSheet.h"
#include "art/DataWriter.h"
#include "art/IconArt.h"
#include "display/AssetNames.h"

#include <cstdio>
#include <filesystem>
#include <string>

#ifdef DATAGEN_WITH_AUDIO
#include "audio/Sounds.h"
#endif
#ifdef DATAGEN_WITH_LEVELS
#include "levels/Levels.h"
#endif

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--sheets")
        return datagen::WriteContactSheets(argv[2], argv[3]) ? 0 : 1;
    if (argc == 4 && std::string(argv[1]) == "--icons")
        return datagen::WriteIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen <outdir> <repo-root>\n"
                             "       datagen --sheets <outdir> <sheetdir>\n"
                             "       datagen --icons <icondir> <name>\n");
        return 2;
    }
    const std::string out = argv[1], repo = argv[2];
    bool ok = datagen::WritePictures(out);
#ifdef DATAGEN_WITH_AUDIO
    // Every sound lies in the music's folder.
    const std::string soundDir = out + "/" + asset::DiskPath(asset::FolderOf(asset::MenuMusic));
    std::error_code error;
    std::filesystem::create_directories(soundDir, error);
    ok &= WriteSounds(soundDir);
#endif
#ifdef DATAGEN_WITH_LEVELS
    std::string message;
    if (!WriteLevelFile(repo + "/levels", out + "/" + asset::DiskPath(asset::LevelsFile),
                        message)) {
        std::fprintf(stderr, "datagen: %s\n", message.c_str());
        ok = false;
    }
#endif
    (void)repo;
    return ok ? 0 : 1;
}
