/*
 * Tests InputManager's per-frame keyboard snapshot. Key events sent with sendKey are taken in only
 * at update, which fixes for the whole frame whether a key is down, up, just pressed or just
 * released. Actions bind a name to a key for each player, and an action with no binding answers
 * for key code 0. runFrames replays a script of events for the space key and compares all four
 * answers after each update. The death tests check that bad player indexes, bad key codes and a
 * missing window are reported.
 */
#include "InputManager.h"

#include "AssertedCheck.h"
#include "KeyboardInput.h"
#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The four answers for one key in one frame. The constants below are the four combinations the
// scripts use, and pressed and released are true only in the frame in which the key changes.
struct KeyState
{
    bool down;
    bool up;
    bool pressed;
    bool released;
};

KeyState stateOf(const InputManager& input, int code)
{
    return {input.isKeyDown(code), input.isKeyUp(code), input.isKeyPressed(code),
            input.isKeyReleased(code)};
}

void expectState(const InputManager& input, int code, KeyState expected, int frame)
{
    const KeyState actual = stateOf(input, code);
    EXPECT_EQ(actual.down, expected.down) << "frame " << frame;
    EXPECT_EQ(actual.up, expected.up) << "frame " << frame;
    EXPECT_EQ(actual.pressed, expected.pressed) << "frame " << frame;
    EXPECT_EQ(actual.released, expected.released) << "frame " << frame;
}

// What is sent before a frame's update. PressAgain sends a second down with no up in between, as
// the system's key repeat does.
enum class Before { Nothing, Press, Release, PressRelease, PressAgain };

struct Frame
{
    Before events;
    KeyState expected;
};

const KeyState kUp{false, true, false, false};
const KeyState kPressed{true, false, true, false};
const KeyState kHeld{true, false, false, false};
const KeyState kReleased{false, true, false, true};

void runFrames(const std::vector<Frame>& frames)
{
    InputManager& input = quietKeyboard();
    const int code = sf::Keyboard::Space;
    int number = 0;
    for (const Frame& frame : frames) {
        if (frame.events == Before::Press || frame.events == Before::PressRelease ||
            frame.events == Before::PressAgain)
            sendKey(code, true);
        // With PressRelease the down is sent before the up, so the key is up again by the time
        // update takes the snapshot.
        if (frame.events == Before::Release || frame.events == Before::PressRelease)
            sendKey(code, false);
        // The snapshot is taken after the frame's events, so the answers checked next belong to
        // this frame.
        input.update();
        expectState(input, code, frame.expected, number++);
    }
}
} // namespace

TEST(InputManager, KeyHeldForFramesIsPressedOnceAndReleasedOnce)
{
    runFrames({{Before::Press, kPressed},
               {Before::Nothing, kHeld},
               {Before::PressAgain, kHeld}, // the system's key repeat changes nothing
               {Before::Nothing, kHeld},
               {Before::Release, kReleased},
               {Before::Nothing, kUp}});
}

TEST(InputManager, KeyPressedAndReleasedBetweenTwoSnapshotsIsNeverSeen)
{
    // A press and a release that both fall between two updates leave the key up in every snapshot.
    runFrames({{Before::Nothing, kUp}, {Before::PressRelease, kUp}, {Before::Nothing, kUp}});
}

TEST(InputManager, EveryQuestionInAFrameGetsTheSameAnswer)
{
    InputManager& input = quietKeyboard();
    sendKey(sf::Keyboard::Left, true);
    input.update();
    sendKey(sf::Keyboard::Left, false); // arrives mid-frame, counts from the next snapshot
    // The release already sent does not show until the next update, so the key still reads as
    // pressed and down.
    EXPECT_TRUE(input.isKeyPressed(sf::Keyboard::Left));
    EXPECT_TRUE(input.isKeyDown(sf::Keyboard::Left));
    input.update();
    EXPECT_TRUE(input.isKeyReleased(sf::Keyboard::Left));
}

TEST(InputManager, EventsOtherThanKeysAndUnknownKeysChangeNothing)
{
    InputManager& input = quietKeyboard();
    sendKey(sf::Keyboard::Right, true);
    input.update();

    // Only the type is set. Losing focus does not release the held Right key.
    sf::Event focusLost;
    focusLost.type = sf::Event::LostFocus;
    input.process(focusLost);
    // Unknown and KeyCount fall outside the tracked codes. The loop below checks that neither they
    // nor the lost focus made any other key count as down.
    sendKey(sf::Keyboard::Unknown, true);
    sendKey(sf::Keyboard::KeyCount, false);
    input.update();

    EXPECT_TRUE(input.isKeyDown(sf::Keyboard::Right)); // held without a release event
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code) {
        if (code != sf::Keyboard::Right) {
            EXPECT_FALSE(input.isKeyDown(code)) << code;
        }
    }
}

TEST(InputManager, ActionsAnswerForTheirPlayersKey)
{
    InputManager& input = quietKeyboard();
    // The same action name keeps a separate key for each player index.
    input.bind("left", sf::Keyboard::Left, 0);
    input.bind("left", sf::Keyboard::A, 1);
    sendKey(sf::Keyboard::A, true);
    input.update();

    EXPECT_EQ(input.getKeyForAction("left", 0), sf::Keyboard::Left);
    EXPECT_EQ(input.getKeyForAction("left", 1), sf::Keyboard::A);
    // Only A was sent, so player 0's Left stays unpressed while player 1's action reads as pressed
    // and down.
    EXPECT_FALSE(input.isKeyPressed("left", 0));
    EXPECT_TRUE(input.isKeyPressed("left", 1));
    EXPECT_TRUE(input.isKeyDown("left", 1));
    EXPECT_FALSE(input.isKeyUp("left", 1));
}

TEST(InputManager, UnboundActionAnswersForKeyCodeZero)
{
    InputManager& input = quietKeyboard();
    input.unbind("jump", 2); // removing a binding that is not there does nothing
    sendKey(sf::Keyboard::A, true); // key code 0
    input.update();

    EXPECT_EQ(input.getKeyForAction("jump", 2), 0);
    // The unbound action resolves to 0, which is the A key just pressed, so it reads as pressed.
    EXPECT_TRUE(input.isKeyPressed("jump", 2));
}

TEST(InputManager, RebindingReplacesTheKeyAndUnbindRemovesIt)
{
    InputManager& input = quietKeyboard();
    input.bind("fire", sf::Keyboard::X, 3);
    input.bind("fire", sf::Keyboard::Y, 3);
    input.bind("shield", sf::Keyboard::Y, 3); // two actions may share a key
    EXPECT_EQ(input.getKeyForAction("fire", 3), sf::Keyboard::Y);
    EXPECT_EQ(input.getKeyForAction("shield", 3), sf::Keyboard::Y);
    // After unbind, the action falls back to 0 again.
    input.unbind("fire", 3);
    EXPECT_EQ(input.getKeyForAction("fire", 3), 0);
}

TEST(InputManager, ActionQueryWithBadPlayerWritesTheLineAtEveryCall)
{
    InputManager& input = quietKeyboard();
    sendKey(sf::Keyboard::A, true);
    input.update();
    ErrCapture err;

    // A player index of 4 is out of range; the call still answers 0 and writes a report line.
    EXPECT_EQ(input.getKeyForAction("left", 4), 0);
    EXPECT_TRUE(input.isKeyDown("left", -1)); // answers for key code 0, the A key

    // Two bad calls give two lines, one for each call, and each line names the source file and
    // line.
    EXPECT_EQ(countOccurrences(err.text(), " player out of bounds\n"), 2) << err.text();
    EXPECT_NE(err.text().find("InputManager.cpp Line: "), std::string::npos);
}

TEST(InputManagerDeathTest, BindWithBadPlayerIsAsserted)
{
    InputManager& input = quietKeyboard();
    // Binding and unbinding with an index out of range both go through the same report.
    EXPECT_ASSERTED_LINE(input.bind("left", sf::Keyboard::Q, 4), "player out of bounds");
    EXPECT_ASSERTED_LINE(input.unbind("left", 7), "player out of bounds");
}

TEST(InputManagerDeathTest, KeyCodeOutOfRangeIsAssertedAndAnswersFalse)
{
    InputManager& input = quietKeyboard();
    // Codes below 0 or at KeyCount are reported and answer false instead of reading a key.
    EXPECT_ASSERTED_LINE(EXPECT_FALSE(input.isKeyUp(-1)), "KeyCode out of bounds");
    EXPECT_ASSERTED_LINE(EXPECT_FALSE(input.isKeyReleased(sf::Keyboard::KeyCount)),
                         "KeyCode out of bounds");
}

TEST(InputManagerDeathTest, MousePositionWithoutWindowIsAsserted)
{
    InputManager& input = quietKeyboard();
    // No window was set, so after the report the position comes back as the origin.
    EXPECT_ASSERTED_LINE(EXPECT_EQ(input.getMousePosition(), sf::Vector2f(0.f, 0.f)),
                         "RenderWindow not set for getMousePosition.");
}
