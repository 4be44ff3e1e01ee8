#pragma once

#include <string>
#include <string_view>

namespace crew {

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits, the form
// that sha256sum prints.
std::string sha256_hex(std::string_view bytes);

}  // namespace crew
