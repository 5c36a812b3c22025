#include "DebugDraw.h"

#include "InputManager.h"

#include "KeyboardInput.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <box2d/b2_draw.h>
#include <gtest/gtest.h>

namespace
{
constexpr unsigned int kSize = 64;

// A small window whose last drawn frame can be read back pixel by pixel.
class DebugDrawRender : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window.create(sf::VideoMode(kSize, kSize), "DebugDraw");
        m_window.setView(sf::View(sf::FloatRect(0.f, 0.f, kSize, kSize)));
    }

    // One frame's drawing: the screen clears to black, then the overlay draws.
    sf::Image drawFrame()
    {
        m_window.clear(sf::Color::Black);
        m_overlay.draw(m_window);
        sf::Texture texture;
        texture.create(kSize, kSize);
        texture.update(m_window);
        return texture.copyToImage();
    }

    // A red band over the left half, queued whether enabled or not.
    void queueLeftHalf()
    {
        const b2Vec2 metres[] = {{0.f, 0.f}, {16.f / 15.f, 0.f}, {16.f / 15.f, 64.f / 30.f},
                                 {0.f, 64.f / 30.f}};
        m_overlay.DrawSolidPolygon(metres, 4, b2Color(1.f, 0.f, 0.f));
    }

    // A green rectangle over the right half, queued only while enabled.
    void queueRightHalf()
    {
        m_overlay.drawRectangle({48.f, 32.f}, {28.f, 60.f}, sf::Color::Green, sf::Color::Green);
    }

    static bool isBlack(const sf::Color& color) { return color == sf::Color::Black; }

    sf::RenderWindow m_window;
    DebugDraw m_overlay;
};
}

TEST_F(DebugDrawRender, DrawsTheQueueWhileEnabledAndEmptiesItAlways)
{
    queueLeftHalf();
    queueRightHalf();
    const sf::Image shown = drawFrame();
    EXPECT_TRUE(m_overlay.getQueue().empty());
    // Fill alpha 50 over black.
    EXPECT_NEAR(shown.getPixel(16, 32).r, 50, 2);
    EXPECT_EQ(shown.getPixel(48, 32), sf::Color::Green);

    // Each queued drawable is drawn by one draw only.
    EXPECT_TRUE(isBlack(drawFrame().getPixel(16, 32)));
}

TEST_F(DebugDrawRender, DisabledFrameIsDroppedAndNeverShownLater)
{
    m_overlay.setEnabled(false);
    queueLeftHalf();
    EXPECT_TRUE(isBlack(drawFrame().getPixel(16, 32)));
    EXPECT_TRUE(m_overlay.getQueue().empty());

    m_overlay.setEnabled(true);
    EXPECT_TRUE(isBlack(drawFrame().getPixel(16, 32)));
}

TEST_F(DebugDrawRender, FrameOfTheReleaseAlreadyDrawsByTheNewState)
{
    InputManager& input = InputManager::getInstance();
    input.bind("debug draw", sf::Keyboard::F1, 0);
    sendKey(sf::Keyboard::F1, true);
    input.update();
    m_overlay.setEnabled(false);

    // The screen queues during its update; then F1 goes up and the overlay's
    // update switches it on before the frame is drawn.
    queueLeftHalf();
    queueRightHalf();
    sendKey(sf::Keyboard::F1, false);
    input.update();
    m_overlay.update(1.f / 60.f);
    ASSERT_TRUE(m_overlay.isEnabled());

    const sf::Image shown = drawFrame();
    EXPECT_FALSE(isBlack(shown.getPixel(16, 32)));
    EXPECT_TRUE(isBlack(shown.getPixel(48, 32)));
}

TEST_F(DebugDrawRender, TextIsCentredOnItsPositionAndQueuedWhileDisabled)
{
    m_overlay.setEnabled(false);
    m_overlay.drawText("Police 917", {100.f, 50.f}, sf::Color::Yellow);
    ASSERT_EQ(m_overlay.getQueue().size(), 1u);
    const auto* text = dynamic_cast<const sf::Text*>(m_overlay.getQueue()[0].get());
    ASSERT_NE(text, nullptr);

    EXPECT_EQ(text->getString(), sf::String("Police 917"));
    EXPECT_EQ(text->getPosition(), sf::Vector2f(100.f, 50.f));
    EXPECT_EQ(text->getFillColor(), sf::Color::Yellow);
    EXPECT_EQ(text->getCharacterSize(), 14u);
    EXPECT_NE(text->getFont(), nullptr);
    const sf::FloatRect bounds = text->getLocalBounds();
    EXPECT_EQ(text->getOrigin(),
              sf::Vector2f(bounds.width * 0.5f, bounds.top + bounds.height * 0.5f));
}
