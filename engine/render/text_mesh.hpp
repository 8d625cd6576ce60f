#pragma once
// Text drawn as a mesh in the scene by the object's MeshRenderer, in the
// default font, tinted by this colour times the renderer's material colour.
// The text faces -z, so a camera looking along +z reads it.
//
// Size: one line of text is characterSize * fontSize / 10 world units high
// (a fontSize of 0 counts as 10), so the defaults give lines 1 unit high.
//
// The glyphs may lie on several pages of the font's atlas; the triangles are
// grouped by page, and the renderer draws each group with its page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/text_alignment.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T, class Base>
class TypeBuilder;

namespace detail {
class Font;
}

class TextMesh final : public Component {
 public:
  static void Describe(TypeBuilder<TextMesh, Component>& type);

  std::string text;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float characterSize = 1.0f;
  int fontSize = 0;
  float lineSpacing = 1.0f;
  float offsetZ = 0.0f;
  Color color = Color::white();

  // The glyph quads as they stand now, remade only when a value or the font
  // changed.
  Mesh& BuildMesh(const detail::Font& font);

  // A run of the built mesh's triangle indices whose glyphs lie on one page.
  struct PageRun {
    int page;
    int firstIndex;
    int indexCount;
  };
  // The runs of the mesh last built, in index order.
  const std::vector<PageRun>& pageRuns() const { return pageRuns_; }

 private:
  struct Key {
    std::uint64_t font;
    std::string text;
    TextAnchor anchor;
    TextAlignment alignment;
    float characterSize;
    int fontSize;
    float lineSpacing;
    float offsetZ;
    Color color;
    bool operator==(const Key&) const = default;
  };
  std::unique_ptr<Mesh> mesh_;
  std::vector<PageRun> pageRuns_;
  Key built_{};
};

}  // namespace engine
