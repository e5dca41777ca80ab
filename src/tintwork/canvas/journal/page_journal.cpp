/*
 * Writes a page's journal to bytes and reads it back, refusing bytes that break the layout. Encode
 * and Decode go through the fields in the same order by way of Writer and Reader, so a change to
 * one needs the same change in the other. Events refer to line settings by index into a shared
 * table, which SettingsIndex grows only at its end so that earlier indices stay valid. CutTo
 * matches a journal to the saved work by the CRC-32 kept in its steps.
 */
#include "tintwork/canvas/journal/page_journal.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/storage/checksum.h"

namespace Tintwork::Canvas::Journal {

namespace {

constexpr char kMark[4] = {'J', 'B', 'J', '1'};
// Shared by both sides: Writer cuts longer strings to this many bytes, and Reader refuses a
// greater length.
constexpr size_t kMaxString = 1024;

class Writer {
  public:
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void I32(int32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    void Str(const std::string& s) {
        const size_t n = std::min(s.size(), kMaxString);
        U16(static_cast<uint16_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void Raw(const void* p, size_t n) {
        // Values are copied as they lie in memory, which gives the file's byte order only on a
        // little-endian machine.
        static_assert(std::endian::native == std::endian::little);
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

// Failure sticks: after one read past the end `ok` stays false and later reads give zeros or empty
// values, so Decode can read several fields and check once.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> b) : bytes(b) {}
    bool ok = true;
    size_t Left() const { return bytes.size() - at; }
    uint8_t U8() { return Take<uint8_t>(); }
    uint16_t U16() { return Take<uint16_t>(); }
    uint32_t U32() { return Take<uint32_t>(); }
    uint64_t U64() { return Take<uint64_t>(); }
    int32_t I32() { return Take<int32_t>(); }
    float F32() { return Take<float>(); }
    double F64() { return Take<double>(); }
    std::string Str() {
        const uint16_t n = U16();
        // Compared with what is left, not by adding to `at`, so a huge length cannot overflow the
        // sum.
        if (!ok || n > kMaxString || n > Left()) return Fail(), std::string();
        std::string s(reinterpret_cast<const char*>(bytes.data() + at), n);
        at += n;
        return s;
    }
    std::vector<uint8_t> Blob(size_t n) {
        if (!ok || n > Left()) return Fail(), std::vector<uint8_t>();
        std::vector<uint8_t> v(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return v;
    }
    void Fail() { ok = false; }

  private:
    template <class T>
    T Take() {
        T v{};
        if (!ok || sizeof(T) > Left()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

bool HasSeed(EventKind kind) {
    return kind == EventKind::Begin || kind == EventKind::Dot;
}

std::optional<PageJournal> Refuse(std::string* whyNot, const char* reason) {
    if (whyNot) *whyNot = reason;
    return std::nullopt;
}

}  // namespace

// Floats are compared by their bits, so a NaN equals itself and does not add a new table entry at
// every update; in return 0.0 and -0.0 count as different.
bool LineSettings::operator==(const LineSettings& o) const {
    return brush == o.brush && std::memcmp(color, o.color, sizeof color) == 0 &&
           std::memcmp(&spacing, &o.spacing, sizeof spacing) == 0 &&
           std::memcmp(&scale, &o.scale, sizeof scale) == 0 && texture == o.texture &&
           textureWrap == o.textureWrap && textureFilter == o.textureFilter;
}

uint32_t PageJournal::SettingsIndex(const LineSettings& s) {
    // The newest first: a child keeps a brush and a colour for a while.
    for (size_t i = settings.size(); i-- > 0;)
        if (settings[i] == s) return static_cast<uint32_t>(i);
    settings.push_back(s);
    return static_cast<uint32_t>(settings.size() - 1);
}

double PageJournal::Duration() const {
    if (steps.empty()) return 0.0;
    const Step& last = steps.back();
    if (last.events.empty()) return last.at;
    // The brush clock has its own zero, so only the difference is used: a step at 10 s whose
    // events run from clock 3.0 to 5.5 ends at 12.5 s.
    return last.at + (static_cast<double>(last.events.back().now) - last.events.front().now);
}

size_t PageJournal::Strokes() const {
    size_t n = 0;
    for (const Step& s : steps)
        for (const Event& e : s.events) n += HasSeed(e.kind) ? 1 : 0;
    return n;
}

std::vector<uint8_t> PageJournal::Encode(size_t stepCount) const {
    // A count beyond the end means all the steps.
    stepCount = std::min(stepCount, steps.size());
    Writer w;
    w.Raw(kMark, 4);
    w.U32(static_cast<uint32_t>(width));
    w.U32(static_cast<uint32_t>(height));
    w.U32(startCrc);
    w.U32(static_cast<uint32_t>(basePng.size()));
    w.Raw(basePng.data(), basePng.size());
    w.U32(static_cast<uint32_t>(settings.size()));
    // The whole table is written even when fewer steps are, so some entries may serve only steps
    // left out; the indices need no renumbering.
    for (const LineSettings& s : settings) {
        w.Str(s.brush);
        for (float c : s.color) w.F32(c);
        w.F32(s.spacing);
        w.F32(s.scale);
        w.Str(s.texture);
        w.U8(s.textureWrap);
        w.U8(s.textureFilter);
    }
    w.U32(static_cast<uint32_t>(stepCount));
    for (size_t i = 0; i < stepCount; ++i) {
        const Step& step = steps[i];
        w.U8(static_cast<uint8_t>(step.kind));
        w.F64(step.at);
        w.U32(step.crc);
        w.U32(static_cast<uint32_t>(step.events.size()));
        for (const Event& e : step.events) {
            w.U8(static_cast<uint8_t>(e.kind));
            w.I32(e.line);
            w.F32(e.x);
            w.F32(e.y);
            w.F32(e.now);
            w.F32(e.dt);
            w.U32(e.settings);
            if (HasSeed(e.kind)) w.U64(e.seed);
        }
    }
    w.U32(engine::Crc32(w.bytes));
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(w.bytes);
}

std::optional<PageJournal> PageJournal::Decode(std::span<const uint8_t> bytes,
                                               std::string* whyNot) {
    // The mark and the checksum alone take 8 bytes, and the subtractions below rely on at least
    // that many.
    if (bytes.size() < 4 + 4 || bytes.size() > kMaxBytes ||
        std::memcmp(bytes.data(), kMark, 4) != 0)
        return Refuse(whyNot, "not a page journal");
    uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
    if (engine::Crc32(bytes.data(), bytes.size() - 4) != stored)
        return Refuse(whyNot, "damaged (its checksum does not match)");
    // The reader sees neither the mark nor the checksum, so nothing may be left over after the
    // last step.
    Reader r(bytes.subspan(4, bytes.size() - 8));
    PageJournal j;
    const uint32_t w = r.U32(), h = r.U32();
    if (!r.ok || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return Refuse(whyNot, "a page size out of range");
    // The range check above comes before this cast; a negative size, written as a large unsigned
    // number, is refused there.
    j.width = static_cast<int>(w);
    j.height = static_cast<int>(h);
    j.startCrc = r.U32();
    j.basePng = r.Blob(r.U32());
    const uint32_t settingsCount = r.U32();
    // Every record takes at least a few bytes: a count larger than what is left is damage.
    if (!r.ok || settingsCount > r.Left() / 36) return Refuse(whyNot, "truncated");
    // The count is bounded before memory is taken for it. The nine floats of a record alone fill
    // 36 bytes, so a whole journal always passes.
    j.settings.resize(settingsCount);
    for (LineSettings& s : j.settings) {
        s.brush = r.Str();
        for (float& c : s.color) c = r.F32();
        s.spacing = r.F32();
        s.scale = r.F32();
        s.texture = r.Str();
        s.textureWrap = r.U8();
        s.textureFilter = r.U8();
    }
    const uint32_t stepCount = r.U32();
    // An empty step takes exactly 17 bytes: kind 1, time 8, CRC-32 4, event count 4.
    if (!r.ok || stepCount > r.Left() / 17) return Refuse(whyNot, "truncated");
    j.steps.resize(stepCount);
    for (Step& step : j.steps) {
        const uint8_t kind = r.U8();
        // Checked before the cast, so a step never holds a value outside StepKind; the zero from a
        // failed read is refused here too.
        if (kind < 1 || kind > 4) return Refuse(whyNot, "an unknown kind of step");
        step.kind = static_cast<StepKind>(kind);
        step.at = r.F64();
        step.crc = r.U32();
        const uint32_t eventCount = r.U32();
        if (!r.ok || eventCount > r.Left() / 25) return Refuse(whyNot, "truncated");
        if (step.kind != StepKind::Strokes && eventCount != 0)
            return Refuse(whyNot, "events in a step that has none");
        step.events.resize(eventCount);
        for (Event& e : step.events) {
            const uint8_t ek = r.U8();
            if (ek < 1 || ek > 5) return Refuse(whyNot, "an unknown kind of event");
            e.kind = static_cast<EventKind>(ek);
            e.line = r.I32();
            e.x = r.F32();
            e.y = r.F32();
            e.now = r.F32();
            e.dt = r.F32();
            e.settings = r.U32();
            if (HasSeed(e.kind)) e.seed = r.U64();
            // A failed read leaves index 0, which an empty table would reject; testing `ok` first
            // lets that case be reported as truncated.
            if (r.ok && e.settings >= j.settings.size())
                return Refuse(whyNot, "a line setting out of range");
        }
    }
    if (!r.ok) return Refuse(whyNot, "truncated");
    if (r.Left() != 0) return Refuse(whyNot, "bytes after the last step");
    return j;
}

bool PageJournal::CutTo(uint32_t workCrc) {
    // Searched from the end because an undo can bring back an earlier picture: with CRCs A, B, A
    // and work A, all three steps stay. Steps that did not end a save still have CRC 0 and are
    // normally passed over.
    for (size_t i = steps.size(); i-- > 0;) {
        if (steps[i].crc != workCrc) continue;
        steps.resize(i + 1);
        return true;
    }
    // On a mismatch the journal is left unchanged.
    if (startCrc != workCrc) return false;
    steps.clear();
    return true;
}

std::filesystem::path JournalFileFor(const std::filesystem::path& workFile) {
    std::filesystem::path p = workFile;
    p.replace_extension(".journal");
    return p;
}

}  // namespace Tintwork::Canvas::Journal
