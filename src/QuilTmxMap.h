#pragma once

#include <string>
#include <vector>

// The TMX map reader: plain records for one map file of the Tiled editor (tile
// layers stored as CSV) and the functions that read them. Every record owns what
// its pointers point to and frees it in its destructor; records are never copied.

/// One property of a map object, both texts as written in the file.
struct QuilTmxMapObjectProperty
{
    QuilTmxMapObjectProperty() = default;
    ~QuilTmxMapObjectProperty() = default;
    QuilTmxMapObjectProperty(const QuilTmxMapObjectProperty&) = delete;
    QuilTmxMapObjectProperty& operator=(const QuilTmxMapObjectProperty&) = delete;

    std::string name;
    std::string value;
};

/// One object of an object group. Positions and sizes in pixels.
struct QuilTmxMapObject
{
    QuilTmxMapObject() = default;
    ~QuilTmxMapObject()
    {
        for (QuilTmxMapObjectProperty* property : properties)
            delete property;
    }
    QuilTmxMapObject(const QuilTmxMapObject&) = delete;
    QuilTmxMapObject& operator=(const QuilTmxMapObject&) = delete;

    /// Empty when the file gives none.
    std::string name;
    /// Empty when the file gives none.
    std::string type;
    /// The object's tile id; 0 when the file gives none. Nothing in the game reads it.
    int gid = 0;
    /// Left edge.
    int x = 0;
    /// Top edge.
    int y = 0;
    /// 0 when the file gives none.
    int width = 0;
    /// 0 when the file gives none.
    int height = 0;
    /// In document order; owned by the object.
    std::vector<QuilTmxMapObjectProperty*> properties;
};

/// One object group of a map.
struct QuilTmxMapObjectGroup
{
    QuilTmxMapObjectGroup() = default;
    ~QuilTmxMapObjectGroup()
    {
        for (QuilTmxMapObject* object : objects)
            delete object;
    }
    QuilTmxMapObjectGroup(const QuilTmxMapObjectGroup&) = delete;
    QuilTmxMapObjectGroup& operator=(const QuilTmxMapObjectGroup&) = delete;

    std::string name;
    /// True when the file gives no "visible"; nothing in the game reads it.
    bool visible = false;
    /// In document order; owned by the group.
    std::vector<QuilTmxMapObject*> objects;
};

/// One tile layer of a map.
struct QuilTmxMapLayer
{
    QuilTmxMapLayer() = default;
    ~QuilTmxMapLayer() { delete[] data; }
    QuilTmxMapLayer(const QuilTmxMapLayer&) = delete;
    QuilTmxMapLayer& operator=(const QuilTmxMapLayer&) = delete;

    std::string name;
    /// Size in tiles. The reader guarantees that width x height lies in 0 to INT_MAX.
    int width = 0;
    int height = 0;
    /// width x height global tile ids, row by row (index = row x width + column),
    /// 0 for an empty cell; owned by the layer; null when the layer has no cells.
    int* data = nullptr;
};

/// One tileset of a map.
struct QuilTmxMapTileset
{
    QuilTmxMapTileset() = default;
    ~QuilTmxMapTileset() = default;
    QuilTmxMapTileset(const QuilTmxMapTileset&) = delete;
    QuilTmxMapTileset& operator=(const QuilTmxMapTileset&) = delete;

    /// The global tile id of the tileset's first tile.
    int firstGid = 0;
    std::string name;
    /// The tileset's own tile size in pixels.
    int tileWidth = 0;
    int tileHeight = 0;
    /// The path of the tileset image exactly as written in the map.
    std::string filename;
};

/// A whole map, owned by the caller of loadMap; deleting it frees every record below it.
struct QuilTmxMap
{
    QuilTmxMap() = default;
    ~QuilTmxMap()
    {
        for (QuilTmxMapObjectGroup* group : groups)
            delete group;
        for (QuilTmxMapLayer* layer : layers)
            delete layer;
        for (QuilTmxMapTileset* tileset : tilesets)
            delete tileset;
    }
    QuilTmxMap(const QuilTmxMap&) = delete;
    QuilTmxMap& operator=(const QuilTmxMap&) = delete;

    /// The tileset that holds a global tile id: the last one, in stored order, before
    /// the first whose firstGid exceeds gid; null when there is none. Relies on
    /// ascending first ids, as the Tiled editor writes them. The map keeps the tileset.
    QuilTmxMapTileset* getTilesetForGid(int gid) const;

    /// Size in tiles.
    int width = 0;
    int height = 0;
    /// Tile size in pixels.
    int tileWidth = 0;
    int tileHeight = 0;
    /// Each kind in document order; owned by the map.
    std::vector<QuilTmxMapTileset*> tilesets;
    std::vector<QuilTmxMapLayer*> layers;
    std::vector<QuilTmxMapObjectGroup*> groups;
};

/// Reads a TMX map file. Returns a new map that the caller owns, or null when the
/// file cannot be opened (after the line "loadMap: could not open file " and the
/// name on sf::err()) or cannot be read as a map (quietly). Beyond the reader's
/// limits a file reads as no map: more than 128 MiB of text, elements nested more
/// than 256 deep, more than 16777216 cells over all layers.
QuilTmxMap* loadMap(const std::string& filename);

/// loadMap's second step, open to tests: parses a whole file text, which must be
/// writable and end in a zero byte (the XML parser rewrites it in place). Returns
/// a new map that the caller owns, or null; throws nothing.
QuilTmxMap* parseMap(char* text);
