/*
 * Tests SpriteManager, which files render components into named layers as RenderableCreateEvents
 * arrive on the shared EventBus, and draws those layers in a given order once a camera is set. The
 * fixture keeps one manager over a window that is never opened and hands out one
 * RecordingComponent per name. drawFrame returns the names reached by one draw. Each round runs
 * init, the announcements, setCamera and setLayerOrder, draw, then exit. A last test draws real
 * tile layers into a hidden window to see which layer ends on top.
 */
#include "SpriteManager.h"

#include "CameraRenderComponent.h"
#include "EventBus.h"
#include "GameObject.h"
#include "IRenderComponent.h"
#include "RenderableCreateEvent.h"
#include "TileLayerRenderComponent.h"

#include "HiddenWindow.h"
#include "LogLines.h"
#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Draws nothing; writes its name into the frame's list of drawn components.
class RecordingComponent : public IRenderComponent
{
public:
    // Keeps a reference to the caller's list, which must outlive the component; the fixture's
    // m_drawn does.
    RecordingComponent(GameObject& gameObject, sf::RenderWindow& window, std::string name,
                       std::vector<std::string>& drawn)
        : IRenderComponent(gameObject, window), m_name(std::move(name)), m_drawn(drawn)
    {
    }

    bool init() override { return true; }
    void update(float) override {}
    void draw() override { m_drawn.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_drawn;
};

void announce(const std::string& layer, IRenderComponent& component)
{
    // Goes through the EventBus rather than the manager, so a component is filed only while a
    // manager is listening, between init and exit.
    EventBus::getInstance().fireEvent(std::make_shared<RenderableCreateEvent>(layer, component));
}

std::vector<std::string> managerLines(const ErrCapture& err)
{
    // Keeps only the lines written from SpriteManager.cpp, so notices from elsewhere do not
    // disturb the comparisons.
    return logLines(err.text(), "SpriteManager.cpp");
}

// The play screen's pieces around a SpriteManager: a window that is never
// opened (nothing is really drawn), one object carrying named recording
// components, and a camera.
class SpriteManagerTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so m_window exists before m_manager and
    // m_camera take it.
    SpriteManagerTest() : m_manager(m_window), m_camera(m_object, m_window, sf::View()) {}

    ~SpriteManagerTest() override
    {
        // Keeps exit's listener-removal notice out of the test's output.
        ErrCapture quiet;
        m_manager.exit();
    }

    RecordingComponent& component(const std::string& name)
    {
        // operator[] makes an empty slot on first use, and the same name then returns the same
        // object, so a component can be announced, removed or looked up again by name.
        auto& slot = m_components[name];
        if (!slot)
            slot = std::make_shared<RecordingComponent>(m_object, m_window, name, m_drawn);
        return *slot;
    }

    /// The names of the components one draw() reached, in order.
    std::vector<std::string> drawFrame()
    {
        // Cleared first, so the result holds only this draw's components.
        m_drawn.clear();
        m_manager.draw();
        return m_drawn;
    }

    sf::RenderWindow m_window;
    GameObject m_object{"TileMap"};
    SpriteManager m_manager;
    CameraRenderComponent m_camera;
    std::map<std::string, std::shared_ptr<RecordingComponent>> m_components;
    std::vector<std::string> m_drawn;
};
} // namespace

TEST_F(SpriteManagerTest, DrawsTheOrderedLayersEachInAnnouncementOrder)
{
    struct Filing
    {
        std::string layer;
        std::string component;
    };
    struct Case
    {
        const char* what;
        std::vector<Filing> filings;
        std::vector<std::string> order;
        std::vector<std::string> drawn;
        std::vector<std::string> lines;
    };
    // For example, in the first case Floor holds grass then road, so the order Floor, Background,
    // GameObjects draws grass, road, wall, police.
    const std::vector<Case> cases = {
        {"layers in the given order, whatever order they were announced in",
         {{"GameObjects", "police"}, {"Floor", "grass"}, {"Background", "wall"}, {"Floor", "road"}},
         {"Floor", "Background", "GameObjects"},
         {"grass", "road", "wall", "police"},
         {}},
        {"a layer missing from the order is never drawn",
         {{"Floor", "grass"}, {"Roof", "chimney"}},
         {"Floor"},
         {"grass"},
         {}},
        {"a name twice in the order is drawn twice", {{"Floor", "grass"}}, {"Floor", "Floor"},
         {"grass", "grass"}, {}},
        {"an empty order draws nothing", {{"Floor", "grass"}}, {}, {}, {}},
        {"a component announced for another layer moves there",
         {{"Floor", "police"}, {"GameObjects", "robber"}, {"GameObjects", "police"}},
         {"Floor", "GameObjects"},
         {"robber", "police"},
         {"Removing component from layer, before adding to new layer. from Floor to GameObjects"}},
        {"a component announced again for its own layer moves to the end",
         {{"Floor", "grass"}, {"Floor", "road"}, {"Floor", "grass"}},
         {"Floor"},
         {"road", "grass"},
         {"Removing component from layer, before adding to new layer. from Floor to Floor"}},
    };

    for (const Case& testCase : cases) {
        // New components for each case.
        m_components.clear();
        // The manager is expected to listen again after the previous case's exit.
        m_manager.init();
        ErrCapture err;
        for (const Filing& filing : testCase.filings)
            announce(filing.layer, component(filing.component));
        m_manager.setCamera(&m_camera);
        m_manager.setLayerOrder(testCase.order);

        EXPECT_EQ(drawFrame(), testCase.drawn) << testCase.what;
        // A second frame must give the same list: drawing neither consumes nor reorders the
        // layers.
        EXPECT_EQ(drawFrame(), testCase.drawn) << testCase.what << ", second frame";
        EXPECT_EQ(managerLines(err), testCase.lines) << testCase.what;

        // exit's own notices are kept out of err, which has already been checked.
        ErrCapture quiet;
        m_manager.exit();
    }
}

TEST_F(SpriteManagerTest, AnOrderedLayerThatNoComponentBearsIsReportedOncePerRound)
{
    // The second round checks that exit and init reset the once-only notices.
    for (int round = 0; round < 2; ++round) {
        m_manager.init();
        announce("Floor", component("grass"));
        m_manager.setCamera(&m_camera);
        // Background and GameObjects hold no component, so over two frames each is named once.
        m_manager.setLayerOrder({"Floor", "Background", "GameObjects"});
        ErrCapture err;

        EXPECT_EQ(drawFrame(), std::vector<std::string>{"grass"}) << "round " << round;
        EXPECT_EQ(drawFrame(), std::vector<std::string>{"grass"}) << "round " << round;

        EXPECT_EQ(managerLines(err), (std::vector<std::string>{
                                         "Layer with this name not defined: Background",
                                         "Layer with this name not defined: GameObjects"}))
            << "round " << round;
        ErrCapture quiet;
        m_manager.exit();
    }
}

TEST_F(SpriteManagerTest, WithoutACameraDrawIsReportedOncePerRoundAndDrawsNoLayer)
{
    for (int round = 0; round < 2; ++round) {
        m_manager.init();
        announce("Floor", component("grass"));
        // No setCamera here: over three frames the test expects one notice and nothing drawn.
        m_manager.setLayerOrder({"Floor"});
        ErrCapture err;

        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(drawFrame().empty()) << "round " << round << ", frame " << frame;

        EXPECT_EQ(managerLines(err), std::vector<std::string>{"Camera is nullptr"})
            << "round " << round;
        ErrCapture quiet;
        m_manager.exit();
    }
}

TEST_F(SpriteManagerTest, RemoveComponentTakesItOutAndLeavesItsLayerDefined)
{
    m_manager.init();
    announce("Floor", component("grass"));
    announce("Floor", component("road"));
    m_manager.setCamera(&m_camera);
    m_manager.setLayerOrder({"Floor"});
    ErrCapture err;

    // Removing or looking up a component that was never filed writes nothing and gives an empty
    // layer name.
    m_manager.removeComponent(&component("never filed"));
    EXPECT_EQ(m_manager.getLayer(&component("never filed")), "");
    EXPECT_EQ(m_manager.getLayer(&component("road")), "Floor");
    EXPECT_EQ(drawFrame(), (std::vector<std::string>{"grass", "road"}));

    m_manager.removeComponent(&component("grass"));
    m_manager.removeComponent(&component("road"));
    EXPECT_EQ(m_manager.getLayer(&component("road")), "");
    EXPECT_TRUE(drawFrame().empty());
    EXPECT_TRUE(err.text().empty()) << err.text();
}

TEST_F(SpriteManagerTest, ExitForgetsTheRoundAndStopsListening)
{
    m_manager.init();
    announce("Floor", component("grass"));
    auto tileSet = std::make_shared<sf::Texture>();
    const std::weak_ptr<sf::Texture> watchTileSet = tileSet;
    // tileSet is reset next, so only the manager's copy keeps the texture alive; the weak pointer
    // expiring after exit shows that exit let go of it.
    m_manager.setTileSets({{"city", tileSet}});
    tileSet.reset();
    m_manager.setCamera(&m_camera);
    m_manager.setLayerOrder({"Floor"});
    EXPECT_FALSE(watchTileSet.expired()) << "the manager keeps the tileset textures";
    ErrCapture err;

    m_manager.exit();

    EXPECT_TRUE(watchTileSet.expired());
    // One listener is removed: the manager subscribed once, in init.
    EXPECT_EQ(countOccurrences(err.text(), "Removed m_listener with given m_id. "), 1);
    EXPECT_EQ(m_manager.getLayer(&component("grass")), "");
    // After exit no manager is listening, so nothing is filed.
    announce("Floor", component("road"));
    EXPECT_EQ(m_manager.getLayer(&component("road")), "") << "announced after exit";

    // The next round knows nothing of the former one: no camera, no order,
    // and a former component is filed without a notice.
    m_manager.init();
    // Cleared after init, so only this round's lines are compared.
    err.clear();
    // grass was filed in the former round, yet no move notice is expected, because exit forgot
    // that filing.
    announce("GameObjects", component("grass"));
    EXPECT_EQ(m_manager.getLayer(&component("grass")), "GameObjects");
    EXPECT_TRUE(drawFrame().empty());
    EXPECT_EQ(managerLines(err), std::vector<std::string>{"Camera is nullptr"});
}

TEST(SpriteManager, TheLaterLayerWinsWhereLayersOverlap)
{
    // Two tile layers overlapping over (40..60, 40..60): red on "Floor",
    // green on "GameObjects".
    const sf::Color red = sf::Color::Red;
    const sf::Color green = sf::Color::Green;
    const sf::Color black = sf::Color::Black;
    struct Case
    {
        const char* what;
        std::vector<std::string> order;
        std::vector<ExpectedPixel> pixels;
    };
    const std::vector<Case> cases = {
        {"floor first", {"Floor", "GameObjects"}, {{50, 50, green}, {30, 30, red}, {70, 70, green}}},
        {"floor last", {"GameObjects", "Floor"}, {{50, 50, red}, {30, 30, red}, {70, 70, green}}},
        {"only the floor", {"Floor"}, {{50, 50, red}, {30, 30, red}, {70, 70, black}}},
    };

    for (const Case& testCase : cases) {
        HiddenWindow hidden;
        sf::RenderWindow& window = hidden.window();
        sf::Texture redTexture;
        sf::Texture greenTexture;
        ASSERT_TRUE(redTexture.loadFromImage(solidImage(40, 40, red)));
        ASSERT_TRUE(greenTexture.loadFromImage(solidImage(40, 40, green)));
        // Each tile's sprite points at a texture that lives until the end of the case.
        const auto tileOf = [](const sf::Texture& texture, float x, float y) {
            auto sprite = std::make_shared<sf::Sprite>(texture);
            sprite->setPosition(x, y);
            return Tile{sprite};
        };
        GameObject tileMap("TileMap");
        // Red covers 20..60 and green 40..80, so (50, 50) lies in both, (30, 30) in red only and
        // (70, 70) in green only.
        TileLayerRenderComponent floor(tileMap, window, {"Floor", {tileOf(redTexture, 20.f, 20.f)}});
        TileLayerRenderComponent objects(tileMap, window,
                                         {"GameObjects", {tileOf(greenTexture, 40.f, 40.f)}});
        CameraRenderComponent camera(tileMap, window, window.getView());
        SpriteManager manager(window);
        manager.init();
        // Sent on the shared bus; this case's manager, initialised just above, is the one that
        // receives them.
        announce("Floor", floor);
        announce("GameObjects", objects);
        manager.setCamera(&camera);
        manager.setLayerOrder(testCase.order);

        manager.draw();

        expectPixels(hidden.pixels(), testCase.pixels, testCase.what);
        ErrCapture quiet;
        // Stops this case's manager listening before it goes out of scope.
        manager.exit();
    }
}
