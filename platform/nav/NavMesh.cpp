/*
 * Turns level triangles and solid boxes into a tiled Detour navmesh by way of Recast, answers
 * nearest-point and path queries on it, and stores it as a checksummed byte stream. Build
 * voxelises and polygonises the level one tile at a time; Deserialize recreates the same tile grid
 * from bytes, checking each tile's structure before Detour sees it. Both assemble a local Impl and
 * move it into impl_ only after the query is initialised, so a failure leaves the object empty
 * with the reason in error_. The query methods return an empty result while impl_ is null.
 */
#include "platform/nav/internal/NavMesh.h"

#include "platform/core/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vector_relational.hpp>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace platform {

namespace {

// Size of the search's node pool. When it runs out, Detour still returns a path to the best
// polygon reached, which FindPath reports as incomplete unless that polygon is the goal.
constexpr int kMaxQueryNodes = 4096;
// Caps both the polygon corridor and the corner list in FindPath. A longer corridor is cut off, so
// its last polygon is not the goal and the path counts as incomplete.
constexpr int kMaxPathPolys = 1024;
constexpr std::uint32_t kFileMagic = 0x564e4c42; // "BLNV"
constexpr std::uint32_t kFileVersion = 2;        // 2: the checksum of the build input after the version
// Build sets this flag on walkable polygons and the filter in Impl demands it, so the two must
// agree; a polygon whose flags are 0 is invisible to the queries.
constexpr std::uint16_t kWalkFlag = 1;
// Bounds the work a loaded file can ask for; far above any level we ship.
constexpr std::uint32_t kMaxFileTiles = 1u << 16;
// 64 MiB, which also keeps a tile size within int for the casts in Deserialize.
constexpr std::uint32_t kMaxTileBytes = 64u << 20;

// Owns the intermediate Recast data of one tile, so that each early return or continue in Build
// releases it. The free functions accept null, which covers stages that were not reached.
struct RecastBuffers {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastBuffers() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Mixes in one byte at a time, xor first and then multiply, wrapping modulo 2^64, so the order of
// the bytes matters. The start value and the multiplier are part of the file format: changing
// either makes existing files fail their checksum.
std::uint64_t Fnv1a(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Rounds up to a multiple of 4, as Detour does between the sections of a tile: 5 becomes 8, 8
// stays 8.
int Align4(int x) { return (x + 3) & ~3; }

// Fills each box's volume into the heightfield as null-area spans. Where the fill's top meets a
// walkable top face, the span merge keeps the walkable flag.
void FillSolidBoxes(rcContext& ctx, rcHeightfield& hf, const std::vector<NavSolidBox>& boxes, int flagMergeThr) {
  const float cs = hf.cs, ch = hf.ch;
  for (const NavSolidBox& b : boxes) {
    const glm::mat3 r = glm::mat3_cast(b.rotation);
    // Half size of the world-aligned bounds of the rotated box. A box with half extents of 1,
    // turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x.
    const glm::vec3 reach = glm::abs(r[0]) * b.halfExtents.x + glm::abs(r[1]) * b.halfExtents.y +
                            glm::abs(r[2]) * b.halfExtents.z;
    // The cell range is clipped to this tile's heightfield. A box wholly outside it ends with x0 >
    // x1 or z0 > z1 and is skipped.
    const int x0 = std::max(0, static_cast<int>(std::floor((b.center.x - reach.x - hf.bmin[0]) / cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((b.center.x + reach.x - hf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((b.center.z - reach.z - hf.bmin[2]) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((b.center.z + reach.z - hf.bmin[2]) / cs)));
    if (x0 > x1 || z0 > z1) continue;
    // The vertical line through a cell centre, in the box's frame: origin o + t * up.
    const glm::mat3 inv = glm::transpose(r);
    const glm::vec3 up = inv * glm::vec3(0.0f, 1.0f, 0.0f);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        // The point lies at the height of the box centre and up has unit length, so t is a world
        // height relative to that centre.
        const glm::vec3 p(hf.bmin[0] + (x + 0.5f) * cs, b.center.y, hf.bmin[2] + (z + 0.5f) * cs);
        const glm::vec3 o = inv * (p - b.center);
        // Narrows [t0, t1] to the part of the line between each pair of opposite faces. For an
        // upright box of half height 0.5 the y pair gives -0.5 to 0.5, and x and z only decide
        // inside or outside.
        float t0 = -1e30f, t1 = 1e30f;
        bool inside = true;
        for (int k = 0; k < 3 && inside; ++k) {
          // The line runs parallel to this pair of faces, where the division below would blow up;
          // it is either between them for its whole length or not at all.
          if (std::abs(up[k]) < 1e-6f) {
            inside = std::abs(o[k]) <= b.halfExtents[k];
          } else {
            float a = (-b.halfExtents[k] - o[k]) / up[k], c = (b.halfExtents[k] - o[k]) / up[k];
            // A negative up component meets the far face first, so the two crossings change
            // places.
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
            inside = t0 < t1;
          }
        }
        if (!inside) continue;
        const float y0 = b.center.y + t0, y1 = b.center.y + t1;
        // The bottom is rounded down and the top up, so the fill covers each cell the box touches.
        // With ch = 0.25, a box from 0.3 to 0.9 above bmin fills cells 1 to 4.
        const int smin = std::clamp(static_cast<int>(std::floor((y0 - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
        const int smax = std::clamp(static_cast<int>(std::ceil((y1 - hf.bmin[1]) / ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
        // Without the first test, a box wholly below the heightfield would be clamped into its
        // lowest cell and block it.
        if (y1 < hf.bmin[1] || smin >= RC_SPAN_MAX_HEIGHT) continue;
        rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), RC_NULL_AREA,
                  flagMergeThr);
      }
    }
  }
}

// Detour trusts the counts and indices inside tile data; a damaged file must not reach it.
bool ValidTileData(const unsigned char* data, int size) {
  // The header has to fit before any of its fields can be read.
  if (size < static_cast<int>(sizeof(dtMeshHeader))) return false;
  const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
  if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return false;
  // The limit keeps the size products below within int: 2^20 polygons of 32 bytes are 32 MiB.
  const int limit = 1 << 20;
  for (int c : {h->polyCount, h->vertCount, h->maxLinkCount, h->detailMeshCount, h->detailVertCount,
                h->detailTriCount, h->bvNodeCount, h->offMeshConCount})
    if (c < 0 || c > limit) return false;
  // Ground polygons come first and off-mesh connections follow from offMeshBase on, so the detail
  // meshes must cover at least the ground part and cannot outnumber the polygons.
  if (h->offMeshBase < 0 || h->offMeshBase > h->polyCount || h->detailMeshCount < h->offMeshBase ||
      h->detailMeshCount > h->polyCount)
    return false;
  // Adds up the sections in Detour's order. Requiring the exact size means the pointers computed
  // below stay inside the buffer.
  const long long expected =
      Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * h->vertCount) + Align4(sizeof(dtPoly) * h->polyCount) +
      Align4(sizeof(dtLink) * h->maxLinkCount) + Align4(sizeof(dtPolyDetail) * h->detailMeshCount) +
      Align4(sizeof(float) * 3 * h->detailVertCount) + Align4(4 * h->detailTriCount) +
      Align4(sizeof(dtBVNode) * h->bvNodeCount) + Align4(sizeof(dtOffMeshConnection) * h->offMeshConCount);
  if (expected != size) return false;

  // Steps through the sections in the same order as the sum above. Links are passed over unchecked
  // because addTile rebuilds them.
  const unsigned char* p = data + Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * h->vertCount);
  const auto* polys = reinterpret_cast<const dtPoly*>(p);
  p += Align4(sizeof(dtPoly) * h->polyCount) + Align4(sizeof(dtLink) * h->maxLinkCount);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(p);
  p += Align4(sizeof(dtPolyDetail) * h->detailMeshCount) + Align4(sizeof(float) * 3 * h->detailVertCount);
  const unsigned char* detailTris = p;
  p += Align4(4 * h->detailTriCount);
  const auto* nodes = reinterpret_cast<const dtBVNode*>(p);
  p += Align4(sizeof(dtBVNode) * h->bvNodeCount);
  const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(p);

  for (int i = 0; i < h->polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount > DT_VERTS_PER_POLYGON) return false;
    // Ground polygons read their height detail by index.
    if (poly.getType() == DT_POLYTYPE_GROUND && i >= h->detailMeshCount) return false;
    // An off-mesh connection is a segment with two end points; a ground polygon needs at least a
    // triangle.
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION ? poly.vertCount != 2 : poly.vertCount < 3) return false;
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h->vertCount) return false;
      // Neighbours are stored as index + 1, with 0 for none, so a value equal to polyCount still
      // names the last polygon. With DT_EXT_LINK set, the value describes a tile border instead of
      // an index.
      const unsigned short nei = poly.neis[j];
      if (!(nei & DT_EXT_LINK) && nei > h->polyCount) return false;
    }
  }
  for (int i = 0; i < h->detailMeshCount; ++i) {
    const dtPolyDetail& d = details[i];
    // Widened because the base comes from the file: in 32 bits, 0xffffffff + 1 would wrap to 0 and
    // pass.
    if (static_cast<long long>(d.vertBase) + d.vertCount > h->detailVertCount) return false;
    if (static_cast<long long>(d.triBase) + d.triCount > h->detailTriCount) return false;
    // Detail triangles index the polygon's own vertices first and the extra detail vertices after
    // them: 4 corners and 2 extra allow 0 to 5. Each triangle takes four bytes, of which only the
    // first three are indices.
    const int nv = polys[i].vertCount + d.vertCount;
    for (int t = 0; t < d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (detailTris[(d.triBase + t) * 4 + k] >= nv) return false;
  }
  for (int i = 0; i < h->bvNodeCount; ++i) {
    // A value of 0 or more is a leaf's polygon. A negative one is the number of nodes to skip when
    // the bounds miss: -3 at node 2 leads to node 5. Landing exactly on bvNodeCount is fine, as it
    // ends the traversal.
    const int idx = nodes[i].i;
    if (idx >= 0 ? idx >= h->polyCount : static_cast<long long>(i) - idx > h->bvNodeCount) return false;
  }
  for (int i = 0; i < h->offMeshConCount; ++i)
    if (cons[i].poly < h->offMeshBase || cons[i].poly >= h->polyCount) return false;
  return true;
}

// Collects the raw bytes of plain values, so the format follows the byte order and struct layout
// of the machine that writes it. Only trivially copyable types may be passed to Put.
class ByteWriter {
public:
  template <class T> void Put(const T& v) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  void PutBytes(const unsigned char* data, std::size_t n) { bytes.insert(bytes.end(), data, data + n); }
  std::vector<std::uint8_t> bytes;
};

// Reads the same raw values back with bounds checks. A read that does not fit changes neither the
// output nor the position.
class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> b) : bytes_(b) {}
  template <class T> bool Get(T& v) {
    // The subtraction cannot wrap, because pos_ only advances by amounts that were checked against
    // what remained.
    if (bytes_.size() - pos_ < sizeof(T)) return false;
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  // Returns a pointer into the viewed bytes, without copying, or null if fewer than n are left.
  const std::uint8_t* Take(std::size_t n) {
    if (bytes_.size() - pos_ < n) return nullptr;
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Saving and loading both go through this list, so their field order cannot drift apart. Adding,
// removing or reordering a field changes the file layout and calls for a new kFileVersion.
template <class F> void ForEachSetting(NavBuildSettings& s, F&& f) {
  f(s.agentRadius);
  f(s.agentHeight);
  f(s.agentMaxClimb);
  f(s.agentMaxSlope);
  f(s.cellSize);
  f(s.cellHeight);
  f(s.tileSize);
  f(s.regionMinSize);
  f(s.regionMergeSize);
  f(s.edgeMaxLength);
  f(s.edgeMaxError);
  f(s.detailSampleDistance);
  f(s.detailSampleMaxError);
}

// Replaces unusable settings with workable ones. The order matters: the cell size may derive from
// the radius, and the cell height from the cell size.
NavBuildSettings Resolved(NavBuildSettings s) {
  s.agentRadius = std::max(0.0f, s.agentRadius);
  s.agentHeight = std::max(0.01f, s.agentHeight);
  s.agentMaxClimb = std::max(0.0f, s.agentMaxClimb);
  s.agentMaxSlope = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
  // Written as a negated comparison so that NaN also selects the derived value. A radius of 0.4
  // gives cells of 0.2 and, below, a cell height of 0.1; a radius of 0.06 stops at the 0.05
  // minimum.
  if (!(s.cellSize > 0.0f)) s.cellSize = std::max(0.05f, s.agentRadius * 0.5f);
  s.cellSize = std::max(0.01f, s.cellSize);
  if (!(s.cellHeight > 0.0f)) s.cellHeight = s.cellSize * 0.5f;
  s.cellHeight = std::max(0.005f, s.cellHeight);
  s.tileSize = std::clamp(s.tileSize, 16, 1024);
  return s;
}

} // namespace

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;

  Impl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }
  ~Impl() {
    // The query refers to the mesh, so it goes first. Either may be null after a failed Init.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  // Creates an empty tile grid. The caller then adds tiles to mesh and finishes with InitQuery.
  bool Init(const dtNavMeshParams& params, std::string& error) {
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!mesh || !query || dtStatusFailed(mesh->init(&params))) {
      error = "navmesh: cannot initialise the tile grid";
      return false;
    }
    return true;
  }
  bool InitQuery(std::string& error) {
    if (dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
      error = "navmesh: cannot initialise the query";
      return false;
    }
    return true;
  }
};

// Defaulted in this file because Impl is a complete type only here.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

// Drops the mesh and its checksum but keeps settings_ and error_.
void NavMesh::Clear() {
    impl_.reset();
    sourceChecksum_ = 0;
}
bool NavMesh::Empty() const { return !impl_ || PolygonCount() == 0; }
// The pointer still belongs to impl_ and dangles after Clear, Build, Deserialize or destruction.
void* NavMesh::DetourMesh() const { return impl_ ? impl_->mesh : nullptr; }

// Walks all slots of the grid; a slot without a header holds no tile.
int NavMesh::TileCount() const {
  if (!impl_) return 0;
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

int NavMesh::PolygonCount() const {
  if (!impl_) return 0;
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& requested) {
  Clear();
  error_.clear();
  // The resolved values are kept rather than the requested ones, so Serialize records what the
  // mesh was really built with.
  settings_ = Resolved(requested);
  const NavBuildSettings& s = settings_;
  if (geometry.Empty()) {
    error_ = "navmesh: no input geometry";
    return false;
  }

  const float cs = s.cellSize, ch = s.cellHeight;
  const glm::vec3 gmin = geometry.BoundsMin(), gmax = geometry.BoundsMax();
  const float* verts = geometry.Vertices().data();
  const int nverts = static_cast<int>(geometry.Vertices().size() / 3);
  const int* tris = geometry.Indices().data();
  const int ntris = static_cast<int>(geometry.TriangleCount());

  // Obstacles are rasterised as null area: they still block what lies under and around them, but
  // their tops never become floor.
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts, nverts, tris, ntris, areas.data());
  // Must follow the slope marking, which would otherwise make flat obstacle tops walkable again.
  for (int i = 0; i < ntris; ++i)
    if (geometry.Areas()[i] == NavArea::Obstacle) areas[i] = RC_NULL_AREA;
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
    error_ = "navmesh: no walkable surface in the input geometry";
    return false;
  }

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants whole cells, so height and radius round up and climb rounds down, each against
  // the agent. With ch = 0.25 and cs = 0.5, a height of 1.8 becomes 8 cells, a climb of 0.4
  // becomes 1 and a radius of 0.8 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square in cells, Recast an area: 8 becomes 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // Each tile also sees a strip of its neighbours, so erosion and regions near its edge come out
  // as if the level were not cut there. A radius of 2 cells gives a border of 5, and a tile of 64
  // becomes 74 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = ch * s.detailSampleMaxError;

  int gw = 0, gh = 0;
  rcCalcGridSize(&gmin.x, &gmax.x, cs, &gw, &gh);
  // Rounds up so that a partly filled last tile is kept: 100 cells at 64 per tile need 2 tiles.
  const int tilesX = std::max(1, (gw + s.tileSize - 1) / s.tileSize);
  const int tilesZ = std::max(1, (gh + s.tileSize - 1) / s.tileSize);
  const float tileWorld = s.tileSize * cs;
  // Tile and polygon numbers share 22 bits of a 32-bit reference, which leaves Detour the 10 salt
  // bits it insists on. Nine tiles need 4 bits, so 16 slots with up to 2^18 polygons each; at the
  // limit of 14, a tile still has 256.
  const int tileBits = std::max(1, static_cast<int>(std::ceil(std::log2(static_cast<double>(tilesX) * tilesZ))));
  if (tileBits > 14) {
    error_ = "navmesh: level too large for its cell size (too many tiles)";
    return false;
  }

  dtNavMeshParams params{};
  std::memcpy(params.orig, &gmin.x, sizeof(float) * 3);
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  auto impl = std::make_unique<Impl>();
  if (!impl->Init(params, error_)) return false;

  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      rcConfig tc = cfg;
      // Tile bounds grow by the border on both sides, while y spans the whole level. With cs =
      // 0.25, 64 cells and a border of 5, tile 1 runs from 14.75 to 33.25 past gmin.x.
      tc.bmin[0] = gmin.x + tx * tileWorld - cfg.borderSize * cs;
      tc.bmin[1] = gmin.y;
      tc.bmin[2] = gmin.z + tz * tileWorld - cfg.borderSize * cs;
      tc.bmax[0] = gmin.x + (tx + 1) * tileWorld + cfg.borderSize * cs;
      tc.bmax[1] = gmax.y;
      tc.bmax[2] = gmin.z + (tz + 1) * tileWorld + cfg.borderSize * cs;

      RecastBuffers b;
      b.solid = rcAllocHeightfield();
      if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, tc.width, tc.height, tc.bmin, tc.bmax, cs, ch) ||
          !rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *b.solid, tc.walkableClimb)) {
        error_ = "navmesh: out of memory while voxelising";
        return false;
      }
      // Triangles voxelise only as surfaces, so the inside of a box would otherwise remain open
      // space. The fill has to precede the filters, which judge steps and headroom by the gaps
      // between spans.
      FillSolidBoxes(ctx, *b.solid, geometry.Boxes(), tc.walkableClimb);
      // This filter can make spans walkable, so it runs before the two that remove floor at ledges
      // and under low ceilings.
      rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *b.solid);
      rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *b.solid);
      rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *b.solid);

      b.chf = rcAllocCompactHeightfield();
      if (!b.chf || !rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *b.solid, *b.chf)) {
        error_ = "navmesh: cannot build the compact heightfield";
        return false;
      }
      // Released early, as it is not needed past this point; the null keeps the destructor from
      // freeing it twice.
      rcFreeHeightField(b.solid);
      b.solid = nullptr;
      // No walkable span here. The tile is simply left out of the mesh, which is not an error.
      if (b.chf->spanCount == 0) continue;
      // Erosion keeps the agent's centre its radius away from walls, so queries can treat it as a
      // point. Regions grow from the distance field and need it built first.
      if (!rcErodeWalkableArea(&ctx, tc.walkableRadius, *b.chf) || !rcBuildDistanceField(&ctx, *b.chf) ||
          !rcBuildRegions(&ctx, *b.chf, tc.borderSize, tc.minRegionArea, tc.mergeRegionArea)) {
        error_ = "navmesh: cannot partition the walkable area";
        return false;
      }
      b.cset = rcAllocContourSet();
      if (!b.cset || !rcBuildContours(&ctx, *b.chf, tc.maxSimplificationError, tc.maxEdgeLen, *b.cset)) {
        error_ = "navmesh: cannot trace contours";
        return false;
      }
      if (b.cset->nconts == 0) continue;
      b.pmesh = rcAllocPolyMesh();
      b.dmesh = rcAllocPolyMeshDetail();
      if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, tc.maxVertsPerPoly, *b.pmesh) || !b.dmesh ||
          !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, tc.detailSampleDist, tc.detailSampleMaxError, *b.dmesh)) {
        error_ = "navmesh: cannot build polygons";
        return false;
      }
      if (b.pmesh->npolys == 0) continue;
      // Vertex indices are 16 bits wide with 0xffff reserved, so a fuller tile cannot be stored.
      if (b.pmesh->nverts >= 0xffff) {
        error_ = "navmesh: tile has too many vertices; use a smaller tile size";
        return false;
      }
      for (int i = 0; i < b.pmesh->npolys; ++i)
        b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

      dtNavMeshCreateParams cp{};
      cp.verts = b.pmesh->verts;
      cp.vertCount = b.pmesh->nverts;
      cp.polys = b.pmesh->polys;
      cp.polyAreas = b.pmesh->areas;
      cp.polyFlags = b.pmesh->flags;
      cp.polyCount = b.pmesh->npolys;
      cp.nvp = b.pmesh->nvp;
      cp.detailMeshes = b.dmesh->meshes;
      cp.detailVerts = b.dmesh->verts;
      cp.detailVertsCount = b.dmesh->nverts;
      cp.detailTris = b.dmesh->tris;
      cp.detailTriCount = b.dmesh->ntris;
      // These are world units, unlike the cell counts in cfg.
      cp.walkableHeight = s.agentHeight;
      cp.walkableRadius = s.agentRadius;
      cp.walkableClimb = s.agentMaxClimb;
      cp.tileX = tx;
      // Detour's second tile axis is horizontal and corresponds to world z.
      cp.tileY = tz;
      cp.tileLayer = 0;
      // Recast has already trimmed the border from these bounds, so neighbouring tiles meet edge
      // to edge; tc.bmin and tc.bmax still include it.
      std::memcpy(cp.bmin, b.pmesh->bmin, sizeof(cp.bmin));
      std::memcpy(cp.bmax, b.pmesh->bmax, sizeof(cp.bmax));
      cp.cs = cs;
      cp.ch = ch;
      cp.buildBvTree = true;
      unsigned char* data = nullptr;
      int dataSize = 0;
      if (!dtCreateNavMeshData(&cp, &data, &dataSize)) {
        error_ = "navmesh: cannot create tile data";
        return false;
      }
      // On success the mesh takes over data and frees it with the tile; on failure it still
      // belongs to this function.
      if (dtStatusFailed(impl->mesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        error_ = "navmesh: cannot add a tile";
        return false;
      }
    }
  }
  if (!impl->InitQuery(error_)) return false;
  impl_ = std::move(impl);
  // Every tile may have been skipped above, for instance when erosion removed all floor.
  // PolygonCount reads impl_, hence the move before the check.
  if (PolygonCount() == 0) {
    impl_.reset();
    error_ = "navmesh: the walkable surface is too small for the agent";
    return false;
  }
  return true;
}

// Writes magic, version, source checksum, settings, grid parameters, tile count, each tile as size
// and data, and last a checksum of all that precedes it. An empty mesh writes a zeroed grid, which
// Deserialize refuses.
std::vector<std::uint8_t> NavMesh::Serialize() const {
  ByteWriter w;
  w.Put(kFileMagic);
  w.Put(kFileVersion);
  w.Put(sourceChecksum_);
  NavBuildSettings s = settings_;
  ForEachSetting(s, [&](auto& v) { w.Put(v); });
  dtNavMeshParams params{};
  if (impl_) params = *impl_->mesh->getParams();
  w.Put(params);
  const dtNavMesh* m = impl_ ? impl_->mesh : nullptr;
  std::uint32_t count = static_cast<std::uint32_t>(TileCount());
  w.Put(count);
  if (m) {
    for (int i = 0; i < m->getMaxTiles(); ++i) {
      const dtMeshTile* t = m->getTile(i);
      if (!t || !t->header || !t->dataSize) continue;
      w.Put(static_cast<std::uint32_t>(t->dataSize));
      w.PutBytes(t->data, t->dataSize);
    }
  }
  w.Put(Fnv1a(w.bytes.data(), w.bytes.size()));
  return std::move(w.bytes);
}

bool NavMesh::Deserialize(std::span<const std::uint8_t> bytes) {
  Clear();
  error_.clear();
  auto fail = [&](const char* why) {
    impl_.reset();
    error_ = std::string("navmesh file: ") + why;
    return false;
  };
  // Room for the trailing checksum plus magic and version, 16 bytes in all, so the first two reads
  // cannot fail and go unchecked.
  if (bytes.size() < sizeof(std::uint64_t) + 8) return fail("too short");
  const std::size_t body = bytes.size() - sizeof(std::uint64_t);
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof(stored));
  ByteReader r(bytes.first(body));
  std::uint32_t magic = 0, version = 0;
  r.Get(magic);
  r.Get(version);
  // Magic and version are tested before the checksum so that a foreign or older file gets a more
  // telling message than corruption.
  if (magic != kFileMagic) return fail("not a navmesh");
  if (version != kFileVersion) return fail("unsupported version");
  if (stored != Fnv1a(bytes.data(), body)) return fail("checksum mismatch (corrupted)");

  std::uint64_t source = 0;
  NavBuildSettings s;
  bool ok = r.Get(source);
  ForEachSetting(s, [&](auto& v) { ok = ok && r.Get(v); });
  dtNavMeshParams params{};
  std::uint32_t count = 0;
  if (!ok || !r.Get(params) || !r.Get(count)) return fail("truncated header");
  // Checked before Init, which allocates storage for maxTiles tiles.
  if (!std::isfinite(params.tileWidth) || !std::isfinite(params.tileHeight) || params.tileWidth <= 0 ||
      params.tileHeight <= 0 || params.maxTiles <= 0 || params.maxTiles > static_cast<int>(kMaxFileTiles) ||
      params.maxPolys <= 0 || count > static_cast<std::uint32_t>(params.maxTiles))
    return fail("bad tile grid");

  auto impl = std::make_unique<Impl>();
  if (!impl->Init(params, error_)) return fail("bad tile grid");
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = 0;
    if (!r.Get(size) || size > kMaxTileBytes || size > r.Remaining()) return fail("truncated tile");
    const std::uint8_t* src = r.Take(size);
    // Detour later releases the block with dtFree, so it must come from dtAlloc. The copy is also
    // needed because addTile writes links into the tile.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return fail("out of memory");
    std::memcpy(data, src, size);
    if (!ValidTileData(data, static_cast<int>(size))) {
      dtFree(data);
      return fail("malformed tile");
    }
    if (dtStatusFailed(impl->mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return fail("tile does not fit the grid");
    }
  }
  if (r.Remaining() != 0) return fail("trailing bytes");
  if (!impl->InitQuery(error_)) return fail("cannot initialise the query");
  // Settings and source checksum are taken over only now, so a rejected file does not leave its
  // values behind.
  impl_ = std::move(impl);
  settings_ = Resolved(s);
  sourceChecksum_ = source;
  return true;
}

// A failure is reported through error_ even though the method is const; a success leaves an
// earlier message in place.
bool NavMesh::Save(const std::string& path) const {
  const std::vector<std::uint8_t> bytes = Serialize();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error_ = "navmesh file: cannot write " + path;
    return false;
  }
  return true;
}

bool NavMesh::Load(const std::string& path) {
    // The data folder is the player's: a pipe or a folder under the file's name is refused, not read.
    const FileRead file = ReadRegularFile(path, static_cast<std::size_t>(kMaxTileBytes) * 4);
    if (!file.ok()) {
        // The previous mesh is dropped here too, so a failed Load leaves the object empty whether
        // the file was unreadable or damaged.
        Clear();
        error_ = "navmesh file: cannot read " + path + ": " + file.error;
        return false;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    return Deserialize(std::span<const std::uint8_t>(p, file.bytes.size()));
}

std::optional<glm::vec3> NavMesh::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents) const {
  if (!impl_) return std::nullopt;
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  const glm::vec3 ext = glm::abs(halfExtents);
  // Detour reports success even when no polygon is near, and only the zero ref tells.
  if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, &ext.x, &impl_->filter, &ref, &nearest.x)) || !ref)
    return std::nullopt;
  // Detour picks among polygons whose bounds touch the box; the point itself must lie inside it.
  if (glm::any(glm::greaterThan(glm::abs(nearest - point), ext + 1e-4f))) return std::nullopt;
  return nearest;
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, const glm::vec3& halfExtents) const {
  NavPath path;
  if (!impl_) return path;
  dtNavMeshQuery& q = *impl_->query;
  const glm::vec3 ext = glm::abs(halfExtents);
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start, end;
  // The statuses can be ignored because a ref stays 0 when nothing is found. Unlike in
  // FindNearest, the snapped points are not held to the search box.
  q.findNearestPoly(&from.x, &ext.x, &impl_->filter, &startRef, &start.x);
  q.findNearestPoly(&to.x, &ext.x, &impl_->filter, &endRef, &end.x);
  if (!startRef || !endRef) return path;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  const dtStatus st = q.findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return path;
  glm::vec3 goal = end;
  // An unreachable goal is no failure to Detour: it returns the corridor to the polygon closest to
  // the goal, which is still given to the caller with complete left false.
  path.complete = polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  // The corridor stops short of the goal, so the path should end at the point of its last polygon
  // nearest to it.
  if (polys[npolys - 1] != endRef) q.closestPointOnPoly(polys[npolys - 1], &end.x, &goal.x, nullptr);
  std::vector<float> corners(kMaxPathPolys * 3);
  int ncorners = 0;
  // Pulls the path taut through the corridor, keeping the start, the goal and the turning points
  // between them.
  q.findStraightPath(&start.x, &goal.x, polys.data(), npolys, corners.data(), nullptr, nullptr, &ncorners,
                     kMaxPathPolys);
  path.corners.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return path;
}

} // namespace platform
