#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>
#include <box2d/b2_collision.h>
#include <box2d/b2_draw.h>
#include <box2d/b2_polygon_shape.h>

#include <memory>
#include <string>
#include <vector>

namespace sf
{
class RenderWindow;
class Transformable;
}

/// A debugging overlay drawn over the frame: drawables queued during a frame
/// are drawn once on top of the screen by draw(), which then drops them.
/// The player 0 "debug draw" action switches it on and off. The b2Draw
/// callbacks take metres and draw at 30 pixels per metre.
class DebugDraw : public b2Draw
{
public:
    /// The game's overlay, made on first use and destroyed at program exit.
    static DebugDraw& getInstance();

    /// Starts enabled, with an empty queue and the font "../assets/consolab.ttf";
    /// a missing font is reported and the overlay works on without it.
    /// The game uses getInstance(); separate instances are for tools and tests.
    DebugDraw();

    // Queued drawables share ownership; a copy would draw them twice.
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    /// Flips the overlay when "debug draw" of player 0 was released this
    /// frame; call after the screen's update. The time is not used.
    void update(float deltaTime);
    /// Draws the queue on the window when enabled, in the window's current
    /// view, then empties it in either case.
    void draw(sf::RenderWindow& window);

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Drawing in pixels. drawArrow, drawCircle, drawLine and drawRectangle
    // queue nothing while the overlay is disabled; the others always queue.

    /// The outline of a box given in metres.
    void drawAABB(const b2AABB& aabb, const sf::Color& color);
    /// A polygon given in metres, placed at the transform (pixels, degrees).
    void drawShape(const b2PolygonShape& shape, const sf::Transformable& transform,
                   const b2Color& color);
    /// An arrow from start along direction; nothing for a direction under 1 pixel.
    void drawArrow(const sf::Vector2f& start, const sf::Vector2f& direction,
                   const sf::Color& color, float thickness);
    /// A circle centred on the point.
    void drawCircle(const sf::Vector2f& center, float radius, const sf::Color& outlineColor,
                    const sf::Color& fillColor);
    /// A band of the given thickness; nothing for points under 1 pixel apart.
    void drawLine(const sf::Vector2f& start, const sf::Vector2f& end, const sf::Color& color,
                  float thickness);
    /// A rectangle centred on the point.
    void drawRectangle(const sf::Vector2f& center, const sf::Vector2f& size,
                       const sf::Color& outlineColor, const sf::Color& fillColor);
    /// A text in 14-pixel characters, centred on the position.
    void drawText(const std::string& text, const sf::Vector2f& position, const sf::Color& color);

    // b2Draw, in metres; all queue whether enabled or not.
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                          const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    /// What the next draw() shows (if enabled) and drops, in queue order.
    const std::vector<std::shared_ptr<sf::Drawable>>& getQueue() const;

private:
    bool m_enabled = true;
    std::vector<std::shared_ptr<sf::Drawable>> m_drawables;
    sf::Font m_font;
};
