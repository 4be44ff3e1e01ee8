#pragma once

#include <string_view>

namespace crew {

// Writes every byte to the descriptor, resuming after interruptions and short
// writes. Returns 0, or the errno of the failure (EIO for a write of nothing).
int write_all(int fd, std::string_view bytes);

}  // namespace crew
