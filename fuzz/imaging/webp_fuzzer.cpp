// Fuzzes the WebP reader (libwebp) of the extended-formats importer through
// the whole intake of an image file.
#include "fuzz/imaging/fuzz_image_file.h"

TL_EXTENDED_IMAGE_FILE_FUZZER(".webp")
