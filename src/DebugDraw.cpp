/*
 * Each pixel helper and Box2D callback builds one SFML drawable and appends it to a shared queue.
 * draw() then renders that queue once over the frame and clears it. Box2D coordinates in metres
 * pass through PhysicsManager::toSFML to pixels, while the pixel helpers take screen coordinates
 * as given. update() flips the enabled flag from input. That flag decides whether draw() shows
 * anything, and for the arrow, circle, line and rectangle helpers whether anything is queued.
 */
#include "DebugDraw.h"

#include "InputManager.h"
#include "PhysicsManager.h"
#include "VectorMath.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/String.hpp>

namespace
{
// A relative path, so it is resolved against the working directory the game is started from.
const char* const kFontPath = "../assets/consolab.ttf";
constexpr unsigned int kCharacterSize = 14;

// Outlines and axis lines use full alpha. Fills use the lower values below, so whatever lies under
// a shape stays visible.
constexpr sf::Uint8 kOpaque = 255;
constexpr sf::Uint8 kShapeFillAlpha = 80;
constexpr sf::Uint8 kSolidFillAlpha = 50;

// The head's base spans twice this across the shaft, 10 pixels in all.
constexpr float kArrowHeadHalfWidth = 5.f;
constexpr float kArrowHeadLength = 5.f;
// Arrows no longer than this are half shaft, half head.
constexpr float kShortArrowLength = 10.f;
// Shorter lines and arrows are skipped, because dividing by a near-zero length to normalise them
// would blow up the direction.
constexpr float kMinimumLength = 1.f;

// Length in metres of the axes drawn for a transform.
constexpr float kAxisLength = 0.15f;

// Every metre-to-pixel conversion in this file goes through this one helper, so all of them share
// the same scale and flag.
sf::Vector2f toPixels(const b2Vec2& metres)
{
    return PhysicsManager::toSFML(metres, true);
}

// Builds an outline-only polygon; a caller that wants a fill sets it itself, as DrawSolidPolygon
// does. Box2D gives the count as int32, which is cast to SFML's size type.
std::shared_ptr<sf::ConvexShape> polygonInPixels(const b2Vec2* vertices, int32 vertexCount,
                                                 const b2Color& color)
{
    auto polygon = std::make_shared<sf::ConvexShape>();
    polygon->setPointCount(static_cast<std::size_t>(vertexCount));
    for (int32 i = 0; i < vertexCount; ++i)
        polygon->setPoint(static_cast<std::size_t>(i), toPixels(vertices[i]));
    polygon->setOutlineColor(PhysicsManager::toSFML(color, kOpaque));
    polygon->setOutlineThickness(1.f);
    return polygon;
}

// Two vertices only; with two points, sf::Lines and sf::LineStrip both draw the same single
// segment.
std::shared_ptr<sf::VertexArray> lineInPixels(sf::PrimitiveType type, const b2Vec2& from,
                                              const b2Vec2& to, const sf::Color& color)
{
    auto line = std::make_shared<sf::VertexArray>(type, 2);
    (*line)[0] = sf::Vertex(toPixels(from), color);
    (*line)[1] = sf::Vertex(toPixels(to), color);
    return line;
}
}

DebugDraw& DebugDraw::getInstance()
{
    // A function-local static, so the font is loaded on the first call rather than at program
    // start.
    static DebugDraw instance;
    return instance;
}

DebugDraw::DebugDraw()
{
    // A failed load is only reported and construction goes on.
    if (!m_font.loadFromFile(kFontPath))
        sf::err() << "Could not load font\n";
}

void DebugDraw::update(float)
{
    // Toggles on the release of player 0's "debug draw" action, which Game::init binds to F1.
    if (InputManager::getInstance().isKeyReleased("debug draw", 0))
        setEnabled(!isEnabled());
}

void DebugDraw::draw(sf::RenderWindow& window)
{
    if (m_enabled) {
        for (const auto& drawable : m_drawables)
            window.draw(*drawable, sf::RenderStates::Default);
    }
    // The queue is cleared even while disabled, because the Box2D callbacks and some helpers queue
    // regardless of the flag; without this the queue would grow every frame.
    m_drawables.clear();
}

bool DebugDraw::isEnabled() const
{
    return m_enabled;
}

void DebugDraw::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

void DebugDraw::drawAABB(const b2AABB& aabb, const sf::Color& color)
{
    // The corners go around the box in order, so the four points form a valid convex quad.
    auto box = std::make_shared<sf::ConvexShape>(4);
    box->setPoint(0, toPixels(b2Vec2(aabb.lowerBound.x, aabb.lowerBound.y)));
    box->setPoint(1, toPixels(b2Vec2(aabb.upperBound.x, aabb.lowerBound.y)));
    box->setPoint(2, toPixels(b2Vec2(aabb.upperBound.x, aabb.upperBound.y)));
    box->setPoint(3, toPixels(b2Vec2(aabb.lowerBound.x, aabb.upperBound.y)));
    box->setOutlineThickness(1.f);
    box->setOutlineColor(color);
    box->setFillColor(sf::Color::Transparent);
    m_drawables.push_back(box);
}

void DebugDraw::drawShape(const b2PolygonShape& shape, const sf::Transformable& transform,
                          const b2Color& color)
{
    auto polygon = std::make_shared<sf::ConvexShape>(static_cast<std::size_t>(shape.m_count));
    for (int32 i = 0; i < shape.m_count; ++i)
        polygon->setPoint(static_cast<std::size_t>(i), toPixels(shape.m_vertices[i]));
    // The origin stays at (0, 0): the polygon turns about the position.
    polygon->setPosition(transform.getPosition());
    // SFML rotation is in degrees, the same unit GameObject's transform keeps.
    polygon->setRotation(transform.getRotation());
    polygon->setOutlineColor(PhysicsManager::toSFML(color, kOpaque));
    polygon->setOutlineThickness(1.f);
    // The fill is at alpha 80 under a full-alpha outline, so the edge stays visible.
    polygon->setFillColor(PhysicsManager::toSFML(color, kShapeFillAlpha));
    m_drawables.push_back(polygon);
}

void DebugDraw::drawArrow(const sf::Vector2f& start, const sf::Vector2f& direction,
                          const sf::Color& color, float thickness)
{
    if (!m_enabled)
        return;
    // Worked example: for direction (20, 0) with thickness 2, len is 20, which is more than 10.
    // The shaft then runs 15 pixels, the head spans 5 pixels either side, and it ends at start +
    // (20, 0). For len 8 the shaft and the head are 4 pixels each.
    const float len = length(direction);
    // Written so that a length that is not a number draws nothing too.
    if (!(len >= kMinimumLength))
        return;
    const sf::Vector2f n = direction / len;
    // The unit direction turned a quarter turn, used for the sideways offsets.
    const sf::Vector2f perp(n.y, -n.x);
    const float shaftLength = len > kShortArrowLength ? len - kArrowHeadLength : len * 0.5f;
    const sf::Vector2f shaftEnd = start + n * shaftLength;
    const sf::Vector2f tip = start + direction;
    // Half the thickness across the shaft, so the band is thickness pixels wide and centred on the
    // line.
    const sf::Vector2f h = (perp * thickness) * 0.5f;

    auto shaft = std::make_shared<sf::ConvexShape>(4);
    shaft->setPoint(0, start - h);
    shaft->setPoint(1, start + h);
    shaft->setPoint(2, shaftEnd + h);
    shaft->setPoint(3, shaftEnd - h);
    shaft->setFillColor(color);
    m_drawables.push_back(shaft);

    auto head = std::make_shared<sf::ConvexShape>(3);
    // The head's base sits at the shaft's end, so shaft and head meet without a gap.
    head->setPoint(0, shaftEnd - perp * kArrowHeadHalfWidth);
    head->setPoint(1, shaftEnd + perp * kArrowHeadHalfWidth);
    head->setPoint(2, tip);
    head->setFillColor(color);
    m_drawables.push_back(head);
}

void DebugDraw::drawCircle(const sf::Vector2f& center, float radius,
                           const sf::Color& outlineColor, const sf::Color& fillColor)
{
    if (!m_enabled)
        return;
    auto circle = std::make_shared<sf::CircleShape>(radius);
    circle->setOutlineThickness(1.f);
    circle->setOutlineColor(outlineColor);
    circle->setFillColor(fillColor);
    circle->setPosition(center);
    // Moves the origin to the centre of the bounding square, so the position given is the circle's
    // centre.
    circle->setOrigin(radius, radius);
    m_drawables.push_back(circle);
}

void DebugDraw::drawLine(const sf::Vector2f& start, const sf::Vector2f& end,
                         const sf::Color& color, float thickness)
{
    if (!m_enabled)
        return;
    const sf::Vector2f d = end - start;
    const float len = length(d);
    if (!(len >= kMinimumLength))
        return;
    // Half the thickness along the line. Swapping its components on the next line turns it
    // sideways. Example: from (0, 0) to (10, 0) with thickness 4, perp is (0, -2), and the corners
    // are (0, 2), (0, -2), (10, -2) and (10, 2).
    const sf::Vector2f h = ((d / len) * thickness) * 0.5f;
    const sf::Vector2f perp(h.y, -h.x);

    auto band = std::make_shared<sf::ConvexShape>(4);
    band->setPoint(0, start - perp);
    band->setPoint(1, start + perp);
    band->setPoint(2, end + perp);
    band->setPoint(3, end - perp);
    band->setFillColor(color);
    m_drawables.push_back(band);
}

void DebugDraw::drawRectangle(const sf::Vector2f& center, const sf::Vector2f& size,
                              const sf::Color& outlineColor, const sf::Color& fillColor)
{
    if (!m_enabled)
        return;
    auto rectangle = std::make_shared<sf::RectangleShape>(size);
    rectangle->setOutlineThickness(1.f);
    rectangle->setOutlineColor(outlineColor);
    rectangle->setFillColor(fillColor);
    rectangle->setPosition(center);
    // The origin at half the size makes the position the rectangle's centre.
    rectangle->setOrigin(size * 0.5f);
    m_drawables.push_back(rectangle);
}

void DebugDraw::drawText(const std::string& text, const sf::Vector2f& position,
                         const sf::Color& color)
{
    auto label = std::make_shared<sf::Text>();
    label->setPosition(position);
    label->setString(sf::String(text));
    label->setFillColor(color);
    label->setFont(m_font);
    label->setCharacterSize(kCharacterSize);
    // Vertically centred on the glyphs; horizontally the bounds' left offset is not added.
    const sf::FloatRect bounds = label->getLocalBounds();
    label->setOrigin(bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
    m_drawables.push_back(label);
}

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    // Only the outline colour and thickness are set here.
    m_drawables.push_back(polygonInPixels(vertices, vertexCount, color));
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                 const b2Color& color)
{
    auto polygon = polygonInPixels(vertices, vertexCount, color);
    // The solid variant keeps the full-alpha outline and adds a faint fill at alpha 50.
    polygon->setFillColor(PhysicsManager::toSFML(color, kSolidFillAlpha));
    m_drawables.push_back(polygon);
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    // Origin left at the bounds' corner: the circle hangs below and right of the centre.
    auto circle = std::make_shared<sf::CircleShape>(radius * PhysicsManager::PIXELS_PER_METER);
    // Box2D gives the radius in metres; PIXELS_PER_METER scales it so it matches the converted
    // centre.
    circle->setPosition(toPixels(center));
    circle->setOutlineColor(PhysicsManager::toSFML(color, kOpaque));
    m_drawables.push_back(circle);
}

void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                const b2Color& color)
{
    auto circle = std::make_shared<sf::CircleShape>(radius * PhysicsManager::PIXELS_PER_METER);
    circle->setPosition(toPixels(center));
    circle->setOutlineColor(PhysicsManager::toSFML(color, kOpaque));
    circle->setFillColor(PhysicsManager::toSFML(color, kSolidFillAlpha));
    m_drawables.push_back(circle);

    // A line from the centre to the rim along the body's axis, which shows how the body is turned.
    m_drawables.push_back(lineInPixels(sf::Lines, center, center + radius * axis,
                                       PhysicsManager::toSFML(color, kOpaque)));
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    m_drawables.push_back(
        lineInPixels(sf::LineStrip, p1, p2, PhysicsManager::toSFML(color, kOpaque)));
}

void DebugDraw::DrawTransform(const b2Transform& xf)
{
    // The rotation's columns, the body's local axes in world space, each drawn kAxisLength metres
    // long.
    const b2Vec2 xAxis = xf.q.GetXAxis();
    const b2Vec2 yAxis = xf.q.GetYAxis();
    // The y axis is drawn upwards on screen, where y grows downwards.
    m_drawables.push_back(
        lineInPixels(sf::LineStrip, xf.p, xf.p + kAxisLength * xAxis, sf::Color::Red));
    m_drawables.push_back(
        lineInPixels(sf::LineStrip, xf.p, xf.p - kAxisLength * yAxis, sf::Color::Green));
}

void DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
    // A point is queued as an outlined circle whose radius is the size taken as metres.
    DrawCircle(p, size, color);
}

const std::vector<std::shared_ptr<sf::Drawable>>& DebugDraw::getQueue() const
{
    // The live queue, not a snapshot: later queueing and draw() change what the reference shows.
    return m_drawables;
}
