/*
 * Tests the TMX map reader through parseMap on in-memory text and loadMap on files in the test
 * data directory. It checks the records built for the map, its tilesets, its layers with their
 * cell arrays, its object groups, and the objects with their properties. It also covers the
 * gid-to-tileset lookup and many inputs that must yield a null map rather than a partial one.
 * String helpers build small documents around a fixed map header, and parse gives parseMap a
 * private, zero-terminated copy because parseMap writes into its text. ErrCapture records what
 * loadMap writes as errors, so tests can check which failures print a message.
 */
#include "QuilTmxMap.h"

#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using MapPtr = std::unique_ptr<QuilTmxMap>;

// parseMap rewrites its text in place: each call gets a copy of its own, freed
// before the records are looked at, which also shows that they copy every text.
MapPtr parse(const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    // A vector built from the string's characters has no terminating zero, so one is added by
    // hand; the zero marks where the text ends for parseMap.
    buffer.push_back('\0');
    // A null result stays null, and any map is freed when the caller's pointer goes.
    return MapPtr(parseMap(buffer.data()));
}

// Used where only success or failure matters; the map is freed at once.
bool reads(const std::string& text)
{
    return parse(text) != nullptr;
}

// Expected values for one object, in the order expectObject compares them, with properties listed
// in document order.
struct ExpectedObject
{
    std::string name;
    std::string type;
    int gid;
    int x;
    int y;
    int width;
    int height;
    std::vector<std::pair<std::string, std::string>> properties; // name, value
};

// Scalar fields use EXPECT so that every mismatch is reported. The property count uses ASSERT,
// which returns from this helper before the loop could index past a shorter list. The trace names
// the object so failures inside a loop can be told apart.
void expectObject(const QuilTmxMapObject& object, const ExpectedObject& expected)
{
    SCOPED_TRACE("object " + expected.name);
    EXPECT_EQ(object.name, expected.name);
    EXPECT_EQ(object.type, expected.type);
    EXPECT_EQ(object.gid, expected.gid);
    EXPECT_EQ(object.x, expected.x);
    EXPECT_EQ(object.y, expected.y);
    EXPECT_EQ(object.width, expected.width);
    EXPECT_EQ(object.height, expected.height);
    ASSERT_EQ(object.properties.size(), expected.properties.size());
    for (std::size_t i = 0; i < expected.properties.size(); ++i) {
        EXPECT_EQ(object.properties[i]->name, expected.properties[i].first);
        EXPECT_EQ(object.properties[i]->value, expected.properties[i].second);
    }
}

// A 4 × 3 map header carrying all four required attributes. mapWith appends children and the
// closing tag, and the nesting test counts this element as the first level.
const std::string kMapOpen = R"(<map width="4" height="3" tilewidth="32" tileheight="32">)";

std::string mapWith(const std::string& children)
{
    return kMapOpen + children + "</map>";
}

// size is pasted in raw, so callers choose which of width and height appear and with what text.
std::string layerWith(const std::string& size, const std::string& dataElement)
{
    return R"(<layer name="L" )" + size + ">" + dataElement + "</layer>";
}

std::string groupWith(const std::string& attributes, const std::string& objects)
{
    return "<objectgroup " + attributes + ">" + objects + "</objectgroup>";
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// Copies width × height ints from the layer's array, so width -2 and height -3 give six cells. A
// zero or negative product gives an empty vector without touching data, which is null for a layer
// without cells.
std::vector<int> cellsOf(const QuilTmxMapLayer& layer)
{
    const int count = layer.width * layer.height;
    if (count <= 0)
        return {};
    return std::vector<int>(layer.data, layer.data + count);
}

// KESTRELMOOR_TEST_DATA must be defined at compile time; map files live in its maps subdirectory.
std::string dataFile(const std::string& name)
{
    return std::string(KESTRELMOOR_TEST_DATA) + "/maps/" + name;
}

// True only when both copy construction and copy assignment are unavailable.
template <typename Record>
constexpr bool kNotCopyable =
    !std::is_copy_constructible_v<Record> && !std::is_copy_assignable_v<Record>;

// The build fails if any of the six record types becomes copyable.
static_assert(kNotCopyable<QuilTmxMap> && kNotCopyable<QuilTmxMapTileset> &&
              kNotCopyable<QuilTmxMapLayer> && kNotCopyable<QuilTmxMapObjectGroup> &&
              kNotCopyable<QuilTmxMapObject> && kNotCopyable<QuilTmxMapObjectProperty>);
} // namespace

// Loading small.tmx must succeed without any error output, and every field read is checked against
// the file.
TEST(QuilTmxMap, ReadsEveryFieldOfATiledFile)
{
    ErrCapture err;
    const MapPtr map(loadMap(dataFile("small.tmx")));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(err.text(), "");

    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 3);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(map->tileHeight, 32);

    ASSERT_EQ(map->tilesets.size(), 2u);
    const QuilTmxMapTileset& city = *map->tilesets[0];
    EXPECT_EQ(city.firstGid, 1);
    EXPECT_EQ(city.name, "city");
    EXPECT_EQ(city.tileWidth, 32);
    EXPECT_EQ(city.tileHeight, 32);
    EXPECT_EQ(city.filename, "tiles/city.png");
    const QuilTmxMapTileset& props = *map->tilesets[1];
    // props starts at 7, so city owns gids 1 to 6; the lookup tests below rely on this split.
    EXPECT_EQ(props.firstGid, 7);
    EXPECT_EQ(props.name, "props");
    EXPECT_EQ(props.tileWidth, 16);
    EXPECT_EQ(props.tileHeight, 16);
    EXPECT_EQ(props.filename, "tiles/props.png");

    // The layer inside the layer group and the image layer are not read.
    ASSERT_EQ(map->layers.size(), 2u);
    EXPECT_EQ(map->layers[0]->name, "Floor");
    EXPECT_EQ(map->layers[0]->width, 4);
    EXPECT_EQ(map->layers[0]->height, 3);
    // Cells keep the order of the data text, four to a row of this 4 × 3 layer.
    EXPECT_EQ(cellsOf(*map->layers[0]), (std::vector<int>{1, 2, 3, 1, 4, 5, 6, 4, 1, 1, 7, 8}));
    EXPECT_EQ(map->layers[1]->name, "Background");
    EXPECT_EQ(cellsOf(*map->layers[1]), (std::vector<int>{0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 10}));

    ASSERT_EQ(map->groups.size(), 1u);
    const QuilTmxMapObjectGroup& group = *map->groups[0];
    EXPECT_EQ(group.name, "GameObjects");
    EXPECT_TRUE(group.visible);
    ASSERT_EQ(group.objects.size(), 2u);
    // Police has no gid attribute, and an absent gid reads as 0.
    expectObject(*group.objects[0], {"Police", "Sprite", 0, 48, 80, 32, 32,
                                     {{"Texture", "police.png"}, {"InputPlayerIdx", "0"}}});
    const QuilTmxMapObject& slow = *group.objects[1];
    EXPECT_EQ(slow.name, "Slow");
    EXPECT_EQ(slow.type, "SlowCollider");
    EXPECT_EQ(slow.width, 64);
    EXPECT_EQ(slow.height, 32);
    EXPECT_TRUE(slow.properties.empty());
}

TEST(QuilTmxMap, CollectsEachKindInItsOwnPassInDocumentOrder)
{
    const MapPtr map = parse(mapWith(R"(
        <tileset firstgid="1" name="A" tilewidth="32" tileheight="32"><image source="a.png"/></tileset>
        <layer name="Floor" width="1" height="1"><data>1</data></layer>
        <objectgroup name="GameObjects"/>
        <layer name="Background" width="1" height="1"><data>2</data></layer>
        <tileset firstgid="2" name="B" tilewidth="32" tileheight="32"><image source="b.png"/></tileset>)"));
    ASSERT_NE(map, nullptr);
    // B comes after both layers in the text yet is the second tileset, so each kind gets its own
    // list in document order, whatever way the kinds are interleaved.
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0]->name, "A");
    EXPECT_EQ(map->tilesets[1]->name, "B");
    ASSERT_EQ(map->layers.size(), 2u);
    EXPECT_EQ(map->layers[0]->name, "Floor");
    EXPECT_EQ(map->layers[1]->name, "Background");
    ASSERT_EQ(map->groups.size(), 1u);
    EXPECT_EQ(map->groups[0]->name, "GameObjects");
    // A self-closed group is read, with no objects.
    EXPECT_TRUE(map->groups[0]->objects.empty());
}

TEST(QuilTmxMap, FindsTheLastTilesetBeforeTheFirstThatStartsAboveTheId)
{
    struct Case
    {
        std::vector<int> firstGids;
        int gid;
        int expected; // index into the tilesets, -1 for none
    };
    // getTilesetForGid walks the list in order and stops at the first firstGid above the id,
    // returning the tileset before it. It gives null if the first tileset already starts above the
    // id, or if the list is empty. Tracing {1,100,50} with 60: 1 ≤ 60, then 100 > 60 stops the
    // walk, so the result is index 0 even though 50 ≤ 60. With 100, no firstGid is above it, so
    // the last tileset, index 2, wins. {1,1} with id 1 gives index 1.
    const std::vector<Case> cases = {
        {{1, 65}, 64, 0},         {{1, 65}, 65, 1},       {{1, 65}, 1000, 1},
        {{1, 65}, 1, 0},          {{1, 65}, 0, -1},       {{1, 65}, INT_MIN, -1},
        {{1, 1}, 1, 1},           {{1, 1}, 1000, 1},      {{1, 1}, 0, -1},
        {{}, 0, -1},              {{}, 1, -1},            {{}, INT_MAX, -1},
        // Relies on ascending first ids: 60 stops the walk at 100.
        {{1, 100, 50}, 60, 0},    {{1, 100, 50}, 100, 2}, {{1, 100, 50}, 49, 0},
        {{INT_MIN}, INT_MIN, 0},  {{5}, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gid " + std::to_string(c.gid) + " among " +
                     std::to_string(c.firstGids.size()) + " tilesets");
        // The tileset list is filled by hand so that firstGids need not be ascending or distinct.
        QuilTmxMap map;
        for (int firstGid : c.firstGids) {
            map.tilesets.push_back(new QuilTmxMapTileset());
            map.tilesets.back()->firstGid = firstGid;
        }
        // Pointers are compared, so the very record in the list is expected, not an equal one.
        const QuilTmxMapTileset* expected = c.expected < 0 ? nullptr : map.tilesets[c.expected];
        EXPECT_EQ(map.getTilesetForGid(c.gid), expected);
    }
}

TEST(QuilTmxMap, LooksUpTilesetsOfAParsedMap)
{
    const MapPtr map(loadMap(dataFile("small.tmx")));
    ASSERT_NE(map, nullptr);
    // No tileset starts at or below 0, and 6 and 7 sit on either side of the city/props boundary.
    EXPECT_EQ(map->getTilesetForGid(0), nullptr);
    EXPECT_EQ(map->getTilesetForGid(6), map->tilesets[0]);
    EXPECT_EQ(map->getTilesetForGid(7), map->tilesets[1]);
}

TEST(QuilTmxMap, SplitsCellTextAtRunsOfSeparators)
{
    struct Case
    {
        const char* name;
        std::string dataElement;
        std::vector<int> cells; // of a 2 x 2 layer
    };
    // Comma, space, tab, CR and LF separate tokens, and runs of them count as one, so empty tokens
    // vanish. A token that holds no number still fills a cell with 0. Cells past the last token
    // stay 0, and tokens beyond width × height are dropped. Values above INT_MAX, such as
    // 2147483649 and 3221225473, saturate to INT_MAX with no bits split off. References are
    // expanded before splitting, so &#44; and &#x2C; act as commas and &#10; as a line feed.
    // Encoding and compression attributes are not consulted.
    const std::vector<Case> cases = {
        {"rows on lines", "<data>\n1,2,\n3,4\n</data>", {1, 2, 3, 4}},
        {"blank and empty tokens", "<data>1, 2,,3</data>", {1, 2, 3, 0}},
        {"too many tokens", "<data>1,2,3,4,5</data>", {1, 2, 3, 4}},
        {"a word", "<data>5,x,7</data>", {5, 0, 7, 0}},
        {"empty element", "<data/>", {0, 0, 0, 0}},
        {"empty text", "<data></data>", {0, 0, 0, 0}},
        {"only separators", "<data>\r\n , \t,\r\n</data>", {0, 0, 0, 0}},
        {"tab, CR and space", "<data>1\t2\r3 4</data>", {1, 2, 3, 4}},
        {"leading separators", "<data>,,,9</data>", {9, 0, 0, 0}},
        {"numbers", "<data>2147483648,-99999999999, 42abc,abc</data>", {INT_MAX, INT_MIN, 42, 0}},
        {"fractions", "<data>12.75,-3.5,-0.5,+8</data>", {12, -3, 0, 8}},
        {"flip flags are kept in the id", "<data>2147483649,3221225473,1,1</data>", {INT_MAX, INT_MAX, 1, 1}},
        // A vertical tab is whitespace for a number but no separator: the
        // conversion of one token never reads into the next.
        {"whitespace inside a token", "<data>\v5,\v\n7</data>", {5, 0, 7, 0}},
        {"character references", "<data>1&#44;2&#x2C;3&#10;4</data>", {1, 2, 3, 4}},
        {"encoding is ignored", R"(<data encoding="base64" compression="zlib">6,7,8,9</data>)", {6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a 2 × 2 layer, so four cells are always expected.
        const MapPtr map = parse(mapWith(layerWith(R"(width="2" height="2")", c.dataElement)));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(cellsOf(*map->layers[0]), c.cells);
    }
}

TEST(QuilTmxMap, ReadsALayerWithoutCells)
{
    for (const char* size : {R"(width="0" height="5")", R"(width="7" height="0")"}) {
        SCOPED_TRACE(size);
        // With a zero size the data text is not read and no cell array is made.
        const MapPtr map = parse(mapWith(layerWith(size, "<data>1,2,3</data>")));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers[0]->width * map->layers[0]->height, 0);
        EXPECT_EQ(map->layers[0]->data, nullptr);
    }
    // A layer with no data element still fails, even when it would hold no cells.
    EXPECT_FALSE(reads(mapWith(R"(<layer name="L" width="0" height="5"/>)")));
}

TEST(QuilTmxMap, ConvertsTheLeadingIntegerOfEveryNumber)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // Conversion skips leading whitespace and takes an optional sign and decimal digits. It stops
    // at the first other character, clamps to the int range, and gives 0 when no digit follows the
    // sign. So 0x10 stops at the x, 1e3 at the e, 12.75 at the dot, and "- 5" gives 0 because of
    // the space after the sign.
    const std::vector<Case> cases = {
        {"2147483648", INT_MAX},  {"-99999999999", INT_MIN}, {" 42abc", 42},
        {"abc", 0},               {"", 0},                   {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},  {"99999999999999999999999999", INT_MAX},
        {"12.75", 12},            {"-3.5", -3},              {"+7", 7},
        {"-0", 0},                {"007", 7},                {"0x10", 0},
        {"- 5", 0},               {"\t\n 5 ", 5},            {"1e3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // The same text goes into an object's x and into a map's width, and both must give the
        // same value.
        const MapPtr map = parse(mapWith(R"(<objectgroup name="G"><object x=")" + std::string(c.text) +
                                         R"(" y="0"/></objectgroup>)"));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->groups[0]->objects[0]->x, c.value);

        // A map with no children is valid, so only the width varies between cases.
        const MapPtr sized = parse(R"(<map width=")" + std::string(c.text) +
                                   R"(" height="1" tilewidth="1" tileheight="1"/>)");
        ASSERT_NE(sized, nullptr);
        EXPECT_EQ(sized->width, c.value);
    }
}

TEST(QuilTmxMap, GroupIsVisibleUnlessItsFlagConvertsToZero)
{
    struct Case
    {
        const char* attributes;
        bool visible;
    };
    // An absent visible attribute gives true; otherwise the group is hidden exactly when the value
    // converts to 0. So "true", an empty value and " 0" hide it, while 2 and -1 show it.
    const std::vector<Case> cases = {
        {R"(name="G")", true},
        {R"(name="G" visible="0")", false},
        {R"(name="G" visible="1")", true},
        {R"(name="G" visible="2")", true},
        {R"(name="G" visible="-1")", true},
        {R"(name="G" visible="true")", false},
        {R"(name="G" visible="")", false},
        {R"(name="G" visible=" 0")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const MapPtr map = parse(mapWith(groupWith(c.attributes, "")));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->groups.size(), 1u);
        EXPECT_EQ(map->groups[0]->visible, c.visible);
    }
}

TEST(QuilTmxMap, ReadsObjectsWithTheirOptionalItemsAndProperties)
{
    const MapPtr map = parse(mapWith(groupWith(R"(name="G")", R"(
        <object x="10.75" y="-0.5"/>
        <object id="9" name="a&amp;b" type="Sprite" gid="12" x="1" y="2" width="3" height="4">
          <properties>
            <property name="Texture" value="&lt;police&gt;.png"/>
            <property name="Empty" value=""/>
            <other name="ignored" value="ignored"/>
            <property name="Mass" value="1.5"/>
          </properties>
          <properties><property name="second" value="list is ignored"/></properties>
        </object>)")));
    ASSERT_NE(map, nullptr);
    const std::vector<QuilTmxMapObject*>& objects = map->groups[0]->objects;
    ASSERT_EQ(objects.size(), 2u);

    // x 10.75 truncates to 10 and y -0.5 to 0; the absent name, type, gid and sizes read as empty
    // or 0.
    expectObject(*objects[0], {"", "", 0, 10, 0, 0, 0, {}});
    // References are expanded in names and values, and property order is kept. Children other than
    // property are skipped, and only the first properties list is read.
    expectObject(*objects[1], {"a&b", "Sprite", 12, 1, 2, 3, 4,
                               {{"Texture", "<police>.png"}, {"Empty", ""}, {"Mass", "1.5"}}});
}

TEST(QuilTmxMap, MatchesNamesExactlyAndOnlyAmongDirectChildren)
{
    const MapPtr map = parse(mapWith(R"(
        <Layer name="Capital" width="1" height="1"><data>1</data></Layer>
        <group name="G"><layer name="Grouped" width="1" height="1"><data>1</data></layer></group>
        <imagelayer name="Sky"><image source="sky.png"/></imagelayer>
        <layer name="Real" Width="9" width="1" height="1"><Data>5</Data><data>3</data></layer>
        <objectgroup name="O"><Object x="1" y="1"/></objectgroup>)"));
    // Only the lowercase layer that is a direct child of map is read; Layer, the layer inside
    // group, and the imagelayer are skipped. Width does not stand in for width, and the lowercase
    // data element supplies the cells while Data is passed over. The capitalised Object leaves its
    // group empty.
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0]->name, "Real");
    EXPECT_EQ(map->layers[0]->width, 1);
    EXPECT_EQ(cellsOf(*map->layers[0]), std::vector<int>{3});
    ASSERT_EQ(map->groups.size(), 1u);
    EXPECT_TRUE(map->groups[0]->objects.empty());
}

TEST(QuilTmxMap, TakesTheFirstTopLevelMapElement)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool reads;
    };
    const std::string sizes = R"(width="1" height="1" tilewidth="1" tileheight="1")";
    // The first top-level element named exactly map is used, even after other top-level elements,
    // and a second map after it does not fail the parse. A map nested in another root, a root with
    // a different or capitalised name, or text with no element gives null.
    const std::vector<Case> cases = {
        {"after prolog, comment and doctype",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- map -->\n<!DOCTYPE map [ <!ENTITY e \"x\"> ]>\n<map " +
             sizes + "/>",
         true},
        {"after another top-level element", "<other/><map " + sizes + "/>", true},
        {"first of two", "<map " + sizes + "/><map/>", true},
        {"root with a capital", "<Map " + sizes + "/>", false},
        {"other root", "<tmx " + sizes + "/>", false},
        {"not at the top", "<root><map " + sizes + "/></root>", false},
        {"no elements", "<!-- nothing -->", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reads(c.text), c.reads);
    }
}

TEST(QuilTmxMap, GivesNoMapWhenARequiredItemIsMissing)
{
    const std::string full = R"(<map width="2" height="2" tilewidth="32" tileheight="32">)"
                             R"(<tileset firstgid="1" name="T" tilewidth="32" tileheight="32">)"
                             R"(<image source="t.png"/></tileset>)"
                             R"(<layer name="L" width="2" height="2"><data>1,2,3,4</data></layer>)"
                             R"(<objectgroup name="G"><object x="1" y="2"><properties>)"
                             R"(<property name="P" value="V"/></properties></object></objectgroup>)"
                             R"(</map>)";
    // The unedited text must read, so each failure below comes from its one edit alone.
    ASSERT_TRUE(reads(full));

    struct Case
    {
        const char* item;
        std::string from;
        std::string to;
    };
    // A tileset given only by a source attribute lacks a name, sizes and an image, so it fails
    // like any other missing item.
    const std::vector<Case> cases = {
        {"map width", R"(map width="2")", "map"},
        {"map height", R"( height="2" tilewidth)", " tilewidth"},
        {"map tilewidth", R"(height="2" tilewidth="32")", R"(height="2")"},
        {"map tileheight", R"( tileheight="32"><tileset)", "><tileset"},
        {"tileset firstgid", R"(firstgid="1" )", ""},
        {"tileset name", R"(name="T" )", ""},
        {"tileset tilewidth", R"("T" tilewidth="32")", R"("T")"},
        {"tileset tileheight", R"("T" tilewidth="32" tileheight="32")", R"("T" tilewidth="32")"},
        {"tileset image", R"(<image source="t.png"/>)", ""},
        {"image source", R"(source="t.png")", R"(src="t.png")"},
        {"layer name", R"(name="L" )", ""},
        {"layer width", R"("L" width="2")", R"("L")"},
        {"layer height", R"("L" width="2" height="2")", R"("L" width="2")"},
        {"layer data", "<data>1,2,3,4</data>", ""},
        {"objectgroup name", R"(objectgroup name="G")", "objectgroup"},
        {"object x", R"(x="1" )", ""},
        {"object y", R"( y="2")", ""},
        {"property name", R"(name="P" )", ""},
        {"property value", R"( value="V")", ""},
        {"tileset in a file of its own",
         R"(<tileset firstgid="1" name="T" tilewidth="32" tileheight="32"><image source="t.png"/></tileset>)",
         R"(<tileset firstgid="1" source="t.tsx"/>)"},
    };
    // Each from must occur exactly once, because width="2" and name attributes recur. The layer
    // width case, for example, includes "L" so it cannot hit the map's width="2".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::string text = full;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "ambiguous edit";
        text.replace(at, c.from.size(), c.to);
        EXPECT_FALSE(reads(text)) << text;
    }
}

TEST(QuilTmxMap, GivesNoMapForAnImpossibleCellCount)
{
    struct Case
    {
        const char* name;
        std::string layers;
        bool reads;
    };
    // Each layer's text holds three cells, so a map that reads has 1, 2, 3 and then 0 in its first
    // layer.
    const std::string data = "><data>1,2,3</data></layer>";
    // Sizes fail when their product would be negative or exceed INT_MAX. This includes 65536 ×
    // 65536, which is 2^32 and would be 0 in 32 bits. The total over all layers may not pass 4096
    // × 4096 = 16,777,216 cells, so 40000 × 40000 fails although it is below INT_MAX. 4097 × 4096
    // is over by 4096. Two 4096 × 2048 layers reach the limit exactly, so one more 1 × 1 layer
    // breaks it.
    const std::vector<Case> cases = {
        {"product wraps to 0 in 32 bits", R"(<layer name="L" width="65536" height="65536")" + data, false},
        {"product beyond INT_MAX", R"(<layer name="L" width="2147483647" height="2")" + data, false},
        {"saturated sizes", R"(<layer name="L" width="99999999999" height="99999999999")" + data, false},
        {"negative width", R"(<layer name="L" width="-1" height="5")" + data, false},
        {"negative height", R"(<layer name="L" width="5" height="-2147483648")" + data, false},
        {"huge but in range", R"(<layer name="L" width="40000" height="40000")" + data, false},
        {"just past the cell limit", R"(<layer name="L" width="4097" height="4096")" + data, false},
        {"past the limit over all layers",
         repeat(R"(<layer name="L" width="4096" height="2048")" + data, 2) +
             R"(<layer name="L" width="1" height="1")" + data,
         false},
        // The cell count is the signed product of the two sizes, so two negative sizes make cells.
        {"both sizes negative", R"(<layer name="L" width="-2" height="-3")" + data, true},
        {"exactly the cell limit over two layers",
         repeat(R"(<layer name="L" width="4096" height="2048")" + data, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapPtr map = parse(mapWith(c.layers));
        EXPECT_EQ(map != nullptr, c.reads);
        if (map != nullptr) {
            // Every case that reads has at least six cells in its first layer, so data[3] is in
            // range.
            ASSERT_NE(map->layers[0]->data, nullptr);
            EXPECT_EQ(map->layers[0]->data[0], 1);
            EXPECT_EQ(map->layers[0]->data[3], 0);
        }
    }
}

TEST(QuilTmxMap, GivesNoMapForTextThatIsNotWellFormedXml)
{
    // Each text breaks one XML rule. The bare open map fails although all required attributes are
    // there, and 1114112 is one past the highest Unicode code point.
    const std::vector<std::string> texts = {
        "",
        "This is not a map.",
        "<map",
        R"(<map width="1" height="1" tilewidth="1" tileheight="1">)",
        R"(<map width="1 height="1" tilewidth="1" tileheight="1"/>)",
        R"(<map width=1 height="1" tilewidth="1" tileheight="1"/>)",
        R"(<map width="1" height="1" tilewidth="1" tileheight="1"/></map>)",
        R"(<map width="&#1114112;" height="1" tilewidth="1" tileheight="1"/>)",
        R"(<map width="&#12" height="1" tilewidth="1" tileheight="1"/>)",
        R"(<map width="1" height="1" tilewidth="1" tileheight="1"><!-- open </map>)",
        "<map><![CDATA[ open </map>",
        "<?xml version=\"1.0\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(reads(text));
    }
}

TEST(QuilTmxMap, GivesNoMapForAFileCutOffAnywhere)
{
    std::ifstream file(dataFile("small.tmx"), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    const std::string full = content.str();
    ASSERT_TRUE(reads(full));
    const std::size_t end = full.rfind("</map>");
    ASSERT_NE(end, std::string::npos);
    // end + 6 is the length through "</map>", so every shorter prefix, including the empty one,
    // must fail; anything after the closing tag is never cut.
    for (std::size_t length = 0; length < end + 6; ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(reads(full.substr(0, length)));
    }
}

TEST(QuilTmxMap, GivesNoMapForElementsNestedMoreThan256Deep)
{
    // Text that a naive scan for "<", "</" and "/>" would misread, placed before
    // the nesting: none of it may hide open elements, or cost one that is not.
    struct Case
    {
        const char* name;
        std::string before;
    };
    const std::vector<Case> cases = {
        {"nothing", ""},
        {"siblings closed every way", repeat("<g/><g></g><g ></g ><g a='1'/>", 400)},
        {"closing tags in a comment", "<!-- " + repeat("</g>", 300) + " -->"},
        {"closing tags in CDATA", "<![CDATA[" + repeat("</g>", 300) + "]]>"},
        {"closing tags in a processing instruction", "<?tiled " + repeat("</g>", 300) + "?>"},
        {"closing tags in attribute values", repeat(R"(<g a="/>" b='</g>' c="</g"/>)", 300)},
        {"closing tags in character data", "<g>" + repeat("/> &lt;/g>", 300) + "</g>"},
        {"quotes inside names", R"(<g"x a"b='"'>)" + repeat("<g/>", 10) + R"(</g"x>)"},
        {"unknown markup", "<!ELEMENT g ANY>"},
    };
    const std::string open = "<g>";
    const std::string close = "</g>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map element is the first level.
        const std::string deepest = kMapOpen + c.before + repeat(open, 255) + repeat(close, 255) + "</map>";
        EXPECT_TRUE(reads(deepest));
        // 256 g elements inside map make 257 levels, one past the limit that the 255-deep text
        // reaches exactly.
        const std::string tooDeep = kMapOpen + c.before + repeat(open, 256) + repeat(close, 256) + "</map>";
        EXPECT_FALSE(reads(tooDeep));
    }
    // A DOCTYPE's bracketed subset comes before the root.
    const std::string doctype = "<!DOCTYPE map [ <!ENTITY e '" + repeat("</g>", 300) + "'> [ ] ]>";
    EXPECT_TRUE(reads(doctype + kMapOpen + repeat(open, 255) + repeat(close, 255) + "</map>"));
    EXPECT_FALSE(reads(doctype + kMapOpen + repeat(open, 256) + repeat(close, 256) + "</map>"));

    // Far past anything the parser's recursion could survive.
    EXPECT_FALSE(reads(kMapOpen + repeat(open, 1000000) + repeat(close, 1000000) + "</map>"));
    // These elements are both unclosed and far too deep; either fault alone gives no map.
    EXPECT_FALSE(reads(repeat("<a>", 1000000)));
}

TEST(QuilTmxMap, GivesNoMapForFilesThatAreNoMapsAndSaysNothing)
{
    // These files fail without any error output, unlike a file that cannot be opened.
    for (const char* name : {"not_xml.tmx", "cut_off.tmx", "empty.tmx", "external_tileset.tmx"}) {
        SCOPED_TRACE(name);
        ErrCapture err;
        EXPECT_FALSE(MapPtr(loadMap(dataFile(name))));
        EXPECT_EQ(err.text(), "");
    }
}

TEST(QuilTmxMap, GivesNoMapForAFileOfMoreThan128MiB)
{
    // A small map padded with zero bytes, which end the text: the size alone decides.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("QuilTmxMapTest-" + std::to_string(getpid()) + ".tmx");
    {
        std::ofstream out(path, std::ios::binary);
        out << mapWith("");
    }
    // 128 << 20 is 134,217,728 bytes; a file of exactly that size still reads, and one byte more
    // does not.
    const std::uintmax_t limit = std::uintmax_t(128) << 20;
    std::filesystem::resize_file(path, limit);
    EXPECT_TRUE(MapPtr(loadMap(path.string())));
    std::filesystem::resize_file(path, limit + 1);
    ErrCapture err;
    EXPECT_FALSE(MapPtr(loadMap(path.string())));
    // Refusing an oversized file prints nothing.
    EXPECT_EQ(err.text(), "");
    std::filesystem::remove(path);
}

TEST(QuilTmxMap, WritesOneLineForAFileThatCannotBeOpened)
{
    ErrCapture err;
    const std::string name = dataFile("no_such_map.tmx");
    EXPECT_FALSE(MapPtr(loadMap(name)));
    // Exactly one line, made of a prefix and the path, ending in a newline.
    EXPECT_EQ(err.text(), "loadMap: could not open file " + name + "\n");
}
