/*
 * Drives the play screen through a GameStateManager in a real window, frame by frame, using maps
 * that each test writes into a temporary assets folder. The fixture builds that folder, binds
 * keys, and registers the real play screen beside counting states for the title and both victory
 * screens. A test calls writeMap before startRound, because the play screen reads the map when it
 * is entered. frame() runs input, update, draw and display in that order. A round's end shows up
 * as an init() on one of the counting states, and that happens only on the update after a switch
 * is asked for.
 */
#include "Game.h"
#include "GameState.h"
#include "GameStateManager.h"
#include "InputManager.h"
#include "MainState.h"

#include "KeyboardInput.h"
#include "StreamCapture.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Stands in for the title and victory screens: counts its entries.
class CountingState : public GameState
{
public:
    // Both constructor pointers are null; none of the overridden methods below uses them.
    CountingState() : GameState(nullptr, nullptr) {}
    // A rise in entries is how the tests see that this screen was entered.
    void init() override { ++entries; }
    void update(float) override {}
    void draw() override {}
    int entries = 0;
};

// One sprite object of the map: its name, its position as written into the map, and the player who
// steers it.
struct Player
{
    const char* name;
    int x; // centre
    int y;
    // 0 picks the police texture and the keys bound for player 0 (arrows and Escape); 1 picks the
    // robber and A/D.
    int playerIdx;
};

// The whole map up to the objects: 20 x 20 tiles of 50 pixels, so a 1000 x 1000 world. It has one
// two-tile floor layer from ground.png, which the fixture generates, and it opens the GameObjects
// group that writeMap closes.
const char* const kMapHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="20" height="20" tilewidth="50" tileheight="50">
 <tileset firstgid="1" name="ground" tilewidth="50" tileheight="50">
  <image source="ground.png" width="100" height="50"/>
 </tileset>
 <layer name="Floor" width="2" height="1">
  <data encoding="csv">1,2</data>
 </layer>
 <objectgroup name="GameObjects">
)";

// Builds one 40 x 64 Sprite object with Texture and InputPlayerIdx properties; extraProperties is
// pasted inside <properties> as raw XML.
std::string spriteObject(const Player& player, const std::string& extraProperties = "")
{
    const std::string texture = player.playerIdx == 0 ? "police.png" : "robber.png";
    return "  <object name=\"" + std::string(player.name) + "\" type=\"Sprite\" x=\"" +
           std::to_string(player.x) + "\" y=\"" + std::to_string(player.y) +
           "\" width=\"40\" height=\"64\"><properties>"
           "<property name=\"Texture\" value=\"" + texture + "\"/>"
           "<property name=\"InputPlayerIdx\" value=\"" + std::to_string(player.playerIdx) +
           "\"/>" + extraProperties + "</properties></object>\n";
}

// A StopCollider rectangle given by position and size in map pixels.
std::string wall(const char* name, int x, int y, int width, int height)
{
    return "  <object name=\"" + std::string(name) + "\" type=\"StopCollider\" x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/>\n";
}

// Police below the robber on one street, facing each other.
std::string headOnObjects(int gap)
{
    // The police's y is the robber's plus the 64-pixel sprite height plus gap, so gap is the free
    // space between them; gap 200, for example, puts the police at y 564.
    const int robberY = 300;
    return spriteObject({"Robber", 300, robberY, 1}) +
           spriteObject({"Police", 300, robberY + 64 + gap, 0});
}

// Each player in a closed box of its own, so nobody can catch anybody.
std::string boxedObjects()
{
    // The outer walls leave 100..900 free on both axes, and Middle fills x 450..550, so the police
    // at x 200 and the robber at x 700 are on opposite sides of it.
    return spriteObject({"Police", 200, 500, 0}) + spriteObject({"Robber", 700, 500, 1}) +
           wall("Top", 0, 0, 1000, 100) + wall("Bottom", 0, 900, 1000, 100) +
           wall("Left", 0, 0, 100, 1000) + wall("Right", 900, 0, 100, 1000) +
           wall("Middle", 450, 0, 100, 1000);
}

// Test programs run side by side, each needs a folder of its own.
std::string currentTestName()
{
    // Uses the test's own name; a parameterized name such as
    // IsReportedOnceAndTheTitleComesBack/MissingMap has a slash that would make a nested path,
    // hence the replace.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

class MainStateTest : public ::testing::Test
{
protected:
    // A play field of its own: <tmp>/assets holds the test's map beside the
    // game's real pictures and font, and <tmp>/bin is the working directory,
    // so the play screen's "../assets/" finds them.
    MainStateTest()
        : m_previousDirectory(fs::current_path()),
          m_root(fs::path(testing::TempDir()) / ("kestrelmoor_" + currentTestName()))
    {
        // Resolved before the working directory changes below, relative to the directory the test
        // was started from.
        const fs::path gameAssets = fs::absolute("../assets");
        // Clears whatever an earlier run with the same name left behind; copy_file without options
        // fails on an existing target.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "assets");
        fs::create_directories(m_root / "bin");
        for (const char* name : {"police.png", "robber.png", "arial.ttf"})
            fs::copy_file(gameAssets / name, m_root / "assets" / name);
        // The tileset picture is generated here: 100 x 50 grey, matching the image size in
        // kMapHead, which gives the two 50-pixel tiles.
        sf::Image ground;
        ground.create(100, 50, sf::Color(40, 40, 40));
        ground.saveToFile((m_root / "assets" / "ground.png").string());
        // Only now is bin entered, so the play screen's ../assets resolves to m_root/assets.
        fs::current_path(m_root / "bin");

        m_game.getWindow().create(sf::VideoMode(1024, 768), "Kestrelmoor");
        m_manager.registerState("MenuState", m_menu);
        // Only the play screen is real; the other three names map to counting states, so switching
        // to them shows as an entry.
        m_manager.registerState("MainState", std::make_shared<MainState>(&m_manager, &m_game));
        m_manager.registerState("PoliceVictoryState", m_policeVictory);
        m_manager.registerState("RobberVictoryState", m_robberVictory);

        // InputManager is one shared instance, so every fixture binds its keys again.
        InputManager& input = InputManager::getInstance();
        input.bind("Exit", sf::Keyboard::Escape, 0);
        input.bind("left", sf::Keyboard::A, 1);
        input.bind("right", sf::Keyboard::D, 1);
        input.bind("left", sf::Keyboard::Left, 0);
        input.bind("right", sf::Keyboard::Right, 0);
        quietKeyboard();
    }

    ~MainStateTest() override
    {
        // Leave the play screen so the shared world is empty for the next test.
        m_manager.changeState("MenuState");
        // A switch is applied only at the next update, hence the zero-time update right after
        // asking for it.
        m_manager.update(0.f);
        // Restored before m_root is removed, because the working directory lies inside it.
        fs::current_path(m_previousDirectory);
        fs::remove_all(m_root);
    }

    // Must run before startRound, because the play screen reads ../assets/city.tmx when it is
    // entered; the MissingMap case relies on no file being written.
    void writeMap(const std::string& objects)
    {
        std::ofstream(m_root / "assets" / "city.tmx")
            << kMapHead << objects << " </objectgroup>\n</map>\n";
    }

    // Holds the key down for exactly one frame, so the press is new in that frame only.
    void tap(sf::Keyboard::Key code)
    {
        sendKey(code, true);
        frame();
        sendKey(code, false);
    }

    // One turn of the frame loop with a fixed frame time.
    void frame(float deltaTime = 1.f / 60.f)
    {
        // Input is polled before update, so this frame's update sees key changes made by sendKey
        // before the call.
        InputManager::getInstance().update();
        m_manager.update(deltaTime);
        sf::RenderWindow& window = m_game.getWindow();
        window.clear(sf::Color::Black);
        m_manager.draw();
        window.display();
    }

    void startRound()
    {
        // The zero-length first frame applies the switch and sets up the play screen without
        // advancing any clock.
        m_manager.changeState("MainState");
        frame(0.f);
    }

    // Runs frames until a screen other than the play screen is entered, at
    // most the given number; returns how many ran.
    int framesUntilRoundEnds(int atMost)
    {
        // The sum of entries into the three counting states; any change means the round has left
        // the play screen.
        const int before = m_menu->entries + m_policeVictory->entries + m_robberVictory->entries;
        // count starts at 1, so the value returned counts every frame run, including the frame of
        // the switch; atMost + 1 means the round did not end within the limit.
        for (int count = 1; count <= atMost; ++count) {
            frame();
            if (m_menu->entries + m_policeVictory->entries + m_robberVictory->entries != before)
                return count;
        }
        return atMost + 1;
    }

    fs::path m_previousDirectory;
    fs::path m_root;
    Game m_game;
    GameStateManager m_manager;
    std::shared_ptr<CountingState> m_menu = std::make_shared<CountingState>();
    std::shared_ptr<CountingState> m_policeVictory = std::make_shared<CountingState>();
    std::shared_ptr<CountingState> m_robberVictory = std::make_shared<CountingState>();
};

constexpr int kCountdownFrames = 300; // 5 seconds at 60 frames a second
} // namespace

TEST_F(MainStateTest, NobodyMovesDuringTheCountdown)
{
    // A 4-pixel gap. The test expects no output and a running round through the last countdown
    // frame.
    writeMap(headOnObjects(4));
    StreamCapture out(std::cout);
    startRound();
    // The zero-time entry frame plus kCountdownFrames - 1 frames stay just inside the 5-second
    // countdown.
    for (int count = 0; count < kCountdownFrames - 1; ++count)
        frame();
    EXPECT_TRUE(MainState::isRunning);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(m_policeVictory->entries, 0);
}

TEST_F(MainStateTest, CatchEndsTheRoundOnTheFrameAfterTheContact)
{
    writeMap(headOnObjects(200));
    StreamCapture out(std::cout);
    startRound();
    int frames = 0;
    // Bounded at one second past the countdown, so a round with no collision ends the loop instead
    // of hanging.
    while (out.text().find("Collision: ") == std::string::npos && frames < kCountdownFrames + 60) {
        frame();
        ++frames;
    }
    // The test expects the contact to be reported once from each side.
    ASSERT_NE(out.text().find("Collision: Police vs. Robber\n"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("Collision: Robber vs. Police\n"), std::string::npos);
    // 200 pixels at about 917 + 833 pixels a second close in about 7 frames.
    EXPECT_GT(frames, kCountdownFrames);
    // The upper bound of 12 leaves room around the expected 7 frames after the countdown.
    EXPECT_LT(frames, kCountdownFrames + 12);
    EXPECT_TRUE(MainState::isRunning);

    frame(); // sees the flag and asks for the police's victory
    // isRunning drops in the frame that asks for the switch, but the victory screen is entered
    // only at the following update, so entries is still 0 here.
    EXPECT_FALSE(MainState::isRunning);
    EXPECT_EQ(m_policeVictory->entries, 0);
    frame();
    EXPECT_EQ(m_policeVictory->entries, 1);
    EXPECT_EQ(m_robberVictory->entries, 0);
}

TEST_F(MainStateTest, RobberWinsInTheFirstFrameBelowZero)
{
    writeMap(boxedObjects());
    startRound();
    // The limit of 2500 frames after the countdown lies past a 40-second clock of 2400 frames, so
    // a round that never ends returns a value above the upper bound.
    const int frames = framesUntilRoundEnds(kCountdownFrames + 2500);
    EXPECT_EQ(m_robberVictory->entries, 1);
    EXPECT_EQ(m_policeVictory->entries, 0);
    // 5 seconds of countdown, then 40 of clock, then the frame of the switch.
    EXPECT_GE(frames, kCountdownFrames + 2400);
    // A window of 4 frames absorbs the rounding of 1/60-second steps and the frame of the switch.
    EXPECT_LE(frames, kCountdownFrames + 2404);
}

TEST_F(MainStateTest, ExitDuringTheCountdownGoesBackToTheTitle)
{
    writeMap(boxedObjects());
    startRound();
    // One plain frame first, so Escape falls within the countdown but not in the entry frame.
    frame();
    tap(sf::Keyboard::Escape);
    // isRunning clears in the tap's frame; the title is entered one frame later.
    EXPECT_FALSE(MainState::isRunning);
    frame();
    EXPECT_EQ(m_menu->entries, 1);
}

TEST_F(MainStateTest, ExitIsTestedBeforeTheCatch)
{
    // Gap 0: the sprites touch from the start, so contact comes as soon as movement is allowed.
    writeMap(headOnObjects(0));
    StreamCapture out(std::cout);
    startRound();
    // HasFailure stops the loop after a failed assertion; otherwise the loop waits for the first
    // collision line with no frame limit.
    while (out.text().find("Collision: ") == std::string::npos && !HasFailure())
        frame();
    tap(sf::Keyboard::Escape); // the flag is set and Exit pressed in one frame
    frame();
    // Exit wins over the catch: the title is entered and the police's victory never is.
    EXPECT_EQ(m_menu->entries, 1);
    EXPECT_EQ(m_policeVictory->entries, 0);
}

TEST_F(MainStateTest, EveryRoundBuildsAFreshWorldAndLeavingRemovesItsListeners)
{
    writeMap(boxedObjects());
    // Captures std::cerr across both rounds, where map loads and listener removals are reported.
    ErrCapture err;
    std::vector<unsigned long> removed;
    for (int round = 0; round < 2; ++round) {
        startRound();
        frame();
        tap(sf::Keyboard::Escape);
        frame();
    }
    EXPECT_EQ(m_menu->entries, 2);
    // Exactly two loads: each round loads the tilemap afresh.
    EXPECT_EQ(countOccurrences(err.text(), "Load tilemap with size: 20, 20 and tile-size: 50, 50\n"), 2);

    const std::string lines = err.text();
    // Pulls the id out of each removal notice, in the order they were written.
    const std::regex removal("Removed m_listener with given m_id\\. (\\d+)\\n");
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), removal);
         it != std::sregex_iterator(); ++it)
        removed.push_back(std::stoul((*it)[1]));
    // Each leave removes the object, sprite and physics listeners, newest
    // first; the second round subscribed under three new ids.
    ASSERT_EQ(removed.size(), 6u) << err.text();
    // Removals come newest first, so removed[2] is the lowest id of the first leave; for example,
    // ids 7, 8 and 9 give 9, 8, 7, 12, 11, 10.
    const unsigned long first = removed[2];
    EXPECT_EQ(removed, (std::vector<unsigned long>{first + 2, first + 1, first, first + 5,
                                                    first + 4, first + 3}));
}

// One way a round can fail to start: a file that is absent or map content that is unusable, with
// the error line expected exactly once.
struct UnplayableCase
{
    const char* name;
    bool hasMap;
    std::string objects;
    const char* missingAsset; // null: every asset is there
    // Counted as a substring, so it can be a whole line or, as in the steering case, only the
    // start of one.
    const char* expectedLine;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const UnplayableCase& unplayable, std::ostream* out)
{
    *out << unplayable.name;
}

// Reuses MainStateTest, so every case gets the same temporary assets and registered states.
class UnplayableRoundTest : public MainStateTest,
                            public ::testing::WithParamInterface<UnplayableCase>
{
};

TEST_P(UnplayableRoundTest, IsReportedOnceAndTheTitleComesBack)
{
    const UnplayableCase& unplayable = GetParam();
    // Without writeMap the folder has no city.tmx at all.
    if (unplayable.hasMap)
        writeMap(unplayable.objects);
    if (unplayable.missingAsset != nullptr)
        fs::remove(m_root / "assets" / unplayable.missingAsset);
    ErrCapture err;
    startRound();
    // The output up to entry; later holds only what the ten frames after it add.
    const std::string lines = err.text();
    // Ten frames give the requested return to the title time to be applied.
    for (int count = 0; count < 10; ++count)
        frame();
    EXPECT_EQ(m_menu->entries, 1);
    EXPECT_FALSE(MainState::isRunning);
    EXPECT_EQ(countOccurrences(err.text(), unplayable.expectedLine), 1) << err.text();
    // Nothing more is written once the title is back but the leaving notices.
    const std::string later = err.text().substr(lines.size());
    EXPECT_EQ(later.find("Line: "), std::string::npos) << later;
}

// Built at namespace scope before any test runs; this map has no Robber object at all.
const std::string kPoliceOnly = spriteObject({"Police", 200, 500, 0});
// A Robber sprite with a texture but no InputPlayerIdx property, placed beside the police.
const std::string kRobberWithoutSteering =
    kPoliceOnly + "  <object name=\"Robber\" type=\"Sprite\" x=\"700\" y=\"500\" width=\"40\" "
                  "height=\"64\"><properties><property name=\"Texture\" value=\"robber.png\"/>"
                  "</properties></object>\n";

// The last lambda names each instantiation after its case, and currentTestName turns that name
// into a folder.
INSTANTIATE_TEST_SUITE_P(
    MainState, UnplayableRoundTest,
    ::testing::Values(
        UnplayableCase{"MissingMap", false, "", nullptr, "Could not load tilemap ../assets/city.tmx\n"},
        UnplayableCase{"MissingFont", true, boxedObjects(), "arial.ttf", "Could not load font\n"},
        UnplayableCase{"MissingRobber", true, kPoliceOnly, nullptr,
                       "Could not find gameobject with m_id Robber\n"},
        UnplayableCase{"RobberThatCannotSteer", true, kRobberWithoutSteering, nullptr,
                       "Object Robber cannot steer"}),
    [](const ::testing::TestParamInfo<UnplayableCase>& info) { return info.param.name; });
