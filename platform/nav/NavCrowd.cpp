/*
 * Moves agents over a navmesh, each along its own Detour path corridor. SetDestination searches a
 * polygon path and loads it into the corridor; Update then steps every active agent toward the
 * next corner, limits its acceleration, brakes before the end and lets the corridor keep it on the
 * mesh. Handles pair a slot index with a generation, and Find checks both before a method touches
 * an agent. One query object with its scratch buffers serves all agents, so even
 * RemainingDistance, though const, writes shared memory and must not overlap other calls.
 */
#include "platform/nav/internal/NavCrowd.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "platform/nav/internal/NavMesh.h"

namespace platform {

namespace {

// Size of the search node pool. A search that exhausts it yields a partial path marked
// DT_OUT_OF_NODES, which SetDestination treats as truncated.
constexpr int kQueryNodes = 4096;
constexpr int kLookAheadCorners = 4;
// A polygon must carry this flag bit to pass the query filter, both for placement and for paths.
constexpr std::uint16_t kWalkFlag = 1;
constexpr int kCornerMaxAge = 30; // frames

// Ignores height, since steering and arrival are decided on the ground plane.
float Dist2D(const float* a, const float* b) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}

// Replaces NaN and infinities with the lower bound and raises smaller values to it: a speed of -2
// or NaN becomes 0, a height of 0 becomes 0.01. StepAgent relies on this for its square root and
// its speed limits.
NavAgentParams Sanitized(NavAgentParams p) {
  auto clean = [](float v, float lo) { return std::isfinite(v) ? std::max(v, lo) : lo; };
  p.radius = clean(p.radius, 0.0f);
  p.height = clean(p.height, 0.01f);
  p.speed = clean(p.speed, 0.0f);
  p.acceleration = clean(p.acceleration, 0.0f);
  p.stoppingDistance = clean(p.stoppingDistance, 0.0f);
  return p;
}

} // namespace

struct NavCrowd::Query {
  // Nearest mesh point inside the box centre +/- ext; Detour alone may answer with a point outside it.
  bool Nearest(const glm::vec3& p, const glm::vec3& ext, dtPolyRef& ref, glm::vec3& out) {
    ref = 0;
    // Detour reports success even when no polygon is in range, so a zero ref has to be checked as
    // well.
    if (dtStatusFailed(query->findNearestPoly(&p.x, &ext.x, &filter, &ref, &out.x)) || !ref) return false;
    return !glm::any(glm::greaterThan(glm::abs(out - p), ext + 1e-4f));
  }

  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // Scratch for SetDestination and RemainingDistance, sized once in the constructor; the contents
  // mean nothing between calls.
  std::vector<dtPolyRef> path;
  std::vector<float> corners;
  ~Query() { dtFreeNavMeshQuery(query); }
};

struct NavCrowd::Agent {
  // Owns the agent's position, its polygon path and the path's end; Position and Destination read
  // from here.
  dtPathCorridor corridor;
  NavAgentParams params;
  glm::vec3 velocity{0.0f};
  glm::vec3 goal{0.0f};     // requested destination, for routes longer than one corridor
  // Raised on removal, so handles to the previous user of this slot stop matching.
  std::uint32_t generation = 0;
  // Place in active_, or -1 when unused. While active, active_[activeSlot] is this agent's own
  // index.
  std::int32_t activeSlot = -1;
  bool active = false;
  bool moving = false;      // has an unfinished path
  bool stopped = false;
  bool partial = false;     // the path ends short of the destination
  bool truncated = false;   // the path search ran out of room: plan again from its end
  // Corners ahead, kept while the agent walks straight at the first of them: the string-pulled
  // path from any point of that segment is the same, so they are searched again only when a corner
  // is passed, the mesh deflects the agent, the path changes, or they have aged.
  float corners[kLookAheadCorners * 3];
  unsigned char cornerFlags[kLookAheadCorners];
  int cornerCount = 0;
  int cornerAge = 0;
  bool cornersValid = false;
};

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings)
    : settings_(settings), query_(std::make_unique<Query>()) {
  settings_.maxAgents = std::clamp(settings_.maxAgents, 1, 65535);
  settings_.maxPathPolygons = std::clamp(settings_.maxPathPolygons, 2, 4096);
  settings_.placementExtents = glm::abs(settings_.placementExtents);
  settings_.destinationExtents = glm::abs(settings_.destinationExtents);
  settings_.cornerAcceptance = std::max(0.0f, settings_.cornerAcceptance);
  query_->filter.setIncludeFlags(kWalkFlag);
  query_->filter.setExcludeFlags(0);
  // findPath and findStraightPath are given this same limit, so the buffers must never be smaller
  // than maxPathPolygons.
  query_->path.resize(settings_.maxPathPolygons);
  query_->corners.resize(settings_.maxPathPolygons * 3);
  if (auto* nav = static_cast<const dtNavMesh*>(mesh.DetourMesh())) {
    query_->query = dtAllocNavMeshQuery();
    if (query_->query && dtStatusFailed(query_->query->init(nav, kQueryNodes))) {
      dtFreeNavMeshQuery(query_->query);
      // Null marks a crowd without a usable mesh and keeps ~Query from freeing it twice. AddAgent
      // then refuses everyone, so methods that first find an agent can dereference the query
      // unchecked.
      query_->query = nullptr;
    }
  }
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
  if (id.index < 0 || id.index >= static_cast<std::int32_t>(agents_.size())) return nullptr;
  Agent* a = agents_[id.index].get();
  return a->active && a->generation == id.generation ? a : nullptr;
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const { return const_cast<NavCrowd*>(this)->Find(id); }

bool NavCrowd::Contains(NavAgentId id) const { return Find(id) != nullptr; }

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
  if (!query_->query) return {};
  dtPolyRef ref = 0;
  glm::vec3 onMesh;
  // Placement is checked before a slot is taken, so a refused position leaves the lists untouched.
  if (!query_->Nearest(position, settings_.placementExtents, ref, onMesh)) return {};
  std::int32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // Freed slots are reused first, so agents_ grows only when all its slots are in use, and its
    // size can serve as the limit.
    if (static_cast<int>(agents_.size()) >= settings_.maxAgents) return {};
    index = static_cast<std::int32_t>(agents_.size());
    auto agent = std::make_unique<Agent>();
    // The corridor holds strictly fewer polygons than its capacity.
    if (!agent->corridor.init(settings_.maxPathPolygons + 1)) return {};
    agents_.push_back(std::move(agent));
  }
  Agent& a = *agents_[index];
  a.corridor.reset(ref, &onMesh.x);
  a.cornersValid = false;
  a.params = Sanitized(params);
  a.velocity = glm::vec3(0.0f);
  a.goal = onMesh;
  a.active = true;
  a.moving = a.stopped = a.partial = a.truncated = false;
  a.activeSlot = static_cast<std::int32_t>(active_.size());
  active_.push_back(index);
  return {index, a.generation};
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  Agent* a = Find(id);
  if (!a) return;
  // Swap-remove from the dense update list.
  const std::int32_t last = active_.back();
  // If the agent is itself the last entry, both writes store what is already there. Otherwise the
  // last agent moves into the gap and must learn its new slot before the pop. With slots [4, 7,
  // 9], removing 4 gives [9, 7].
  active_[a->activeSlot] = last;
  agents_[last]->activeSlot = a->activeSlot;
  active_.pop_back();
  a->active = false;
  a->activeSlot = -1;
  ++a->generation;
  free_.push_back(id.index);
}

// Drops the route but keeps the handle and the stopped flag. If no mesh is near the position, the
// agent stays where it was with its route intact.
bool NavCrowd::Warp(NavAgentId id, const glm::vec3& position) {
  Agent* a = Find(id);
  if (!a) return false;
  dtPolyRef ref = 0;
  glm::vec3 onMesh;
  if (!query_->Nearest(position, settings_.placementExtents, ref, onMesh)) return false;
  a->corridor.reset(ref, &onMesh.x);
  a->cornersValid = false;
  a->velocity = glm::vec3(0.0f);
  a->moving = a->partial = a->truncated = false;
  return true;
}

// Every failure returns before the agent is changed, so its old route survives. Velocity is kept,
// so a walking agent turns onto the new route without restarting from rest, and a stopped agent
// holds the route until Resume.
bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& target) {
  Agent* a = Find(id);
  if (!a) return false;
  dtNavMeshQuery& q = *query_->query;
  dtPolyRef endRef = 0;
  glm::vec3 end;
  if (!query_->Nearest(target, settings_.destinationExtents, endRef, end)) return false;
  const dtPolyRef startRef = a->corridor.getFirstPoly();
  int n = 0;
  const dtStatus st = q.findPath(startRef, endRef, a->corridor.getPos(), &end.x, &query_->filter, query_->path.data(),
                                 &n, settings_.maxPathPolygons);
  if (dtStatusFailed(st) || n == 0) return false;
  a->goal = end;
  a->partial = query_->path[n - 1] != endRef;
  // Tells a search that hit a limit from a goal that cannot be reached. Only the first is worth
  // planning again, which StepAgent does at the path's end.
  a->truncated = a->partial && (dtStatusDetail(st, DT_BUFFER_TOO_SMALL) || dtStatusDetail(st, DT_OUT_OF_NODES));
  glm::vec3 pathEnd = end;
  // The corridor's target must lie on its last polygon, so a partial path ends at that polygon's
  // point closest to the goal.
  if (a->partial) q.closestPointOnPoly(query_->path[n - 1], &end.x, &pathEnd.x, nullptr);
  a->corridor.setCorridor(&pathEnd.x, query_->path.data(), n);
  a->cornersValid = false;
  a->moving = true;
  return true;
}

void NavCrowd::ClearDestination(NavAgentId id) {
  if (Agent* a = Find(id)) {
    a->corridor.reset(a->corridor.getFirstPoly(), a->corridor.getPos());
    a->cornersValid = false;
    a->moving = a->partial = a->truncated = false;
    a->velocity = glm::vec3(0.0f);
  }
}

// Leaves the corridor and the moving flag alone, so Resume continues on the same path.
void NavCrowd::Stop(NavAgentId id) {
  if (Agent* a = Find(id)) {
    a->stopped = true;
    a->velocity = glm::vec3(0.0f);
  }
}

void NavCrowd::Resume(NavAgentId id) {
  if (Agent* a = Find(id)) a->stopped = false;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->stopped;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  if (Agent* a = Find(id)) a->params = Sanitized(params);
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
  const Agent* a = Find(id);
  return a ? a->params : NavAgentParams{};
}

void NavCrowd::SetSpeed(NavAgentId id, float speed) {
  // These values are positional and must follow the declaration order of NavAgentParams.
  if (Agent* a = Find(id)) a->params = Sanitized({a->params.radius, a->params.height, speed, a->params.acceleration,
                                                  a->params.stoppingDistance});
}

void NavCrowd::SetAcceleration(NavAgentId id, float acceleration) {
  if (Agent* a = Find(id)) a->params = Sanitized({a->params.radius, a->params.height, a->params.speed, acceleration,
                                                  a->params.stoppingDistance});
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->moving;
}

bool NavCrowd::PathPartial(NavAgentId id) const {
  const Agent* a = Find(id);
  return a && a->moving && a->partial;
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a) return glm::vec3(0.0f);
  // Without a path this is where the agent stands. For a partial path it is the reachable end, not
  // the requested goal.
  const float* t = a->moving ? a->corridor.getTarget() : a->corridor.getPos();
  return {t[0], t[1], t[2]};
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a) return glm::vec3(0.0f);
  const float* p = a->corridor.getPos();
  return {p[0], p[1], p[2]};
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  const Agent* a = Find(id);
  return a ? a->velocity : glm::vec3(0.0f);
}

// Sums the string-pulled path from corner to corner, height included. It runs a new search on each
// call instead of using the cached corners, which may cover just the next few.
float NavCrowd::RemainingDistance(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a || !a->moving) return 0.0f;
  dtNavMeshQuery& q = *query_->query;
  int n = 0;
  const int maxCorners = settings_.maxPathPolygons;
  q.findStraightPath(a->corridor.getPos(), a->corridor.getTarget(), a->corridor.getPath(), a->corridor.getPathCount(),
                     query_->corners.data(), nullptr, nullptr, &n, maxCorners);
  float total = 0.0f;
  const float* prev = a->corridor.getPos();
  for (int i = 0; i < n; ++i) {
    const float* c = &query_->corners[i * 3];
    total += dtVdist(prev, c);
    prev = c;
  }
  return total;
}

void NavCrowd::Update(float dt) {
  // Written as a negation so that NaN is rejected too; StepAgent divides by dt.
  if (!(dt > 0.0f) || !query_->query) return;
  for (std::size_t i = 0; i < active_.size(); ++i) StepAgent(active_[i], dt);
}

void NavCrowd::StepAgent(std::int32_t index, float dt) {
  Agent& a = *agents_[index];
  if (!a.moving || a.stopped) {
    a.velocity = glm::vec3(0.0f);
    return;
  }
  dtNavMeshQuery& q = *query_->query;
  auto refreshCorners = [&]() {
    dtPolyRef polys[kLookAheadCorners];
    a.cornerCount = a.corridor.findCorners(a.corners, a.cornerFlags, polys, kLookAheadCorners, &q, &query_->filter);
    a.cornerAge = 0;
    a.cornersValid = true;
  };
  // After a refresh the corners serve 29 steps, and the 30th searches again.
  if (!a.cornersValid || ++a.cornerAge >= kCornerMaxAge) refreshCorners();
  const float* pos = a.corridor.getPos();
  auto arrive = [&]() {
    a.moving = false;
    a.velocity = glm::vec3(0.0f);
    if (!a.truncated) return;
    // The search ran out of room; walk on from here toward the real goal unless that gains nothing.
    a.truncated = false;
    // Copied because SetDestination overwrites a.goal, while both distances must be measured to
    // the same point.
    const glm::vec3 goal = a.goal;
    const float before = Dist2D(a.corridor.getPos(), &goal.x);
    if (before > settings_.cornerAcceptance && SetDestination({index, a.generation}, goal) &&
        Dist2D(a.corridor.getTarget(), &goal.x) >= before - 1e-3f)
      ClearDestination({index, a.generation});
  };
  // The end of the path and the last known corner never count as passed, so k always stays a valid
  // index.
  auto passed = [&](int k) {
    return k + 1 < a.cornerCount && !(a.cornerFlags[k] & DT_STRAIGHTPATH_END) &&
           Dist2D(pos, &a.corners[k * 3]) <= settings_.cornerAcceptance;
  };
  if (a.cornerCount > 0 && passed(0)) refreshCorners();
  // The corridor leaves out corners right beside the agent, so none remain when it stands on the
  // target.
  if (a.cornerCount == 0) {
    arrive();
    return;
  }
  int k = 0;
  while (passed(k)) ++k;
  const float* corner = &a.corners[k * 3];
  const bool last = (a.cornerFlags[k] & DT_STRAIGHTPATH_END) != 0;
  glm::vec3 dir(corner[0] - pos[0], 0.0f, corner[2] - pos[2]);
  const float dist = glm::length(dir);
  const float stopAt = last ? a.params.stoppingDistance : 0.0f;
  // The floor of 1e-4 lets an agent with a stopping distance of 0 arrive.
  if (last && dist <= std::max(stopAt, 1e-4f)) {
    arrive();
    return;
  }
  if (dist > 1e-6f) dir /= dist;

  float desiredSpeed = a.params.speed;
  if (last && a.params.acceleration > 0.0f)
    desiredSpeed = std::min(desiredSpeed, std::sqrt(2.0f * a.params.acceleration * std::max(0.0f, dist - stopAt)));
  const glm::vec3 desired = dir * desiredSpeed;
  glm::vec3 dv = desired - a.velocity;
  const float maxDv = a.params.acceleration * dt;
  const float dvLen = glm::length(dv);
  if (dvLen > maxDv) dv *= maxDv / dvLen;
  glm::vec3 vel = a.velocity + dv;

  glm::vec3 step = vel * dt;
  bool reaches = false;
  const float along = glm::dot(step, dir);
  // Cuts the final step so the agent does not overshoot: with dist 1.04 and stopAt 1, a step of
  // 0.05 becomes 0.04.
  if (last && along >= dist - stopAt) {
    step = dir * (dist - stopAt);
    reaches = true;
  }
  // A copy, because pos points into the corridor and movePosition overwrites it.
  const glm::vec3 from(pos[0], pos[1], pos[2]);
  const glm::vec3 to = from + step;
  a.corridor.movePosition(&to.x, &q, &query_->filter);
  const float* now = a.corridor.getPos();
  // Report what the mesh allowed, so an agent pressed against a wall reads as slow.
  a.velocity = glm::vec3(now[0] - from.x, 0.0f, now[2] - from.z) / dt;
  if (std::abs(now[0] - to.x) + std::abs(now[2] - to.z) > 1e-3f) a.cornersValid = false; // deflected
  if (reaches) {
    const float* end = a.corridor.getTarget();
    // The mesh may have held the agent back from its cut step; then it keeps its path and tries
    // again next update.
    if (Dist2D(now, end) <= stopAt + 1e-3f) arrive();
  }
}

} // namespace platform
