#include "print/gutenprint_margins.h"

#include <gutenprint/gutenprint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace tl {
namespace {

struct VarsDeleter {
  void operator()(stp_vars_t* vars) const { stp_vars_destroy(vars); }
};
using VarsPtr = std::unique_ptr<stp_vars_t, VarsDeleter>;

// Edges beyond the sheet count as none.
int32_t Tenths(double points) { return PointsToTenths(std::max(0.0, points)); }

}  // namespace

bool GutenprintMargins(const std::string& driver, const std::string& pageSize, PaperMargins& margins) {
  // The library reads its printer and paper data once per process.
  static std::once_flag initialised;
  std::call_once(initialised, [] { stp_init(); });
  const stp_printer_t* printer = stp_get_printer_by_driver(driver.c_str());
  if (!printer) return false;
  const VarsPtr vars(stp_vars_create_copy(stp_printer_get_defaults(printer)));
  if (!vars) return false;
  stp_set_string_parameter(vars.get(), "PageSize", pageSize.c_str());
  stp_set_boolean_parameter(vars.get(), "FullBleed", 0);
  stp_dimension_t width = 0, height = 0, left = 0, right = 0, bottom = 0, top = 0;
  stp_get_media_size(vars.get(), &width, &height);
  if (width <= 0 || height <= 0) return false;
  // Edges of the area from the sheet's left and top edges, in points.
  stp_get_imageable_area(vars.get(), &left, &right, &bottom, &top);
  margins = {Tenths(left), Tenths(top), Tenths(width - right), Tenths(height - bottom)};
  return true;
}

}  // namespace tl
