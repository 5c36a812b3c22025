/*
 * Keeps a game object's components in insertion order and passes init and update on to them in
 * that order.
 */
#include "GameObject.h"

#include <SFML/System/Err.hpp>

#include <utility>

GameObject::GameObject(std::string id) : m_id(std::move(id))
{
}

void GameObject::addComponent(const std::shared_ptr<IComponent>& component)
{
    m_componentList.push_back(component);
}

bool GameObject::init()
{
    for (const auto& component : m_componentList) {
        // Stops at the first failure; later components stay uninitialised, yet update() still
        // calls them.
        if (!component->init()) {
            sf::err() << "Could not initialize component of object " << m_id << std::endl;
            return false;
        }
    }
    return true;
}

void GameObject::update(float deltaTime)
{
    for (const auto& component : m_componentList)
        component->update(deltaTime);
}

std::string GameObject::getId() const
{
    return m_id;
}
