#pragma once
// The wolf's skills, one row each: skill i ("SkillLocked" + (i + 1) in the store) is row i. The
// shop's skill buttons (caption, icon, price, the line it shows when picked) and the unlock notices
// read this table. Skill 0 comes with every wolf; the others are bought with Diamonds, and the
// second is also won from level 3's power. A bought skill is a mark of the wolf the player
// keeps: the hunt's own Skill button (kHuntSkill) is every wolf's, whatever was bought.
#include <algorithm>
#include <iterator>
#include <string_view>

namespace fh {

struct Skill {
  std::string_view name;  // the shop button's caption
  std::string_view icon;  // the front end's icon for it
  int price = -1;         // Diamonds; 0 for the skill every wolf has
  std::string_view line;  // what it is, in one line the shop shows when it is picked
};

inline constexpr Skill kSkills[] = {
    {"Bite", "bite", 0, "Every wolf's own: touch or bite an animal."},
    {"Sprint", "sprint", 20, "A swift wolf's mark, also won on level 3."},
    {"Howl", "howl", 40, "A pack leader's mark."},
    {"Stealth", "stealth", 60, "A silent hunter's mark."},
    {"Pounce", "pounce", 80, "A strong jumper's mark."},
};

inline constexpr int kSkillCount = static_cast<int>(std::size(kSkills));

// The hunt's Skill button: what it does, in the line beside it.
inline constexpr Skill kHuntSkill{"Skill", "skill", 0, "Fells every animal near you"};

// std::all_of over the array (the web page's libc++ has no std::ranges::all_of).
static_assert(std::all_of(std::begin(kSkills), std::end(kSkills),
                          [](const Skill& s) { return !s.name.empty() && !s.icon.empty() && !s.line.empty(); }),
              "every skill needs its name, icon and line");
static_assert(kSkills[0].price == 0, "skill 0 comes with every wolf: the shop never sells it");
static_assert(std::all_of(std::begin(kSkills) + 1, std::end(kSkills), [](const Skill& s) { return s.price > 0; }),
              "every later skill needs a .price: it is sold in the shop");

}  // namespace fh
