// The art generator: every sprite the game's content names has a drawing, the drawings are not
// blank, the atlas packs without overlaps, the manifest describes what was written, and the same
// catalog gives the same bytes.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/ArtCatalog.h"
#include "art/ArtGenerator.h"
#include "art/AtlasPacker.h"
#include "art/Painter.h"
#include "art/Preview.h"
#include "content/GameScene.h"
#include "game/TowerPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/TestServices.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TemporaryFolder.h"
#include "platform/ui/Image.h"
#include "ui/InterfaceController.h"
#include "ui/NewWavePanelController.h"
#include "vocabulary/GameSession.h"

namespace pellora {
namespace {

using art::ArtCatalog;
using art::FindSprite;

// Every sprite name the scene's objects carry: renderers, interface images, animator frames.
void CollectSceneSprites(const Scene& scene, std::set<std::string>& names) {
    // The names land in a set, so a sprite carried by many objects is looked up once. Objects
    // without a sprite add the empty name, which the caller has to remove.
    for (const SpriteRenderer* s : scene.FindObjectsOfType<SpriteRenderer>(true)) names.insert(s->sprite);
    for (const Image* i : scene.FindObjectsOfType<Image>(true)) names.insert(i->sprite);
    // A renderer holds one sprite name at a time, so the frames of every animation state are read
    // from the animator itself. Otherwise frames not on show at this moment would be missed.
    for (const Animator* a : scene.FindObjectsOfType<Animator>(true))
        for (const AnimationState& state : a->states) names.insert(state.frames.begin(), state.frames.end());
}

// The names the game holds in settings and layouts and puts on objects later (speed button,
// dragged-tower cursor, wave panel icons).
void CollectHeldSprites(const Scene& scene, std::set<std::string>& names) {
    // Each of the three lookups may find nothing, and then adds no names instead of failing. The
    // list of expected names in the test below is what notices a walk that saw too little.
    if (const auto* towers = scene.FindObjectOfType<TowerPlacement>(true))
        names.insert(towers->GetSettings().towerIcons.begin(), towers->GetSettings().towerIcons.end());
    if (const auto* ui = scene.FindObjectOfType<InterfaceController>(true))
        for (const ButtonSprite& b : ui->GetLayout().speedButtonsSprites) names.insert(b.name);
    if (const auto* wave = scene.FindObjectOfType<NewWavePanelController>(true))
        names.insert(wave->GetLayout().enemySprites.begin(), wave->GetLayout().enemySprites.end());
}

// The registry is shared by the whole test program: other tests' fixtures register templates
// of their own in folders named after tests ("Test/box", "BuilderTest/ground"); they are no content.
bool IsTestFixture(const std::string& templateName) {
    // The folder is the text before the first slash: "BuilderTest/ground" gives "BuilderTest". A
    // name without a slash is taken whole, because find returns npos and substr then runs to the
    // end.
    const std::string folder = templateName.substr(0, templateName.find('/'));
    return folder.find("Test") != std::string::npos;
}

TEST(ArtgenTest, EverySpriteTheGameSceneNamesHasADrawing) {
    TestServices services;
    // Declared outside the block so that the names outlive both scenes, which are destroyed at its
    // end while the services still exist.
    std::set<std::string> names;
    {
        RegisterGameScene();
        Scene scene;
        // The level has to be chosen before the frames below run, since the field is built on the
        // first of them.
        scene.Module<GameSession>().selectedLevel = 1;
        HeadlessRunner runner(scene);
        BuildGameScene(scene);
        runner.Frames(2);  // the controller builds the field on its first frame
        CollectSceneSprites(scene, names);
        CollectHeldSprites(scene, names);

        // Templates the scene makes only later (enemies, bullets, effects, tutorials): each on its own.
        Scene spare;
        // All templates go into one scene that is never ticked, so only the sprites they carry
        // straight after being built are collected here.
        for (const std::string& name : Templates::Names()) {
            const Template* build = Templates::Find(name);
            if (build && !IsTestFixture(name)) spare.Instantiate(*build);
        }
        CollectSceneSprites(spare, names);
    }
    names.erase("");  // an image without a sprite is a plain coloured rectangle

    // The walk really saw the field, the units and the interface.
    for (const char* expected : {"cell_ground", "cell_road", "start_point", "end_point", "enemy_normal",
                                 "tower_rocket_head", "bullet_rocket", "ui_speed_2", "ui_popup", "crystal"})
        EXPECT_TRUE(names.count(expected)) << expected << " was not found in the game's content";

    // The missing names are gathered before the check, so one failure lists them all instead of
    // stopping at the first.
    std::vector<std::string> missing;
    std::copy_if(names.begin(), names.end(), std::back_inserter(missing),
                 [](const std::string& n) { return FindSprite(n) == nullptr; });
    EXPECT_TRUE(missing.empty()) << "sprites without a drawing in tools/art: "
                                 << ::testing::PrintToString(missing);
}

TEST(ArtgenTest, CatalogNamesAreUniqueAndDecorationCodesHaveSprites) {
    // insert returns false in second when the name is already there, which is how a sprite listed
    // twice in the catalog is caught.
    std::set<std::string> seen;
    for (const art::SpriteSpec& s : ArtCatalog()) {
        EXPECT_TRUE(seen.insert(s.name).second) << "drawn twice: " << s.name;
        EXPECT_TRUE(s.draw) << s.name;
        EXPECT_GT(s.width, 0) << s.name;
        EXPECT_GT(s.height, 0) << s.name;
    }
    // Decoration codes start at 1 and run up to and including DECORATION_KINDS. Each must lead to
    // a catalog entry, not merely to some name. The codes just outside, 0 and DECORATION_KINDS +
    // 1, must give the empty name.
    for (int code = 1; code <= art::DECORATION_KINDS; ++code) {
        const std::string name = art::DecorationSprite(code);
        EXPECT_NE(FindSprite(name), nullptr) << "decoration " << code << " -> '" << name << "'";
    }
    EXPECT_EQ(art::DecorationSprite(0), "");
    EXPECT_EQ(art::DecorationSprite(art::DECORATION_KINDS + 1), "");
}

// Alpha and the colour of a premultiplied pixel.
struct Pixel {
    int a, r, g, b;
};
Pixel At(cairo_surface_t* s, int x, int y) {
    // Rows are stride bytes apart, which may be more than width * 4, so the row offset must use
    // the stride. Cairo keeps a 32-bit pixel in native byte order: on a little-endian machine the
    // bytes lie blue, green, red, alpha, hence the reversed indices below.
    const unsigned char* d = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4;
    return {d[3], d[2], d[1], d[0]};
}

TEST(ArtgenTest, EverySpriteDrawsSomethingInsideItsBox) {
    for (const art::SpriteSpec& sprite : ArtCatalog()) {
        art::Surface s = art::RenderSprite(sprite);
        // These two must stop the test, as the loops below index the surface by the catalog's size
        // and would read past the pixels of a smaller one.
        ASSERT_EQ(cairo_image_surface_get_width(s.get()), sprite.PixelWidth()) << sprite.name;
        ASSERT_EQ(cairo_image_surface_get_height(s.get()), sprite.PixelHeight()) << sprite.name;
        // A pixel counts only with an alpha above 8 of 255, so a nearly transparent haze over the
        // whole box still passes for blank.
        int visible = 0;
        for (int y = 0; y < sprite.PixelHeight(); ++y)
            for (int x = 0; x < sprite.PixelWidth(); ++x) visible += At(s.get(), x, y).a > 8;
        // The bound is two per cent of the box, in whole pixels: 64 by 64 gives 4096 / 50 = 81, so
        // at least 82 pixels must be visible.
        const int area = sprite.PixelWidth() * sprite.PixelHeight();
        // Even the faint effects cover a few per cent of their box.
        EXPECT_GT(visible, area / 50) << sprite.name << " is (nearly) blank";
    }
}

TEST(ArtgenTest, CellsAreOpaqueAndTileWithoutSeams) {
    for (const char* name : {"cell_ground", "cell_road", "cell_border"}) {
        const art::SpriteSpec* sprite = FindSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        art::Surface s = art::RenderSprite(*sprite);
        const int w = sprite->PixelWidth(), h = sprite->PixelHeight();
        // Both sums run over the same number of pixel pairs, two for each step of i, so they can
        // be compared without dividing.
        double seam = 0, inside = 0;
        // One index walks the rows of the left and right edges and the columns of the top and
        // bottom edges, which relies on the cells being square.
        for (int i = 0; i < h; ++i) {
            auto diff = [&](Pixel p, Pixel q) {
                return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            };
            EXPECT_EQ(At(s.get(), 0, i).a, 255) << name;
            EXPECT_EQ(At(s.get(), w - 1, i).a, 255) << name;
            // Across the tile edge (right column against the next tile's left) vs. one step inside.
            seam += diff(At(s.get(), w - 1, i), At(s.get(), 0, i)) +
                    diff(At(s.get(), i, h - 1), At(s.get(), i, 0));
            inside += diff(At(s.get(), 1, i), At(s.get(), 0, i)) + diff(At(s.get(), i, 1), At(s.get(), i, 0));
        }
        // A seam shows as a jump much larger than the texture's own pixel-to-pixel change.
        EXPECT_LT(seam, inside * 2.5 + 100) << name << " shows a seam when tiled";
    }
}

bool Overlap(const art::PackedRect& a, const art::PackedRect& b, int padding) {
    // Rectangles on different pages never overlap. On one page they must be at least padding
    // apart: with x 2, width 60 and padding 2, a neighbour at x 64 is clear and one at 63 is not.
    return a.page == b.page && a.x < b.x + b.width + padding && b.x < a.x + a.width + padding &&
           a.y < b.y + b.height + padding && b.y < a.y + a.height + padding;
}

void ExpectValidPacking(const std::vector<art::PackSize>& sizes, const art::PackResult& r, int pageSize,
                        int padding) {
    // Results are matched to requests by index, so the packer must keep the order of its input. A
    // fatal check in this helper leaves only the helper, and the calling test goes on to its next
    // case.
    ASSERT_EQ(r.rects.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const art::PackedRect& a = r.rects[i];
        EXPECT_EQ(a.width, sizes[i].width);
        EXPECT_EQ(a.height, sizes[i].height);
        // The page number is checked from both sides before it is used as an index into the pages.
        ASSERT_GE(a.page, 0);
        ASSERT_LT(static_cast<size_t>(a.page), r.pages.size());
        const art::PackSize page = r.pages[static_cast<size_t>(a.page)];
        // A page may be smaller than pageSize but not larger. The bounds below use the page's own
        // size, so a page cut too tight fails as well.
        EXPECT_LE(page.width, pageSize);
        EXPECT_LE(page.height, pageSize);
        // The padding is also required along the outer edges of the page, not only between
        // neighbours.
        EXPECT_GE(a.x, padding);
        EXPECT_GE(a.y, padding);
        EXPECT_LE(a.x + a.width + padding, page.width) << "rect " << i;
        EXPECT_LE(a.y + a.height + padding, page.height) << "rect " << i;
        // Starting at i + 1 takes each pair once; the 300 mixed sizes make 44850 pairs.
        for (size_t j = i + 1; j < sizes.size(); ++j)
            EXPECT_FALSE(Overlap(a, r.rects[j], padding)) << "rects " << i << " and " << j << " overlap";
    }
}

TEST(ArtgenTest, PackerPlacesEveryRectangleApartAndWithinItsPage) {
    struct Case {
        const char* what;
        std::vector<art::PackSize> sizes;
        int pageSize;
        // The expected number of pages, where 0 means that the count is not checked.
        size_t pages;
    };
    std::vector<art::PackSize> many;
    art::Rng rng(5);
    for (int i = 0; i < 300; ++i)
        many.push_back({static_cast<int>(rng.Uniform(1, 120)), static_cast<int>(rng.Uniform(1, 120))});
    // The numbers follow from a padding of 2. One 252 square needs 2 + 252 + 2 = 256, the whole
    // page. Four 60 squares in a row need 2 + 4 * 62 = 250. Two 200 squares side by side would
    // need 406, so each gets a page of its own.
    const std::vector<Case> cases = {
        {"nothing", {}, 256, 0},
        {"one exactly filling the page", {{252, 252}}, 256, 1},
        {"same sizes in a row", {{60, 60}, {60, 60}, {60, 60}, {60, 60}}, 256, 1},
        {"more than one page holds", {{200, 200}, {200, 200}, {200, 200}}, 256, 3},
        {"hundreds of mixed sizes over several pages", many, 512, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const art::PackResult r = art::PackAtlas(c.sizes, c.pageSize, 2);
        ExpectValidPacking(c.sizes, r, c.pageSize, 2);
        if (c.pages) {
            EXPECT_EQ(r.pages.size(), c.pages);
        }
    }
}

TEST(ArtgenTest, PackerRejectsWhatCannotBePlaced) {
    EXPECT_THROW(art::PackAtlas({{300, 10}}, 256, 2), art::AtlasPackError);  // wider than a page
    // The rectangle alone would fit into 256, but with padding on both sides it needs 258.
    EXPECT_THROW(art::PackAtlas({{254, 10}}, 256, 2), art::AtlasPackError);  // no room for the padding
    // An empty or negative side is an error, not a rectangle to be skipped, and so is a page
    // without any size.
    EXPECT_THROW(art::PackAtlas({{10, 0}}, 256, 2), art::AtlasPackError);
    EXPECT_THROW(art::PackAtlas({{-4, 10}}, 256, 2), art::AtlasPackError);
    EXPECT_THROW(art::PackAtlas({{10, 10}}, 0, 2), art::AtlasPackError);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The atlas is built and written once for the whole suite. Tests only read it and the "first"
// folder, and put their own output beside it under other names, so they do not depend on their
// order.
class ArtgenOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TemporaryFolder();
        s_atlas = new art::Atlas(art::BuildAtlas(ArtCatalog()));
        art::WriteAtlas(*s_atlas, s_folder->Path() / "first");
    }
    static void TearDownTestSuite() {
        delete s_atlas;
        // Cleared so that no stale pointer remains if the suite is set up again in the same
        // process, as when tests are repeated.
        s_atlas = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }
    static std::filesystem::path First() { return s_folder->Path() / "first"; }
    static TemporaryFolder* s_folder;
    static art::Atlas* s_atlas;
};
TemporaryFolder* ArtgenOutputTest::s_folder = nullptr;
art::Atlas* ArtgenOutputTest::s_atlas = nullptr;

TEST_F(ArtgenOutputTest, ManifestDescribesEverySpriteOnPagesThatExist) {
    const nlohmann::json m = nlohmann::json::parse(ReadBytes(First() / "manifest.json"));
    EXPECT_EQ(m.at("format"), art::MANIFEST_FORMAT);
    EXPECT_EQ(m.at("rectOrigin"), "top-left");
    std::vector<std::pair<int, int>> pageSizes;
    for (const auto& page : m.at("atlases")) {
        const std::filesystem::path file = First() / page.at("file").get<std::string>();
        // Cairo reports a failed load through the surface's status and not by a null pointer, so
        // the status is checked before the size.
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_EQ(cairo_image_surface_get_width(png), page.at("width").get<int>());
        EXPECT_EQ(cairo_image_surface_get_height(png), page.at("height").get<int>());
        pageSizes.emplace_back(page.at("width").get<int>(), page.at("height").get<int>());
        cairo_surface_destroy(png);
    }
    ASSERT_FALSE(pageSizes.empty());

    const auto& sprites = m.at("sprites");
    // Equal counts, together with the lookup of each catalog name below, mean that the manifest
    // has no sprites beyond the catalog's.
    EXPECT_EQ(sprites.size(), ArtCatalog().size());
    std::vector<art::PackedRect> rects;
    for (const art::SpriteSpec& sprite : ArtCatalog()) {
        SCOPED_TRACE(sprite.name);
        ASSERT_TRUE(sprites.contains(sprite.name));
        const auto& e = sprites.at(sprite.name);
        const int page = e.at("atlas").get<int>();
        ASSERT_GE(page, 0);
        ASSERT_LT(static_cast<size_t>(page), pageSizes.size());
        // The order is x, y, width, height, in pixels from the page's top left corner.
        const auto rect = e.at("rect").get<std::vector<int>>();
        ASSERT_EQ(rect.size(), 4u);
        EXPECT_EQ(rect[2], sprite.PixelWidth());
        EXPECT_EQ(rect[3], sprite.PixelHeight());
        EXPECT_GE(rect[0], 0);
        EXPECT_GE(rect[1], 0);
        EXPECT_LE(rect[0] + rect[2], pageSizes[static_cast<size_t>(page)].first);
        EXPECT_LE(rect[1] + rect[3], pageSizes[static_cast<size_t>(page)].second);
        // Added in catalog order, so that an index into rects also names the sprite in the overlap
        // message below.
        rects.push_back({page, rect[0], rect[1], rect[2], rect[3]});

        EXPECT_EQ(e.at("space"), sprite.space == art::SpriteSpace::World ? "world" : "ui");
        const auto size = e.at("size").get<std::vector<double>>();
        // This is the size in the sprite's own units, unlike the pixels in rect. The comparison is
        // exact, so the manifest must carry enough digits to read back the same doubles.
        EXPECT_EQ(size, (std::vector<double>{sprite.width, sprite.height}));
        for (double p : e.at("pivot").get<std::vector<double>>()) {
            EXPECT_GE(p, 0.0);
            EXPECT_LE(p, 1.0);
        }
        if (e.contains("border")) {  // nine slices need a middle
            // Entries 0 and 2 share the width, 1 and 3 the height. A pair that adds up to the full
            // side leaves no middle and fails.
            const auto b = e.at("border").get<std::vector<double>>();
            ASSERT_EQ(b.size(), 4u);
            EXPECT_LT(b[0] + b[2], sprite.width);
            EXPECT_LT(b[1] + b[3], sprite.height);
        }
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j], art::ATLAS_PADDING))
                << ArtCatalog()[i].name << " overlaps " << ArtCatalog()[j].name;
    for (int code = 1; code <= art::DECORATION_KINDS; ++code)
        EXPECT_EQ(m.at("decorations").at(std::to_string(code)), art::DecorationSprite(code));
}

TEST_F(ArtgenOutputTest, SameCatalogGivesTheSameBytes) {
    // Built anew instead of taken from the fixture, so that drawing, packing and writing are all
    // repeated.
    const art::Atlas again = art::BuildAtlas(ArtCatalog());
    art::WriteAtlas(again, s_folder->Path() / "second");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(First()))
        files.push_back(entry.path().filename().string());
    ASSERT_GE(files.size(), 2u);  // the manifest and at least one page
    for (const std::string& f : files) {
        // Checked separately because a missing file reads as empty. The bytes are compared inside
        // EXPECT_TRUE so that a difference does not print whole images.
        EXPECT_TRUE(std::filesystem::exists(s_folder->Path() / "second" / f)) << f;
        EXPECT_TRUE(ReadBytes(First() / f) == ReadBytes(s_folder->Path() / "second" / f)) << f << " differs";
    }
}

TEST_F(ArtgenOutputTest, LevelMockReportsABadLevelFileByName) {
    const art::Atlas& atlas = *s_atlas;
    const std::filesystem::path out = s_folder->Path() / "mock.png";
    const std::filesystem::path missing = s_folder->Path() / "no_such_level.json";
    const std::filesystem::path broken = s_folder->Path() / "broken.json";
    const std::filesystem::path noField = s_folder->Path() / "no_field.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. This one stops inside an array and does not parse; the next one parses but has no
    // field.
    std::ofstream(broken) << "{\"field\": [";
    std::ofstream(noField) << "{\"path1\": []}";
    for (const auto& level : {missing, broken, noField}) {
        // Caught by hand because the message matters too: it must contain the path of the level.
        // An exception of another type is not caught here and fails the test.
        try {
            art::WriteLevelMock(atlas, ArtCatalog(), level, out);
            ADD_FAILURE() << "no error for " << level;
        } catch (const art::ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(level.string()), std::string::npos) << e.what();
        }
    }
    // This has to come before the good level is drawn to the same path. The success afterwards
    // shows that the path could be written, so the picture was absent because of the refusals.
    EXPECT_FALSE(std::filesystem::exists(out));
    art::WriteLevelMock(atlas, ArtCatalog(), Resources::Root() / "Levels" / "1.json", out);
    EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace pellora
