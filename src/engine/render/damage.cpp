/*
 * Compares the parts of two successive frames and gathers the pixels to draw again. DrawParts::Add
 * chains each key to the part before it, SortById orders the lists, and FindDamage walks both side
 * by side, handing what differs to a DamageRegion. The region clips, joins and limits its
 * rectangles, and so needs its bounds set before anything is added. The other functions cut
 * rectangles out of each other and round float extents outwards or inwards.
 */
#include "engine/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture.h"

namespace engine {

void DrawKey::AddBytes(const void* data, size_t bytes) {
    // FNV-1a over 8-byte words, with a final mix per call: fast, and any changed byte changes
    // the result.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = hash;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // Multiplying carries changes only towards the high bits; this shift brings them back down
        // to the low ones.
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    // The length goes in as well, so that the number of bytes fed counts, not just their values.
    h ^= bytes;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    hash = h;
}

void DrawParts::Add(DrawPart part) {
    // Must be called in draw order, before any sorting. With ids 1, 2, 3 redrawn as 1, 3, 2, part
    // 3 now folds in 1 instead of 2 and part 2 folds in 3 instead of 1, so both keys change.
    DrawKey k;
    k.Add(part.key);
    k.Add(previousId);
    part.key = k.Value();
    previousId = part.id;
    parts.push_back(part);
}

namespace {

// Joining two rectangles is worth it when the one holding both wastes little: fewer and larger
// rectangles cost less set-up than many small ones side by side.
bool WorthJoining(const RectInt& a, const RectInt& b) {
    // Rectangles that overlap must join whatever the waste, or the region would not stay disjoint.
    // Otherwise, two 100x100 squares 20 pixels apart join (22000 against a limit of 26024), while
    // 100 pixels apart they do not (30000).
    if (a.Intersects(b)) return true;
    const int64_t joined = a.Union(b).Area();
    return joined <= (a.Area() + b.Area()) * 5 / 4 + 32 * 32;
}

}  // namespace

void DamageRegion::Join(RectInt r) {
    // A grown `r` may now meet a rectangle it passed before, so the scan starts again after each
    // join. It ends because every join takes one rectangle out of the list.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (WorthJoining(rects[i], r)) {
                r = r.Union(rects[i]);
                rects.erase(rects.begin() + static_cast<long>(i));
                joined = true;
                break;
            }
    }
    rects.push_back(r);
}

// Once the region is whole, further rectangles are ignored until Clear. It also becomes whole when
// the damage reaches three fifths of the bounds: 6000 pixels of a 100x100 frame.
void DamageRegion::Add(const RectInt& in) {
    if (whole) return;
    const RectInt r = in.Intersect(bounds);
    if (r.Empty()) return;
    Join(r);
    while (rects.size() > static_cast<size_t>(kMaxRects)) {
        // The pair whose joining wastes least.
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t waste =
                    rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (waste < best) best = waste, bi = i, bj = j;
            }
        const RectInt joined = rects[bi].Union(rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
        rects.erase(rects.begin() + static_cast<long>(bi));
        // The joined rectangle may overlap others, so it goes through Join rather than straight
        // into the list. Two go out and one comes in, so each pass shortens the list and the loop
        // ends.
        Join(joined);
    }
    // Most of the frame: drawing it whole costs less than drawing its pieces.
    if (Area() * 5 >= bounds.Area() * 3) AddAll();
}

void DamageRegion::AddRegion(const DamageRegion& other) {
    if (other.whole) {
        AddAll();
        return;
    }
    for (const RectInt& r : other.rects) Add(r);
}

void DamageRegion::AddAll() {
    rects.clear();
    // With empty bounds the region is whole and yet holds no rectangle.
    if (!bounds.Empty()) rects.push_back(bounds);
    whole = true;
}

int64_t DamageRegion::Area() const {
    int64_t a = 0;
    for (const RectInt& r : rects) a += r.Area();
    return a;
}

void SortById(std::vector<DrawPart>& parts) {
    // Stable, so that parts sharing an id keep their draw order and are paired in that order by
    // FindDamage.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const DrawPart& a, const DrawPart& b) { return a.id < b.id; });
}

namespace {

// Where the texels of `changed` (one texel more on each side, for filtering) land.
RectInt PlaceTexels(const DrawPart& part, const RectInt& changed) {
    const float* m = part.texelToScreen;
    const float xs[2] = {static_cast<float>(changed.x - 1), static_cast<float>(changed.xMax() + 1)};
    const float ys[2] = {static_cast<float>(changed.y - 1), static_cast<float>(changed.yMax() + 1)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are mapped, since the matrix may turn or mirror the texture. With scale 2
    // and offset 10, changed texels 4 to 6 widen to 3 to 7, land on 16 to 24 and give pixels 15 to
    // 25.
    for (float x : xs)
        for (float y : ys) {
            const float sx = m[0] * x + m[1] * y + m[2], sy = m[3] * x + m[4] * y + m[5];
            x0 = std::min(x0, sx), x1 = std::max(x1, sx);
            y0 = std::min(y0, sy), y1 = std::max(y1, sy);
        }
    return PixelsTouched(x0, y0, x1, y1).Intersect(part.screen);
}

void PartChanged(const DrawPart& was, const DrawPart& is, DamageRegion& damage) {
    if (was.key != is.key || !(was.screen == is.screen) || was.textureId != is.textureId) {
        // Both places are damage: the old one to uncover what lay beneath, the new one to show the
        // part.
        damage.Add(was.screen);
        damage.Add(is.screen);
        return;
    }
    if (was.textureVersion == is.textureVersion) return;
    RectInt changed;
    if (is.texture && is.texture->ChangedSince(was.textureVersion, changed)) {
        if (!changed.Empty()) damage.Add(PlaceTexels(is, changed));
        return;
    }
    // Without a texture, or when it cannot tell what changed since that version, the whole part is
    // drawn again.
    damage.Add(is.screen);
}

}  // namespace

void FindDamage(const std::vector<DrawPart>& before, const std::vector<DrawPart>& now,
                DamageRegion& damage) {
    // A merge of two sorted lists: the smaller id is missing from the other frame, and equal ids
    // are compared.
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].id < now[j].id)) {
            damage.Add(before[i++].screen);  // gone
        } else if (i == before.size() || now[j].id < before[i].id) {
            damage.Add(now[j++].screen);  // new
        } else {
            PartChanged(before[i++], now[j++], damage);
        }
        if (damage.Whole()) return;
    }
}

void SubtractRect(const RectInt& r, const RectInt& cut, std::vector<RectInt>& out) {
    const RectInt c = r.Intersect(cut);
    if (c.Empty()) {
        if (!r.Empty()) out.push_back(r);
        return;
    }
    // The strips below and above take the full width, those at the sides only the cut's height, so
    // no pieces overlap. Cutting {2, 3, 4, 4} from a 10x10 square leaves 30 + 30 + 8 + 16 = 84
    // pixels.
    if (c.y > r.y) out.push_back({r.x, r.y, r.width, c.y - r.y});                           // below
    if (c.yMax() < r.yMax()) out.push_back({r.x, c.yMax(), r.width, r.yMax() - c.yMax()});  // above
    if (c.x > r.x) out.push_back({r.x, c.y, c.x - r.x, c.height});                          // left
    if (c.xMax() < r.xMax()) out.push_back({c.xMax(), c.y, r.xMax() - c.xMax(), c.height});
}

void SubtractRects(const RectInt& rect, const std::vector<RectInt>& covers,
                   std::vector<RectInt>& out) {
    out.clear();
    if (rect.Empty()) return;
    out.push_back(rect);
    std::vector<RectInt> next;
    int taken = 0;
    for (const RectInt& c : covers) {
        if (!c.Intersects(rect)) continue;
        // Stopping early leaves covered pixels in the result, which costs extra drawing but loses
        // nothing.
        if (++taken > 8 || out.size() > 32) break;
        next.clear();
        for (const RectInt& r : out) SubtractRect(r, c, next);
        out.swap(next);
        if (out.empty()) return;
    }
}

namespace {
int FloorInt(float v) {
    // The clamp keeps the value within int, as converting a larger float is undefined.
    return static_cast<int>(std::floor(std::clamp(v, -1.0e9f, 1.0e9f)));
}
int CeilInt(float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -1.0e9f, 1.0e9f)));
}
}  // namespace

RectInt PixelsTouched(float x0, float y0, float x1, float y1) {
    // Written as negations so that NaN gives an empty rectangle, as reversed corners do. An extent
    // of 2.3 to 9.7 becomes pixels 1 to 11.
    if (!(x0 <= x1) || !(y0 <= y1)) return {};
    const int l = FloorInt(x0) - 1, b = FloorInt(y0) - 1;
    const int r = CeilInt(x1) + 1, t = CeilInt(y1) + 1;
    return {l, b, r - l, t - b};
}

RectInt PixelsInside(float x0, float y0, float x1, float y1) {
    if (!(x0 <= x1) || !(y0 <= y1)) return {};
    // Rounded inwards and one pixel further: 2.3 to 9.7 becomes 4 to 8, and an extent too narrow
    // for that covers nothing.
    const int l = CeilInt(x0) + 1, b = CeilInt(y0) + 1;
    const int r = FloorInt(x1) - 1, t = FloorInt(y1) - 1;
    if (r <= l || t <= b) return {};
    return {l, b, r - l, t - b};
}

}  // namespace engine
