/*
 * Exercises the overlay that queues SFML drawables for debug rendering. It covers the pixel-space
 * helpers for arrows, lines, circles and rectangles, and the metre-based helpers and Box2D draw
 * callbacks that scale world coordinates into pixels. It also covers the enabled switch, the key
 * binding that flips it, and font loading. Each test builds a fresh overlay, calls drawing methods
 * and inspects getQueue() in insertion order, casting entries back to their concrete SFML types
 * through queued. The traced numbers show 30 pixels per metre, so (1, 2) becomes (30, 60).
 */
#include "DebugDraw.h"

#include "InputManager.h"

#include "KeyboardInput.h"
#include "StreamCapture.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Points = std::vector<sf::Vector2f>;

// Copies a shape's local points in index order, ignoring its position, rotation and origin.
Points pointsOf(const sf::Shape& shape)
{
    Points points;
    for (std::size_t i = 0; i < shape.getPointCount(); ++i)
        points.push_back(shape.getPoint(i));
    return points;
}

// A size mismatch returns from this helper at once, so the per-point loop never indexes past the
// shorter list.
void expectPoints(const Points& actual, const Points& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "point " << i;
    }
}

// getQueue().at throws for an index past the end, so callers assert the queue size first.
template <typename T>
const T& queued(const DebugDraw& overlay, std::size_t index)
{
    const auto* drawable = dynamic_cast<const T*>(overlay.getQueue().at(index).get());
    if (!drawable)
        ADD_FAILURE() << "drawable " << index << " has another type";
    // On a type mismatch the failure is recorded and a default-constructed object is returned, so
    // the calling test keeps running instead of dereferencing null.
    static const T fallback;
    return drawable ? *drawable : fallback;
}

struct Line
{
    sf::PrimitiveType type;
    sf::Vector2f from;
    sf::Vector2f to;
    sf::Color color;
};

// Both vertices must carry the same colour, and exactly two vertices are required before they are
// indexed.
void expectLine(const sf::VertexArray& actual, const Line& expected)
{
    EXPECT_EQ(actual.getPrimitiveType(), expected.type);
    ASSERT_EQ(actual.getVertexCount(), 2u);
    expectPoints({actual[0].position, actual[1].position}, {expected.from, expected.to});
    EXPECT_EQ(actual[0].color, expected.color);
    EXPECT_EQ(actual[1].color, expected.color);
}

// Outlines take this colour as (255, 127, 0) at full opacity, while fills use their own alpha, as
// the tests below show.
const b2Color kOrange(1.f, 0.5f, 0.f, 0.2f);
const sf::Color kOrangeAt255(255, 127, 0, 255);
}

// The shaft is a band of the given thickness, and the head is a triangle 5 long and 10 wide ending
// at the tip. For (20, 0) the shaft runs from 0 to 15 with half-width 1, and the head spans x 15
// to 20.
TEST(DebugDraw, ArrowIsAShaftThenAHead)
{
    struct Case
    {
        sf::Vector2f direction;
        Points shaft; // empty: nothing queued
        Points head;
    };
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // The 0.5 and NaN directions must queue neither part, and the loop checks this through an
    // empty shaft.
    const std::vector<Case> cases = {
        {{20.f, 0.f}, {{0, 1}, {0, -1}, {15, -1}, {15, 1}}, {{15, 5}, {15, -5}, {20, 0}}},
        // Not longer than 10: the shaft takes half the length.
        {{10.f, 0.f}, {{0, 1}, {0, -1}, {5, -1}, {5, 1}}, {{5, 5}, {5, -5}, {10, 0}}},
        {{0.f, 20.f}, {{-1, 0}, {1, 0}, {1, 15}, {-1, 15}}, {{-5, 15}, {5, 15}, {0, 20}}},
        {{0.5f, 0.f}, {}, {}},
        {{notANumber, 0.f}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction.x) + ", " +
                     std::to_string(c.direction.y));
        DebugDraw overlay;
        overlay.drawArrow({0.f, 0.f}, c.direction, sf::Color::Cyan, 2.f);
        if (c.shaft.empty()) {
            EXPECT_TRUE(overlay.getQueue().empty());
            continue;
        }
        // The shaft is queued before the head.
        ASSERT_EQ(overlay.getQueue().size(), 2u);
        const auto& shaft = queued<sf::ConvexShape>(overlay, 0);
        const auto& head = queued<sf::ConvexShape>(overlay, 1);
        expectPoints(pointsOf(shaft), c.shaft);
        expectPoints(pointsOf(head), c.head);
        EXPECT_EQ(shaft.getFillColor(), sf::Color::Cyan);
        EXPECT_EQ(head.getFillColor(), sf::Color::Cyan);
        EXPECT_EQ(shaft.getOutlineThickness(), 0.f);
    }
}

// Points run from the start point's two sides to the end point's two sides, offset perpendicular
// by half the thickness. A thickness of 4 along x gives y = ±2.
TEST(DebugDraw, LineIsABandOfTheGivenThickness)
{
    struct Case
    {
        sf::Vector2f from;
        sf::Vector2f to;
        float thickness;
        Points band; // empty: nothing queued
    };
    // A segment about 0.71 long queues nothing.
    const std::vector<Case> cases = {
        {{0, 0}, {10, 0}, 4.f, {{0, 2}, {0, -2}, {10, -2}, {10, 2}}},
        {{5, 5}, {5, 15}, 2.f, {{4, 5}, {6, 5}, {6, 15}, {4, 15}}},
        {{0, 0}, {0.5f, 0.5f}, 4.f, {}},
    };
    for (const Case& c : cases) {
        DebugDraw overlay;
        overlay.drawLine(c.from, c.to, sf::Color::Yellow, c.thickness);
        if (c.band.empty()) {
            EXPECT_TRUE(overlay.getQueue().empty());
            continue;
        }
        ASSERT_EQ(overlay.getQueue().size(), 1u);
        const auto& band = queued<sf::ConvexShape>(overlay, 0);
        expectPoints(pointsOf(band), c.band);
        EXPECT_EQ(band.getFillColor(), sf::Color::Yellow);
    }
}

// The origin is set to the radius, or to half the size, so the given position is the shape's
// centre. A circle of radius 5 gets origin (5, 5), and an 8 by 6 rectangle gets (4, 3).
TEST(DebugDraw, CircleAndRectangleAreCentredOnTheirPoint)
{
    DebugDraw overlay;
    overlay.drawCircle({10.f, 20.f}, 5.f, sf::Color::Red, sf::Color::Blue);
    overlay.drawRectangle({10.f, 20.f}, {8.f, 6.f}, sf::Color::Green, sf::Color::Magenta);
    ASSERT_EQ(overlay.getQueue().size(), 2u);

    const auto& circle = queued<sf::CircleShape>(overlay, 0);
    EXPECT_EQ(circle.getRadius(), 5.f);
    EXPECT_EQ(circle.getPointCount(), 30u);
    EXPECT_EQ(circle.getPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_EQ(circle.getOrigin(), sf::Vector2f(5.f, 5.f));
    EXPECT_EQ(circle.getOutlineThickness(), 1.f);
    EXPECT_EQ(circle.getOutlineColor(), sf::Color::Red);
    EXPECT_EQ(circle.getFillColor(), sf::Color::Blue);

    const auto& rectangle = queued<sf::RectangleShape>(overlay, 1);
    EXPECT_EQ(rectangle.getSize(), sf::Vector2f(8.f, 6.f));
    EXPECT_EQ(rectangle.getPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_EQ(rectangle.getOrigin(), sf::Vector2f(4.f, 3.f));
    EXPECT_EQ(rectangle.getOutlineThickness(), 1.f);
    EXPECT_EQ(rectangle.getOutlineColor(), sf::Color::Green);
    EXPECT_EQ(rectangle.getFillColor(), sf::Color::Magenta);
}

// drawAABB scales its corners: (1, 2)-(3, 4) becomes (30, 60)-(90, 120) with no fill. drawShape
// scales only the polygon's points and copies the transform's position and rotation unchanged.
TEST(DebugDraw, BoxAndShapeAreTurnedFromMetresIntoPixels)
{
    DebugDraw overlay;
    b2AABB aabb;
    aabb.lowerBound.Set(1.f, 2.f);
    aabb.upperBound.Set(3.f, 4.f);
    overlay.drawAABB(aabb, sf::Color::Red);

    b2PolygonShape box;
    box.SetAsBox(1.f, 0.5f);
    sf::Transformable transform;
    transform.setPosition(100.f, 50.f);
    transform.setRotation(30.f);
    overlay.drawShape(box, transform, kOrange);
    ASSERT_EQ(overlay.getQueue().size(), 2u);

    const auto& outline = queued<sf::ConvexShape>(overlay, 0);
    expectPoints(pointsOf(outline), {{30, 60}, {90, 60}, {90, 120}, {30, 120}});
    EXPECT_EQ(outline.getOutlineThickness(), 1.f);
    EXPECT_EQ(outline.getOutlineColor(), sf::Color::Red);
    EXPECT_EQ(outline.getFillColor(), sf::Color::Transparent);

    const auto& shape = queued<sf::ConvexShape>(overlay, 1);
    // A box with half extents 1 by 0.5 becomes ±30 by ±15 pixels around a zero origin, so the
    // transform places its centre.
    expectPoints(pointsOf(shape), {{-30, -15}, {30, -15}, {30, 15}, {-30, 15}});
    EXPECT_EQ(shape.getPosition(), sf::Vector2f(100.f, 50.f));
    EXPECT_EQ(shape.getRotation(), 30.f);
    EXPECT_EQ(shape.getOrigin(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(shape.getOutlineThickness(), 1.f);
    // Box2D colours become an opaque outline, and drawShape fills at alpha 80.
    EXPECT_EQ(shape.getOutlineColor(), kOrangeAt255);
    EXPECT_EQ(shape.getFillColor(), sf::Color(255, 127, 0, 80));
}

// Triangle (0,0), (1,0), (0,2) becomes (0,0), (30,0), (0,60). The outlined variant fills white,
// and the solid variant fills the colour at alpha 50.
TEST(DebugDraw, PolygonCallbacksQueueOutlinedShapesInPixels)
{
    const b2Vec2 triangle[] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 2.f}};
    DebugDraw overlay;
    overlay.DrawPolygon(triangle, 3, kOrange);
    overlay.DrawSolidPolygon(triangle, 3, kOrange);
    ASSERT_EQ(overlay.getQueue().size(), 2u);

    const struct
    {
        sf::Color fill;
    } expected[] = {{sf::Color::White}, {sf::Color(255, 127, 0, 50)}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& polygon = queued<sf::ConvexShape>(overlay, i);
        expectPoints(pointsOf(polygon), {{0, 0}, {30, 0}, {0, 60}});
        EXPECT_EQ(polygon.getOutlineColor(), kOrangeAt255);
        EXPECT_EQ(polygon.getOutlineThickness(), 1.f);
        EXPECT_EQ(polygon.getFillColor(), expected[i].fill);
    }
}

// Circles keep a zero origin and take the scaled centre as position, so the bounding box's corner
// sits on the centre point. A radius of 0.5 becomes 15, and a point of size 0.1 becomes radius 3.
TEST(DebugDraw, CircleCallbacksHangTheCircleFromTheCentrePoint)
{
    DebugDraw overlay;
    overlay.DrawCircle({1.f, 2.f}, 0.5f, kOrange);
    overlay.DrawSolidCircle({1.f, 2.f}, 0.5f, {0.f, 1.f}, kOrange);
    overlay.DrawPoint({1.f, 2.f}, 0.1f, kOrange);
    ASSERT_EQ(overlay.getQueue().size(), 4u);

    struct Circle
    {
        std::size_t index;
        float radius;
        sf::Color fill;
    };
    // Index 2 is skipped here: DrawSolidCircle also queues its axis line between its circle and
    // the point.
    for (const Circle& c : {Circle{0, 15.f, sf::Color::White},
                            Circle{1, 15.f, sf::Color(255, 127, 0, 50)},
                            Circle{3, 3.f, sf::Color::White}}) {
        SCOPED_TRACE("drawable " + std::to_string(c.index));
        const auto& circle = queued<sf::CircleShape>(overlay, c.index);
        EXPECT_FLOAT_EQ(circle.getRadius(), c.radius);
        EXPECT_EQ(circle.getPointCount(), 30u);
        EXPECT_EQ(circle.getPosition(), sf::Vector2f(30.f, 60.f));
        EXPECT_EQ(circle.getOrigin(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(circle.getOutlineThickness(), 0.f);
        EXPECT_EQ(circle.getOutlineColor(), kOrangeAt255);
        EXPECT_EQ(circle.getFillColor(), c.fill);
    }
    // The axis (0, 1) is scaled by the 15-pixel radius, ending at (30, 75).
    expectLine(queued<sf::VertexArray>(overlay, 2),
               {sf::Lines, {30.f, 60.f}, {30.f, 75.f}, kOrangeAt255});
}

// DrawTransform queues two line strips from the scaled origin: red for the x axis and green for
// the y axis, each 4.5 pixels long.
TEST(DebugDraw, SegmentAndTransformCallbacksQueueLines)
{
    DebugDraw overlay;
    overlay.DrawSegment({1.f, 2.f}, {3.f, 4.f}, kOrange);
    overlay.DrawTransform(b2Transform(b2Vec2(1.f, 2.f), b2Rot(0.f)));
    ASSERT_EQ(overlay.getQueue().size(), 3u);

    expectLine(queued<sf::VertexArray>(overlay, 0),
               {sf::LineStrip, {30.f, 60.f}, {90.f, 120.f}, kOrangeAt255});
    // The y axis points up on screen.
    expectLine(queued<sf::VertexArray>(overlay, 1),
               {sf::LineStrip, {30.f, 60.f}, {34.5f, 60.f}, sf::Color::Red});
    // With y pointing up on screen, the y axis ends at a smaller y of 55.5.
    expectLine(queued<sf::VertexArray>(overlay, 2),
               {sf::LineStrip, {30.f, 60.f}, {30.f, 55.5f}, sf::Color::Green});
}

// Disabling the overlay stops only the four lowercase pixel helpers. drawAABB, drawShape and every
// Box2D callback still queue their usual count.
TEST(DebugDraw, DisabledOverlayQueuesOnlyBoxesShapesAndCallbacks)
{
    const b2Vec2 triangle[] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 2.f}};
    b2AABB aabb;
    aabb.lowerBound.Set(0.f, 0.f);
    aabb.upperBound.Set(1.f, 1.f);
    b2PolygonShape box;
    box.SetAsBox(1.f, 1.f);
    const sf::Transformable transform;
    struct Case
    {
        const char* name;
        std::function<void(DebugDraw&)> draw;
        std::size_t queuedWhileEnabled;
        bool queuesWhileDisabled;
    };
    const sf::Color red = sf::Color::Red;
    const std::vector<Case> cases = {
        {"drawArrow", [&](DebugDraw& d) { d.drawArrow({0, 0}, {20, 0}, red, 2.f); }, 2, false},
        {"drawCircle", [&](DebugDraw& d) { d.drawCircle({0, 0}, 5.f, red, red); }, 1, false},
        {"drawLine", [&](DebugDraw& d) { d.drawLine({0, 0}, {20, 0}, red, 2.f); }, 1, false},
        {"drawRectangle", [&](DebugDraw& d) { d.drawRectangle({0, 0}, {4, 4}, red, red); }, 1,
         false},
        {"drawAABB", [&](DebugDraw& d) { d.drawAABB(aabb, red); }, 1, true},
        {"drawShape", [&](DebugDraw& d) { d.drawShape(box, transform, kOrange); }, 1, true},
        {"DrawPolygon", [&](DebugDraw& d) { d.DrawPolygon(triangle, 3, kOrange); }, 1, true},
        {"DrawSolidPolygon", [&](DebugDraw& d) { d.DrawSolidPolygon(triangle, 3, kOrange); }, 1,
         true},
        {"DrawCircle", [](DebugDraw& d) { d.DrawCircle({0, 0}, 1.f, kOrange); }, 1, true},
        {"DrawSolidCircle", [](DebugDraw& d) { d.DrawSolidCircle({0, 0}, 1.f, {1, 0}, kOrange); },
         2, true},
        {"DrawSegment", [](DebugDraw& d) { d.DrawSegment({0, 0}, {1, 1}, kOrange); }, 1, true},
        {"DrawTransform", [](DebugDraw& d) { d.DrawTransform(b2Transform(b2Vec2_zero, b2Rot(0))); },
         2, true},
        {"DrawPoint", [](DebugDraw& d) { d.DrawPoint({0, 0}, 1.f, kOrange); }, 1, true},
    };
    for (const Case& c : cases) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (enabled ? " enabled" : " disabled"));
            DebugDraw overlay;
            overlay.setEnabled(enabled);
            c.draw(overlay);
            // While disabled, the pixel helpers expect zero entries, and the rest expect the same
            // count as when enabled.
            const std::size_t expected =
                enabled || c.queuesWhileDisabled ? c.queuedWhileEnabled : 0;
            EXPECT_EQ(overlay.getQueue().size(), expected);
        }
    }
}

// Uses the InputManager singleton, so this binding and its key state are shared with any other
// test in the process.
TEST(DebugDraw, DebugDrawReleaseFlipsTheOverlayInThatFrame)
{
    InputManager& input = InputManager::getInstance();
    input.bind("debug draw", sf::Keyboard::F1, 0);
    const auto sendF1 = [](bool down) { sendKey(sf::Keyboard::F1, down); };
    // Releasing F1 and updating twice clears any earlier state, so the first frame starts with no
    // press or release pending.
    sendF1(false);
    input.update();
    input.update();

    enum class Keys { None, Press, Release, TapBetweenFrames };
    struct Frame
    {
        Keys keys;
        bool enabledAfter;
    };
    // Only a release seen by an update flips the overlay. Pressing alone changes nothing, and a
    // press and release sent before the same update is never seen, so TapBetweenFrames leaves it
    // off.
    const std::vector<Frame> frames = {
        {Keys::None, true}, // starts enabled
        {Keys::Press, true},
        {Keys::None, true},
        {Keys::Release, false},
        {Keys::None, false},
        {Keys::TapBetweenFrames, false},
        {Keys::Press, false},
        {Keys::Release, true},
    };
    DebugDraw overlay;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].keys == Keys::Press || frames[i].keys == Keys::TapBetweenFrames)
            sendF1(true);
        if (frames[i].keys == Keys::Release || frames[i].keys == Keys::TapBetweenFrames)
            sendF1(false);
        // Input is updated before the overlay, so the overlay reads this frame's key events.
        input.update();
        overlay.update(1.f / 60.f);
        EXPECT_EQ(overlay.isEnabled(), frames[i].enabledAfter) << "frame " << i;
    }
}

namespace
{
// Runs in a scratch folder laid out like the game's, so "../assets/" is known.
class ScratchWorkingDirectory
{
public:
    // The root is named with the process id. The working directory becomes root/bin, so
    // "../assets/" resolves to root/assets, and that folder holds the copied font only when
    // withFont is set.
    explicit ScratchWorkingDirectory(bool withFont)
        : m_previous(std::filesystem::current_path()),
          m_root(std::filesystem::temp_directory_path() /
                 ("kestrelmoor_debugdraw_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_root / "bin");
        if (withFont) {
            std::filesystem::create_directories(m_root / "assets");
            // The system font is copied under the file name the overlay looks for.
            std::filesystem::copy_file(kSystemFont, m_root / "assets" / "consolab.ttf");
        }
        std::filesystem::current_path(m_root / "bin");
    }

    // The previous directory is restored before the tree is removed, so the process is not left
    // inside a deleted folder.
    ~ScratchWorkingDirectory()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_root);
    }

    static constexpr const char* kSystemFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};
}

// Without the system font there is nothing to copy, so the test is skipped rather than failed.
TEST(DebugDraw, MissingFontIsReportedWithItsPlainLineAndTheOverlayWorksOn)
{
    if (!std::filesystem::exists(ScratchWorkingDirectory::kSystemFont))
        GTEST_SKIP() << "needs the DejaVu fonts";
    for (const bool withFont : {false, true}) {
        SCOPED_TRACE(withFont ? "font present" : "font missing");
        ScratchWorkingDirectory folder(withFont);
        ErrCapture err;
        DebugDraw overlay;
        // A missing font must write exactly one plain "Could not load font" line, and a present
        // font must write none.
        EXPECT_EQ(countOccurrences(err.text(), "Could not load font\n"), withFont ? 0 : 1)
            << err.text();
        // No location detail such as " Line: " may appear in what err captured.
        EXPECT_EQ(err.text().find(" Line: "), std::string::npos);
        // Font failure must not disable the overlay, and drawing still queues normally.
        EXPECT_TRUE(overlay.isEnabled());
        overlay.drawCircle({0.f, 0.f}, 1.f, sf::Color::Red, sf::Color::Red);
        EXPECT_EQ(overlay.getQueue().size(), 1u);
    }
}
