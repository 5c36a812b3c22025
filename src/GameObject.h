#pragma once

#include "IComponent.h"

#include <SFML/Graphics/Transformable.hpp>

#include <list>
#include <memory>
#include <string>

/// An entity of the play world: a transform (pixels, degrees), an id and an
/// ordered list of components, which it owns.
class GameObject : public sf::Transformable
{
public:
    /// The id is fixed for the object's lifetime; the transform starts at SFML's defaults.
    explicit GameObject(std::string id);

    /// Appends the component; it must have been made for this object.
    void addComponent(const std::shared_ptr<IComponent>& component);
    /// Initialises the components in order and stops at the first that fails.
    bool init();
    /// Updates every component in order, also those whose init failed.
    void update(float deltaTime);

    /// A copy of the id.
    std::string getId() const;

    /// The first component that is a T (or derives from T), or null.
    template <typename T>
    std::shared_ptr<T> getComponent() const
    {
        for (const auto& component : m_componentList)
            if (auto match = std::dynamic_pointer_cast<T>(component))
                return match;
        return nullptr;
    }

private:
    std::string m_id;
    std::list<std::shared_ptr<IComponent>> m_componentList;
};
