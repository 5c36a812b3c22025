#include "QuilTmxMap.h"

#include <SFML/System/Err.hpp>
#include <SFML/System/FileInputStream.hpp>

#include <rapidxml/rapidxml.hpp>

#include <climits>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>

namespace
{
using Element = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;

// The reader's limits; past them a file reads as no map. They bound what a hostile
// or broken file can cost: rapidxml's nodes take up to about 26 times the text,
// and a cell array is as large as the layer's size says, whatever the text holds.
constexpr long long kMaxFileBytes = 128LL << 20;
// Tiled nests about six elements deep. rapidxml recurses three calls per level,
// up to 1.6 KiB of stack per level in an unoptimised sanitizer build.
constexpr int kMaxElementDepth = 256;
// Over all layers of one map: 64 MiB of cells, far beyond a playable map (every
// cell becomes a sprite). Also keeps every layer's width x height within an int.
constexpr long long kMaxMapCells = 1LL << 24;

const char* const kCellSeparators = " \t,\n\r";

// The character classes of rapidxml's own scanner, so that the depth scan below
// splits the text exactly as the parser will.
bool isXmlSpace(char c)
{
    return rapidxml::internal::lookup_tables<0>::lookup_whitespace[static_cast<unsigned char>(c)];
}

bool isXmlNameChar(char c)
{
    return rapidxml::internal::lookup_tables<0>::lookup_node_name[static_cast<unsigned char>(c)];
}

bool isXmlAttributeNameChar(char c)
{
    return rapidxml::internal::lookup_tables<0>::lookup_attribute_name[static_cast<unsigned char>(c)];
}

// rapidxml parses an element's children by recursion, so a deep enough file would
// overflow the stack inside parse(). This walks the text without recursion the way
// rapidxml 1.13 does with its default flags (markup, quoted attribute values,
// comments, CDATA, processing instructions, DOCTYPE with its bracketed subset) and
// counts the open elements. It says "too deep" as soon as more than limit elements
// are open, and also where the markup breaks rapidxml's grammar, as such text gives
// no map anyway. The errors it does not look for (a bad character reference, text
// outside the root) only stop rapidxml sooner than the scan, so the scan never
// counts fewer open elements than the parser's recursion reaches.
bool nestsDeeperThan(const char* text, int limit)
{
    const char* at = text;
    int depth = 0;
    for (;;) {
        // Character data up to the next markup (rapidxml also skips a byte order
        // mark here; any other text before the root is its error, not ours).
        at = std::strchr(at, '<');
        if (at == nullptr)
            return depth != 0;
        ++at;
        if (*at == '/') {
            if (depth == 0)
                return true;
            --depth;
            for (++at; isXmlNameChar(*at); ++at) {}
            while (isXmlSpace(*at))
                ++at;
            if (*at != '>')
                return true;
            ++at;
        } else if (*at == '?') {
            ++at;
            if ((at[0] == 'x' || at[0] == 'X') && (at[1] == 'm' || at[1] == 'M') &&
                (at[2] == 'l' || at[2] == 'L') && isXmlSpace(at[3]))
                at += 4;
            at = std::strstr(at, "?>");
            if (at == nullptr)
                return true;
            at += 2;
        } else if (*at == '!') {
            if (at[1] == '-' && at[2] == '-') {
                at = std::strstr(at + 3, "-->");
                if (at == nullptr)
                    return true;
                at += 3;
            } else if (at[1] == '[' && std::strncmp(at + 2, "CDATA[", 6) == 0) {
                at = std::strstr(at + 8, "]]>");
                if (at == nullptr)
                    return true;
                at += 3;
            } else if (std::strncmp(at + 1, "DOCTYPE", 7) == 0 && isXmlSpace(at[8])) {
                for (at += 9; *at != '>'; ++at) {
                    if (*at == '\0')
                        return true;
                    if (*at == '[') {
                        std::size_t brackets = 1;
                        for (++at; brackets > 0; ++at) {
                            if (*at == '\0')
                                return true;
                            if (*at == '[')
                                ++brackets;
                            else if (*at == ']')
                                --brackets;
                        }
                        --at;
                    }
                }
                ++at;
            } else {
                at = std::strchr(at, '>');
                if (at == nullptr)
                    return true;
                ++at;
            }
        } else {
            if (!isXmlNameChar(*at) || ++depth > limit)
                return true;
            while (isXmlNameChar(*at))
                ++at;
            while (isXmlSpace(*at))
                ++at;
            while (isXmlAttributeNameChar(*at)) {
                while (isXmlAttributeNameChar(*at))
                    ++at;
                while (isXmlSpace(*at))
                    ++at;
                if (*at != '=')
                    return true;
                ++at;
                while (isXmlSpace(*at))
                    ++at;
                const char quote = *at;
                if (quote != '"' && quote != '\'')
                    return true;
                at = std::strchr(at + 1, quote);
                if (at == nullptr)
                    return true;
                ++at;
                while (isXmlSpace(*at))
                    ++at;
            }
            if (*at == '/' && at[1] == '>') {
                --depth;
                at += 2;
            } else if (*at == '>') {
                ++at;
            } else {
                return true;
            }
        }
    }
}

bool isNumberSpace(char c)
{
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

// The leading decimal integer of [begin, end), saturated at the int bounds; 0 when
// there is none. Never fails.
int toInt(const char* begin, const char* end)
{
    const char* at = begin;
    while (at != end && isNumberSpace(*at))
        ++at;
    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    // The magnitude stops growing once it is past every int, so it cannot overflow.
    long long magnitude = 0;
    for (; at != end && *at >= '0' && *at <= '9'; ++at) {
        if (magnitude <= INT_MAX)
            magnitude = magnitude * 10 + (*at - '0');
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int toInt(const Attribute& attribute)
{
    return toInt(attribute.value(), attribute.value() + attribute.value_size());
}

// rapidxml's lookups by name also match nodes that are not elements; these do not.
const Element* firstChild(const Element& parent, const char* name)
{
    for (const Element* child = parent.first_node(name); child != nullptr;
         child = child->next_sibling(name))
        if (child->type() == rapidxml::node_element)
            return child;
    return nullptr;
}

const Element* nextSibling(const Element& element, const char* name)
{
    for (const Element* sibling = element.next_sibling(name); sibling != nullptr;
         sibling = sibling->next_sibling(name))
        if (sibling->type() == rapidxml::node_element)
            return sibling;
    return nullptr;
}

bool readInt(const Element& element, const char* name, int& field)
{
    const Attribute* attribute = element.first_attribute(name);
    if (attribute == nullptr)
        return false;
    field = toInt(*attribute);
    return true;
}

void readOptionalInt(const Element& element, const char* name, int& field)
{
    if (const Attribute* attribute = element.first_attribute(name))
        field = toInt(*attribute);
}

bool readText(const Element& element, const char* name, std::string& field)
{
    const Attribute* attribute = element.first_attribute(name);
    if (attribute == nullptr)
        return false;
    field.assign(attribute->value(), attribute->value_size());
    return true;
}

void readOptionalText(const Element& element, const char* name, std::string& field)
{
    if (const Attribute* attribute = element.first_attribute(name))
        field.assign(attribute->value(), attribute->value_size());
}

// The list owns the record from the start, so a read that fails halfway frees it
// with the rest of the map; should the record's allocation throw, the null entry
// left behind is harmless to the destructors.
template <typename Record>
Record& appendNew(std::vector<Record*>& list)
{
    list.push_back(nullptr);
    list.back() = new Record();
    return *list.back();
}

bool readTileset(const Element& element, QuilTmxMapTileset& tileset)
{
    if (!readInt(element, "firstgid", tileset.firstGid) || !readText(element, "name", tileset.name) ||
        !readInt(element, "tilewidth", tileset.tileWidth) ||
        !readInt(element, "tileheight", tileset.tileHeight))
        return false;
    const Element* image = firstChild(element, "image");
    return image != nullptr && readText(*image, "source", tileset.filename);
}

// Stores the leading integer of each token in turn, at most count of them; cells
// without a token keep their 0.
void readCells(const char* text, int* cells, long long count)
{
    long long stored = 0;
    const char* token = text + std::strspn(text, kCellSeparators);
    while (*token != '\0' && stored < count) {
        const std::size_t length = std::strcspn(token, kCellSeparators);
        cells[stored++] = toInt(token, token + length);
        token += length;
        token += std::strspn(token, kCellSeparators);
    }
}

bool readLayer(const Element& element, QuilTmxMapLayer& layer, long long& cellsLeft)
{
    if (!readText(element, "name", layer.name) || !readInt(element, "width", layer.width) ||
        !readInt(element, "height", layer.height))
        return false;
    const Element* data = firstChild(element, "data");
    if (data == nullptr)
        return false;
    // Two ints multiply exactly in a long long.
    const long long cells = static_cast<long long>(layer.width) * layer.height;
    if (cells < 0 || cells > cellsLeft)
        return false;
    cellsLeft -= cells;
    if (cells == 0)
        return true;
    layer.data = new (std::nothrow) int[static_cast<std::size_t>(cells)]();
    if (layer.data == nullptr)
        return false;
    readCells(data->value(), layer.data, cells);
    return true;
}

bool readObject(const Element& element, QuilTmxMapObject& object)
{
    readOptionalText(element, "name", object.name);
    readOptionalInt(element, "gid", object.gid);
    readOptionalText(element, "type", object.type);
    if (!readInt(element, "x", object.x) || !readInt(element, "y", object.y))
        return false;
    readOptionalInt(element, "width", object.width);
    readOptionalInt(element, "height", object.height);
    const Element* properties = firstChild(element, "properties");
    if (properties == nullptr)
        return true;
    for (const Element* child = firstChild(*properties, "property"); child != nullptr;
         child = nextSibling(*child, "property")) {
        QuilTmxMapObjectProperty& property = appendNew(object.properties);
        if (!readText(*child, "name", property.name) || !readText(*child, "value", property.value))
            return false;
    }
    return true;
}

bool readObjectGroup(const Element& element, QuilTmxMapObjectGroup& group)
{
    if (!readText(element, "name", group.name))
        return false;
    const Attribute* visible = element.first_attribute("visible");
    group.visible = visible == nullptr || toInt(*visible) != 0;
    for (const Element* child = firstChild(element, "object"); child != nullptr;
         child = nextSibling(*child, "object"))
        if (!readObject(*child, appendNew(group.objects)))
            return false;
    return true;
}

// Three passes, each kind in document order: where kinds alternate in the file,
// that interleaving is not kept.
bool readMap(const Element& element, QuilTmxMap& map)
{
    if (!readInt(element, "width", map.width) || !readInt(element, "height", map.height) ||
        !readInt(element, "tilewidth", map.tileWidth) ||
        !readInt(element, "tileheight", map.tileHeight))
        return false;
    for (const Element* child = firstChild(element, "tileset"); child != nullptr;
         child = nextSibling(*child, "tileset"))
        if (!readTileset(*child, appendNew(map.tilesets)))
            return false;
    long long cellsLeft = kMaxMapCells;
    for (const Element* child = firstChild(element, "layer"); child != nullptr;
         child = nextSibling(*child, "layer"))
        if (!readLayer(*child, appendNew(map.layers), cellsLeft))
            return false;
    for (const Element* child = firstChild(element, "objectgroup"); child != nullptr;
         child = nextSibling(*child, "objectgroup"))
        if (!readObjectGroup(*child, appendNew(map.groups)))
            return false;
    return true;
}
} // namespace

QuilTmxMapTileset* QuilTmxMap::getTilesetForGid(int gid) const
{
    QuilTmxMapTileset* result = nullptr;
    for (QuilTmxMapTileset* tileset : tilesets) {
        if (tileset->firstGid > gid)
            break;
        result = tileset;
    }
    return result;
}

QuilTmxMap* parseMap(char* text)
{
    if (text == nullptr || nestsDeeperThan(text, kMaxElementDepth))
        return nullptr;
    QuilTmxMap* map = nullptr;
    try {
        rapidxml::xml_document<char> document;
        document.parse<rapidxml::parse_default>(text);
        if (const Element* root = firstChild(document, "map")) {
            map = new QuilTmxMap();
            if (readMap(*root, *map))
                return map;
        }
    } catch (const rapidxml::parse_error&) {
        // Not well-formed XML: no map, and the caller reports it.
    } catch (const std::exception&) {
        // Out of memory for the parser's nodes or for a record: no map either.
    }
    delete map;
    return nullptr;
}

QuilTmxMap* loadMap(const std::string& filename)
{
    sf::FileInputStream stream;
    if (!stream.open(filename)) {
        sf::err() << "loadMap: could not open file " << filename << std::endl;
        return nullptr;
    }
    const sf::Int64 size = stream.getSize();
    if (size < 0 || size > kMaxFileBytes)
        return nullptr;
    char* text = new (std::nothrow) char[static_cast<std::size_t>(size) + 1];
    if (text == nullptr)
        return nullptr;
    QuilTmxMap* map = nullptr;
    if (size == 0 || stream.read(text, size) == size) {
        text[size] = '\0';
        map = parseMap(text);
    }
    delete[] text;
    return map;
}
