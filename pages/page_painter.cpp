/*
 * Draws the runs of one sheet through cairo. paint_page sets colour and font options once, then
 * hands each run to paint_run, which converts its position to points and sets its own face and
 * scale. Ending the page is left to the caller, as pdf_document does with cairo_show_page.
 */
#include "pages/page_painter.h"

#include <string>

#include "platform/utf8_text.h"

namespace crew::pages {

namespace {

// Where an underline lies below the baseline, and how thick it is.
constexpr double kUnderlineDropPt = 1.5;
constexpr double kUnderlinePt = 0.6;

void paint_run(cairo_t* cr, const TextRun& run, const Paper& paper, const PrinterFont& font) {
  const double cell = kColumnPt * (run.style.double_width ? 2 : 1);
  const double x = paper.left_pt() + run.column * kColumnPt;
  // Three units make a point: a top of 54 gives 18, so the baseline lies at 25.
  const double baseline = run.top / 3.0 + kBaselinePt;

  cairo_set_font_face(cr, font.face(run.style.emphasized));
  cairo_matrix_t m;
  // Only the horizontal scale follows the cell, so double width print keeps its height.
  cairo_matrix_init_scale(&m, cell / font.advance(), kHeadPt);
  cairo_set_font_matrix(cr, &m);

  // One glyph and one cluster per character, each glyph put at its column.
  const std::string utf8 = cp437_to_utf8(run.text);
  // Fetched after face, matrix and options are set, since it reflects them; cr owns it, so it is
  // not freed here.
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int glyph_count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(scaled, x, baseline, utf8.data(),
                                       static_cast<int>(utf8.size()), &glyphs, &glyph_count,
                                       &clusters, &cluster_count, &flags) == CAIRO_STATUS_SUCCESS) {
    // The index gives the column only if glyphs and characters match one to one; otherwise cairo's
    // own spacing stays.
    if (glyph_count == static_cast<int>(run.text.size())) {
      for (int i = 0; i < glyph_count; ++i) {
        glyphs[i].x = x + i * cell;
        glyphs[i].y = baseline;
      }
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count,
                           clusters, cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  if (run.style.underlined) {
    cairo_rectangle(cr, x, baseline + kUnderlineDropPt, run.width() * kColumnPt, kUnderlinePt);
    cairo_fill(cr);
  }
}

}  // namespace

void paint_page(cairo_t* cr, const Page& page, const Paper& paper, const PrinterFont& font) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_options_t* options = cairo_font_options_create();
  // Unrounded metrics keep glyph widths in proportion to the columns at any resolution.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  for (const TextRun& run : page.runs) paint_run(cr, run, paper, font);
  cairo_restore(cr);
}

}  // namespace crew::pages
