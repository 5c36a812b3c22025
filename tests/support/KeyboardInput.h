#pragma once

class InputManager;

/// Hands the input manager a key press (down) or release, as the window would.
void sendKey(int keyCode, bool down);

/// The input manager is shared by the whole test program: brings every key up
/// and takes two snapshots, so a test starts from a quiet keyboard.
InputManager& quietKeyboard();
