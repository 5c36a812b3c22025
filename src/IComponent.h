#pragma once

class GameObject;

/// A piece of behaviour of a game object; owned by that object.
class IComponent
{
public:
    /// The component refers back to its owner, which must outlive it.
    explicit IComponent(GameObject& gameObject) : m_gameObject(gameObject) {}
    virtual ~IComponent() = default;

    /// Called once by the owner's init(); false stops the owner's initialisation.
    virtual bool init() = 0;
    /// Called once a frame; the frame time is in seconds.
    virtual void update(float deltaTime) = 0;

    /// The owning object; not owned by the component.
    GameObject& getGameObject() const { return m_gameObject; }

protected:
    GameObject& m_gameObject;
};
