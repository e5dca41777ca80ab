// Brush files: the app's set loads whole, and bad files are refused with the file and the
// problem while the other brushes still load.
#include "tintwork/tools/brush_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_fixture.h"
#include "tintwork/tools/filter.h"

using Tintwork::Tools::BrushLoader;

namespace {

using BrushLoaderTest = enginetest::EngineFixture;

// Loads the brushes folder of the test data and compares the whole set of names, so adding,
// renaming or dropping a brush file means changing the list here. The comparison is of ordered
// vectors, so it also relies on the result being walked in name order.
TEST_F(BrushLoaderTest, TheAppBrushSetLoads) {
    engine::Paths::SetDataFolder(JOY_TEST_DATA_DIR);
    engine::LogCapture log;
    auto brushes = BrushLoader::LoadFolder(std::filesystem::path(JOY_TEST_DATA_DIR) / "brushes");
    std::vector<std::string> names;
    for (const auto& [name, brush] : brushes) {
        names.push_back(name);
        EXPECT_NE(brush->startFilter, nullptr);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"crayon", "eraser", "fill", "marker", "paint",
                                               "pattern", "rainbow", "sparkle", "sticker"}));
    // LoadFolder leaves a bad file out and logs an error for it, so an empty error list shows that
    // no file in the folder was refused, which the names alone would not tell of an extra broken
    // one.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    engine::Paths::ResetForTests();
}

// Parse reports a refusal in two ways, a false result and a text in its second argument. The test
// feeds it one good brush and then a table of broken ones, checking both ways for each.
TEST_F(BrushLoaderTest, RefusalsNameTheProblem) {
    // The good brush is the control: without it a parser that refused everything would get through
    // half of the checks below. Its node a links to c, and c has no next, which is how a chain
    // ends.
    const std::string ok =
        R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "DrawFirstPoint", "next": "c"}, {"id": "c", "type": "RemoveAllTempPoints"}]})";
    std::string problem;
    ASSERT_TRUE(BrushLoader::Parse(ok, problem)) << problem;
    // The expected problem is a fragment searched for in the message, so wording around it may
    // change without breaking the case.
    struct Case {
        const char* text;
        const char* problem;
    };
    // Keep each text correct apart from the fault it stands for, or another check may answer
    // first. The cycle case needs two nodes, a to c and back to a. The IsDefaultColorOpaque case
    // links yes to its own node, so it also holds a loop, and the message must still name the
    // missing link.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "Smudge"}]})",
         "unknown filter \"Smudge\" (node \"a\")"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "DrawFirstPoint", "next": "z"}]})",
         "node \"a\" links to the missing node \"z\""},
        {R"({"name": "b", "startFilter": "q", "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})",
         "the start node \"q\" is missing"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "DrawFirstPoint", "next": "c"}, {"id": "c", "type": "RemoveAllTempPoints", "next": "a"}]})",
         "the links form a cycle"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "JitterPosition", "offset": "far"}]})",
         "field \"offset\" of node \"a\" must be a number"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "JitterPosition", "radius": 3}]})",
         "has no field \"radius\""},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "IsDefaultColorOpaque", "yes": "a"}]})",
         "needs both links \"yes\" and \"no\""},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "SetMaterial", "material": "none"}]})",
         "names the missing material \"none\""},
        {R"({"name": "b", "startFilter": "a", "materials": {"m": {"shader": "Tintwork/Swatch", "textures": {"_MainTex": "art/none.png"}}}, "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})",
         "texture file \"art/none.png\" of material \"m\" is missing"},
        {R"({"startFilter": "a", "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})",
         "\"name\" must be a non-empty text"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "LinearInterpolator", "spacing": {"type": "Wobbly"}}]})",
         "field \"spacing\" of node \"a\""},
        // Spacings that would make millions of stamps a stroke.
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "LinearInterpolator", "spacing": {"type": "Fixed", "value": 1e-30}}]})",
         "the spacing 1e-30 of node \"a\" is below the least of 0.5"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "SplineInterpolator", "spacing": {"type": "Fixed", "value": 0.001}}]})",
         "the spacing 0.001 of node \"a\" is below the least of 0.5"},
        {R"({"name": "b", "startFilter": "a", "nodes": [{"id": "a", "type": "IgnorePositionsCloseThanSpacing", "spacing": {"value": -3}}]})",
         "the spacing -3 of node \"a\" is below"},
        // Content names files inside the data folder only: nothing outside it is opened.
        {R"({"name": "b", "startFilter": "a", "materials": {"m": {"shader": "Tintwork/Swatch", "textures": {"_MainTex": "../../../../etc/shadow"}}}, "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})",
         "texture file \"../../../../etc/shadow\" of material \"m\" is a path that leaves the data "
         "folder"},
        {R"({"name": "b", "startFilter": "a", "materials": {"m": {"shader": "Tintwork/Swatch", "textures": {"_TileTex": "art/../../x.png"}}}, "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})",
         "texture file \"art/../../x.png\" of material \"m\" is a path that leaves the data "
         "folder"},
        {R"({"name": "b", "startFilter": "a", "materials": {"m": {"shader": "Tintwork/Swatch", "textures": {"_MainTex": "/etc/shadow"}}}, "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})",
         "texture file \"/etc/shadow\" of material \"m\" is an absolute path, outside the data "
         "folder"},
    };
    // Captures what is logged from here on, so the loop below can look for traces of files that
    // Parse tried to open.
    engine::LogCapture log;
    for (const Case& c : cases) {
        // The same string serves every case. A refusal that forgot to write it would leave the
        // previous case's message there, and the search on the next line would fail.
        EXPECT_FALSE(BrushLoader::Parse(c.text, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // The refusal itself goes into the problem string, not into the log, so a log line with this
    // path would come from an attempt to load the texture.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("etc/shadow"), std::string::npos) << "opened: " << line.text;
}

// Four files go in and one brush comes out. The other three cover a brush that does not parse, a
// path that is not a regular file and a name already taken, and none of them may stop the rest
// from loading.
TEST_F(BrushLoaderTest, ABadFileIsLeftOutWithOneErrorLine) {
    enginetest::TempFolder folder;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before LoadFolder reads it.
    std::ofstream(folder.Path() / "good.json")
        << R"({"name": "good", "startFilter": "a", "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})";
    std::ofstream(folder.Path() / "bad.json")
        << R"({"name": "bad", "startFilter": "a", "nodes": [{"id": "a", "type": "Smudge"}]})";
    // A duplicate is judged by the name inside the file, not by the file name: twin.json calls
    // itself good, and good.json keeps the name.
    std::ofstream(folder.Path() / "twin.json")
        << R"({"name": "good", "startFilter": "a", "nodes": [{"id": "a", "type": "DrawFirstPoint"}]})";
    // Opening a pipe for reading normally blocks until something opens it for writing, so a loader
    // that did not check the file type first could hang here. The .json ending makes it look like
    // a brush file.
    enginetest::TrapFifo fifo(folder.Path() / "pipe.json");  // refused at once, never waited on
    ASSERT_TRUE(fifo.Made());
    engine::LogCapture log;
    auto brushes = BrushLoader::LoadFolder(folder.Path());
    EXPECT_EQ(brushes.size(), 1u);
    EXPECT_TRUE(brushes.count("good"));
    // The lines are compared whole and in order: bad, pipe, twin. That is the order of the file
    // names, not the order in which the test made the files.
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Error),
        (std::vector<std::string>{
            "Brushes: bad.json: unknown filter \"Smudge\" (node \"a\"); the brush is left out",
            "Brushes: pipe.json: cannot be read (not a regular file); the brush is left out",
            "Brushes: twin.json: a brush called \"good\" exists already; the brush is left out"}));
    EXPECT_FALSE(fifo.Released());
}

}  // namespace
