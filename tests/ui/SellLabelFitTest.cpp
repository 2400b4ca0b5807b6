#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ui/GameHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SelectedTowerPanel.h"

namespace pellora {
namespace {

// The sell button's words, as it reads and as it asks, stay on one line in every shipped language,
// on a wide screen and on a phone's narrow one, with a price of four digits.
TEST(SellLabel, ReadsOnOneLineInEveryLanguage) {
    TestServices services;
    Scene scene;
    HeadlessRunner runner{scene};
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<Camera>();
    const GameHud hud = BuildGameHud(scene, BuildMode::DragFromUI);
    ASSERT_NE(hud.selectedTowerPanel, nullptr);
    const Text* text = hud.selectedTowerPanel->GetLayout().sellPriceText.Get();
    ASSERT_NE(text, nullptr);
    const float width = text->GetComponent<RectTransform>()->sizeDelta.x;
    ASSERT_GT(width, 0.0f);

    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::filesystem::path fontFile =
        std::filesystem::path(PELLORA_FONT_DIR) / (text->bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "locale")) {
        std::ifstream in(entry.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        const std::string language = entry.path().stem().string();
        // Chinese, Japanese and Korean are drawn in a font of their own, at a glyph a character.
        const bool cjk = language == "ja" || language == "ko" || language == "zh";
        for (const char* key : {"sell_label", "sell_confirm"}) {
            std::string words = table.at(key).get<std::string>();
            words.replace(words.find("{price}"), 7, "9999");
            for (const float scale : {1.0f, 412.0f / 720.0f}) {
                const int pixels = static_cast<int>(std::ceil(text->fontSize * scale));
                int w = 0;
                if (cjk) {
                    // An em for each ideograph or kana (three bytes of UTF-8), half of one for the rest.
                    int ems2 = 0;
                    for (size_t i = 0; i < words.size(); ++i) {
                        const auto byte = static_cast<unsigned char>(words[i]);
                        if (byte >= 0xE0) {
                            ems2 += 2;
                            i += 2;
                        } else if (byte < 0x80) {
                            ems2 += 1;
                        }
                    }
                    w = ems2 * pixels / 2;
                } else {
                    TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), pixels);
                    ASSERT_NE(font, nullptr) << TTF_GetError();
                    ASSERT_EQ(TTF_SizeUTF8(font, words.c_str(), &w, nullptr), 0);
                    TTF_CloseFont(font);
                }
                EXPECT_LE(static_cast<float>(w), width * scale) << language << ": " << words;
            }
            ++checked;
        }
    }
    TTF_Quit();
    EXPECT_GT(checked, 0) << "the shipped tables were read";
}

}  // namespace
}  // namespace pellora
