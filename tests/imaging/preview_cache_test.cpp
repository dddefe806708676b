// The caches of previews: the memory cache's keys, order of eviction and
// budget, and the disk cache's entries (kept, stale, corrupt, unwritable
// folder, budget); previews made through them stay the decode's pictures.
#include "imaging/preview_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/layout_object.h"
#include "imaging/image_header.h"
#include "imaging/preview.h"
#include "imaging/preview_disk_cache.h"
#include "tests/imaging/fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<OffscreenBitmap> Bitmap(int32_t width, int32_t height, uint8_t seed = 0) {
  std::shared_ptr<OffscreenBitmap> b(OffscreenBitmapNew(width, height).release());
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = b->Row(y) + x * 4;
      p[0] = uint8_t(x + seed), p[1] = uint8_t(y * 3 + seed), p[2] = uint8_t(x ^ y), p[3] = 0;
    }
  return b;
}

PreviewKey Key(const std::string& path, uint64_t size = 1000, int64_t time = 5, const std::string& request = "64x48") {
  PreviewKey k;
  k.File = {path, size, time};
  k.Request = request;
  return k;
}

CachedPreview Preview(std::shared_ptr<OffscreenBitmap> b) { return {std::move(b), nullptr}; }

bool SamePixels(const OffscreenBitmap& a, const OffscreenBitmap& b) {
  return a.Width == b.Width && a.Height == b.Height && std::memcmp(a.Pixels.get(), b.Pixels.get(), a.ByteSize()) == 0;
}

constexpr size_t kBytes64x48 = 64 * 48 * 4;

TEST(PreviewCacheTest, KeysFindOnlyTheSameFileAndRequest) {
  PreviewCache cache;
  const auto picture = Bitmap(64, 48);
  cache.Put(Key("/a.jpg"), Preview(picture));
  struct Case {
    const char* what;
    PreviewKey key;
    bool hit;
  } cases[] = {
      {"the same file, same request", Key("/a.jpg"), true},
      {"the file's size changed", Key("/a.jpg", 1001), false},
      {"the file's time changed", Key("/a.jpg", 1000, 6), false},
      {"another request", Key("/a.jpg", 1000, 5, "128x96"), false},
      {"another file", Key("/b.jpg"), false},
  };
  for (const Case& c : cases) {
    const CachedPreview found = cache.Find(c.key);
    EXPECT_EQ(found.Preview.get(), c.hit ? picture.get() : nullptr) << c.what;
  }
}

TEST(PreviewCacheTest, TheLeastRecentlyDrawnGoFirstWithinTheBudget) {
  PreviewCache cache(3 * kBytes64x48);
  for (const char* name : {"/a", "/b", "/c"}) cache.Put(Key(name), Preview(Bitmap(64, 48)));
  EXPECT_EQ(cache.HeldBytes(), 3 * kBytes64x48);
  ASSERT_TRUE(cache.Find(Key("/a")));  // drawn: now the most recent
  cache.Put(Key("/d"), Preview(Bitmap(64, 48)));
  EXPECT_FALSE(cache.Holds(Key("/b")));  // the least recently drawn
  for (const char* name : {"/a", "/c", "/d"}) EXPECT_TRUE(cache.Holds(Key(name))) << name;
  EXPECT_EQ(cache.HeldBytes(), 3 * kBytes64x48);

  // A smaller budget drops the oldest at once; replacing an entry counts once.
  cache.SetBudget(kBytes64x48);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_TRUE(cache.Holds(Key("/d")));
  cache.Put(Key("/d"), Preview(Bitmap(64, 48)));
  EXPECT_EQ(cache.HeldBytes(), kBytes64x48);

  // A bitmap larger than the whole budget is not kept, masks count too.
  cache.Put(Key("/big"), Preview(Bitmap(128, 96)));
  EXPECT_FALSE(cache.Holds(Key("/big")));
  cache.SetBudget(2 * kBytes64x48);
  cache.Put(Key("/masked"), {Bitmap(64, 48), Bitmap(64, 48)});
  EXPECT_EQ(cache.HeldBytes(), 2 * kBytes64x48);
  EXPECT_FALSE(cache.Holds(Key("/d")));
}

TEST(PreviewCacheTest, ABitmapInUseStaysUntilItIsLetGo) {
  PreviewCache cache(kBytes64x48);
  CachedPreview drawing = Preview(Bitmap(64, 48, 7));
  cache.Put(Key("/held"), drawing);
  cache.Put(Key("/new"), Preview(Bitmap(64, 48)));
  // The one being drawn stays, whole; it counts against the budget meanwhile.
  ASSERT_TRUE(cache.Holds(Key("/held")));
  EXPECT_LE(cache.HeldBytes(), 2 * kBytes64x48);
  const OffscreenBitmap* pixels = drawing.Preview.get();
  drawing = {};
  // Let go, it is dropped at the next look into the cache rather than kept
  // over the budget for good.
  cache.Find(Key("/new"));
  EXPECT_FALSE(cache.Holds(Key("/held")));
  EXPECT_LE(cache.HeldBytes(), kBytes64x48);
  (void)pixels;

  cache.Forget("/new");
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.HeldBytes(), 0u);
}

TEST(PreviewCacheTest, WorkersFillingAndDrawingAtOnceKeepTheBudget) {
  PreviewCache cache(8 * kBytes64x48);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&cache, t] {
      for (int i = 0; i < 300; ++i) {
        const PreviewKey key = Key("/f" + std::to_string((i * 7 + t) % 40));
        if (CachedPreview found = cache.Find(key)) continue;
        cache.Put(key, Preview(Bitmap(64, 48, uint8_t(i))));
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_LE(cache.HeldBytes(), 8 * kBytes64x48);
  EXPECT_EQ(cache.HeldBytes(), cache.Count() * kBytes64x48);
}

class PreviewDiskCacheTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir_.File("previews"); }
  test::TempFolder dir_;
};

TEST_F(PreviewDiskCacheTest, KeepsThePicturesPixelForPixelUnderItsWholeKey) {
  PreviewDiskCache disk(Folder());
  const auto picture = Bitmap(67, 45, 3);
  ASSERT_TRUE(disk.Write(Key("/photos/a.jpg"), *picture));
  BitmapPtr back = disk.Read(Key("/photos/a.jpg"));
  ASSERT_TRUE(back);
  EXPECT_TRUE(SamePixels(*back, *picture));
  // The file changed, or another size was asked: not this entry.
  for (const PreviewKey& other : {Key("/photos/a.jpg", 1001), Key("/photos/a.jpg", 1000, 6),
                                  Key("/photos/a.jpg", 1000, 5, "128x96"), Key("/photos/b.jpg")})
    EXPECT_FALSE(disk.Read(other)) << other.Text();
  // An entry whose name another key shares by chance is not taken for it.
  const PreviewKey other = Key("/photos/c.jpg");
  fs::copy_file(disk.EntryPath(Key("/photos/a.jpg")), disk.EntryPath(other));
  EXPECT_FALSE(disk.Read(other));
  EXPECT_TRUE(disk.Usable());
  // Nothing but entries in the folder: no temporary name is left behind.
  for (const auto& entry : fs::directory_iterator(Folder()))
    EXPECT_EQ(entry.path().extension(), ".tlpreview") << entry.path();
}

TEST_F(PreviewDiskCacheTest, ACorruptEntryIsRemovedAndMadeAgain) {
  PreviewDiskCache disk(Folder());
  const auto picture = Bitmap(40, 30, 9);
  const PreviewKey key = Key("/photos/a.jpg");
  const std::string path = disk.EntryPath(key);
  struct Case {
    const char* what;
    void (*damage)(const std::string& path);
  } cases[] = {
      {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"empty", [](const std::string& p) { fs::resize_file(p, 0); }},
      {"a pixel changed",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(-5, std::ios::end);
         f.put('\x55');
       }},
      {"the size changed",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(12 + std::streamoff(Key("/photos/a.jpg").Text().size()));
         f.put('\x29');  // width 41: the pixels no longer fit it
       }},
      {"not an entry at all", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "GIF89a"; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(disk.Write(key, *picture)) << c.what;
    c.damage(path);
    EXPECT_FALSE(disk.Read(key)) << c.what;
    EXPECT_FALSE(fs::exists(path)) << c.what;
    ASSERT_TRUE(disk.Write(key, *picture)) << c.what;
    BitmapPtr back = disk.Read(key);
    ASSERT_TRUE(back) << c.what;
    EXPECT_TRUE(SamePixels(*back, *picture)) << c.what;
  }
  EXPECT_TRUE(disk.Usable());
}

TEST_F(PreviewDiskCacheTest, AFolderThatCannotBeWrittenTurnsTheCacheOffAndSaysSoOnce) {
  // A folder under a plain file can never be made, whoever runs the test.
  ASSERT_TRUE(test::WriteBytes(dir_.File("file"), {1, 2, 3}));
  PreviewDiskCache disk(dir_.File("file") + "/previews");
  EXPECT_FALSE(disk.TakeProblem());
  EXPECT_FALSE(disk.Write(Key("/a.jpg"), *Bitmap(8, 8)));
  EXPECT_FALSE(disk.Usable());
  EXPECT_TRUE(disk.TakeProblem());
  EXPECT_FALSE(disk.TakeProblem());
  EXPECT_FALSE(disk.Write(Key("/b.jpg"), *Bitmap(8, 8)));
  EXPECT_FALSE(disk.Read(Key("/a.jpg")));
  EXPECT_FALSE(disk.TakeProblem());

  // A picture that is not plain colour is refused without blaming the folder.
  PreviewDiskCache good(Folder());
  auto inks = Bitmap(8, 8);
  inks->Row(3)[3 * 4 + 3] = 200;
  EXPECT_FALSE(good.Write(Key("/c.jpg"), *inks));
  EXPECT_TRUE(good.Usable());
}

TEST_F(PreviewDiskCacheTest, TheOldestEntriesGoWhenTheBudgetIsPassed) {
  const auto picture = Bitmap(64, 48);
  PreviewDiskCache measure(dir_.File("measure"));
  ASSERT_TRUE(measure.Write(Key("/x"), *picture));
  const uint64_t entry = fs::file_size(measure.EntryPath(Key("/x")));  // every key below is as long

  PreviewDiskCache disk(Folder(), 4 * entry);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 4; ++i) {
    const PreviewKey key = Key("/" + std::string(1, char('a' + i)));
    ASSERT_TRUE(disk.Write(key, *picture));
    fs::last_write_time(disk.EntryPath(key), now - std::chrono::hours(10 - i));  // /a oldest
  }
  ASSERT_TRUE(disk.Read(Key("/a")));  // used again: now the newest
  EXPECT_EQ(disk.HeldBytes(), 4 * entry);
  ASSERT_TRUE(disk.Write(Key("/e"), *picture));
  EXPECT_LE(disk.HeldBytes(), 4 * entry);
  EXPECT_FALSE(fs::exists(disk.EntryPath(Key("/b"))));
  for (const char* kept : {"/a", "/e"}) EXPECT_TRUE(fs::exists(disk.EntryPath(Key(kept)))) << kept;

  // A budget made smaller drops the oldest at once, a tenth below it.
  disk.SetBudget(2 * entry);
  EXPECT_EQ(disk.HeldBytes(), entry);
  EXPECT_FALSE(fs::exists(disk.EntryPath(Key("/c"))));
  ASSERT_TRUE(fs::exists(disk.EntryPath(Key("/e"))));

  // The next session counts what this one left at its first write.
  PreviewDiskCache next(Folder(), entry + entry / 2);
  fs::last_write_time(disk.EntryPath(Key("/e")), now - std::chrono::hours(1));
  ASSERT_TRUE(next.Write(Key("/f"), *picture));
  EXPECT_EQ(next.HeldBytes(), entry);
  EXPECT_FALSE(fs::exists(next.EntryPath(Key("/e"))));
  EXPECT_TRUE(fs::exists(next.EntryPath(Key("/f"))));
}

// Previews made through the program's disk cache, in a folder of the test.
class CachedPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { UsePreviewDiskCache(dir_.File("cache")); }
  void TearDown() override { UsePreviewDiskCache({}); }
  std::string Write(uint8_t seed) {
    test::JpegRecipe recipe;
    recipe.Width = 960;
    recipe.Height = 640;
    recipe.Pixel = [seed](int x, int y, uint8_t* c) { c[0] = uint8_t(x / 4 + seed), c[1] = uint8_t(y / 3), c[2] = seed; };
    const std::string path = dir_.File("photo.jpg");
    EXPECT_TRUE(test::WriteBytes(path, test::MakeJpeg(recipe)));
    return path;
  }
  ImageObject Read(const std::string& path) {
    ImageObject image;
    EXPECT_TRUE(ReadImageHeader(image, path));
    image.Size = {900, 600};  // 240 x 160 at 96 pixels per inch
    return image;
  }
  test::TempFolder dir_;
};

TEST_F(CachedPreviewTest, ASecondPreviewComesFromTheDiskAsTheSamePictureUntilTheFileChanges) {
  PreviewDiskCache* disk = SharedPreviewDiskCache();
  ASSERT_TRUE(disk);
  const std::string path = Write(10);
  ImageObject image = Read(path);
  BitmapPtr first = MakePreview(image);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width, 240);
  PreviewKey key;
  ASSERT_TRUE(PreviewKeyOf(image, PreviewRequestSize(image), 0, key));
  const std::string entry = disk->EntryPath(key);
  ASSERT_TRUE(fs::exists(entry)) << entry;

  const int16_t brightness = image.AverageBrightness;
  image.AverageBrightness = 0;
  BitmapPtr second = MakePreview(image);
  ASSERT_TRUE(second);
  EXPECT_TRUE(SamePixels(*first, *second));
  EXPECT_EQ(image.AverageBrightness, brightness);

  // Written again with other pixels (and a later time): decoded afresh.
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(2));
  const std::string same = Write(200);
  ImageObject changed = Read(same);
  BitmapPtr fresh = MakePreview(changed);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(SamePixels(*first, *fresh));
  EXPECT_NEAR(fresh->Row(10)[0], 200, 3);  // blue is the seed
  // A corrupt entry of the new file is decoded again and rewritten.
  PreviewKey changedKey;
  ASSERT_TRUE(PreviewKeyOf(changed, PreviewRequestSize(changed), 0, changedKey));
  fs::resize_file(disk->EntryPath(changedKey), 20);
  BitmapPtr rebuilt = MakePreview(changed);
  ASSERT_TRUE(rebuilt);
  EXPECT_TRUE(SamePixels(*rebuilt, *fresh));
  EXPECT_GT(fs::file_size(disk->EntryPath(changedKey)), 240u * 160 * 3);
}

}  // namespace
}  // namespace tl
