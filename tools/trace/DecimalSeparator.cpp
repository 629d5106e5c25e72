/*
 * Borrows the environment's LC_NUMERIC just long enough to copy its separator, since setlocale may
 * overwrite localeconv's storage.
 */
#include "tools/trace/DecimalSeparator.h"

#include <clocale>

namespace quelvar {

std::string UserDecimalSeparator() {
  std::string separator;
  if (std::setlocale(LC_NUMERIC, "") != nullptr) separator = std::localeconv()->decimal_point;
  std::setlocale(LC_NUMERIC, "C");
  return separator.empty() ? "." : separator;
}

}  // namespace quelvar
