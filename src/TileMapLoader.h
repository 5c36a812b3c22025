#pragma once

#include <memory>
#include <string>

class ColliderComponent;
class GameObject;
class SpriteManager;
struct QuilTmxMap;
struct QuilTmxMapObject;

/// Builds the play world from the map records: the tile layers on the object
/// "TileMap", and the players, slow areas and walls of the object groups,
/// each announced on the EventBus. Keeps nothing; the map may be deleted as
/// soon as a call returns.
namespace TileMapLoader
{
/// One texture per tileset (handed to the sprite manager) and one tile-layer
/// component per map layer. Image paths are taken relative to resourcePath.
void loadTileLayers(QuilTmxMap* map, const std::string& resourcePath, SpriteManager& spriteManager);
/// Every "Sprite", "SlowCollider" and "StopCollider" object of the map.
void loadObjectLayers(QuilTmxMap* map, const std::string& resourcePath, SpriteManager& spriteManager);

/// A drawn object with a dynamic body, and steering when it names a player.
std::shared_ptr<GameObject> createSpriteObject(QuilTmxMapObject* object, const std::string& layer,
                                               const std::string& resourcePath,
                                               SpriteManager& spriteManager);
/// A static sensor area that slows players down.
std::shared_ptr<GameObject> createSlowCollider(QuilTmxMapObject* object);
/// A static solid wall.
std::shared_ptr<GameObject> createStopCollider(QuilTmxMapObject* object);

/// Collision rules; self is the collider the rule is attached to.
void onSpriteCollision(ColliderComponent& self, ColliderComponent& other);
void onSlowColliderCollision(ColliderComponent& self, ColliderComponent& other);
void onStopColliderCollision(ColliderComponent& self, ColliderComponent& other);
} // namespace TileMapLoader
