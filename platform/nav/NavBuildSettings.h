#pragma once

namespace platform {

// How a navmesh is voxelised and simplified. Distances in world units, angles in degrees.
struct NavBuildSettings {
  float agentRadius = 0.5f;    // clearance kept from walls and obstacles, >= 0
  float agentHeight = 2.0f;    // headroom needed under ceilings, > 0
  float agentMaxClimb = 0.4f;  // tallest step walked up or down, >= 0
  float agentMaxSlope = 45.0f; // steepest walkable slope, [0, 89]
  float cellSize = 0.0f;       // horizontal voxel size; 0 picks agentRadius / 2 (at least 0.05)
  float cellHeight = 0.0f;     // vertical voxel size; 0 picks cellSize / 2
  int tileSize = 128;          // tile side in cells, [16, 1024]
  float regionMinSize = 8.0f;  // islands smaller than this many cells (squared side) are dropped
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f; // longest contour edge, world units
  float edgeMaxError = 1.3f;   // contour simplification tolerance, in cells
  float detailSampleDistance = 6.0f;  // in cells; 0 keeps only the polygon outline heights
  float detailSampleMaxError = 1.0f;  // in cell heights
};

} // namespace platform
