/*
 * Turns RGBA rows into a PNG file and back with libpng. Writing has two stages, first the whole
 * picture into a byte vector and then that vector onto disk, and both report through one error
 * string. Reading uses libpng's simplified interface, which converts the file's pixels to RGBA.
 */
#include "platform/backends/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng does not allow an error handler to return, so this jumps to the setjmp in Encode, which
  // cleans up.
  png_longjmp(png, 1);
}

void AppendEncoded(png_structp png, png_bytep data, png_size_t length) {
  auto& encoded = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  encoded.insert(encoded.end(), data, data + length);
}

// Encoding in memory keeps libpng's errors apart from the file's, whose cause is the errno.
bool Encode(int width, int height, const std::vector<unsigned char>& rgba,
            std::vector<unsigned char>& encoded, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    // The destroy call accepts null pointers, so this branch serves both failed allocations.
    png_destroy_write_struct(&png, &info);
    error = "out of memory";
    return false;
  }
  // libpng reports errors by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &encoded, AppendEncoded, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // A jump out of this loop skips destructors, so keep objects that own memory out of the code
  // after the setjmp.
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
               std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = std::generic_category().message(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Saved now because fclose may overwrite errno.
  const int writeError = errno;
  // fclose flushes buffered bytes, so a full disk may show only here.
  const bool closed = std::fclose(out) == 0;
  if (written && closed) return true;
  error = std::generic_category().message(written ? errno : writeError);
  // Half a picture is worse than none.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return false;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgba, std::string& error) {
  // A larger buffer is accepted and its tail ignored; a 2 by 2 picture needs 16 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "there are no pixels to write";
    return false;
  }
  std::vector<unsigned char> encoded;
  return Encode(width, height, rgba, encoded, error) && WriteFile(file, encoded, error);
}

std::optional<PngImage> ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    LogError("screenshot: cannot read " + file.string());
    return std::nullopt;
  }
  // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: 3 by 2
  // pixels at four bytes make 24.
  image.format = PNG_FORMAT_RGBA;
  PngImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top first.
  if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    LogError("screenshot: " + file.string() + " is damaged");
    return std::nullopt;
  }
  return result;
}

}  // namespace platform
