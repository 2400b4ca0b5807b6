/*
 * Turns gamepad input into injected pointer, wheel and key events, and draws a dot and a frame
 * where they land. Update yields while another device is in use; otherwise it applies the moves,
 * then the presses, pan and zoom, and places the frame last. Glides and jumps go through MoveTo,
 * which clears the focused rectangle; a jump sets it again afterwards, and PlaceRing looks it up
 * by raycast when it is empty. Two flags track an injected press that still needs its release.
 */
#include "ui/GamepadPointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"
#include "scenery/MoveByDrag.h"
#include "ui/DragButton.h"

namespace pellora {

namespace {

// Above every other canvas: the frame shows over popups too.
constexpr int OVERLAY_ORDER = 30000;
constexpr float RING_MARGIN = 6.0f;  // pixels around the focused element
constexpr float DOT_SIZE = 40.0f;
// How far off the d-pad's direction a target may lie and still be "that way" (cos 60 degrees).
constexpr float DIRECTION_COS = 0.5f;

// Scene object names in the order the shoulder buttons step through them. Update steps with the
// literals 3 and 4, which must match this list's length.
constexpr const char* TOWER_BUTTONS[] = {"TowerButton1", "TowerButton2", "TowerButton3", "TowerButton4"};

Vec2 Stick(const Input& in, GamepadAxis x, GamepadAxis y) {
    const Vec2 v{in.PadAxis(x), in.PadAxis(y)};
    const float length = std::hypot(v.x, v.y);
    if (length < GamepadPointer::DEAD_ZONE) return {};
    // From the dead zone's edge the speed rises from nothing, so a light push moves slowly.
    const float eased =
        (std::min(length, 1.0f) - GamepadPointer::DEAD_ZONE) / (1.0f - GamepadPointer::DEAD_ZONE);
    // The length is at least the dead zone here, so this never divides by zero. The result keeps
    // the stick's direction with a length from 0 to 1: a push of 0.625 gives (0.625 - 0.25) / 0.75
    // = 0.5.
    return v * (eased / length);
}

}  // namespace

void GamepadPointer::Start() {
    GameObject* root = CreateUIObject(scene(), "GamepadPointerCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = OVERLAY_ORDER;
    canvas->uiScaleMode = ScaleMode::ConstantPixelSize;
    auto make = [&](const char* name, const char* sprite) {
        Image* image = CreateImage(scene(), name, &root->transform(), sprite);
        // The canvas lies above the others, so a raycast that hit these images would find them
        // first and hide the real button from Targets, OnDraggable and PlaceRing.
        image->raycastTarget = false;
        auto* rect = image->gameObject().GetComponent<RectTransform>();
        // Anchored to the bottom-left corner on a constant-pixel canvas, so anchoredPosition can
        // take screen pixels directly.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        image->gameObject().SetActive(false);
        return rect;
    };
    _ring = make("GamepadFocus", "ui_focus_ring");
    _dot = make("GamepadPointer", "ui_pad_pointer");
}

void GamepadPointer::Show(bool shown) {
    _shown = shown;
    if (!shown) {
        if (RectTransform* ring = _ring.Get()) ring->gameObject().SetActive(false);
        if (RectTransform* dot = _dot.Get()) dot->gameObject().SetActive(false);
    }
}

std::vector<GamepadPointer::Target> GamepadPointer::Targets() {
    std::vector<Target> out;
    const Screen& screen = scene().Module<Screen>();
    const Rect whole{0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    EventSystem& events = scene().Module<EventSystem>();
    for (Button* button : scene().FindObjectsOfType<Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable()) continue;
        auto* rect = button->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->GetScreenRect();
        const Vec2 c = r.center();
        if (r.width <= 0.0f || !whole.Contains(c)) continue;
        // Only what a press there would reach: not a button under a popup.
        const auto hits = events.RaycastAll(c);
        bool reached = false;
        // The front hit may be a child of the button, such as a label, so its parents are climbed
        // until the button turns up.
        for (Transform* t = hits.empty() ? nullptr : &hits.front().gameObject->transform(); t && !reached;
             t = t->parent())
            reached = &t->gameObject() == &button->gameObject();
        if (reached) out.push_back({c, r});
    }
    if (_worldTargets) {
        if (const Camera* camera = Camera::main(scene())) {
            const float cell =
                std::fabs(camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({}).x);
            for (const Vec3& w : _worldTargets()) {
                const Vec3 s = camera->WorldToScreenPoint(w);
                const Vec2 c{s.x, s.y};
                // A place on the field counts only where no interface element lies over it, since
                // a press there would go to that element.
                if (!whole.Contains(c) || !events.RaycastAll(c).empty()) continue;
                out.push_back({c, Rect{c.x - cell / 2, c.y - cell / 2, cell, cell}});
            }
        }
    }
    return out;
}

void GamepadPointer::SnapToward(Vec2 direction) {
    std::optional<Target> best;
    float bestScore = 0.0f;
    for (const Target& t : Targets()) {
        const Vec2 d = t.at - _at;
        const float along = d.x * direction.x + d.y * direction.y;
        const float length = std::hypot(d.x, d.y);
        // Under one pixel away is the target the pointer already rests on; skipping it lets the
        // next press move on.
        if (length < 1.0f || along < DIRECTION_COS * length) continue;
        // Nearest first, and straight ahead before off to the side.
        const float score = along + 2.0f * std::sqrt(std::max(0.0f, length * length - along * along));
        // The sideways offset counts double: going right, a target at (100, 0) scores 100 and
        // beats a nearer one at (60, 50), which scores 60 + 2 * 50 = 160. On a tie the one found
        // first stays.
        if (!best || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    if (!best) {
        // Nothing further that way: a list that scrolls shows what lies beyond.
        scene().Module<Input>().Inject(InputEvent::Wheel(_at, {0.0f, direction.y}));
        return;
    }
    MoveTo(best->at);
    _focus = best->rect;
}

// Jumps to a named element; if it is missing, inactive or has no rectangle, the pointer stays
// where it was. This only moves the pointer, so a press still takes A.
void GamepadPointer::Focus(std::string_view elementName) {
    GameObject* element = scene().Find(elementName);
    auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    if (!rect || !element->activeInHierarchy()) return;
    MoveTo(rect->GetScreenRect().center());
    _focus = rect->GetScreenRect();
}

// The injected move also drags along whatever a held press is carrying, so a change of position
// during a drag has to come through here.
void GamepadPointer::MoveTo(Vec2 at) {
    _at = at;
    _focus.reset();  // found again where the pointer lands
    scene().Module<Input>().Inject(InputEvent::PointerMove(_at));
}

// A press somewhere else than the pointer (a corner button), with the pointer back after it.
void GamepadPointer::Click(Vec2 at) {
    Input& in = scene().Module<Input>();
    in.Inject(InputEvent::PointerMove(at));
    in.Inject(InputEvent::PointerDown(at));
    in.Inject(InputEvent::PointerUp(at));
    in.Inject(InputEvent::PointerMove(_at));
}

bool GamepadPointer::OnDraggable(Vec2 at) {
    const auto hits = scene().Module<EventSystem>().RaycastAll(at);
    if (hits.empty()) return false;
    for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<DragButton>()) return true;
    return false;
}

void GamepadPointer::PlaceRing() {
    RectTransform* ring = _ring.Get();
    RectTransform* dot = _dot.Get();
    if (!ring || !dot) return;
    if (!_focus) {
        // Glided onto a button with the stick: that button is in focus.
        const auto hits = scene().Module<EventSystem>().RaycastAll(_at);
        for (Transform* t = hits.empty() ? nullptr : &hits.front().gameObject->transform(); t;
             t = t->parent()) {
            Button* button = t->gameObject().GetComponent<Button>();
            auto* rect = t->gameObject().GetComponent<RectTransform>();
            if (button && rect && button->interactable()) {
                _focus = rect->GetScreenRect();
                break;
            }
        }
    }
    if (_focus) {
        ring->anchoredPosition = _focus->center();
        ring->sizeDelta = {_focus->width + 2 * RING_MARGIN, _focus->height + 2 * RING_MARGIN};
    }
    ring->gameObject().SetActive(_focus.has_value() && !_carrying);
    dot->anchoredPosition = _at;
    dot->sizeDelta = {DOT_SIZE, DOT_SIZE};
    dot->gameObject().SetActive(true);
}

void GamepadPointer::Update() {
    Input& in = scene().Module<Input>();
    if (!in.gamepadConnected() || in.lastDevice() != InputDevice::Gamepad) {
        if (_shown) Show(false);
        // A mouse or a finger has the pointer now: start from where it left it.
        _placed = false;
        if (!in.gamepadConnected()) _carrying = _pressHeld = false;
        return;
    }
    const Screen& screen = scene().Module<Screen>();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    if (!_placed) {
        // A mouse position outside the screen or on its left or bottom edge, as (0, 0) is, gives
        // way to the centre.
        _at = in.mousePosition();
        if (!(_at.x > 0.0f && _at.y > 0.0f && _at.x < w && _at.y < h)) _at = {w / 2, h / 2};
        _placed = true;
    }
    Show(true);
    const float dt = time().unscaledDeltaTime();

    // The left stick glides, the d-pad jumps from one thing to the next.
    const Vec2 glide = Stick(in, GamepadAxis::LeftX, GamepadAxis::LeftY);
    if (glide.x != 0.0f || glide.y != 0.0f) {
        // Scaled by the shorter side and real time: at 1920 x 1080, full tilt covers 0.9 * 1080 =
        // 972 pixels a second, the same when the game is paused or sped up.
        const float speed = STICK_SPEED * std::min(w, h);
        MoveTo({std::clamp(_at.x + glide.x * speed * dt, 0.0f, w - 1),
                std::clamp(_at.y + glide.y * speed * dt, 0.0f, h - 1)});
    }
    const std::pair<GamepadButton, Vec2> pads[] = {{GamepadButton::DPadUp, {0, 1}},
                                                   {GamepadButton::DPadDown, {0, -1}},
                                                   {GamepadButton::DPadLeft, {-1, 0}},
                                                   {GamepadButton::DPadRight, {1, 0}}};
    for (const auto& [button, direction] : pads)
        if (in.GetPadButtonDown(button)) SnapToward(direction);

    if (in.GetPadButtonDown(GamepadButton::LeftShoulder) ||
        in.GetPadButtonDown(GamepadButton::RightShoulder)) {
        // The tower buttons in order, round again; from elsewhere the first (or the last).
        const int step = in.GetPadButtonDown(GamepadButton::RightShoulder) ? 1 : -1;
        int current = -1;
        for (int i = 0; i < 4; ++i) {
            GameObject* b = scene().Find(TOWER_BUTTONS[i]);
            auto* rect = b ? b->GetComponent<RectTransform>() : nullptr;
            if (rect && rect->GetScreenRect().Contains(_at)) current = i;
        }
        // Adding 4 keeps the remainder from going negative: from button 0 a step back gives (0 - 1
        // + 4) % 4 = 3, and from 3 a step on gives 8 % 4 = 0.
        int next = current < 0 ? (step > 0 ? 0 : 3) : (current + step + 4) % 4;
        // Skips buttons that are not active; four tries cover the whole row, so with none active
        // nothing moves.
        for (int tries = 0; tries < 4; ++tries, next = (next + step + 4) % 4) {
            GameObject* b = scene().Find(TOWER_BUTTONS[next]);
            if (b && b->activeInHierarchy()) {
                Focus(TOWER_BUTTONS[next]);
                break;
            }
        }
    }
    if (in.GetPadButtonDown(GamepadButton::X)) Focus("LightningButton");

    if (in.GetPadButtonDown(GamepadButton::A)) {
        if (_carrying) {
            in.Inject(InputEvent::PointerUp(_at));  // the drop
            _carrying = false;
        } else {
            // On a draggable, the press stays down when A is let go, and the next A releases it.
            // On anything else the press follows the button, with _pressHeld marking the release
            // still owed.
            _carrying = OnDraggable(_at);
            in.Inject(InputEvent::PointerDown(_at));
            _pressHeld = !_carrying;
        }
    }
    if (in.GetPadButtonUp(GamepadButton::A) && _pressHeld) {
        in.Inject(InputEvent::PointerUp(_at));
        _pressHeld = false;
    }
    if (in.GetPadButtonDown(GamepadButton::B)) {
        // Escape drops what is carried back unbuilt; the release after it then lands nowhere.
        in.Inject(InputEvent::KeyDown("Escape"));
        in.Inject(InputEvent::KeyUp("Escape"));
        if (_carrying) in.Inject(InputEvent::PointerUp(_at));
        _carrying = false;
    }
    // Does nothing while carrying, since Click injects a release that would drop the carried thing
    // on the named button.
    auto pressNamed = [&](const char* name) {
        GameObject* b = scene().Find(name);
        auto* rect = b ? b->GetComponent<RectTransform>() : nullptr;
        if (rect && b->activeInHierarchy() && !_carrying) Click(rect->GetScreenRect().center());
    };
    if (in.GetPadButtonDown(GamepadButton::Y)) pressNamed("SpeedButton");
    if (in.GetPadButtonDown(GamepadButton::Start)) pressNamed("PauseButton");

    // The right stick pans the field; the triggers zoom about the pointer.
    const Vec2 pan = Stick(in, GamepadAxis::RightX, GamepadAxis::RightY);
    if (pan.x != 0.0f || pan.y != 0.0f)
        if (Camera* camera = Camera::main(scene()))
            if (auto* mover = camera->GetComponent<MoveByDrag>()) mover->MoveByVector(pan * (PAN_SPEED * dt));
    const bool zoomIn = in.GetPadButton(GamepadButton::RightTrigger);
    const bool zoomOut = in.GetPadButton(GamepadButton::LeftTrigger);
    // The first notch comes at once, since the wait is not above 0; holding the trigger repeats it
    // about every 0.15 seconds. Letting go, or pressing both, clears the wait so the next pull
    // acts at once.
    _zoomWait -= dt;
    if (zoomIn != zoomOut && _zoomWait <= 0.0f) {
        in.Inject(InputEvent::Wheel(_at, {0.0f, zoomIn ? 1.0f : -1.0f}));
        _zoomWait = ZOOM_REPEAT;
    } else if (zoomIn == zoomOut) {
        _zoomWait = 0.0f;
    }
    // Last, so the images take the position left by this frame's moves.
    PlaceRing();
}

}  // namespace pellora
