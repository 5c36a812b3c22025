/*
 * Pins down when GameStateManager switches screens. changeState only records a request. The next
 * update applies it by calling exit on the old screen and init on the new one, and only then
 * updates the new screen; draw goes to whichever screen is current. RecordingState writes every
 * call into the fixture's journal as name.call and can run onCall from inside the call, which lets
 * tests ask for a switch in the middle of update, exit or init. Further cases cover repeated and
 * superseded requests, re-entry, re-registration, destruction and unknown names.
 */
#include "GameState.h"
#include "GameStateManager.h"

#include "AssertedCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A screen that writes every call it gets into a shared journal, and can run
// an action from inside any of them.
class RecordingState : public GameState
{
public:
    // None of the overrides below touches what the base was given, so both pointers can be null.
    RecordingState(std::string name, std::vector<std::string>& journal)
        : GameState(nullptr, nullptr), m_name(std::move(name)), m_journal(journal)
    {
    }

    void init() override { record("init"); }
    void exit() override { record("exit"); }
    void update(float) override { record("update"); }
    void draw() override { record("draw"); }

    // Runs after the journal entry and receives the call's name; when it is left empty, record
    // only writes the entry.
    std::function<void(const std::string&)> onCall;

private:
    void record(const std::string& call)
    {
        m_journal.push_back(m_name + "." + call);
        if (onCall)
            onCall(call);
    }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

class GameStateManagerTest : public ::testing::Test
{
protected:
    // manager is declared last, so it is destroyed before the screens and the journal it could
    // still reach.
    GameStateManagerTest()
        : menu(std::make_shared<RecordingState>("menu", journal)),
          play(std::make_shared<RecordingState>("play", journal))
    {
        manager.registerState("MenuState", menu);
        manager.registerState("MainState", play);
    }

    // Runs one frame as the shell does: update, then draw.
    void frame()
    {
        // update comes before draw, so a switch applied at the start of update is already current
        // when draw runs.
        manager.update(1.f / 60.f);
        manager.draw();
    }

    std::vector<std::string> journal;
    std::shared_ptr<RecordingState> menu;
    std::shared_ptr<RecordingState> play;
    GameStateManager manager;
};

using Journal = std::vector<std::string>;
} // namespace

TEST_F(GameStateManagerTest, DoesNothingWithoutACurrentScreen)
{
    frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameStateManagerTest, SwitchTakesEffectAtTheNextUpdate)
{
    manager.changeState("MenuState");
    EXPECT_TRUE(journal.empty());
    // The request made above is applied only here, so init, update and draw all fall into this one
    // frame.
    frame();
    EXPECT_EQ(journal, (Journal{"menu.init", "menu.update", "menu.draw"}));
}

TEST_F(GameStateManagerTest, FrameOfTheRequestBelongsToTheOldScreen)
{
    manager.changeState("MenuState");
    frame();
    // The request comes from inside menu's update, so that frame's draw still goes to menu. The
    // swap happens at the start of the following update.
    menu->onCall = [this](const std::string& call) {
        if (call == "update")
            manager.changeState("MainState");
    };
    journal.clear();
    frame();
    menu->onCall = nullptr;
    frame();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw", "menu.exit", "play.init",
                                "play.update", "play.draw"}));
}

TEST_F(GameStateManagerTest, AskingForTheCurrentScreenDoesNothing)
{
    manager.changeState("MenuState");
    frame();
    journal.clear();
    // Asking for the screen already shown calls neither exit nor init.
    manager.changeState("MenuState");
    frame();
    frame();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw", "menu.update", "menu.draw"}));
}

TEST_F(GameStateManagerTest, LastRequestOfAFrameWins)
{
    manager.changeState("MenuState");
    frame();
    journal.clear();
    manager.changeState("MainState");
    // The second request replaces the first, and because it names the current screen, nothing
    // changes.
    manager.changeState("MenuState");
    frame();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw"}));
}

TEST_F(GameStateManagerTest, RequestsMadeInsideExitOrInitAreDropped)
{
    manager.changeState("MenuState");
    frame();
    // Both hooks ask to go back to the menu while the switch to play is under way, yet the journal
    // shows that play stays current.
    menu->onCall = [this](const std::string& call) {
        if (call == "exit")
            manager.changeState("MenuState");
    };
    play->onCall = [this](const std::string& call) {
        if (call == "init")
            manager.changeState("MenuState");
    };
    manager.changeState("MainState");
    frame();
    journal.clear();
    frame();
    EXPECT_EQ(journal, (Journal{"play.update", "play.draw"}));
}

TEST_F(GameStateManagerTest, ReenteringAScreenCallsItsInitAgain)
{
    // Each update applies one switch, so a screen that is entered again gets a fresh init after
    // the other screen's exit.
    for (const char* name : {"MainState", "MenuState", "MainState"}) {
        manager.changeState(name);
        manager.update(0.f);
    }
    EXPECT_EQ(journal, (Journal{"play.init", "play.update", "play.exit", "menu.init",
                                "menu.update", "menu.exit", "play.init", "play.update"}));
}

TEST_F(GameStateManagerTest, RegisteringANameAgainReplacesTheScreen)
{
    auto other = std::make_shared<RecordingState>("other", journal);
    // The new screen replaces menu under the same name. findState gives the raw pointer, or
    // nullptr for a name that was never registered.
    manager.registerState("MenuState", other);
    EXPECT_EQ(manager.findState("MenuState"), other.get());
    EXPECT_EQ(manager.findState("Nowhere"), nullptr);
}

TEST_F(GameStateManagerTest, DestructionCallsNoExit)
{
    {
        // Shares the fixture's menu, so its calls land in the same journal; leaving the scope
        // writes no menu.exit.
        GameStateManager local;
        local.registerState("MenuState", menu);
        local.changeState("MenuState");
        local.update(0.f);
    }
    EXPECT_EQ(journal, (Journal{"menu.init", "menu.update"}));
}

TEST_F(GameStateManagerTest, UnknownNameIsReportedAndDropsThePendingSwitch)
{
    manager.changeState("MenuState");
    frame();
    journal.clear();
    manager.changeState("MainState");
    EXPECT_ASSERTED_LINE(manager.changeState("MainStat"), "State could not be found");
#ifdef NDEBUG
    frame();
    EXPECT_EQ(journal, (Journal{"menu.update", "menu.draw"}));
#endif
}
