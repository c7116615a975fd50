// Text with pango, pictures written with cairo.
#include <fw/cairo_painter.h>

#include <cairo-svg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>
#include <map>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define FW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_LEAK_CHECKED 1
#endif
#endif

#ifdef FW_LEAK_CHECKED
// Fontconfig's caches, held through cairo's font cache until the process
// ends, are not reachable for the leak checker; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

namespace fw {

namespace {

constexpr double kPi = 3.14159265358979323846;

void SetSource(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The painter's own font map, kept for the life of the process.
PangoFontMap* FontMap()
{
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

// A pango context with the painter's font options, following cr's matrix
// and surface options.
PangoContext* MakeContext(cairo_t* cr)
{
    PangoContext* context = pango_font_map_create_context(FontMap());
    pango_cairo_update_context(cr, context);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

PangoLayout* MakeLayout(PangoContext* context, const std::string& text, PangoAlignment align)
{
    PangoLayout* layout = pango_layout_new(context);
    // The default font: a bold sans whose digits fit a 10 x 14 box.
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_alignment(layout, align);
    return layout;
}

PangoAlignment Alignment(UINT format)
{
    if (format & DT_CENTER)
        return PANGO_ALIGN_CENTER;
    if (format & DT_RIGHT)
        return PANGO_ALIGN_RIGHT;
    return PANGO_ALIGN_LEFT;
}

// Shaped text kept between draws: a picture redraws the same few labels on
// every tick, and laying one out costs far more than showing it.
class LayoutCache {
public:
    ~LayoutCache() { Clear(); }

    // The layout of text in cr's context; owned by the cache.
    PangoLayout* Get(cairo_t* cr, const std::string& text, PangoAlignment align)
    {
        if (m_layouts.size() >= kMaxLayouts && m_layouts.find({text, align}) == m_layouts.end())
            Clear();   // ever new texts: start again rather than grow
        // The painter draws only on image surfaces, only shifted: their
        // contexts all lay text out alike, so the first one serves for all
        // (updating it for each would throw away every layout).
        if (!m_context)
            m_context = MakeContext(cr);
        Key key{text, align};
        auto it = m_layouts.find(key);
        if (it != m_layouts.end())
            return it->second;
        PangoLayout* layout = MakeLayout(m_context, text, align);
        m_layouts.emplace(std::move(key), layout);
        return layout;
    }

private:
    static constexpr std::size_t kMaxLayouts = 256;
    using Key = std::pair<std::string, int>;

    void Clear()
    {
        for (auto& entry : m_layouts)
            g_object_unref(entry.second);
        m_layouts.clear();
        if (m_context)
            g_object_unref(m_context);
        m_context = nullptr;
    }

    PangoContext* m_context = nullptr;
    std::map<Key, PangoLayout*> m_layouts;
};

// Lays the text out with its lines centred (or to one side) on the rectangle,
// from its top edge, without wrapping, clipped to it; returns the text's height.
// As outlines (asPaths), glyphs need no font support from an SVG viewer.
// With a cache, the layout is taken from it and kept; clipped: cr is
// already clipped to the text's rectangle.
int ShowText(cairo_t* cr, const TextRequest& t, bool asPaths, LayoutCache* cache = nullptr, bool clipped = false)
{
    const CRect& rc = t.rect;
    PangoAlignment align = Alignment(t.format);
    PangoLayout* layout = nullptr;
    if (cache) {
        layout = cache->Get(cr, t.text, align);
    } else {
        PangoContext* context = MakeContext(cr);
        layout = MakeLayout(context, t.text, align);
        g_object_unref(context);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double height = static_cast<double>(logical.height) / PANGO_SCALE;
    double x = rc.left;
    if (align == PANGO_ALIGN_CENTER)
        x = rc.left + (rc.Width() - width) / 2.0;
    else if (align == PANGO_ALIGN_RIGHT)
        x = rc.right - width;
    double y = rc.top;

    cairo_save(cr);
    if (!(t.format & DT_NOCLIP) && !clipped) {
        cairo_rectangle(cr, rc.left, rc.top, rc.Width(), rc.Height());
        cairo_clip(cr);
    }
    if (t.opaque && !t.text.empty()) {
        SetSource(cr, t.bkColor);
        cairo_rectangle(cr, std::floor(x), y, std::ceil(width), std::ceil(height));
        cairo_fill(cr);
    }
    SetSource(cr, t.color);
    cairo_move_to(cr, x - static_cast<double>(logical.x) / PANGO_SCALE, y);
    if (asPaths) {
        pango_cairo_layout_path(cr, layout);
        cairo_fill(cr);
    } else {
        pango_cairo_show_layout(cr, layout);
    }
    cairo_restore(cr);
    if (!cache)
        g_object_unref(layout);
    return static_cast<int>(std::ceil(height));
}

cairo_surface_t* WrapIcon(const IconImage& image)
{
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.argb.data())), CAIRO_FORMAT_ARGB32,
        image.width, image.height, image.width * 4);
}

void PaintIcon(cairo_t* cr, const IconImage& image, int x, int y, int size)
{
    cairo_surface_t* surface = WrapIcon(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (image.width != size || image.height != size)
        cairo_scale(cr, static_cast<double>(size) / image.width, static_cast<double>(size) / image.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

// Strokes the path with the operation's pen: its gaps first, when filled,
// then its dashes.
void StrokeWithPen(cairo_t* cr, const VectorOp& op, const std::vector<double>& dashes, double offset)
{
    cairo_set_line_width(cr, op.width);
    if (!dashes.empty()) {
        if (op.fillGaps) {
            SetSource(cr, op.gapColor);
            cairo_stroke_preserve(cr);
        }
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), offset);
    }
    SetSource(cr, op.color);
    cairo_stroke(cr);
}

// One recorded operation, as it was drawn, in vectors.
void Replay(cairo_t* cr, const VectorOp& op)
{
    switch (op.kind) {
    case VectorOp::Kind::Background:
        SetSource(cr, op.color);
        cairo_paint(cr);
        return;
    case VectorOp::Kind::Line:
    case VectorOp::Kind::Ellipse:
    case VectorOp::Kind::Rect:
    case VectorOp::Kind::Text:
    case VectorOp::Kind::Icon:
        break;
    }
    cairo_save(cr);
    cairo_rectangle(cr, op.clip.left, op.clip.top, op.clip.Width(), op.clip.Height());
    cairo_clip(cr);
    cairo_translate(cr, op.origin.x, op.origin.y);
    switch (op.kind) {
    case VectorOp::Kind::Line: {
        const LineStroke st = StrokeOf(op);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, st.x0, st.y0);
        cairo_line_to(cr, st.x1, st.y1);
        StrokeWithPen(cr, op, st.dashes, st.offset);
        break;
    }
    case VectorOp::Kind::Ellipse: {
        const CRect& r = op.rect;
        double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx - op.width / 2.0, ry - op.width / 2.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetSource(cr, op.fill);
        cairo_fill_preserve(cr);
        // Dashed from the rightmost point clockwise, as the arc runs.
        StrokeWithPen(cr, op, std::vector<double>(op.dashes.begin(), op.dashes.end()), 0);
        break;
    }
    case VectorOp::Kind::Rect:
        cairo_rectangle(cr, op.rect.left, op.rect.top, op.rect.Width(), op.rect.Height());
        SetSource(cr, op.color);
        cairo_fill(cr);
        break;
    case VectorOp::Kind::Text:
        ShowText(cr, op.text, true);
        break;
    case VectorOp::Kind::Icon:
        if (op.image)
            PaintIcon(cr, *op.image, op.rect.left, op.rect.top, op.rect.Width());
        break;
    case VectorOp::Kind::Background:
        break;
    }
    cairo_restore(cr);
}

bool Check(cairo_status_t status, std::string* error)
{
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    if (error)
        *error = cairo_status_to_string(status);
    return false;
}

// Drawn text remembered by what it was drawn over: within its clip the
// result depends only on the request and the pixels there, so when both are
// as before, the pixels cairo wrote then are written again. A picture
// redraws the same labels on the same backgrounds on every tick.
class TextMemo {
public:
    struct Key {
        std::string text;
        CRect rect, clip;
        CPoint origin;
        UINT format;
        COLORREF color, bkColor;
        bool opaque;
        bool operator<(const Key& o) const
        {
            auto tie = [](const Key& k) {
                return std::tie(k.text, k.rect.left, k.rect.top, k.rect.right, k.rect.bottom, k.clip.left, k.clip.top,
                                k.clip.right, k.clip.bottom, k.origin.x, k.origin.y, k.format, k.color, k.bkColor,
                                k.opaque);
            };
            return tie(*this) < tie(o);
        }
    };

    // Small clips only: a large one costs more to compare than to draw.
    static bool Worth(const CRect& clip) { return static_cast<long>(clip.Width()) * clip.Height() <= kMaxArea; }

    // Writes the remembered result into pic and gives its height, or -1.
    int Replay(Picture& pic, const Key& key) const
    {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            return -1;
        const CRect& c = key.clip;
        const std::size_t w = static_cast<std::size_t>(c.Width());
        for (const Entry& e : it->second) {
            bool same = true;
            for (int y = c.top; y < c.bottom && same; y++)
                same = std::memcmp(pic.Row(y) + c.left, e.before.data() + (y - c.top) * w, w * 4) == 0;
            if (!same)
                continue;
            for (int y = c.top; y < c.bottom; y++)
                std::memcpy(pic.Row(y) + c.left, e.after.data() + (y - c.top) * w, w * 4);
            return e.height;
        }
        return -1;
    }

    static std::vector<std::uint32_t> Copy(const Picture& pic, const CRect& c)
    {
        std::vector<std::uint32_t> out;
        out.reserve(static_cast<std::size_t>(c.Width()) * c.Height());
        for (int y = c.top; y < c.bottom; y++)
            out.insert(out.end(), pic.Row(y) + c.left, pic.Row(y) + c.right);
        return out;
    }

    void Remember(const Key& key, std::vector<std::uint32_t> before, std::vector<std::uint32_t> after, int height)
    {
        std::size_t bytes = (before.size() + after.size()) * 4 + key.text.size() + sizeof(Entry);
        if (m_bytes + bytes > kMaxBytes) {
            m_entries.clear();   // ever new pictures: start again rather than grow
            m_bytes = 0;
        }
        std::vector<Entry>& list = m_entries[key];
        if (list.size() >= kMaxPerKey) {
            m_bytes -= (list.front().before.size() + list.front().after.size()) * 4 + sizeof(Entry);
            list.erase(list.begin());
        }
        list.push_back({std::move(before), std::move(after), height});
        m_bytes += bytes;
    }

private:
    static constexpr long kMaxArea = 4096;
    static constexpr std::size_t kMaxPerKey = 4;
    static constexpr std::size_t kMaxBytes = 4u << 20;
    struct Entry {
        std::vector<std::uint32_t> before, after;
        int height;
    };
    std::map<Key, std::vector<Entry>> m_entries;
    std::size_t m_bytes = 0;
};

class CairoPainter : public Painter {
public:
    ~CairoPainter() override
    {
        if (m_cr)
            cairo_destroy(m_cr);
        if (m_surface)
            cairo_surface_destroy(m_surface);
    }

    int DrawText(Picture& pic, const CRect& clip, CPoint origin, const TextRequest& text) override
    {
        cairo_t* cr = Context(pic);
        // Both clips in one: whole pixels, so their intersection clips alike.
        CRect c = clip;
        bool merge = text.rect.Width() >= 0 && text.rect.Height() >= 0;   // a reversed box clips as cairo has it
        if (!(text.format & DT_NOCLIP) && merge) {
            CRect box = text.rect;
            box.OffsetRect(origin.x, origin.y);
            c = CRect(std::max(c.left, box.left), std::max(c.top, box.top), std::min(c.right, box.right),
                      std::min(c.bottom, box.bottom));
            if (c.IsRectEmpty())
                c = CRect();
        }
        // Only the pixels inside the picture are drawn, so only they are remembered.
        CRect inside(std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, pic.width),
                     std::min(c.bottom, pic.height));
        bool memo = pic.Realised() && !inside.IsRectEmpty() && TextMemo::Worth(inside);
        TextMemo::Key key;
        std::vector<std::uint32_t> before;
        if (memo) {
            key = {text.text, text.rect, inside, origin, text.format, text.color, text.bkColor, text.opaque};
            int height = m_memo.Replay(pic, key);
            if (height >= 0)
                return height;
            before = TextMemo::Copy(pic, inside);
        }
        cairo_save(cr);
        cairo_rectangle(cr, c.left, c.top, c.Width(), c.Height());
        cairo_clip(cr);
        cairo_translate(cr, origin.x, origin.y);
        int height = ShowText(cr, text, false, &m_layouts, merge);
        cairo_restore(cr);
        cairo_surface_flush(m_surface);
        if (memo && height >= 0)
            m_memo.Remember(key, std::move(before), TextMemo::Copy(pic, inside), height);
        return height;
    }

    bool EncodePng(const Picture& pic, const CRect& r, std::string& png, std::string* error) override
    {
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.Width(), r.Height());
        cairo_t* cr = cairo_create(out);
        cairo_set_source_surface(cr, Surface(pic), -r.left, -r.top);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        png.clear();
        cairo_status_t status = cairo_surface_write_to_png_stream(out, AppendToString, &png);
        cairo_surface_destroy(out);
        return Check(status, error);
    }

    bool EncodeSvg(const std::vector<VectorOp>& ops, const CRect& r, std::string& svg, std::string* error) override
    {
        svg.clear();
        cairo_surface_t* out = cairo_svg_surface_create_for_stream(AppendToString, &svg, r.Width(), r.Height());
        if (!Check(cairo_surface_status(out), error)) {
            cairo_surface_destroy(out);
            return false;
        }
        cairo_svg_surface_set_document_unit(out, CAIRO_SVG_UNIT_PX);
        cairo_t* cr = cairo_create(out);
        cairo_translate(cr, -r.left, -r.top);
        ReplayVectors(cr, ops);
        return Check(FinishStream(cr, out), error);
    }

private:
    // One surface on the picture last drawn on, kept while the same pixels
    // are drawn again: a program draws on one picture at a time. The core
    // writes the pixels too, so cairo is told they changed.
    cairo_surface_t* Surface(const Picture& pic)
    {
        // An empty picture, or one not drawn on yet (the clip is empty then),
        // still measures text.
        static std::uint32_t spare = 0;
        const bool none = pic.Empty() || !pic.Realised();
        const std::uint32_t* data = none ? &spare : pic.pixels.data();
        int width = none ? 1 : pic.width, height = none ? 1 : pic.height;
        if (!m_surface || data != m_data || width != m_width || height != m_height) {
            if (m_cr)
                cairo_destroy(m_cr);
            m_cr = nullptr;
            if (m_surface)
                cairo_surface_destroy(m_surface);
            m_surface = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data)), CAIRO_FORMAT_RGB24, width,
                height, width * 4);
            m_data = data;
            m_width = width;
            m_height = height;
        }
        cairo_surface_mark_dirty(m_surface);
        return m_surface;
    }

    // One context on that surface, reused by every text drawn on it.
    cairo_t* Context(const Picture& pic)
    {
        cairo_surface_t* surface = Surface(pic);
        if (!m_cr)
            m_cr = cairo_create(surface);
        return m_cr;
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    LayoutCache m_layouts;
    TextMemo m_memo;
    const std::uint32_t* m_data = nullptr;
    int m_width = 0, m_height = 0;
};

}  // namespace

cairo_surface_t* WrapPicture(const Picture& pic)
{
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pic.pixels.data())), CAIRO_FORMAT_RGB24,
        pic.width, pic.height, pic.width * 4);
}

void ReplayVectors(cairo_t* cr, const std::vector<VectorOp>& ops)
{
    for (const auto& op : ops)
        Replay(cr, op);
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t FinishStream(cairo_t* cr, cairo_surface_t* surface)
{
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes what the surface still holds.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status;
}

std::unique_ptr<Painter> MakeCairoPainter()
{
    return std::make_unique<CairoPainter>();
}

}  // namespace fw
