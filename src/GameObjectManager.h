#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameObject;

/// The play screen's game objects by id. Between init() and exit() it takes in
/// every object announced with a GameObjectCreateEvent.
class GameObjectManager
{
public:
    using GameObjectTable = std::unordered_map<std::string, std::shared_ptr<GameObject>>;

    /// Subscribes to GameObjectCreateEvent; pair every init() with an exit().
    void init();
    /// Releases every object (displaced ones included), then unsubscribes.
    void exit();

    /// Keeps the object under its id. An object displaced by a repeated id
    /// stays alive until exit(), since other managers may point at its components.
    void addGameObject(const std::shared_ptr<GameObject>& gameObject);
    /// A further owner of the object with that id, or null after an error line.
    std::shared_ptr<GameObject> getGameObject(const std::string& id) const;
    /// The whole table, for the caller to walk; owned by the manager.
    GameObjectTable& getGameObjects();

private:
    GameObjectTable m_gameObjects;
    std::list<std::uint32_t> m_listenerIds;
    std::vector<std::shared_ptr<GameObject>> m_displacedObjects;
};
