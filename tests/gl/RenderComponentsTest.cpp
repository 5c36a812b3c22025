/*
 * Renders single components into a hidden 400 x 400 window and reads the pixels back. It checks
 * the sprite component drawn with its object's position and rotation, the camera component setting
 * the window's view, and the tile layer component drawing its tiles in order. Each case builds a
 * fresh HiddenWindow, so nothing drawn carries into the next case. Expected colours are checked at
 * chosen points with expectPixels.
 */
#include "CameraRenderComponent.h"
#include "GameObject.h"
#include "SpriteRenderComponent.h"
#include "TileLayerRenderComponent.h"

#include "HiddenWindow.h"
#include "LogLines.h"
#include "StreamCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/View.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
const sf::Color kRed = sf::Color::Red;
const sf::Color kGreen = sf::Color::Green;
const sf::Color kBlack = sf::Color::Black;

// 40 x 20: the left half red, the right half green, so a turn shows.
sf::Image halfAndHalfImage()
{
    sf::Image image = solidImage(40, 20, kRed);
    for (unsigned x = 20; x < 40; ++x)
        for (unsigned y = 0; y < 20; ++y)
            image.setPixel(x, y, kGreen);
    return image;
}

Tile solidTile(const sf::Texture& texture, float x, float y)
{
    // The sprite only points at the texture, so the texture must outlive the returned Tile.
    auto sprite = std::make_shared<sf::Sprite>(texture);
    sprite->setPosition(x, y);
    return Tile{sprite};
}
} // namespace

TEST(SpriteRenderComponent, IsDrawnWithItsObjectsTransformAboutTheTextureCentre)
{
    struct Case
    {
        const char* what;
        float rotation;
        std::vector<ExpectedPixel> pixels;
    };
    // The object stands at (200, 300); the picture covers 40 x 20 around it.
    const std::vector<Case> cases = {
        {"not turned",
         0.f,
         {{190, 300, kRed}, {210, 300, kGreen}, {182, 292, kRed}, {218, 308, kGreen},
          {200, 315, kBlack}, {225, 300, kBlack}, {175, 300, kBlack}}},
        // Turned clockwise on screen: the right half now points down.
        {"turned by 90 degrees",
         90.f,
         {{200, 290, kRed}, {200, 310, kGreen}, {192, 282, kRed}, {208, 318, kGreen},
          {215, 300, kBlack}, {185, 300, kBlack}, {200, 325, kBlack}, {200, 275, kBlack}}},
    };
    // Saved once, outside the loop, and loaded by path in each case.
    const std::string path = savedImage(halfAndHalfImage(), "half_and_half.png");

    for (const Case& testCase : cases) {
        HiddenWindow hidden;
        GameObject object("Police");
        object.setPosition(200.f, 300.f);
        // Degrees; SFML turns positive angles clockwise on screen, which is what the 90-degree
        // case expects.
        object.setRotation(testCase.rotation);
        SpriteRenderComponent sprite(object, hidden.window(), path);
        ASSERT_TRUE(sprite.init());

        // Unturned, the picture centred on (200, 300) covers x 180..220 and y 290..310, so (175,
        // 300) and (200, 315) stay black; turned by 90 degrees it covers x 190..210 and y
        // 280..320.
        sprite.draw();

        expectPixels(hidden.pixels(), testCase.pixels, testCase.what);
    }
}

TEST(SpriteRenderComponent, InitCentresTheOriginOnTheWholeTextureAndKeepsTheRectangle)
{
    struct Case
    {
        const char* what;
        bool setRectangle;
        sf::IntRect rectangle;
    };
    // The rectangle reads left, top, width, height.
    const std::vector<Case> cases = {
        {"a rectangle set before init", true, {1, 2, 5, 6}},
        {"no rectangle set: the whole texture", false, {0, 0, 33, 20}},
    };
    // 33 wide, so the centre falls at 16.5; the test expects the origin 16, a whole pixel.
    const std::string path = savedImage(solidImage(33, 20, kGreen), "odd_33x20.png");

    for (const Case& testCase : cases) {
        HiddenWindow hidden;
        GameObject object("Robber");
        SpriteRenderComponent sprite(object, hidden.window(), path);
        if (testCase.setRectangle)
            sprite.getSprite().setTextureRect(testCase.rectangle);

        ASSERT_TRUE(sprite.init()) << testCase.what;

        // The same origin in both cases: it follows the 33 x 20 texture, not the 5 x 6 rectangle.
        EXPECT_EQ(sprite.getSprite().getOrigin(), sf::Vector2f(16.f, 10.f)) << testCase.what;
        // When no rectangle was set, the test expects the texture's full size.
        EXPECT_EQ(sprite.getSprite().getTextureRect(), testCase.rectangle) << testCase.what;
        EXPECT_NE(sprite.getSprite().getTexture(), nullptr) << testCase.what;
    }
}

TEST(SpriteRenderComponent, AFailedLoadWritesItsLineAndDrawsNothing)
{
    HiddenWindow hidden;
    // A file in the temporary folder that nothing writes, so the load fails.
    const std::string path = ::testing::TempDir() + "no_such_texture.png";
    GameObject object("Police");
    object.setPosition(200.f, 200.f);
    const auto sprite = std::make_shared<SpriteRenderComponent>(object, hidden.window(), path);
    object.addComponent(sprite);
    ErrCapture err;

    // The failure is expected to come back through the object's init, not only through the
    // component's.
    EXPECT_FALSE(object.init());
    sprite->draw();

    // SFML's own line about the image comes first.
    const std::vector<std::string> lines = logLines(err.text(), "SpriteRenderComponent.cpp");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Could not load texture from " + path), 1)
        << err.text();
    EXPECT_EQ(lines.back(), "Could not initialize component of object Police");
    const sf::Image drawn = hidden.pixels();
    const sf::Image blank = solidImage(HiddenWindow::kSize, HiddenWindow::kSize, kBlack);
    // 4 bytes a pixel (RGBA), so every pixel of the 400 x 400 window is compared with black.
    EXPECT_TRUE(std::equal(drawn.getPixelsPtr(), drawn.getPixelsPtr() + 4 * HiddenWindow::kSize *
                                                                             HiddenWindow::kSize,
                           blank.getPixelsPtr()));
}

TEST(CameraRenderComponent, UpdateSetsTheFixedSizeAndCentreKeepingRotationAndViewport)
{
    HiddenWindow hidden;
    sf::RenderWindow& window = hidden.window();
    GameObject object("Camera");
    // The view has a rotation and a right-half viewport; update is expected to keep both while
    // replacing the size and centre.
    sf::View made(sf::FloatRect(0.f, 0.f, 400.f, 400.f));
    made.setRotation(30.f);
    made.setViewport(sf::FloatRect(0.5f, 0.f, 0.5f, 1.f));
    CameraRenderComponent camera(object, window, made);
    ASSERT_TRUE(camera.init());

    for (int frame = 0; frame < 2; ++frame) {
        camera.update(0.1f);
        const sf::View& view = window.getView();
        // 1500 x 1300 around (850, 750) spans x 100..1600 and y 100..1400 of the world.
        EXPECT_EQ(view.getSize(), sf::Vector2f(1500.f, 1300.f)) << "frame " << frame;
        EXPECT_EQ(view.getCenter(), sf::Vector2f(850.f, 750.f)) << "frame " << frame;
        EXPECT_FLOAT_EQ(view.getRotation(), 30.f) << "frame " << frame;
        EXPECT_EQ(view.getViewport(), sf::FloatRect(0.5f, 0.f, 0.5f, 1.f)) << "frame " << frame;
        // Another screen's view in between changes nothing for the next update.
        window.setView(sf::View(sf::FloatRect(5.f, 5.f, 50.f, 60.f)));
    }
}

TEST(CameraRenderComponent, ShowsTheWorldFromHundredToSixteenHundredByFourteenHundred)
{
    HiddenWindow hidden;
    sf::RenderWindow& window = hidden.window();
    sf::Texture white;
    ASSERT_TRUE(white.loadFromImage(solidImage(60, 60, sf::Color::White)));
    GameObject object("Camera");
    // Starts from the window's default view; update replaces its size and centre.
    CameraRenderComponent camera(object, window, window.getView());
    // One tile on the world's centre, one at the top-left corner of the view.
    TileLayerRenderComponent tiles(object, window,
                                   {"Floor", {solidTile(white, 820.f, 720.f), solidTile(white, 100.f, 100.f)}});

    camera.update(0.f);
    camera.draw();
    tiles.draw();

    // 1500 x 1300 squeezed into 400 x 400 gives about 0.267 pixels across and 0.308 down per world
    // unit. The centre tile at 820..880 by 720..780 lands near x 192..208 and y 191..209. The
    // corner tile lands in x 0..16 and y 0..18, so (20, 2), (2, 22) and (200, 180) stay black.
    expectPixels(hidden.pixels(),
                 {{200, 200, sf::Color::White}, {2, 2, sf::Color::White}, {20, 2, kBlack},
                  {2, 22, kBlack}, {200, 180, kBlack}, {398, 398, kBlack}},
                 "under the camera's view");
}

TEST(TileLayerRenderComponent, DrawsItsTilesInOrderWhereverItsObjectStands)
{
    // Two 20 x 20 tiles, red at (100, 100) and green at (110, 110).
    struct Case
    {
        const char* what;
        bool redFirst;
        bool moveObject;
        bool noTiles;
        // The colour expected at (115, 115), where both tiles overlap: that of the tile drawn
        // last.
        sf::Color overlap;
    };
    const std::vector<Case> cases = {
        {"red then green", true, false, false, kGreen},
        {"green then red", false, false, false, kRed},
        {"the object moved and turned", true, true, false, kGreen},
        {"a layer without tiles", true, false, true, kBlack},
    };
    sf::Texture redTexture;
    sf::Texture greenTexture;
    ASSERT_TRUE(redTexture.loadFromImage(solidImage(20, 20, kRed)));
    ASSERT_TRUE(greenTexture.loadFromImage(solidImage(20, 20, kGreen)));

    for (const Case& testCase : cases) {
        HiddenWindow hidden;
        const Tile red = solidTile(redTexture, 100.f, 100.f);
        const Tile green = solidTile(greenTexture, 110.f, 110.f);
        // noTiles leaves the layer empty, so every checked point stays black.
        TileLayer layer{"Floor", {}};
        if (!testCase.noTiles)
            layer.tiles = testCase.redFirst ? std::vector<Tile>{red, green} : std::vector<Tile>{green, red};
        GameObject tileMap("TileMap");
        // Moving and turning the object is expected to change nothing; the tiles appear where
        // their own sprites stand.
        if (testCase.moveObject) {
            tileMap.setPosition(50.f, 70.f);
            tileMap.setRotation(45.f);
        }
        TileLayerRenderComponent component(tileMap, hidden.window(), layer);
        ASSERT_TRUE(component.init());

        component.update(0.1f);
        component.draw();

        const sf::Color redAlone = testCase.noTiles ? kBlack : kRed;
        const sf::Color greenAlone = testCase.noTiles ? kBlack : kGreen;
        // Red covers 100..120 and green 110..130, so (104, 104) is red only, (125, 125) green only
        // and (115, 115) both.
        expectPixels(hidden.pixels(),
                     {{115, 115, testCase.overlap}, {104, 104, redAlone}, {125, 125, greenAlone},
                      {135, 135, kBlack}, {95, 95, kBlack}},
                     testCase.what);
    }
}
