#pragma once
// The journal of a page: every change the painting went through since it was blank, in order,
// so that the painting can be played again (the time-lapse) and the undo history rebuilt when
// the page opens again. A change ("step") is a group of strokes (with fills and dots: every
// pointer update as the brushes saw it, with the brush's clock, the frame's time step, the
// line settings and each stroke's random seed), a clear, an undo or a redo, each with the
// painting time it happened at and the CRC-32 of the saved work after it.
//
// The journal lies beside the saved work ("changes.journal" beside "changes.raw") and is
// written by the same job as the work, journal first, both atomically. A run killed between
// the two leaves a journal one step ahead of the work; CutTo finds the step the work matches
// and drops what came after, so journal and work never disagree.
//
// File layout (little-endian): "JBJ1", width and height (u32), the start's CRC-32 (u32), the
// base picture (u32 byte count and PNG bytes; none: the page's own blank start), the line
// settings (u32 count, each: brush name, 7 colour floats alpha r g b h s v, spacing, scale,
// texture name, wrap and filter bytes), the steps (u32 count, each: kind byte, time f64,
// CRC-32 u32, u32 event count, each event: kind byte, line i32, x, y, clock and time step
// f32, settings index u32, and for a beginning or a dot its seed u64), then the CRC-32 of
// everything before it. Strings are a u16 length and bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tintwork::Canvas::Journal {

// Refresh: a finger resting on the page, its stroke run again without a new position.
enum class EventKind : uint8_t { Begin = 1, Move = 2, End = 3, Dot = 4, Refresh = 5 };

struct LineSettings {
    std::string brush;
    float color[7] = {1, 1, 1, 1, 0, 0, 1};  // alpha, r, g, b, h, s, v
    float spacing = 1, scale = 1;
    std::string texture;  // the pattern's path in the data folder; empty: none
    uint8_t textureWrap = 0, textureFilter = 0;
    bool operator==(const LineSettings& o) const;
};

struct Event {
    EventKind kind = EventKind::Move;
    int32_t line = 0;
    float x = 0, y = 0;     // page units: canvas units from the canvas's own position
    float now = 0;          // the brush's clock when it took the point (seconds)
    float dt = 0;           // the frame's time step then
    uint32_t settings = 0;  // the line settings the stroke read then: PageJournal::settings
    uint64_t seed = 0;      // Begin and Dot: the stroke's random seed
    bool operator==(const Event&) const = default;
};

enum class StepKind : uint8_t { Strokes = 1, Clear = 2, Undo = 3, Redo = 4 };

struct Step {
    StepKind kind = StepKind::Strokes;
    double at = 0;     // painting time (seconds since the journal began)
    uint32_t crc = 0;  // CRC-32 of the saved work after the step
    std::vector<Event> events;
    bool operator==(const Step&) const = default;
};

struct PageJournal {
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxBytes = 256u << 20;

    int width = 0, height = 0;
    uint32_t startCrc = 0;         // the saved work's CRC-32 before the first step
    std::vector<uint8_t> basePng;  // what the first step starts from; empty: the page's start
    std::vector<LineSettings> settings;
    std::vector<Step> steps;

    // The index of `s` in settings, added when new.
    uint32_t SettingsIndex(const LineSettings& s);
    // The painting time the last step ends at (0 without steps).
    double Duration() const;
    size_t Strokes() const;  // stroke and dot beginnings over all steps

    std::vector<uint8_t> Encode() const { return Encode(steps.size()); }
    // The journal with only its first `stepCount` steps.
    std::vector<uint8_t> Encode(size_t stepCount) const;
    // Nothing for bytes that are not a whole journal (wrong mark, a count past the end, a
    // settings index out of range, a damaged checksum); `whyNot` says which.
    static std::optional<PageJournal> Decode(std::span<const uint8_t> bytes,
                                             std::string* whyNot = nullptr);
    // Keeps the steps up to the last one after which the work was `workCrc` (all of them when
    // the last matches; none when only the start does). False when neither any step nor the
    // start matches: the journal is not this work's.
    bool CutTo(uint32_t workCrc);

    bool operator==(const PageJournal&) const = default;
};

// The journal's file beside a page's saved work.
std::filesystem::path JournalFileFor(const std::filesystem::path& workFile);

}  // namespace Tintwork::Canvas::Journal
