#include "tools/trace/PngEncoder.h"

#include <png.h>

#include <cstdio>
#include <new>
#include <vector>

namespace quelvar {

namespace {

// What libpng's callbacks reach through their pointers.
struct Destination {
  std::string* bytes;
  char error[128];
};

// libpng's error handler: keeps the reason and returns to the setjmp in
// WriteImage, as libpng requires of an error handler.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* destination = static_cast<Destination*>(png_get_error_ptr(png));
  std::snprintf(destination->error, sizeof destination->error, "%s", message);
  png_longjmp(png, 1);
}

// Warnings concern ancillary data this encoder never writes.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* destination = static_cast<Destination*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    destination->bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  // Outside the handler: png_error does not return.
  if (!appended) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

// Everything libpng may leave through its error handler happens in here,
// between the setjmp and the returns, on objects with trivial destructors
// only, so that the longjmp skips no destructor.
bool WriteImage(png_structp png, png_infop info, int width, int height,
                const std::uint32_t* pixels, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<png_byte>(source[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(source[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool EncodePng(int width, int height, const std::uint32_t* pixels, std::string& png,
               std::string& error) {
  png.clear();
  Destination destination{&png, {}};
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  png_structp writer =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &destination, OnError, OnWarning);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  bool written = false;
  if (info) {
    png_set_write_fn(writer, &destination, OnWrite, OnFlush);
    written = WriteImage(writer, info, width, height, pixels, row.data());
  } else {
    std::snprintf(destination.error, sizeof destination.error, "out of memory");
  }
  png_destroy_write_struct(&writer, &info);
  if (!written) error = destination.error;
  return written;
}

}  // namespace quelvar
