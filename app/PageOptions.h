#pragma once
// What a web page's address may ask of the game. The page turns its query into options
// (?render-scale=1 is --render-scale 1), and an address is anyone's link: it may choose how the
// game draws, never where the save lives, which ad switch is read or where the store buttons
// lead.
#include <ostream>
#include <string>
#include <vector>

namespace fh {

// The options of `args` that only change the look (--render-scale, --shadows), each with its
// value, in their order. Every other one is left out with a line on `log` naming it, and so is
// a number that is not a finite one in its option's range (?render-scale=nan).
std::vector<std::string> LookOptionsOnly(const std::vector<std::string>& args, std::ostream& log);

}  // namespace fh
