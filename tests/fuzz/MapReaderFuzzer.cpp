// libFuzzer target for the TMX map reader, built and run by tools/fuzz.sh only.
//
// Every input is read three ways, and each finding aborts:
// - parseMap on the input as text; a map that comes back must hold together;
// - loadMap on the same bytes as a file, which must agree with parseMap;
// - where rapidxml itself accepts the text, the reader's depth scan must find
//   exactly the element depth of rapidxml's tree, at every limit, since that
//   scan is what keeps the parser's recursion off the end of the stack.

// The reader's source is included, not linked, to reach its private depth scan.
#include "../../src/QuilTmxMap.cpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string g_mapFile;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "MapReaderFuzzer: %s\n", what);
        std::abort();
    }
}

// Walks every record and every cell, so that the sanitizers see each access.
void checkMap(const QuilTmxMap& map)
{
    long long cells = 0;
    for (const QuilTmxMapLayer* layer : map.layers) {
        check(layer != nullptr, "null layer");
        const long long count = static_cast<long long>(layer->width) * layer->height;
        check(count >= 0 && count <= INT_MAX, "cell count outside 0 to INT_MAX");
        check((count == 0) == (layer->data == nullptr), "cell array does not match the count");
        cells += count;
        volatile long long sum = 0;
        for (long long i = 0; i < count; ++i)
            sum = sum + layer->data[i];
    }
    check(cells <= kMaxMapCells, "more cells than the reader allows");
    for (const QuilTmxMapTileset* tileset : map.tilesets) {
        check(tileset != nullptr, "null tileset");
        const int firstGid = tileset->firstGid;
        for (int gid : {firstGid == INT_MIN ? firstGid : firstGid - 1, firstGid,
                        firstGid == INT_MAX ? firstGid : firstGid + 1}) {
            const QuilTmxMapTileset* found = map.getTilesetForGid(gid);
            bool known = found == nullptr;
            for (const QuilTmxMapTileset* other : map.tilesets)
                known = known || other == found;
            check(known, "lookup found a tileset that is not the map's");
            check(found == nullptr || found->firstGid <= gid, "lookup found a tileset above the id");
        }
    }
    for (const QuilTmxMapObjectGroup* group : map.groups) {
        check(group != nullptr, "null group");
        for (const QuilTmxMapObject* object : group->objects) {
            check(object != nullptr, "null object");
            for (const QuilTmxMapObjectProperty* property : object->properties)
                check(property != nullptr && property->name.size() + property->value.size() < (1u << 30),
                      "bad property");
        }
    }
}

// The element depth of rapidxml's tree, walked without recursion.
int treeDepth(const rapidxml::xml_node<char>& document)
{
    int deepest = 0;
    int depth = 0;
    const rapidxml::xml_node<char>* node = document.first_node();
    while (node != nullptr) {
        if (node->type() == rapidxml::node_element && ++depth > deepest)
            deepest = depth;
        if (node->type() == rapidxml::node_element && node->first_node() != nullptr) {
            node = node->first_node();
            continue;
        }
        if (node->type() == rapidxml::node_element)
            --depth;
        while (node != nullptr && node->next_sibling() == nullptr) {
            node = node->parent();
            if (node == &document)
                node = nullptr;
            else
                --depth;
        }
        if (node != nullptr)
            node = node->next_sibling();
    }
    return deepest;
}

void checkDepthScan(const std::vector<char>& text)
{
    std::vector<char> copy = text;
    int depth = 0;
    try {
        rapidxml::xml_document<char> document;
        document.parse<rapidxml::parse_default>(copy.data());
        depth = treeDepth(document);
    } catch (const rapidxml::parse_error&) {
        return;
    }
    check(!nestsDeeperThan(text.data(), depth), "depth scan counts deeper than the tree");
    check(depth == 0 || nestsDeeperThan(text.data(), depth - 1), "depth scan counts shallower than the tree");
    check(nestsDeeperThan(text.data(), kMaxElementDepth) == (depth > kMaxElementDepth),
          "depth scan disagrees at the reader's limit");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where the machine has it: a file is written for every input.
    char inMemory[] = "/dev/shm/MapReaderFuzzer-XXXXXX";
    char onDisk[] = "/tmp/MapReaderFuzzer-XXXXXX";
    char* name = inMemory;
    int file = mkstemp(name);
    if (file < 0) {
        name = onDisk;
        file = mkstemp(name);
    }
    check(file >= 0, "no temporary file");
    close(file);
    std::remove(name);
    g_mapFile = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');

    std::vector<char> scratch = text;
    QuilTmxMap* parsed = parseMap(scratch.data());
    if (parsed != nullptr)
        checkMap(*parsed);

    FILE* file = std::fopen(g_mapFile.c_str(), "wb");
    check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0,
          "cannot write the temporary map");
    QuilTmxMap* loaded = loadMap(g_mapFile);
    // Removed at once: -fork mode ends its workers without running exit handlers.
    std::remove(g_mapFile.c_str());
    check((loaded != nullptr) == (parsed != nullptr), "loadMap and parseMap disagree");
    delete loaded;
    delete parsed;

    checkDepthScan(text);
    return 0;
}
