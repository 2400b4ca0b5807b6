#pragma once

// Crystals and the lightning ability. Keeps the crystal count (stored in the progress store on
// every change) and its label, leaves crystal items where enemies die, runs the ability button
// with its price and cooldown countdown, and casts a lightning from the sky where the player
// releases the dragged ability. The cooldown runs on game time: it stops with the pause and runs
// four times as fast at the higher speed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "platform/math/Vec.h"
#include "towers/IDropItemDelegate.h"
#include "towers/Lightning.h"
#include "towers/LightningReach.h"
#include "ui/IDragButtonsDelegate.h"

namespace pellora {

class Animator;
class GameButton;
class GameObject;
class MoveByDrag;
class Text;

class SpecialAbilitiesController : public Component, public IDropItemDelegate, public IDragButtonsDelegate {
public:
    static constexpr float DEFAULT_SKILL_RELOAD = 40.0f;
    // A free ability (price 0) reloads much faster.
    static constexpr float FREE_SKILL_RELOAD = 2.0f;
    static constexpr float DROP_CHANCE = 0.06f;
    // A strike finds the first enemy closer than this to its point.
    static constexpr float TARGET_SEARCH_DISTANCE = 2.0f;
    static constexpr int LIGHTNING_JUMPS = 5;
    static constexpr int32_t LIGHTNING_ABILITY = 1;
    // Levels up to this one have no ability.
    static constexpr int32_t LAST_LEVEL_WITHOUT_MAGIC = 4;
    static constexpr float DROP_ITEM_Z = -1.0f;

    // The scene objects and templates the component works on; set by the scene assembler before
    // the scene starts. Every reference may be left empty: what is missing is skipped.
    struct Layout {
        Template itemPrefabToDrop;  // carries a DropItem and a collider
        Ref<Text> crystalsCounterText;
        // Entry 0 is the lightning ability: a GameButton and a DragButton of number 1.
        std::vector<Ref<GameObject>> skillsButtons;
        Ref<MoveByDrag> moveByDragCamera;
        Template lightningPrefab;  // carries a Lightning with FromSky set
        Ref<GameObject> lightningCursour;
        Ref<Text> lightningTimerText;
        Ref<GameObject> lightningPrice;  // carries a Text
        Ref<Animator> bottomPanelAnimator;
        Ref<Animator> cancelActionPanelAnimator;
        // Where the answer to a refused press sits (canvas units); 0 for the notice's own place.
        float noticeBottom = 0.0f;
        // The jump distance of lightningPrefab's bolt: what the aim predicts must match the strike.
        float lightningJumpDistance = Lightning::DEFAULT_JUMP_DISTANCE;
    };
    void SetLayout(Layout layout);
    const Layout& GetLayout() const { return _layout; }

    // --- called by the session -----------------------------------------------------------------
    // Switched off while an ability is dragged (the grid controller, so the drag builds nothing).
    void SetObjectToDisableWhileDraggingAbility(Component* component);
    // Rolls the crystal drop chance for an enemy killed at position.
    void TryDropChanceAndDropItem(Vec3 position);
    void SetLightningDamage(float damage);

    // --- own operations --------------------------------------------------------------------------
    void SetCrystals(int32_t count);
    void SyncCrystals();
    void UpdateCounterText(int32_t count);
    void SetLightningPrice(int32_t price);
    void SetTimer(float newTime);
    // Leaves a crystal item at position (z is set to the items' layer). Returns it, or nullptr
    // when there is no item template.
    GameObject* DropItem(Vec3 position);
    // Makes a lightning from the sky at position, aimed at the first enemy near it.
    GameObject* CreateLightning(Vec3 position);
    // The first active enemy, in the engine's order, closer than TARGET_SEARCH_DISTANCE to position
    // (the first, not the nearest); nullptr when none is.
    GameObject* FindNearlestTarget(Vec2 position) const;
    bool IsPointerOverUIObject() const;
    // What a strike of this ability reaches: the aiming cursor shows it, the release checks it.
    LightningReach Reach() const;

    // --- IDropItemDelegate -------------------------------------------------------------------------
    void ItemCollected() override;

    // --- IDragButtonsDelegate (the ability buttons) -------------------------------------------------
    void ButtonSelected(int32_t number) override;
    void DragMovedTo(Vec2 position) override;
    void ButtonDeselected(int32_t number) override;
    // A press on the greyed or locked button: a short notice says what the ability needs.
    void ButtonRefused(int32_t number) override;
    // Called off before the release: as a release over the interface, nothing cast or paid.
    void ButtonCancelled(int32_t number) override;
    // A tap on the ability button: a short notice says to drag it onto the enemies.
    void ButtonTapped(int32_t number) override;

    // --- state, for the session's reports and tests --------------------------------------------------
    int32_t GetCrystals() const { return _crystals; }
    // Whether there are at least that many crystals. Every decision that hangs on the count asks
    // this, so the level knows which starting counts would have played it the same way (see below).
    bool HasCrystals(int32_t needed);
    // The count the level started with, and the range of starting counts for which every answer
    // of HasCrystals so far would have been the same. The count moves only by what the level does
    // (crystals collected, strikes paid), so within that range the level plays out the same, its
    // count shifted by the difference.
    int32_t GetStartCrystals() const { return _startCrystals; }
    int32_t GetSameGameFrom() const { return _sameGameFrom; }
    int32_t GetSameGameTo() const { return _sameGameTo; }
    float GetLightningDamage() const { return _lightningDamage; }
    float GetLightningTimer() const { return _lightningTimer; }
    int32_t GetSkillPrice() const { return _skillPrice; }
    float GetSkillReload() const { return _skillReload; }
    bool IsMagicUnlocked() const { return _magicUnlocked; }
    int32_t GetCurrentAbility() const { return _currentAbility; }
    Component* GetObjectToDisableWhileDraggingAbility() const {
        return _scriptToDisableWhileDraggingAbility.Get();
    }
    GameButton* GetLightningButton() const;
    // The L key: the lightning is picked, with the refusals of a press on its button, and the
    // next click on the field casts it there. False when it was refused or a drag is on.
    bool PickLightning();
    // Lets a picked lightning go, nothing cast; false when none was picked.
    bool CancelPickedLightning();
    bool IsLightningPicked() const { return _lightningPicked; }
    // The countdown text for a remaining time: whole seconds rounded up, "m:ss".
    static std::string TimerText(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    // The world point under the pointer, on the field's plane.
    Vec2 PointerWorldPosition() const;
    // What the drag aims at is the pointer plus this: the finger offset under a finger only.
    Vec3 AimOffset() const;
    bool IsAimOverUIObject(Vec2 aim) const;
    void SetCursorVisible(bool visible);
    bool _lightningPicked = false;
    void SetPanelsWhileDragging(bool dragging);
    void RefreshLightningButton();
    // Everything a drag switched, back as it was; the ability that was dragged.
    int32_t EndDrag();
    void ShowNotice(std::string text);

    Layout _layout;
    Ref<Component> _scriptToDisableWhileDraggingAbility;
    int32_t _currentAbility = 0;
    int32_t _crystals = 0;
    int32_t _startCrystals = 0;
    int32_t _sameGameFrom = 0;
    int32_t _sameGameTo = INT32_MAX;
    float _lightningDamage = 1.0f;
    float _lightningTimer = 0.0f;
    int32_t _skillPrice = 25;
    bool _magicUnlocked = true;
    float _skillReload = DEFAULT_SKILL_RELOAD;
};

}  // namespace pellora
