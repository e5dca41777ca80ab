#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_state.h"
#include "engine/render/span_sampler.h"

namespace engine {

namespace {

constexpr int kSubBits = 8;
constexpr int64_t kSub = 1 << kSubBits;
constexpr int64_t kHalf = kSub / 2;
// Beyond this many pixels from the origin a vertex could overflow the edge arithmetic.
constexpr double kGuardPixels = 1 << 20;

using ScreenVertex = RasterState::ScreenVertex;

struct Edge {
    int64_t a, b, c;  // E(x, y) = a x + b y + c in subpixels; inside when E >= bias
    int64_t bias;     // 0 on top-left edges, 1 elsewhere
    double invStep;   // -1 / (a * kSub): the crossing estimate is a product, not a division
};

// Which packed attributes the shader reads, as a list of indices.
struct AttributeList {
    int index[attr::kCount];
    int count = 0;
};

AttributeList ActiveAttributes(uint32_t mask) {
    AttributeList list;
    if (mask & kNeedColor)
        for (int i = 0; i < 4; ++i) list.index[list.count++] = attr::kColor + i;
    for (int ch = 0; ch < 4; ++ch)
        if (mask & (kNeedUV0 << ch)) {
            list.index[list.count++] = attr::UV(ch);
            list.index[list.count++] = attr::UV(ch) + 1;
        }
    return list;
}

Edge MakeEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    Edge e;
    e.a = ay - by;
    e.b = bx - ax;
    e.c = -(e.a * ax + e.b * ay);
    // Counter-clockwise in a y-up frame: a left edge runs downwards, a top edge runs in -x.
    const int64_t dy = by - ay, dx = bx - ax;
    const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
    e.bias = topLeft ? 0 : 1;
    e.invStep = e.a != 0 ? -1.0 / static_cast<double>(e.a * kSub) : 0.0;
    return e;
}

inline bool Inside(const Edge& e, int64_t px, int64_t py) {
    return e.a * px + e.b * py + e.c >= e.bias;
}

RasterState& RS() {
    return RenderState::Current().raster;
}
std::vector<ScreenVertex>& VertexScratch() {
    return RS().scratch;
}

// A triangle, or a convex quad made of two triangles that share an edge and one attribute
// plane (every sprite and stamp): one span per row instead of two.
struct Triangle {
    Edge edge[4];
    int edgeCount;
    int x0, x1, y0, y1;  // pixel bounds, inclusive, already scissored
    double ox, oy;       // plane origin (pixels)
    double value[attr::kCount], dx[attr::kCount], dy[attr::kCount];
};

// Solves the covered pixel range of row py (subpixel centre) against the three edges.
inline bool RowRange(const Triangle& t, int64_t pyc, int& left, int& right) {
    int l = t.x0, r = t.x1;
    for (int n = 0; n < t.edgeCount; ++n) {
        const Edge& e = t.edge[n];
        // E at pixel i: a*(i*kSub + kHalf) + k, with k the row's part.
        const int64_t k = e.b * pyc + e.c + e.a * kHalf - e.bias;
        if (e.a == 0) {
            if (k < 0) return false;
            continue;
        }
        const int64_t step = e.a * kSub;
        // A float estimate of the crossing, then exact correction in integers.
        // (Truncation is close enough: the loops below settle the exact pixel, and a floor
        // call per edge and row cost more than small spans' shading.)
        int64_t i = static_cast<int64_t>(static_cast<double>(k) * e.invStep);
        if (e.a > 0) {  // inside for i >= crossing
            while (step * i + k < 0) ++i;
            while (step * (i - 1) + k >= 0) --i;
            if (i > r) return false;
            if (i > l) l = static_cast<int>(i);
        } else {  // inside for i <= crossing
            while (step * i + k < 0) --i;
            while (step * (i + 1) + k >= 0) ++i;
            if (i < l) return false;
            if (i < r) r = static_cast<int>(i);
        }
    }
    if (l > r) return false;
    left = l;
    right = r;
    return true;
}

// The pixels a draw may change: columns x0..x1 and rows y0..y1 (inclusive), inside the
// triangle's own clip. Spans are laid out by the clip alone, so that a pixel gets the same value
// however the draw is cut.
struct Cut {
    int x0, x1, y0, y1;
};

// Shades the span's pixels that lie in [x0, x1]: a span wholly inside is shaded in place; one
// reaching out is shaded whole over a copy of what it covers, and only the pixels inside are
// copied back, so that they get exactly what the whole span gives them.
inline void ShadeCut(const Shader& shader, const DrawState& state, Span& span, int x0, int x1) {
    const int first = span.x, last = span.x + span.count - 1;
    if (last < x0 || first > x1) return;
    if (first >= x0 && last <= x1) {
        shader.ShadeSpan(state, span);
        return;
    }
    SpanPixels scratch;
    Color32* dst = span.dst;
    std::memcpy(scratch.data(), dst, sizeof(Color32) * static_cast<size_t>(span.count));
    span.dst = scratch.data();
    shader.ShadeSpan(state, span);
    span.dst = dst;
    const int from = std::max(first, x0), to = std::min(last, x1);
    std::memcpy(dst + (from - first), scratch.data() + (from - first),
                sizeof(Color32) * static_cast<size_t>(to - from + 1));
}

void DrawFast(Image& target, const Triangle& t, const AttributeList& attrs, const Shader& shader,
              const DrawState& state, const Cut& cut) {
    alignas(16) float value[attr::kCount] = {};
    alignas(16) float step[attr::kCount] = {};
    for (int n = 0; n < attrs.count; ++n)
        step[attrs.index[n]] = static_cast<float>(t.dx[attrs.index[n]]);
    Span span;
    span.value = value;
    span.step = step;
    const int y0 = std::max(t.y0, cut.y0), y1 = std::min(t.y1, cut.y1);
    for (int y = y0; y <= y1; ++y) {
        int l, r;
        if (!RowRange(t, static_cast<int64_t>(y) * kSub + kHalf, l, r)) continue;
        if (r < cut.x0 || l > cut.x1) continue;
        const double cy = y + 0.5 - t.oy;
        Color32* row = target.Row(y);
        for (int x = l; x <= r && x <= cut.x1; x += Span::kMaxSpan) {
            const int count = std::min(Span::kMaxSpan, r - x + 1);
            if (x + count - 1 < cut.x0) continue;
            const double cx = x + 0.5 - t.ox;
            for (int n = 0; n < attrs.count; ++n) {
                const int a = attrs.index[n];
                value[a] = static_cast<float>(t.value[a] + t.dx[a] * cx + t.dy[a] * cy);
            }
            span.dst = row + x;
            span.x = x;
            span.y = y;
            span.count = count;
            ShadeCut(shader, state, span, cut.x0, cut.x1);
        }
    }
}

void DrawReference(Image& target, const Triangle& t, const AttributeList& attrs,
                   const Shader& shader, const DrawState& state, const Cut& cut) {
    float value[attr::kCount] = {};
    float step[attr::kCount] = {};
    Span span;
    span.value = value;
    span.step = step;
    span.count = 1;
    for (int y = std::max(t.y0, cut.y0); y <= std::min(t.y1, cut.y1); ++y) {
        const int64_t pyc = static_cast<int64_t>(y) * kSub + kHalf;
        for (int x = std::max(t.x0, cut.x0); x <= std::min(t.x1, cut.x1); ++x) {
            const int64_t pxc = static_cast<int64_t>(x) * kSub + kHalf;
            bool inside = true;
            for (int n = 0; n < t.edgeCount && inside; ++n) inside = Inside(t.edge[n], pxc, pyc);
            if (!inside) continue;
            for (int n = 0; n < attrs.count; ++n) {
                const int a = attrs.index[n];
                value[a] = static_cast<float>(t.value[a] + t.dx[a] * (x + 0.5 - t.ox) +
                                              t.dy[a] * (y + 0.5 - t.oy));
                step[a] = static_cast<float>(t.dx[a]);
            }
            span.dst = target.Row(y) + x;
            span.x = x;
            span.y = y;
            shader.ShadeSpanReference(state, span);
        }
    }
}

struct Corner {
    int64_t x, y;  // subpixels
    const ScreenVertex* v;
};

// A merged quad whose edges are all horizontal or vertical: an axis-aligned rectangle.
bool IsScreenRect(const Corner* c, int count) {
    if (count != 4) return false;
    for (int k = 0; k < 4; ++k) {
        const Corner& a = c[k];
        const Corner& b = c[(k + 1) % 4];
        if (a.x != b.x && a.y != b.y) return false;
    }
    return true;
}

// Rows and columns whose pixel centres a screen-aligned rectangle covers, by the edge rule of
// the general path: left and top edges (x = min, y = max in this y-up frame) take the centres
// on them, right and bottom edges do not.
// Returns the pixels it may have changed.
RectInt DrawRect(Image& target, const Triangle& t, const Corner* c, const AttributeList& attrs,
                 const Shader& shader, const DrawState& state, const Cut& cut) {
    int64_t minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
    for (int k = 1; k < 4; ++k) {
        minx = std::min(minx, c[k].x), maxx = std::max(maxx, c[k].x);
        miny = std::min(miny, c[k].y), maxy = std::max(maxy, c[k].y);
    }
    constexpr int64_t kBias = kSub << 21;  // keeps the divisions on positive numbers
    auto ceilPixel = [](int64_t v) {
        return static_cast<int>((v + kBias + kSub - 1) / kSub - (1 << 21));
    };
    auto floorPixel = [](int64_t v) { return static_cast<int>((v + kBias) / kSub - (1 << 21)); };
    // x*kSub + kHalf >= minx and < maxx; y*kSub + kHalf > miny and <= maxy.
    const int l = std::max(t.x0, ceilPixel(minx - kHalf));
    const int r = std::min(t.x1, floorPixel(maxx - 1 - kHalf));
    // Rows are shaded alike however many there are: the cut's rows are simply the rows drawn.
    const int y0 = std::max({t.y0, cut.y0, ceilPixel(miny + 1 - kHalf)});
    const int y1 = std::min({t.y1, cut.y1, floorPixel(maxy - kHalf)});
    if (l > r || y0 > y1 || r < cut.x0 || l > cut.x1) return {};
    const RectInt touched{std::max(l, cut.x0), y0, std::min(r, cut.x1) - std::max(l, cut.x0) + 1,
                          y1 - y0 + 1};

    // Only the shader's attributes are filled (and read): clearing the arrays would cost
    // more per glyph than its set-up.
    alignas(16) float value[attr::kCount];
    alignas(16) float step[attr::kCount];
    double rowStep[attr::kCount];
    for (int n = 0; n < attrs.count; ++n) {
        const int a = attrs.index[n];
        step[a] = static_cast<float>(t.dx[a]);
        rowStep[a] = t.dy[a];
    }
    // Wholly inside the cut, the rectangle goes to the shader whole, in strips of at most a
    // span's width laid out as the spans would be; a strip the shader declines goes by spans.
    Span span;
    span.value = value;
    span.step = step;
    auto shadeRow = [&](int x, int y, int count) {
        const double cy = y + 0.5 - t.oy;
        const double sx = x + 0.5 - t.ox;
        for (int n = 0; n < attrs.count; ++n) {
            const int a = attrs.index[n];
            value[a] = static_cast<float>(t.value[a] + t.dx[a] * sx + t.dy[a] * cy);
        }
        span.dst = target.Row(y) + x;
        span.x = x;
        span.y = y;
        span.count = count;
        shader.ShadeSpan(state, span);
    };
    constexpr int kMaxStrips = 64;  // rectangles up to 16384 pixels wide
    const int stripCount = (r - l) / Span::kMaxSpan + 1;
    if (l >= cut.x0 && r <= cut.x1 && stripCount <= kMaxStrips) {
        // The strips' first columns, as the spans would start.
        double strips[kMaxStrips][attr::kCount];
        for (int k = 0; k < stripCount; ++k) {
            const double sx = l + k * Span::kMaxSpan + 0.5 - t.ox;
            for (int n = 0; n < attrs.count; ++n) {
                const int a = attrs.index[n];
                strips[k][a] = t.value[a] + t.dx[a] * sx;
            }
        }
        SpanBlock block;
        block.pixels = target.pixels.data();
        block.stride = target.width;
        block.rowStep = rowStep;
        block.originY = t.oy;
        block.step = step;
        // Bands of rows, each strip by strip, so that memory is walked row after row.
        constexpr int kBand = 16;
        for (int band = y0; band <= y1; band += kBand) {
            block.y0 = band;
            block.y1 = std::min(y1, band + kBand - 1);
            for (int k = 0; k < stripCount; ++k) {
                block.x = l + k * Span::kMaxSpan;
                block.count = std::min(Span::kMaxSpan, r - block.x + 1);
                block.base = strips[k];
                if (shader.ShadeBlock(state, block)) continue;
                for (int y = block.y0; y <= block.y1; ++y) shadeRow(block.x, y, block.count);
            }
        }
        return touched;
    }
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5 - t.oy;
        Color32* row = target.Row(y);
        for (int x = l; x <= r && x <= cut.x1; x += Span::kMaxSpan) {
            const int count = std::min(Span::kMaxSpan, r - x + 1);
            if (x + count - 1 < cut.x0) continue;
            const double sx = x + 0.5 - t.ox;
            for (int n = 0; n < attrs.count; ++n) {
                const int a = attrs.index[n];
                value[a] = static_cast<float>(t.value[a] + t.dx[a] * sx + t.dy[a] * cy);
            }
            span.dst = row + x;
            span.x = x;
            span.y = y;
            span.count = count;
            ShadeCut(shader, state, span, cut.x0, cut.x1);
        }
    }
    return touched;
}

// llround (halves away from zero) without a library call, for values inside the guard band:
// there the truncated fraction is exact.
inline int64_t RoundToInt(double v) {
    const int64_t i = static_cast<int64_t>(v);
    const double frac = v - static_cast<double>(i);
    return frac >= 0.5 ? i + 1 : frac <= -0.5 ? i - 1 : i;
}

// Snapped corners of one triangle in counter-clockwise order; false when it draws nothing.
bool SetUpCorners(const std::vector<ScreenVertex>& verts, const uint32_t* idx, Corner c[3]) {
    for (int k = 0; k < 3; ++k) {
        const ScreenVertex& v = verts[idx[k]];
        if (!v.valid) return false;
        c[k] = {RoundToInt(v.x * kSub), RoundToInt(v.y * kSub), &v};
    }
    if ((c[0].v->z < -1 && c[1].v->z < -1 && c[2].v->z < -1) ||
        (c[0].v->z > 1 && c[1].v->z > 1 && c[2].v->z > 1))
        return false;
    const int64_t area =
        (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
    if (area == 0) return false;
    if (area < 0) std::swap(c[1], c[2]);  // both windings are drawn
    return true;
}

bool SameCorner(const Corner& a, const Corner& b, const AttributeList& attrs) {
    if (a.x != b.x || a.y != b.y) return false;
    for (int n = 0; n < attrs.count; ++n)
        if (a.v->attr[attrs.index[n]] != b.v->attr[attrs.index[n]]) return false;
    return true;
}

inline int64_t Cross(const Corner& o, const Corner& a, const Corner& b) {
    return (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
}

// Joins triangle b onto a when they share an edge, form a convex quad and one attribute plane
// fits all four corners. The shared edge then covers nothing twice and nothing less, as the
// two triangles would, so the result only differs where a corner falls exactly on a pixel
// centre; both paths draw the joined quad, so they agree.
bool MergeQuad(const Corner a[3], const Corner b[3], const AttributeList& attrs, Corner out[4]) {
    for (int i = 0; i < 3; ++i) {
        const Corner& p = a[i];
        const Corner& q = a[(i + 1) % 3];
        // In b the shared edge runs the other way: q then p, followed by b's own corner.
        for (int j = 0; j < 3; ++j) {
            if (!SameCorner(b[j], q, attrs) || !SameCorner(b[(j + 1) % 3], p, attrs)) continue;
            const Corner& d = b[(j + 2) % 3];
            Corner quad[4] = {p, d, q, a[(i + 2) % 3]};
            for (int k = 0; k < 4; ++k)
                if (Cross(quad[k], quad[(k + 1) % 4], quad[(k + 2) % 4]) < 0) return false;
            // The plane of a, evaluated at d, must give d's attributes.
            const Corner& r = a[(i + 2) % 3];
            const double e1x = double(q.x - p.x), e1y = double(q.y - p.y);
            const double e2x = double(r.x - p.x), e2y = double(r.y - p.y);
            const double det = e1x * e2y - e2x * e1y;
            const double dx = double(d.x - p.x), dy = double(d.y - p.y);
            const double s = (dx * e2y - e2x * dy) / det, t = (e1x * dy - dx * e1y) / det;
            for (int n = 0; n < attrs.count; ++n) {
                const int at = attrs.index[n];
                const double a0 = p.v->attr[at];
                const double predicted = a0 + s * (q.v->attr[at] - a0) + t * (r.v->attr[at] - a0);
                if (std::abs(predicted - d.v->attr[at]) > 1e-5 * (1.0 + std::abs(predicted)))
                    return false;
            }
            for (int k = 0; k < 4; ++k) out[k] = quad[k];
            return true;
        }
    }
    return false;
}

// withEdges false: the edges are left unset (screen-aligned rectangles do without them).
bool SetUpPolygon(const Corner* c, int count, const RectInt& clip, const AttributeList& attrs,
                  bool withEdges, Triangle& t) {
    t.edgeCount = withEdges ? count : 0;
    for (int k = 0; k < t.edgeCount; ++k) {
        const Corner& a = c[k];
        const Corner& b = c[(k + 1) % count];
        t.edge[k] = MakeEdge(a.x, a.y, b.x, b.y);
    }
    int64_t minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
    for (int k = 1; k < count; ++k) {
        minx = std::min(minx, c[k].x), maxx = std::max(maxx, c[k].x);
        miny = std::min(miny, c[k].y), maxy = std::max(maxy, c[k].y);
    }
    // Pixels whose centre x*kSub+kHalf can lie within [min, max]; the offset keeps the
    // divisions on positive numbers (coordinates are inside the guard band).
    constexpr int64_t kBias = kSub << 21;
    auto firstPixel = [](int64_t lo) {
        return static_cast<int>((lo - kHalf + kSub - 1 + kBias) / kSub - (1 << 21));
    };
    auto lastPixel = [](int64_t hi) {
        return static_cast<int>((hi - kHalf + kBias) / kSub - (1 << 21));
    };
    t.x0 = std::max(clip.x, firstPixel(minx));
    t.x1 = std::min(clip.x + clip.width - 1, lastPixel(maxx));
    t.y0 = std::max(clip.y, firstPixel(miny));
    t.y1 = std::min(clip.y + clip.height - 1, lastPixel(maxy));
    if (t.x0 > t.x1 || t.y0 > t.y1) return false;

    // Attribute planes from the snapped positions of the first three corners.
    const double x0 = c[0].x / double(kSub), y0 = c[0].y / double(kSub);
    const double e1x = c[1].x / double(kSub) - x0, e1y = c[1].y / double(kSub) - y0;
    const double e2x = c[2].x / double(kSub) - x0, e2y = c[2].y / double(kSub) - y0;
    const double inv = 1.0 / (e1x * e2y - e2x * e1y);
    t.ox = x0;
    t.oy = y0;
    for (int n = 0; n < attrs.count; ++n) {
        const int a = attrs.index[n];
        const double a0 = c[0].v->attr[a], d1 = c[1].v->attr[a] - a0, d2 = c[2].v->attr[a] - a0;
        t.value[a] = a0;
        t.dx[a] = (d1 * e2y - d2 * e1y) * inv;
        t.dy[a] = (d2 * e1x - d1 * e2x) * inv;
    }
    return true;
}

}  // namespace

RectInt Rasterizer::DrawMesh(Image& target, const RectInt& viewport, const Mesh& mesh,
                             const glm::mat4& mvp, const Material& material,
                             const RectInt* scissor) {
    const Shader* shader = material.GetShader().get();
    if (!shader || mesh.indices.empty() || target.Empty()) return {};
    if (!mesh.IsValid()) {
        Log::Error("Mesh: invalid vertex data (" + mesh.name + ")", &mesh);
        return {};
    }
    const RectInt clip = viewport.Intersect({0, 0, target.width, target.height});
    if (clip.Empty()) return {};
    const RectInt cutRect = scissor ? clip.Intersect(*scissor) : clip;
    if (cutRect.Empty()) return {};
    const Cut cut{cutRect.x, cutRect.x + cutRect.width - 1, cutRect.y,
                  cutRect.y + cutRect.height - 1};

    DrawState state;
    state.blend = shader->Blend();
    if (!shader->Prepare(material, state)) return {};
    const AttributeList attrs = ActiveAttributes(shader->Attributes());

    std::vector<ScreenVertex>& verts = VertexScratch();
    verts.resize(mesh.vertices.size());
    const bool hasColor = !mesh.colors.empty();
    const bool needColor = (shader->Attributes() & kNeedColor) != 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec4 c = mvp * glm::vec4(mesh.vertices[i], 1.0f);
        ScreenVertex& v = verts[i];
        const float w = c.w;
        v.valid = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && w != 0.0f &&
                  std::isfinite(w);
        if (!v.valid) continue;
        v.x = viewport.x + (c.x / w + 1.0) * 0.5 * viewport.width;
        v.y = viewport.y + (c.y / w + 1.0) * 0.5 * viewport.height;
        v.z = c.z / w;
        v.valid = std::abs(v.x) < kGuardPixels && std::abs(v.y) < kGuardPixels;
        // Only what the shader reads: the other slots are never looked at.
        if (needColor && hasColor) {
            const Color& col = mesh.colors[i];
            v.attr[0] = col.r, v.attr[1] = col.g, v.attr[2] = col.b, v.attr[3] = col.a;
        } else if (needColor) {
            v.attr[0] = v.attr[1] = v.attr[2] = v.attr[3] = 1.0f;
        }
        for (int ch = 0; ch < Mesh::kUVChannels; ++ch) {
            if (!(shader->Attributes() & (kNeedUV0 << ch))) continue;
            const auto& uv = mesh.uv[static_cast<size_t>(ch)];
            const glm::vec2 t = uv.empty() ? glm::vec2(0) : uv[i];
            v.attr[attr::UV(ch)] = t.x;
            v.attr[attr::UV(ch) + 1] = t.y;
        }
    }

    const bool reference = RS().path == Path::Reference;
    const size_t triCount = mesh.indices.size() / 3;
    int tx0 = INT32_MAX, ty0 = INT32_MAX, tx1 = INT32_MIN, ty1 = INT32_MIN;
    auto touch = [&](int x0, int y0, int x1, int y1) {
        tx0 = std::min(tx0, x0), ty0 = std::min(ty0, y0);
        tx1 = std::max(tx1, x1), ty1 = std::max(ty1, y1);
    };
    for (size_t tri = 0; tri < triCount; ++tri) {
        Corner c[3];
        if (!SetUpCorners(verts, mesh.indices.data() + tri * 3, c)) continue;
        Corner poly[4] = {c[0], c[1], c[2], c[2]};
        int count = 3;
        if (tri + 1 < triCount) {
            Corner d[3];
            if (SetUpCorners(verts, mesh.indices.data() + (tri + 1) * 3, d) &&
                MergeQuad(c, d, attrs, poly)) {
                count = 4;
                ++tri;
            }
        }
        const bool rect = RS().path == Path::Fast && IsScreenRect(poly, count);
        Triangle t;
        if (!SetUpPolygon(poly, count, clip, attrs, !rect, t)) continue;
        if (rect) {
            const RectInt r = DrawRect(target, t, poly, attrs, *shader, state, cut);
            if (!r.Empty()) touch(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1);
            continue;
        }
        const int x0 = std::max(t.x0, cut.x0), x1 = std::min(t.x1, cut.x1);
        const int y0 = std::max(t.y0, cut.y0), y1 = std::min(t.y1, cut.y1);
        if (x0 > x1 || y0 > y1) continue;
        touch(x0, y0, x1, y1);
        if (reference)
            DrawReference(target, t, attrs, *shader, state, cut);
        else
            DrawFast(target, t, attrs, *shader, state, cut);
    }
    if (tx0 > tx1) return {};
    return {tx0, ty0, tx1 - tx0 + 1, ty1 - ty0 + 1};
}

void Rasterizer::SetPath(Path path) {
    RS().path = path;
}
Rasterizer::Path Rasterizer::GetPath() {
    return RS().path;
}

}  // namespace engine
