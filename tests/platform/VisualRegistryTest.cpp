// The engine's list of shown visuals: the scene order a depth-first walk gives, kept true through
// shows, hides, destruction, reparenting and added components, and each entry's world matrix
// equal to the product a walk from the topmost ancestor makes, whatever moved since it was read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshVisual.h"
#include "platform/ProgressStore.h"
#include "platform/VisualRegistry.h"

namespace fh {
namespace {

// The listed visuals by their models.
std::vector<std::string> Listed(const Engine& e) {
  // Copies the names out, so a result stays good after the list behind it changes.
  std::vector<std::string> out;
  for (const VisualRegistry::Entry& entry : e.Visuals().Shown()) out.push_back(entry.visual->model);
  return out;
}

// The name becomes the visual's model, which is what Listed reads back, so each name in a test
// must be unique to tell the entries apart.
MeshVisual* Visual(GameObject* o, const std::string& name) {
  return o->AddComponent<MeshVisual>(Shape::Box, Vec3(1.0f), Color{}, name);
}

// Scale applies first, then rotation, then translation, and the recursion puts each parent's
// matrix on the left. The tests compare the result with exact equality, so keep this order and
// grouping: the same factors multiplied in another grouping can differ in the last bits.
glm::mat4 Walked(const GameObject& o) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), o.LocalPosition()) * glm::mat4_cast(o.LocalRotation()) *
                          glm::scale(glm::mat4(1.0f), o.LocalScale());
  return o.Parent() ? Walked(*o.Parent()) * local : local;
}

TEST(VisualRegistry, ListsTheShownVisualsInSceneOrderThroughEveryChange) {
  ProgressStore store;
  Engine e(store);
  GameObject* a = e.CreateObject("A");
  Visual(a, "a");
  GameObject* a1 = e.CreateObject("A1", a);
  // Two visuals on one object are listed in the order they were added; this one is kept to be
  // destroyed on its own later.
  MeshVisual* first = Visual(a1, "a1 first");
  Visual(a1, "a1 second");
  GameObject* a2 = e.CreateObject("A2", a);
  Visual(a2, "a2");
  a2->SetActive(false);
  GameObject* b = e.CreateObject("B");
  GameObject* b1 = e.CreateObject("B1", b);
  Visual(b1, "b1");
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 first", "a1 second", "b1"}));
  // Read after the listing above, so the number belongs to a list already made for the current
  // scene.
  const std::uint64_t generation = e.Visuals().Generation();
  e.Step(0.016f);
  EXPECT_EQ(Listed(e).size(), 4u);
  EXPECT_EQ(e.Visuals().Generation(), generation) << "nothing changed: the list is not made again";

  // Shown again, A2 returns to its place in the walk, ahead of B1, not to the end.
  a2->SetActive(true);
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 first", "a1 second", "a2", "b1"}));
  // Only the parent is hidden; B1's own flag is untouched, yet its visual must leave the list.
  b->SetActive(false);
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 first", "a1 second", "a2"}));
  b->SetActive(true);
  b1->SetParent(a1);  // last among A1's children, before A1's next sibling
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 first", "a1 second", "b1", "a2"}));
  // Listed again with no step between, so the entry must go at the request and not at the end of
  // the frame.
  e.DestroyComponent(first);
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 second", "b1", "a2"})) << "gone once asked to go";
  e.Step(0.016f);
  e.Destroy(a2);
  e.Step(0.016f);
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 second", "b1"}));
  // B had no visual until now, and B1 has moved away, so B adds just this entry, last because B is
  // the last root.
  Visual(b, "b");
  EXPECT_EQ(Listed(e), (std::vector<std::string>{"a", "a1 second", "b1", "b"}));
}

TEST(VisualRegistry, AnEntryNamesTheComponentsThatDressItsVisual) {
  ProgressStore store;
  Engine e(store);
  GameObject* animal = e.CreateObject("Animal");
  GameObject* body = e.CreateObject("Body", animal);
  Visual(body, "deer");
  ASSERT_EQ(e.Visuals().Shown().size(), 1u);
  EXPECT_EQ(e.Visuals().Shown()[0].renderer, nullptr);
  const MeshRenderer* renderer = body->AddComponent<MeshRenderer>();
  const Animator* animator = animal->AddComponent<Animator>();
  // Fetched after both components are added, since an entry taken earlier need not show them.
  const VisualRegistry::Entry& entry = e.Visuals().Shown()[0];
  EXPECT_EQ(entry.object, body);
  EXPECT_EQ(entry.renderer, renderer);
  EXPECT_EQ(entry.animator, animator) << "the parent's Animator when the object has none";
  EXPECT_EQ(entry.skinned, nullptr);
}

TEST(VisualRegistry, TheWorldMatrixFollowsEveryMoveOfTheObjectAndItsAncestors) {
  ProgressStore store;
  Engine e(store);
  GameObject* top = e.CreateObject("Top");
  GameObject* middle = e.CreateObject("Middle", top);
  GameObject* leaf = e.CreateObject("Leaf", middle);
  Visual(leaf, "leaf");
  // An offset off every axis makes an ancestor's turn or scale show in the leaf's position too:
  // with the top at x = 5 and scale 2, the leaf lands at (7, 4, 6).
  leaf->SetLocalPosition({1.0f, 2.0f, 3.0f});
  VisualRegistry& visuals = e.Visuals();
  ASSERT_EQ(visuals.Shown().size(), 1u);
  // The moves run in order on one tree and add up, so each starts from what the last one left.
  const std::vector<std::pair<std::string, std::function<void()>>> moves = {
      {"the leaf", [&] { leaf->SetLocalEulerAngles({0.0f, 30.0f, 0.0f}); }},
      {"the top", [&] { top->SetLocalPosition({5.0f, 0.0f, 0.0f}); }},
      {"the top again", [&] { top->SetLocalScale({2.0f, 2.0f, 2.0f}); }},
      {"the middle, then the top", [&] {
         // Two ancestors change with no read between, so a single read must take in both.
         middle->SetLocalPosition({0.0f, 1.0f, 0.0f});
         top->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
       }},
      {"a new parent", [&] { leaf->SetParent(top, false); }},
  };
  for (const auto& [what, move] : moves) {
    move();
    ASSERT_EQ(visuals.Shown().size(), 1u);
    EXPECT_EQ(visuals.WorldMatrix(0), Walked(*leaf)) << "after moving " << what;
    // Nothing has moved since the line above, so this checks that the first read left nothing
    // stale behind.
    EXPECT_EQ(visuals.WorldMatrix(0), Walked(*leaf)) << "read twice after moving " << what;
  }
}

}  // namespace
}  // namespace fh
