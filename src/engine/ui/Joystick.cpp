/*
 * Turns one finger's events, or else the arrow keys, into a deflection and moves the knob to
 * match. A press claims the stick through `_finger`; Follow then computes `_input` from screen
 * positions until Release clears both. Direction reads that state, and OnUpdate shows the keys
 * while no finger holds the stick. OnStart records the base's rest position, to which Release
 * returns it in the modes that move it.
 */
#include "engine/ui/Joystick.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

namespace veil {

namespace {

/// The rectangle's centre and half its size, in screen pixels.
std::pair<Vec2, Vec2> CentreAndRadius(const RectTransform& rect) {
    const Rect screen = rect.ScreenRect();
    // Callers divide by the radius, so it is kept above zero. It is taken per axis, which lets an
    // oblong base reach full deflection at each edge.
    return {screen.Center(), glm::max(screen.Size() * 0.5f, Vec2(1e-3f))};
}

}  // namespace

Vec2 Joystick::Direction() const {
    if (!Running()) return {};
    // A holding finger wins over the keys even inside the dead zone, where the result is zero.
    if (_finger) return _input;
    Vec2 keys = Use<Input>().KeyAxis();
    // Two keys give (1, 1), cut here to about (0.71, 0.71). The test also keeps a zero vector away
    // from normalize.
    if (LengthSquared(keys) > 1) keys = glm::normalize(keys);
    return keys;
}

Vec2 Joystick::ScreenPointFor(const Vec2& deflection) const {
    const RectTransform* base = background ? background.Get() : Get<RectTransform>();
    if (!base) return {};
    const auto [centre, radius] = CentreAndRadius(*base);
    return centre + deflection * radius;
}

Joystick& Joystick::Build(Object& parent, std::shared_ptr<const Sprite> base,
                          std::shared_ptr<const Sprite> knob, const Vec2& position, float size) {
    Object& area = Object::Create("Joystick", &parent);
    auto& areaRect = area.Add<RectTransform>();
    areaRect.SetAnchors({0, 0}, {0, 0});
    areaRect.anchoredPosition = position;
    // The touch area reaches past the base, since thumbs land roughly.
    areaRect.sizeDelta = Vec2(size * 1.5f);
    // An invisible graphic that takes the touches; the base and knob refuse raycasts so that they
    // do not take them instead.
    area.Add<Image>().color = Colors::Clear;

    Object& baseObject = Object::Create("Base", &area);
    auto& baseRect = baseObject.Add<RectTransform>();
    baseRect.sizeDelta = Vec2(size);
    auto& baseImage = baseObject.Add<Image>();
    baseImage.sprite = std::move(base);
    baseImage.raycastTarget = false;

    Object& knobObject = Object::Create("Knob", &baseObject);
    auto& knobRect = knobObject.Add<RectTransform>();
    knobRect.sizeDelta = Vec2(size * 0.45f);
    auto& knobImage = knobObject.Add<Image>();
    knobImage.sprite = std::move(knob);
    knobImage.raycastTarget = false;

    auto& joystick = area.Add<Joystick>();
    joystick.background = baseRect;
    joystick.handle = knobRect;
    return joystick;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (_finger) return;
    _finger = event.pointerId;
    if (mode != Mode::Fixed && background) {
        // The base jumps so that its centre lies under the finger.
        const auto [centre, radius] = CentreAndRadius(*background);
        // Converts pixels to units: a base 200 units wide with a radius of 50 pixels gives 2, so a
        // finger 30 pixels to the right moves it 60 units.
        const Vec2 unitsPerPixel = background->LocalRect().Size() * 0.5f / radius;
        background->anchoredPosition += (event.position - centre) * unitsPerPixel;
    }
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (_finger == event.pointerId) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (_finger == event.pointerId) Release();
}

void Joystick::CopyTo(Object& copy) const {
    // The two references are not copied, as they point at this joystick's own parts; OnCreate
    // looks up unset ones by name.
    auto& joystick = copy.Add<Joystick>();
    joystick.mode = mode;
    joystick.handleRange = handleRange;
    joystick.deadZone = deadZone;
}

void Joystick::OnCreate() {
    Object* base = Owner().Child("Base");
    if (!background && base) background = base->Get<RectTransform>();
    Object* knob = background ? background->Owner().Child("Knob") : nullptr;
    if (!handle && knob) handle = knob->Get<RectTransform>();
}

void Joystick::OnStart() {
    if (background) _restPosition = background->anchoredPosition;
    ShowKnob({});
}

void Joystick::OnDisable() { Release(); }

void Joystick::OnUpdate(float /*dt*/) {
    if (!_finger) ShowKnob(Direction());
}

void Joystick::Follow(const Vec2& screenPoint) {
    const RectTransform* base = background ? background.Get() : Get<RectTransform>();
    if (!base) return;
    const auto [centre, radius] = CentreAndRadius(*base);
    Vec2 offset = (screenPoint - centre) / radius;
    const float length = Length(offset);
    if (length > 1) {
        if (mode == Mode::Dynamic && background) {
            // The base is pulled along until the finger is on its rim.
            const Vec2 unitsPerPixel = background->LocalRect().Size() * 0.5f / radius;
            // At an offset of (1.5, 0) with a radius of 50 pixels, the base moves 0.5 * 50 = 25
            // pixels, in units.
            background->anchoredPosition += offset / length * (length - 1) * radius * unitsPerPixel;
        }
        offset /= length;
    }
    // Nothing is rescaled past the dead zone: with 0.2, a deflection of 0.19 reads as zero and
    // 0.21 as 0.21.
    _input = length < deadZone ? Vec2{} : offset;
    ShowKnob(_input);
}

void Joystick::Release() {
    _finger.reset();
    _input = {};
    if (mode != Mode::Fixed && background) background->anchoredPosition = _restPosition;
    ShowKnob({});
}

void Joystick::ShowKnob(const Vec2& deflection) {
    if (!handle || !background) return;
    // Half the base's size is its radius in units: a base of 200 at deflection 0.5 and range 1
    // moves the knob 50.
    handle->anchoredPosition = deflection * background->LocalRect().Size() * 0.5f * handleRange;
}

}  // namespace veil
