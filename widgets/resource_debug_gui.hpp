#pragma once
// A debugging screen a scene may carry: while it is active it draws six
// labels, one under the other from GUI pixel (220, 20), each giving how many
// engine objects of one type are loaded now. Every loaded object counts
// (Resources::FindObjectsOfTypeAll): assets no object of the scene uses,
// prefab templates and inactive objects too. Nothing is kept between GUI
// events, so each one counts afresh.
//
// The three log operations write one line per loaded texture, mesh or audio
// clip, numbered from 0 on every call in the lookup's order:
//   Texture 0: ground(256 x 256)
//   Mesh 0: Quad
//   Audio clip 0: click(0.25 seconds)
// The screen does not call them.

#include <array>
#include <string_view>

#include "engine/scene/mono_behaviour.hpp"

class ResourceDebugGUI : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ResourceDebugGUI, engine::MonoBehaviour>& type);

  // A row's height and the step from one row to the next, in GUI pixels.
  static constexpr int lineHeight = 20;
  // The rows' captions, top first; each is followed at once by its count. They count every engine
  // object, textures, audio clips, meshes, game objects and components.
  static constexpr std::array<std::string_view, 6> kCaptions{
      "All:", "Textures:", "AudioClips:", "Meshes:", "GameObjects:", "Components:"};
  // The parts of the log lines.
  static constexpr std::string_view kTexturePrefix = "Texture ";
  static constexpr std::string_view kMeshPrefix = "Mesh ";
  static constexpr std::string_view kAudioClipPrefix = "Audio clip ";
  static constexpr std::string_view kSeparator = ": ";
  static constexpr std::string_view kOpen = "(";
  static constexpr std::string_view kBy = " x ";
  static constexpr std::string_view kClose = ")";
  static constexpr std::string_view kSecondsClose = " seconds)";

  // The screen draws only in fixed rectangles, so it asks for no layout pass.
  void Start() override;
  void OnGUI() override;

  static void LogTextures();
  static void LogMeshes();
  static void LogAudioClips();
};
