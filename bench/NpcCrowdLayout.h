#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

// The npc-crowd benchmark level: static boxes, a player point and agents with 4-waypoint loops.
// Text lines: "box cx cy cz hx hy hz", "player x y z", "agent i" + 4 x y z triples; '#' comments.
struct NpcCrowdLayout {
  struct Box {
    glm::vec3 center, halfExtents;
  };
  std::vector<Box> boxes;
  glm::vec3 player{0.0f};
  std::vector<std::array<glm::vec3, 4>> agents; // by index

  // False with a message naming the line on a malformed file.
  bool Load(const std::string& path, std::string& error);
  static std::string DefaultPath(); // the copy in bench/fixtures
};
