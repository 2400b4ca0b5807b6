/*
 * Drives simulated presses, moves and releases through the event system and checks which UI
 * element hears of them, and in what order. InputDriver sets the pointer, a frame of the runner
 * delivers it, and handlers on the elements either append to the fixture's shared journal or count
 * button clicks. Comparing the whole journal catches extra, missing and reordered events alike.
 * Press, Move and Release need a Frames call after them before anything is checked, while Click
 * and Drag run their own frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// Writes every pointer event it gets into a shared journal as "Name.Event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The journal is borrowed, not owned. Several recorders share one, which is what makes the
    // order of events between different elements visible.
    explicit Recorder(std::vector<std::string>* journal) : _journal(journal) {}
    std::vector<Vec2> dragPositions;
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& d) override {
        Note("Drag");
        // Positions are kept apart from the journal so that a test can check where each drag was
        // reported as well as how many there were.
        dragPositions.push_back(d.position);
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const char* e) { _journal->push_back(gameObject().name() + "." + e); }
    std::vector<std::string>* _journal;
};

// Takes presses and clicks, but no drags (a plain button-like element).
class PressOnly : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    // Leaving out the drag interfaces is the point: a drag that starts on this element has to look
    // further up the hierarchy for someone to take it.
    explicit PressOnly(std::vector<std::string>* journal) : _journal(journal) {}
    void OnPointerDown(PointerEventData&) override { _journal->push_back(gameObject().name() + ".Down"); }
    void OnPointerUp(PointerEventData&) override { _journal->push_back(gameObject().name() + ".Up"); }
    void OnPointerClick(PointerEventData&) override { _journal->push_back(gameObject().name() + ".Click"); }

private:
    std::vector<std::string>* _journal;
};

// A 1000 x 1000 screen with one canvas in pixels.
struct PointerFixture : ::testing::Test {
    // Declaration order matters: the runner is built from the scene, and the input driver from
    // both.
    Scene scene;
    HeadlessRunner runner{scene};
    InputDriver input{scene, runner};
    Canvas* ui = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        scene.Module<Screen>().SetResolution(1000, 1000);
        ui = CreateCanvas(scene, "UI");
    }
    // An image with its centre at a screen point (on the canvas) or at an offset from its
    // parent's centre (inside another element).
    Image* Box(const char* name, Component* parent, Vec2 centre, Vec2 size) {
        // A parent other than the canvas nests the image, which the tests use to build chains of
        // elements under one pointer position.
        Image* i = CreateImage(scene, name, &parent->transform());
        // Anchored positions here count from the parent's centre, which for this canvas is 500,
        // 500 on the screen. A box asked for at 200, 200 gets -300, -300.
        i->rectTransform()->anchoredPosition = parent == ui ? centre - Vec2(500, 500) : centre;
        i->rectTransform()->sizeDelta = size;
        return i;
    }
    // The counter is captured as a pointer, so the caller's int must live as long as the button
    // can still be clicked.
    Button* MakeButton(const char* name, Vec2 centre, int* clicks) {
        Button* b = CreateButton(scene, name, &ui->transform());
        b->GetComponent<RectTransform>()->anchoredPosition = centre - Vec2(500, 500);
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerFixture, AButtonClicksOnlyOnAReleaseOverItselfAfterAPressOnIt) {
    int clicks = 0;
    MakeButton("Buy", {500, 500}, &clicks);  // 100 x 100: 450..550
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // pressed at the first point, released at the last
        int clicks;
    } cases[] = {
        {"tap", {{500, 500}}, 1},
        {"a slide within the button", {{460, 460}, {540, 540}}, 1},
        {"pressed, then slid off", {{500, 500}, {700, 500}}, 0},
        {"pressed beside it, released on it", {{700, 500}, {500, 500}}, 0},
        {"slid off and back", {{500, 500}, {800, 800}, {510, 490}}, 1},
    };
    // All cases share one button, so a press state left behind by one case would upset the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        input.Press(c.path.front());
        input.Frames(1);
        // Each point gets its own frame, so the event system really sees the pointer leave and
        // return. A tap has a single point and skips this loop.
        for (size_t i = 1; i < c.path.size(); ++i) {
            input.Move(c.path[i]);
            input.Frames(1);
        }
        EXPECT_EQ(clicks, 0) << "nothing before the release";
        // Released without a position, so it happens at the last point of the path.
        input.Release();
        input.Frames(1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(PointerFixture, ADisabledButtonTakesThePressButNeverClicks) {
    int clicks = 0;
    Button* b = MakeButton("Upgrade", {500, 500}, &clicks);
    auto* image = b->GetComponent<Image>();
    // The colour and the tint are separate values: the button's states change only the tint, and
    // the last check of this test confirms the colour is as set here.
    image->color = Color(0.66f, 0.92f, 0.93f);  // the game's own colour survives every tint

    EXPECT_EQ(image->tint(), b->colors.normalColor);
    input.Press({500, 500});
    input.Frames(1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    input.Release();
    input.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), b->colors.highlightedColor) << "the mouse is still over it";
    input.Move({900, 100});
    input.Frames(1);
    EXPECT_EQ(image->tint(), b->colors.normalColor);

    // Here the tint follows at once, with no frame in between, unlike a change made through a
    // group further down.
    b->SetInteractable(false);
    EXPECT_EQ(image->tint(), b->colors.disabledColor);
    // A disabled button still stops the pointer. If it let the press through, a tap on a
    // greyed-out button would act on whatever lies behind it.
    input.Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_TRUE(scene.Module<EventSystem>().IsPointerOverGameObject())
        << "still over the interface: the field must not act";

    b->SetInteractable(true);
    // The group sits on the canvas object, above the button, so the button is blocked although its
    // own interactable flag has just been set back to true.
    CanvasGroup* group = ui->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;  // the whole panel greyed out
    input.Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), b->colors.disabledColor) << "a group's change shows by the next frame";
    group->interactable = true;
    // Nothing is reset on the button itself; turning the group back on is enough for the next
    // click to count.
    input.Click({500, 500});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(image->color, Color(0.66f, 0.92f, 0.93f));
}

TEST_F(PointerFixture, DragBeginsOnlyOnceThePointerHasMovedTheThreshold) {
    Image* handle = Box("Handle", ui, {200, 200}, {100, 100});
    auto* rec = handle->gameObject().AddComponent<Recorder>(&journal);
    EventSystem& events = scene.Module<EventSystem>();
    EXPECT_EQ(events.pixelDragThreshold(), 10);

    input.Press({200, 200});
    input.Frames(1);
    input.Move({206, 207});  // 9.2 px away, diagonally
    input.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Handle.Down"}));
    // Distance is measured straight from the press point, not along the path. The pointer has
    // travelled about 17 px by now but is only 9 px from where it went down.
    input.Move({209, 200});
    input.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Handle.Down"})) << "9 px from the press: still a tap";
    // Exactly 10 px away is enough, so the threshold itself counts as a drag.
    input.Move({210, 200});
    input.Frames(1);
    input.Frames(1);  // no movement: no drag event
    input.Move({400, 100});
    input.Frames(1);
    input.Release({400, 100});
    input.Frames(1);
    // BeginDrag and the first Drag arrive in the same frame, at 210, 200. The release at 400, 100
    // adds no Drag because the pointer was already there, and Up comes before EndDrag. There is no
    // Click, since the press became a drag.
    EXPECT_EQ(journal, (std::vector<std::string>{"Handle.Down", "Handle.BeginDrag", "Handle.Drag",
                                                 "Handle.Drag", "Handle.Up", "Handle.EndDrag"}));
    EXPECT_EQ(rec->dragPositions, (std::vector<Vec2>{{210, 200}, {400, 100}}));

    // A threshold set from a dense screen: 15 px, so 14 is a tap and the press ends in a click.
    journal.clear();
    events.SetPixelDragThreshold(15);
    input.Drag({200, 200}, {214, 200}, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Handle.Down", "Handle.Up", "Handle.Click"}));
    // Negative thresholds are clamped to 0.
    events.SetPixelDragThreshold(-3);
    EXPECT_EQ(events.pixelDragThreshold(), 0);
}

TEST_F(PointerFixture, TheElementThatTookThePressKeepsItUntilRelease) {
    // This box covers 50..150 on both axes and the other 400..600, so they never overlap and the
    // drag really ends over a different handler.
    Image* towerButton = Box("TowerButton", ui, {100, 100}, {100, 100});
    towerButton->gameObject().AddComponent<Recorder>(&journal);
    Image* other = Box("Other", ui, {500, 500}, {200, 200});
    other->gameObject().AddComponent<Recorder>(&journal);

    // Dragged from the tower button over another element and released there.
    input.Drag({100, 100}, {500, 500}, 4);
    EXPECT_EQ(journal.front(), "TowerButton.Down");
    EXPECT_EQ(journal.back(), "TowerButton.EndDrag");
    // A match at position 0 means the entry starts with that name, so one event sent to the other
    // element fails here.
    for (const std::string& e : journal) EXPECT_EQ(e.rfind("TowerButton.", 0), 0u) << e;
    EXPECT_FALSE(scene.Module<EventSystem>().pressActive());

    // The pressed element disappearing mid-press ends nothing badly; the next press is new.
    journal.clear();
    input.Press({100, 100});
    input.Frames(1);
    // From here on towerButton must not be used. The release below happens over the other element,
    // which hears nothing because the press was never its own.
    scene.Destroy(&towerButton->gameObject());
    input.Move({300, 300});
    input.Frames(1);
    input.Release({500, 500});
    input.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"TowerButton.Down"}));
    // A full click afterwards shows that the lost press did not leave the event system waiting for
    // a release.
    input.Click({500, 500});
    EXPECT_EQ(journal.back(), "Other.Click");
}

TEST_F(PointerFixture, EventsGoToTheNearestHandlerAbove) {
    Image* row = Box("Row", ui, {500, 500}, {400, 100});
    row->gameObject().AddComponent<PressOnly>(&journal);
    Image* icon = Box("Icon", row, {0, 0}, {50, 50});  // no handler of its own
    // Row, icon and star are nested and share the centre 500, 500, so one press lies over all
    // three and the innermost is hit.
    Image* star = Box("Star", icon, {0, 0}, {20, 20});
    auto* sleeping = star->gameObject().AddComponent<PressOnly>(&journal);
    sleeping->SetEnabled(false);  // a disabled handler is passed over too

    input.Press({500, 500});
    input.Frames(1);
    // Read while the button is still down, because these fields describe the press in progress.
    const PointerEventData& press = scene.Module<EventSystem>().pointer();
    EXPECT_EQ(press.rawPointerPress.Get(), &star->gameObject()) << "the star is what was hit...";
    EXPECT_EQ(press.pointerPress.Get(), &row->gameObject()) << "...the row is what took the press";
    input.Release();
    input.Frames(1);
    // The click also goes to the row: press and release are compared by the handler found, not by
    // the image that was hit.
    EXPECT_EQ(journal, (std::vector<std::string>{"Row.Down", "Row.Up", "Row.Click"}));
    (void)icon;
}

TEST_F(PointerFixture, AListThatTakesTheDragTakesTheClickAwayFromItsButton) {
    // The list handles both presses and drags, but the button inside it is nearer for presses and
    // has no drag handler, so the two kinds of event go to different elements.
    Image* list = Box("List", ui, {500, 500}, {400, 600});
    list->gameObject().AddComponent<Recorder>(&journal);
    Image* levelButton = Box("Level7", list, {0, 0}, {300, 100});
    levelButton->gameObject().AddComponent<PressOnly>(&journal);

    input.Drag({500, 500}, {500, 505}, 2);  // a small wobble is still a tap on the level
    EXPECT_EQ(journal, (std::vector<std::string>{"Level7.Down", "Level7.Up", "Level7.Click"}));

    journal.clear();
    // The level gets its Up as soon as the list begins the drag, not at the release, and that is
    // what cancels its click. When one element takes both press and drag, as the handle does in
    // the threshold test, Up waits for the release. Three steps give three List.Drag entries.
    input.Drag({500, 500}, {500, 620}, 3);  // a scroll: the list takes over, the level is not chosen
    EXPECT_EQ(journal, (std::vector<std::string>{"Level7.Down", "List.BeginDrag", "Level7.Up", "List.Drag",
                                                 "List.Drag", "List.Drag", "List.EndDrag"}));
}

}  // namespace
}  // namespace pellora
