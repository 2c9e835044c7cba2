// Images in memory, PNG loading through the cache, textures per renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/GraphicCache.h"
#include "support/TestOutput.h"

namespace {

// Images written by these tests go here, so the names used below must differ from one another.
std::filesystem::path scratchDir() { return testOutputDir("test-scratch/graphics"); }

// A failed save is recorded without stopping the test, and the path is returned either way.
std::string writePng(const std::string& name, const std::shared_ptr<FlxGraphic>& graphic) {
  std::string path = (scratchDir() / name).string();
  EXPECT_EQ(IMG_SavePNG(graphic->surface(), path.c_str()), 0) << IMG_GetError();
  return path;
}

}  // namespace

// Colours are 0xAARRGGBB. In a 4 by 3 image the last pixel is (3, 2), so x = 4 and x = -1 are
// outside; reading there gives 0, and an image with a zero side is not made at all.
TEST(GraphicPixels, SetAndGetWithinBounds) {
  auto g = FlxGraphic::fromColor(4, 3, 0x80FF0000);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width(), 4);
  EXPECT_EQ(g->height(), 3);
  EXPECT_EQ(g->getPixel(3, 2), 0x80FF0000u);
  g->setPixel(1, 2, 0xFF00FF00);
  EXPECT_EQ(g->getPixel(1, 2), 0xFF00FF00u);
  EXPECT_EQ(g->getPixel(2, 2), 0x80FF0000u);
  g->setPixel(4, 0, 0xFFFFFFFF);  // outside: ignored
  EXPECT_EQ(g->getPixel(4, 0), 0u);
  EXPECT_EQ(g->getPixel(-1, 0), 0u);
  EXPECT_EQ(FlxGraphic::fromColor(0, 5, 0), nullptr);
}

TEST(GraphicCacheTest, LoadsPngOnceAndDropsUnusedOnClear) {
  // The cache is static, so entries from earlier tests are dropped first.
  GraphicCache::clear();
  auto source = FlxGraphic::fromColor(6, 5, 0xFF102030);
  source->setPixel(0, 0, 0x40FFFFFF);  // alpha survives the round trip
  std::string path = writePng("cache.png", source);
  std::string kept = writePng("kept.png", source);

  auto loaded = GraphicCache::get(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 6);
  EXPECT_EQ(loaded->height(), 5);
  EXPECT_EQ(loaded->getPixel(0, 0), 0x40FFFFFFu);
  EXPECT_EQ(loaded->getPixel(5, 4), 0xFF102030u);
  EXPECT_EQ(GraphicCache::get(path), loaded) << "a second get is the same image";

  // The pointer returned here is released at the end of the statement, so persist alone keeps this
  // image through clearUnused.
  GraphicCache::get(kept)->persist = true;
  GraphicCache::clearUnused();
  EXPECT_TRUE(GraphicCache::has(path)) << "still held by the test";
  // Until now the test's pointer counted as a use; with it gone the cache is the sole holder and
  // clearUnused may drop the image.
  loaded.reset();
  GraphicCache::clearUnused();
  EXPECT_FALSE(GraphicCache::has(path));
  EXPECT_TRUE(GraphicCache::has(kept)) << "persistent images survive a screen switch";
  // Unlike clearUnused, this drops persistent images too.
  GraphicCache::clear();
  EXPECT_FALSE(GraphicCache::has(kept));
}

TEST(GraphicCacheTest, MissingImageTracesAndGivesNull) {
  std::vector<std::string> lines;
  auto previous = trace::setSink([&](const std::string& line) { lines.push_back(line); });
  auto missing = GraphicCache::get("assets/images/nowhere.png");
  FlxSprite sprite;
  sprite.loadGraphic("assets/images/nowhere.png");
  // Restored before the checks, because a failing ASSERT returns at once and would leave the sink
  // pointing at a dead vector.
  trace::setSink(previous);
  EXPECT_EQ(missing, nullptr);
  EXPECT_FALSE(GraphicCache::has("assets/images/nowhere.png"));
  // One line from the direct get and one from the sprite: a failed load is not remembered, so the
  // second request tries and traces again.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("assets/images/nowhere.png"), std::string::npos) << lines[0];
  EXPECT_EQ(sprite.numFrames(), 0);
}

TEST(GraphicTexture, RemadeAfterAPixelChangeAndReleasedWithTheRenderer) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  // A software renderer draws into the surface, so results can be read straight from its pixels
  // without a window.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(renderer) << SDL_GetError();
  auto g = FlxGraphic::fromColor(4, 4, 0xFF0000FF);
  auto drawnPixel = [&] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, g->texture(renderer), nullptr, nullptr);
    // SDL may queue draw calls, and presenting carries them out; without it the pixel read below
    // could be stale.
    SDL_RenderPresent(renderer);
    // Forces the alpha byte to 255, so the comparisons depend on the colour alone.
    return static_cast<uint32_t*>(target->pixels)[0] | 0xFF000000;
  };
  EXPECT_EQ(drawnPixel(), 0xFF0000FFu);
  SDL_Texture* first = g->texture(renderer);
  EXPECT_EQ(g->texture(renderer), first) << "unchanged pixels keep the texture";
  g->setPixel(0, 0, 0xFFFF0000);
  EXPECT_EQ(drawnPixel(), 0xFFFF0000u) << "a pixel change must reach the texture";

  // Must come before SDL_DestroyRenderer, which frees the renderer's textures itself. The image
  // has to let go of its texture first, or its destructor would free it a second time.
  FlxGraphic::forgetRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  g.reset();  // must not touch the texture the renderer took with it
  EXPECT_EQ(FlxGraphic::fromColor(1, 1, 0)->texture(nullptr), nullptr);
}

namespace {

// A PNG signature and header chunk claiming a size, and nothing after: a decoder would
// have to trust the claim.
std::string writePngHeader(const std::string& name, uint32_t width, uint32_t height, unsigned char bitDepth) {
  std::string path = (scratchDir() / name).string();
  // Width and height are written highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
  const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                static_cast<unsigned char>(width >> 24), static_cast<unsigned char>(width >> 16),
                                static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
                                static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
                                static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                                bitDepth, 0, 0, 0, 0};
  // Binary mode keeps the line-end bytes of the signature as they are on platforms that translate
  // them.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(head, 1, sizeof head, file);
  std::fclose(file);
  return path;
}

}  // namespace

// Refusal goes by the claimed size, before decoding: 20000 x 20000 at one bit is 50 MB of raw data
// but 1.6 GB at four bytes a pixel. Sides and total are limited separately, as 9000 x 8000 has two
// acceptable sides and still fails with 72,000,000 pixels.
TEST(GraphicCacheTest, AnImageClaimingTooManyPixelsIsRefusedByItsHeader) {
  struct Case {
    std::string name;
    std::string path;
    std::string reason;
  } cases[] = {
      {"a one-bit square of 20000", writePngHeader("bomb.png", 20000, 20000, 1), "claims 20000 x 20000 pixels"},
      {"one side past the limit", writePngHeader("tall.png", 1, 16385, 8), "claims 1 x 16385 pixels"},
      {"each side within, the whole past it", writePngHeader("wide.png", 9000, 8000, 8), "claims 9000 x 8000 pixels"},
      {"a bitmap dressed as a PNG", "", "not a PNG image"},
  };
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // The index is tied to the bitmap row being the fourth in the table. The name ends in .png
    // while the content is BMP, so the check has to read the content.
    cases[3].path = (scratchDir() / "bitmap.png").string();
    SDL_SaveBMP(s, cases[3].path.c_str());
    SDL_FreeSurface(s);
  }
  GraphicCache::clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    auto previous = trace::setSink([&](const std::string& line) { lines.push_back(line); });
    auto refused = GraphicCache::get(c.path);
    trace::setSink(previous);
    EXPECT_EQ(refused, nullptr);
    // A single line per refusal, naming both the path and the reason.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}
