/*
 * Builds brushes from JSON text: a table of makers turns each node's type name into a filter, and
 * a reader fills in that filter's fields. Build reads the materials first, then the nodes, and
 * resolves the links between nodes by id once all of them exist and the graph is known to have no
 * cycle. The first broken rule throws a Refusal, which Parse turns into a problem text and a null
 * brush. LoadFile logs that text, and LoadFolder gathers the brushes that did load under their
 * names.
 */
#include "tintwork/tools/brush_loader.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene2d/resources.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "tintwork/tools/filter.h"
#include "tintwork/tools/filters/camera_controll_filter.h"
#include "tintwork/tools/filters/conditions/is_default_color_opaque.h"
#include "tintwork/tools/filters/flood_fill_filter.h"
#include "tintwork/tools/filters/interpolators/linear_interpolator.h"
#include "tintwork/tools/filters/interpolators/spline_interpolator.h"
#include "tintwork/tools/filters/material_filter/material_filters.h"
#include "tintwork/tools/filters/point_filters.h"
#include "tintwork/tools/filters/property_binders/property_binders.h"
#include "tintwork/tools/filters/randomizers/randomizers.h"
#include "tintwork/tools/filters/render/renderers.h"
#include "tintwork/tools/filters/render/swatch_shaders.h"

namespace Tintwork::Tools {

using nlohmann::json;
namespace F = Filters;
namespace R = Filters::Randomizers;
namespace B = Filters::PropertyBinders;
namespace M = Filters::MaterialFilter;

namespace {

// Thrown for a rule of the brush format that a file breaks. It is not derived from std::exception,
// so Parse catches it by its own type.
struct Refusal {
    std::string what;
};
// Marked as not returning, so the code after a failed check can use the value without an else
// branch.
[[noreturn]] void Refuse(const std::string& what) {
    throw Refusal{what};
}

using Materials = std::map<std::string, std::shared_ptr<engine::Material>>;

// A node's links as the ids written in the file; an empty text means no link. They stay texts
// until every node has been made, because a node may link to one that comes later in the list.
struct NodeLinks {
    std::string next, yes, no;
};

// A stream prints the short form, such as 0.25, where std::to_string would give 0.250000 in the
// message.
std::string ValueText(float v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// Reads a node's fields into its filter. Every field a filter has is read through Field, which
// notes its name where `asked` is given: the names a filter's maker asks for are the fields the
// filter has (see FieldsOf), so each filter's keys are written down once, where they are read.
struct Reader {
    // These are references, so a reader must not outlive the node, id and materials it was given.
    // It is made for one maker call, and a filter must copy out whatever it keeps.
    const json& node;
    const std::string& id;
    const Materials& materials;
    std::set<std::string>* asked = nullptr;

    const json* Field(const char* name) const {
        // The name is noted before the lookup, so a field that the node leaves out is recorded as
        // well; the run on an empty node depends on this.
        if (asked) asked->insert(name);
        auto it = node.find(name);
        // Null means the field is absent, and the reading methods below then leave their output
        // alone, so the filter keeps its own default.
        return it == node.end() ? nullptr : &*it;
    }
    [[noreturn]] void Wrong(const char* name, const char* kind) const {
        Refuse("field \"" + std::string(name) + "\" of node \"" + id + "\" must be " + kind);
    }
    void Float(const char* name, float& out) const {
        if (const json* f = Field(name)) {
            // Whole numbers pass too: 3 in the file is read as 3.0.
            if (!f->is_number()) Wrong(name, "a number");
            out = f->get<float>();
        }
    }
    void Bool(const char* name, bool& out) const {
        if (const json* f = Field(name)) {
            if (!f->is_boolean()) Wrong(name, "true or false");
            out = f->get<bool>();
        }
    }
    void Vec2(const char* name, glm::vec2& out) const {
        if (const json* f = Field(name)) {
            if (!f->is_array() || f->size() != 2 || !(*f)[0].is_number() || !(*f)[1].is_number())
                Wrong(name, "two numbers");
            out = {(*f)[0].get<float>(), (*f)[1].get<float>()};
        }
    }
    template <class E>
    void Enum(const char* name, E& out, std::initializer_list<std::pair<const char*, E>> names,
              const char* kind) const {
        if (const json* f = Field(name)) {
            if (f->is_string())
                for (const auto& [n, v] : names)
                    if (*f == n) {
                        out = v;
                        return;
                    }
            // Reached by a value that is not a string and by a string that matches none of the
            // names; a match has returned above.
            Wrong(name, kind);
        }
    }
    void Type(PointType& out, const char* name = "pointType") const {
        Enum(name, out,
             {{"BasePoint", PointType::BasePoint},
              {"InterpolatedPoint", PointType::InterpolatedPoint},
              {"Both", PointType::Both}},
             "\"BasePoint\", \"InterpolatedPoint\" or \"Both\"");
    }
    // The two parts are optional on their own: an object with only "value" keeps the filter's
    // default type, and one with only "type" keeps its default value. The least spacing is
    // therefore tested on the combined result, once both are read. An adjustable spacing skips
    // that test, since it is normally taken from the line settings while drawing.
    void Spacing(const char* name, SpacingProperty& out) const {
        if (const json* f = Field(name)) {
            if (!f->is_object()) Wrong(name, "an object with \"type\" and \"value\"");
            auto t = f->find("type");
            auto v = f->find("value");
            if (t != f->end()) {
                if (*t == "Fixed")
                    out.propertyType = BrushPropertyType::Fixed;
                else if (*t == "Adjustable")
                    out.propertyType = BrushPropertyType::Adjustable;
                else
                    Wrong(name, "of type \"Fixed\" or \"Adjustable\"");
            }
            if (v != f->end()) {
                if (!v->is_number()) Wrong(name, "an object whose \"value\" is a number");
                out.value = v->get<float>();
            }
            // A stamp every hundredth of a pixel paints nothing a child could see that one
            // every half pixel does not, and makes a stroke of millions of stamps.
            if (out.propertyType == BrushPropertyType::Fixed &&
                !(out.value >= BrushLoader::kMinSpacing))
                Refuse("the spacing " + ValueText(out.value) + " of node \"" + id +
                       "\" is below the least of " + ValueText(BrushLoader::kMinSpacing) +
                       " (pixels between stamps)");
        }
    }
    void Material(const char* name, std::shared_ptr<engine::Material>& out) const {
        if (const json* f = Field(name)) {
            if (!f->is_string()) Wrong(name, "the name of a material");
            auto it = materials.find(f->get<std::string>());
            if (it == materials.end())
                Refuse("node \"" + id + "\" names the missing material \"" + f->get<std::string>() +
                       "\"");
            // The pointer is shared, so nodes that name the same material use one object, and a
            // property changed on it through one of them shows in the others.
            out = it->second;
        }
    }
};

using Maker = std::function<std::unique_ptr<Filter>(const Reader&)>;

// Maker for a filter with no fields of its own. As it asks the reader for nothing, a node of such
// a type may hold only its id, its type and its links.
template <class T>
std::unique_ptr<Filter> Plain(const Reader&) {
    return std::make_unique<T>();
}
// Maker for a filter whose one field is "pointType", which keeps the filter's default when the
// node leaves it out.
template <class T>
std::unique_ptr<Filter> Typed(const Reader& r) {
    auto f = std::make_unique<T>();
    r.Type(f->pointType);
    return f;
}

// Each filter's maker reads every field it knows before it refuses a node for what it read, so
// that run on an empty node it asks for all of them.
const std::map<std::string, Maker>& Registry() {
    // The keys are the type names that brush files use, so renaming one makes the files that hold
    // it fail to load. A new filter needs just an entry here: its permitted fields follow from
    // what the maker reads.
    static const std::map<std::string, Maker> registry = {
        {"CloneLastBasePointToPoints", Plain<F::CloneLastBasePointToPoints>},
        {"DrawFirstPoint", Plain<F::DrawFirstPoint>},
        {"IgnorePositionsCloseThanSpacing",
         [](const Reader& r) {
             auto f = std::make_unique<F::IgnorePositionsCloseThanSpacing>();
             r.Spacing("spacing", f->spacing);
             return f;
         }},
        {"RemoveAllTempPoints", Plain<F::RemoveAllTempPoints>},
        {"RemoveAppliedPointsExceptLast", Typed<F::RemoveAppliedPointsExceptLast>},
        {"RemoveDuplicateLastInputPositions", Plain<F::RemoveDuplicateLastInputPositions>},
        {"SetFixedAlpha",
         [](const Reader& r) {
             auto f = std::make_unique<F::SetFixedAlpha>();
             r.Type(f->pointType);
             r.Float("alpha", f->alpha);
             return f;
         }},
        {"SetLastBasePointStatus",
         [](const Reader& r) {
             auto f = std::make_unique<F::SetLastBasePointStatus>();
             r.Enum("pointStatus", f->pointStatus,
                    {{"NotSet", PointStatus::NotSet},
                     {"PositionSet", PointStatus::PositionSet},
                     {"Temporary", PointStatus::Temporary},
                     {"ReadyToApply", PointStatus::ReadyToApply},
                     {"CopiedToCanvas", PointStatus::CopiedToCanvas}},
                    "a point status name");
             if (const json* s = r.Field("pointState")) {
                 if (!s->is_array())
                     r.Wrong("pointState",
                             "a list of \"FirstPoint\", \"MiddlePoints\", \"LastPoint\"");
                 // The names combine as bits, so the list "FirstPoint", "LastPoint" gives 1 | 4 =
                 // 5. The list replaces the filter's default altogether: an empty one gives 0, and
                 // a name given twice changes nothing.
                 int bits = 0;
                 for (const json& e : *s) {
                     if (e == "FirstPoint")
                         bits |= 1;
                     else if (e == "MiddlePoints")
                         bits |= 2;
                     else if (e == "LastPoint")
                         bits |= 4;
                     else
                         r.Wrong("pointState",
                                 "a list of \"FirstPoint\", \"MiddlePoints\", \"LastPoint\"");
                 }
                 f->pointState = static_cast<F::PointState>(bits);
             }
             return f;
         }},
        {"SetLastPointReadyToApply", Plain<F::SetLastPointReadyToApply>},
        {"SetReadyAllPointsExceptLast", Plain<F::SetReadyAllPointsExceptLast>},
        {"AlignAlongPath",
         [](const Reader& r) {
             auto f = std::make_unique<F::AlignAlongPath>();
             r.Type(f->pointType);
             r.Float("angleAdd", f->angleAdd);
             return f;
         }},
        {"LinearInterpolator",
         [](const Reader& r) {
             auto f = std::make_unique<F::Interpolators::LinearInterpolator>();
             r.Spacing("spacing", f->spacing);
             return f;
         }},
        {"SplineInterpolator",
         [](const Reader& r) {
             auto f = std::make_unique<F::Interpolators::SplineInterpolator>();
             r.Spacing("spacing", f->spacing);
             return f;
         }},
        {"IsDefaultColorOpaque", Plain<F::Conditions::IsDefaultColorOpaque>},
        {"FloodFillFilter", Plain<F::FloodFillFilter>},
        {"JitterPosition",
         [](const Reader& r) {
             auto f = std::make_unique<R::JitterPosition>();
             r.Type(f->pointType);
             r.Float("offset", f->offset);
             return f;
         }},
        {"JitterScale",
         [](const Reader& r) {
             auto f = std::make_unique<R::JitterScale>();
             r.Type(f->pointType);
             r.Float("scaleMin", f->scaleMin);
             r.Float("scaleMax", f->scaleMax);
             return f;
         }},
        {"MoveToRandomOffset",
         [](const Reader& r) {
             auto f = std::make_unique<R::MoveToRandomOffset>();
             r.Type(f->pointType);
             r.Float("radius", f->radius);
             r.Bool("multiplyToBrushSize", f->multiplyToBrushSize);
             return f;
         }},
        {"RandomClippingMaskOnBegining", Plain<R::RandomClippingMaskOnBegining>},
        {"RandomColor", Typed<R::RandomColor>},
        {"RandomHue", Typed<R::RandomHue>},
        {"RandomRotation",
         [](const Reader& r) {
             auto f = std::make_unique<R::RandomRotation>();
             r.Type(f->pointType);
             r.Float("minAngle", f->minAngle);
             r.Float("maxAngle", f->maxAngle);
             return f;
         }},
        {"RandomScale",
         [](const Reader& r) {
             auto f = std::make_unique<R::RandomScale>();
             r.Type(f->pointType);
             r.Float("scaleMin", f->scaleMin);
             r.Float("scaleMax", f->scaleMax);
             return f;
         }},
        {"RandomTileTexOffsetOnBegining", Typed<R::RandomTileTexOffsetOnBegining>},
        {"BindColorToDefaultCanvasColor", Typed<B::BindColorToDefaultCanvasColor>},
        {"BindColorToLineConfig", Typed<B::BindColorToLineConfig>},
        {"BindColorToScale",
         [](const Reader& r) {
             auto f = std::make_unique<B::BindColorToScale>();
             r.Type(f->pointType);
             r.Enum("changeType", f->changeType,
                    {{"Red", B::ChangeType::Red},
                     {"Green", B::ChangeType::Green},
                     {"Blue", B::ChangeType::Blue},
                     {"Alpha", B::ChangeType::Alpha},
                     {"Hue", B::ChangeType::Hue},
                     {"Saturation", B::ChangeType::Saturation},
                     {"Value", B::ChangeType::Value}},
                    "a colour component name");
             return f;
         }},
        {"BindHueOffsetToVelocity",
         [](const Reader& r) {
             auto f = std::make_unique<B::BindHueOffsetToVelocity>();
             r.Type(f->pointType);
             // The pairs start from the filter's defaults, so a bound that the file leaves out
             // survives the copy back below. The first number is the hue and the second the
             // velocity: [0.1, 20] means hue 0.1 at velocity 20.
             glm::vec2 lo{f->min.hue, f->min.velocity}, hi{f->max.hue, f->max.velocity};
             r.Vec2("min", lo);
             r.Vec2("max", hi);
             f->min = {lo.x, lo.y};
             f->max = {hi.x, hi.y};
             return f;
         }},
        {"BindHueOffsetToDistance",
         [](const Reader& r) {
             auto f = std::make_unique<B::BindHueOffsetToDistance>();
             r.Float("period", f->period);
             // Written as a negated comparison to refuse zero as well as negative numbers. The
             // value tested is the filter's default when the node gives none.
             if (!(f->period > 0)) r.Wrong("period", "a positive number");
             return f;
         }},
        {"BindMainTexToLineConfig", Typed<B::BindMainTexToLineConfig>},
        {"BindScaleToLineConfig", Typed<B::BindScaleToLineConfig>},
        {"BindScaleToVelocity",
         [](const Reader& r) {
             auto f = std::make_unique<B::BindScaleToVelocity>();
             r.Type(f->pointType);
             // Same scheme as for the hue above, with the scale as the first number of each pair
             // and the velocity as the second.
             glm::vec2 lo{f->min.scale, f->min.velocity}, hi{f->max.scale, f->max.velocity};
             r.Vec2("min", lo);
             r.Vec2("max", hi);
             f->min = {lo.x, lo.y};
             f->max = {hi.x, hi.y};
             return f;
         }},
        {"BindSizeToSourceTexture", Typed<B::BindSizeToSourceTexture>},
        {"SetMaterial",
         [](const Reader& r) {
             auto f = std::make_unique<M::SetMaterial>();
             r.Type(f->PointType);
             r.Material("material", f->material);
             if (!f->material) Refuse("node \"" + r.id + "\" needs a \"material\"");
             return f;
         }},
        {"SetDifferentMaterials",
         [](const Reader& r) {
             auto f = std::make_unique<M::SetDifferentMaterials>();
             // Neither material is required here: one that is left out keeps the filter's default,
             // whereas a name that is given must exist.
             r.Material("firstPointMaterial", f->firstPointMaterial);
             r.Material("remainingPointsMaterial", f->remainingPointsMaterial);
             return f;
         }},
        {"BindTileTexToLineConfig", Typed<M::BindTileTexToLineConfig>},
        {"BindTileTexToStartImage", Plain<M::BindTileTexToStartImage>},
        {"SyncTextureRatioWithCanvas",
         [](const Reader& r) {
             auto f = std::make_unique<M::SyncTextureRatioWithCanvas>();
             r.Type(f->pointType);
             r.Enum("textureNameInShader", f->textureNameInShader,
                    {{"Main", M::TextureName::Main}, {"Tile", M::TextureName::Tile}},
                    "\"Main\" or \"Tile\"");
             r.Float("horizontalScale", f->horizontalScale);
             r.Float("verticalScale", f->verticalScale);
             return f;
         }},
        {"RenderSwatchWithPointMaterial", Plain<F::Render::RenderSwatchWithPointMaterial>},
        {"RenderSwatchCommandBuffer", Plain<F::Render::RenderSwatchCommandBuffer>},
        {"CameraControllFilter", Plain<F::CameraControllFilter>},
        {"RenderSwatch",
         [](const Reader& r) {
             auto f = std::make_unique<F::Render::RenderSwatch>();
             r.Material("normalMaterial", f->normalMaterial);
             r.Material("regionMaterial", f->regionMaterial);
             // Must stay below the reading of "regionMaterial". If it came before, the run on an
             // empty node would end here, FieldsOf would not learn that name, and brushes that use
             // it would be refused for an unknown field.
             if (!f->normalMaterial) Refuse("node \"" + r.id + "\" needs a \"normalMaterial\"");
             return f;
         }},
    };
    return registry;
}

// The fields of a filter of this type: the names its maker asks for, run once on an empty node.
const std::set<std::string>& FieldsOf(const std::string& type) {
    // Worked out once, on the first call, by running the makers in the registry; the filters they
    // make are thrown away.
    static const std::map<std::string, std::set<std::string>> fields = [] {
        std::map<std::string, std::set<std::string>> out;
        const json empty = json::object();
        const std::string id;
        const Materials none;
        for (const auto& [name, make] : Registry()) {
            // Indexing the map creates the entry even for a filter that asks for nothing, so the
            // lookup at the end finds each registered type.
            Reader reader{empty, id, none, &out[name]};
            try {
                make(reader);
            } catch (const Refusal&) {  // a field that must be there: it was asked for
            }
        }
        return out;
    }();
    // Throws for a type that is not registered, so callers look the type up in the registry first,
    // as Build does.
    return fields.at(type);
}

// One opaque white texel: the shape of a swatch that covers its whole quad (the fill).
std::shared_ptr<engine::Texture> WhiteTexture() {
    auto t = std::make_shared<engine::Texture>(1, 1, engine::TextureFormat::RGBA32, "White");
    t->SetPixel(0, 0, {255, 255, 255, 255});
    t->filterMode = engine::FilterMode::Point;
    // Sends the pixel set above to the texture; it has to follow SetPixel.
    t->Apply();
    return t;
}

// Makes the named materials that nodes refer to. The section may be left out, which gives an empty
// map; a node that names a material is then refused when it is read.
Materials ReadMaterials(const json& doc) {
    Materials out;
    auto it = doc.find("materials");
    if (it == doc.end()) return out;
    if (!it->is_object()) Refuse("\"materials\" must be an object of named materials");
    for (const auto& [name, m] : it->items()) {
        if (!m.is_object() || !m.contains("shader") || !m["shader"].is_string())
            Refuse("material \"" + name + "\" must name its \"shader\"");
        // The shader is looked up by name among the swatch shaders, so a brush file can choose one
        // of those but not bring its own.
        auto shader = Filters::Render::FindSwatchShader(m["shader"].get<std::string>().c_str());
        if (!shader)
            Refuse("material \"" + name + "\" names the unknown shader \"" +
                   m["shader"].get<std::string>() + "\"");
        auto material = std::make_shared<engine::Material>(shader, name);
        if (auto t = m.find("textures"); t != m.end()) {
            if (!t->is_object())
                Refuse("\"textures\" of material \"" + name +
                       "\" must map property names to files");
            for (const auto& [prop, file] : t->items()) {
                if (!file.is_string())
                    Refuse("texture \"" + prop + "\" of material \"" + name +
                           "\" must be a file name");
                // Receives DataFile's reason for turning a name down, which completes the message.
                // The name "builtin:white" skips that check because it stands for a texture made
                // in memory, not for a file.
                std::string whyNot;
                if (file != "builtin:white" &&
                    !engine::Paths::DataFile(file.get<std::string>(), whyNot))
                    Refuse("texture file \"" + file.get<std::string>() + "\" of material \"" +
                           name + "\" is " + whyNot);
                auto texture = file == "builtin:white"
                                   ? WhiteTexture()
                                   : engine::Resources::LoadTexture(file.get<std::string>());
                if (!texture)
                    Refuse("texture file \"" + file.get<std::string>() + "\" of material \"" +
                           name + "\" is missing");
                // Patterns and masks are laid over the whole canvas, repeated.
                if (prop != "_MainTex") texture->wrapMode = engine::WrapMode::Repeat;
                material->SetTexture(prop, texture);
            }
        }
        out[name] = material;
    }
    return out;
}

// A cycle among the links: every node is walked depth first once.
void CheckCycles(const std::map<std::string, NodeLinks>& links) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    // Held in a std::function so that the lambda can call itself. An empty id is a link that is
    // not there, and ends the branch.
    std::function<void(const std::string&)> visit = [&](const std::string& id) {
        if (id.empty()) return;
        int& s = state[id];
        // Meeting a node that is still on the path means the walk came back to it: with a linking
        // to b and b to a, a is still 1 when b visits it. A node where the "yes" and "no" branches
        // meet again is no cycle, as it is already 2 by the second visit.
        if (s == 1) Refuse("the links form a cycle through node \"" + id + "\"");
        if (s == 2) return;
        s = 1;
        // Needs the check for missing nodes to have run: for an unknown id, at() would throw a
        // std::out_of_range, which Parse does not catch.
        const NodeLinks& l = links.at(id);
        visit(l.next);
        visit(l.yes);
        visit(l.no);
        state[id] = 2;
    };
    // Starts from each node and not just from the start node, so a cycle in a part of the graph
    // that the stroke never reaches is refused too.
    for (const auto& [id, l] : links) visit(id);
}

// Makes a whole brush or throws at the first problem, so a file with several mistakes shows them
// one at a time. A brush left half built by a throw is freed together with the filters it already
// owns.
std::shared_ptr<Brush> Build(const json& doc) {
    if (!doc.is_object()) Refuse("the file must hold one JSON object");
    auto brush = std::make_shared<Brush>();
    if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty())
        Refuse("\"name\" must be a non-empty text");
    brush->name = doc["name"];
    // A missing key returns early and keeps the brush's own default, which is 100 by 100 for the
    // base size and 1 by 1 for the least size.
    auto vec2 = [&](const char* key, glm::vec2& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            std::string problem = "\"";
            problem.append(key).append("\" must be two numbers");
            Refuse(problem);
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    };
    vec2("baseSize", brush->baseSize);
    vec2("minSize", brush->minSize);
    // Comes before the nodes, because the readers look materials up by name while the filters are
    // being made.
    const Materials materials = ReadMaterials(doc);
    auto nodes = doc.find("nodes");
    if (nodes == doc.end() || !nodes->is_array() || nodes->empty())
        Refuse("\"nodes\" must be a non-empty list");
    std::map<std::string, Filter*> byId;
    std::map<std::string, NodeLinks> links;
    for (const json& node : *nodes) {
        if (!node.is_object() || !node.contains("id") || !node["id"].is_string())
            Refuse("every node needs an \"id\" text");
        const std::string id = node["id"];
        if (byId.count(id)) Refuse("two nodes are called \"" + id + "\"");
        if (!node.contains("type") || !node["type"].is_string())
            Refuse("node \"" + id + "\" needs a \"type\" text");
        const std::string type = node["type"];
        auto entry = Registry().find(type);
        if (entry == Registry().end())
            Refuse("unknown filter \"" + type + "\" (node \"" + id + "\")");
        // This type branches through "yes" and "no", while the others go on through "next". A link
        // of the wrong kind falls through to the field check below and is refused as an unknown
        // field.
        const bool condition = type == "IsDefaultColorOpaque";
        NodeLinks l;
        // Each key must be known, so a misspelt one is reported instead of silently leaving the
        // default in place: "ofset" on a JitterPosition node is refused, where otherwise the
        // jitter would just keep its usual offset.
        for (const auto& [key, value] : node.items()) {
            if (key == "id" || key == "type") continue;
            if (key == "next" && !condition) {
                if (!value.is_string())
                    Refuse("link \"next\" of node \"" + id + "\" must be a node id");
                l.next = value;
            } else if ((key == "yes" || key == "no") && condition) {
                if (!value.is_string())
                    Refuse("link \"" + key + "\" of node \"" + id + "\" must be a node id");
                (key == "yes" ? l.yes : l.no) = value;
            } else if (!FieldsOf(type).count(key)) {
                Refuse("node \"" + id + "\" (" + type + ") has no field \"" + key + "\"");
            }
        }
        // A condition must be able to go either way, so both ends are required; a plain node
        // without "next" simply ends its chain.
        if (condition && (l.yes.empty() || l.no.empty()))
            Refuse("node \"" + id + "\" needs both links \"yes\" and \"no\"");
        // No set for noting names is given here, so reading a real node records nothing.
        Reader reader{node, id, materials};
        std::unique_ptr<Filter> filter = entry->second(reader);
        // Taken before the move below. The filter lives on the heap, so this pointer stays good
        // when the brush's list grows and its elements move.
        byId[id] = filter.get();
        links[id] = l;
        brush->filters.push_back(std::move(filter));
    }
    // Can only run after the loop over the nodes, when all ids are known. It also guarantees that
    // the lookups by link further down find an entry and do not add a null one.
    for (const auto& [id, l] : links)
        for (const std::string* target : {&l.next, &l.yes, &l.no})
            if (!target->empty() && !byId.count(*target))
                Refuse("node \"" + id + "\" links to the missing node \"" + *target + "\"");
    CheckCycles(links);
    for (const auto& [id, l] : links) {
        Filter* f = byId[id];
        // The cast picks out the filters that can have a follower. An empty link becomes a null
        // pointer, which marks the end of the chain.
        if (auto* chained = dynamic_cast<FilterWithNextNode*>(f))
            chained->nextFilter = l.next.empty() ? nullptr : byId[l.next];
        if (auto* cond = dynamic_cast<Filters::Conditions::IsDefaultColorOpaque*>(f)) {
            cond->yes = byId[l.yes];
            cond->no = byId[l.no];
        }
    }
    if (!doc.contains("startFilter") || !doc["startFilter"].is_string())
        Refuse("\"startFilter\" must name the start node");
    auto start = byId.find(doc["startFilter"].get<std::string>());
    if (start == byId.end())
        Refuse("the start node \"" + doc["startFilter"].get<std::string>() + "\" is missing");
    brush->startFilter = start->second;
    return brush;
}

}  // namespace

// Returns the brush, or null with the reason in `problem`, which is cleared first so that no text
// of an earlier call remains. The second handler takes the JSON library's own exceptions, such as
// those for a syntax error.
std::shared_ptr<Brush> BrushLoader::Parse(const std::string& text, std::string& problem) {
    problem.clear();
    try {
        const json doc = json::parse(text);
        return Build(doc);
    } catch (const Refusal& r) {
        problem = r.what;
    } catch (const json::exception& e) {
        problem = std::string("not valid JSON (") + e.what() + ")";
    }
    return nullptr;
}

// Reads and parses one file. Either kind of failure ends in a single log line that names the file,
// and in a null result, so the caller does not have to report it again.
std::shared_ptr<Brush> BrushLoader::LoadFile(const std::filesystem::path& file) {
    std::string problem;
    std::shared_ptr<Brush> brush;
    std::string whyNot;
    if (auto bytes = engine::ReadFileBytes(file, whyNot))
        brush = Parse(std::string(bytes->begin(), bytes->end()), problem);
    else
        problem = "cannot be read (" + whyNot + ")";
    if (!brush)
        engine::Log::Error("Brushes: " + file.filename().string() + ": " + problem +
                           "; the brush is left out");
    return brush;
}

// Loads the .json files directly inside the folder, without going into subfolders. A file that
// fails is skipped and the rest still load.
std::map<std::string, std::shared_ptr<Brush>> BrushLoader::LoadFolder(
    const std::filesystem::path& folder) {
    std::map<std::string, std::shared_ptr<Brush>> out;
    // With an error code the directory iterator does not throw when the folder cannot be opened:
    // the loop runs zero times, the error is logged and the result is empty.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec)
        engine::Log::Error("Brushes: the folder " + folder.filename().string() + " cannot be read");
    // Directory order is not specified, so the paths are sorted to make the outcome the same on
    // each run. It matters for duplicates: if a.json and b.json both hold a brush called "Marker",
    // the one from a.json is kept.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto brush = LoadFile(file);
        if (!brush) continue;
        // The name compared is the one inside the file, not the file's own name, since it is also
        // the key callers find the brush under.
        if (out.count(brush->name)) {
            engine::Log::Error("Brushes: " + file.filename().string() + ": a brush called \"" +
                               brush->name + "\" exists already; the brush is left out");
            continue;
        }
        out[brush->name] = brush;
    }
    return out;
}

}  // namespace Tintwork::Tools
