/*
 * Turns a parsed TMX map into game objects. loadTileLayers loads one texture per tileset and hands
 * the table to the SpriteManager. It then cuts each non-empty cell into a positioned sprite and
 * puts one TileLayerRenderComponent per map layer on a single "TileMap" object. loadObjectLayers
 * walks the object groups and, by each object's type, builds either a drawn object with a dynamic
 * body or a static slow or stop area. Every game object is announced on the EventBus as soon as it
 * is made, before its components are added, and its init runs last. The collision rules registered
 * on the colliders change steering when objects with ids kPoliceId and kRobberId touch each other
 * or a slow area.
 */
#include "TileMapLoader.h"

#include "ChaseRules.h"
#include "ColliderComponent.h"
#include "ErrorLine.h"
#include "EventBus.h"
#include "GameObject.h"
#include "GameObjectCreateEvent.h"
#include "InputManager.h"
#include "PhysicsManager.h"
#include "PlayerMoveComponent.h"
#include "QuilTmxMap.h"
#include "RenderableCreateEvent.h"
#include "RigidBodyComponent.h"
#include "SpriteManager.h"
#include "SpriteRenderComponent.h"
#include "TileLayer.h"
#include "TileLayerRenderComponent.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>
#include <box2d/box2d.h>

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

namespace
{
using TextureTable = SpriteManager::TileSetTable;

// Fires a GameObjectCreateEvent on the singleton bus; the callers do this before any component is
// added.
void announce(const std::shared_ptr<GameObject>& gameObject)
{
    EventBus::getInstance().fireEvent(std::make_shared<GameObjectCreateEvent>(gameObject));
}

// Announces a drawable component for the render layer with the given name.
void announce(const std::string& layer, IRenderComponent& component)
{
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(layer, component));
}

// Guards the 64-bit texture offsets and the strtol results before they are narrowed to int.
bool fitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The sprite of one cell, or null when the cell shows no tile.
std::shared_ptr<sf::Sprite> makeTile(const QuilTmxMap& map, const QuilTmxMapLayer& layer,
                                     std::int64_t cell, const TextureTable& textures)
{
    // layer.data holds one global tile id per cell in row-major order; 0 means the cell is empty.
    const int gid = layer.data[cell];
    if (gid == 0)
        return nullptr;
    // A gid that no tileset covers gives no tile.
    const QuilTmxMapTileset* tileset = map.getTilesetForGid(gid);
    if (tileset == nullptr)
        return nullptr;
    const auto entry = textures.find(tileset->name);
    // loadTileLayers stores an entry for every tileset of the map, even one whose image failed to
    // load, so this lookup is expected to succeed.
    assert(entry != textures.end() && entry->second != nullptr);
    const sf::Texture& texture = *entry->second;

    const int tileWidth = map.tileWidth;
    const int tileHeight = map.tileHeight;
    // A zero tile width would divide by zero in the next step.
    if (tileWidth == 0)
        return nullptr;
    // Tiles per texture row. Example: a 256-pixel-wide texture with 32-pixel tiles gives 8
    // columns. A texture narrower than one tile, or an empty one that failed to load, gives 0 and
    // so no tile.
    const std::int64_t columns = texture.getSize().x / static_cast<std::uint32_t>(tileWidth);
    if (columns == 0)
        return nullptr;

    // Map numbers are untrusted: do the arithmetic in 64 bits and drop a tile
    // whose texture rectangle lies beyond what an int can hold.
    const std::int64_t local = static_cast<std::int64_t>(gid) - tileset->firstGid;
    // Example: firstGid 1, gid 11, 8 columns and 32x32 tiles give local 10, left 10 % 8 * 32 = 64
    // and top 10 / 8 * 32 = 32.
    const std::int64_t left = local % columns * tileWidth;
    const std::int64_t top = local / columns * tileHeight;
    if (!fitsInt(left) || !fitsInt(top))
        return nullptr;

    // The grid position becomes the world position. With layer width 20, cell 45 is column 5, row
    // 2, placed at (160, 64) for 32-pixel tiles.
    const std::int64_t column = cell % layer.width;
    const std::int64_t row = cell / layer.width;
    auto sprite = std::make_shared<sf::Sprite>();
    // The rectangle is set explicitly on the next line, so it is not sized to the whole texture
    // here.
    sprite->setTexture(texture, false);
    sprite->setTextureRect(sf::IntRect(static_cast<int>(left), static_cast<int>(top), tileWidth,
                                       tileHeight));
    sprite->setPosition(static_cast<float>(column) * static_cast<float>(tileWidth),
                        static_cast<float>(row) * static_cast<float>(tileHeight));
    return sprite;
}

TileLayer buildTileLayer(const QuilTmxMap& map, const QuilTmxMapLayer& layer,
                         const TextureTable& textures)
{
    TileLayer tileLayer;
    tileLayer.name = layer.name;
    // The product is taken in 64 bits so that width times height cannot overflow, and it is used
    // only after the checks below.
    const std::int64_t cellCount = static_cast<std::int64_t>(layer.width) * layer.height;
    // A layer with no size or no cell data comes back named but without tiles, and it is still
    // announced as an empty render layer.
    if (layer.width <= 0 || layer.height <= 0 || layer.data == nullptr)
        return tileLayer;
    // Cells go in row-major order, so within a layer a later row draws over an earlier one.
    for (std::int64_t cell = 0; cell < cellCount; ++cell)
        if (auto sprite = makeTile(map, layer, cell, textures))
            tileLayer.tiles.push_back(Tile{sprite});
    return tileLayer;
}

// Reads a property as std::stoi would (leading blanks, sign, digits up to
// the first other character) without throwing; nothing when it is no number
// or beyond the int range.
std::optional<int> parseInt(const std::string& text)
{
    // strtol reports overflow only through errno, so errno is cleared first.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // end at the start means no digits were read, and fitsInt catches a long that is wider than
    // int. Example: "12px" gives 12, " -3" gives -3, and "px" gives nothing.
    if (end == text.c_str() || errno == ERANGE || !fitsInt(value))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> readIntProperty(const QuilTmxMapObject& object,
                                   const QuilTmxMapObjectProperty& property)
{
    // On failure the error line names the object, the property and its text, and the caller keeps
    // whatever value it already had.
    const std::optional<int> value = parseInt(property.value);
    if (!value)
        ERROR_LINE("Object " + object.name + ": property " + property.name +
                   " is not a whole number: \"" + property.value + "\"; it is ignored");
    return value;
}

// Half a pixel size in metres with the physics world's own factor, worked
// in double and rounded to single precision at the end.
float halfExtent(double pixels)
{
    // SetAsBox takes half the width and half the height. Example: 64 pixels give 32 times
    // METERS_PER_PIXEL metres.
    return static_cast<float>(pixels / 2.0 * double{PhysicsManager::METERS_PER_PIXEL});
}

// The fixture points at box, so the caller keeps box alive until the collider has been built from
// it.
b2FixtureDef boxFixture(const b2PolygonShape& box, bool isSensor)
{
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.7f;
    fixture.isSensor = isSensor;
    return fixture;
}

// The steps every object kind begins with: made, announced, then moved to
// its place before its body is made there.
std::shared_ptr<GameObject> startObject(const QuilTmxMapObject& object)
{
    auto gameObject = std::make_shared<GameObject>(object.name);
    announce(gameObject);
    gameObject->move(static_cast<float>(object.x), static_cast<float>(object.y));
    return gameObject;
}

std::shared_ptr<GameObject> createAreaObject(const QuilTmxMapObject& object, bool isSlowArea)
{
    auto gameObject = startObject(object);
    // Static, since areas never move.
    auto rigidBody = std::make_shared<RigidBodyComponent>(*gameObject, b2_staticBody);
    // Only slow areas are tagged, with the object's type text; stop walls have no tag.
    if (isSlowArea)
        rigidBody->setTag(sf::String(object.type));

    const float halfWidth = halfExtent(object.width);
    const float halfHeight = halfExtent(object.height);
    b2PolygonShape box;
    // The box is offset by its half extents, so it reaches from the body's position to width and
    // height instead of being centred on it.
    box.SetAsBox(halfWidth, halfHeight, b2Vec2(halfWidth, halfHeight), 0.f);
    // Slow areas are sensors, which others pass through while still triggering the rule; stop
    // walls are solid.
    b2FixtureDef fixture = boxFixture(box, isSlowArea);
    auto collider = std::make_shared<ColliderComponent>(*gameObject, *rigidBody, fixture);
    collider->registerOnCollisionFunction(isSlowArea ? TileMapLoader::onSlowColliderCollision
                                                     : TileMapLoader::onStopColliderCollision);

    gameObject->addComponent(rigidBody);
    gameObject->addComponent(collider);
    gameObject->init();
    return gameObject;
}

void writeCollisionLine(ColliderComponent& self, ColliderComponent& other)
{
    // Every rule logs each contact to standard output by the two object ids.
    std::cout << "Collision: " << self.getGameObject().getId() << " vs. "
              << other.getGameObject().getId() << std::endl;
}

std::shared_ptr<PlayerMoveComponent> steeringOf(ColliderComponent& collider)
{
    // Null when the object has no PlayerMoveComponent, such as a wall or an object whose
    // InputPlayerIdx was rejected.
    return collider.getGameObject().getComponent<PlayerMoveComponent>();
}

void catchRobber(ColliderComponent& police)
{
    if (auto steering = steeringOf(police))
        steering->setCaughtRobber(true);
}
} // namespace

namespace TileMapLoader
{
void loadTileLayers(QuilTmxMap* map, const std::string& resourcePath, SpriteManager& spriteManager)
{
    sf::err() << "Load tilemap with size: " << map->width << ", " << map->height
              << " and tile-size: " << map->tileWidth << ", " << map->tileHeight << std::endl;

    TextureTable textures;
    for (const QuilTmxMapTileset* tileset : map->tilesets) {
        sf::err() << "Load tileset: " << tileset->name << " width filename: " << tileset->filename
                  << " and tile-size: " << tileset->tileWidth << ", " << tileset->tileHeight
                  << std::endl;
        // A texture that fails to load is still stored, empty, so every tileset keeps an entry.
        // Its tiles then get no sprite, because an empty texture has 0 columns.
        auto texture = std::make_shared<sf::Texture>();
        const std::string path = resourcePath + tileset->filename;
        if (!texture->loadFromFile(path))
            sf::err() << "Could not load texture " << path << std::endl;
        // Tilesets that share a name share one entry, and the last of them wins.
        textures[tileset->name] = texture;
    }
    // The tile sprites point at these textures, and the local table stops holding them once this
    // function returns.
    spriteManager.setTileSets(textures);

    std::vector<TileLayer> tileLayers;
    for (const QuilTmxMapLayer* layer : map->layers) {
        sf::err() << "Load layer: " << layer->name << " with width: " << layer->width
                  << " and height: " << layer->height << std::endl;
        tileLayers.push_back(buildTileLayer(*map, *layer, textures));
    }

    // One object carries every tile layer, and it is announced before any of its components exist.
    auto tileMap = std::make_shared<GameObject>("TileMap");
    announce(tileMap);
    for (const TileLayer& tileLayer : tileLayers) {
        auto component = std::make_shared<TileLayerRenderComponent>(
            *tileMap, spriteManager.getWindow(), tileLayer);
        tileMap->addComponent(component);
        // Each render layer is named after its map layer, and sprite objects use their object
        // group's name, so a group and a layer with the same name draw on one render layer.
        announce(tileLayer.name, *component);
    }
    tileMap->init();
}

void loadObjectLayers(QuilTmxMap* map, const std::string& resourcePath, SpriteManager& spriteManager)
{
    // Objects of any other type are skipped without a message; the created objects are not kept
    // here.
    for (const QuilTmxMapObjectGroup* group : map->groups) {
        for (QuilTmxMapObject* object : group->objects) {
            if (object->type == "Sprite")
                createSpriteObject(object, group->name, resourcePath, spriteManager);
            else if (object->type == "SlowCollider")
                createSlowCollider(object);
            else if (object->type == "StopCollider")
                createStopCollider(object);
        }
    }
}

std::shared_ptr<GameObject> createSpriteObject(QuilTmxMapObject* object, const std::string& layer,
                                               const std::string& resourcePath,
                                               SpriteManager& spriteManager)
{
    auto gameObject = startObject(*object);

    // By default the rectangle sits at the texture's top-left with the object's size; properties
    // can move its corner but not change its size.
    sf::IntRect textureRect(0, 0, object->width, object->height);
    std::string texturePath;
    std::optional<int> playerIdx;
    // A value that does not convert is ignored: an earlier one stands.
    for (const QuilTmxMapObjectProperty* property : object->properties) {
        // A later Texture property replaces an earlier one, and its path is taken relative to
        // resourcePath.
        if (property->name == "Texture") {
            texturePath = resourcePath + property->value;
        } else if (property->name == "TextureRectLeft") {
            if (const std::optional<int> value = readIntProperty(*object, *property))
                textureRect.left = *value;
        } else if (property->name == "TextureRectTop") {
            if (const std::optional<int> value = readIntProperty(*object, *property))
                textureRect.top = *value;
        } else if (property->name == "InputPlayerIdx") {
            if (const std::optional<int> value = readIntProperty(*object, *property))
                playerIdx = value;
        }
    }

    std::shared_ptr<SpriteRenderComponent> sprite;
    // Without a Texture property the object is not drawn, but it still gets a body.
    if (!texturePath.empty()) {
        sprite = std::make_shared<SpriteRenderComponent>(*gameObject, spriteManager.getWindow(),
                                                         texturePath);
        gameObject->addComponent(sprite);
        // Set before init, which keeps this rectangle when it loads the texture.
        sprite->getSprite().setTextureRect(textureRect);
        // Announced under the object group's name before init has loaded the image.
        announce(layer, *sprite);
    }

    auto rigidBody = std::make_shared<RigidBodyComponent>(*gameObject, b2_dynamicBody);
    rigidBody->setTag(sf::String(object->type));

    // The box is the sprite's when there is one, else the object's own size.
    const sf::FloatRect bounds =
        sprite ? sprite->getSprite().getLocalBounds()
               : sf::FloatRect(0.f, 0.f, std::abs(static_cast<float>(object->width)),
                               std::abs(static_cast<float>(object->height)));
    const float halfWidth = halfExtent(bounds.width);
    const float halfHeight = halfExtent(bounds.height);
    std::shared_ptr<ColliderComponent> collider;
    // Example: an object 0 pixels wide, or a texture rectangle of width 0, gets no collider but
    // still gets a body and possibly steering.
    if (halfWidth > 0.f && halfHeight > 0.f) {
        b2PolygonShape box;
        // Centred on the body; init puts the sprite's origin at half the whole texture, so the
        // picture and the box line up when the rectangle covers the whole texture.
        box.SetAsBox(halfWidth, halfHeight, b2Vec2(0.f, 0.f), 0.f);
        b2FixtureDef fixture = boxFixture(box, false);
        collider = std::make_shared<ColliderComponent>(*gameObject, *rigidBody, fixture);
        collider->registerOnCollisionFunction(onSpriteCollision);
    } else {
        // The physics world takes no box without area.
        ERROR_LINE("Object " + object->name + " has no area; it gets no collider");
    }

    gameObject->addComponent(rigidBody);
    if (collider)
        gameObject->addComponent(collider);

    if (playerIdx) {
        // An index that InputManager rejects is reported, and the object gets no steering.
        if (InputManager::isPlayerValid(*playerIdx))
            gameObject->addComponent(
                std::make_shared<PlayerMoveComponent>(*gameObject, *rigidBody, *playerIdx));
        else
            ERROR_LINE("Object " + object->name + ": InputPlayerIdx " +
                       std::to_string(*playerIdx) + " is not a player (0 to 3); it will not steer");
    }

    // init runs once, after every component has been added.
    gameObject->init();
    return gameObject;
}

std::shared_ptr<GameObject> createSlowCollider(QuilTmxMapObject* object)
{
    return createAreaObject(*object, true);
}

std::shared_ptr<GameObject> createStopCollider(QuilTmxMapObject* object)
{
    return createAreaObject(*object, false);
}

void onSpriteCollision(ColliderComponent& self, ColliderComponent& other)
{
    writeCollisionLine(self, other);
    const std::string selfId = self.getGameObject().getId();
    const std::string otherId = other.getGameObject().getId();
    // Whichever side reports the contact, it is the police that caught.
    if (selfId == kPoliceId && otherId == kRobberId)
        catchRobber(self);
    // Both orders are checked because either collider may be the one that reports the contact; any
    // other pair only logs.
    if (otherId == kPoliceId && selfId == kRobberId)
        catchRobber(other);
}

void onSlowColliderCollision(ColliderComponent& self, ColliderComponent& other)
{
    writeCollisionLine(self, other);
    // Only the other object's id matters, since self is the area itself.
    const std::string otherId = other.getGameObject().getId();
    if (otherId != kRobberId && otherId != kPoliceId)
        return;
    // Speed is divided by 5 on each reported contact, and nothing here restores it. Example: 200
    // becomes 40, then 8 on a second contact.
    if (auto steering = steeringOf(other))
        steering->setSpeed(steering->getSpeed() / 5.f);
}

void onStopColliderCollision(ColliderComponent& self, ColliderComponent& other)
{
    // Walls only log, because the solid fixture already stops the body.
    writeCollisionLine(self, other);
}
} // namespace TileMapLoader
