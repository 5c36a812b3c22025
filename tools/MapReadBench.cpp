// Read rate of the TMX map reader: writes a large map to a temporary file, reads
// it with loadMap several times and prints the rate in MB/s (10^6 bytes).
//   map_read_bench [RUNS]
#include "QuilTmxMap.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
// Three layers of 1000 x 1000 cells give three million tile ids in the file.
constexpr int kMapSide = 1000;
constexpr int kLayerCount = 3;
constexpr int kObjectCount = 1000;
constexpr int kDefaultRuns = 10;
constexpr int kTileCount = 64;

// One map of kMapSide x kMapSide cells in kLayerCount CSV layers, as the Tiled
// editor writes it, with ids from a fixed pseudo-random sequence (about a third
// of the cells empty), one tileset and one object group.
std::string makeMap()
{
    const std::string side = std::to_string(kMapSide);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
                       side + "\" height=\"" + side + "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
                       " <tileset firstgid=\"1\" name=\"city\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" +
                       std::to_string(kTileCount) + "\" columns=\"8\">\n"
                       "  <image source=\"tiles/city.png\" width=\"256\" height=\"256\"/>\n"
                       " </tileset>\n";
    // A fixed seed and wrapping unsigned 32-bit arithmetic give the same file on every run, so
    // rates from different runs compare.
    std::uint32_t random = 12345;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        text += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"Layer" + std::to_string(layer) +
                "\" width=\"" + side + "\" height=\"" + side + "\">\n  <data encoding=\"csv\">\n";
        for (int row = 0; row < kMapSide; ++row) {
            for (int column = 0; column < kMapSide; ++column) {
                random = random * 1664525u + 1013904223u;
                // The upper bits become a value from 0 to 95. Values below 64 become ids 1 to 64,
                // and the other 32 become 0, so about a third of the cells are empty; for example,
                // 10 is written as 11 and 70 as 0.
                const std::uint32_t id = (random >> 16) % (kTileCount * 3 / 2);
                text += std::to_string(id < kTileCount ? id + 1 : 0);
                // Commas follow every cell but the last of the layer, so each row except the final
                // one ends with a comma before its line break.
                if (row + 1 < kMapSide || column + 1 < kMapSide)
                    text += ',';
            }
            text += '\n';
        }
        text += "</data>\n </layer>\n";
    }
    text += " <objectgroup id=\"4\" name=\"GameObjects\">\n";
    for (int object = 0; object < kObjectCount; ++object) {
        const std::string id = std::to_string(object + 1);
        // Object n (counting from 0) sits at x = 32n and y = 16n + 0.5, so object 3 has x "96" and
        // y "48.5", giving the reader fractional attributes to parse as well.
        text += "  <object id=\"" + id + "\" name=\"Object" + id + "\" type=\"StopCollider\" x=\"" +
                std::to_string(object * 32) + "\" y=\"" + std::to_string(object * 16) +
                ".5\" width=\"32\" height=\"32\">\n"
                "   <properties>\n"
                "    <property name=\"Texture\" value=\"wall.png\"/>\n"
                "    <property name=\"Mass\" type=\"float\" value=\"1.5\"/>\n"
                "   </properties>\n"
                "  </object>\n";
    }
    text += " </objectgroup>\n</map>\n";
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    // atoi yields 0 for text that is not a number, which the check below rejects along with
    // negative counts.
    const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
    if (runs < 1) {
        std::cerr << "usage: map_read_bench [RUNS]\n";
        return 2;
    }

    const std::string text = makeMap();
    // The process id in the name keeps concurrent runs from sharing one file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kestrelmoor-map-read-bench-" + std::to_string(getpid()) + ".tmx");
    {
        // Written in its own block so the stream is flushed and closed before loadMap opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            std::cerr << "cannot write " << file << '\n';
            return 1;
        }
    }

    using Clock = std::chrono::steady_clock;
    double totalSeconds = 0;
    double bestSeconds = 0;
    bool readsBack = true;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        QuilTmxMap* map = loadMap(file.string());
        // Only loadMap is timed; the checks and the delete below fall outside the measured span.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Every run must yield the map with all its layers, one group and every object, or no
        // rates are reported.
        readsBack = readsBack && map != nullptr && map->layers.size() == kLayerCount &&
                    map->groups.size() == 1 && map->groups[0]->objects.size() == kObjectCount;
        delete map;
        totalSeconds += seconds;
        if (run == 0 || seconds < bestSeconds)
            bestSeconds = seconds;
    }
    // Removed before the read-back check, so a failed read still leaves no file behind.
    std::filesystem::remove(file);
    if (!readsBack) {
        std::cerr << "the generated map did not read back\n";
        return 1;
    }

    const double megabytes = static_cast<double>(text.size()) / 1e6;
    std::printf("map: %d x %d cells in %d layers, %d objects, %.2f MB\n", kMapSide, kMapSide,
                kLayerCount, kObjectCount, megabytes);
    std::printf("loadMap: %d runs, mean %.2f ms, best %.2f ms\n", runs, totalSeconds / runs * 1e3,
                bestSeconds * 1e3);
    // The mean rate is total bytes over total time: 20 MB read 10 times in 2 s gives 100 MB/s.
    std::printf("read rate: %.1f MB/s mean, %.1f MB/s best\n", megabytes * runs / totalSeconds,
                megabytes / bestSeconds);
    return 0;
}
