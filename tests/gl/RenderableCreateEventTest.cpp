/*
 * Checks that a RenderableCreateEvent gives back its layer name, the very component it was built
 * with, and a fixed event type through IEvent.
 */
#include "RenderableCreateEvent.h"

#include "GameObject.h"
#include "TileLayerRenderComponent.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(RenderableCreateEvent, CarriesItsLayerAndTheVeryComponent)
{
    sf::RenderWindow window;
    GameObject tileMap("TileMap");
    TileLayerRenderComponent component(tileMap, window, TileLayer{"Floor", {}});
    const auto event = std::make_shared<RenderableCreateEvent>("Floor", component);

    // The layer is changed through a copy, and the event's own layer must stay as it was.
    std::string layer = event->getLayer();
    layer += " changed";

    EXPECT_EQ(event->getLayer(), "Floor");
    EXPECT_EQ(&event->getData(), &component);
    EXPECT_EQ(std::static_pointer_cast<IEvent>(event)->getEventType(), 0x9ba51ce7u);
}
