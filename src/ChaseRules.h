#pragma once

#include <string>

// The two players of a round, as the map names them, and their full speeds.
// The play screen gives them these speeds at the start of a round and the end
// of a slow-down gives them back.

/// Id of the player who catches.
inline const std::string kPoliceId = "Police";
/// Id of the player who runs.
inline const std::string kRobberId = "Robber";
/// Speed factors of PlayerMoveComponent (pixels per second x 60).
constexpr float kPoliceSpeed = 55000.f;
constexpr float kRobberSpeed = 50000.f;
