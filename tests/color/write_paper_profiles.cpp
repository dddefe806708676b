// Writes the proof tests' glossy and matte paper profiles into a folder,
// for looking at proofs by hand and for the proof benchmark.
#include <cstdio>
#include <string>

#include "tests/color/color_test_support.h"
#include "tests/color/paper_profiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = tl::test::WriteBytes(folder + "/Test Glossy Paper.icc",
                                       tl::test::PaperProfileBytes(tl::test::GlossyPaper())) &&
                  tl::test::WriteBytes(folder + "/Test Matte Paper.icc",
                                       tl::test::PaperProfileBytes(tl::test::MattePaper()));
  return ok ? 0 : 1;
}
