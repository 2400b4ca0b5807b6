/*
 * Runs the lightning ability from the button to the strike, and keeps the crystals that pay for
 * it. A drag reports through the Button callbacks, while a picked lightning is driven by Update,
 * and both go through the same selection, aiming and release methods. Crystal changes go through
 * SetCrystals, which updates the counter, the store and the button. The cooldown lives in
 * SetTimer. Start decides whether magic is unlocked, and the price and damage setters do nothing
 * while it is locked. HasCrystals also narrows the range of starting counts with which the level
 * would have played the same.
 */
#include "ui/SpecialAbilitiesController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/math/Saturating.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"  // GameButton.h needs it whole
#include "platform/ui/Text.h"
#include "scenery/CameraShaker.h"
#include "scenery/MoveByDrag.h"
#include "towers/DropItem.h"
#include "towers/Lightning.h"
#include "towers/LightningReach.h"
#include "ui/DragButton.h"
#include "ui/GameButton.h"
#include "ui/NoticeLine.h"
#include "ui/ScreenFlash.h"
#include "ui/UiText.h"
#include "vocabulary/Constants.h"
#include "vocabulary/GameData.h"
#include "vocabulary/GameSession.h"

namespace pellora {

namespace {

// The flag name shared by both panel animators, which must each have a bool called this.
const char* const VISIBLE = "visible";
const char* const FREE_PRICE_TEXT = "Free";

void SetObjectActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetLabel(Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void SpecialAbilitiesController::SetLayout(Layout layout) { _layout = std::move(layout); }

void SpecialAbilitiesController::Start() {
    // A hand-edited store may hold a negative count; the player owns no fewer than none.
    _startCrystals = std::max(0, GameData::GetData(DataKey::CrystalsCount));
    // Needs _startCrystals set first, because the gain is measured against it.
    SetCrystals(_startCrystals);
    const GameSession& session = scene().Module<GameSession>();
    _magicUnlocked = session.playTest || session.selectedLevel > LAST_LEVEL_WITHOUT_MAGIC;
    // Must follow the unlock decision above, since the price is ignored while magic is locked.
    SetLightningPrice(Constants::LIGHTNING_ABILITY_PRICE);
    for (const Ref<GameObject>& button : _layout.skillsButtons) {
        GameObject* object = button.Get();
        if (!object) continue;
        // Set on a locked button as well, so that this object can be told of a press and explain
        // the refusal.
        if (auto* drag = object->GetComponent<DragButton>()) drag->SetDelegate(this);
        if (!_magicUnlocked)
            if (auto* gameButton = object->GetComponent<GameButton>()) gameButton->SetEnabled(false);
    }
}

void SpecialAbilitiesController::Update() {
    // Comes before the early return below, so the cooldown runs whether or not a lightning is
    // picked.
    if (_magicUnlocked && _lightningTimer > 0.0f) SetTimer(_lightningTimer - time().deltaTime());
    if (!_lightningPicked) return;
    // A picked lightning aims where the mouse is; the click casts, the other button lets it go.
    const Input& input = scene().Module<Input>();
    // Checked first, so letting go wins if both buttons act in the same frame.
    if (input.GetMouseButtonDown(1)) {
        CancelPickedLightning();
    } else if (input.GetMouseButtonUp(0)) {
        // Cleared before the release is handled, so the next frame does not cast a second time.
        _lightningPicked = false;
        ButtonDeselected(LIGHTNING_ABILITY);
    } else {
        DragMovedTo(PointerWorldPosition());
    }
}

bool SpecialAbilitiesController::PickLightning() {
    // Zero means no ability is in hand. A second pick during a drag or an earlier pick is turned
    // down without a notice.
    if (_currentAbility != 0) return false;
    GameButton* button = GetLightningButton();
    if (!button) return false;
    if (!button->IsInteractable()) {
        ButtonRefused(LIGHTNING_ABILITY);
        return false;
    }
    // Starts exactly like a drag. From here Update stands in for the drag's move and release
    // events.
    ButtonSelected(LIGHTNING_ABILITY);
    _lightningPicked = true;
    return true;
}

// The result tells the caller whether there was a picked lightning to let go, so it is harmless to
// call at any time.
bool SpecialAbilitiesController::CancelPickedLightning() {
    if (!_lightningPicked) return false;
    _lightningPicked = false;
    ButtonCancelled(LIGHTNING_ABILITY);
    return true;
}

// --- called by the session -----------------------------------------------------------------------

void SpecialAbilitiesController::SetObjectToDisableWhileDraggingAbility(Component* component) {
    _scriptToDisableWhileDraggingAbility = component;
}

void SpecialAbilitiesController::TryDropChanceAndDropItem(Vec3 position) {
    // Rolled on every level: crystals collected before the ability unlocks are kept for later.
    if (random().Value() < DROP_CHANCE) DropItem(position);
}

void SpecialAbilitiesController::SetLightningDamage(float damage) {
    // Dropped while magic is locked. Start settles that, so a call belongs after it.
    if (!_magicUnlocked) return;
    _lightningDamage = damage;
}

// --- crystals ------------------------------------------------------------------------------------------

void SpecialAbilitiesController::SetCrystals(int32_t count) {
    // A start of 10 and a count of 13 make a gain of 3, so a start above INT32_MAX - 3 would have
    // hit the ceiling in ItemCollected. The difference is taken in 64 bits so it cannot overflow.
    _crystals = count;
    // A start so high that collecting would run past the largest count would not play the same.
    if (const int64_t gained = int64_t{_crystals} - _startCrystals; gained > 0)
        _sameGameTo = static_cast<int32_t>(std::min<int64_t>(_sameGameTo, INT32_MAX - gained));
    // Done before the unlock check, because crystals are counted and saved on locked levels too.
    SyncCrystals();
    if (!_magicUnlocked) return;
    // The timer is tested first on purpose or not, but with an effect: while it runs, HasCrystals
    // is not asked and the range of equal starts is not narrowed.
    if (GameButton* button = GetLightningButton())
        button->SetInteractable(_lightningTimer <= 0.0f && HasCrystals(_skillPrice));
}

// More than a query: each call records what its answer depended on. Use it where the answer
// affects play, and compare _crystals directly for anything else.
bool SpecialAbilitiesController::HasCrystals(int32_t needed) {
    const bool enough = _crystals >= needed;
    // The same answer for a start of s needs s + gained >= needed (or <), gained being what the
    // level has added so far.
    const int64_t gained = int64_t{_crystals} - _startCrystals;
    // With a start of 10, a gain of 2 and 5 needed, the edge is 3: any start from 3 up gives the
    // same yes. With 20 needed the edge is 18, and the no holds for starts up to 17. After
    // spending, the gain is negative and the edge rises.
    const int64_t edge = int64_t{needed} - gained;  // the smallest start that has enough
    // A yes can only raise the lower end and a no can only lower the upper one, so the range
    // shrinks over the level. The clamps keep the 64-bit result within int32_t.
    if (enough)
        _sameGameFrom =
            static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(_sameGameFrom, edge), 0, INT32_MAX));
    else
        _sameGameTo = static_cast<int32_t>(
            std::clamp<int64_t>(std::min<int64_t>(_sameGameTo, edge - 1), -1, INT32_MAX));
    return enough;
}

void SpecialAbilitiesController::SyncCrystals() {
    UpdateCounterText(_crystals);
    // Saved on every change, so a level left halfway keeps what was collected.
    GameData::SetData(DataKey::CrystalsCount, _crystals);
}

void SpecialAbilitiesController::UpdateCounterText(int32_t count) {
    SetLabel(_layout.crystalsCounterText.Get(), std::to_string(count));
}

// Keeps the given x and y but puts the item at its own depth. Returns null without a prefab or
// when no object comes back.
GameObject* SpecialAbilitiesController::DropItem(Vec3 position) {
    if (!_layout.itemPrefabToDrop) return nullptr;
    GameObject* item =
        scene().Instantiate(_layout.itemPrefabToDrop, Vec3{position.x, position.y, DROP_ITEM_Z}, 0.0f);
    if (!item) return nullptr;
    // The namespace is needed because the plain name means this method here. The delegate is how
    // the item reports back to ItemCollected.
    if (auto* drop = item->GetComponentInChildren<pellora::DropItem>(true)) drop->Delegate = this;
    return item;
}

void SpecialAbilitiesController::ItemCollected() {
    // At the largest count another crystal changes nothing, where a plain addition would overflow.
    SetCrystals(SaturatingAdd(_crystals, 1));
    SoundController::Play(scene(), SoundTypes::CrystallCollected);
}

// --- price and cooldown ------------------------------------------------------------------------------------

void SpecialAbilitiesController::SetLightningPrice(int32_t price) {
    if (!_magicUnlocked) return;
    _skillPrice = price;
    if (GameObject* priceObject = _layout.lightningPrice.Get())
        SetLabel(priceObject->GetComponentInChildren<Text>(true),
                 price == 0 ? FREE_PRICE_TEXT : std::to_string(price));
    // A free lightning has a cooldown of its own, as no crystals hold it back.
    _skillReload = price == 0 ? FREE_SKILL_RELOAD : DEFAULT_SKILL_RELOAD;
}

// Acts on the two crossings of zero: going up locks the button and swaps the price for the
// countdown, going down reverses that. On other frames only the countdown text changes, so Update
// can call it every frame.
void SpecialAbilitiesController::SetTimer(float newTime) {
    float old = _lightningTimer;
    Text* timerText = _layout.lightningTimerText.Get();
    if (newTime > 0.0f && old <= 0.0f) {
        if (GameButton* button = GetLightningButton()) button->SetInteractable(false);
        if (timerText) timerText->gameObject().SetActive(true);
        SetObjectActive(_layout.lightningPrice, false);
    }
    // For example from 0.01 to -0.006. The negative rest is stored, and Update then stops counting
    // because it wants a timer above zero.
    if (newTime <= 0.0f && old > 0.0f) {
        // With too few crystals the button stays off, and SetCrystals turns it on once enough are
        // collected.
        if (HasCrystals(_skillPrice))
            if (GameButton* button = GetLightningButton()) button->SetInteractable(true);
        if (timerText) timerText->gameObject().SetActive(false);
        SetObjectActive(_layout.lightningPrice, true);
    }
    _lightningTimer = newTime;
    if (newTime > 0.0f) SetLabel(timerText, TimerText(newTime));
}

std::string SpecialAbilitiesController::TimerText(float seconds) {
    // Rounded up, so the text does not read 0:00 while time is left: 64.2 becomes 65 and reads
    // "1:05", 0.3 reads "0:01".
    int s = static_cast<int>(std::ceil(seconds));
    if (s < 0) s = 0;
    int minutes = s / 60;
    int rest = s % 60;
    return std::to_string(minutes) + (rest <= 9 ? ":0" : ":") + std::to_string(rest);
}

// The lightning's button must come first in the layout's list. The result is null when the list is
// empty or the object is gone.
GameButton* SpecialAbilitiesController::GetLightningButton() const {
    if (_layout.skillsButtons.empty()) return nullptr;
    GameObject* object = _layout.skillsButtons.front().Get();
    return object ? object->GetComponent<GameButton>() : nullptr;
}

// --- the lightning
// --------------------------------------------------------------------------------------------

GameObject* SpecialAbilitiesController::CreateLightning(Vec3 position) {
    SoundController::Play(scene(), SoundTypes::BigLightning);
    // Seen as well as heard: the sky lights up and the field shakes.
    ScreenFlash::FlashScene(scene());
    CameraShaker::Shake(scene());
    GameObject* target = FindNearlestTarget(Vec2{position.x, position.y});
    // The sound, flash and shake above have already happened, so they do not depend on the prefab.
    if (!_layout.lightningPrefab) return nullptr;
    Vec3 strike{position.x, position.y, 0.0f};
    GameObject* object = scene().Instantiate(_layout.lightningPrefab, strike, 0.0f);
    if (!object) return nullptr;
    if (auto* lightning = object->GetComponentInChildren<Lightning>(true)) {
        // Damage and jumps are filled in before SetTarget hands over the target and the strike
        // point.
        lightning->Damage = _lightningDamage;
        lightning->Jumps = LIGHTNING_JUMPS;
        lightning->SetTarget(target, strike);
    }
    return object;
}

GameObject* SpecialAbilitiesController::FindNearlestTarget(Vec2 position) const {
    return LightningReach::FirstEnemyNear(scene(), position, TARGET_SEARCH_DISTANCE);
}

// Built from the same search distance and jump count as the real strike. Keep them together, or
// the check before casting would disagree with what the lightning does.
LightningReach SpecialAbilitiesController::Reach() const {
    return LightningReach{TARGET_SEARCH_DISTANCE, _layout.lightningJumpDistance, LIGHTNING_JUMPS};
}

// --- dragging the ability
// ------------------------------------------------------------------------------------------

bool SpecialAbilitiesController::IsPointerOverUIObject() const {
    // No event system means no canvas in the scene: nothing of the interface can be under the pointer.
    EventSystem* events = scene().FindModule<EventSystem>();
    if (!events) return false;
    return !events->RaycastAll(scene().Module<Input>().mousePosition()).empty();
}

Vec2 SpecialAbilitiesController::PointerWorldPosition() const {
    Vec2 screen = scene().Module<Input>().mousePosition();
    Camera* camera = Camera::main(scene());
    // Without a camera the screen position is returned unconverted.
    if (!camera) return screen;
    Vec3 world = camera->ScreenToWorldPoint(Vec3{screen.x, screen.y, 0.0f});
    return Vec2{world.x, world.y};
}

Vec3 SpecialAbilitiesController::AimOffset() const {
    // Above a finger, so it does not hide the target; a mouse aims where it points.
    return scene().Module<Input>().pointerIsTouch() ? Constants::FINGER_OFFSET : Vec3{};
}

// Tests the aimed point rather than the pointer, which differ on touch: a finger may rest on the
// button bar while the aim is already on the field. Without a camera the pointer itself is tested.
bool SpecialAbilitiesController::IsAimOverUIObject(Vec2 aim) const {
    EventSystem* events = scene().FindModule<EventSystem>();
    Camera* camera = Camera::main(scene());
    if (!events || !camera) return IsPointerOverUIObject();
    return !events->RaycastAll(camera->WorldToScreenPoint(Vec3{aim.x, aim.y, 0.0f}).xy()).empty();
}

void SpecialAbilitiesController::SetCursorVisible(bool visible) {
    SetObjectActive(_layout.lightningCursour, visible);
}

void SpecialAbilitiesController::SetPanelsWhileDragging(bool dragging) {
    if (Animator* bottom = _layout.bottomPanelAnimator.Get()) bottom->SetBool(VISIBLE, !dragging);
    if (Animator* cancel = _layout.cancelActionPanelAnimator.Get()) cancel->SetBool(VISIBLE, dragging);
}

void SpecialAbilitiesController::ButtonSelected(int32_t number) {
    // EndDrag switches this component and the camera dragging on again, so each selection has to
    // end there.
    if (Component* disabled = _scriptToDisableWhileDraggingAbility.Get()) disabled->SetEnabled(false);
    _currentAbility = number;
    // Otherwise the movement that aims the lightning could also drag the field.
    if (MoveByDrag* camera = _layout.moveByDragCamera.Get()) camera->SetActive(false);
    if (number == LIGHTNING_ABILITY) SetCursorVisible(true);
    // Needs _currentAbility set above, or the cursor would not be moved. It also hides the cursor
    // again if the aim starts over the interface.
    DragMovedTo(PointerWorldPosition());
    SetPanelsWhileDragging(true);
}

void SpecialAbilitiesController::DragMovedTo(Vec2 position) {
    const Vec3 offset = AimOffset();
    const Vec2 aim{position.x + offset.x, position.y + offset.y};
    // A hidden cursor matches the release: ButtonDeselected casts nothing when the aim is over the
    // interface.
    if (IsAimOverUIObject(aim)) {
        SetCursorVisible(false);
        return;
    }
    if (_currentAbility != LIGHTNING_ABILITY) return;
    if (GameObject* cursor = _layout.lightningCursour.Get()) {
        cursor->SetActive(true);
        cursor->transform().SetPosition(Vec3{aim.x, aim.y, 0.0f});
    }
}

int32_t SpecialAbilitiesController::EndDrag() {
    if (Component* disabled = _scriptToDisableWhileDraggingAbility.Get()) disabled->SetEnabled(true);
    if (MoveByDrag* camera = _layout.moveByDragCamera.Get()) camera->SetActive(true);
    SetCursorVisible(false);
    SetPanelsWhileDragging(false);
    // Taken out before the field is cleared, because the caller still needs to know what was in
    // hand. Zero means nothing was.
    const int32_t ability = _currentAbility;
    _currentAbility = 0;
    return ability;
}

// The returned ability is dropped, so nothing is cast or paid.
void SpecialAbilitiesController::ButtonCancelled(int32_t /*number*/) { EndDrag(); }

void SpecialAbilitiesController::ButtonTapped(int32_t number) {
    if (number == LIGHTNING_ABILITY) ShowNotice(UiText::Localised("toast_drag_lightning"));
}

void SpecialAbilitiesController::ShowNotice(std::string text) {
    NoticeLine::Options options{NoticeLine::SHORT_SECONDS, NoticeLine::DEFAULT_BOTTOM};
    // A bottom of zero or less in the layout keeps the default place.
    if (_layout.noticeBottom > 0.0f) options.bottom = _layout.noticeBottom;
    NoticeLine::Show(scene(), std::move(text), options);
}

// Names the first reason that applies, in order: locked level, cooldown, too few crystals. If none
// holds, no notice is shown.
void SpecialAbilitiesController::ButtonRefused(int32_t number) {
    if (number != LIGHTNING_ABILITY) return;
    std::string text;
    if (!_magicUnlocked) {
        // The level named is the first one with magic, one past the last without it.
        text = UiText::Format(UiText::Localised("toast_lightning_locked"),
                              {std::to_string(LAST_LEVEL_WITHOUT_MAGIC + 1)});
    } else if (_lightningTimer > 0.0f) {
        text = UiText::Format(UiText::Localised("toast_lightning_charging"), {TimerText(_lightningTimer)});
    } else if (!HasCrystals(_skillPrice)) {
        text = UiText::Format(UiText::Localised("toast_lightning_crystals"),
                              {std::to_string(_skillPrice), std::to_string(_crystals)});
    } else {
        return;
    }
    ShowNotice(std::move(text));
}

void SpecialAbilitiesController::ButtonDeselected(int32_t /*number*/) {
    // Runs before any of the checks, so the panels, the camera and the cursor are restored
    // whichever way this method returns.
    const int32_t ability = EndDrag();
    // Aimed back at the button bar (or any panel) means "never mind": nothing is cast, nothing paid.
    Vec2 pointer = PointerWorldPosition();
    const Vec3 offset = AimOffset();
    Vec2 strike{pointer.x + offset.x, pointer.y + offset.y};
    if (IsAimOverUIObject(strike)) return;
    // The crystals are asked for again at release, which keeps the subtraction below from going
    // under zero.
    if (ability == 0 || !HasCrystals(_skillPrice)) return;
    if (ability == LIGHTNING_ABILITY) {
        // A strike that would reach no living enemy is not worth its crystals: say so, keep them.
        if (!Reach().WouldHurtAnEnemy(scene(), strike)) {
            ShowNotice(UiText::Localised("toast_lightning_no_enemy"));
            return;
        }
        CreateLightning(Vec3{strike.x, strike.y, 0.0f});
        // Paid only after the strike is created, so the early returns above cost nothing.
        SetCrystals(_crystals - _skillPrice);
        // Comes last because SetCrystals may leave the button on: with 12 crystals and a price of
        // 5, the 7 left still pay for another. Starting the cooldown then turns it off.
        SetTimer(_skillReload);
    }
}

}  // namespace pellora
