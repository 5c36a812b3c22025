/*
 * Runs the picture screen through a GameStateManager: it fills the window with a picture file and,
 * on Select, asks for the play screen. The fixture registers the picture screen with a per-test
 * file path, and a counting state under the name MainState. frame() updates, draws and reads the
 * window back before display. Switches that are asked for are applied only by the next update.
 */
#include "Game.h"
#include "GameStateManager.h"
#include "InputManager.h"
#include "PictureState.h"

#include "KeyboardInput.h"
#include "StreamCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Counts init() calls, so the tests can tell when the play screen has been entered.
class CountingState : public GameState
{
public:
    CountingState() : GameState(nullptr, nullptr) {}
    void init() override { ++inits; }
    void update(float) override {}
    void draw() override {}
    int inits = 0;
};

// A 1700 x 1500 picture in four coloured quarters.
void writeQuarters(const std::string& path)
{
    // Red top-left, green top-right and bottom-left, blue bottom-right, split at 850 and 750. It
    // is larger than the 1024 x 768 window, so filling the window means scaling it down.
    sf::Image image;
    image.create(1700, 1500, sf::Color::Red);
    for (unsigned int y = 0; y < 1500; ++y)
        for (unsigned int x = 0; x < 1700; ++x)
            if (x >= 850 || y >= 750)
                image.setPixel(x, y, x >= 850 && y >= 750 ? sf::Color::Blue : sf::Color::Green);
    // An ASSERT inside a void helper returns only from the helper; the calling test carries on.
    ASSERT_TRUE(image.saveToFile(path));
}

void pressSelect()
{
    // Binds Select to Space for player 0, then presses, polls and releases; the press stays new
    // until the next poll.
    InputManager& input = InputManager::getInstance();
    input.bind("Select", sf::Keyboard::Space, 0);
    sendKey(sf::Keyboard::Space, true);
    input.update();
    sendKey(sf::Keyboard::Space, false);
}

class PictureStateTest : public ::testing::Test
{
protected:
    PictureStateTest()
        // Tests run side by side: each needs a file of its own.
        : picturePath(testing::TempDir() + "picture_state_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"),
          play(std::make_shared<CountingState>())
    {
        // Clears a file left by an earlier run, so tests that never call writeQuarters really have
        // no picture.
        std::remove(picturePath.c_str());
        game.getWindow().create(sf::VideoMode(1024, 768), "PictureStateTest");
        manager.registerState("MainState", play);
        screen = std::make_shared<PictureState>(&manager, &game, picturePath);
        manager.registerState("Picture", screen);
        quietKeyboard();
    }

    ~PictureStateTest() override { std::remove(picturePath.c_str()); }

    // One frame as the shell runs it, read back from the window.
    sf::Image frame()
    {
        manager.update(1.f / 60.f);
        sf::RenderWindow& window = game.getWindow();
        window.clear(sf::Color::Black);
        manager.draw();
        sf::Texture shot;
        // The content is copied before display(), because after the buffers swap the back buffer
        // no longer holds this frame.
        shot.create(window.getSize().x, window.getSize().y);
        shot.update(window);
        window.display();
        return shot.copyToImage();
    }

    void enter()
    {
        manager.changeState("Picture");
    }

    void leave()
    {
        manager.changeState("MainState");
        // The zero-time update applies the switch to the play screen.
        manager.update(0.f);
    }

    std::string picturePath;
    Game game;
    GameStateManager manager;
    std::shared_ptr<CountingState> play;
    std::shared_ptr<PictureState> screen;
};
} // namespace

TEST_F(PictureStateTest, PictureFillsTheWindowFromTheFirstFrame)
{
    writeQuarters(picturePath);
    enter();
    const sf::Image shot = frame();
    EXPECT_EQ(shot.getPixel(10, 10), sf::Color::Red);
    // 1013 and 757 lie 10 pixels from the right and bottom edges of the 1024 x 768 window.
    EXPECT_EQ(shot.getPixel(1013, 10), sf::Color::Green);
    EXPECT_EQ(shot.getPixel(10, 757), sf::Color::Green);
    EXPECT_EQ(shot.getPixel(1013, 757), sf::Color::Blue);
    // The quarters meet in the middle of the window.
    EXPECT_EQ(shot.getPixel(505, 378), sf::Color::Red);
    // The window's midpoint is (512, 384); points a few pixels to either side fall in the red and
    // blue quarters.
    EXPECT_EQ(shot.getPixel(518, 390), sf::Color::Blue);
}

TEST_F(PictureStateTest, PictureIsReadOnceForTheWholeRun)
{
    writeQuarters(picturePath);
    enter();
    frame();
    leave();
    // The file is gone before the second entry, yet the test expects no error and the same
    // picture, so the file is not read again.
    std::remove(picturePath.c_str());

    ErrCapture err;
    enter();
    const sf::Image shot = frame();
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(shot.getPixel(1013, 757), sf::Color::Blue);
}

TEST_F(PictureStateTest, MissingPictureLeavesABlackScreenOnWhichSelectStillWorks)
{
    ErrCapture err;
    enter();
    const sf::Image shot = frame();
    EXPECT_EQ(countOccurrences(err.text(), "Could not load image\n"), 1) << err.text();
    EXPECT_EQ(shot.getPixel(512, 384), sf::Color::Black);

    pressSelect();
    frame();
    // Applies the switch asked for in the frame before.
    manager.update(0.f);
    EXPECT_EQ(play->inits, 1);
}

TEST_F(PictureStateTest, PictureThatAppearsLaterIsShownFromTheNextEntry)
{
    {
        ErrCapture err;
        enter();
        frame();
        leave();
    }
    writeQuarters(picturePath);
    enter();
    EXPECT_EQ(frame().getPixel(10, 10), sf::Color::Red);
}

TEST_F(PictureStateTest, SelectAsksForThePlayScreenOnlyInTheFrameOfThePress)
{
    writeQuarters(picturePath);
    enter();
    frame();
    pressSelect();
    frame();                       // the press is seen; the switch is asked for
    EXPECT_EQ(play->inits, 0);
    manager.update(0.f);           // and applied at the next update
    EXPECT_EQ(play->inits, 1);

    enter();
    InputManager::getInstance().update(); // Space is still down but no longer new
    frame();
    frame();
    EXPECT_EQ(play->inits, 1);
}
