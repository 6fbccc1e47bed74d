/*
 * Reads the glyph file and turns each shape into a template that builds its game objects on
 * demand, plus an entry in its album. Album loads the file on first use; LoadGlyphBook clears the
 * albums, parses the file and hands the shapes to Register. A letter is built by BuildLetter, and
 * a word calls it once per letter and sets the results side by side. The builders run after the
 * parsed document is gone, so they carry their own copies of the JSON.
 */
#include "tracing/scenes/GlyphBook.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/scenes/UiKit.h"
#include "tracing/CompoundShape.h"
#include "tracing/Path.h"
#include "tracing/Shape.h"
#include "tracing/scenes/TracingLooks.h"

using namespace engine;
using json = nlohmann::json;
using ::Letterpath::Letterpath::Path;

namespace tracing_scenes {

namespace {

constexpr float kBox = 700;        // a shape's box, glyph units
constexpr float kWordWidth = 950;  // a word is shrunk to fit this: between the side buttons at 4:3
// Side of a number marker, and also the distance that start and end must exceed for a path to get
// a second marker.
constexpr float kMarker = 64;
constexpr Color kGuide{0.86f, 0.84f, 0.96f, 1};

std::map<std::string, GlyphAlbum>& Albums() {
    static std::map<std::string, GlyphAlbum> albums;
    return albums;
}
// True once a load has been tried, whether it worked or not, so Album does not read a missing file
// again on every call.
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

// Used both to register a template and to list it in the album, so the two strings match.
std::string TemplatePath(const std::string& name) {
    return "Letterpath/Shapes/" + name;
}

// A value of the wrong type counts as missing: "width": "300" in quotes gives the fallback, not
// 300.
float F(const json& j, const char* key, float fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Anything but an array of exactly two numbers gives the origin.
Vec2 Point(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return {0, 0};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

GameObject& UiChild(World& w, const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject& go = w.CreateUIObject(name, parent);
    shell_scenes::Place(go, {0.5f, 0.5f}, pos, size);
    return go;
}

void MakeMarker(World& w, Transform* numbers, int number, Vec2 at, float pathRotation) {
    GameObject& m = UiChild(w, "Number-" + std::to_string(number), numbers, at, {kMarker, kMarker});
    m.setTag("Number");
    // The marker sits under a path turned by pathRotation, so the opposite turn cancels it: 30 on
    // the path and -30 here leave 0.
    m.transform().setLocalEulerAngles({0, 0, -pathRotation});  // digits stay upright
    auto& disc = m.AddComponent<Image>();
    disc.sprite = Resources::Load<Sprite>("tracing/marker");
    // Lets touches pass through the marker to what is being traced; the digit below does the same.
    disc.raycastTarget = false;
    m.AddComponent<Animator>();
    GameObject& digit = w.CreateUIObject("Digit", &m.transform());
    shell_scenes::Stretch(digit);
    auto& text = digit.AddComponent<Text>();
    text.text = std::to_string(number);
    text.fontSize = 40;
    text.font = shell_scenes::art::kFont;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::white();
    text.raycastTarget = false;
    m.AddComponent<MarkerLook>();
}

// Builds one letter without a parent; the word builder attaches it itself. Objects are made in a
// fixed structure: "Paths" with a guide, fill, start area and numbers for each path, "Collider"
// with the areas, and the hand. Fields missing from the JSON take the defaults given here.
GameObject* BuildLetter(World& w, const json& g, const std::string& name) {
    GameObject& letter = w.CreateUIObject(name);
    letter.rectTransform()->sizeDelta = {F(g, "width", 300), kBox};
    auto& shape = letter.AddComponent<::Letterpath::Shape>();
    shape.threeStarsTimePeriod = static_cast<int>(F(g, "three", 10));
    shape.twoStarsTimePeriod = static_cast<int>(F(g, "two", 20));
    shape.clip = Resources::Load<AudioClip>("tracing/speech/" + name);
    // HandLook, added to this same object at the end, reads its triggers from this animator.
    letter.AddComponent<Animator>();

    GameObject& paths = w.CreateUIObject("Paths", &letter.transform());
    shell_scenes::Stretch(paths);
    GameObject& areas = w.CreateUIObject("Collider", &letter.transform());
    shell_scenes::Stretch(areas);
    for (const json& c : g.value("colliders", json::array())) {
        // An area is x, y, width, height and rotation; an entry of another length is skipped.
        if (!c.is_array() || c.size() != 5) continue;
        GameObject& area = UiChild(w, "Area", &areas.transform(), {c[0].get<float>(), c[1].get<float>()},
                                   {c[2].get<float>(), c[3].get<float>()});
        area.setTag("Collider");
        area.transform().setLocalEulerAngles({0, 0, c[4].get<float>()});
        area.AddComponent<BoxCollider2D>().size = {c[2].get<float>(), c[3].get<float>()};
    }

    // shape.paths is filled in the order of the file.
    for (const json& p : g.value("paths", json::array())) {
        const float rot = F(p, "rot");
        const Vec2 size{F(p, "w", kStrokeWidth), F(p, "h", kStrokeWidth)};
        GameObject& po =
            UiChild(w, p.value("name", "Path-1-2"), &paths.transform(), {F(p, "x"), F(p, "y")}, size);
        po.setTag("Path");
        po.transform().setLocalEulerAngles({0, 0, rot});
        const auto sprite = Resources::Load<Sprite>(p.value("sprite", ""));
        auto& guide = po.AddComponent<Image>();
        guide.sprite = sprite;
        guide.color = kGuide;
        guide.raycastTarget = false;

        auto& path = po.AddComponent<Path>();
        const std::string method = p.value("method", "linear");
        // An unknown method counts as linear, just as an unknown type counts as vertical.
        path.fillMethod = method == "radial"  ? Path::FillMethod::Radial
                          : method == "point" ? Path::FillMethod::Point
                                              : Path::FillMethod::Linear;
        path.type = p.value("type", "vertical") == "horizontal" ? Path::ShapeType::Horizontal
                                                                : Path::ShapeType::Vertical;
        path.flip = p.value("flip", false);
        path.completeOffset = F(p, "completeOffset", 0.85f);
        path.radialAngleOffset = F(p, "radialAngleOffset");
        path.radius = F(p, "radius");
        path.arc = F(p, "arc", 360);
        shape.paths.emplace_back(&path);

        // The fill uses the guide's sprite over the same area, so as fillAmount grows from 0 it
        // colours the guide in place.
        GameObject& fillObj = w.CreateUIObject("Fill", &po.transform());
        shell_scenes::Stretch(fillObj);
        fillObj.setTag("Fill");
        auto& fill = fillObj.AddComponent<Image>();
        fill.sprite = sprite;
        fill.type = Image::Type::Filled;
        const std::string fm = p.value("fill", "vertical");
        fill.fillMethod = fm == "radial"       ? Image::FillMethod::Radial360
                          : fm == "horizontal" ? Image::FillMethod::Horizontal
                                               : Image::FillMethod::Vertical;
        fill.fillOrigin = static_cast<int>(F(p, "origin"));
        fill.fillClockwise = p.value("clockwise", true);
        fill.fillAmount = 0;
        fill.raycastTarget = false;

        // Both points are relative to the path object, so they turn with its rotation.
        const Vec2 start = Point(p, "start"), end = Point(p, "end");
        GameObject& startObj = UiChild(w, "Start", &po.transform(), start, {kStrokeWidth, kStrokeWidth});
        startObj.setTag("Start");
        // 56 * 0.9 = 50.4, a circle about 101 units across, so a touch a little beside the stroke
        // still hits the start.
        startObj.AddComponent<CircleCollider2D>().radius = kStrokeWidth * 0.9f;

        GameObject& numbers = w.CreateUIObject("Numbers", &po.transform());
        shell_scenes::Stretch(numbers);
        int from = 1, to = 2;
        path.Numbers(from, to);
        // The start marker must be made first: the lines below take child 0 as the first number
        // and child 1 as the second.
        MakeMarker(w, &numbers.transform(), from, start, rot);
        // A closed path ends where it starts: its start marker says where to go.
        if (path.fillMethod != Path::FillMethod::Point && Vec2::Distance(start, end) > kMarker)
            MakeMarker(w, &numbers.transform(), to, end, rot);
        path.firstNumber =
            numbers.transform().GetChild(0) ? &numbers.transform().GetChild(0)->gameObject() : nullptr;
        // A point path or a closed one has a single marker, and secondNumber is then not assigned.
        // With start and end 40 units apart, for example, 40 is not above kMarker, so no end
        // marker is made.
        if (numbers.transform().childCount() > 1)
            path.secondNumber = &numbers.transform().GetChild(1)->gameObject();
    }

    GameObject& hand = UiChild(w, "TracingHand", &letter.transform(), {0, 0}, {150, 150});
    auto& handImage = hand.AddComponent<Image>();
    handImage.sprite = Resources::Load<Sprite>("tracing/hand");
    handImage.raycastTarget = false;
    handImage.rectTransform()->pivot = {0.45f, 0.95f};  // the fingertip is the point shown
    // Hidden until HandLook finds a running hint to show.
    handImage.setEnabled(false);
    auto& look = letter.AddComponent<HandLook>();
    look.hand = &handImage;
    return &letter;
}

// Works in two passes. The first indexes every shape by name, so a word may use letters that come
// later in the file; the second fills the albums and registers the templates.
void Register(const json& shapes) {
    // The pointers lead into `shapes` and hold only during this call. When a name occurs twice,
    // the last entry is the one words use.
    std::map<std::string, const json*> byName;
    for (const json& g : shapes)
        if (g.is_object()) byName[g.value("name", "")] = &g;
    for (const json& g : shapes) {
        if (!g.is_object()) continue;
        const std::string name = g.value("name", "");
        const std::string album = g.value("album", "");
        // A shape with a name but no album gets no template of its own, yet words can still use it
        // as a letter.
        if (name.empty() || album.empty()) continue;
        GlyphAlbum& a = Albums()[album];
        std::vector<std::array<int, 3>> keys;
        // Adds a (letter index, from, to) key for each path of a letter, in file order.
        auto addKeys = [&keys](const json& letter, int C) {
            for (const json& p : letter.value("paths", json::array())) {
                int from = 0, to = 0;
                char rest = 0;
                // The trailing %c catches leftovers: "Path-1-2" reads two values and is kept,
                // "Path-1-2b" reads three and "Path-1" one, so both are passed over.
                if (std::sscanf(p.value("name", "").c_str(), "Path-%d-%d%c", &from, &to, &rest) == 2)
                    keys.push_back({C, from, to});
            }
        };
        if (g.contains("letters")) {
            std::vector<json> letters;  // copies: the document goes once it is read
            std::vector<std::string> names;
            float total = 0;
            for (const json& l : g["letters"]) {
                auto it = byName.find(l.is_string() ? l.get<std::string>() : "");
                // Unknown letters are left out, so the indexes used in the keys count only the
                // letters that were found.
                if (it == byName.end()) continue;
                letters.push_back(*it->second);
                names.push_back(it->first);
                total += F(*it->second, "width", 300);
            }
            // The index here is the letter's place in `letters`, the same order in which the
            // builder fills compound.shapes.
            for (size_t i = 0; i < letters.size(); ++i) addKeys(letters[i], static_cast<int>(i));
            // Four letters of 300 make 1200, so the scale is 950 / 1200, about 0.79, and the word
            // is 950 wide. Two letters make 600 and keep scale 1.
            const float scale = total > kWordWidth ? kWordWidth / total : 1.f;
            Resources::RegisterTemplate(
                TemplatePath(name), [letters, names, name, g, total, scale](World& w) {
                    GameObject& word = w.CreateUIObject(name);
                    word.rectTransform()->sizeDelta = {total * scale, kBox};
                    auto& compound = word.AddComponent<::Letterpath::CompoundShape>();
                    // Emptied first, so that it holds just the letters added below.
                    compound.shapes.clear();
                    // The left edge of the next letter, before scaling. Two letters of 300 start
                    // at -300 and 0, which puts their centres at -150 and 150, so the word is
                    // centred on its origin.
                    float x = -total / 2;
                    for (size_t i = 0; i < letters.size(); ++i) {
                        const float width = F(letters[i], "width", 300);
                        GameObject* letter = BuildLetter(w, letters[i], names[i]);
                        letter->transform().SetParent(&word.transform(), false);
                        // The offset is scaled together with the letter, so neighbours still touch
                        // when a word is shrunk.
                        letter->rectTransform()->setAnchoredPosition({(x + width / 2) * scale, 0});
                        letter->transform().setLocalScale({scale, scale, 1});
                        // A word's letters count against the word's limits.
                        if (auto* s = letter->GetComponent<::Letterpath::Shape>()) {
                            s->threeStarsTimePeriod = static_cast<int>(F(g, "three", 30));
                            s->twoStarsTimePeriod = static_cast<int>(F(g, "two", 60));
                            compound.shapes.emplace_back(s);
                        }
                        x += width;
                    }
                    // The word is spoken, not its first letter.
                    const auto voice = Resources::Load<AudioClip>("tracing/speech/" + name);
                    for (auto& s : compound.shapes)
                        if (s) s->clip = voice;
                    return &word;
                });
        } else {
            // A single letter is its own letter 0.
            addKeys(g, 0);
            Resources::RegisterTemplate(TemplatePath(name),
                                        [g, name](World& w) { return BuildLetter(w, g, name); });
        }
        // Both lists grow together, so pathKeys[i] belongs to shapes[i].
        a.shapes.push_back(TemplatePath(name));
        a.pathKeys.push_back(std::move(keys));
    }
}

}  // namespace

// A content folder named in the environment wins if it is not empty, then the folder compiled in,
// then a path relative to the working directory.
std::string GlyphFile() {
    if (const char* env = std::getenv("CRAYONIX_CONTENT"); env && *env)
        return std::string(env) + "/tracing/glyphs.json";
#ifdef CRAYONIX_TRACING_CONTENT
    return CRAYONIX_TRACING_CONTENT "/tracing/glyphs.json";
#else
    return "content/tracing/glyphs.json";
#endif
}

bool LoadGlyphBook(const std::string& file) {
    Loaded() = true;
    // Without this, a second load would append every shape to its album again.
    Albums().clear();
    std::ifstream in(file);
    if (!in) {
        Log::Warning("tracing content " + file + " is missing; the albums are empty");
        return false;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // catches.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("shapes") || !doc["shapes"].is_array()) {
        Log::Warning("tracing content " + file + " cannot be read; the albums are empty");
        return false;
    }
    // Valid JSON can still hold a wrong type, such as a number as a name, and reading that throws.
    try {
        Register(doc["shapes"]);
    } catch (const json::exception& e) {
        Log::Warning("tracing content " + file + " cannot be read (" + e.what() + "); the albums are empty");
        // Drops the shapes added before the error, so a damaged file gives empty albums and not
        // half-filled ones.
        Albums().clear();
        return false;
    }
    return true;
}

const GlyphAlbum& Album(const std::string& album) {
    if (!Loaded()) LoadGlyphBook(GlyphFile());
    // An unknown album name creates an empty entry, so there is a reference to return in every
    // case. Loading the book again clears the map and ends the life of references handed out
    // before.
    return Albums()[album];
}

}  // namespace tracing_scenes
