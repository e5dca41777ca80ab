// The page journal's file: what is written reads back the same, a journal one step ahead of
// its work (a kill between the two writes) is cut back to the work, and damaged bytes are
// refused with a reason.
#include "tintwork/canvas/journal/page_journal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace Tintwork::Canvas::Journal;

PageJournal Sample() {
    PageJournal j;
    j.width = 1024;
    j.height = 768;
    j.startCrc = 0x1111;
    LineSettings crayon;
    crayon.brush = "crayon";
    crayon.color[1] = 0.94f;
    LineSettings pattern = crayon;
    pattern.brush = "pattern";
    pattern.texture = "art/patterns/Pattern_Dots.png";
    pattern.textureWrap = 1;
    const uint32_t a = j.SettingsIndex(crayon), b = j.SettingsIndex(pattern);
    EXPECT_EQ(j.SettingsIndex(crayon), a) << "the same settings are stored once";
    Step strokes;
    strokes.at = 1.5;
    strokes.crc = 0x2222;
    strokes.events = {{EventKind::Begin, 0, 10.25f, -3.5f, 2.0f, 1 / 60.0f, a, 42},
                      {EventKind::Begin, 1, 400, 300, 2.0f, 1 / 60.0f, b, 7},
                      {EventKind::Move, 0, 11, -2, 2.016f, 1 / 60.0f, a},
                      {EventKind::Refresh, 1, 0, 0, 2.016f, 1 / 60.0f, b},
                      {EventKind::End, 0, 12, -1, 2.033f, 1 / 60.0f, a},
                      {EventKind::End, 1, 401, 301, 2.05f, 1 / 60.0f, b},
                      {EventKind::Dot, 2, 50, 50, 2.1f, 1 / 60.0f, a, 9}};
    j.steps.push_back(strokes);
    j.steps.push_back({StepKind::Clear, 3.0, 0x1111, {}});
    j.steps.push_back({StepKind::Undo, 3.5, 0x2222, {}});
    j.steps.push_back({StepKind::Redo, 4.0, 0x1111, {}});
    return j;
}

TEST(PageJournal, WhatIsWrittenReadsBackTheSame) {
    PageJournal j = Sample();
    const auto read = PageJournal::Decode(j.Encode());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, j);
    EXPECT_EQ(read->Strokes(), 3u);
    EXPECT_EQ(read->Duration(), 4.0);
    j.basePng = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(PageJournal::Decode(j.Encode()), j);
    EXPECT_EQ(JournalFileFor("/s/pages/castle/1/changes.raw"), "/s/pages/castle/1/changes.journal");
    EXPECT_EQ(JournalFileFor("/s/blankPageConfig.png"), "/s/blankPageConfig.journal");
}

// After a kill the work is one step behind, or level: the journal keeps what the work shows.
TEST(PageJournal, IsCutBackToItsWork) {
    struct Case {
        uint32_t work;
        size_t keeps;
        bool belongs;
    };
    // Steps end in 0x2222, 0x1111, 0x2222, 0x1111; the start is 0x1111.
    const Case cases[] = {
        {0x1111, 4, true},   // level with the last step
        {0x2222, 3, true},   // the last step's work never came
        {0x3333, 4, false},  // another page's work: the journal stays as it was
    };
    for (const Case& c : cases) {
        PageJournal j = Sample();
        EXPECT_EQ(j.CutTo(c.work), c.belongs) << std::hex << c.work;
        EXPECT_EQ(j.steps.size(), c.keeps) << std::hex << c.work;
    }
    PageJournal only = Sample();
    only.steps.resize(1);
    EXPECT_TRUE(only.CutTo(0x1111)) << "only the start matches";
    EXPECT_TRUE(only.steps.empty());
}

TEST(PageJournal, RefusesDamagedBytesWithAReason) {
    const std::vector<uint8_t> good = Sample().Encode();
    auto damaged = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a page journal"},
        {"another file", std::vector<uint8_t>(64, 'x'), "not a page journal"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "damaged (its checksum does not match)"},
        {"a byte changed", damaged(good.size() / 2, good[good.size() / 2] ^ 0x40),
         "damaged (its checksum does not match)"},
    };
    for (const Case& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(PageJournal::Decode(c.bytes, &whyNot)) << c.name;
        EXPECT_EQ(whyNot, c.reason) << c.name;
    }
}

}  // namespace
