/*
 * Chooses an installed font through fontconfig and opens it as cairo font faces for regular and
 * emphasized print. PrinterFont::find() lists the faces that have all the needed characters,
 * settles on one family, picks its regular and bold weights and measures the character width. A
 * failure at any of these steps gives nullptr and a text in problem. The finished PrinterFont owns
 * one reference to each of its two cairo faces.
 */
#include "pages/printer_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/cp437.h"

namespace crew::pages {

namespace {

constexpr const char* kPreferredFamily = "DejaVu Sans Mono";

// One face of an installed font, as fontconfig lists it.
struct Face {
  // Copies, not pointers into fontconfig's data, so a Face outlives the configuration it was read
  // from.
  std::string family;
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
};

// The characters that are ever printed: codes 32 to 126 and 128 to 255.
FcCharSet* printed_characters() {
  // The caller owns the set and has to destroy it.
  FcCharSet* set = FcCharSetCreate();
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;
    FcCharSetAddChar(set, static_cast<FcChar32>(cp437_to_unicode(static_cast<std::uint8_t>(b))));
  }
  return set;
}

// The upright monospaced outline faces that have every printed character.
std::vector<Face> usable_faces(FcConfig* config) {
  std::vector<Face> faces;
  FcPattern* want = FcPatternCreate();
  FcPatternAddInteger(want, FC_SPACING, FC_MONO);
  FcPatternAddBool(want, FC_OUTLINE, FcTrue);
  // The listed patterns carry just the fields named here, so a property read in the loop below
  // must be asked for here as well.
  FcObjectSet* fields =
      FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_CHARSET, nullptr);
  FcFontSet* list = FcFontList(config, want, fields);
  FcCharSet* needed = printed_characters();
  for (int i = 0; list != nullptr && i < list->nfont; ++i) {
    FcPattern* p = list->fonts[i];
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    // Stays as it is when the pattern names no slant, so such a face counts as upright. The index
    // and weight defaults in Face work the same way.
    int slant = FC_SLANT_ROMAN;
    Face face;
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) != FcResultMatch) {
      continue;
    }
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    FcPatternGetInteger(p, FC_INDEX, 0, &face.index);
    FcPatternGetInteger(p, FC_WEIGHT, 0, &face.weight);
    // One missing character rules a face out, so a print never has to mix fonts.
    if (slant != FC_SLANT_ROMAN || !FcCharSetIsSubset(needed, chars)) continue;
    face.family = reinterpret_cast<const char*>(family);
    face.file = reinterpret_cast<const char*>(file);
    faces.push_back(face);
  }
  FcCharSetDestroy(needed);
  if (list != nullptr) FcFontSetDestroy(list);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(want);
  // A stable choice: by family, then by file.
  std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
    return a.family != b.family ? a.family < b.family : a.file < b.file;
  });
  return faces;
}

// The face of `family` whose weight is closest to `weight`, among those at
// least `min_weight`.
std::optional<Face> closest(const std::vector<Face>& faces, const std::string& family, int weight,
                            int min_weight) {
  // Only a strictly smaller distance replaces the choice, so of two equally close faces the
  // earlier in the sorted list wins. For a wanted weight of 80, a face of 100 beats one of 50: 20
  // away against 30.
  std::optional<Face> best;
  for (const Face& f : faces) {
    if (f.family != family || f.weight < min_weight) continue;
    if (!best || std::abs(f.weight - weight) < std::abs(best->weight - weight)) best = f;
  }
  return best;
}

// Returns a reference that the caller must destroy, or nullptr. With embolden set, the strokes are
// thickened artificially.
cairo_font_face_t* cairo_face(const Face& face, bool embolden) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(face.file.c_str()));
  FcPatternAddInteger(p, FC_INDEX, face.index);
  if (embolden) FcPatternAddBool(p, FC_EMBOLDEN, FcTrue);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_pattern(p);
  FcPatternDestroy(p);
  // Cairo reports a failure through the status of the object it returns, not through a null
  // pointer.
  if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cf);
    return nullptr;
  }
  return cf;
}

// The advance of the character "0" at a font size of 1, without hinting.
double advance_of(cairo_font_face_t* face) {
  cairo_matrix_t size;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&size, 1, 1);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics are rounded to whole pixels, which at a size of 1 would turn an advance of 0.6
  // into 1.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(scaled, "0", &extents);
  const bool ok = cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  // A result of 0 means failure; find() then rejects the font.
  return ok && extents.x_advance > 0 ? extents.x_advance : 0;
}

}  // namespace

std::unique_ptr<PrinterFont> PrinterFont::find(std::string* problem) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    if (problem) *problem = std::string("fontconfig could not be set up; ") + kNoFontAdvice;
    return nullptr;
  }
  const std::vector<Face> faces = usable_faces(config);
  FcConfigDestroy(config);
  if (faces.empty()) {
    if (problem) *problem = kNoFontAdvice;
    return nullptr;
  }
  // The list is sorted, so without the preferred family the alphabetically first one is taken, the
  // same on each run with the same fonts.
  std::string family = faces.front().family;
  for (const Face& f : faces) {
    if (f.family == kPreferredFamily) family = f.family;
  }
  // The family comes from the list itself and the lower limit is 0, so a face is found; the code
  // below relies on that when it dereferences regular unchecked.
  const std::optional<Face> regular = closest(faces, family, FC_WEIGHT_REGULAR, 0);
  // Nothing lighter than bold is accepted: a family with just a demibold gets its regular face
  // emboldened instead.
  const std::optional<Face> bold = closest(faces, family, FC_WEIGHT_BOLD, FC_WEIGHT_BOLD);

  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<PrinterFont> font(new PrinterFont);
  font->family_ = family;
  font->regular_ = cairo_face(*regular, false);
  font->bold_ = bold ? cairo_face(*bold, false) : cairo_face(*regular, true);
  // The order matters: the advance is measured only once both faces exist. On failure the
  // destructor releases whichever face was opened.
  if (font->regular_ == nullptr || font->bold_ == nullptr ||
      (font->advance_ = advance_of(font->regular_)) <= 0) {
    if (problem) *problem = "the font " + family + " (" + regular->file + ") cannot be used";
    return nullptr;
  }
  return font;
}

PrinterFont::~PrinterFont() {
  if (regular_ != nullptr) cairo_font_face_destroy(regular_);
  if (bold_ != nullptr) cairo_font_face_destroy(bold_);
}

}  // namespace crew::pages
