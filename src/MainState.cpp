/*
 * Builds one chase round each time the screen becomes current and tears it down when the screen is
 * left. init() subscribes the three managers, loads the city map into them, sets up the clock text
 * and the camera, and gives both players their speeds; any failure leaves the round unplayable.
 * update() checks the ways out, updates every object, and only after the countdown steps physics,
 * the event bus and the round clock. exit() unsubscribes the managers in an order that keeps
 * contact callbacks away from released objects.
 */
#include "MainState.h"

#include "CameraRenderComponent.h"
#include "ChaseRules.h"
#include "ErrorLine.h"
#include "EventBus.h"
#include "Game.h"
#include "GameObject.h"
#include "GameStateManager.h"
#include "InputManager.h"
#include "PlayerMoveComponent.h"
#include "QuilTmxMap.h"
#include "RoundClock.h"
#include "TileMapLoader.h"

#include <SFML/System/Err.hpp>

#include <memory>
#include <string>

namespace
{
const std::string kAssetFolder = "../assets/";
const std::string kMapFile = "city.tmx";
const std::string kClockFont = "../assets/arial.ttf";
const sf::Vector2f kClockPosition(260.f, 300.f);
constexpr unsigned int kClockCharacterSize = 50;
constexpr float kStartDelaySeconds = 5.0f;
constexpr float kRoundSeconds = 40.0f;
} // namespace

bool MainState::isRunning = false;

MainState::MainState(GameStateManager* gameStateManager, Game* game)
    : GameState(gameStateManager, game),
      m_startDelay(kStartDelaySeconds),
      m_timeLeft(kRoundSeconds),
      m_spriteManager(game->getWindow())
{
}

void MainState::init()
{
    isRunning = true;
    m_timeLeft = kRoundSeconds;
    m_isPlayable = false;

    // The managers subscribe before the map loaders run, so they are already listening for
    // whatever the loaders announce.
    m_gameObjectManager.init();
    m_spriteManager.init();
    m_physicsManager.init();

    const std::string mapPath = kAssetFolder + kMapFile;
    QuilTmxMap* map = loadMap(mapPath);
    if (map == nullptr) {
        ERROR_LINE("Could not load tilemap " + mapPath);
        return;
    }
    TileMapLoader::loadTileLayers(map, kAssetFolder, m_spriteManager);
    TileMapLoader::loadObjectLayers(map, kAssetFolder, m_spriteManager);
    // The map is freed here, once both layer passes have read it.
    delete map;

    if (!m_font.loadFromFile(kClockFont)) {
        sf::err() << "Could not load font\n";
        return;
    }
    m_text.setPosition(kClockPosition);
    m_text.setString(roundClockText(m_timeLeft, 5));
    m_text.setFillColor(sf::Color::White);
    m_text.setFont(m_font);
    m_text.setCharacterSize(kClockCharacterSize);
    const sf::FloatRect bounds = m_text.getLocalBounds();
    // Centres the origin on the text so the position names its middle; the bounds are only
    // meaningful once the font, string and size above are set.
    m_text.setOrigin(bounds.width * 0.5f, bounds.height * 0.5f);

    sf::RenderWindow& window = m_game->getWindow();
    auto camera = std::make_shared<GameObject>("Camera");
    auto cameraComponent = std::make_shared<CameraRenderComponent>(*camera, window, window.getView());
    camera->addComponent(cameraComponent);
    camera->init();
    // The camera is added directly, not through an event.
    m_gameObjectManager.addGameObject(camera);
    m_spriteManager.setCamera(cameraComponent.get());

    m_spriteManager.setLayerOrder({"Floor", "Background", "GameObjects"});

    m_startDelay = kStartDelaySeconds;
    const std::shared_ptr<PlayerMoveComponent> police = findSteering(kPoliceId);
    const std::shared_ptr<PlayerMoveComponent> robber = findSteering(kRobberId);
    if (!police || !robber)
        return;
    police->setSpeed(kPoliceSpeed);
    robber->setSpeed(kRobberSpeed);
    m_isPlayable = true;
}

std::shared_ptr<PlayerMoveComponent> MainState::findSteering(const std::string& id)
{
    // A missing object is reported by the lookup itself.
    const std::shared_ptr<GameObject> player = m_gameObjectManager.getGameObject(id);
    if (!player)
        return nullptr;
    auto steering = player->getComponent<PlayerMoveComponent>();
    if (!steering)
        ERROR_LINE("Object " + id + " cannot steer: it needs an InputPlayerIdx");
    return steering;
}

void MainState::exit()
{
    // Physics stops listening to contacts and to the bus before the game objects, and the
    // components it lists, are released.
    m_physicsManager.exit();
    m_spriteManager.exit();
    m_gameObjectManager.exit();
}

void MainState::update(float deltaTime)
{
    // A round that could not be built was reported once by init(); the
    // request is made here because one made inside init() would be dropped.
    if (!m_isPlayable) {
        switchTo("MenuState");
        return;
    }
    if (InputManager::getInstance().isKeyPressed("Exit", 0)) {
        switchTo("MenuState");
        return;
    }
    const auto police = m_gameObjectManager.getGameObject(kPoliceId);
    if (police->getComponent<PlayerMoveComponent>()->hasCaughtRobber()) {
        switchTo("PoliceVictoryState");
        return;
    }

    for (const auto& entry : m_gameObjectManager.getGameObjects())
        entry.second->update(deltaTime);

    // During the countdown the objects still update, but physics, the event bus and the clock
    // stand still; at 60 frames a second the 5 s delay lasts about 300 frames.
    if (m_startDelay > 0.f) {
        m_startDelay -= deltaTime;
        return;
    }

    m_physicsManager.update(deltaTime);
    EventBus::getInstance().update(deltaTime);

    m_timeLeft -= deltaTime;
    m_text.setString(roundClockText(m_timeLeft, 4));
    // The clock has to go below zero, not merely reach it, for the robber to win.
    if (m_timeLeft < 0.f)
        switchTo("RobberVictoryState");
}

void MainState::draw()
{
    if (!m_isPlayable)
        return;
    m_spriteManager.draw();
    m_game->getWindow().draw(m_text);
}

void MainState::switchTo(const char* screen)
{
    // Clearing the flag makes PhysicsManager::EndContact ignore contacts from here on.
    isRunning = false;
    m_gameStateManager->changeState(screen);
}
