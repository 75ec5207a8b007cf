#pragma once
// The axes along which a touch stick may move. The values combine as bits: bit 0 allows
// horizontal movement, bit 1 vertical movement.
namespace fh {

enum class ControlMovementDirection : int { Horizontal = 1, Vertical = 2, Both = 3 };

inline bool AllowsHorizontal(ControlMovementDirection d) { return (static_cast<int>(d) & 1) != 0; }
inline bool AllowsVertical(ControlMovementDirection d) { return (static_cast<int>(d) & 2) != 0; }

}  // namespace fh
