#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"

namespace pellora {
namespace {

// A 400-unit-high list window in the middle of a 1000 x 1000 screen, rows of a label and a button.
struct ListFixture : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene};
    InputDriver input{scene, runner};
    ScrollList* list = nullptr;
    std::vector<int> filled;  // every fill, in order
    std::vector<int> chosen;  // rows whose button was clicked

    void SetUp() override {
        scene.Module<Screen>().SetResolution(1000, 1000);
        Canvas* ui = CreateCanvas(scene, "UI");
        Image* window = CreateImage(scene, "Levels", &ui->transform());
        window->color = Color::Clear();
        window->rectTransform()->sizeDelta = {600, 400};  // 200..800 by 300..700
        list = window->gameObject().AddComponent<ScrollList>();
        list->itemTemplate = [](Scene& s) {
            GameObject* row = CreateUIObject(s, "Row");
            CreateText(s, "Number", &row->transform());
            Button* b = CreateButton(s, "Pick", &row->transform());
            b->GetComponent<RectTransform>()->sizeDelta = {500, 100};
            return row;
        };
        list->onHeightItem = [](int) { return 150.0f; };
        list->onFillItem = [this](int index, GameObject& row) {
            filled.push_back(index);
            row.transform().Find("Number")->gameObject().GetComponent<Text>()->text =
                std::to_string(index + 1);
            Button* b = row.transform().Find("Pick")->gameObject().GetComponent<Button>();
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([this, index] { chosen.push_back(index); });
        };
    }
    std::string Label(int index) {
        GameObject* row = list->ItemObject(index);
        return row ? row->transform().Find("Number")->gameObject().GetComponent<Text>()->text : "(none)";
    }
};

TEST_F(ListFixture, OnlyTheRowsInViewExistAndReusedRowsAreFilledAnew) {
    list->Init(25);
    EXPECT_FLOAT_EQ(list->contentHeight(), 3750.0f);
    EXPECT_FLOAT_EQ(list->maxScroll(), 3350.0f);
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{0, 1, 2}));  // the third only in part
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->createdObjects(), 3);
    Rect second = list->ItemObject(1)->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(second.y, 400.0f);  // 150 to 300 below the top edge at 700
    EXPECT_FLOAT_EQ(second.height, 150.0f);
    EXPECT_FLOAT_EQ(second.width, 600.0f);

    filled.clear();
    list->SetScrollPosition(320);  // window 320..720: rows 2 to 4
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(filled, (std::vector<int>{3, 4})) << "row 2 stays as it was";
    EXPECT_EQ(list->createdObjects(), 3) << "rows 0 and 1 gave their objects to 3 and 4";
    EXPECT_EQ(Label(3), "4");
    EXPECT_EQ(Label(0), "(none)");

    list->SetScrollPosition(1e9f);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 3350.0f);
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{22, 23, 24}));
    list->SetScrollPosition(-50);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
    list->ScrollToItem(10);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1500.0f);

    // Starting over for the other mode: 5 rows, from the top, all filled again.
    filled.clear();
    list->Init(5);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Label(0), "1");
    list->Init(0);
    EXPECT_TRUE(list->VisibleItems().empty());
    EXPECT_FLOAT_EQ(list->maxScroll(), 0.0f);
}

TEST_F(ListFixture, DraggingScrollsAndOnlyATapChoosesARow) {
    list->Init(25);
    input.Click({500, 625});  // the first row's button
    EXPECT_EQ(chosen, (std::vector<int>{0}));

    // A drag that starts on a button scrolls the list with the finger and chooses nothing.
    input.Drag({500, 475}, {500, 775}, 3);  // pressed on the second row's button
    EXPECT_FLOAT_EQ(list->scrollPosition(), 300.0f);
    EXPECT_EQ(chosen, (std::vector<int>{0}));
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{2, 3, 4}));

    input.Click({500, 625});  // now the third row is under the finger there (its button's middle)
    EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
    // The part of a row outside the window takes no press: row 4 reaches below the window.
    input.Click({500, 285});
    EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
}

TEST_F(ListFixture, TheMouseWheelScrollsTheListItIsOver) {
    list->Init(25);
    input.script().Wheel({500, 500}, {0.0f, -2.0f});  // toward the user: later rows
    input.Frames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2.0f * ScrollList::WHEEL_STEP);
    input.script().Wheel({500, 500}, {0.0f, 5.0f});  // far back up: stops at the top
    input.Frames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
    input.script().Wheel({100, 500}, {0.0f, -2.0f});  // beside the list
    input.Frames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
}

TEST_F(ListFixture, RowsOfDifferentHeightsAndAWindowThatChangesSize) {
    list->onHeightItem = [](int index) { return index % 2 == 0 ? 100.0f : 300.0f; };
    list->spacing = 10;
    list->Init(6);  // tops 0, 110, 420, 530, 840, 950; bottom 1250
    EXPECT_FLOAT_EQ(list->contentHeight(), 1250.0f);
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{0, 1}));
    list->SetScrollPosition(415);  // 415..815
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{2, 3}));

    // The screen turns and the window grows: the rows that come into view appear.
    list->GetComponent<RectTransform>()->sizeDelta = {600, 800};
    runner.Frames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 415.0f);
    EXPECT_EQ(list->VisibleItems(), (std::vector<int>{2, 3, 4, 5}));
}

}  // namespace
}  // namespace pellora
