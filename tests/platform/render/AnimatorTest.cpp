/*
 * Drives an animator through a looping state, a one-shot state and a bool-controlled one, using
 * ticks of chosen length. Triggers and bools are set before a tick, which then takes the
 * transition, and what the states animate is read back from the sprite renderer on the same
 * object.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace pellora {
namespace {

TEST(AnimatorStates, TriggersBoolsAndNonLoopingEnds) {
    Scene scene;
    GameObject* g = scene.CreateGameObject("g");
    auto* sprite = g->AddComponent<SpriteRenderer>("idle0");
    auto* anim = g->AddComponent<Animator>();
    anim->states = {{"Idle", 1.0f, true, {"idle0", "idle1"}, {}, {}, ""},
                    {"Blink", 0.4f, false, {}, {{0, 1}, {0.2f, 0}, {0.4f, 1}}, {}, "Idle"},
                    {"Open", 0.5f, true, {}, {}, {}, ""}};
    anim->transitions = {{"", "Blink", "blink", true, true}, {"Idle", "Open", "open", true, false}};
    // The states were assigned after the component was added; switching the object off and on
    // makes the animator enter Idle.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    scene.Tick(0.3f);
    scene.Tick(0.3f);
    // 0.6 s into a 1 s loop of two frames is past the half-way point.
    EXPECT_EQ(sprite->sprite, "idle1");

    anim->SetTrigger("blink");
    scene.Tick(0.01f);
    EXPECT_EQ(anim->currentState(), "Blink");
    scene.Tick(0.2f);
    EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f);
    scene.Tick(0.3f);
    EXPECT_EQ(anim->currentState(), "Idle") << "a finished one-shot state moves on";

    anim->SetBool("open", true);
    scene.Tick(0.1f);
    EXPECT_EQ(anim->currentState(), "Open");
    anim->Play("Missing");
    EXPECT_EQ(anim->currentState(), "Open");
}

}  // namespace
}  // namespace pellora
