#pragma once
// Draws its screen points as a thick line over its camera's finished frame:
// placed on a camera's object, it joins each point to the next just in front
// of the camera's near plane, each segment as lineCount parallel lines, the
// extra ones alternately on either side at 1, 1, 2, 2 ... spacings of 0.22
// over the screen height (world units), across the plane of the two world
// points and the world origin. Fewer than two points, or drawingEnabled off,
// draw nothing.
//
// It draws with a material of its own, made at start from a shader of its
// own (both hidden and not saved) and destroyed when the component is
// disabled; enabled again, it makes them anew.

#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/mono_behaviour.hpp"

class ScreenLineRenderer : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ScreenLineRenderer, engine::MonoBehaviour>& type);

  void Start() override;
  void OnEnable() override;
  void OnPostRender() override;
  void OnDisable() override;

  // What one frame draws through the camera, two vertices a line: for each
  // segment its centre line, then its extra lines. Empty with fewer than two
  // points.
  std::vector<engine::Vector3> LineVertices(const engine::Camera& camera) const;
  // Null before Start and while disabled.
  engine::Material* lineMaterial() const { return lineMaterial_.get(); }

  // Logical screen pixels, origin bottom left.
  std::vector<engine::Vector2> points;
  engine::Color lineColour = engine::Color::white();
  int lineCount = 3;
  bool drawingEnabled = true;

 private:
  void MakeMaterial();

  std::unique_ptr<engine::Shader> lineShader_;
  std::unique_ptr<engine::Material> lineMaterial_;
  bool remakeOnEnable_ = false;
};
