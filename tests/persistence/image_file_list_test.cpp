// The folder walk of Get Image, drops and the command line: the names in
// the order given, each folder's entries by name with its sub-folders
// walked where they come, links that lead back up the tree skipped, what a
// memory card holds beside the pictures passed over, and the choice of RAW
// and JPEG files of the same picture.
#include "persistence/image_file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/imaging/fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(CollectImageFiles, TakesNamesInOrderAndFolderEntriesByName) {
  test::TempFolder dir;
  const fs::path root = dir.Path();
  for (const char* folder : {"pick/a/y", "pick/b"}) fs::create_directories(root / folder);
  for (const char* file : {"pick/c.jpg", "pick/b.jpg", "pick/.hidden.jpg", "pick/a/z.jpg", "pick/a/y/x.jpg",
                           "pick/b/d.jpg", "lone.jpg"})
    ASSERT_TRUE(test::WriteBytes((root / file).string(), {1}));
  fs::create_directory_symlink(root / "pick", root / "pick/a/back");  // back up the tree

  const std::vector<std::string> files =
      CollectImageFiles({(root / "lone.jpg").string(), (root / "pick").string(), (root / "missing.jpg").string()});

  std::vector<std::string> expected;
  // Hidden entries of a folder are passed over.
  for (const char* file : {"lone.jpg", "pick/a/y/x.jpg", "pick/a/z.jpg", "pick/b/d.jpg",
                           "pick/b.jpg", "pick/c.jpg", "missing.jpg"})
    expected.push_back((root / file).string());
  EXPECT_EQ(files, expected);
}

// A card's folder: RAW+JPEG pairs, a lone RAW, a phone picture, sidecars,
// the camera's thumbnails (JPEG data under .THM), a video, notes, hidden
// files and a picture without an extension. Named files are taken whatever
// they are; a picture-looking file that will not read stays in the list.
class CardFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dcim = fs::path(dir_.Path()) / "DCIM/100CANON";
    fs::create_directories(dcim);
    fs::create_directories(fs::path(dir_.Path()) / "DCIM/.trash");
    const test::Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0, 0};
    const test::Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const std::pair<const char*, test::Bytes> files[] = {
        {"IMG_0001.CR2", tiff},  {"IMG_0001.JPG", jpeg}, {"IMG_0001.xmp", {'<', 'x'}}, {"IMG_0001.THM", jpeg},
        {"IMG_0002.dng", tiff},  {"IMG_0002.XMP", {'<'}}, {"IMG_0003.JPG", jpeg},      {"MVI_0004.MOV", {0, 0, 0, 8}},
        {"MVI_0004.THM", jpeg},  {"notes.txt", {'n'}},   {"._IMG_0001.JPG", jpeg},     {"phone.heic", {0, 0, 0, 24}},
        {"scan", jpeg},          {"readme", {'h', 'i'}}, {"broken.nef", {}},
    };
    for (const auto& [name, bytes] : files) ASSERT_TRUE(test::WriteBytes((dcim / name).string(), bytes));
    ASSERT_TRUE(test::WriteBytes((fs::path(dir_.Path()) / "DCIM/.trash/IMG_0009.JPG").string(), jpeg));
  }
  std::vector<std::string> Names(RawJpegPairs pairs) const {
    std::vector<std::string> names;
    for (const std::string& f : CollectImageFiles({dir_.Path() + "/DCIM"}, pairs))
      names.push_back(fs::path(f).filename().string());
    return names;
  }
  test::TempFolder dir_;
};

TEST_F(CardFolder, TakesThePicturesAndEachPairAsThePreferenceSays) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(RawJpegPairs::Both), (V{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0002.dng", "IMG_0003.JPG",
                                          "broken.nef", "phone.heic", "scan"}));
  EXPECT_EQ(Names(RawJpegPairs::RawOnly),
            (V{"IMG_0001.CR2", "IMG_0002.dng", "IMG_0003.JPG", "broken.nef", "phone.heic", "scan"}));
  EXPECT_EQ(Names(RawJpegPairs::JpegOnly),
            (V{"IMG_0001.JPG", "IMG_0002.dng", "IMG_0003.JPG", "broken.nef", "phone.heic", "scan"}));
}

TEST_F(CardFolder, TakesNamedFilesWhateverTheyAre) {
  const std::string notes = dir_.Path() + "/DCIM/100CANON/notes.txt";
  EXPECT_EQ(CollectImageFiles({notes}), std::vector<std::string>{notes});
  EXPECT_FALSE(LooksLikePicture(notes));
  EXPECT_TRUE(LooksLikePicture(dir_.Path() + "/DCIM/100CANON/scan"));
  EXPECT_FALSE(LooksLikePicture(dir_.Path() + "/DCIM/100CANON/readme"));
}

}  // namespace
}  // namespace tl
