/*
 * These tests check that each create-event class reports one fixed type id through both its static
 * eventType and the virtual getEventType. They also check how each event holds its data.
 * RigidBodyCreateEvent refers to the very component it was built from, and GameObjectCreateEvent
 * shares ownership of its object, keeping it alive until the event is released.
 */
#include "EventBus.h"
#include "GameObject.h"
#include "GameObjectCreateEvent.h"
#include "RenderableCreateEvent.h"
#include "RigidBodyComponent.h"
#include "RigidBodyCreateEvent.h"

#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Events, EachClassHasItsFixedTypeId)
{
    EXPECT_EQ(GameObjectCreateEvent::eventType, 0xdec71435u);
    EXPECT_EQ(RenderableCreateEvent::eventType, 0x9ba51ce7u);
    EXPECT_EQ(RigidBodyCreateEvent::eventType, 0xe377f57cu);

    const std::shared_ptr<IEvent> first =
        std::make_shared<GameObjectCreateEvent>(std::make_shared<GameObject>("Police"));
    const std::shared_ptr<IEvent> second =
        std::make_shared<GameObjectCreateEvent>(std::make_shared<GameObject>("Robber"));
    EXPECT_EQ(first->getEventType(), 0xdec71435u);
    EXPECT_EQ(second->getEventType(), 0xdec71435u);

    GameObject wall("Wall");
    RigidBodyComponent rigidBody(wall, b2_staticBody);
    const RigidBodyCreateEvent bodyEvent(rigidBody);
    // The cast calls getEventType through the IEvent base, the way the bus sees it.
    EXPECT_EQ(static_cast<const IEvent&>(bodyEvent).getEventType(), 0xe377f57cu);
    EXPECT_EQ(&bodyEvent.getData(), &rigidBody);
}

TEST(GameObjectCreateEvent, GetDataSharesTheObject)
{
    const auto object = std::make_shared<GameObject>("Robber");
    const GameObjectCreateEvent event(object);
    // The count is taken while the event already holds the object, so the single extra owner
    // afterwards is the copy returned by getData.
    const long ownersWithEvent = object.use_count();

    const std::shared_ptr<GameObject> data = event.getData();

    EXPECT_EQ(data, object);
    EXPECT_EQ(object.use_count(), ownersWithEvent + 1);
}

TEST(GameObjectCreateEvent, KeepsItsObjectAliveUntilTheEventIsReleased)
{
    EventBus& bus = EventBus::getInstance();
    auto producer = std::make_shared<GameObject>("Robber");
    const std::weak_ptr<GameObject> watch = producer;
    bool aliveAfterProducerLetGo = false;
    const std::uint32_t id =
        bus.addListener(GameObjectCreateEvent::eventType, [&](std::shared_ptr<IEvent> event) {
            // Once the producer lets go, the event is the only owner, so the object being alive
            // and readable here shows the event keeps it.
            producer.reset();
            const auto created = std::static_pointer_cast<GameObjectCreateEvent>(event);
            aliveAfterProducerLetGo = !watch.expired() && created->getData()->getId() == "Robber";
        });

    auto event = std::make_shared<GameObjectCreateEvent>(producer);
    bus.fireEvent(event);
    const bool aliveWhileEventLives = !watch.expired();
    event.reset();
    {
        ErrCapture quiet;
        // Removing the listener writes a line, which is silenced here.
        bus.removeListener(id);
    }

    EXPECT_TRUE(aliveAfterProducerLetGo);
    EXPECT_TRUE(aliveWhileEventLives);
    EXPECT_TRUE(watch.expired());
}
