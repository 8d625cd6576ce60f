/*
 * Turns the text and its settings into one quad per glyph, in a mesh that is kept between calls.
 * BuildMesh compares the current values with those of the last build and returns early when they
 * match. Otherwise it lays the text out, sorts the glyphs by atlas page, and fills the mesh and
 * the page runs together, so the runs index into that same mesh.
 */
#include "engine/render/text_mesh.hpp"

#include <algorithm>

#include "engine/render/font.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh, Component>& type) {
  type.Name("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("offsetZ", &TextMesh::offsetZ)
      .Field("color", &TextMesh::color);
}

Mesh& TextMesh::BuildMesh(const detail::Font& font) {
  Key now{font.serial(), text, anchor, alignment, characterSize, fontSize, lineSpacing, offsetZ, color};
  if (mesh_ && now == built_) return *mesh_;
  detail::TextLayout layout = font.Layout(text, alignment, lineSpacing);
  // Sorting makes each page one unbroken run of indices; the stable sort keeps layout order within
  // a page.
  std::stable_sort(layout.quads.begin(), layout.quads.end(),
                   [](const detail::GlyphQuad& a, const detail::GlyphQuad& b) { return a.page < b.page; });
  const float size = static_cast<float>(fontSize > 0 ? fontSize : 10);
  // World units per layout unit. With characterSize 0.5, fontSize 20 and a line height of 40 it is
  // 0.025, so a line is 1 unit high.
  const float unit = characterSize * size / 10.0f / font.lineHeight();
  // The enum counts row by row, three to a row: LowerCenter (7) gives column 1 and row 2, moving
  // the text left by half its width and up by its full height.
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  const float shiftX = -layout.width * static_cast<float>(column) / 2.0f;
  const float shiftY = layout.height * static_cast<float>(row) / 2.0f;

  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  pageRuns_.clear();
  for (const detail::GlyphQuad& quad : layout.quads) {
    if (pageRuns_.empty() || pageRuns_.back().page != quad.page) {
      // The run starts where the index list now ends; its count grows by 6 with each glyph.
      pageRuns_.push_back({quad.page, static_cast<int>(triangles.size()), 0});
    }
    pageRuns_.back().indexCount += 6;
    const int first = static_cast<int>(vertices.size());
    const float x0 = (quad.min.x + shiftX) * unit;
    const float x1 = (quad.max.x + shiftX) * unit;
    const float y0 = (quad.min.y + shiftY) * unit;
    const float y1 = (quad.max.y + shiftY) * unit;
    vertices.insert(vertices.end(),
                    {{x0, y0, offsetZ}, {x1, y0, offsetZ}, {x1, y1, offsetZ}, {x0, y1, offsetZ}});
    uv.insert(uv.end(), {quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}});
    colors.insert(colors.end(), 4, color);
    // Two triangles share the corners 0 and 2; the second glyph, with first 4, gets 4, 5, 6 and 4,
    // 6, 7.
    for (int index : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + index);
  }
  if (!mesh_) {
    mesh_ = std::make_unique<Mesh>();
    mesh_->set_name("TextMesh");
  }
  mesh_->Clear();
  mesh_->set_vertices(std::move(vertices));
  mesh_->set_uv(std::move(uv));
  mesh_->set_colors(std::move(colors));
  mesh_->set_triangles(std::move(triangles));
  built_ = std::move(now);
  return *mesh_;
}

}  // namespace engine
