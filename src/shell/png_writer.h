// Writes RGBA pixels (rows from the top) to a PNG file; false with `error` when it cannot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace tl
