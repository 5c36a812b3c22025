/*
 * Tests PlayerMoveComponent, which turns a player's body in steps of 90 degrees and drives it
 * straight ahead at a set speed. Keys come through the shared InputManager: the steering reads the
 * snapshot taken at the start of each frame and turns only in the frame in which its player's left
 * or right key is let go. The body's velocity in pixels per second is the speed divided by 60
 * whatever the frame time, so the default speed of 50000 gives 833.333. Player bundles an object,
 * its dynamic body and the steering, and its frame updates the input before the steering.
 */
#include "PlayerMoveComponent.h"

#include "GameObject.h"
#include "InputManager.h"
#include "PhysicsManager.h"
#include "RigidBodyComponent.h"

#include "AssertedCheck.h"
#include "KeyboardInput.h"
#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kFrameTime = 1.f / 60.f;
// Pi divided by 180, as a float.
constexpr float kRadiansPerDegree = 0.017453292f;

// The input manager is shared by the whole test program: bind the steering
// keys as the game does and start from a quiet keyboard.
void prepareKeyboard()
{
    // Player 0 steers with the arrow keys and player 1 with A and D; binding again in each test
    // only replaces the same keys.
    InputManager& input = InputManager::getInstance();
    input.bind("left", sf::Keyboard::Left, 0);
    input.bind("right", sf::Keyboard::Right, 0);
    input.bind("left", sf::Keyboard::A, 1);
    input.bind("right", sf::Keyboard::D, 1);
    quietKeyboard();
}

// A player object with its body, standing still in the shared world.
struct Player
{
    // Members are built in declaration order: object, then body, then steering, each using the one
    // before it, so this order must stay.
    explicit Player(int playerIdx)
        : object("Police"), rigidBody(object, b2_dynamicBody),
          steering(object, rigidBody, playerIdx)
    {
    }

    void frame(float frameTime = kFrameTime)
    {
        // The input is updated first, so the steering reads this frame's snapshot.
        InputManager::getInstance().update();
        steering.update(frameTime);
    }

    sf::Vector2f velocity() const
    {
        // The body's velocity is in metres per second; converting it with scale gives pixels per
        // second.
        return PhysicsManager::toSFML(rigidBody.getBody()->GetLinearVelocity(), true);
    }

    float bodyAngle() const { return rigidBody.getBody()->GetAngle(); }

    GameObject object;
    RigidBodyComponent rigidBody;
    PlayerMoveComponent steering;
};

void tap(Player& player, sf::Keyboard::Key key)
{
    // The press and the release fall in two separate frames, and the turn happens in the second.
    sendKey(key, true);
    player.frame();
    sendKey(key, false);
    player.frame();
}

void expectVelocity(const sf::Vector2f& actual, const sf::Vector2f& expected)
{
    // A tolerance of 0.01 pixels per second absorbs float rounding of the speed and the heading.
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

class PlayerMoveComponentTest : public testing::Test
{
protected:
    void SetUp() override { prepareKeyboard(); }
};
}

TEST_F(PlayerMoveComponentTest, VelocityDoesNotDependOnTheFrameTime)
{
    struct Case
    {
        float speed;
        float pixelsPerSecond;
    };
    // 55000 / 60 = 916.667 and 11000 / 60 = 183.333, and each speed is checked at three frame
    // times.
    const std::vector<Case> cases = {
        {55000.f, 916.667f},
        {50000.f, 833.333f},
        // Slowed down by 5 in a slow area.
        {11000.f, 183.333f},
        {10000.f, 166.667f},
    };
    for (const Case& c : cases) {
        for (const float frameTime : {1.f / 30.f, 1.f / 60.f, 1.f / 600.f}) {
            SCOPED_TRACE("speed " + std::to_string(c.speed) + ", frame " +
                         std::to_string(frameTime));
            Player player(0);
            player.steering.init();
            player.steering.setSpeed(c.speed);
            player.frame(frameTime);
            expectVelocity(player.velocity(), {0.f, -c.pixelsPerSecond});
        }
    }
}

TEST_F(PlayerMoveComponentTest, InitHeadsPlayerOneDownAndResetsTheSpeed)
{
    struct Case
    {
        int playerIdx;
        bool initialised;
        sf::Vector2f heading;
    };
    const std::vector<Case> cases = {
        {0, true, {0.f, -1.f}},
        {1, true, {0.f, 1.f}},
        // When an earlier component fails to initialise, player 1 heads up too.
        {1, false, {0.f, -1.f}},
        {2, true, {0.f, -1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.playerIdx));
        Player player(c.playerIdx);
        // Without init, the speed set here stays; with init, it is reset to 50000 and the heading
        // is set for the player.
        player.steering.setSpeed(123.f);
        if (c.initialised) {
            EXPECT_TRUE(player.steering.init());
            EXPECT_EQ(player.steering.getSpeed(), 50000.f);
        }
        // A speed of 60 gives 1 pixel per second, so the velocity equals the heading vector.
        player.steering.setSpeed(60.f);
        player.frame();
        expectVelocity(player.velocity(), c.heading);
        // Whatever the heading, the body angle and the object's rotation both read 0.
        EXPECT_EQ(player.bodyAngle(), 0.f);
        EXPECT_EQ(player.object.getRotation(), 0.f);
    }
}

TEST_F(PlayerMoveComponentTest, TurnsInTheFrameTheKeyIsLetGo)
{
    enum class Keys {
        None,
        PressRight,
        ReleaseRight,
        TapRightBetweenFrames,
        PressLeft,
        ReleaseLeft,
        TapOtherPlayersRight,
    };
    struct Frame
    {
        Keys keys;
        float degrees; // the heading after the frame
    };
    const std::vector<Frame> frames = {
        {Keys::PressRight, 0.f},
        {Keys::None, 0.f}, // held
        {Keys::ReleaseRight, 90.f},
        {Keys::None, 90.f},
        // Down and up again between two snapshots is never seen.
        {Keys::TapRightBetweenFrames, 90.f},
        {Keys::TapOtherPlayersRight, 90.f},
        {Keys::None, 90.f},
        {Keys::PressLeft, 90.f},
        {Keys::ReleaseLeft, 0.f},
        {Keys::PressLeft, 0.f},
        {Keys::ReleaseLeft, -90.f},
    };
    Player player(0);
    player.steering.init();
    player.steering.setSpeed(60000.f); // 1000 pixels per second
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        switch (frames[i].keys) {
        case Keys::None: break;
        case Keys::PressRight: sendKey(sf::Keyboard::Right, true); break;
        case Keys::ReleaseRight: sendKey(sf::Keyboard::Right, false); break;
        case Keys::TapRightBetweenFrames:
            sendKey(sf::Keyboard::Right, true);
            sendKey(sf::Keyboard::Right, false);
            break;
        case Keys::PressLeft: sendKey(sf::Keyboard::Left, true); break;
        case Keys::ReleaseLeft: sendKey(sf::Keyboard::Left, false); break;
        case Keys::TapOtherPlayersRight:
            sendKey(sf::Keyboard::D, true);
            // D is player 1's right key. An extra frame holds it down and the release is seen in
            // the frame below, yet player 0 does not turn.
            player.frame();
            sendKey(sf::Keyboard::D, false);
            break;
        }
        player.frame();

        const float degrees = frames[i].degrees;
        EXPECT_FLOAT_EQ(player.bodyAngle(), degrees * kRadiansPerDegree);
        // The object's rotation runs from 0 to 360 degrees, so -90 reads as 270, while the body
        // angle keeps its sign.
        EXPECT_FLOAT_EQ(player.object.getRotation(), degrees < 0.f ? degrees + 360.f : degrees);
        // Clockwise on screen: 90 degrees heads right, -90 left.
        const float radians = degrees * kRadiansPerDegree;
        expectVelocity(player.velocity(),
                       {1000.f * std::sin(radians), -1000.f * std::cos(radians)});
    }
}

TEST_F(PlayerMoveComponentTest, FourRightTurnsMakeAHeadingOf360Degrees)
{
    Player player(0);
    player.steering.init();
    // Each tap takes two frames, so four right turns take eight frames.
    for (int turn = 0; turn < 4; ++turn)
        tap(player, sf::Keyboard::Right);

    // The heading is never wrapped; the body angle is 2 pi, the same way as 0.
    EXPECT_EQ(player.bodyAngle(), 360.f * kRadiansPerDegree);
    EXPECT_FLOAT_EQ(player.bodyAngle(), 6.2831855f);
    // The object's rotation wraps 360 back to 0.
    EXPECT_FLOAT_EQ(player.object.getRotation(), 0.f);
    expectVelocity(player.velocity(), {0.f, -833.333f});
}

TEST_F(PlayerMoveComponentTest, RightAndLeftLetGoInOneFrameCancelOut)
{
    Player player(0);
    player.steering.init();
    sendKey(sf::Keyboard::Right, true);
    sendKey(sf::Keyboard::Left, true);
    player.frame();
    sendKey(sf::Keyboard::Right, false);
    sendKey(sf::Keyboard::Left, false);
    // Both keys are let go in the same frame; one step right and one step left leave the heading
    // unchanged.
    player.frame();

    EXPECT_EQ(player.bodyAngle(), 0.f);
    EXPECT_FLOAT_EQ(player.object.getRotation(), 0.f);
    expectVelocity(player.velocity(), {0.f, -833.333f});
}

TEST_F(PlayerMoveComponentTest, PlayerOneTurningRightFromDownHeadsLeft)
{
    Player player(1);
    player.steering.init();
    tap(player, sf::Keyboard::D);

    // Player 1 starts heading down, so one right turn, clockwise on screen, heads it left.
    expectVelocity(player.velocity(), {-833.333f, 0.f});
    EXPECT_FLOAT_EQ(player.bodyAngle(), 90.f * kRadiansPerDegree);
    EXPECT_FLOAT_EQ(player.object.getRotation(), 90.f);
}

TEST_F(PlayerMoveComponentTest, TurningKeepsTheBodyWhereItIs)
{
    Player player(0);
    // The body is placed at 3, 4 metres before turning.
    player.rigidBody.getBody()->SetTransform(b2Vec2(3.f, 4.f), 0.f);
    tap(player, sf::Keyboard::Right);
    // The exact comparison shows that turning changes only the angle, not the position.
    EXPECT_EQ(player.rigidBody.getBody()->GetPosition().x, 3.f);
    EXPECT_EQ(player.rigidBody.getBody()->GetPosition().y, 4.f);
}

TEST(PlayerMoveComponentDeathTest, PlayerOutOfRangeIsReportedOnceWhenMade)
{
    prepareKeyboard();
    for (const int playerIdx : {-1, 4}) {
        SCOPED_TRACE("player " + std::to_string(playerIdx));
        // An index of -1 and an index of 4 are both reported while the player is being
        // constructed.
        EXPECT_ASSERTED_LINE(Player player(playerIdx), "player out of bounds");
#ifdef NDEBUG
        ErrCapture madeErr;
        Player player(playerIdx);
        // The line written while the player was made is cleared, so what remains is only what init
        // and the frames write.
        madeErr.clear();
        player.steering.init();
        sendKey(sf::Keyboard::Right, true);
        player.frame();
        sendKey(sf::Keyboard::Right, false);
        player.frame();
        // No line per frame, no turn; it still drives straight ahead.
        EXPECT_EQ(madeErr.text(), "");
        expectVelocity(player.velocity(), {0.f, -833.333f});
#endif
    }
}
