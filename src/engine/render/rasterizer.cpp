#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kSubBits = 8;
constexpr int64_t kSub = 1 << kSubBits;
constexpr int64_t kHalf = kSub / 2;
// Beyond this many pixels from the origin a vertex could overflow the edge arithmetic.
constexpr double kGuardPixels = 1 << 20;

struct ScreenVertex {
    double x, y;  // pixels
    float z;
    bool valid;
    float attr[attr::kCount];
};

struct Edge {
    int64_t a, b, c;  // E(x, y) = a x + b y + c in subpixels; inside when E >= bias
    int64_t bias;     // 0 on top-left edges, 1 elsewhere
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
    return e;
}

inline bool Inside(const Edge& e, int64_t px, int64_t py) { return e.a * px + e.b * py + e.c >= e.bias; }

// Scratch reused across draws so that drawing allocates only while a mesh is bigger than any
// drawn before.
std::vector<ScreenVertex>& VertexScratch() {
    static std::vector<ScreenVertex> scratch;
    return scratch;
}

struct Triangle {
    Edge edge[3];
    int x0, x1, y0, y1;  // pixel bounds, inclusive, already scissored
    double ox, oy;       // plane origin (pixels)
    double value[attr::kCount], dx[attr::kCount], dy[attr::kCount];
};

// Solves the covered pixel range of row py (subpixel centre) against the three edges.
inline bool RowRange(const Triangle& t, int64_t pyc, int& left, int& right) {
    int l = t.x0, r = t.x1;
    for (const Edge& e : t.edge) {
        // E at pixel i: a*(i*kSub + kHalf) + k, with k the row's part.
        const int64_t k = e.b * pyc + e.c + e.a * kHalf - e.bias;
        if (e.a == 0) {
            if (k < 0) return false;
            continue;
        }
        const int64_t step = e.a * kSub;
        // A float estimate of the crossing, then exact correction in integers.
        int64_t i = static_cast<int64_t>(std::floor(-static_cast<double>(k) / static_cast<double>(step)));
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

void DrawFast(Image& target, const Triangle& t, const AttributeList& attrs, const Shader& shader,
              const DrawState& state) {
    alignas(16) float value[attr::kCount] = {};
    alignas(16) float step[attr::kCount] = {};
    for (int n = 0; n < attrs.count; ++n) step[attrs.index[n]] = static_cast<float>(t.dx[attrs.index[n]]);
    Span span;
    span.value = value;
    span.step = step;
    for (int y = t.y0; y <= t.y1; ++y) {
        int l, r;
        if (!RowRange(t, static_cast<int64_t>(y) * kSub + kHalf, l, r)) continue;
        const double cy = y + 0.5 - t.oy;
        Color32* row = target.Row(y);
        for (int x = l; x <= r; x += Span::kMaxSpan) {
            const double cx = x + 0.5 - t.ox;
            for (int n = 0; n < attrs.count; ++n) {
                const int a = attrs.index[n];
                value[a] = static_cast<float>(t.value[a] + t.dx[a] * cx + t.dy[a] * cy);
            }
            span.dst = row + x;
            span.x = x;
            span.y = y;
            span.count = std::min(Span::kMaxSpan, r - x + 1);
            shader.ShadeSpan(state, span);
        }
    }
}

void DrawReference(Image& target, const Triangle& t, const AttributeList& attrs, const Shader& shader,
                   const DrawState& state) {
    float value[attr::kCount] = {};
    float step[attr::kCount] = {};
    Span span;
    span.value = value;
    span.step = step;
    span.count = 1;
    for (int y = t.y0; y <= t.y1; ++y) {
        const int64_t pyc = static_cast<int64_t>(y) * kSub + kHalf;
        for (int x = t.x0; x <= t.x1; ++x) {
            const int64_t pxc = static_cast<int64_t>(x) * kSub + kHalf;
            if (!Inside(t.edge[0], pxc, pyc) || !Inside(t.edge[1], pxc, pyc) || !Inside(t.edge[2], pxc, pyc)) continue;
            for (int n = 0; n < attrs.count; ++n) {
                const int a = attrs.index[n];
                value[a] = static_cast<float>(t.value[a] + t.dx[a] * (x + 0.5 - t.ox) + t.dy[a] * (y + 0.5 - t.oy));
                step[a] = static_cast<float>(t.dx[a]);
            }
            span.dst = target.Row(y) + x;
            span.x = x;
            span.y = y;
            shader.ShadeSpanReference(state, span);
        }
    }
}

}  // namespace

void Rasterizer::DrawMesh(Image& target, const RectInt& viewport, const Mesh& mesh, const glm::mat4& mvp,
                          const Material& material) {
    const Shader* shader = material.GetShader().get();
    if (!shader || mesh.indices.empty() || target.Empty()) return;
    if (!mesh.IsValid()) {
        Log::Error("Mesh: invalid vertex data (" + mesh.name + ")", &mesh);
        return;
    }
    const RectInt clip = viewport.Intersect({0, 0, target.width, target.height});
    if (clip.Empty()) return;

    DrawState state;
    state.blend = shader->Blend();
    if (!shader->Prepare(material, state)) return;
    const AttributeList attrs = ActiveAttributes(shader->Attributes());

    std::vector<ScreenVertex>& verts = VertexScratch();
    verts.resize(mesh.vertices.size());
    const bool hasColor = !mesh.colors.empty();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec4 c = mvp * glm::vec4(mesh.vertices[i], 1.0f);
        ScreenVertex& v = verts[i];
        const float w = c.w;
        v.valid = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && w != 0.0f && std::isfinite(w);
        if (!v.valid) continue;
        v.x = viewport.x + (c.x / w + 1.0) * 0.5 * viewport.width;
        v.y = viewport.y + (c.y / w + 1.0) * 0.5 * viewport.height;
        v.z = c.z / w;
        v.valid = std::abs(v.x) < kGuardPixels && std::abs(v.y) < kGuardPixels;
        if (hasColor) {
            const Color& col = mesh.colors[i];
            v.attr[0] = col.r, v.attr[1] = col.g, v.attr[2] = col.b, v.attr[3] = col.a;
        } else {
            v.attr[0] = v.attr[1] = v.attr[2] = v.attr[3] = 1.0f;
        }
        for (int ch = 0; ch < Mesh::kUVChannels; ++ch) {
            const auto& uv = mesh.uv[static_cast<size_t>(ch)];
            const glm::vec2 t = uv.empty() ? glm::vec2(0) : uv[i];
            v.attr[attr::UV(ch)] = t.x;
            v.attr[attr::UV(ch) + 1] = t.y;
        }
    }

    const bool reference = path_ == Path::Reference;
    for (size_t tri = 0; tri + 2 < mesh.indices.size(); tri += 3) {
        const ScreenVertex* p[3] = {&verts[mesh.indices[tri]], &verts[mesh.indices[tri + 1]], &verts[mesh.indices[tri + 2]]};
        if (!p[0]->valid || !p[1]->valid || !p[2]->valid) continue;
        if ((p[0]->z < -1 && p[1]->z < -1 && p[2]->z < -1) || (p[0]->z > 1 && p[1]->z > 1 && p[2]->z > 1)) continue;
        int64_t fx[3], fy[3];
        for (int k = 0; k < 3; ++k) {
            fx[k] = std::llround(p[k]->x * kSub);
            fy[k] = std::llround(p[k]->y * kSub);
        }
        int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
        if (area == 0) continue;
        if (area < 0) {  // both windings are drawn; work in counter-clockwise order
            std::swap(p[1], p[2]);
            std::swap(fx[1], fx[2]);
            std::swap(fy[1], fy[2]);
            area = -area;
        }
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const int n = (k + 1) % 3;
            t.edge[k] = MakeEdge(fx[k], fy[k], fx[n], fy[n]);
        }
        const int64_t minx = std::min({fx[0], fx[1], fx[2]}), maxx = std::max({fx[0], fx[1], fx[2]});
        const int64_t miny = std::min({fy[0], fy[1], fy[2]}), maxy = std::max({fy[0], fy[1], fy[2]});
        // Pixels whose centre can lie in the box: centre x*kSub+kHalf within [min, max].
        auto firstPixel = [](int64_t lo) { return static_cast<int>((lo - kHalf + kSub - 1 + (kSub << 21)) / kSub - (1 << 21)); };
        auto lastPixel = [](int64_t hi) { return static_cast<int>((hi - kHalf + (kSub << 21)) / kSub - (1 << 21)); };
        t.x0 = std::max(clip.x, firstPixel(minx));
        t.x1 = std::min(clip.x + clip.width - 1, lastPixel(maxx));
        t.y0 = std::max(clip.y, firstPixel(miny));
        t.y1 = std::min(clip.y + clip.height - 1, lastPixel(maxy));
        if (t.x0 > t.x1 || t.y0 > t.y1) continue;

        // Attribute planes from the snapped positions, so values match the covered pixels.
        const double x0 = fx[0] / double(kSub), y0 = fy[0] / double(kSub);
        const double e1x = fx[1] / double(kSub) - x0, e1y = fy[1] / double(kSub) - y0;
        const double e2x = fx[2] / double(kSub) - x0, e2y = fy[2] / double(kSub) - y0;
        const double inv = 1.0 / (e1x * e2y - e2x * e1y);
        t.ox = x0;
        t.oy = y0;
        for (int n = 0; n < attrs.count; ++n) {
            const int a = attrs.index[n];
            const double a0 = p[0]->attr[a], d1 = p[1]->attr[a] - a0, d2 = p[2]->attr[a] - a0;
            t.value[a] = a0;
            t.dx[a] = (d1 * e2y - d2 * e1y) * inv;
            t.dy[a] = (d2 * e1x - d1 * e2x) * inv;
        }
        if (reference)
            DrawReference(target, t, attrs, *shader, state);
        else
            DrawFast(target, t, attrs, *shader, state);
    }
}

}  // namespace engine
