// Fuzzes the JPEG XL reader (libjxl) of the extended-formats importer through
// the whole intake of an image file.
#include "fuzz/imaging/fuzz_image_file.h"

TL_EXTENDED_IMAGE_FILE_FUZZER(".jxl")
