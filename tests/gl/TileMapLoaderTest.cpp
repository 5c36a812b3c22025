/*
 * Checks the tile-map loader against maps written inline as TMX text: tile layers become
 * TileLayerRenderComponent objects filed on one "TileMap" object, and object groups become game
 * objects with bodies, colliders, sprites and steering. Each test builds a Round, which starts the
 * object, sprite and physics managers and records every GameObjectCreateEvent and
 * RenderableCreateEvent from the event bus in arrival order. The loader runs while stderr or
 * stdout is captured. The test then inspects the recorded announcements, the managers' contents,
 * the Box2D bodies and the captured lines. A Round must be destroyed before the next is made,
 * since its destructor removes its listeners, exits the managers and expects the physics world to
 * hold no bodies.
 */
#include "TileMapLoader.h"

#include "ColliderComponent.h"
#include "EventBus.h"
#include "GameObject.h"
#include "GameObjectCreateEvent.h"
#include "GameObjectManager.h"
#include "MainState.h"
#include "PhysicsManager.h"
#include "PlayerMoveComponent.h"
#include "QuilTmxMap.h"
#include "RenderableCreateEvent.h"
#include "RigidBodyComponent.h"
#include "SpriteManager.h"
#include "SpriteRenderComponent.h"
#include "TileLayerRenderComponent.h"

#include "HiddenWindow.h"
#include "LogLines.h"
#include "StreamCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One frame at 60 frames a second, used for every object update and physics step in play().
constexpr float kFrameTime = 1.f / 60.f;
// Resource folder relative to the working directory; the object tests load police.png and
// robber.png from it, while the tile tests use tileFolder() instead.
const std::string kAssets = "../assets/";

// What one announcement on the bus carried, in the order they came.
struct Announcement
{
    std::string what;           // "object <id>" or "component <layer>"
    bool hadComponents = false; // objects only
    sf::Vector2f position;      // objects only
    // Points at the announced renderable for component announcements and stays null for objects,
    // which lets tileLayers() filter by dynamic_cast; it is a raw pointer and owns nothing.
    IRenderComponent* component = nullptr;
};

// The play screen's three managers, started and stopped in its order, so
// the next test finds an empty world and a quiet bus.
class Round
{
public:
    // Inits the managers in object, sprite, physics order, then registers two listeners whose
    // lambdas capture this, so the Round must stay where it is while they are registered.
    explicit Round(sf::RenderWindow& window) : sprites(window)
    {
        objects.init();
        sprites.init();
        physics.init();
        EventBus& bus = EventBus::getInstance();
        // Records the object at the moment it is announced; hadComponents asks for any component
        // through the IComponent base, so a test can tell whether components were added before or
        // after the announcement.
        m_listenerIds.push_back(bus.addListener(
            GameObjectCreateEvent::eventType, [this](std::shared_ptr<IEvent> event) {
                const auto created = std::static_pointer_cast<GameObjectCreateEvent>(event);
                const std::shared_ptr<GameObject> object = created->getData();
                announcements.push_back({"object " + object->getId(),
                                         object->getComponent<IComponent>() != nullptr,
                                         object->getPosition(), nullptr});
            }));
        // Records the layer name with the renderable's address; hadComponents and position keep
        // their defaults for these.
        m_listenerIds.push_back(bus.addListener(
            RenderableCreateEvent::eventType, [this](std::shared_ptr<IEvent> event) {
                const auto created = std::static_pointer_cast<RenderableCreateEvent>(event);
                announcements.push_back(
                    {"component " + created->getLayer(), false, {}, &created->getData()});
            }));
    }

    // Tears down in the reverse of construction: listeners first so no later event reaches a dead
    // Round, then physics, sprites and objects. ErrCapture swallows what the exits write to
    // stderr. Clearing MainState::isRunning undoes the tests that set it, and the body count check
    // proves exit left no body, so the next Round starts with an empty world.
    ~Round()
    {
        ErrCapture quiet;
        for (const std::uint32_t id : m_listenerIds)
            EventBus::getInstance().removeListener(id);
        physics.exit();
        sprites.exit();
        objects.exit();
        MainState::isRunning = false;
        EXPECT_EQ(PhysicsManager::getWorld()->GetBodyCount(), 0);
    }

    // Copying is deleted because the registered lambdas hold this; a copy would rely on listeners
    // that point at the original.
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    /// The object the manager holds under the id, or null (without the manager's line).
    std::shared_ptr<GameObject> object(const std::string& id)
    {
        const auto entry = objects.getGameObjects().find(id);
        return entry == objects.getGameObjects().end() ? nullptr : entry->second;
    }

    // Component T of the object under id, or null when either the object or that component is
    // missing, so a caller needs one ASSERT_NE.
    template <typename T>
    std::shared_ptr<T> component(const std::string& id)
    {
        const std::shared_ptr<GameObject> found = object(id);
        return found ? found->getComponent<T>() : nullptr;
    }

    // Picks the tile-layer renderables out of all announcements in arrival order; object
    // announcements carry a null pointer, which dynamic_cast keeps null, and sprite renderables
    // fail the cast.
    std::vector<const TileLayerRenderComponent*> tileLayers() const
    {
        std::vector<const TileLayerRenderComponent*> layers;
        for (const Announcement& announcement : announcements)
            if (auto layer = dynamic_cast<const TileLayerRenderComponent*>(announcement.component))
                layers.push_back(layer);
        return layers;
    }

    // The what of every announcement, objects and components mixed, in the order the bus delivered
    // them.
    std::vector<std::string> announced() const
    {
        std::vector<std::string> what;
        for (const Announcement& announcement : announcements)
            what.push_back(announcement.what);
        return what;
    }

    /// Steers and steps the world as the play screen does, for that many frames.
    void play(int frames)
    {
        // Each frame updates every object first, then steps physics once, so velocities set during
        // the updates act in that same step.
        for (int frame = 0; frame < frames; ++frame) {
            for (const auto& entry : objects.getGameObjects())
                entry.second->update(kFrameTime);
            physics.update(kFrameTime);
        }
    }

    GameObjectManager objects;
    SpriteManager sprites;
    PhysicsManager physics;
    // Filled by the two listeners; tests read it directly as well as through announced() and
    // tileLayers().
    std::vector<Announcement> announcements;

private:
    // Ids returned by addListener, each removed in the destructor.
    std::vector<std::uint32_t> m_listenerIds;
};

// Copies the text into a writable, null-terminated char buffer for parseMap and takes ownership of
// the map it returns. A failed parse adds a test failure printing the text and returns null, so
// callers still ASSERT_NE before use.
std::unique_ptr<QuilTmxMap> readMap(const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    std::unique_ptr<QuilTmxMap> map(parseMap(buffer.data()));
    EXPECT_NE(map, nullptr) << text;
    return map;
}

// Every map built here is 4 cells wide and 2 high; only the tile size and the inner XML vary.
std::string mapOf(int tileWidth, int tileHeight, const std::string& content)
{
    return "<map width=\"4\" height=\"2\" tilewidth=\"" + std::to_string(tileWidth) +
           "\" tileheight=\"" + std::to_string(tileHeight) + "\">" + content + "</map>";
}

// The tileset's own tile size defaults to 32 and only goes into its attributes; the tile tests
// show tiles are cut by the map's tile size instead.
std::string tileset(int firstGid, const std::string& name, const std::string& file,
                    int tileSize = 32)
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name +
           "\" tilewidth=\"" + std::to_string(tileSize) + "\" tileheight=\"" +
           std::to_string(tileSize) + "\"><image source=\"" + file + "\"/></tileset>";
}

// Writes the cells as CSV in row order; width and height default to the map's 4 by 2 but may
// differ from it, as the Background layer 2 wide and 4 high does.
std::string layer(const std::string& name, const std::string& cells, int width = 4, int height = 2)
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><data encoding=\"csv\">" + cells + "</data></layer>";
}

struct Property
{
    std::string name;
    std::string value;
};

// Always writes a properties element, empty when none are given; values are inserted without
// escaping, so they must not hold quotes or angle brackets.
std::string object(const std::string& name, const std::string& type, int x, int y, int width,
                   int height, const std::vector<Property>& properties = {})
{
    std::string text = "<object name=\"" + name + "\" type=\"" + type + "\" x=\"" +
                       std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                       std::to_string(width) + "\" height=\"" + std::to_string(height) +
                       "\"><properties>";
    for (const Property& property : properties)
        text += "<property name=\"" + property.name + "\" value=\"" + property.value + "\"/>";
    return text + "</properties></object>";
}

// attributes is pasted right after the name's closing quote, so it must begin with a blank, as the
// Hidden group's visible attribute does.
std::string group(const std::string& name, const std::string& objects,
                  const std::string& attributes = "")
{
    return "<objectgroup name=\"" + name + "\"" + attributes + ">" + objects + "</objectgroup>";
}

// Object tests use 32 pixel tiles; the map's cells play no part for them.
std::string objectMap(const std::string& groups)
{
    return mapOf(32, 32, groups);
}

// One "Sprite" object "Cart" at (100, 200), 32 x 48, showing the police car,
// with further properties after its "Texture".
std::string cartMap(const std::vector<Property>& properties)
{
    // Texture always leads, and the case's properties follow in their given order, so a duplicate
    // listed later really comes later in the XML.
    std::vector<Property> all = {{"Texture", "police.png"}};
    all.insert(all.end(), properties.begin(), properties.end());
    return objectMap(group("GameObjects", object("Cart", "Sprite", 100, 200, 32, 48, all)));
}

std::string player(const std::string& name, int x, int y, int playerIdx,
                   const std::string& texture = "police.png")
{
    // Players share the cart's 32 by 48 size; playerIdx is written as the InputPlayerIdx property.
    return object(name, "Sprite", x, y, 32, 48,
                  {{"Texture", texture}, {"InputPlayerIdx", std::to_string(playerIdx)}});
}

// The tileset pictures, written once into the test's temporary folder,
// which then serves as the resource folder.
const std::string& tileFolder()
{
    // The static lambda runs once per process, so later tests reuse the written pictures. With 32
    // pixel tiles, 96 gives 3 columns, 100 also gives 3 with a leftover strip, 64 gives 2 and 16
    // gives none; every width differs, so ExpectedTile can tell the pictures apart.
    static const std::string folder = [] {
        savedImage(solidImage(96, 64, sf::Color::Red), "tiles96.png");
        savedImage(solidImage(100, 64, sf::Color::Green), "tiles100.png");
        savedImage(solidImage(64, 32, sf::Color::Blue), "tiles64.png");
        savedImage(solidImage(16, 32, sf::Color::White), "narrow16.png");
        return ::testing::TempDir();
    }();
    return folder;
}

std::vector<std::string> linesWithout(const std::string& text, const std::string& dropped)
{
    std::vector<std::string> kept;
    // Keeps the loader's lines, as shortened by logLines, except those starting with dropped;
    // rfind at position 0 is a prefix test.
    for (const std::string& line : logLines(text, "TileMapLoader.cpp"))
        if (line.rfind(dropped, 0) != 0)
            kept.push_back(line);
    return kept;
}

// The messages of the loader's own prefixed error lines.
std::vector<std::string> loaderErrors(const std::string& text)
{
    std::vector<std::string> messages;
    // Pairs the raw and shortened line lists by index, so it needs both logLines calls to yield
    // the same lines in the same order; a raw line counts as the loader's own when it carries the
    // loader's file-and-line prefix.
    const std::vector<std::string> raw = logLines(text, "");
    const std::vector<std::string> shortened = logLines(text, "TileMapLoader.cpp");
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i].find("TileMapLoader.cpp Line: ") != std::string::npos)
            messages.push_back(shortened[i]);
    return messages;
}

bool mentions(const std::string& message, const std::vector<std::string>& words)
{
    // True when message contains every word; an empty word list is always mentioned.
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return message.find(word) != std::string::npos;
    });
}

// A fixture's box in the body's frame, in pixels.
sf::FloatRect boxInPixels(const b2Fixture& fixture)
{
    // Assumes a polygon fixture. Takes the axis-aligned bounds of its vertices in the body's frame
    // and scales by 30, the inverse of the 0.033333335 factor the tests apply to pixel positions;
    // a 32 by 48 box centred on the body comes out as (-16, -24, 32, 48).
    const auto& box = static_cast<const b2PolygonShape&>(*fixture.GetShape());
    b2Vec2 low = box.m_vertices[0];
    b2Vec2 high = box.m_vertices[0];
    for (int i = 1; i < box.m_count; ++i) {
        low = b2Min(low, box.m_vertices[i]);
        high = b2Max(high, box.m_vertices[i]);
    }
    return sf::FloatRect(low.x * 30.f, low.y * 30.f, (high.x - low.x) * 30.f,
                         (high.y - low.y) * 30.f);
}

void expectRectNear(const sf::FloatRect& actual, const sf::FloatRect& expected)
{
    // A thousandth of a pixel absorbs float error from the pixel-to-unit round trip.
    EXPECT_NEAR(actual.left, expected.left, 1e-3f);
    EXPECT_NEAR(actual.top, expected.top, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

sf::Vector2f bodyPixels(const RigidBodyComponent& rigidBody)
{
    // Body position converted back to pixels, for comparing against map coordinates.
    return PhysicsManager::toSFML(rigidBody.getBody()->GetPosition(), true);
}

struct ExpectedTile
{
    float x;
    float y;
    sf::IntRect rect;
    unsigned textureWidth; // tells which tileset picture it is cut from
};

void expectTiles(const TileLayer& layer, const std::vector<ExpectedTile>& expected)
{
    // ASSERT stops the comparison when the counts differ, so the loop below never reads past
    // either vector.
    ASSERT_EQ(layer.tiles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        const sf::Sprite& sprite = *layer.tiles[i].sprite;
        // Exact float comparison holds because positions are whole multiples of the tile size; the
        // largest-height case expects 2147483648 because that is the float nearest 2147483647.
        EXPECT_EQ(sprite.getPosition(), sf::Vector2f(expected[i].x, expected[i].y));
        EXPECT_EQ(sprite.getTextureRect(), expected[i].rect);
        ASSERT_NE(sprite.getTexture(), nullptr);
        EXPECT_EQ(sprite.getTexture()->getSize().x, expected[i].textureWidth);
    }
}

struct TileCase
{
    const char* what;
    int tileWidth; // of the map
    int tileHeight;
    std::string tilesets;
    std::string cells; // of one layer 4 cells wide and 2 high
    std::vector<ExpectedTile> tiles;
};

void checkTileCases(const std::vector<TileCase>& cases)
{
    // One hidden window serves every case, while each case gets its own Round, so announcements
    // and managers start empty per case.
    HiddenWindow hidden;
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(hidden.window());
        // Each case has exactly one layer, named Floor, after the case's tilesets.
        auto map = readMap(mapOf(c.tileWidth, c.tileHeight, c.tilesets + layer("Floor", c.cells)));
        ASSERT_NE(map, nullptr);
        {
            // Scoped so the capture only silences the load, not later failure output.
            ErrCapture quiet;
            TileMapLoader::loadTileLayers(map.get(), tileFolder(), round.sprites);
        }
        map.reset(); // nothing built may point into the map
        const auto layers = round.tileLayers();
        // Even a layer with no tiles is expected to produce its renderable.
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0]->getTileLayer().name, "Floor");
        expectTiles(layers[0]->getTileLayer(), c.tiles);
    }
}
} // namespace

TEST(TileMapLoaderTiles, EachCellIsCutFromItsTilesetColumnAndPlacedOnItsCell)
{
    const std::string city = tileset(1, "city", "tiles96.png");
    // Worked with 32 pixel tiles and the 3-column tiles96.png: id 3 has local id 2, column 2 of
    // row 0, so rect left 64; cell 5 of a 4-wide layer is column 1 of row 1, placed at (32, 32).
    // Id 5 is local 4, column 1 of row 1, giving rect (32, 32). With a second tileset at first id
    // 7, id 6 is still city's local 5 at (64, 32), while id 8 is local 1 of the 2-column roads
    // picture, at (32, 0).
    const std::vector<TileCase> cases = {
        {"cell 5 with id 3", 32, 32, city, "0,0,0,0,0,3,0,0", {{32, 32, {64, 0, 32, 32}, 96}}},
        {"cell 5 with id 5", 32, 32, city, "0,0,0,0,0,5,0,0", {{32, 32, {32, 32, 32, 32}, 96}}},
        {"tiles in cell order, row by row",
         32,
         32,
         city,
         "1,2,3,4,0,0,0,6",
         {{0, 0, {0, 0, 32, 32}, 96},
          {32, 0, {32, 0, 32, 32}, 96},
          {64, 0, {64, 0, 32, 32}, 96},
          {96, 0, {0, 32, 32, 32}, 96},
          {96, 32, {64, 32, 32, 32}, 96}}},
        {"a 100 pixel image has 3 columns",
         32,
         32,
         tileset(1, "city", "tiles100.png"),
         "4,0,0,0,0,0,0,0",
         {{0, 0, {0, 32, 32, 32}, 100}}},
        {"a tileset's own tile size of 16 is ignored",
         32,
         32,
         tileset(1, "city", "tiles96.png", 16),
         "0,2,0,0,0,0,0,0",
         {{32, 0, {32, 0, 32, 32}, 96}}},
        {"map tiles 32 wide and 16 high",
         32,
         16,
         city,
         "0,0,0,0,0,5,0,0",
         {{32, 16, {32, 16, 32, 16}, 96}}},
        {"a later tileset counts from its own first id",
         32,
         32,
         city + tileset(7, "roads", "tiles64.png"),
         "6,8,0,0,0,0,0,0",
         {{0, 0, {64, 32, 32, 32}, 96}, {32, 0, {32, 0, 32, 32}, 64}}},
        {"an id below every tileset",
         32,
         32,
         tileset(5, "city", "tiles96.png"),
         "3,5,0,0,0,0,0,0",
         {{32, 0, {0, 0, 32, 32}, 96}}},
        {"a layer of zeros", 32, 32, city, "0,0,0,0,0,0,0,0", {}},
        {"an image narrower than one tile",
         32,
         32,
         tileset(1, "city", "narrow16.png"),
         "1,1,0,0,0,0,0,0",
         {}},
        {"map tile width 0", 0, 32, city, "1,1,0,0,0,0,0,0", {}},
    };
    // The last three cases expect no tiles: zeros are empty cells, a 16 pixel picture has no whole
    // 32 pixel column, and the map's tile width is 0.
    checkTileCases(cases);
}

// In the largest tile height case, id 1 at cells 0 and 4 is local 0 and id 4 at cell 1 is local 3,
// row 1, so its rect top is 2147483647; cell 4 lies in layer row 1 at y 2147483647, which as a
// float is 2147483648. Id 7 at cell 5 is local 6, row 2, whose top of twice 2147483647 exceeds an
// int, so it drops. A negative height keeps its tile with top -32 and height -32, while a negative
// or largest width drops it.
TEST(TileMapLoaderTiles, HostileNumbersDropTheirTilesWithoutOverflow)
{
    const std::string city = tileset(1, "city", "tiles96.png");
    const std::vector<TileCase> cases = {
        // The local id itself lies beyond an int; its row lies far beyond.
        {"the largest id with a negative first id",
         32,
         32,
         tileset(-5, "city", "tiles96.png"),
         "2147483647,0,0,0,0,0,0,0",
         {}},
        {"the largest id", 32, 32, city, "2147483647,1,0,0,0,0,0,0", {{32, 0, {0, 0, 32, 32}, 96}}},
        {"the largest tile width", 2147483647, 32, city, "1,0,0,0,0,0,0,0", {}},
        {"a negative tile width", -32, 32, city, "1,0,0,0,0,0,0,0", {}},
        {"the largest tile height",
         32,
         2147483647,
         city,
         "1,4,0,0,1,7,0,0",
         {{0, 0, {0, 0, 32, 2147483647}, 96},
          {32, 0, {0, 2147483647, 32, 2147483647}, 96},
          {0, 2147483648.f, {0, 0, 32, 2147483647}, 96}}},
        {"a negative tile height",
         32,
         -32,
         city,
         "0,4,0,0,0,0,0,0",
         {{32, 0, {0, -32, 32, -32}, 96}}},
    };
    checkTileCases(cases);
}

TEST(TileMapLoaderTiles, LayersAreFiledOnTheTileMapObjectInMapOrder)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    auto map = readMap(mapOf(32, 32,
                             tileset(1, "city", "tiles96.png") + layer("Floor", "1,0,0,0,0,0,0,0") +
                                 layer("Background", "0,0,0,0,0,0,0,0") +
                                 layer("Roof", "0,0,0,0,0,0,0,2")));
    ASSERT_NE(map, nullptr);
    {
        ErrCapture quiet;
        TileMapLoader::loadTileLayers(map.get(), tileFolder(), round.sprites);
    }

    // The TileMap object is announced first, then one renderable per layer in map order, the empty
    // Background included.
    const std::vector<std::string> expected = {"object TileMap", "component Floor",
                                               "component Background", "component Roof"};
    EXPECT_EQ(round.announced(), expected);
    ASSERT_FALSE(round.announcements.empty());
    // The object had no components and stood at the origin when announced, so its layers are added
    // after the announcement.
    EXPECT_FALSE(round.announcements[0].hadComponents);
    EXPECT_EQ(round.announcements[0].position, sf::Vector2f(0.f, 0.f));

    const std::shared_ptr<GameObject> tileMap = round.object("TileMap");
    ASSERT_NE(tileMap, nullptr);
    EXPECT_EQ(tileMap->getPosition(), sf::Vector2f(0.f, 0.f));
    const auto layers = round.tileLayers();
    ASSERT_EQ(layers.size(), 3u);
    const std::vector<std::string> names = {"Floor", "Background", "Roof"};
    const std::vector<std::size_t> tileCounts = {1, 0, 1};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(&layers[i]->getGameObject(), tileMap.get());
        EXPECT_EQ(layers[i]->getTileLayer().name, names[i]);
        EXPECT_EQ(layers[i]->getTileLayer().tiles.size(), tileCounts[i]);
        // getLayer reports the sprite layer each renderable was filed under; the const_cast only
        // adapts the const pointer for the call.
        EXPECT_EQ(round.sprites.getLayer(const_cast<TileLayerRenderComponent*>(layers[i])),
                  names[i]);
    }
    // With three layer components, the test expects getComponent to return the first, Floor.
    EXPECT_EQ(tileMap->getComponent<TileLayerRenderComponent>().get(), layers[0]);
}

TEST(TileMapLoaderTiles, ProgressLinesNameTheMapEachTilesetAndEachLayer)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    auto map = readMap(mapOf(
        32, 32,
        tileset(1, "city", "tiles96.png", 16) + tileset(10, "missing", "nothere.png") +
            layer("Floor", "1,10,0,0,0,0,0,0") + layer("Background", "11,0,0,0,0,0,0,2", 2, 4)));
    ASSERT_NE(map, nullptr);
    // Left open to the end of the test, so every loader line lands in err.
    ErrCapture err;
    TileMapLoader::loadTileLayers(map.get(), tileFolder(), round.sprites);

    // The city line reports the tileset's own size of 16 though tiles are cut at the map's 32; the
    // missing picture's line gives the full path inside the resource folder.
    const std::vector<std::string> expected = {
        "Load tilemap with size: 4, 2 and tile-size: 32, 32",
        "Load tileset: city width filename: tiles96.png and tile-size: 16, 16",
        "Load tileset: missing width filename: nothere.png and tile-size: 32, 32",
        "Could not load texture " + tileFolder() + "nothere.png",
        "Load layer: Floor with width: 4 and height: 2",
        "Load layer: Background with width: 2 and height: 4",
    };
    // SFML's own line on the missing picture is not ours to word.
    EXPECT_EQ(linesWithout(err.text(), "Failed to load image"), expected);

    // The layers still build, without the tiles of the picture that failed.
    const auto layers = round.tileLayers();
    ASSERT_EQ(layers.size(), 2u);
    // Floor keeps id 1 at (0, 0) and drops id 10 of the failed tileset. Background is 2 wide and 4
    // high, so cell 7 is column 1 of row 3 at (32, 96); its id 2 is city's local 1, column 1 of
    // row 0, and id 11 in the first cell drops.
    expectTiles(layers[0]->getTileLayer(), {{0, 0, {0, 0, 32, 32}, 96}});
    expectTiles(layers[1]->getTileLayer(), {{32, 96, {32, 0, 32, 32}, 96}});
}

TEST(TileMapLoaderTiles, TilesetsOfOneNameAreBothLoadedAndTheLaterIsCutFrom)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    auto map =
        readMap(mapOf(32, 32,
                      tileset(1, "city", "tiles96.png") + tileset(10, "city", "tiles64.png") +
                          layer("Floor", "3,11,0,0,0,0,0,0")));
    ASSERT_NE(map, nullptr);
    ErrCapture err;
    TileMapLoader::loadTileLayers(map.get(), tileFolder(), round.sprites);

    // Each of the two tilesets named city logs its own line once.
    const std::vector<std::string> lines = logLines(err.text(), "TileMapLoader.cpp");
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Load tileset: city width filename: tiles96.png and tile-size: 32, 32"),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Load tileset: city width filename: tiles64.png and tile-size: 32, 32"),
              1);
    // The 64 pixel picture has 2 columns: local id 2 is its second row.
    const auto layers = round.tileLayers();
    ASSERT_EQ(layers.size(), 1u);
    expectTiles(layers[0]->getTileLayer(),
                {{0, 0, {0, 32, 32, 32}, 64}, {32, 0, {32, 0, 32, 32}, 64}});
    // Though their ids count from different tilesets, id 3 from first id 1 and id 11 from 10, the
    // test expects both tiles to share one texture, the picture loaded last under the name city.
    EXPECT_EQ(layers[0]->getTileLayer().tiles[0].sprite->getTexture(),
              layers[0]->getTileLayer().tiles[1].sprite->getTexture());
}

TEST(TileMapLoaderTiles, MapWithoutLayersStillMakesAnEmptyTileMapObject)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    auto map = readMap(mapOf(32, 32, tileset(1, "city", "tiles96.png")));
    ASSERT_NE(map, nullptr);
    ErrCapture err;
    TileMapLoader::loadTileLayers(map.get(), tileFolder(), round.sprites);

    const std::vector<std::string> expected = {
        "Load tilemap with size: 4, 2 and tile-size: 32, 32",
        "Load tileset: city width filename: tiles96.png and tile-size: 32, 32",
    };
    // Only the map and tileset lines appear; no layer line is written.
    EXPECT_EQ(logLines(err.text(), "TileMapLoader.cpp"), expected);
    EXPECT_EQ(round.announced(), std::vector<std::string>{"object TileMap"});
    const std::shared_ptr<GameObject> tileMap = round.object("TileMap");
    ASSERT_NE(tileMap, nullptr);
    // The object exists with no component at all, asked through the IComponent base.
    EXPECT_EQ(tileMap->getComponent<IComponent>(), nullptr);
}

TEST(TileMapLoaderObjects, AreasAreStaticBoxesReachingFromTheirTopLeftCorner)
{
    struct Case
    {
        const char* type;
        bool isSensor;
        sf::String tag;
    };
    // SlowCollider areas become sensors tagged with their type; StopCollider areas are solid and
    // carry an empty tag.
    const std::vector<Case> cases = {
        {"SlowCollider", true, "SlowCollider"},
        {"StopCollider", false, ""},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Round round(hidden.window());
        auto map = readMap(objectMap(group(
            "GameObjects", object("Area", c.type, 64, 32, 96, 64, {{"Texture", "police.png"}}))));
        ASSERT_NE(map, nullptr);
        ErrCapture err;
        // No line is expected on stderr for either area type.
        TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
        EXPECT_EQ(err.text(), "");
        EXPECT_EQ(round.announced(), std::vector<std::string>{"object Area"});
        EXPECT_FALSE(round.announcements[0].hadComponents);
        EXPECT_EQ(round.announcements[0].position, sf::Vector2f(0.f, 0.f));

        const auto rigidBody = round.component<RigidBodyComponent>("Area");
        const auto collider = round.component<ColliderComponent>("Area");
        ASSERT_NE(rigidBody, nullptr);
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->getRigidBody(), rigidBody.get());
        EXPECT_EQ(round.component<SpriteRenderComponent>("Area"), nullptr);
        EXPECT_EQ(round.component<PlayerMoveComponent>("Area"), nullptr);
        EXPECT_EQ(rigidBody->getTag(), c.tag);

        b2Body* body = rigidBody->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        // 0.033333335 is the float nearest 1/30, the pixel-to-unit factor; the body sits at the
        // area's top-left corner (64, 32), not its centre.
        EXPECT_EQ(body->GetPosition(), b2Vec2(64.f * 0.033333335f, 32.f * 0.033333335f));
        b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->IsSensor(), c.isSensor);
        EXPECT_EQ(fixture->GetDensity(), 1.f);
        EXPECT_EQ(fixture->GetFriction(), 0.7f);
        EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(collider.get()));
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        const auto& box = static_cast<const b2PolygonShape&>(*fixture->GetShape());
        ASSERT_EQ(box.m_count, 4);
        // The box runs from the body origin to (96, 64) pixels: 96 / 30 = 3.2 and 64 / 30 =
        // 2.1333, so the centroid is half of that, (1.6, 1.0667).
        EXPECT_EQ(box.m_centroid, b2Vec2(1.6000001f, 1.0666667f));
        b2Vec2 low = box.m_vertices[0];
        b2Vec2 high = box.m_vertices[0];
        for (int i = 1; i < box.m_count; ++i) {
            low = b2Min(low, box.m_vertices[i]);
            high = b2Max(high, box.m_vertices[i]);
        }
        EXPECT_EQ(low, b2Vec2(0.f, 0.f));
        EXPECT_EQ(high, b2Vec2(2.f * 1.6000001f, 2.f * 1.0666667f));
    }
}

TEST(TileMapLoaderObjects, SpriteIsADrawnDynamicBoxCentredOnItsPosition)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    auto map = readMap(objectMap(group(
        "GameObjects", object("Cart", "Sprite", 100, 200, 32, 48, {{"Texture", "police.png"}}))));
    ASSERT_NE(map, nullptr);
    ErrCapture err;
    TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
    // Resetting the map before the checks shows nothing built depends on the parsed map's memory.
    map.reset();
    EXPECT_EQ(err.text(), "");

    // The sprite object's announcement is followed by its renderable, filed under the group's
    // name.
    const std::vector<std::string> expected = {"object Cart", "component GameObjects"};
    EXPECT_EQ(round.announced(), expected);
    const std::shared_ptr<GameObject> cart = round.object("Cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->getPosition(), sf::Vector2f(100.f, 200.f));

    const auto sprite = round.component<SpriteRenderComponent>("Cart");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(round.announcements[1].component, sprite.get());
    EXPECT_EQ(round.sprites.getLayer(sprite.get()), "GameObjects");
    // The texture rectangle takes the object's 32 by 48 size, not the size of the 40 by 64
    // picture.
    EXPECT_EQ(sprite->getSprite().getTextureRect(), sf::IntRect(0, 0, 32, 48));
    // Loaded from the resource folder: police.png is 40 x 64.
    ASSERT_NE(sprite->getSprite().getTexture(), nullptr);
    EXPECT_EQ(sprite->getSprite().getTexture()->getSize(), sf::Vector2u(40, 64));

    const auto rigidBody = round.component<RigidBodyComponent>("Cart");
    const auto collider = round.component<ColliderComponent>("Cart");
    ASSERT_NE(rigidBody, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(round.component<PlayerMoveComponent>("Cart"), nullptr);
    // The body of a sprite is tagged with the object's type.
    EXPECT_EQ(rigidBody->getTag(), sf::String("Sprite"));
    b2Body* body = rigidBody->getBody();
    ASSERT_NE(body, nullptr);
    // Sprites are dynamic and their body sits on the object's x and y as its centre, which is why
    // the box reaches from -16, -24.
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(100.f * 0.033333335f, 200.f * 0.033333335f));
    b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetDensity(), 1.f);
    EXPECT_EQ(fixture->GetFriction(), 0.7f);
    EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(collider.get()));
    expectRectNear(boxInPixels(*fixture), sf::FloatRect(-16.f, -24.f, 32.f, 48.f));
}

TEST(TileMapLoaderObjects, TextureRectangleIsReadFromItsPropertiesLikeStoi)
{
    struct Case
    {
        const char* what;
        std::vector<Property> properties;
        sf::IntRect rect;
        std::vector<std::vector<std::string>> errors; // words each loader line names
    };
    // Cases follow std::stoi: leading blanks are skipped and digits before other text are taken. A
    // value with no leading number, an empty one or one outside int range logs one loader line
    // naming the object, the property and, where given, the value, and leaves the earlier
    // coordinate in place. Names must match exactly, case and trailing blank included, and a later
    // property of the same name wins.
    const std::vector<Case> cases = {
        {"no offsets", {}, {0, 0, 32, 48}, {}},
        {"left 64 and top 32",
         {{"TextureRectLeft", "64"}, {"TextureRectTop", "32"}},
         {64, 32, 32, 48},
         {}},
        {"digits before other text", {{"TextureRectLeft", "12px"}}, {12, 0, 32, 48}, {}},
        {"leading blanks",
         {{"TextureRectLeft", " 12"}, {"TextureRectTop", "  -8"}},
         {12, -8, 32, 48},
         {}},
        {"the int range's ends",
         {{"TextureRectLeft", "2147483647"}, {"TextureRectTop", "-2147483648"}},
         {2147483647, -2147483648, 32, 48},
         {}},
        {"given twice, the later counts",
         {{"TextureRectTop", "32"}, {"TextureRectTop", "16"}},
         {0, 16, 32, 48},
         {}},
        {"names compared exactly",
         {{"texturerectleft", "64"}, {"TextureRectTop ", "32"}},
         {0, 0, 32, 48},
         {}},
        {"no leading number",
         {{"TextureRectLeft", "px12"}},
         {0, 0, 32, 48},
         {{"Cart", "TextureRectLeft", "px12"}}},
        {"an empty value", {{"TextureRectTop", ""}}, {0, 0, 32, 48}, {{"Cart", "TextureRectTop"}}},
        {"just past the int range",
         {{"TextureRectLeft", "2147483648"}, {"TextureRectTop", "-2147483649"}},
         {0, 0, 32, 48},
         {{"Cart", "TextureRectLeft", "2147483648"}, {"Cart", "TextureRectTop", "-2147483649"}}},
        {"far past every integer",
         {{"TextureRectTop", "99999999999999999999999"}},
         {0, 0, 32, 48},
         {{"Cart", "TextureRectTop"}}},
        {"a later value that does not convert leaves the earlier",
         {{"TextureRectLeft", "64"}, {"TextureRectLeft", "wide"}},
         {64, 0, 32, 48},
         {{"Cart", "TextureRectLeft", "wide"}}},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(hidden.window());
        auto map = readMap(cartMap(c.properties));
        ASSERT_NE(map, nullptr);
        ErrCapture err;
        TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);

        const auto sprite = round.component<SpriteRenderComponent>("Cart");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSprite().getTextureRect(), c.rect);
        // The box keeps the object's size wherever the picture is cut.
        ASSERT_NE(round.component<RigidBodyComponent>("Cart"), nullptr);
        expectRectNear(
            boxInPixels(*round.component<RigidBodyComponent>("Cart")->getBody()->GetFixtureList()),
            sf::FloatRect(-16.f, -24.f, 32.f, 48.f));

        const std::vector<std::string> errors = loaderErrors(err.text());
        // Every captured line must be a loader line, so no other part may write to stderr in these
        // cases.
        EXPECT_EQ(logLines(err.text(), "").size(), errors.size()) << err.text();
        ASSERT_EQ(errors.size(), c.errors.size()) << err.text();
        // Lines are matched to the expected word lists in order, so the Left line must precede the
        // Top line when both fail.
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(mentions(errors[i], c.errors[i])) << errors[i];
    }
}

TEST(TileMapLoaderObjects, OnlyPlayersZeroToThreeGetSteering)
{
    struct Case
    {
        const char* what;
        std::vector<Property> properties;
        bool steers;
        std::vector<std::string> error; // words the one loader line names; none if empty
    };
    // An index counts only if it converts like std::stoi and lands in 0 to 3, so "1st" reads as 1.
    // For 4 and -1 the line must name the value too, while for 2147483647 only the object and
    // property are required; a value past int range logs like any failed conversion.
    const std::vector<Case> cases = {
        {"no index", {}, false, {}},
        {"player 0", {{"InputPlayerIdx", "0"}}, true, {}},
        {"player 3", {{"InputPlayerIdx", "3"}}, true, {}},
        {"digits before other text", {{"InputPlayerIdx", "1st"}}, true, {}},
        {"player 4", {{"InputPlayerIdx", "4"}}, false, {"Cart", "InputPlayerIdx", "4"}},
        {"player -1", {{"InputPlayerIdx", "-1"}}, false, {"Cart", "InputPlayerIdx", "-1"}},
        {"far beyond the players",
         {{"InputPlayerIdx", "2147483647"}},
         false,
         {"Cart", "InputPlayerIdx"}},
        {"no number", {{"InputPlayerIdx", "first"}}, false, {"Cart", "InputPlayerIdx", "first"}},
        {"past the int range",
         {{"InputPlayerIdx", "4294967296"}},
         false,
         {"Cart", "InputPlayerIdx", "4294967296"}},
        {"given twice, the later counts",
         {{"InputPlayerIdx", "7"}, {"InputPlayerIdx", "1"}},
         true,
         {}},
        {"a later value that does not convert leaves the earlier",
         {{"InputPlayerIdx", "1"}, {"InputPlayerIdx", "second"}},
         true,
         {"Cart", "InputPlayerIdx", "second"}},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(hidden.window());
        auto map = readMap(cartMap(c.properties));
        ASSERT_NE(map, nullptr);
        ErrCapture err;
        TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);

        EXPECT_EQ(round.component<PlayerMoveComponent>("Cart") != nullptr, c.steers);
        // Every case still gets its collider; only the steering depends on the index.
        ASSERT_NE(round.component<ColliderComponent>("Cart"), nullptr);
        // The loader never hands the steering an index it would reject.
        EXPECT_EQ(err.text().find("player out of bounds"), std::string::npos);
        const std::vector<std::string> errors = loaderErrors(err.text());
        EXPECT_EQ(logLines(err.text(), "").size(), errors.size()) << err.text();
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << err.text();
        } else {
            ASSERT_EQ(errors.size(), 1u) << err.text();
            EXPECT_TRUE(mentions(errors[0], c.error)) << errors[0];
        }
    }
}

TEST(TileMapLoaderObjects, TextureValueIsJoinedToTheResourceFolder)
{
    struct Case
    {
        const char* what;
        std::string folder;
        std::string texture;
        bool hasSprite;
        std::vector<std::string> lines;
    };
    // The messages show folder and value joined by plain concatenation, so an empty value yields
    // the folder alone. A failed load keeps the sprite component and logs two lines, one for the
    // texture and one for the object; with both folder and value empty, no sprite is made and
    // nothing is logged.
    const std::vector<Case> cases = {
        {"a picture of the folder", kAssets, "police.png", true, {}},
        {"a missing picture",
         kAssets,
         "nothere.png",
         true,
         {"Could not load texture from ../assets/nothere.png",
          "Could not initialize component of object Cart"}},
        {"an empty value",
         kAssets,
         "",
         true,
         {"Could not load texture from ../assets/",
          "Could not initialize component of object Cart"}},
        {"an empty value and no folder", "", "", false, {}},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(hidden.window());
        auto map = readMap(objectMap(group(
            "GameObjects", object("Cart", "Sprite", 100, 200, 32, 48, {{"Texture", c.texture}}))));
        ASSERT_NE(map, nullptr);
        ErrCapture err;
        TileMapLoader::loadObjectLayers(map.get(), c.folder, round.sprites);

        // SFML's own failure lines are dropped, leaving only the loader's.
        EXPECT_EQ(linesWithout(err.text(), "Failed to load image"), c.lines);
        const auto sprite = round.component<SpriteRenderComponent>("Cart");
        EXPECT_EQ(sprite != nullptr, c.hasSprite);
        if (sprite) {
            EXPECT_EQ(round.sprites.getLayer(sprite.get()), "GameObjects");
        }
        // Body and collider stand whether or not the picture loads.
        const auto rigidBody = round.component<RigidBodyComponent>("Cart");
        ASSERT_NE(rigidBody, nullptr);
        ASSERT_NE(round.component<ColliderComponent>("Cart"), nullptr);
        expectRectNear(boxInPixels(*rigidBody->getBody()->GetFixtureList()),
                       sf::FloatRect(-16.f, -24.f, 32.f, 48.f));
    }
}

TEST(TileMapLoaderObjects, SpriteWithoutTextureOrAreaStillGetsItsBody)
{
    struct Case
    {
        const char* what;
        int width;
        int height;
        std::vector<Property> properties;
        bool hasCollider;
        sf::FloatRect box; // pixels, in the body's frame
    };
    // Negative sizes give the same 32 by 48 box as positive ones, with or without a texture; a
    // zero width or height leaves the body without a fixture or collider and logs one loader line
    // naming the object.
    const std::vector<Case> cases = {
        {"no texture", 32, 48, {}, true, {-16.f, -24.f, 32.f, 48.f}},
        {"no texture and a negative size", -32, -48, {}, true, {-16.f, -24.f, 32.f, 48.f}},
        {"a texture and a negative size",
         -32,
         48,
         {{"Texture", "police.png"}},
         true,
         {-16.f, -24.f, 32.f, 48.f}},
        {"no width", 0, 48, {}, false, {}},
        {"no height with a texture", 32, 0, {{"Texture", "police.png"}}, false, {}},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(hidden.window());
        auto map = readMap(objectMap(group(
            "GameObjects", object("Cart", "Sprite", 100, 200, c.width, c.height, c.properties))));
        ASSERT_NE(map, nullptr);
        ErrCapture err;
        TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);

        const auto rigidBody = round.component<RigidBodyComponent>("Cart");
        ASSERT_NE(rigidBody, nullptr);
        ASSERT_NE(rigidBody->getBody(), nullptr);
        EXPECT_EQ(rigidBody->getBody()->GetType(), b2_dynamicBody);
        EXPECT_EQ(rigidBody->getTag(), sf::String("Sprite"));
        const auto collider = round.component<ColliderComponent>("Cart");
        EXPECT_EQ(collider != nullptr, c.hasCollider);
        const std::vector<std::string> errors = loaderErrors(err.text());
        EXPECT_EQ(logLines(err.text(), "").size(), errors.size()) << err.text();
        if (c.hasCollider) {
            EXPECT_TRUE(errors.empty()) << err.text();
            ASSERT_NE(rigidBody->getBody()->GetFixtureList(), nullptr);
            expectRectNear(boxInPixels(*rigidBody->getBody()->GetFixtureList()), c.box);
        } else {
            EXPECT_EQ(rigidBody->getBody()->GetFixtureList(), nullptr);
            ASSERT_EQ(errors.size(), 1u) << err.text();
            EXPECT_TRUE(mentions(errors[0], {"Cart"})) << errors[0];
        }
    }
}

TEST(TileMapLoaderObjects, OnlyTheThreeKindsAreBuiltInEveryGroup)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    const std::string texture = "police.png";
    // Types must equal Sprite, SlowCollider or StopCollider exactly: lowercase, empty,
    // trailing-blank and unknown types are skipped without a log line. The Hidden group has
    // visible set to 0, yet its objects are still built and Ghost's sprite is filed under Hidden.
    auto map = readMap(
        objectMap(group("GameObjects",
                        object("Lower", "sprite", 0, 0, 32, 32, {{"Texture", texture}}) +
                            object("Empty", "", 0, 0, 32, 32, {{"Texture", texture}}) +
                            object("Blank", "Sprite ", 0, 0, 32, 32, {{"Texture", texture}}) +
                            object("Other", "Tree", 0, 0, 32, 32) +
                            object("Cart", "Sprite", 100, 100, 32, 32, {{"Texture", texture}})) +
                  group("Hidden",
                        object("Mud", "SlowCollider", 0, 300, 32, 32) +
                            object("Wall", "StopCollider", 100, 300, 32, 32) +
                            object("Ghost", "Sprite", 300, 300, 32, 32, {{"Texture", texture}}),
                        " visible=\"0\"")));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->groups.size(), 2u);
    ASSERT_FALSE(map->groups[1]->visible);
    ErrCapture err;
    TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);

    EXPECT_EQ(err.text(), "");
    const std::vector<std::string> expected = {"object Cart",  "component GameObjects",
                                               "object Mud",   "object Wall",
                                               "object Ghost", "component Hidden"};
    EXPECT_EQ(round.announced(), expected);
    // Only Cart, Mud, Wall and Ghost exist; skipped objects are never added to the manager.
    EXPECT_EQ(round.objects.getGameObjects().size(), 4u);
    const auto ghost = round.component<SpriteRenderComponent>("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(round.sprites.getLayer(ghost.get()), "Hidden");
}

TEST(TileMapLoaderObjects, PlayerWhosePictureFailsKeepsHeadingUp)
{
    // Player 1 turns to head down in its steering's init, which a failed
    // picture before it leaves out.
    struct Case
    {
        const char* what;
        std::string texture;
        float heading; // sign of the velocity's y
    };
    const std::vector<Case> cases = {
        {"its picture loads", "robber.png", 1.f},
        {"its picture fails", "nothere.png", -1.f},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Round round(hidden.window());
        auto map =
            readMap(objectMap(group("GameObjects", player("Robber", 100, 100, 1, c.texture))));
        ASSERT_NE(map, nullptr);
        {
            ErrCapture quiet;
            TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
        }
        const std::shared_ptr<GameObject> robber = round.object("Robber");
        ASSERT_NE(robber, nullptr);
        ASSERT_NE(robber->getComponent<PlayerMoveComponent>(), nullptr);
        // A single update of the player is enough to read a non-zero velocity from its body.
        robber->update(kFrameTime);
        const float velocityY =
            robber->getComponent<RigidBodyComponent>()->getBody()->GetLinearVelocity().y;
        // Multiplying by the expected sign lets one check cover both headings; a velocity of
        // exactly 0 fails either case.
        EXPECT_GT(velocityY * c.heading, 0.f) << velocityY;
    }
}

TEST(TileMapLoaderCollisions, EachSlowAreaEnteredDividesAPlayersSpeedByFive)
{
    struct Case
    {
        const char* id;
        float startSpeed;
        std::vector<float> speeds; // every speed it had, in order
    };
    // Each slow area entered divides the speed by five: 55000 to 11000 to 2200, and 50000 to 10000
    // to 2000. The player named Cart crosses both areas at unchanged speed, so the slowing depends
    // on the id being Police or Robber, not on steering alone.
    const std::vector<Case> cases = {
        {"Police", 55000.f, {55000.f, 11000.f, 2200.f}},
        {"Robber", 50000.f, {50000.f, 10000.f, 2000.f}},
        {"Cart", 50000.f, {50000.f}},
    };
    HiddenWindow hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Round round(hidden.window());
        // Left true for the whole test; the Round's destructor puts it back to false for later
        // tests.
        MainState::isRunning = true;
        // Heading up, it enters Mud, then Puddle, which overlaps Mud's top half.
        auto map = readMap(objectMap(
            group("GameObjects", player(c.id, 100, 300, 0) +
                                     object("Mud", "SlowCollider", 50, 150, 100, 100) +
                                     object("Puddle", "SlowCollider", 50, 100, 100, 100))));
        ASSERT_NE(map, nullptr);
        {
            ErrCapture quiet;
            TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
        }
        const auto steering = round.component<PlayerMoveComponent>(c.id);
        ASSERT_NE(steering, nullptr);
        // setSpeed replaces the starting speed so the expected divisions come out exact.
        steering->setSpeed(c.startSpeed);

        StreamCapture out(std::cout);
        std::vector<float> speeds = {steering->getSpeed()};
        // A speed is recorded only when it changes, so the list shows each step once over the 60
        // frames.
        for (int frame = 0; frame < 60; ++frame) {
            round.play(1);
            if (steering->getSpeed() != speeds.back())
                speeds.push_back(steering->getSpeed());
        }
        EXPECT_EQ(speeds, c.speeds);
        // Each contact writes its two lines once, however long it lasts.
        const std::string id = c.id;
        for (const std::string area : {"Mud", "Puddle"}) {
            EXPECT_EQ(countOccurrences(out.text(), "Collision: " + area + " vs. " + id + "\n"), 1)
                << out.text();
            EXPECT_EQ(countOccurrences(out.text(), "Collision: " + id + " vs. " + area + "\n"), 1)
                << out.text();
        }
        // Four lines in all: two per area, one written from each side of the contact.
        EXPECT_EQ(countOccurrences(out.text(), "Collision: "), 4) << out.text();
    }
}

TEST(TileMapLoaderCollisions, EitherSideOfTheContactSetsOnlyThePolicesCaughtFlag)
{
    struct Case
    {
        const char* self;
        const char* other;
        bool policeCaught;
    };
    // Only a Police and Robber pair, in either order, sets the flag, and only on Police's
    // steering.
    const std::vector<Case> cases = {
        {"Police", "Robber", true}, {"Robber", "Police", true}, {"Police", "Cart", false},
        {"Cart", "Police", false},  {"Robber", "Cart", false},
    };
    HiddenWindow hidden;
    // Robber starts at y 100 as player 1, heading down; Police and Cart are player 0.
    const std::string players =
        player("Robber", 100, 100, 1) + player("Police", 100, 300, 0) + player("Cart", 300, 100, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.self) + " touching " + c.other);
        Round round(hidden.window());
        auto map = readMap(objectMap(group("GameObjects", players)));
        ASSERT_NE(map, nullptr);
        {
            ErrCapture quiet;
            TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
        }
        const auto self = round.component<ColliderComponent>(c.self);
        const auto other = round.component<ColliderComponent>(c.other);
        ASSERT_NE(self, nullptr);
        ASSERT_NE(other, nullptr);

        StreamCapture out(std::cout);
        // Calling the callback directly skips physics; it writes exactly one line naming self,
        // then other.
        TileMapLoader::onSpriteCollision(*self, *other);
        EXPECT_EQ(out.text(), "Collision: " + std::string(c.self) + " vs. " + c.other + "\n");
        EXPECT_EQ(round.component<PlayerMoveComponent>("Police")->hasCaughtRobber(),
                  c.policeCaught);
        EXPECT_FALSE(round.component<PlayerMoveComponent>("Robber")->hasCaughtRobber());
        EXPECT_FALSE(round.component<PlayerMoveComponent>("Cart")->hasCaughtRobber());
    }

    SCOPED_TRACE("head on in the world");
    Round round(hidden.window());
    MainState::isRunning = true;
    auto map = readMap(objectMap(group("GameObjects", players)));
    ASSERT_NE(map, nullptr);
    {
        ErrCapture quiet;
        TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
    }
    // Police at y 300 and Robber at y 100 move towards each other; at 55000 they meet within 30
    // frames, and each side writes its line once.
    round.component<PlayerMoveComponent>("Police")->setSpeed(55000.f);
    StreamCapture out(std::cout);
    round.play(30);
    EXPECT_TRUE(round.component<PlayerMoveComponent>("Police")->hasCaughtRobber());
    EXPECT_FALSE(round.component<PlayerMoveComponent>("Robber")->hasCaughtRobber());
    EXPECT_EQ(countOccurrences(out.text(), "Collision: Police vs. Robber\n"), 1) << out.text();
    EXPECT_EQ(countOccurrences(out.text(), "Collision: Robber vs. Police\n"), 1) << out.text();
}

TEST(TileMapLoaderCollisions, WallStopsTheRobberAndEachSideWritesOneLine)
{
    HiddenWindow hidden;
    Round round(hidden.window());
    MainState::isRunning = true;
    // Player 1 heads down, into the wall's top at y 200.
    auto map = readMap(
        objectMap(group("GameObjects", player("Robber", 100, 100, 1, "robber.png") +
                                           object("Wall", "StopCollider", 50, 200, 100, 20))));
    ASSERT_NE(map, nullptr);
    {
        ErrCapture quiet;
        TileMapLoader::loadObjectLayers(map.get(), kAssets, round.sprites);
    }
    const auto robber = round.component<RigidBodyComponent>("Robber");
    ASSERT_NE(robber, nullptr);

    StreamCapture out(std::cout);
    round.play(60);

    // After 60 frames the robber still touches the wall, so the world holds a contact whose
    // fixture order decides the expected line order.
    b2Contact* contact = PhysicsManager::getWorld()->GetContactList();
    ASSERT_NE(contact, nullptr);
    const auto* first =
        reinterpret_cast<ColliderComponent*>(contact->GetFixtureA()->GetUserData().pointer);
    const auto* second =
        reinterpret_cast<ColliderComponent*>(contact->GetFixtureB()->GetUserData().pointer);
    const std::string a = first->getGameObject().getId();
    const std::string b = second->getGameObject().getId();
    EXPECT_TRUE((a == "Robber" && b == "Wall") || (a == "Wall" && b == "Robber")) << a << " " << b;
    // Fixture A's rule first, then B's; once, though the robber keeps pushing.
    EXPECT_EQ(out.text(),
              "Collision: " + a + " vs. " + b + "\nCollision: " + b + " vs. " + a + "\n");

    // The wall's top is at y 200 and half the robber's 48 pixel height is 24, so resting on it
    // puts its centre near y 176, with x still at 100.
    const sf::Vector2f position = bodyPixels(*robber);
    EXPECT_NEAR(position.x, 100.f, 0.5f);
    EXPECT_GT(position.y, 170.f); // it did reach the wall
    EXPECT_LT(position.y, 177.f); // half its 48 pixels above the wall's top, and no further
}
