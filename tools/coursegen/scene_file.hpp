#pragma once
// A level's scene (assets/scenes/<Key>.json): one instance of the race screen prefab, with the course's
// start points, surface map and control places as overrides, and the course: ground, track picture, the
// screen's edge walls, gates, start points, walls and barrels.

#include <string>
#include <vector>

#include "tools/coursegen/control_layout.hpp"
#include "tools/coursegen/course_layout.hpp"
#include "tools/coursegen/world_frame.hpp"

namespace coursegen {

std::string TrackPictureName(const std::string& key);
std::string SurfaceMapName(const std::string& key);
std::string TrackMaterialName(const std::string& key);

std::string SceneSource(const std::string& key, const WorldFrame& frame, const CourseLayout& layout,
                        const std::vector<ControlMove>& moves);
std::string TrackMaterialSource(const std::string& key);

}  // namespace coursegen
