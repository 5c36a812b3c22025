/*
 * Feeds synthetic key events straight into the shared InputManager, so tests can press and release
 * keys without a window.
 */
#include "KeyboardInput.h"

#include "InputManager.h"

#include <SFML/Window/Event.hpp>

void sendKey(int keyCode, bool down)
{
    sf::Event event;
    event.type = down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    // Zeroes the key event so alt, control, shift and system read false.
    event.key = {};
    event.key.code = static_cast<sf::Keyboard::Key>(keyCode);
    InputManager::getInstance().process(event);
}

InputManager& quietKeyboard()
{
    InputManager& input = InputManager::getInstance();
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code)
        sendKey(code, false);
    input.update();
    input.update();
    return input;
}
