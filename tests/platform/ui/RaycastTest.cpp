/*
 * Checks which interface objects a press at a screen point would reach, and in what order. Most
 * tests build canvases with the fixture's helpers and compare the names the raycast returns, front
 * to back, with a literal list, so a wrong order fails as well as a wrong member. The scene is
 * changed in place between checks, so later expectations depend on earlier lines of the same test.
 * Offsets count from the parent's centre, which puts canvas offset (0, 0) at pixel (500, 500).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// A 1000 x 1000 screen; canvases in pixels.
struct RaycastFixture : ::testing::Test {
    Scene scene;
    // Bound from the scene while the fixture is constructed, so scene has to stay declared above
    // it.
    EventSystem& events = scene.Module<EventSystem>();

    void SetUp() override { scene.Module<Screen>().SetResolution(1000, 1000); }

    Canvas* Overlay(const char* name, int order = 0) {
        Canvas* c = CreateCanvas(scene, name);
        c->sortingOrder = order;
        return c;
    }
    // An image centred at (x, y) of the parent's rectangle centre, size w x h.
    Image* Box(const char* name, Component* parent, Vec2 at, Vec2 size) {
        Image* i = CreateImage(scene, name, &parent->transform());
        i->rectTransform()->anchoredPosition = at;
        i->rectTransform()->sizeDelta = size;
        return i;
    }
    // Keeps the order of RaycastAll, so comparing the whole vector checks stacking and membership
    // together; a point that hits nothing gives an empty vector.
    std::vector<std::string> Hits(Vec2 screen) {
        std::vector<std::string> names;
        for (const RaycastResult& r : events.RaycastAll(screen)) names.push_back(r.gameObject->name());
        return names;
    }
};

TEST_F(RaycastFixture, FrontmostFirstAndOnlyWhatCanTakeAPress) {
    Canvas* ui = Overlay("UI");
    // Covers pixels 200 to 800 both ways. A then spans x 350 to 550 and B 450 to 650, so both lie
    // under x 500 and only A under x 400.
    Image* panel = Box("Panel", ui, {0, 0}, {600, 600});
    Box("A", panel, {-50, 0}, {200, 200});
    Image* b = Box("B", panel, {50, 0}, {200, 200});                   // a later sibling: in front of A
    Text* label = CreateText(scene, "Label", &b->transform(), "Buy");  // labels let presses through
    label->rectTransform()->sizeDelta = {200, 200};
    // Three ways to drop out follow: an inactive object, a disabled component and a cleared
    // raycastTarget. Each box covers the centre as a later sibling, so it would come before B if
    // its switch were ignored.
    Image* hidden = Box("Hidden", panel, {0, 0}, {300, 300});
    hidden->gameObject().SetActive(false);
    Image* off = Box("Off", panel, {0, 0}, {300, 300});
    off->SetEnabled(false);
    Image* ghost = Box("Ghost", panel, {0, 0}, {300, 300});
    ghost->raycastTarget = false;
    Image* invisible = Box("Blocker", panel, {0, 250}, {100, 100});
    invisible->color = Color::Clear();  // transparent, but still in the way

    EXPECT_EQ(Hits({500, 500}), (std::vector<std::string>{"B", "A", "Panel"}));
    EXPECT_EQ(Hits({400, 500}), (std::vector<std::string>{"A", "Panel"}));
    EXPECT_EQ(Hits({500, 760}), (std::vector<std::string>{"Blocker", "Panel"}));
    EXPECT_TRUE(Hits({100, 100}).empty());
    // The right and top edges belong to the neighbour.
    EXPECT_EQ(Hits({800, 500}), (std::vector<std::string>{}));
    // The left edge at x 200 counts as inside while the right edge at x 800 does not, so boxes
    // side by side never both claim a shared edge.
    EXPECT_EQ(Hits({200, 500}), (std::vector<std::string>{"Panel"}));

    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Hits({500, 500}).front(), "Hidden");
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(Hits({500, 500}).empty()) << "a switched-off parent hides its whole subtree";
}

TEST_F(RaycastFixture, CanvasesStackByKindThenOrderThenAge) {
    GameObject* cam = scene.CreateGameObject("cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // Half the view height: 10 units over 1000 pixels make 100 pixels per unit, and with the 0.01
    // scale below one canvas unit is one pixel.
    cam->AddComponent<Camera>()->orthographicSize = 5;
    Canvas* world = CreateCanvas(scene, "WorldPanel", RenderMode::WorldSpace);
    world->sortingOrder = 100;  // a world panel stays behind the screen's interface whatever its order
    world->rectTransform()->sizeDelta = {1000, 1000};
    world->transform().SetLocalScale({0.01f, 0.01f, 1});
    Box("InWorld", world, {0, 0}, {100, 100});

    Canvas* hud = Overlay("Hud", 0);
    Canvas* popup = Overlay("Popup", 5);
    // Same order as Hud, so the later creation breaks the tie and puts it in front.
    Canvas* later = Overlay("LaterHud", 0);
    Box("HudButton", hud, {0, 0}, {100, 100});
    Box("PopupButton", popup, {0, 0}, {100, 100});
    Box("LaterButton", later, {0, 0}, {100, 100});
    // A canvas inside the HUD that sorts on its own, above the popup.
    Canvas* tip = CreateCanvas(scene, "Tip");
    // Parented after HudButton was made, so it is the later sibling; that place decides once
    // overrideSorting is off.
    tip->transform().SetParent(&hud->transform(), false);
    tip->overrideSorting = true;
    tip->sortingOrder = 9;
    Box("TipBox", tip, {0, 0}, {100, 100});

    EXPECT_EQ(Hits({500, 500}),
              (std::vector<std::string>{"TipBox", "PopupButton", "LaterButton", "HudButton", "InWorld"}));
    tip->overrideSorting = false;  // now simply part of the HUD, in front of the HUD's earlier children
    EXPECT_EQ(Hits({500, 500}),
              (std::vector<std::string>{"PopupButton", "LaterButton", "TipBox", "HudButton", "InWorld"}));
}

TEST_F(RaycastFixture, GroupsThatLetPressesThroughAndMasksThatClip) {
    Canvas* ui = Overlay("UI");
    Image* under = Box("Under", ui, {0, 0}, {800, 800});
    Image* fading = Box("FadingPanel", ui, {0, 0}, {400, 400});
    Box("FadingButton", fading, {0, 0}, {100, 100});
    CanvasGroup* group = fading->gameObject().AddComponent<CanvasGroup>();
    // Takes out the whole subtree: FadingButton has no group of its own, yet drops out with the
    // panel.
    group->blocksRaycasts = false;
    EXPECT_EQ(Hits({500, 500}), (std::vector<std::string>{"Under"}));
    group->blocksRaycasts = true;
    EXPECT_EQ(Hits({500, 500}), (std::vector<std::string>{"FadingButton", "FadingPanel", "Under"}));

    Image* window = Box("Window", ui, {0, 0}, {200, 200});
    window->gameObject().AddComponent<RectMask>();
    Box("Row", window, {0, 150}, {200, 150});  // sticks out of the top of the window by 125 px
    // Row covers y 575 to 725 and the window ends at 600, so y 590 meets the visible strip and y
    // 650 only the clipped part.
    EXPECT_EQ(Hits({500, 590}), (std::vector<std::string>{"Row", "Window", "FadingPanel", "Under"}));
    EXPECT_EQ(Hits({500, 650}), (std::vector<std::string>{"FadingPanel", "Under"}))
        << "the clipped part takes no press";
    (void)under;
}

TEST_F(RaycastFixture, PointerOverTheInterfaceMeansSomethingWouldTakeThePress) {
    Input& input = scene.Module<Input>();
    auto script = std::make_shared<ScriptedInput>();
    input.SetSource(script);
    Canvas* ui = Overlay("UI");
    Box("Button", ui, {0, -400}, {200, 100});
    Text* title = CreateText(scene, "Title", &ui->transform(), "Level 3");
    title->rectTransform()->sizeDelta = {600, 100};
    title->rectTransform()->anchoredPosition = {0, 400};

    struct Case {
        Vec2 at;
        bool over;
    } cases[] = {{{500, 100}, true}, {{500, 500}, false}, {{500, 900}, false}};
    for (const Case& c : cases) {
        script->Move(c.at);
        // The tick lets the scripted position reach the scene before the overload without
        // arguments is asked; the other overload is given the point, and both must agree.
        scene.Tick(0.02f);
        EXPECT_EQ(events.IsPointerOverGameObject(), c.over) << ToString(c.at);
        EXPECT_EQ(events.IsPointerOverGameObject(c.at), c.over) << ToString(c.at);
    }
}

TEST_F(RaycastFixture, WorldPanelsAreHitWhereTheCameraShowsThem) {
    Canvas* panel = CreateCanvas(scene, "TowerPanel", RenderMode::WorldSpace);
    panel->rectTransform()->sizeDelta = {200, 100};
    panel->transform().SetPosition({2, 3, 0});
    panel->transform().SetLocalScale({0.01f, 0.01f, 1});
    Image* sell = Box("Sell", panel, {50, 0}, {100, 100});  // the right half: world x 2..3
    EXPECT_TRUE(Hits({750, 800}).empty()) << "no camera: nothing to see the panel through";

    GameObject* cam = scene.CreateGameObject("cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 100 px per unit, origin at the screen centre
    // World (2.5, 3) is 250 pixels right of the centre and 300 above it. Pixel x 650 below is
    // world 1.5, in the half without an image.
    EXPECT_EQ(Hits({750, 800}), (std::vector<std::string>{"Sell"}));
    EXPECT_TRUE(Hits({650, 800}).empty()) << "the panel itself has no image";

    // Centred on the panel, the camera shows Sell at x 500 to 600. At size 10 a unit takes 50
    // pixels, so Sell shrinks to 500 to 550, which holds 520 but not 560.
    cam->transform().SetPosition({2, 3, -10});
    EXPECT_EQ(Hits({550, 500}), (std::vector<std::string>{"Sell"}));
    camera->orthographicSize = 10;  // zoomed out: the panel is half as big on the screen
    EXPECT_EQ(Hits({520, 500}), (std::vector<std::string>{"Sell"}));
    EXPECT_TRUE(Hits({560, 500}).empty());

    // A panel bound to a camera of its own ignores the main one.
    GameObject* other = scene.CreateGameObject("other");
    other->transform().SetPosition({100, 100, -10});
    Camera* own = other->AddComponent<Camera>();
    // The main camera still shows Sell at this pixel, so the empty result proves that the panel's
    // own camera, far off at (100, 100), is the one used.
    panel->worldCamera = own;
    EXPECT_TRUE(Hits({520, 500}).empty());
    (void)sell;
}

}  // namespace
}  // namespace pellora
