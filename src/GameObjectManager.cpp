/*
 * Keeps the play world's game objects keyed by id, taking them in from create events on the event
 * bus. init subscribes a listener that captures this, and exit removes it and clears every table.
 * Each init therefore needs a matching exit before the manager is destroyed. A duplicate id is
 * reported and the newer object replaces the older one.
 */
#include "GameObjectManager.h"

#include "ErrorLine.h"
#include "EventBus.h"
#include "GameObject.h"
#include "GameObjectCreateEvent.h"

void GameObjectManager::init()
{
    const std::uint32_t id = EventBus::getInstance().addListener(
        GameObjectCreateEvent::eventType, [this](std::shared_ptr<IEvent> event) {
            // The subscription's type id guarantees the class.
            const auto created = std::static_pointer_cast<GameObjectCreateEvent>(event);
            addGameObject(created->getData());
        });
    // Ids are kept so exit removes exactly the listeners this manager added, even after several
    // inits.
    m_listenerIds.push_back(id);
}

void GameObjectManager::exit()
{
    m_gameObjects.clear();
    m_displacedObjects.clear();
    for (const std::uint32_t id : m_listenerIds)
        EventBus::getInstance().removeListener(id);
    m_listenerIds.clear();
}

void GameObjectManager::addGameObject(const std::shared_ptr<GameObject>& gameObject)
{
    const std::string id = gameObject->getId();
    const auto entry = m_gameObjects.find(id);
    if (entry == m_gameObjects.end()) {
        m_gameObjects.emplace(id, gameObject);
        return;
    }
    ERROR_LINE("Game object with this m_id already exists " + id);
    // The replaced object stays alive in m_displacedObjects until exit, so pointers to it
    // elsewhere stay valid. Adding the same object twice only reports.
    if (entry->second != gameObject)
        m_displacedObjects.push_back(entry->second);
    // The newest object takes over the id from here on.
    entry->second = gameObject;
}

std::shared_ptr<GameObject> GameObjectManager::getGameObject(const std::string& id) const
{
    const auto entry = m_gameObjects.find(id);
    if (entry == m_gameObjects.end()) {
        ERROR_LINE("Could not find gameobject with m_id " + id);
        // A missing id is reported and null is returned, so callers must check the result.
        return nullptr;
    }
    return entry->second;
}

GameObjectManager::GameObjectTable& GameObjectManager::getGameObjects()
{
    return m_gameObjects;
}
