/*
 * Feeds small hand-written result files to WriteLivesChart and checks the picture or the error
 * that comes back. Each test writes its files into its own temporary folder first. The good case
 * reads the PNG back with cairo, and the bad ones look for the file's name in the message.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <string>

#include "art/ArtGenerator.h"
#include "art/LivesChart.h"
#include "platform/storage/TemporaryFolder.h"

namespace pellora::art {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(LivesChart, DrawsBothRunsIntoOnePicture) {
    TemporaryFolder folder("pellora-chart");
    // Wave lines and survival levels among the results are passed over.
    Write(folder.Path() / "expert.jsonl",
          "{\"level\":1,\"wave\":3,\"gold\":40}\n{\"level\":1,\"won\":true,\"lives\":20}\n"
          "{\"level\":2,\"won\":true,\"lives\":17}\n{\"level\":1001,\"won\":false,\"lives\":0}\n");
    // A lost level may carry lives below zero and must still be accepted.
    Write(folder.Path() / "beginner.jsonl",
          "{\"level\":1,\"won\":true,\"lives\":12}\n{\"level\":2,\"won\":false,\"lives\":-3}\n");
    // The "out" folder is not created here, so the writer has to make it.
    const std::filesystem::path picture = folder.Path() / "out" / "lives.png";
    WriteLivesChart(folder.Path() / "expert.jsonl", folder.Path() / "beginner.jsonl", picture);
    cairo_surface_t* png = cairo_image_surface_create_from_png(picture.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1200);
    EXPECT_EQ(cairo_image_surface_get_height(png), 520);
    cairo_surface_destroy(png);
}

TEST(LivesChart, AFileWithoutResultsIsRefusedWithItsName) {
    TemporaryFolder folder("pellora-chart");
    Write(folder.Path() / "good.jsonl", "{\"level\":1,\"won\":true,\"lives\":20}\n");
    // The first line is valid JSON but only a wave, the second is no JSON at all, so the file
    // holds no result.
    Write(folder.Path() / "waves.jsonl", "{\"level\":1,\"wave\":3}\nnot json\n");
    for (const char* bad : {"waves.jsonl", "missing.jsonl"}) {
        // The good file is passed first, so the name in the message must be that of the bad one.
        try {
            WriteLivesChart(folder.Path() / "good.jsonl", folder.Path() / bad, folder.Path() / "x.png");
            ADD_FAILURE() << bad << ": drawn";
        } catch (const ArtError& error) {
            EXPECT_NE(std::string(error.what()).find(bad), std::string::npos) << error.what();
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.png"));
    }
}

}  // namespace
}  // namespace pellora::art
