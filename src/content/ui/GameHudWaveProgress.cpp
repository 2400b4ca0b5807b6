/*
 * Builds the HUD row that shows how far the wave has come: a background band, a bar and a label,
 * all children of one panel at the top left. The three children start hidden while the panel stays
 * active, and WaveProgress on that panel receives them to work with. The panel's rect also joins
 * the framing blocks and the banner's neighbours in Built.
 */
#include <string>

#include "content/ui/GameHudParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObjects.h"
#include "ui/WaveProgress.h"

namespace pellora::GameHudParts {

namespace {

constexpr float ROW_HEIGHT = WAVE_PROGRESS_HEIGHT;
constexpr float ROW_WIDTH = 210.0f;
constexpr Color BAR_COLOR = Color::Hex(0x6fcf6a, 0.55f);

}  // namespace

void BuildWaveProgress(Scene& scene, Transform* hud, Built& out) {
    GameObject* panel = CreateUIObject(scene, std::string(Names::WAVE_PROGRESS), hud);
    Place(panel, {0.0f, 1.0f}, {EDGE, WAVE_PROGRESS_TOP}, {ROW_WIDTH, ROW_HEIGHT}, {0.0f, 1.0f});
    Image* band = CreateImage(scene, "Background", &panel->transform());
    band->color = COUNTER_BAND_COLOR;
    band->raycastTarget = false;
    Fill(&band->gameObject());

    // The share of the wave already killed or through, from the left.
    Image* bar = CreateImage(scene, "Bar", &panel->transform());
    bar->color = BAR_COLOR;
    bar->raycastTarget = false;
    RectTransform* fill = Fill(&bar->gameObject());
    // The bar's right edge is an anchor, a share of the row's width: 0 gives no width, 0.25 would
    // reach 52.5 of the 210 units.
    fill->anchorMax.x = 0.0f;
    bar->gameObject().SetActive(false);

    Text* label = Label(scene, "WaveProgressText", &panel->transform(), "", 24.0f, TextAnchor::MiddleLeft);
    // Starts 10 in and is 196 wide, so it ends 4 short of the row's right edge.
    Place(&label->gameObject(), {0.0f, 0.5f}, {10.0f, 0.0f}, {ROW_WIDTH - 14.0f, ROW_HEIGHT}, {0.0f, 0.5f});
    label->bold = true;
    label->gameObject().SetActive(false);

    auto* progress = panel->AddComponent<WaveProgress>();
    band->gameObject().SetActive(false);
    // The order matters: label, fill, band are matched to the layout's fields by position.
    progress->SetLayout({label, fill, &band->gameObject()});
    out.hud.framingBlocks.emplace_back(Rect(panel));
    out.bannerNeighbours.emplace_back(Rect(panel));
}

}  // namespace pellora::GameHudParts
