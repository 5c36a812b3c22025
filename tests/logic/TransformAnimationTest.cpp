/*
 * Checks that a TranslateAnimation adds direction times speed times frame time to a transform on
 * each update. It also checks that a TransformAnimationComponent, driven through its GameObject's
 * init and update, passes the frame time to its animation and moves only the target transform it
 * was given. A component with a null animation must make the object's init fail with two log
 * lines. Its update must write its line and assert, or, with assertions off, leave the target
 * alone. Log output is read through ErrCapture, and componentLines cuts the source prefix so whole
 * messages can be compared.
 */
#include "TransformAnimationComponent.h"

#include "GameObject.h"
#include "TranslateAnimation.h"

#include "AssertedCheck.h"
#include "LogLines.h"
#include "StreamCapture.h"

#include <SFML/Graphics/Transform.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Where the transform takes the origin and a second point: a pure
// translation moves both by the same offset.
void expectTranslation(const sf::Transform& transform, sf::Vector2f offset, const char* what)
{
    const sf::Vector2f origin = transform.transformPoint(0.f, 0.f);
    const sf::Vector2f unit = transform.transformPoint(1.f, 1.f);
    EXPECT_FLOAT_EQ(origin.x, offset.x) << what;
    EXPECT_FLOAT_EQ(origin.y, offset.y) << what;
    EXPECT_FLOAT_EQ(unit.x, offset.x + 1.f) << what;
    EXPECT_FLOAT_EQ(unit.y, offset.y + 1.f) << what;
}

// Every captured line, with the file and line prefix of TransformAnimationComponent.cpp cut off so
// the tests need no line numbers.
std::vector<std::string> componentLines(const ErrCapture& err)
{
    return logLines(err.text(), "TransformAnimationComponent.cpp");
}
} // namespace

TEST(TranslateAnimation, MovesByDirectionTimesSpeedTimesFrameTimeAndAddsUp)
{
    struct Case
    {
        const char* what;
        sf::Vector2f direction;
        float speed;
        float deltaTime;
        int updates;
        sf::Vector2f offset;
    };
    const std::vector<Case> cases = {
        {"half a second at 100 to the right", {1.f, 0.f}, 100.f, 0.5f, 1, {50.f, 0.f}},
        {"two such frames add up", {1.f, 0.f}, 100.f, 0.5f, 2, {100.f, 0.f}},
        {"the direction is not normalised", {3.f, 4.f}, 1.f, 1.f, 1, {3.f, 4.f}},
        {"a frame time of zero", {3.f, 4.f}, 250.f, 0.f, 1, {0.f, 0.f}},
        {"a negative speed goes backwards", {0.f, 2.f}, -10.f, 0.25f, 1, {0.f, -5.f}},
    };

    for (const Case& testCase : cases) {
        // A fresh animation and an identity transform for each case, so offsets from earlier cases
        // do not carry over.
        TranslateAnimation animation(testCase.direction, testCase.speed);
        sf::Transform transform;
        // Each update adds another step: two frames of 0.5 s at speed 100 give 50 + 50 = 100.
        for (int frame = 0; frame < testCase.updates; ++frame)
            animation.update(testCase.deltaTime, transform);
        expectTranslation(transform, testCase.offset, testCase.what);
    }
}

TEST(TransformAnimationComponent, UpdateAnimatesTheTargetWithTheFrameTime)
{
    GameObject object("Animated");
    sf::Transform target;
    auto component = std::make_shared<TransformAnimationComponent>(
        object, target, std::make_shared<TranslateAnimation>(sf::Vector2f(1.f, 0.f), 100.f));
    object.addComponent(component);
    ErrCapture err;

    EXPECT_TRUE(object.init());
    // Speed 100 in x over 0.5 s and then 0.25 s gives 50 + 25 = 75.
    object.update(0.5f);
    object.update(0.25f);

    expectTranslation(target, {75.f, 0.f}, "after two frames");
    expectTranslation(object.getTransform(), {0.f, 0.f}, "the object's own transform");
    EXPECT_EQ(err.text(), "");
}

TEST(TransformAnimationComponent, InitWithoutAnAnimationFailsWithItsLine)
{
    GameObject object("Animated");
    sf::Transform target;
    object.addComponent(std::make_shared<TransformAnimationComponent>(object, target, nullptr));
    ErrCapture err;

    EXPECT_FALSE(object.init());
    EXPECT_EQ(componentLines(err),
              (std::vector<std::string>{"TransformAnimation must not be nullptr",
                                        "Could not initialize component of object Animated"}));
}

TEST(TransformAnimationComponentDeathTest, UpdateWithoutAnAnimationWritesItsLineAndAsserts)
{
    GameObject object("Animated");
    sf::Transform target;
    // The component is never added to the object, so update is called on it directly and no init
    // has checked the null animation first.
    TransformAnimationComponent component(object, target, nullptr);

    EXPECT_ASSERTED_LINE(component.update(0.5f), "Animation must not be nullptr");
#ifdef NDEBUG
    expectTranslation(target, {0.f, 0.f}, "without an animation");
    // A new capture, so only the second update's output is compared, and it must be exactly one
    // line.
    ErrCapture err;
    component.update(0.5f);
    EXPECT_EQ(componentLines(err), std::vector<std::string>{"Animation must not be nullptr"});
#endif
}
