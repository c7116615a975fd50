#include "handout.h"
#include "texts.h"

#include <fw/cairo_painter.h>
#include <fw/canvas.h>

#include <cairo-pdf.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <cerrno>
#include <memory>

namespace sarvcli {

namespace {

// A4 landscape, in points.
const double kPageWidth = 841.89, kPageHeight = 595.28;
const double kMargin = 36;
const double kTextHeight = 64;   // room for two lines under the picture

std::string ValidUtf8(const std::string& text)
{
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    std::string result = valid;
    g_free(valid);
    return result;
}

cairo_status_t WriteToOutput(void* closure, const unsigned char* data, unsigned int length)
{
    return static_cast<fw::sys::OutputFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                            : CAIRO_STATUS_WRITE_ERROR;
}

void DrawText(cairo_t* cr, const std::string& text, double top, int pointSize)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_size(font, pointSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>((kPageWidth - 2 * kMargin) * PANGO_SCALE));
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    const std::string valid = ValidUtf8(text);
    pango_layout_set_text(layout, valid.c_str(), -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, kMargin, top);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

}  // namespace

bool WriteHandout(fw::sys::OutputFile& out, const CRect& area, const std::vector<HandoutPage>& pages,
                  const std::string& title)
{
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToOutput, &out, kPageWidth, kPageHeight);
    const std::string validTitle = ValidUtf8(title);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, validTitle.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, Tx(Text::HandoutSubject));
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, "Sarv");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "sarv-cli");
    cairo_t* cr = cairo_create(surface);

    // The picture as large as the page allows, centred above the text.
    const double scale = std::min((kPageWidth - 2 * kMargin) / area.Width(),
                                  (kPageHeight - 2 * kMargin - kTextHeight) / area.Height());
    const double left = (kPageWidth - area.Width() * scale) / 2;
    for (const HandoutPage& page : pages) {
        cairo_save(cr);
        cairo_translate(cr, left, kMargin);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, area.Width(), area.Height());
        cairo_clip(cr);
        cairo_translate(cr, -area.left, -area.top);
        fw::ReplayVectors(cr, page.picture->Vectors());
        cairo_restore(cr);

        const double textTop = kMargin + area.Height() * scale + 12;
        DrawText(cr, page.line, textTop, 14);
        if (!page.note.empty())
            DrawText(cr, page.note, textTop + 26, 14);
        cairo_show_page(cr);
    }
    const cairo_status_t status = fw::FinishStream(cr, surface);
    if (status != CAIRO_STATUS_SUCCESS && !out.Failed())
        out.Fail(status == CAIRO_STATUS_NO_MEMORY ? ENOMEM : 0, cairo_status_to_string(status));
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace sarvcli
