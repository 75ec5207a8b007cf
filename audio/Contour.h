#pragma once
// A value that moves along straight lines between points in time (seconds): the pitch or the
// loudness of a call as the caller draws it. Before the first point it holds the first value,
// after the last the last.
#include <initializer_list>
#include <vector>

namespace fh {

struct Contour {
  struct Point {
    float t, v;
  };
  std::vector<Point> points;

  Contour(std::initializer_list<Point> p) : points(p) {}
  explicit Contour(std::vector<Point> p) : points(std::move(p)) {}

  float At(float t) const {
    if (points.empty()) return 0.0f;
    if (t <= points.front().t) return points.front().v;
    for (std::size_t i = 1; i < points.size(); ++i)
      if (t < points[i].t) {
        const Point &a = points[i - 1], &b = points[i];
        return a.v + (b.v - a.v) * (t - a.t) / (b.t - a.t);
      }
    return points.back().v;
  }
  float End() const { return points.empty() ? 0.0f : points.back().t; }
};

}  // namespace fh
