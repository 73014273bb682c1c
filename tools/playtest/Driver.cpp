/*
 * Plays the game from lines of text: the constructor builds a world and loads a scene, and Run
 * turns one line into one JSON answer. Run splits the line into words and looks the first up in a
 * table of methods that share one signature. Those find objects through Named or Find, feed
 * pointers to Input and step the world, so between commands the game stands still. Errors are
 * thrown as exceptions and end up in the answer. Fingers put down by one command stay down for the
 * next, until something lifts them.
 */
#include "Driver.h"

#include <chrono>

#include <unistd.h>

#include "scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

#ifndef VEILSKIN_BAKED_ASSETS
// Used when the build does not define the folder; being relative, it depends on the working
// directory.
#define VEILSKIN_BAKED_ASSETS "assets"
#endif

namespace veil::playtest {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veilskin-playtest-XXXXXX");
    // mkdtemp writes the real name over the Xs in place, so it needs the string's own buffer, and
    // `pattern` is the finished path afterwards.
    if (!mkdtemp(pattern.data())) throw FatalError("cannot make a temporary data folder");
    return pattern;
}

float Number(const std::string& word) {
    std::size_t used = 0;
    float value = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stof stops at the first character it cannot use, so "3m" gives 3 with `used` at 1 and is
    // refused here. Infinity and NaN parse in full, hence the second test.
    if (used != word.size() || !std::isfinite(value)) {
        throw std::invalid_argument(fmt::format("'{}' is not a number", word));
    }
    return value;
}

/// Words split at spaces; a name with spaces in it may be put in double quotes.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < line.size();) {
        if (std::isspace(static_cast<unsigned char>(line[at]))) {
            ++at;
        } else if (line[at] == '"') {
            const std::size_t end = line.find('"', at + 1);
            // Without a closing quote the word runs to the end of the line. An empty pair of
            // quotes still gives a word, an empty one.
            words.push_back(line.substr(at + 1, end == std::string::npos ? end : end - at - 1));
            at = end == std::string::npos ? line.size() : end + 1;
        } else {
            // A quote inside a word is an ordinary character, as only one at the start of a word
            // opens a quoted name.
            const std::size_t end = line.find_first_of(" \t\r\n", at);
            words.push_back(line.substr(at, end - at));
            at = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

// Tests without throwing, so that Until and Place can tell trailing numbers from the words of a
// name.
bool IsNumber(const std::string& word) {
    char* end = nullptr;
    std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size();
}

/// The words from `first` up to `end` as one name, so that names with spaces need no quotes.
std::string NameOf(const std::vector<std::string>& words, std::size_t first, std::size_t end) {
    std::string name;
    // Words are joined by one space each, so a name with two spaces in a row has to be quoted.
    for (std::size_t i = first; i < end; ++i) name += (i > first ? " " : "") + words[i];
    return name;
}

Json Vector(const Vec3& v) { return Numbers({v.x, v.y, v.z}); }

/// The box around what the object and its descendants draw, if they draw anything.
std::optional<Bounds> DrawnBounds(Object& object) {
    // Stays empty until the first enabled renderer; starting from a box at the origin would
    // stretch the result to include it.
    std::optional<Bounds> bounds;
    for (const Renderer* renderer : object.AllInChildren<Renderer>()) {
        if (!renderer->Enabled()) continue;
        const Bounds own = renderer->WorldBounds();
        if (bounds) {
            bounds->Enclose(own);
        } else {
            bounds = own;
        }
    }
    return bounds;
}

}  // namespace

Driver::Driver(Options options, Drawing drawing) {
    // Comes first, so that the log is in place while the world is built and the scene loads.
    _log.emplace();
    // Remembers who owns the folder: the destructor deletes one made here and leaves a folder
    // given by the caller alone.
    _temporaryData = options.dataFolder.empty();
    _dataFolder = _temporaryData ? MakeTemporaryFolder() : options.dataFolder;
    if (options.assetFolder.empty()) options.assetFolder = VEILSKIN_BAKED_ASSETS;

    std::shared_ptr<Clock> clock = std::make_shared<FrameClock>();
    if (options.slowClockMs > 0) clock = std::make_shared<SlowClock>(options.slowClockMs / 1000);
    _world = std::make_unique<World>(World::Settings{.seed = options.seed,
                                                     .clock = std::move(clock),
                                                     .assetFolder = options.assetFolder,
                                                     .dataFolder = _dataFolder,
                                                     .screenSize = options.size});
    // Runs before the scene loads, so that what it sets up in the world is there for the scene's
    // objects.
    if (options.devices) options.devices(*_world);
    if (drawing) {
        drawing(*_world);
        // Frames step without drawing; Shot and Time call DrawNow when they need a picture.
        _world->Use<Graphics>().drawEachFrame = false;
        _rendering = true;
    }
    // Pointers reach the interface as they do in the game.
    _world->Use<Input>();
    _world->Use<EventSystem>();
    RegisterGameFields();
    scenes::RegisterAll(*_world);
    const std::string scene = options.scene.empty() ? scenes::First : options.scene;
    if (!_world->HasScene(scene)) throw FatalError(fmt::format("there is no scene '{}'", scene));
    _world->LoadSceneNow(scene);
}

Driver::~Driver() {
    // The world was given the data folder, so it is destroyed before the folder is deleted.
    _world.reset();
    if (_temporaryData) {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program in a destructor.
        std::error_code error;
        std::filesystem::remove_all(_dataFolder, error);
    }
}

// A failed command does not throw out of here: its message becomes "error", and `_failed` stays
// set for the rest of the run.
Json Driver::Run(const std::string& line) {
    const Words words = Split(line);

    Json fields = Json::object();
    std::string error;
    try {
        if (words.empty()) throw Failure("no command");
        static const std::map<std::string, void (Driver::*)(const Words&, Json&)> commands = {
            {"wait", &Driver::Wait},   {"until", &Driver::Until}, {"get", &Driver::Get},
            {"state", &Driver::State}, {"ray", &Driver::Ray},     {"place", &Driver::Place},
            {"shot", &Driver::Shot},   {"time", &Driver::Time},   {"tap", &Driver::Tap},
            {"down", &Driver::Down},   {"move", &Driver::Move},   {"up", &Driver::Up},
            {"stick", &Driver::Stick}, {"wheel", &Driver::Wheel}, {"buttons", &Driver::Buttons},
        };
        const auto command = commands.find(words[0]);
        if (command == commands.end()) throw Failure(fmt::format("unknown command '{}'", words[0]));
        (this->*command->second)(words, fields);
    } catch (const std::exception& failure) {
        // Fields the command filled in before it failed are kept and still reach the answer.
        error = failure.what();
        _failed = true;
    }

    Json answer = Json::object();
    answer["ok"] = error.empty();
    if (!error.empty()) answer["error"] = error;
    // Taken after the command has run, so that its own messages are in its answer.
    answer["log"] = _log->Take();
    // Fields of the same name replace those above, so a command must not use "ok", "error" or
    // "log" for its own.
    answer.update(fields);
    return answer;
}

// The step is fixed, so game time does not depend on how long a frame really takes.
void Driver::Frame() { _world->Step(FrameSeconds); }

Object* Driver::Find(const std::string& name) {
    if (name.starts_with('@')) {
        if (name == "@camera") {
            Camera* camera = Camera::Main();
            return camera ? &camera->Owner() : nullptr;
        }
        // No value means the name is unknown, which is an error at once. A null object means a
        // known name with nothing behind it now, which Until can go on waiting for.
        const std::optional<Object*> resolved = ResolveName(name);
        if (!resolved) throw Failure(fmt::format("there is no name '{}'", name));
        return *resolved;
    }
    // The name itself, or the tail of a path; an active object before an inactive one.
    const std::string tail = "/" + name;
    Object* inactive = nullptr;
    Object* active = nullptr;
    // Returning from the callback skips one object and does not end the walk, hence the early
    // return once an active match is found.
    ForEachObject(Include::Inactive, [&](Object& object) {
        if (active) return;
        // A name without a slash must match exactly. With one it matches whole path parts:
        // "Panel/Play" fits "Menu/Panel/Play" but not "Menu/BigPanel/Play", thanks to the slash in
        // `tail`.
        const bool named = name.find('/') == std::string::npos
                               ? object.name == name
                               : object.Path().ends_with(tail) || object.Path() == name;
        if (!named) return;
        if (object.Active()) {
            active = &object;
        } else if (!inactive) {
            inactive = &object;
        }
    });
    return active ? active : inactive;
}

// For commands that need the object now. Until calls Find instead, since there a missing object is
// no error yet.
Object& Driver::Named(const std::string& name) {
    Object* object = Find(name);
    if (!object) throw Failure(fmt::format("there is no object '{}'", name));
    return *object;
}

void Driver::Wait(const Words& words, Json&) {
    if (words.size() != 2) throw Failure("usage: wait S");
    _world->Run(Number(words[1]));
}

void Driver::Until(const Words& words, Json& answer) {
    if (words.size() < 2) throw Failure("usage: until NAME [S]");
    // The last word is a limit only if a name is left before it. "until Level 2" waits 2 seconds
    // for "Level", while a quoted "Level 2" is one word and gets the default limit.
    const bool timed = words.size() > 2 && IsNumber(words.back());
    const float limit = timed ? Number(words.back()) : UntilSeconds;
    const std::string name = NameOf(words, 1, words.size() - (timed ? 1 : 0));
    // A frame that builds a new scene ends before its start steps run; the next one runs them.
    const auto reached = [&] {
        const Object* object = Find(name);
        return object && object->Active() && !_world->GetLifecycle().StartsPending();
    };
    int frames = 0;
    for (; !reached(); ++frames) {
        // Tested before stepping, so an object that is already there answers 0 seconds without
        // running a frame.
        if (frames * FrameSeconds >= limit) {
            throw Failure(fmt::format("'{}' was not active within {} s", name, limit));
        }
        Frame();
    }
    // Game time, counted in frames, not the time that passed for the caller.
    answer["seconds"] = Round(frames * FrameSeconds);
}

void Driver::Get(const Words& words, Json& answer) {
    if (words.size() < 2) throw Failure("usage: get NAME");
    Object& object = Named(NameOf(words, 1, words.size()));
    answer["active"] = object.Active();
    answer["pos"] = Vector(object.Position());
    answer["euler"] = Vector(ToEuler(object.Rotation()));
    answer["scale"] = Vector(object.WorldScale());
    const std::optional<Bounds> bounds = DrawnBounds(object);
    if (bounds) {
        answer["min"] = Vector(bounds->min);
        answer["max"] = Vector(bounds->max);
    }
    const RectTransform* rect = object.Get<RectTransform>();
    // On a canvas "screen" is the rectangle's centre, two numbers. Other objects are projected by
    // the main camera and give three; the camera itself is left out, as it cannot see itself.
    if (rect && rect->GetCanvas()) {
        const Vec2 centre = rect->ScreenRect().Center();
        answer["screen"] = Numbers({centre.x, centre.y});
        const Rect drawn = rect->DrawnScreenRect();
        answer["rect"] = Numbers({drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y});
    } else if (const Camera* camera = Camera::Main(); camera && &camera->Owner() != &object) {
        // The middle of what is drawn is preferred, since an object's position may lie at its foot
        // or outside its shape.
        const Vec3 at = camera->WorldToScreenPoint(bounds ? bounds->Center() : object.Position());
        answer["screen"] = Vector(at);
    }
    if (const Text* text = object.Get<Text>()) answer["text"] = text->text;
    if (const Graphic* graphic = object.Get<Graphic>()) {
        const Color c = graphic->color;
        answer["colour"] = Numbers({c.r, c.g, c.b, c.a});
    } else if (const Renderer* renderer = object.GetInChildren<Renderer>(Include::Inactive)) {
        // A renderer may have no material, and then the answer has no colour.
        if (const auto material = renderer->SharedMaterial()) {
            const Color c = material->baseColor;
            answer["colour"] = Numbers({c.r, c.g, c.b, c.a});
        }
    }
    if (const Animator* animator = object.GetInChildren<Animator>(Include::Inactive)) {
        answer["pose"] = animator->GetInteger(NameId("Pose"));
    }
    // Comes last, with the general fields already in the answer.
    FillObject(object, answer);
}

void Driver::State(const Words& words, Json& answer) {
    if (words.size() != 1) throw Failure("usage: state");
    answer["scene"] = _world->SceneName();
    answer["time"] = Round(static_cast<float>(_world->time.now));
    answer["objects"] = _world->ObjectCount();
    FillState(answer);
}

void Driver::Ray(const Words& words, Json& answer) {
    if (words.size() != 7) throw Failure("usage: ray X Y Z DX DY DZ");
    const Vec3 origin{Number(words[1]), Number(words[2]), Number(words[3])};
    const Vec3 direction{Number(words[4]), Number(words[5]), Number(words[6])};
    // Normalising a zero vector would divide by zero and cast a ray of NaNs.
    if (glm::length(direction) < 1e-6f) throw Failure("the ray has no direction");
    static std::vector<RayHit> hits;
    // With a unit direction, "0 0 -2" gives the same distances as "0 0 -1".
    _world->Use<Physics>().RaycastAll({origin, glm::normalize(direction)},
                                      std::numeric_limits<float>::infinity(),
                                      Layers::DefaultRaycast, hits);
    Json list = Json::array();
    for (const RayHit& hit : hits) {
        list.push_back({{"name", hit.object ? hit.object->name : ""},
                        {"point", Vector(hit.point)},
                        {"distance", Round(hit.distance)}});
    }
    answer["hits"] = list;
}

void Driver::Place(const Words& words, Json&) {
    if (words.size() < 5) throw Failure("usage: place NAME X Y Z [YAW]");
    // Three numbers at the end are the position; a fourth before the name's words is the yaw.
    std::size_t numbers = 0;
    // Counts numbers from the end, at most four, and leaves the command and one word for the name.
    // "place Crate 2 1 0 90" finds four: position 2 1 0, yaw 90. For an object called "Crate 2"
    // the name must be quoted, or its 2 is taken as a coordinate.
    while (numbers < std::min<std::size_t>(4, words.size() - 2) &&
           IsNumber(words[words.size() - 1 - numbers])) {
        ++numbers;
    }
    if (numbers < 3) throw Failure("usage: place NAME X Y Z [YAW]");
    const std::size_t at = words.size() - numbers;
    Object& object = Named(NameOf(words, 1, at));
    object.SetPosition({Number(words[at]), Number(words[at + 1]), Number(words[at + 2])});
    // Sets the whole rotation, so any tilt is lost; without a yaw the rotation stays as it was.
    if (numbers == 4) object.SetRotation(FromEuler({0, Number(words[at + 3]), 0}));
}

void Driver::Shot(const Words& words, Json&) {
    if (words.size() != 2) throw Failure("usage: shot FILE");
    if (!_rendering) throw Failure("shot needs --render");
    Graphics& graphics = _world->Use<Graphics>();
    // Drawing on each frame is off, so without this the pixels would not show the current state.
    graphics.DrawNow();
    const glm::ivec2 size = _world->screenSize;
    if (!WritePng(graphics.ReadPixels({0, 0, size.x, size.y}), words[1])) {
        throw Failure(fmt::format("cannot write {}", words[1]));
    }
}

void Driver::Time(const Words& words, Json& answer) {
    if (words.size() != 2) throw Failure("usage: time S");
    // Sixty frames to the second, so 0.5 gives 30. At least one runs, as the figures below need a
    // sample.
    const int frames = std::max(1, RoundToInt(Number(words[1]) * 60));
    std::vector<double> ms;
    ms.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Frame();
        // When rendering, the drawing counts towards the frame's time; otherwise only the step
        // does.
        if (_rendering) _world->Use<Graphics>().DrawNow();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::ranges::sort(ms);
    // Picks from the sorted times by share: of 120 frames the median is index 60 and the 99th
    // percentile index 118. The minimum keeps a share of 1 inside the list.
    const auto at = [&](double share) {
        return static_cast<float>(
            ms[std::min(ms.size() - 1, std::size_t(share * double(ms.size())))]);
    };
    answer["medianMs"] = Round(at(0.5));
    answer["p99Ms"] = Round(at(0.99));
    answer["maxMs"] = Round(static_cast<float>(ms.back()));
}

// Gives the point to press, or the reason why a tap would not reach the object. Tap reports the
// reason; Buttons only asks which of the two came back.
std::variant<Vec2, std::string> Driver::TapPoint(Object& object) {
    if (!object.Active()) return "it is inactive";
    const RectTransform* rect = object.Get<RectTransform>();
    if (!rect || !rect->GetCanvas()) return "it is not on an overlay canvas";
    const Vec2 centre = rect->ScreenRect().Center();
    const Vec2 screen = _world->screenSize;
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) {
        return fmt::format("it is off screen, at {:.0f} {:.0f}", centre.x, centre.y);
    }
    const Object* hit = _world->Use<EventSystem>().FirstHit(centre);
    // The hit may be a descendant, such as the label on a button, and still counts as the object.
    if (!hit || !hit->IsUnder(&object)) {
        return hit ? fmt::format("it is covered by {}", hit->Path()) : "nothing there takes a tap";
    }
    return centre;
}

void Driver::Tap(const Words& words, Json&) {
    if (words.size() < 2) throw Failure("usage: tap NAME");
    const std::string name = NameOf(words, 1, words.size());
    // Checked before any input is sent, so a refused tap changes nothing and runs no frame.
    const auto point = TapPoint(Named(name));
    if (const auto* why = std::get_if<std::string>(&point)) {
        throw Failure(fmt::format("cannot tap '{}': {}", name, *why));
    }
    Input& input = _world->Use<Input>();
    input.PointerDown(TapFinger, std::get<Vec2>(point));
    // A frame between press and release lets the game see the finger down before it goes up.
    Frame();
    input.PointerUp(TapFinger);
    Frame();
}

void Driver::Down(const Words& words, Json&) {
    if (words.size() != 4) throw Failure("usage: down F X Y");
    // The finger stays down after this command; "move" and "up" with the same number carry on with
    // it.
    _world->Use<Input>().PointerDown(RoundToInt(Number(words[1])),
                                     {Number(words[2]), Number(words[3])});
    Frame();
}

void Driver::Move(const Words& words, Json&) {
    if (words.size() != 4) throw Failure("usage: move F X Y");
    _world->Use<Input>().PointerMove(RoundToInt(Number(words[1])),
                                     {Number(words[2]), Number(words[3])});
    Frame();
}

void Driver::Up(const Words& words, Json&) {
    if (words.size() != 2) throw Failure("usage: up F");
    _world->Use<Input>().PointerUp(RoundToInt(Number(words[1])));
    Frame();
}

void Driver::Stick(const Words& words, Json&) {
    if (words.size() != 3) throw Failure("usage: stick X Y");
    Vec2 deflection{Number(words[1]), Number(words[2])};
    Input& input = _world->Use<Input>();
    if (deflection == Vec2(0)) {
        // Lifts the finger only if it is down, so a second "stick 0 0" sends no release but still
        // runs a frame.
        if (std::exchange(_stickHeld, false)) input.PointerUp(StickFinger);
        Frame();
        return;
    }
    // Longer deflections are cut to length 1 and keep their direction: 3 4 becomes 0.6 0.8.
    if (glm::length(deflection) > 1) deflection = glm::normalize(deflection);
    Object* area = Find("Joystick");
    const Joystick* stick = area ? area->Get<Joystick>() : nullptr;
    if (!stick) throw Failure("there is no joystick");
    if (!stick->Running()) throw Failure("the joystick is hidden");
    if (!_stickHeld) {
        // Down at the centre first, so that a floating base stays where it is.
        input.PointerDown(StickFinger, stick->ScreenPointFor({0, 0}));
        Frame();
        _stickHeld = true;
    }
    // While the stick is held, later commands only move the finger, so the deflection changes
    // without a new press.
    input.PointerMove(StickFinger, stick->ScreenPointFor(deflection));
    Frame();
}

void Driver::Wheel(const Words& words, Json&) {
    if (words.size() != 2) throw Failure("usage: wheel N");
    _world->Use<Input>().Wheel(Number(words[1]));
    Frame();
}

void Driver::Buttons(const Words& words, Json& answer) {
    if (words.size() != 1) throw Failure("usage: buttons");
    Json paths = Json::array();
    // Applies the same test as Tap, so a button that is covered, off screen or not on a canvas is
    // left out.
    for (Button* button : FindComponents<Button>()) {
        if (button->Running() && button->interactable &&
            std::holds_alternative<Vec2>(TapPoint(button->Owner()))) {
            paths.push_back(button->Owner().Path());
        }
    }
    answer["buttons"] = paths;
}

}  // namespace veil::playtest
