/*
 * Reads the level's text file line by line into boxes, the player point and the agent loops, and
 * stops at the first bad line with a message that carries path and line number.
 */
#include "NpcCrowdLayout.h"

#include <fstream>
#include <sstream>

bool NpcCrowdLayout::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // Cleared only after the file has opened, so a failed open keeps the earlier contents, while a
  // bad line leaves the entries read before it.
  boxes.clear();
  agents.clear();
  std::string line;
  int lineNo = 0;
  auto bad = [&](const char* what) {
    error = path + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream s(line);
    std::string kind;
    if (!(s >> kind) || kind[0] == '#') continue;
    if (kind == "box") {
      Box b;
      if (!(s >> b.center.x >> b.center.y >> b.center.z >> b.halfExtents.x >> b.halfExtents.y >> b.halfExtents.z))
        return bad("box needs 6 numbers");
      boxes.push_back(b);
    } else if (kind == "player") {
      if (!(s >> player.x >> player.y >> player.z)) return bad("player needs 3 numbers");
    } else if (kind == "agent") {
      std::size_t index = 0;
      std::array<glm::vec3, 4> w;
      if (!(s >> index)) return bad("agent needs an index");
      for (glm::vec3& p : w)
        if (!(s >> p.x >> p.y >> p.z)) return bad("agent needs 4 waypoints");
      // An agent's index is its position in the vector, so with two agents stored only index 2 is
      // accepted; gaps and duplicates fail.
      if (index != agents.size()) return bad("agents out of order");
      agents.push_back(w);
    } else {
      return bad("unknown line");
    }
  }
  return true;
}

std::string NpcCrowdLayout::DefaultPath() { return std::string(BLACKLINE_BENCH_FIXTURES) + "/npc-crowd-layout.txt"; }
