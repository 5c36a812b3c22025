// Frames per second of a round on the city map in a real window, beside the
// rate of an empty frame (clear and display only) in the same run, so the
// figure can be read against what the machine's renderer does at best.
// Run from bin/ so that "../assets/" is the asset folder.
#include "Game.h"
#include "GameStateManager.h"
#include "MainState.h"
#include "MenuState.h"
#include "PoliceVictoryState.h"
#include "RobberVictoryState.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Err.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
constexpr float kFrameSeconds = 1.f / 60.f;

double framesPerSecond(int frames, sf::Time elapsed)
{
    return frames / elapsed.asSeconds();
}
}

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 500;

    // The round's log lines are not what is measured.
    std::ostringstream quiet;
    std::streambuf* const errBuffer = sf::err().rdbuf(quiet.rdbuf());
    std::streambuf* const outBuffer = std::cout.rdbuf(quiet.rdbuf());

    Game game;
    sf::RenderWindow& window = game.getWindow();
    window.create(sf::VideoMode(1024, 768, 32), "Kestrelmoor");
    GameStateManager manager;
    manager.registerState("MenuState", std::make_shared<MenuState>(&manager, &game));
    manager.registerState("MainState", std::make_shared<MainState>(&manager, &game));
    manager.registerState("PoliceVictoryState",
                          std::make_shared<PoliceVictoryState>(&manager, &game));
    manager.registerState("RobberVictoryState",
                          std::make_shared<RobberVictoryState>(&manager, &game));

    sf::Clock clock;
    for (int frame = 0; frame < frames; ++frame) {
        window.clear(sf::Color::Black);
        window.display();
    }
    const sf::Time emptyTime = clock.getElapsedTime();

    manager.changeState("MainState");
    manager.update(0.f);
    manager.update(5.f); // ends the countdown, so every measured frame steps the world
    clock.restart();
    for (int frame = 0; frame < frames; ++frame) {
        manager.update(kFrameSeconds);
        window.clear(sf::Color::Black);
        manager.draw();
        window.display();
    }
    const sf::Time roundTime = clock.getElapsedTime();
    manager.changeState("MenuState"); // leaves the round as the game does
    manager.update(0.f);

    sf::err().rdbuf(errBuffer);
    std::cout.rdbuf(outBuffer);
    std::cout << "empty frame: " << framesPerSecond(frames, emptyTime) << " frames/s\n"
              << "round on city.tmx: " << framesPerSecond(frames, roundTime) << " frames/s ("
              << frames << " frames each)" << std::endl;
    return 0;
}
