// The layout of the C interface's structs as this compiler lays them out,
// for bindings (the Python package) to check their own copies against.
#include <cstddef>
#include <string_view>

#include "jwwgaibu.h"

namespace {

// Answers questions about struct sizes and field offsets by name, from a constant table worked out
// by the compiler that builds the library. A row holds either the size of a whole struct or the
// offset of one field, and the two lookup functions scan the same table, each skipping the other's
// kind of row. They keep no state and need no model handle, so a binding can compare its own
// copies of the structs before it creates a model.
struct Field {
  // Spelled exactly as in the macro argument, so lookups need the full name: "jwwgaibu_line"
  // matches, "line" does not.
  std::string_view type;
  std::string_view field;  // empty for the struct's own size
  // In bytes. Zero is a normal value for an offset, as the first member of a plain C struct lies
  // at 0, but it cannot be a size.
  std::size_t value;
};

// JWWGAIBU_STRUCT(jwwgaibu_line) becomes { "jwwgaibu_line", {}, sizeof(jwwgaibu_line) }; the empty
// braces make the empty field name that marks a size row.
#define JWWGAIBU_STRUCT(s) \
  { #s, {}, sizeof(s) }
// The name and the offset come from the same argument, so they cannot drift apart, and a field
// renamed or removed in jwwgaibu.h stops the build here.
#define JWWGAIBU_FIELD(s, f) \
  { #s, #f, offsetof(s, f) }

// A field added to a struct in jwwgaibu.h needs a row here by hand: nothing fails to compile
// without it, and the lookup just reports it as not found. Offsets are relative to the struct
// named in the row, so a nested field is found by adding. The x1 of a dimension's line lies at the
// offset of `line` in jwwgaibu_dim plus the offset of `x1` in jwwgaibu_line. Members of the union
// in jwwgaibu_entity all start at the offset of `u`.
constexpr Field kLayout[] = {
    JWWGAIBU_STRUCT(jwwgaibu_losses),
    JWWGAIBU_FIELD(jwwgaibu_losses, count),
    JWWGAIBU_FIELD(jwwgaibu_losses, first_count),
    JWWGAIBU_FIELD(jwwgaibu_losses, first_lines),
    JWWGAIBU_STRUCT(jwwgaibu_load_report),
    JWWGAIBU_FIELD(jwwgaibu_load_report, found),
    JWWGAIBU_FIELD(jwwgaibu_load_report, unknown_lines),
    JWWGAIBU_FIELD(jwwgaibu_load_report, undecoded_bytes),
    JWWGAIBU_FIELD(jwwgaibu_load_report, text),
    JWWGAIBU_FIELD(jwwgaibu_load_report, fractional_integers),
    JWWGAIBU_STRUCT(jwwgaibu_save_report),
    JWWGAIBU_FIELD(jwwgaibu_save_report, saved),
    JWWGAIBU_FIELD(jwwgaibu_save_report, unwritable),
    JWWGAIBU_FIELD(jwwgaibu_save_report, text),
    JWWGAIBU_FIELD(jwwgaibu_save_report, blocks_left_out),
    JWWGAIBU_STRUCT(jwwgaibu_text_kind),
    JWWGAIBU_FIELD(jwwgaibu_text_kind, width),
    JWWGAIBU_FIELD(jwwgaibu_text_kind, height),
    JWWGAIBU_FIELD(jwwgaibu_text_kind, spacing),
    JWWGAIBU_FIELD(jwwgaibu_text_kind, colour),
    JWWGAIBU_STRUCT(jwwgaibu_header),
    JWWGAIBU_FIELD(jwwgaibu_header, utf8),
    JWWGAIBU_FIELD(jwwgaibu_header, axis_angle),
    JWWGAIBU_FIELD(jwwgaibu_header, drawing_file),
    JWWGAIBU_FIELD(jwwgaibu_header, group_scale),
    JWWGAIBU_FIELD(jwwgaibu_header, sheet_width),
    JWWGAIBU_FIELD(jwwgaibu_header, sheet_height),
    JWWGAIBU_FIELD(jwwgaibu_header, zusun),
    JWWGAIBU_FIELD(jwwgaibu_header, area_x1),
    JWWGAIBU_FIELD(jwwgaibu_header, area_y1),
    JWWGAIBU_FIELD(jwwgaibu_header, area_x2),
    JWWGAIBU_FIELD(jwwgaibu_header, area_y2),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_group),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_layer),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_colour),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_line_type),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_width),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_text_kind),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_text_width),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_text_height),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_text_spacing),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_text_colour),
    JWWGAIBU_FIELD(jwwgaibu_header, cur_font),
    JWWGAIBU_FIELD(jwwgaibu_header, width_stated),
    JWWGAIBU_FIELD(jwwgaibu_header, point_lines),
    JWWGAIBU_STRUCT(jwwgaibu_point),
    JWWGAIBU_FIELD(jwwgaibu_point, set),
    JWWGAIBU_FIELD(jwwgaibu_point, x),
    JWWGAIBU_FIELD(jwwgaibu_point, y),
    JWWGAIBU_FIELD(jwwgaibu_point, status),
    JWWGAIBU_STRUCT(jwwgaibu_attr),
    JWWGAIBU_FIELD(jwwgaibu_attr, point),
    JWWGAIBU_FIELD(jwwgaibu_attr, group),
    JWWGAIBU_FIELD(jwwgaibu_attr, layer),
    JWWGAIBU_FIELD(jwwgaibu_attr, colour),
    JWWGAIBU_FIELD(jwwgaibu_attr, line_type),
    JWWGAIBU_FIELD(jwwgaibu_attr, width),
    JWWGAIBU_FIELD(jwwgaibu_attr, flags),
    JWWGAIBU_STRUCT(jwwgaibu_line),
    JWWGAIBU_FIELD(jwwgaibu_line, attr),
    JWWGAIBU_FIELD(jwwgaibu_line, crv_no),
    JWWGAIBU_FIELD(jwwgaibu_line, x1),
    JWWGAIBU_FIELD(jwwgaibu_line, y1),
    JWWGAIBU_FIELD(jwwgaibu_line, x2),
    JWWGAIBU_FIELD(jwwgaibu_line, y2),
    JWWGAIBU_STRUCT(jwwgaibu_circle),
    JWWGAIBU_FIELD(jwwgaibu_circle, attr),
    JWWGAIBU_FIELD(jwwgaibu_circle, cx),
    JWWGAIBU_FIELD(jwwgaibu_circle, cy),
    JWWGAIBU_FIELD(jwwgaibu_circle, cr),
    JWWGAIBU_STRUCT(jwwgaibu_arc),
    JWWGAIBU_FIELD(jwwgaibu_arc, attr),
    JWWGAIBU_FIELD(jwwgaibu_arc, cx),
    JWWGAIBU_FIELD(jwwgaibu_arc, cy),
    JWWGAIBU_FIELD(jwwgaibu_arc, cr),
    JWWGAIBU_FIELD(jwwgaibu_arc, sa),
    JWWGAIBU_FIELD(jwwgaibu_arc, ea),
    JWWGAIBU_FIELD(jwwgaibu_arc, he),
    JWWGAIBU_FIELD(jwwgaibu_arc, ka),
    JWWGAIBU_STRUCT(jwwgaibu_text),
    JWWGAIBU_FIELD(jwwgaibu_text, attr),
    JWWGAIBU_FIELD(jwwgaibu_text, no),
    JWWGAIBU_FIELD(jwwgaibu_text, cc),
    JWWGAIBU_FIELD(jwwgaibu_text, cn),
    JWWGAIBU_FIELD(jwwgaibu_text, mw),
    JWWGAIBU_FIELD(jwwgaibu_text, mh),
    JWWGAIBU_FIELD(jwwgaibu_text, md),
    JWWGAIBU_FIELD(jwwgaibu_text, x1),
    JWWGAIBU_FIELD(jwwgaibu_text, y1),
    JWWGAIBU_FIELD(jwwgaibu_text, x2),
    JWWGAIBU_FIELD(jwwgaibu_text, y2),
    JWWGAIBU_FIELD(jwwgaibu_text, font),
    JWWGAIBU_FIELD(jwwgaibu_text, text),
    JWWGAIBU_STRUCT(jwwgaibu_pnt),
    JWWGAIBU_FIELD(jwwgaibu_pnt, attr),
    JWWGAIBU_FIELD(jwwgaibu_pnt, px),
    JWWGAIBU_FIELD(jwwgaibu_pnt, py),
    JWWGAIBU_STRUCT(jwwgaibu_mark),
    JWWGAIBU_FIELD(jwwgaibu_mark, attr),
    JWWGAIBU_FIELD(jwwgaibu_mark, px),
    JWWGAIBU_FIELD(jwwgaibu_mark, py),
    JWWGAIBU_FIELD(jwwgaibu_mark, bai),
    JWWGAIBU_FIELD(jwwgaibu_mark, ang),
    JWWGAIBU_FIELD(jwwgaibu_mark, cod),
    JWWGAIBU_STRUCT(jwwgaibu_dim),
    JWWGAIBU_FIELD(jwwgaibu_dim, attr),
    JWWGAIBU_FIELD(jwwgaibu_dim, line),
    JWWGAIBU_FIELD(jwwgaibu_dim, text),
    JWWGAIBU_STRUCT(jwwgaibu_block),
    JWWGAIBU_FIELD(jwwgaibu_block, attr),
    JWWGAIBU_FIELD(jwwgaibu_block, px),
    JWWGAIBU_FIELD(jwwgaibu_block, py),
    JWWGAIBU_FIELD(jwwgaibu_block, name),
    JWWGAIBU_STRUCT(jwwgaibu_solid),
    JWWGAIBU_FIELD(jwwgaibu_solid, attr),
    JWWGAIBU_FIELD(jwwgaibu_solid, color),
    JWWGAIBU_FIELD(jwwgaibu_solid, x1),
    JWWGAIBU_FIELD(jwwgaibu_solid, y1),
    JWWGAIBU_FIELD(jwwgaibu_solid, x2),
    JWWGAIBU_FIELD(jwwgaibu_solid, y2),
    JWWGAIBU_FIELD(jwwgaibu_solid, x3),
    JWWGAIBU_FIELD(jwwgaibu_solid, y3),
    JWWGAIBU_FIELD(jwwgaibu_solid, x4),
    JWWGAIBU_FIELD(jwwgaibu_solid, y4),
    JWWGAIBU_STRUCT(jwwgaibu_round_solid),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, attr),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, color),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, cx),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, cy),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, cr),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, he),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, ka),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, sa),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, da),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, fl),
    JWWGAIBU_FIELD(jwwgaibu_round_solid, ri),
    JWWGAIBU_STRUCT(jwwgaibu_entity),
    JWWGAIBU_FIELD(jwwgaibu_entity, kind),
    JWWGAIBU_FIELD(jwwgaibu_entity, no),
    JWWGAIBU_FIELD(jwwgaibu_entity, u),
    JWWGAIBU_STRUCT(jwwgaibu_overrides),
    JWWGAIBU_FIELD(jwwgaibu_overrides, group),
    JWWGAIBU_FIELD(jwwgaibu_overrides, layer),
    JWWGAIBU_FIELD(jwwgaibu_overrides, colour),
    JWWGAIBU_FIELD(jwwgaibu_overrides, line_type),
    JWWGAIBU_FIELD(jwwgaibu_overrides, width),
    JWWGAIBU_FIELD(jwwgaibu_overrides, text_colour),
    JWWGAIBU_FIELD(jwwgaibu_overrides, text_option),
    JWWGAIBU_FIELD(jwwgaibu_overrides, solid_rgb),
    JWWGAIBU_STRUCT(jwwgaibu_reemission),
    JWWGAIBU_FIELD(jwwgaibu_reemission, overrides),
    JWWGAIBU_FIELD(jwwgaibu_reemission, polylines),
    JWWGAIBU_FIELD(jwwgaibu_reemission, prologue),
    JWWGAIBU_FIELD(jwwgaibu_reemission, epilogue),
    JWWGAIBU_STRUCT(jwwgaibu_reemission_report),
    JWWGAIBU_FIELD(jwwgaibu_reemission_report, stopped),
    JWWGAIBU_FIELD(jwwgaibu_reemission_report, blocks_left_out),
    JWWGAIBU_FIELD(jwwgaibu_reemission_report, text),
    JWWGAIBU_STRUCT(jwwgaibu_similarity),
    JWWGAIBU_FIELD(jwwgaibu_similarity, opaque),
};

#undef JWWGAIBU_STRUCT
#undef JWWGAIBU_FIELD

}  // namespace

extern "C" {

// Returns 0 for a null or unknown name, which cannot be mistaken for an answer because sizeof is
// at least 1.
size_t jwwgaibu_struct_size(const char* name) {
  // Comparing a string_view with a null pointer would read through it, so null is turned away
  // before the scan.
  if (name == nullptr) return 0;
  for (const Field& f : kLayout) {
    // Field rows carry the same type name, so without the empty() test the answer would depend on
    // the size row standing first. The comparison is by characters, not by address, so the name
    // may come from any buffer.
    if (f.field.empty() && f.type == name) return f.value;
  }
  return 0;
}

// Returns the largest size_t value when there is no answer, since 0 is a valid offset; callers
// should compare with (size_t)-1 and not test for zero.
size_t jwwgaibu_field_offset(const char* name, const char* field) {
  if (name == nullptr || field == nullptr) return static_cast<size_t>(-1);
  for (const Field& f : kLayout) {
    // The empty() test matters when the caller passes "" as the field: that would otherwise match
    // the size row and return the struct's size as though it were an offset.
    if (!f.field.empty() && f.type == name && f.field == field) return f.value;
  }
  // Also reached when both names exist but not together: "cx" is a field of jwwgaibu_circle, so
  // asking for it in jwwgaibu_line ends here.
  return static_cast<size_t>(-1);
}

}  // extern "C"
