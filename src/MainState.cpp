#include "MainState.h"

#include "GameStateManager.h"
#include "InputManager.h"

bool MainState::isRunning = false;

void MainState::init()
{
    isRunning = true;
}

void MainState::update(float)
{
    if (InputManager::getInstance().isKeyPressed("Exit", 0)) {
        isRunning = false;
        m_gameStateManager->changeState("MenuState");
    }
}

void MainState::draw()
{
}
