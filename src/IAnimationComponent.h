#pragma once

#include "IComponent.h"

/// Base of the components that animate something once a frame.
class IAnimationComponent : public IComponent
{
public:
    explicit IAnimationComponent(GameObject& gameObject) : IComponent(gameObject) {}
};
