#pragma once

namespace crew {

// Thrown by "inkey" when the user presses "m", and after an unknown routine
// name: abandons whatever is in progress, however deeply nested. Caught only
// by a program's hub menu loop, which enters the menu afresh. Not derived from
// std::exception, so nothing else catches it by accident.
struct MenuEscape {};

}  // namespace crew
