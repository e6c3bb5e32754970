/*
 * Turns the catalogue into files on disk, along with fonts, the sprite mesh and a shortcut.
 * WritePictures makes one job per output file, or one for the small files together, and runs the
 * jobs on two threads. A picture job draws on a new canvas, encodes the result, gathers it into a
 * pack where needed, and ends in WriteFile. A job's success flag feeds the overall result.
 */
#include "DataWriter.h"

#include "Encode.h"
#include "PackWriter.h"
#include "WidFont.h"
#include "display/AssetNames.h"
#include "engine/DataFormats.h"
#include "records/Publisher.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace datagen {

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The one square mesh every sprite uses.
std::string MeshText() {
    return std::string(engine::formats::MeshMagic) + "\nsquare " +
           engine::formats::SpriteMeshSideText + "\n";
}

std::string InternetShortcut() {
    return std::string("[InternetShortcut]\nURL=http://") + DefaultPublisherHost + "/\n";
}

} // namespace

// The format is a separate argument because a pack picture supplies its own while a loose picture
// takes it from its LooseSpec.
std::vector<std::uint8_t> EncodePicture(const Picture& picture, Format format) {
    Canvas canvas(picture.width, picture.height);
    // The procedure gets layout sizes while the encoders read the real surface, so a 118x110
    // picture is encoded as 236x220 pixels.
    picture.draw(canvas.Cr(), picture.width, picture.height);
    switch (format) {
    case Format::Jpeg:
        return Jpeg(canvas, 92);
    case Format::Dds:
        return Dds(canvas);
    case Format::Png:
        break;
    }
    return canvas.Png();
}

std::vector<std::uint8_t> PackBytes(const PackSpec& pack) {
    PackWriter writer;
    for (const Picture& picture : pack.pictures)
        writer.Put(picture.index, EncodePicture(picture, picture.format));
    return writer.Bytes();
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The error code keeps a failure here from throwing; if the folder is missing, opening the
    // file fails and the stream check below reports it.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WritePictures(const std::string& outDir) {
    // Jobs copy their pack or loose entry, since the lists they come from are gone before the jobs
    // run. The output folder is held by reference, which works because both workers finish before
    // this function returns.
    std::vector<std::function<bool()>> jobs;
    for (const PackSpec& pack : Packs())
        jobs.push_back(
            [&outDir, pack] { return WriteFile(outDir + "/" + pack.file, PackBytes(pack)); });
    for (const LooseSpec& loose : LoosePictures())
        jobs.push_back([&outDir, loose] {
            return WriteFile(outDir + "/" + loose.file, EncodePicture(loose.picture, loose.format));
        });
    jobs.push_back([&outDir] {
        const auto path = [&outDir](const char* name) {
            return outDir + "/" + asset::DiskPath(name);
        };
        // The && chain stops at the first file that fails, and the job then counts as failed.
        return WriteFile(path(asset::MenuFont), WidFont(MenuFontStyle)) &&
               WriteFile(path(asset::HudFont), WidFont(HudFontStyle)) &&
               WriteFile(path(asset::SpriteMesh), Bytes(MeshText())) &&
               WriteFile(path(asset::PlayShortcut), Bytes(InternetShortcut()));
    });
    // Each job draws into its own surfaces, so two workers share them without locks; every file
    // comes out the same whichever worker draws it.
    std::vector<char> results(jobs.size(), 0);
    // The atomic counter hands each job index to exactly one worker. Results are chars, not
    // vector<bool> bits, so the threads never write to the same byte.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            results[i] = jobs[i]();
    };
    std::thread helper(worker);
    worker();
    // Joining must come before the results are read, and before the locals that the worker
    // captures by reference go away.
    helper.join();
    return std::all_of(results.begin(), results.end(), [](char ok) { return ok != 0; });
}

} // namespace datagen
